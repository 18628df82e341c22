// The scroll bars as a user sees them, at 96 and 192 PPI (tests/golden/scroll-bar-styles-96.png
// and -192.png): one horizontal bar per Style with its arrows and knob, a held knob, and on the
// right vertical bars: the default, a sober channel, a selection bar, a bar of pages with its
// dots, a bar showing its number and a menu's bar (its own knob body and arrow glyphs on a
// transparent button style).
#include <gtest/gtest.h>

#include <memory>

#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "tests/support/ControlTree.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/controls/scrollers/NumBar.h"
#include "toolkit/controls/scrollers/QuickScrollerParts.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
using toolkit::gfx::TDIB;

// Draws one form of scroll bars offscreen and compares the picture with a stored one, once per
// scale. The fixture installs its fonts around each test. Sheet builds the form, fills it with
// bars, most of them through Bar, then scales, shows and settles it, holds one knob down and
// captures the image. The bars must all be in place before the scaling, and the press comes last
// because it needs the final geometry.
constexpr TColor PanelColour{0x2A2622};
constexpr TColor Dusk{0x4A4440};

class ScrollerGallery : public TToolkitTest {
protected:
    // Declared before Fonts, so the folder whose path the font setup receives is still there when
    // Fonts goes.
    TTempFolder System{"scroller-gallery"};
    std::unique_ptr<TFontSetup> Fonts;
    void SetUp() override {
        TToolkitTest::SetUp();
        Fonts = std::make_unique<TFontSetup>(System.Path());
    }
    void TearDown() override {
        // The reverse of SetUp: the fonts go before the base fixture is torn down.
        Fonts.reset();
        TToolkitTest::TearDown();
    }

    // Orientation follows the shape: bounds taller than wide give a vertical bar, a square stays
    // horizontal. The maximum is set before the position, which is held within the range. The
    // 17-pixel arrows are square on a bar 17 thick; callers override what differs afterwards.
    TNumBar& Bar(TControlTree& tree, TWinControl& parent, const char16_t* name, TRect bounds, TQuickScrollerStyle style,
                 TNumBarOptions options, TColor colour, int32_t position) {
        auto& bar = tree.Add<TNumBar>(parent, name, bounds);
        if (bounds.Height() > bounds.Width()) bar.SetOrientation(trVertical);
        bar.SetOptions(options);
        bar.SetStyle(style);
        bar.SetColor(colour);
        bar.SetMaxInt(100);
        bar.SetPageSizeInt(10);
        bar.SetPositionInt(position);
        bar.SetArrowsWidth(17);
        return bar;
    }

