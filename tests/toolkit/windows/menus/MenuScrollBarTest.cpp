// The popup menu's horizontal scroll bar: a long list on a short screen shows it with the
// window's range and steps; dragging its knob, the wheel and a keyboard highlight beyond the
// view scroll the items, gliding and springing back on the virtual clock; and the golden
// images of a wide menu with its bar at 96 and 192 PPI (tests/golden/menu-scroll-bar-96.png,
// menu-scroll-bar-192.png).
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/HeadlessBackend.h"
#include "platform/system/TextCodec.h"
#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/windows/menus/MenuFixture.h"
#include "toolkit/controls/scrollers/NumBar.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;
using toolkit::controls::TNumBar;
namespace gfx = toolkit::gfx;
namespace ctl = toolkit::controls;

class MenuScrollBar : public TMenuTest {
protected:
    void TearDown() override {
        gfx::PopupMetrics().SetPPI(96, 96);
        TMenuTest::TearDown();
    }
    // A short screen (scaled by ppi / 96) and 40 long captions: several columns, wider than
    // the screen.
    void FillLongList(TQuickPopupMenu& menu, int32_t ppi = 96) {
        const int32_t scale = ppi / 96;
        Headless().SetScreen(400 * scale, 300 * scale, ppi);
        gfx::PopupMetrics().SetPPI(ppi, ppi);
        RefreshDefaultMenuProp();
        Host->SetBounds(0, 0, 380 * scale, 250 * scale);
        Ui.Settle();
        for (int32_t i = 0; i < 40; ++i) Add(menu.Items(), u"A fairly long caption " + AsciiToUtf16(std::to_string(i)));
    }
    // The item's rectangle lies inside the window's frame.
    static bool InView(TQuickPopupMenuWindow& w, int32_t index) {
        const TRect r = w.ItemRect(index);
        const int32_t b = w.Prop().Metrics.Border;
        return r.Left >= b && r.Right <= w.Width() - b;
    }
};

