// How a vector form looks: the exact colours of its paint steps (background, top light, frame,
// the inactive form's lighter background), the frame bands it repaints while its levels glide,
// and a golden sheet at 96 and 192 PPI of the form active, inactive, glowing while sized
// through its corner, with the light sweeping round its frame, and with a nine-part wallpaper
// panel inside (tests/golden/vector-form-states.png).
#include <gtest/gtest.h>

#include "platform/window/WindowManager.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/gfx/bitmaps/DIBmp.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/runtime/SharedSettings.h"
#include "toolkit/windows/forms/BaseGlassForm.h"
#include "toolkit/windows/forms/VectorForm.h"
#include "toolkit/windows/forms/WPControl.h"
#include "toolkit/windows/forms/WPForm.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;
namespace gfx = toolkit::gfx;

constexpr TColor FormColour{0x3B3731}; // red $31, green $37, blue $3B

class VectorFormPaint : public TToolkitTest {
protected:
    void TearDown() override {
        Tree.Clear();
        gfx::ResetDispMetrics();
        gfx::SharedSettings().FancyAnimations = 2;
        TToolkitTest::TearDown();
    }
    TVectorForm& MakeForm(int32_t style, TRect bounds = {100, 100, 300, 250}) {
        TVectorForm& form = Tree.Form<TVectorForm>(u"Form", bounds);
        form.SetColor(FormColour);
        form.SetFrameStyle(style);
        return form;
    }
    TControlTree Tree;
};

TEST_F(VectorFormPaint, ThePaintStepsGiveTheseColours) {
    TVectorForm& form = MakeForm(4);
    form.Show();
    Ui.Settle();
    Ui.Advance(2000);
    ASSERT_EQ(form.ActivationLevel(), 1);
    // B is the colour itself; F is B shifted by -(76 x 3516794) / 2^24 = -15.
    EXPECT_EQ(PixelOf(form, 100, 75), 0xFF31373Bu);
    EXPECT_EQ(PixelOf(form, 0, 75), 0xFF22282Cu);
    EXPECT_EQ(PixelOf(form, 199, 149), 0xFF22282Cu);
    // The top light adds 12 at the middle of the first row inside the frame, less towards its
    // ends, nothing below it.
    EXPECT_EQ(PixelOf(form, 100, 1), 0xFF3D4347u);
    EXPECT_EQ(PixelOf(form, 100, 2), 0xFF31373Bu);
    const uint32_t end = PixelOf(form, 2, 1);
    EXPECT_GT(end & 0xFF, 0x3Bu);
    EXPECT_LT(end & 0xFF, 0x47u);

    TVectorForm& other = Tree.Form<TVectorForm>(u"Other", {600, 100, 700, 200});
    other.Show();
    Ui.Settle();
    Ui.Advance(4000);
    // Inactive: 4 steps lighter, and the frame follows (k = -17 for $353B3F).
    EXPECT_EQ(PixelOf(form, 100, 75), 0xFF353B3Fu);
    EXPECT_EQ(PixelOf(form, 0, 75), 0xFF242A2Eu);

    // fsFlat has no top light.
    form.SetStyle(fsFlat);
    Ui.Settle();
    EXPECT_EQ(PixelOf(form, 100, 1), 0xFF353B3Fu);
}

// While only the sizing level glides, the frame bands are all that is repainted: the ones of
// the frame's width at the top and left, the border's width at the bottom and right (which
// hold the growing size grip).
TEST_F(VectorFormPaint, AGlidingGlowRepaintsTheFrameBandsOnly) {
    TVectorForm& form = MakeForm(4);
    form.Show();
    Ui.Settle();
    Ui.Advance(2000);
    Ui.MoveTo(form, {197, 147});
    Ui.Press();
    WindowManager().ResetStats();
    Ui.Advance(16);
    // 200 x 150: top 200 + left 149 + bottom 6 x 199 + right 6 x 143.
    EXPECT_EQ(WindowManager().Stats().PaintedPixels, uint64_t(200 + 149 + 6 * 199 + 6 * 143));
    Ui.Release();
    Ui.Advance(1000);
}

