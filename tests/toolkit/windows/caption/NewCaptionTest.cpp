// The caption bar as its form and its user see it: what it starts with and how it scales, the
// colours and opacity each activation level gives in each style, the sliding sober title and
// the band a new title repaints, moving and maximising the window by the mouse, and a golden
// sheet of every style active and inactive at 96 and 192 PPI (tests/golden/caption-styles.png).
#include <gtest/gtest.h>

#include <memory>

#include "platform/window/WindowManager.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/windows/caption/NewCaption.h"
#include "toolkit/windows/forms/VectorForm.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;
namespace gfx = toolkit::gfx;

constexpr TColor FormColour{3880753}; // $3B3731

bool SameImage(const gfx::TDIB& a, const gfx::TDIB& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
            if (a.PixelAt(x, y) != b.PixelAt(x, y)) return false;
    return true;
}

class NewCaptionTest : public TToolkitTest {
protected:
    // Fonts from the build's shared data folder, none of the system's.
    TTempFolder System{"new-caption"};
    std::unique_ptr<TFontSetup> Fonts;
    void SetUp() override {
        TToolkitTest::SetUp();
        Fonts = std::make_unique<TFontSetup>(System.Path());
    }
    void TearDown() override {
        Tree.Clear();
        Fonts.reset();
        gfx::ResetDispMetrics();
        TToolkitTest::TearDown();
    }
    TVectorForm& MakeForm(TRect bounds = {100, 100, 340, 220}, const char16_t* name = u"Form") {
        TVectorForm& form = Tree.Form<TVectorForm>(name, bounds);
        form.SetColor(FormColour);
        form.SetCaption(u"Quillon");
        return form;
    }
    TNewCaption& MakeBar(TVectorForm& form, const char16_t* name = u"Caption") {
        return Tree.Add<TNewCaption>(form, name, {0, 0, form.Width(), 20});
    }
    // Shows the form and lets its activation settle, then, if asked, gives the activation to
    // another window and lets it fall back.
    void ShowSettled(TVectorForm& form, bool active = true) {
        form.Show();
        Ui.Settle();
        Ui.Advance(2000);
        if (active) return;
        TVectorForm& other = Tree.Form<TVectorForm>(u"Other", {1500, 800, 1600, 900});
        other.Show();
        Ui.Settle();
        Ui.Advance(4000);
    }
    TControlTree Tree;
};

TEST_F(NewCaptionTest, ABarStartsAsTheFormsCaptionBarAndScalesItsTextPlaces) {
    TVectorForm& form = MakeForm();
    TNewCaption& bar = MakeBar(form);
    EXPECT_EQ(form.CaptionBar(), &bar);
    EXPECT_EQ(bar.Caption(), u"Quillon");
    EXPECT_EQ(bar.Height(), 20);
    EXPECT_EQ(bar.Align(), alTop);
    EXPECT_TRUE(bar.HasQuickFlag(gfx::qfNoFlicker | gfx::qfDIBOnly));
    EXPECT_EQ(bar.QuickFont().Name(), "P_TitleBar");
    EXPECT_EQ(bar.Style(), CS_Normal);
    EXPECT_TRUE(bar.EasyMove());
    EXPECT_EQ(bar.Options(), 0);
    EXPECT_EQ(bar.TextLeft(), 20);
    EXPECT_EQ(bar.TextTop(), 0);
    EXPECT_EQ(bar.TextRightGap(), 0);
    EXPECT_EQ(bar.ActiveColor(), clActiveCaptionDefault);
    EXPECT_EQ(bar.InactiveColor(), clInactiveCaptionDefault);
    // The form is not active yet: the bar shows the inactive colours.
    EXPECT_EQ(bar.Color(), clInactiveCaptionDefault);
    EXPECT_EQ(bar.QuickFont().Color(), ColorValue(clInactiveCaptionTextDefault));
    EXPECT_EQ(form.CaptionSize(), 20);

    // Whole numbers: 5 x 3 / 2 = 7, 3 x 3 / 2 = 4.
    bar.SetTextLeft(5);
    bar.SetTextTop(3);
    bar.SetTextRightGap(18);
    form.ScaleBy(3, 2);
    EXPECT_EQ(bar.TextLeft(), 7);
    EXPECT_EQ(bar.TextTop(), 4);
    EXPECT_EQ(bar.TextRightGap(), 27);
    EXPECT_EQ(bar.Height(), 30);

    // A bar loaded without a font name gets the title bar's preset, and the touch settings.
    TNewCaption loaded(&form);
    loaded.BeginLoading();
    loaded.QuickFont().SetName("");
    loaded.SetParentFont(true);
    loaded.EndLoading();
    EXPECT_EQ(loaded.QuickFont().Name(), "P_TitleBar");
    EXPECT_EQ(loaded.TabletOptions(), toPressAndHold);
    form.SetCaptionBar(&bar);
}