TEST_F(MenuScrollBar, FortyItemsOnAShortScreenShowTheBar) {
    TQuickPopupMenu menu;
    FillLongList(menu);
    Ui.Later([&](THeadlessDriver& ui) {
        TQuickPopupMenuWindow& w = Window(menu);
        ASSERT_NE(w.ScrollBar(), nullptr);
        const TNumBar& bar = *w.ScrollBar();
        ASSERT_TRUE(w.ScrollBarShown());
        EXPECT_TRUE(bar.Visible());
        EXPECT_EQ(bar.BoundsRect(), w.ScrollBarRect());
        EXPECT_EQ(bar.Height(), 17);
        EXPECT_EQ(bar.BorderWidth(), 0);
        EXPECT_EQ(bar.ArrowsWidth(), 23);
        EXPECT_EQ(bar.MoveMinInt(), 0);
        EXPECT_EQ(bar.MoveMaxInt(), w.ScrollRange());
        EXPECT_EQ(bar.MinInt(), -300); // nbAutoElastic's margin
        EXPECT_EQ(bar.LineSizeInt(), 50);
        EXPECT_EQ(bar.PageSizeInt(), 200);
        EXPECT_EQ(bar.MoveSpeed(), 32.0f);
        EXPECT_EQ(bar.SmoothingTime(), 350);
        EXPECT_EQ(bar.InertiaTime(), 1500);
        EXPECT_EQ(bar.Style(), ctl::ssSimpleOpaque);
        EXPECT_EQ(bar.BtnStyle(), ctl::FS_VectorTransparent);
        EXPECT_EQ(bar.Options(), ctl::nbInteger | ctl::nbElastic | ctl::nbAutoElastic | ctl::nbSlideKnob |
                                     ctl::nbUpdateOnChange | ctl::nbPaint_Arrows | ctl::nbPaint_Handle);
        EXPECT_EQ(bar.Color(), w.Prop().ScrollBarColour());
        EXPECT_EQ(bar.KnobLength(), std::min(bar.TrackLength() / 4 + 2, 128));
        EXPECT_TRUE(bar.KnobShown());
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(50, 50);

    // A menu that fits shows no bar.
    TQuickPopupMenu small;
    Add(small.Items(), u"One");
    Add(small.Items(), u"Two");
    Ui.Later([&](THeadlessDriver& ui) {
        EXPECT_FALSE(Window(small).ScrollBarShown());
        EXPECT_EQ(Window(small).ScrollBar(), nullptr); // never made
        ui.Key(VK_ESCAPE);
    });
    small.Popup(50, 50);
}

TEST_F(MenuScrollBar, DraggingTheKnobScrollsTheItemsAndChoosesNothing) {
    TQuickPopupMenu menu;
    FillLongList(menu);
    bool open = false;
    Ui.Later([&](THeadlessDriver& ui) {
        TQuickPopupMenuWindow& w = Window(menu);
        TNumBar& bar = *w.ScrollBar();
        const int32_t y = bar.Height() / 2;
        const int32_t from = bar.KnobStart() + bar.KnobLength() / 2;
        const int32_t left0 = w.ItemRect(0).Left;
        ui.Drag(bar, {from, y}, {from + 40, y}, 8);
        ui.Advance(3000); // any glide, throw and spring back is over
        EXPECT_GT(w.ScrollPos(), 0);
        EXPECT_LE(w.ScrollPos(), w.ScrollRange());
        EXPECT_EQ(w.ScrollPos(), bar.DisplayedPos());
        EXPECT_EQ(w.ItemRect(0).Left, left0 - w.ScrollPos());
        // The knob follows the pointer by the travel the value took.
        EXPECT_EQ(bar.ValueToPixel(bar.Position()), bar.KnobStart());
        open = menu.WindowCount() == 1;
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(50, 50);
    EXPECT_TRUE(open);
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(MenuScrollBar, TheWheelGlidesALineAndStopsAtTheStart) {
    TQuickPopupMenu menu;
    FillLongList(menu);
    Ui.Later([&](THeadlessDriver& ui) {
        TQuickPopupMenuWindow& w = Window(menu);
        ui.MoveTo(Centre(w, 0));
        ui.Wheel(-120);
        ui.Advance(100);
        const int32_t midway = w.ScrollPos();
        ui.Advance(2000);
        EXPECT_GT(midway, 0); // it glides
        EXPECT_LT(midway, 50);
        EXPECT_EQ(w.ScrollPos(), 50);
        // Up twice from 50: the step past the start springs back at once, so the items glide
        // to 0 and no further.
        ui.Wheel(120);
        ui.Wheel(120);
        int32_t lowest = 50;
        for (int32_t t = 0; t < 40; ++t) {
            ui.Advance(16);
            lowest = std::min(lowest, w.ScrollPos());
        }
        ui.Advance(3000);
        EXPECT_EQ(lowest, 0);
        EXPECT_EQ(w.ScrollPos(), 0);
        EXPECT_FALSE(w.ScrollBar()->Gliding());
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(50, 50);
}

// A press on the items stops the bar where it is shown.
TEST_F(MenuScrollBar, APressOnTheItemsStopsTheGlide) {
    TQuickPopupMenu menu;
    FillLongList(menu);
    int32_t pressed = -1, later = -1;
    Ui.Later([&](THeadlessDriver& ui) {
        TQuickPopupMenuWindow& w = Window(menu);
        ui.MoveTo(Centre(w, 0));
        for (int32_t k = 0; k < 3; ++k) ui.Wheel(-120);
        ui.Advance(50);
        ui.Press(mbRight);
        pressed = w.ScrollPos();
        ui.Advance(1000);
        later = w.ScrollPos();
        ui.Key(VK_ESCAPE);
        ui.Release(mbRight);
    });
    menu.Popup(50, 50);
    EXPECT_GT(pressed, 0);
    EXPECT_LT(pressed, 150);
    EXPECT_EQ(later, pressed);
}

TEST_F(MenuScrollBar, AKeyboardHighlightBeyondTheViewGlidesIntoView) {
    TQuickPopupMenu menu;
    FillLongList(menu);
    // The initial highlight (the default item) in the last column is in view from the start.
    static_cast<TQuickMenuItem*>(menu.Items().Items(37))->SetDefault(true);
    Ui.Later([&](THeadlessDriver& ui) {
        TQuickPopupMenuWindow& w = Window(menu);
        ui.Advance(2000);
        EXPECT_EQ(w.Highlighted(), 37);
        EXPECT_TRUE(InView(w, 37));
        EXPECT_GT(w.ScrollPos(), 0);
        ui.Key(VK_HOME); // back to the first item, in the first column
        ui.Advance(50);
        EXPECT_GT(w.ScrollPos(), 0); // still on its way
        ui.Advance(2000);
        EXPECT_EQ(w.ScrollPos(), 0);
        EXPECT_TRUE(InView(w, 0));
        // Right, column by column, to the last: each highlight comes into view.
        for (size_t c = 1; c < w.Columns().size(); ++c) {
            ui.Key(VK_RIGHT);
            ui.Advance(2000);
            EXPECT_EQ(w.Items()[size_t(w.Highlighted())].Column, int32_t(c));
            EXPECT_TRUE(InView(w, w.Highlighted())) << c;
        }
        EXPECT_EQ(w.ScrollPos(), w.ScrollRange());
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(50, 50);
}

TEST_F(MenuScrollBar, AWideMenuWithItsBarAtTwoResolutions) {
    for (const int32_t ppi : {96, 192}) {
        TQuickPopupMenu menu;
        FillLongList(menu, ppi);
        gfx::TDIB image;
        Ui.Later([&](THeadlessDriver& ui) {
            TQuickPopupMenuWindow& w = Window(menu);
            for (int32_t k = 0; k < 3; ++k) ui.Key(VK_RIGHT); // the third column, scrolled into view
            ui.MoveTo(Centre(w, w.Highlighted()));
            ui.Advance(3000);
            image = ToDIB(ui.ScreenImage(w.BoundsRect()));
            ui.Key(VK_ESCAPE);
        });
        menu.Popup(10 * ppi / 96, 10 * ppi / 96);
        EXPECT_TRUE(MatchesGolden(image, "menu-scroll-bar-" + std::to_string(ppi)));
    }
}

} // namespace
} // namespace quillon::test