// The golden sheet: a cell per state, a row per PPI.
TEST_F(VectorFormPaint, StatesAtTwoResolutions) {
    constexpr int32_t W = 180, H = 120, Pad = 12, States = 5;
    gfx::TDIB sheet = gfx::TDIB::CreateSized(States * (2 * W + Pad) + Pad, (H + Pad) + (2 * H + Pad) + Pad);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFF18191B);

    // An opaque card of 24 x 24 on the form's colour: 8-pixel rounded bands and a middle with
    // one dot, so the repetition of the middle shows.
    gfx::TDIBmp card;
    card.SetSize(24, 24, 32);
    card.FillRect({0, 0, 24, 24}, gfx::ToPixelColour(FormColour));
    card.FillRoundRect({0, 0, 24, 24}, 8, 0xFF5A6670);
    card.FillRoundRect({1, 1, 23, 23}, 7, 0xFF46505A);
    card.FillRect({11, 11, 13, 13}, 0xFF56616B);

    int32_t top = Pad;
    for (const int32_t ppi : {96, 192}) {
        const int32_t scale = ppi / 96;
        gfx::MainMetrics().SetPPI(ppi, ppi);
        for (int32_t state = 0; state < States; ++state) {
            gfx::SharedSettings().FancyAnimations = state == 3 ? 3 : 2;
            TVectorForm& form = MakeForm(5, {100, 100, 100 + W, 100 + H});
            auto& panel = Tree.Add<TWPControl>(form, u"Panel", {0, 0, 10, 10});
            panel.Margins().SetBounds(8, 8, 8, 8);
            panel.SetAlignWithMargins(true);
            panel.SetAlign(alClient);
            if (state == 4) {
                panel.SetWallPaper(card);
                panel.SetBorder({8, 8, 8, 8});
            } else {
                panel.SetColor(TColor{0x4A433D});
            }
            TVectorForm& other = Tree.Form<TVectorForm>(u"Other", {1500, 800, 1600, 900});
            form.Show();
            Ui.Settle();
            switch (state) {
            case 0: Ui.Advance(2000); break; // active
            case 1:                          // inactive
                Ui.Advance(2000);
                other.Show();
                Ui.Settle();
                Ui.Advance(4000);
                break;
            case 2: // sized through the bottom-right corner, the glow half way
                Ui.Advance(2000);
                Ui.MoveTo(form, {form.Width() - 2, form.Height() - 2});
                Ui.Press();
                Ui.Advance(150);
                break;
            case 3: Ui.Advance(350); break; // the sweep at about 0.4
            case 4: Ui.Advance(2000); break; // the wallpaper panel
            }
            const gfx::TDIB cell = ImageOf(form);
            cell.CopyTo(sheet, Pad + state * (2 * W + Pad), top, {0, 0, cell.Width(), cell.Height()});
            if (state == 2) Ui.Release();
            Tree.Clear();
            EXPECT_EQ(cell.Width(), W * scale);
        }
        top += H * scale + Pad;
    }
    EXPECT_TRUE(MatchesGolden(sheet, "vector-form-states"));
}

// A glass form fades as one picture: every painted pixel scaled by its opacity.
TEST_F(VectorFormPaint, AGlassFormFadesAsAWhole) {
    auto& glass = Tree.Form<TBaseGlassForm>(u"Glass", {100, 100, 200, 160});
    glass.SetColor(TColor{0xFFFFFF});
    glass.SetOptions(glass.Options() | wpNoFocusAnim);
    glass.Show();
    Ui.Advance(100);
    const uint32_t opaque = PixelOf(glass, 50, 30);
    glass.SetOpacity(128);
    Ui.Settle();
    const uint32_t faded = PixelOf(glass, 50, 30);
    EXPECT_EQ(faded >> 24, (opaque >> 24) * 128 / 255);
    EXPECT_EQ(faded & 0xFF, (opaque & 0xFF) * 128 / 255);
}

} // namespace
} // namespace quillon::test