// A form made at 192 PPI with its frame style takes the display's metrics when shown: its
// border and offsets are set anew at the scale, and the bar sits where they say.
TEST_F(NewCaptionTest, ABarSitsByTheOffsetsOfAFormMadeAt192PPI) {
    gfx::MainMetrics().SetPPI(192, 192);
    TVectorForm& form = MakeForm({100, 100, 300, 200});
    form.SetFrameStyle(5); // border 6, offsets -2
    TNewCaption& bar = MakeBar(form);
    form.Show();
    Ui.Settle();
    EXPECT_EQ(form.Padding().Left(), 12);
    EXPECT_EQ(bar.Margins().Left(), -4);
    EXPECT_EQ(bar.BoundsRect(), (TRect{8, 8, 400 - 8, 8 + 40}));
}

TEST_F(NewCaptionTest, EachStyleFollowsTheActivationLevel) {
    constexpr TColor active{0x804020}, inactive{0x202020}, textActive{0xFFFFFF}, textInactive{0x808080};
    struct TCase {
        TNewCaptionStyle Style;
        TNewCaptionOptions Options;
        double Level;
        TColor Back;     // Color afterwards (the normal style's only)
        TColor Text;     // the title's colour afterwards
        int32_t Opacity; // PaintAlpha afterwards
    };
    // blend at t = 128: $20 + ($80 - $20) x 128 / 256 = $50; $80 + $7F x 128 / 256 = $BF.
    // Sober: round(0.3 x 128) + 128 = 166; its colours are the form's, its text unblended.
    const TCase cases[] = {
        {CS_Normal, 0, 1, active, textActive, 256},
        {CS_Normal, 0, 0, inactive, textInactive, 256},
        {CS_Normal, 0, 0.5, TColor{0x503020}, TColor{0xBFBFBF}, 256},
        {CS_SoberAlt, 0, 0.5, inactive, TColor{0xBFBFBF}, 256},
        {CS_OwnerDraw, 0, 1, inactive, textActive, 256},
        {CS_Sober, 0, 0, FormColour, textActive, 128},
        {CS_Sober, 0, 0.3, FormColour, textActive, 166},
        {CS_Sober, 0, 1, FormColour, textActive, 256},
        {CS_Sober, NC_NoTextAnim, 0.5, FormColour, textActive, 192},
    };
    TVectorForm& form = MakeForm();
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << int(c.Style) << " level " << c.Level);
        TNewCaption bar(&form);
        bar.SetParent(&form);
        bar.SetOptions(c.Options);
        bar.SetActiveColor(active);
        bar.SetInactiveColor(inactive);
        bar.SetTextActiveColor(textActive);
        bar.SetTextInactiveColor(textInactive);
        bar.SetStyle(c.Style);
        bar.SetActivation(c.Level);
        if (c.Style == CS_Sober) {
            EXPECT_EQ(bar.ActiveColor(), FormColour);
            EXPECT_EQ(bar.InactiveColor(), FormColour);
        }
        if (c.Style == CS_Normal) {
            EXPECT_EQ(bar.Color(), c.Back);
        }
        EXPECT_EQ(bar.QuickFont().Color(), ColorValue(c.Text));
        EXPECT_EQ(bar.PaintAlpha(), c.Opacity);
        EXPECT_EQ(bar.HasQuickFlag(gfx::qfTransparent), c.Style != CS_Normal);
        // Leaving the sober style gives the full opacity back.
        bar.SetStyle(CS_Normal);
        EXPECT_EQ(bar.PaintAlpha(), 256);
    }
    form.SetCaptionBar(nullptr);
}

