// The editor's combos at 96 and 192 PPI: the General MIDI patch list and the page list
// (FS_SoberCombo with the editor's options), the settings dialog's controller type, and a
// glass combo as code makes it; at rest, hovered, with the list open (through a fake menu
// that photographs the combo while its loop runs) and disabled.
#include <gtest/gtest.h>

#include <memory>

#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/controls/buttons/ButtonSheet.h"
#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "toolkit/controls/combos/QuickCombo.h"
#include "toolkit/gfx/text/QuickFont.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
namespace gfx = toolkit::gfx;

// Stands in for the real drop-down list. DropDown returns at once instead of running a modal loop,
// so a step that opens the list never blocks, and the photo is taken from inside that call, while
// the combo still draws itself as open.
class TPhotoMenu : public TDropDownMenu {
public:
    explicit TPhotoMenu(THeadlessDriver& ui) : FUi(ui) {}
    TMenuItem& Entries() override { return FEntries; }
    void DropDown(const TDropDownRequest&) override {
        // Without a panel the open passes with no photo, as on the first press of the open-list
        // step.
        if (!Panel) return;
        FUi.Settle();
        // ButtonSheet empties this slot before each step and, if it is filled afterwards, uses it
        // instead of its own image of the form.
        ButtonSheetCapture() = ToDIB(FUi.Image(*Panel));
    }
    bool IsDroppedDown() const override { return false; }
    void CloseUp() override {}
    // Not owned. It is set just around the press to be photographed, because each cell's form is
    // gone once the cell is drawn.
    TWinControl* Panel = nullptr;

private:
    THeadlessDriver& FUi;
    TMenuItem FEntries;
};

class ComboLooks : public TToolkitTest {
protected:
    // Declared before Fonts, which is built from its path, so the folder is destroyed after the
    // font setup.
    TTempFolder System{"combo-looks"};
    std::unique_ptr<TFontSetup> Fonts;
    // Not owned: the maker hands the menu itself to its caller and keeps this pointer for the
    // open-list step.
    TPhotoMenu* Menu = nullptr;
    void SetUp() override {
        TToolkitTest::SetUp();
        Fonts = std::make_unique<TFontSetup>(System.Path());
        RegisterDropDownMenuMaker([this](TComponent*) {
            auto menu = std::make_unique<TPhotoMenu>(Ui);
            Menu = menu.get();
            return menu;
        });
    }
    void TearDown() override {
        // The maker captures this fixture, so it is unregistered before the fixture goes away.
        RegisterDropDownMenuMaker(nullptr);
        Fonts.reset();
        TToolkitTest::TearDown();
    }
};

TQuickCombo& EditorCombo(TControlTree& t, TWinControl& p, TPoint size, TColor colour, const char* font, TColor fontColour,
                         std::initializer_list<std::u16string_view> items) {
    // The position does not matter, as ButtonSheet moves the control to its padding and keeps the
    // size.
    auto& c = t.Add<TQuickCombo>(p, u"Combo", TRect::FromSize(0, 0, size.X, size.Y));
    c.SetStyle(FS_SoberCombo);
    c.SetColor(colour);
    // This replaces the whole option set, so a sample that needs one more flag must add it to
    // Options().
    c.SetOptions(tbOnOver | tbHasDownGlyph | tbAutoSize | tbBorder | tbTransparent | tbOwnPopupProp |
                 tbFlatCornersOnPopup | tbDownArrow);
    c.SetBorderStyleEx(bsxSingle);
    c.SetAllCorners(BC_Rounded_Light);
    c.SetTextAlign(ttaLeft);
    c.QuickFont().SetName(font);
    c.QuickFont().SetColor(int32_t(ColorBits(fontColour)));
    c.SetItems(items);
    return c;
}

TEST_F(ComboLooks, TheEditorsCombos) {
    const std::vector<TMakeSample> samples = {
        [](TControlTree& t, TWinControl& p) -> TControl& {
            auto& c = EditorCombo(t, p, {181, 25}, TColor{3091238}, "P_NormalBold", TColor{0xE6E2DC},
                                  {u"1 Acoustic Grand Piano", u"2 Bright Acoustic Piano", u"3 Electric Grand Piano"});
            return c;
        },
        [](TControlTree& t, TWinControl& p) -> TControl& {
            auto& c = EditorCombo(t, p, {120, 25}, TColor{3091238}, "P_NormalBold", TColor{0xE6E2DC},
                                  {u"Page 1: Strings & Pads", u"Page 2"});
            c.SetOptions(c.Options() | tbCanEdit);
            return c;
        },
        [](TControlTree& t, TWinControl& p) -> TControl& {
            auto& c = EditorCombo(t, p, {52, 23}, TColor{3091238}, "P_NormalBold", TColor{11380895},
                                  {u"CC", u"RPN", u"NRPN", u"AFT", u"Note"});
            c.SetValue(2);
            return c;
        },
        [](TControlTree& t, TWinControl& p) -> TControl& {
            // Made without EditorCombo, so its style, options, border and corners stay at the
            // control's defaults.
            auto& c = t.Add<TQuickCombo>(p, u"Combo", TRect::FromSize(0, 0, 120, 24));
            c.SetColor(TColor{0x5A5048});
            c.QuickFont().SetName("P_Normal");
            c.QuickFont().SetColor(0xE6E2DC);
            c.SetItems({u"Glass", u"Sober"});
            return c;
        },
    };
    // The columns from left to right: at rest, hovered, list open, disabled.
    std::vector<TStateStep> states = {
        [](THeadlessDriver&, TControl&) {},
        [](THeadlessDriver& ui, TControl& c) { ui.MoveTo(c); },
        [this](THeadlessDriver& ui, TControl& c) {
            ui.MoveTo(c);
            // Forgets the menu of an earlier cell. If this press makes none, the block below is
            // skipped and the sheet takes its usual image after the step.
            Menu = nullptr;
            // The first open makes the shared menu; photograph the second.
            ui.Press();
            ui.Release();
            if (Menu) {
                Menu->Panel = c.Parent();
                // Lets the virtual clock run on so that the second press does not count as a
                // double click.
                ui.Advance(1000);
                ui.Press();
                ui.Release();
                Menu->Panel = nullptr;
            }
        },
        [](THeadlessDriver&, TControl& c) { c.SetEnabled(false); },
    };
    // The cell is as large as the biggest sample. With 6 pixels of padding it is 193 by 37, so
    // four states and four samples give a sheet of 1544 by 444, with the 192 PPI block starting at
    // y = 148.
    const gfx::TDIB sheet = ButtonSheet(Ui, {181, 25}, samples, states);
    EXPECT_TRUE(MatchesGolden(sheet, "combo-styles"));
}

} // namespace
} // namespace quillon::test