    TDIB Sheet(int32_t scale) {
        constexpr int32_t W = 356, H = 212;
        TRootForm form(W, H, PanelColour);
        toolkit::gfx::TDispMetrics twice;
        twice.SetPPI(192, 192);
        if (scale == 2) toolkit::gfx::SetMetrics(*form.Root, twice);
        TControlTree tree;
        struct TRow {
            const char16_t* Name;
            TQuickScrollerStyle Style;
            TColor Colour;
            TBtnFrameStyle Btn;
        };
        const TRow rows[] = {
            {u"Default", ssDefault, TQuickScroller::DefaultColor, FS_GolFlat2},
            {u"Simple", ssSimple, Dusk, FS_Sober},
            {u"SimpleOpaque", ssSimpleOpaque, Dusk, FS_SoberFlat},
            {u"SimpleTransparent", ssSimpleTransparent, Dusk, FS_Sober},
            {u"Sober", ssSober, Dusk, FS_Sober},
            {u"SoberOpaque", ssSoberOpaque, Dusk, FS_SoberLight},
            {u"ArrowEnds", ssArrowEnds, Dusk, FS_VectorTransparent},
            {u"RoundedEnds", ssRoundedEnds, Dusk, FS_SoberGlass},
        };
        int32_t y = 8;
        for (const TRow& row : rows) {
            // The integer division turns y into the row index: y = 8, 33, 58 ... 183 gives 0, 1, 2
            // ... 7, so the positions run 15, 25, 35 ... 85 and each knob stands elsewhere.
            auto& bar = Bar(tree, *form.Root, row.Name, {8, y, 208, y + 17}, row.Style, nbSlideKnob, row.Colour, 15 + 10 * (y / 24));
            bar.SetBtnStyle(row.Btn);
            y += 25;
        }
        // The verticals.
        auto& v1 = Bar(tree, *form.Root, u"VDefault", {222, 8, 239, 204}, ssDefault, nbSlideKnob, TQuickScroller::DefaultColor, 40);
        (void)v1;
        auto& v2 = Bar(tree, *form.Root, u"VSober", {245, 8, 262, 204}, ssSober, nbSlideKnob | nbHideArrows, Dusk, 70);
        v2.SetBtnStyle(FS_Sober);
        // Not made through Bar, because TNumBar drops nbCanSelect from its options.
        auto& sel = tree.Add<TQuickScroller>(*form.Root, u"Selection", TRect{268, 8, 285, 204});
        sel.SetOrientation(trVertical);
        // Comes before the selection is set: MaxSelLength is 0 until nbCanSelect is on.
        sel.SetOptions(nbCanSelect | nbInteger | nbHideArrows);
        sel.SetStyle(ssSoberOpaque);
        sel.SetColor(Dusk);
        sel.SetBtnStyle(FS_Sober);
        sel.SetRange(0, 100, 5);
        sel.SetPosition(30);
        // With position 30 the selection covers 30 to 65, well above the minimum length of 5 given
        // to SetRange.
        sel.SetSelLength(35);
        auto& pages = Bar(tree, *form.Root, u"Pages", {291, 8, 308, 204}, ssSimple, nbPages | nbSlideKnob, Dusk, 30);
        pages.SetBtnStyle(FS_Sober);
        // Steps of 20 over 0 to 100 make 6 pages, each as long as the bar is thick: 6 x 17 = 102
        // of the 196 pixels. The arrows share the rest instead of keeping their 17.
        pages.SetPageSizeInt(20);
        auto& number = Bar(tree, *form.Root, u"Number", {314, 8, 348, 94}, ssSimpleOpaque, nbShowNumber | nbHideArrows, Dusk, 64);
        number.SetOrientation(trVertical);
        number.SetBtnStyle(FS_Sober);
        number.QuickFont().SetName("P_Small");
        number.SetPositionInt(64);
        auto& menu = Bar(tree, *form.Root, u"Menu", {314, 104, 348, 204}, ssSimpleOpaque,
                         nbSlideKnob | nbPaint_Arrows | nbPaint_Handle, Dusk, 50);
        menu.SetBtnStyle(FS_VectorTransparent);
        menu.SetArrowsWidth(16);
        // Bounds above are in 96 PPI units; scaling once all bars exist doubles sizes and arrow
        // widths together, so a 17-pixel bar becomes 34 thick.
        if (scale == 2) form.ScaleBy(2, 1);
        form.Show();
        Ui.Settle();
        // A held knob: pressed on the Simple bar's knob.
        auto& held = dynamic_cast<TQuickScroller&>(Ui.Named(u"Simple"));
        // Read after scaling and settling, so the knob's middle is hit at either scale.
        Ui.MoveTo(held, {held.KnobStart() + held.KnobLength() / 2, held.Height() / 2});
        Ui.Press();
        Ui.Advance(300); // the press effect fully risen
        TDIB image = ToDIB(Ui.Image(*form.Root));
        // Only after the capture, since releasing would end the held look, and before the bars are
        // destroyed.
        Ui.Release();
        tree.Clear();
        form.Hide();
        return image;
    }
};

TEST_F(ScrollerGallery, EveryStyleAt96AndAt192PPI) {
    // EXPECT rather than ASSERT: a mismatch at 96 PPI still lets the 192 PPI sheet be compared.
    EXPECT_TRUE(MatchesGolden(Sheet(1), "scroll-bar-styles-96"));
    EXPECT_TRUE(MatchesGolden(Sheet(2), "scroll-bar-styles-192"));
}

} // namespace
} // namespace quillon::test