// A sober bar on an inactive form shows at half opacity, on an active one at full: its title
// mixes with the form's colour by half and then not at all.
TEST_F(NewCaptionTest, ASoberBarShowsAtOpacity128InactiveAnd256Active) {
    TVectorForm& form = MakeForm();
    TNewCaption& bar = MakeBar(form);
    bar.SetStyle(CS_Sober);
    // A white patch of the owner's drawing stands for the title's ink.
    bar.OnPaint = [](TComponent&, gfx::TDIB& target) { target.FillRect({0, 0, 10, 10}, 0xFFFFFFFF); };
    ShowSettled(form);
    EXPECT_EQ(bar.PaintAlpha(), 256);
    const TPoint inside{5, 5};
    EXPECT_EQ(PixelOf(bar, inside.X, inside.Y), 0xFFFFFFFFu);

    TVectorForm& other = Tree.Form<TVectorForm>(u"Other", {1500, 800, 1600, 900});
    other.Show();
    Ui.Settle();
    Ui.Advance(4000);
    EXPECT_EQ(form.ActivationLevel(), 0);
    EXPECT_EQ(bar.PaintAlpha(), 128);
    // Half of white over the inactive form's background ($3F3B35, 4 steps lighter).
    const uint32_t half = PixelOf(bar, inside.X, inside.Y);
    EXPECT_NEAR(int(half & 0xFF), (0x3F + 0xFF) / 2, 1);
    EXPECT_NEAR(int((half >> 16) & 0xFF), (0x35 + 0xFF) / 2, 1);
}

TEST_F(NewCaptionTest, ASoberTitleSlidesWithTheActivationUnlessItMayNot) {
    TVectorForm& form = MakeForm();
    TNewCaption& bar = MakeBar(form);
    const double h = bar.QuickFont().Height();
    struct TCase {
        TNewCaptionStyle Style;
        TNewCaptionOptions Options;
        double Level;
        double Left;
    };
    const TCase cases[] = {
        {CS_Normal, 0, 0, 20},
        {CS_Sober, 0, 1, 20},
        {CS_Sober, 0, 0, 20 - h * 3 / 22},
        {CS_SoberAlt, 0, 0.5, 20 - 0.5 * h * 3 / 22},
        {CS_Sober, NC_NoTextAnim, 0, 20},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << int(c.Style) << " level " << c.Level);
        bar.SetStyle(c.Style);
        bar.SetOptions(c.Options);
        bar.SetActivation(c.Level);
        const gfx::TRectD r = bar.TitleRect();
        EXPECT_NEAR(r.Left, c.Left, 1e-9);
        EXPECT_NEAR(r.Right - r.Left, form.Width() - 20, 1e-9);
        EXPECT_EQ(r.Top, 0);
        EXPECT_EQ(r.Bottom, 21); // 20 made odd
    }
}

// A new title repaints the band it can lie in, and nothing else; the band reaches as far left
// as an inactive sober title slides, so what is left on the screen is exactly a full repaint.
TEST_F(NewCaptionTest, ANewTitleRepaintsItsBandOnly) {
    for (const TNewCaptionStyle style : {CS_Normal, CS_Sober}) {
        SCOPED_TRACE(int(style));
        TVectorForm& form = MakeForm();
        TNewCaption& bar = MakeBar(form);
        bar.SetStyle(style);
        bar.SetTextRightGap(18);
        // A large title slides far: 22 x 3 / 22 = 3 pixels left of TextLeft when inactive.
        bar.SetHeight(30);
        bar.QuickFont().SetHeight(22);
        bar.SetCaption(u"Tempo");
        ShowSettled(form, false);
        WindowManager().ResetStats();
        bar.SetCaption(u"oo");
        Ui.Settle();
        const TRect band = bar.TitleBand();
        EXPECT_EQ(band.Right, 240 - 18 + 1);
        EXPECT_EQ(band.Left, style == CS_Normal ? 19 : 16);
        EXPECT_EQ(WindowManager().Stats().PaintedPixels, int64_t(band.Width()) * 30);
        const gfx::TDIB partial = ImageOf(form);
        form.Invalidate();
        Ui.Settle();
        const gfx::TDIB full = ImageOf(form);
        EXPECT_TRUE(SameImage(partial, full));
        Tree.Clear();
    }
}

TEST_F(NewCaptionTest, DraggingTheBarMovesTheFormUnlessEasyMoveIsOff) {
    TVectorForm& form = MakeForm();
    form.SetOptions(form.Options() & ~wpMovable);
    TNewCaption& bar = MakeBar(form);
    ShowSettled(form);
    Ui.Drag(bar, {100, 10}, {130, 50});
    EXPECT_EQ(form.Left(), 130);
    EXPECT_EQ(form.Top(), 140);
    bar.SetEasyMove(false);
    Ui.Drag(bar, {100, 10}, {130, 50});
    EXPECT_EQ(form.Left(), 130);
    EXPECT_EQ(form.Top(), 140);

    // A form of the framework's own follows the pointer.
    auto& plain = Tree.Form<TForm>(u"Plain", {500, 100, 700, 250});
    auto& plainBar = Tree.Add<TNewCaption>(plain, u"PlainCaption", {0, 0, 200, 20});
    plain.Show();
    Ui.Settle();
    Ui.Drag(plainBar, {50, 10}, {20, 60});
    EXPECT_EQ(plain.Left(), 470);
    EXPECT_EQ(plain.Top(), 150);
}

