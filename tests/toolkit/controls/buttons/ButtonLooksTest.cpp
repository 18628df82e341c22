// The buttons as the editor shows them, at 96 and 192 PPI: its push buttons, the rename and
// multi-touch pictogram buttons and the caption bar's close button, at rest, hovered, held
// down and disabled; its LED check boxes and the other check marks off, on, hovered and
// disabled; and the exact geometry of the round LED. Fonts come from the build's shared data
// folder with an empty system folder, so Linux and Windows draw the same bytes.
#include <gtest/gtest.h>

#include <memory>

#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/controls/buttons/ButtonSheet.h"
#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "toolkit/controls/buttons/CheckMarks.h"
#include "toolkit/controls/buttons/QuickBtn.h"
#include "toolkit/controls/buttons/SysBtn.h"
#include "toolkit/controls/buttons/VectorCheckBox.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/text/QuickFont.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
namespace gfx = toolkit::gfx;

constexpr TColor FontColour{0xE6E2DC};

class ButtonLooks : public TToolkitTest {
protected:
    TTempFolder System{"button-looks"};
    std::unique_ptr<TFontSetup> Fonts;
    void SetUp() override {
        TToolkitTest::SetUp();
        Fonts = std::make_unique<TFontSetup>(System.Path());
    }
    void TearDown() override {
        Fonts.reset();
        TToolkitTest::TearDown();
    }
};

const std::vector<TStateStep>& PushStates() {
    static const std::vector<TStateStep> states = {
        [](THeadlessDriver&, TControl&) {},
        [](THeadlessDriver& ui, TControl& c) { ui.MoveTo(c); },
        [](THeadlessDriver& ui, TControl& c) {
            ui.MoveTo(c);
            ui.Press();
        },
        [](THeadlessDriver&, TControl& c) { c.SetEnabled(false); },
    };
    return states;
}

template <class T>
T& Sample(TControlTree& tree, TWinControl& panel, TPoint size, TBtnFrameStyle style, TColor colour,
          const char16_t* caption, const char* font = "P_NormalBold") {
    auto& b = tree.Add<T>(panel, u"Sample", TRect::FromSize(0, 0, size.X, size.Y));
    b.SetStyle(style);
    b.SetColor(colour);
    b.SetCaption(caption);
    b.SetFXType(FX_Color);
    b.SetFXWhen(FX_OnOver);
    b.QuickFont().SetName(font);
    b.QuickFont().SetColor(int32_t(ColorBits(FontColour)));
    return b;
}

// The editor's push buttons: "Reset" and "Accept" (FS_Sober), the page rename button with its
// dropped right corners, the multi-touch switch (FS_SoberOutlineSwitch, a toggle), the close
// button of the caption bar (FS_SoberOutlineTransparent, a glyph-font "m"), and a drop-down
// button with its arrow.
TEST_F(ButtonLooks, TheEditorsButtonStyles) {
    const std::vector<TMakeSample> samples = {
        [](TControlTree& t, TWinControl& p) -> TControl& {
            auto& b = Sample<TSysBtn>(t, p, {87, 31}, FS_Sober, TColor{3354410}, u"Deactivate all");
            b.SetSysCommand(scNone);
            return b;
        },
        [](TControlTree& t, TWinControl& p) -> TControl& {
            auto& b = Sample<TSysBtn>(t, p, {50, 29}, FS_Sober, TColor{3880753}, u"Accept");
            b.SetSysCommand(scNone);
            b.SetAllCorners(BC_Rounded_Light);
            return b;
        },
        [](TControlTree& t, TWinControl& p) -> TControl& {
            auto& b = Sample<TQuickBtn>(t, p, {27, 28}, FS_Sober, TColor{3354410}, u"\uF464", "P_KVGlyphs");
            b.SetCorner(1, BC_Drop_H);
            b.SetCorner(2, BC_Drop_H);
            b.SetOptions2(0);
            return b;
        },
        [](TControlTree& t, TWinControl& p) -> TControl& {
            auto& b = Sample<TQuickBtn>(t, p, {35, 31}, FS_SoberOutlineSwitch, TColor{5681657}, u"\uF09B", "P_KVGlyphs");
            b.SetOptions(b.Options() | tbDirectClick | tbBorder);
            b.SetBorderStyleEx(bsxSingle);
            b.SetAllCorners(BC_Rounded_Medium);
            return b;
        },
        [](TControlTree& t, TWinControl& p) -> TControl& {
            auto& b = Sample<TSysBtn>(t, p, {21, 21}, FS_SoberOutlineTransparent, TColor{3643135}, u"m", "P_KVGlyphs");
            b.SetSysCommand(scNone);
            b.SetOptions(b.Options() | tbBorder);
            b.SetBorderStyleEx(bsxSingle);
            b.SetAllCorners(BC_Rounded_Medium);
            return b;
        },
        [](TControlTree& t, TWinControl& p) -> TControl& {
            auto& b = Sample<TQuickBtn>(t, p, {96, 25}, FS_SoberCombo, TColor{3091238}, u"Program");
            b.SetOptions(b.Options() | tbDownArrow | tbBorder | tbOnOver);
            b.SetBorderStyleEx(bsxSingle);
            b.SetTextAlign(ttaLeft);
            b.SetPopupAlign(Popup_Bottom);
            b.SetOptions2(0);
            return b;
        },
    };
    const gfx::TDIB sheet = ButtonSheet(Ui, {96, 31}, samples, PushStates());
    EXPECT_TRUE(MatchesGolden(sheet, "button-styles"));
}

// The classic faces (our own artwork; the editor uses none of them), with a double classic
// border on the last ones.
TEST_F(ButtonLooks, ClassicFaces) {
    std::vector<TMakeSample> samples;
    const TBtnFrameStyle styles[] = {FS_Gol3D, FS_Gol3D2,   FS_GolFlat, FS_GolFlat2, FS_GolGradient, FS_Raised,
                                     FS_Engraved, FS_Plain, FS_FlatBorder, FS_Glass, FS_Glass2,   FS_GolFlatOld};
    const char16_t* names[] = {u"Gol 3D", u"Gol 3D 2", u"Gol flat", u"Gol flat 2", u"Gradient", u"Raised",
                               u"Engraved", u"Plain",  u"Flat border", u"Glass",  u"Glass 2",  u"Flat old"};
    for (int i = 0; i < 12; ++i) {
        samples.push_back([style = styles[i], name = names[i], i](TControlTree& t, TWinControl& p) -> TControl& {
            auto& b = Sample<TQuickBtn>(t, p, {80, 24}, style, TColor{0x5A5048}, name);
            b.SetOptions2(0);
            b.SetOptions(b.Options() | tbShowPressed | (i >= 9 ? tbBorder : 0));
            return b;
        });
    }
    const gfx::TDIB sheet = ButtonSheet(Ui, {80, 24}, samples, PushStates());
    EXPECT_TRUE(MatchesGolden(sheet, "button-classic-faces"));
}

// The editor's LED check boxes off and on, hovered, and disabled both ways; then each other
// check mark off and on.
TEST_F(ButtonLooks, CheckBoxesAndCheckMarks) {
    const std::vector<TStateStep> states = {
        [](THeadlessDriver&, TControl&) {},
        [](THeadlessDriver& ui, TControl& c) { ui.MoveTo(c); },
        [](THeadlessDriver&, TControl& c) { static_cast<TVectorCheckBox&>(c).SetChecked(true); },
        [](THeadlessDriver& ui, TControl& c) {
            static_cast<TVectorCheckBox&>(c).SetChecked(true);
            ui.MoveTo(c);
        },
        [](THeadlessDriver&, TControl& c) { c.SetEnabled(false); },
        [](THeadlessDriver&, TControl& c) {
            static_cast<TVectorCheckBox&>(c).SetChecked(true);
            c.SetEnabled(false);
        },
    };
    std::vector<TMakeSample> samples;
    const TVectorCheckBoxCheckStyle styles[] = {VCS_RoundLed,     VCS_RoundLed2,        VCS_RoundLed3, VCS_Flat,
                                                VCS_FlatRound,    VCS_RectangleLed,     VCS_RectangleLedVert,
                                                VCS_Solvane};
    const char16_t* names[] = {u"Send MIDI pan / vol / pitch", u"Round LED 2", u"Round LED 3", u"Flat",
                               u"Flat round", u"Rectangle LED", u"Vertical LED", u"Switch"};
    for (int i = 0; i < 8; ++i) {
        samples.push_back([style = styles[i], name = names[i]](TControlTree& t, TWinControl& p) -> TControl& {
            auto& b = t.Add<TVectorCheckBox>(p, u"Box", TRect::FromSize(0, 0, 161, 23));
            b.SetCaption(name);
            b.SetCheckStyle(style);
            b.SetOptions(b.Options() | tbDirectClick);
            b.SetFXType(FX_Blend);
            b.QuickFont().SetName("P_Normal");
            b.QuickFont().SetColor(int32_t(ColorBits(FontColour)));
            return b;
        });
    }
    const gfx::TDIB sheet = ButtonSheet(Ui, {161, 23}, samples, states);
    EXPECT_TRUE(MatchesGolden(sheet, "check-boxes"));
}

// Every check mark at three sizes, off, half way and on, drawn straight into a bitmap, so
// the artwork can be judged large.
TEST_F(ButtonLooks, CheckMarksLarge) {
    const int32_t sizes[] = {12, 24, 48};
    const double levels[] = {0, 0.5, 1};
    constexpr int32_t Cell = 56;
    gfx::TDIB sheet = gfx::TDIB::CreateSized(Cell * 9, Cell * 8);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFF2A2622);
    const TColor off{4933697}, on{2642152}, gloss{14745599};
    for (int32_t style = 0; style < 8; ++style) {
        for (int32_t i = 0; i < 3; ++i) {
            for (int32_t j = 0; j < 3; ++j) {
                const double l = levels[j];
                const float s = float(sizes[i]);
                const float x = float((i * 3 + j) * Cell) + (Cell - s) / 2, y = float(style * Cell) + (Cell - s) / 2;
                TCheckMarkColours c;
                c.Led = gfx::BlendColour(on, off, int32_t(256 * l));
                c.Ring = gfx::ShiftColour(c.Led, -176);
                c.Off = off;
                c.Gloss = gfx::BlendColour(gloss, gfx::ShiftColour(off, int32_t(gfx::Luminance(off))), int32_t(256 * l));
                DrawCheckMark(sheet, TVectorCheckBoxCheckStyle(style), {x, y, x + s, y + s}, c, l, s >= 48 ? 2 : 1, false);
            }
        }
    }
    EXPECT_TRUE(MatchesGolden(sheet, "check-marks"));
}

// The round LED's rings at the numbers its rules give: r = 8 gives w = 2 (round(16 / 7)), at
// 192 PPI r = 16 gives w = min(3 u, 5) = 5 with u = 2.
TEST_F(ButtonLooks, RoundLedRingWidths) {
    struct Case {
        double r, u, w;
    };
    const Case cases[] = {{8, 1, 2}, {5, 1, 2}, {16, 2, 5}, {16, 1, 3}, {30, 2, 6}};
    for (const Case& c : cases) EXPECT_EQ(RoundLedRingWidth(c.r, c.u), c.w) << c.r << " " << c.u;
}

} // namespace
} // namespace quillon::test