TEST_F(NewCaptionTest, ADoubleClickMaximisesOnlyAnUnlimitedForm) {
    struct TCase {
        const char* What;
        TMinMax Limits;
        bool Maximises;
    };
    const TCase cases[] = {
        {"unlimited", {{0, 0}, {8192, 8192}}, true},
        {"beyond the limit", {{0, 0}, {9000, 8192}}, true},
        {"width fixed below 8192", {{0, 0}, {600, 8192}}, false},
        {"height fixed below 8192", {{0, 0}, {8192, 4000}}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TVectorForm& form = MakeForm();
        TNewCaption& bar = MakeBar(form);
        form.SetDirectMinMax(c.Limits);
        ShowSettled(form);
        Ui.DoubleClick(bar, {100, 10});
        Ui.Settle();
        EXPECT_EQ(form.Maximized(), c.Maximises);
        if (c.Maximises) {
            // Placed by the maximised offsets, and a second double click restores.
            EXPECT_EQ(bar.Top(), form.MaximizedOffsets().Y);
            Ui.DoubleClick(bar, {100, 10});
            Ui.Settle();
            EXPECT_FALSE(form.Maximized());
            EXPECT_EQ(form.Left(), 100);
        }
        Tree.Clear();
    }
}

// The golden sheet: a column per style and activation, a row per PPI.
TEST_F(NewCaptionTest, StylesActiveAndInactiveAtTwoResolutions) {
    constexpr int32_t W = 200, H = 44, Pad = 10;
    struct TCell {
        TNewCaptionStyle Style;
        bool Active;
    };
    const TCell cells[] = {{CS_Normal, true}, {CS_Normal, false}, {CS_Sober, true},    {CS_Sober, false},
                           {CS_SoberAlt, true}, {CS_SoberAlt, false}, {CS_OwnerDraw, true}, {CS_OwnerDraw, false}};
    constexpr int32_t Columns = 4;
    constexpr int32_t Cells = sizeof(cells) / sizeof(cells[0]);
    const int32_t rows96 = Cells / Columns;
    gfx::TDIB sheet = gfx::TDIB::CreateSized(Columns * (2 * W + Pad) + Pad, rows96 * (H + Pad) + rows96 * (2 * H + Pad) + Pad);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFF18191B);
    int32_t top = Pad;
    for (const int32_t ppi : {96, 192}) {
        const int32_t scale = ppi / 96;
        gfx::MainMetrics().SetPPI(ppi, ppi);
        for (int32_t i = 0; i < Cells; ++i) {
            const TCell& cell = cells[i];
            TVectorForm& form = MakeForm({100, 100, 100 + W, 100 + H});
            form.SetFrameStyle(5);
            form.SetCaption(u"Controller settings");
            TNewCaption& bar = MakeBar(form);
            bar.SetHeight(26);
            bar.SetTextLeft(8);
            bar.SetActiveColor(TColor{0x8A5A2E});
            bar.SetInactiveColor(TColor{0x5A4A3E});
            bar.SetTextActiveColor(TColor{0xF0F0F0});
            bar.SetTextInactiveColor(TColor{0xA09890});
            bar.SetStyle(cell.Style);
            if (cell.Style == CS_Sober) {
                bar.SetTextActiveColor(TColor{13881289});
                bar.SetTextInactiveColor(TColor{9670537});
            }
            if (cell.Style == CS_OwnerDraw)
                bar.OnPaint = [&bar](TComponent&, gfx::TDIB& target) {
                    // An owner's own drawing: an accent line under a plain band.
                    const int32_t u = bar.Metrics().LineWidth;
                    const uint32_t accent = bar.Activation() >= 1 ? 0xFF3A8DDE : 0xFF5C6670;
                    target.FillRect({0, 0, bar.Width(), bar.Height() - 2 * u}, 0xFF2A2E33);
                    target.FillRect({0, bar.Height() - 2 * u, bar.Width(), bar.Height()}, accent);
                };
            ShowSettled(form, cell.Active);
            const gfx::TDIB image = ImageOf(form);
            EXPECT_EQ(image.Width(), W * scale);
            const int32_t column = i % Columns, row = i / Columns;
            image.CopyTo(sheet, Pad + column * (2 * W + Pad), top + row * (H * scale + Pad), {0, 0, image.Width(), image.Height()});
            Tree.Clear();
        }
        top += rows96 * (H * scale + Pad);
    }
    EXPECT_TRUE(MatchesGolden(sheet, "caption-styles"));
}

} // namespace
} // namespace quillon::test
