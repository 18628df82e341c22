// The menu's moving parts under the virtual clock: the fade of a chosen item, the submenu
// timer, the translucency of the windows behind the active one, the opening slide-in, the
// hover and arrow levels, and dragging an item out.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/toolkit/windows/menus/MenuFixture.h"
#include "platform/system/Rounding.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/runtime/Animation.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;
namespace gfx = toolkit::gfx;

// Drives popup menus with scripted input under a simulated clock and compares levels, opacities
// and window counts with expected values. Popup returns only when the menu has ended, so each test
// first queues its script with Ui.Later; the script runs while the menu is open and can store what
// it sees in locals captured by reference. These are checked after Popup, together with what
// outlives the menu, such as a window still fading out.
class MenuAnimation : public TMenuTest {};

// Gives the opacity expected at frame n. As left falls from 1 to 0, the power curve runs from
// (5001 - 1) / 5000, the full start, down to (1 - 1) / 5000 = 0. The drop is steep at first: with
// half the time left, a start of 200 gives (70.7 - 1) x 200 / 5000 = 2.8, rounded to 3.
int32_t FadeOpacity(int32_t n, int32_t start) {
    const double left = 1.0 - n * double(gfx::AnimInterval()) / 1152.0;
    return platform::RoundHalfEven((gfx::PowF64(5001.0, left) - 1.0) * start / 5000.0);
}

TEST_F(MenuAnimation, TheChosenItemFadesOutOnItsOwnAndIsFreed) {
    TQuickPopupMenu menu;
    Add(menu.Items(), u"Keep");
    Add(menu.Items(), u"Fade me");
    TQuickPopupMenuWindow* fading = nullptr;
    menu.OnCloseWindow = [&](TComponent&, TQuickPopupMenuWindow& w) { fading = &w; };
    TRect item;
    Ui.Later([&](THeadlessDriver& ui) {
        // Taken before the click, because choosing the item closes the menu and cuts the window
        // down.
        item = Window(menu).ItemScreenRect(1);
        ui.Click(Centre(Window(menu), 1));
    });
    const size_t before = WindowManager().WindowCount();
    menu.Popup(100, 100);
    Ui.Settle();
    EXPECT_EQ(Clicks, std::vector<std::u16string>{u"Fade me"});
    ASSERT_NE(fading, nullptr);
    ASSERT_EQ(WindowManager().WindowCount(), before + 1) << "the fading window lives on";
    EXPECT_TRUE(fading->Fading());
    EXPECT_EQ(fading->BoundsRect(), item) << "cut to the chosen item";
    EXPECT_EQ(fading->Menu(), nullptr);
    // Transparent to the mouse.
    EXPECT_EQ(WindowManager().SendMessage(fading->Handle(), WM_NCHITTEST, 0, MakeLParam(item.Left + 10, item.Top + 5)),
              HTTRANSPARENT);

    int32_t last = fading->Opacity();
    int32_t checked = 0;
    for (int32_t t = 0; t < 700; t += 20) {
        Ui.Advance(20);
        ASSERT_EQ(WindowManager().WindowCount(), before + 1);
        // The opacity changes on even frames and holds through the odd ones, so an odd frame is
        // compared with the one before it: 7 & ~1 = 6. Frames 0 and 1 both give 0 and are skipped.
        const int32_t n = fading->FadeFrame() & ~1;
        if (n > 0) {
            EXPECT_EQ(fading->Opacity(), FadeOpacity(n, fading->FadeStartOpacity())) << "frame " << n;
            ++checked;
        }
        EXPECT_LE(fading->Opacity(), last);
        last = fading->Opacity();
    }
    // Guards against a loop that compared nothing and so passed unnoticed.
    EXPECT_GT(checked, 10);
    // From a start of 251, for example, the curve is at about 1.4 after 700 and below 1 well
    // before 1200, so the window lasts through the loop and is gone here. The fading pointer must
    // not be used after this.
    Ui.Advance(500);
    EXPECT_EQ(WindowManager().WindowCount(), before) << "freed once the opacity is below 1";
}

TEST_F(MenuAnimation, NoFadeWithoutAnimationsOrForNoAnimItems) {
    struct TCase {
        int32_t Fancy, FadeMs;
        TQuickMenuItemFlags Flags;
    };
    // Each case stops the fade in one way alone: no animations, a negative fade time, or the
    // item's own flag with the other two left on.
    for (const TCase c : {TCase{0, 1152, 0}, TCase{2, -1, 0}, TCase{2, 1152, qmfNoAnim}}) {
        gfx::SharedSettings().FancyAnimations = c.Fancy;
        SetMenuFadeMs(c.FadeMs);
        TQuickPopupMenu menu;
        Add(menu.Items(), u"Item", c.Flags);
        const size_t before = WindowManager().WindowCount();
        Ui.Later([](THeadlessDriver& ui) {
            ui.Key(VK_DOWN);
            ui.Key(VK_RETURN);
        });
        menu.Popup(100, 100);
        Ui.Settle();
        EXPECT_EQ(Clicks.size(), 1u);
        Clicks.clear();
        EXPECT_EQ(WindowManager().WindowCount(), before) << "fancy " << c.Fancy << ", fade " << c.FadeMs;
    }
}

TEST_F(MenuAnimation, TheSubmenuTimerOpensAfter300AndClosesAfter450) {
    TQuickPopupMenu menu;
    TQuickMenuItem& more = Add(menu.Items(), u"More");
    Add(more, u"Inner");
    Add(menu.Items(), u"Other");
    std::vector<int32_t> counts;
    Ui.Later([&](THeadlessDriver& ui) {
        TQuickPopupMenuWindow& top = Window(menu, 0);
        ui.MoveTo(Centre(top, 0));
        // Two samples bracket each limit: 290 and 310 around 300 for opening, 440 and 460 around
        // 450 for closing.
        ui.Advance(290);
        counts.push_back(menu.WindowCount());
        ui.Advance(20);
        counts.push_back(menu.WindowCount());
        ui.MoveTo(Centre(top, 1));
        ui.Advance(440);
        counts.push_back(menu.WindowCount());
        ui.Advance(20);
        counts.push_back(menu.WindowCount());
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(100, 100);
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 2, 1}));
}

TEST_F(MenuAnimation, WindowsBehindTheActiveOneAreMoreTranslucent) {
    struct TCase {
        bool Transparency;
        TQuickPopupOptions Options;
        std::vector<int32_t> Opacities; // top level first
    };
    // Each window further behind the active one loses another 40: 251, then 211, then 171. The
    // second case's options keep all three at 251, and with the setting off they are opaque at
    // 255.
    const TCase cases[] = {
        {true, poMenuDefaults, {171, 211, 251}},
        {true, poScrollOnMouseWheel, {251, 251, 251}},
        {false, poMenuDefaults, {255, 255, 255}},
    };
    for (const TCase& c : cases) {
        gfx::SharedSettings().MenuTransparency = c.Transparency;
        TQuickPopupMenu menu;
        menu.SetOptions(c.Options);
        TQuickMenuItem& one = Add(menu.Items(), u"One");
        TQuickMenuItem& two = Add(one, u"Two");
        Add(two, u"Three");
        std::vector<int32_t> opacities;
        Ui.Later([&](THeadlessDriver& ui) {
            ui.Key(VK_DOWN);
            ui.Key(VK_RIGHT);
            ui.Key(VK_DOWN);
            ui.Key(VK_RIGHT);
            ui.Key(VK_DOWN);
            for (int32_t i = 0; i < menu.WindowCount(); ++i) opacities.push_back(menu.Windows(i)->Opacity());
            ui.KeyDown(VK_MENU);
            ui.KeyUp(VK_MENU);
        });
        RefreshDefaultMenuProp();
        menu.Popup(100, 100);
        EXPECT_EQ(opacities, c.Opacities) << "transparency " << c.Transparency;
        EXPECT_FALSE(menu.Running()) << "Alt released closes the whole menu";
    }
    gfx::SharedSettings().MenuTransparency = true;
}

// Above "Fancy animations" 2 the items slide in: the opening level falls by FadeFactor(200)
// per frame; the highlighted item's hover offset rises to 1.75 s; an opened submenu's arrow
// bounces from 1 back to rest.
TEST_F(MenuAnimation, TheOpeningHoverAndArrowLevels) {
    gfx::SharedSettings().FancyAnimations = 3;
    TQuickPopupMenu menu;
    TQuickMenuItem& more = Add(menu.Items(), u"More");
    Add(more, u"Inner");
    Add(menu.Items(), u"Other");
    double opening0 = 0, opening200 = 0, hover = 0, arrow = 0, arrowLater = 0, restHover = 0;
    Ui.Later([&](THeadlessDriver& ui) {
        TQuickPopupMenuWindow& top = Window(menu, 0);
        opening0 = top.OpeningLevel();
        ui.Advance(200);
        opening200 = top.OpeningLevel();
        ui.Key(VK_DOWN);
        // Long enough to pass the 1.75 limit, so the level is read at its cap and can be compared
        // exactly.
        ui.Advance(2000);
        hover = top.Items()[0].Hover;
        ui.Key(VK_RIGHT);
        arrow = top.Items()[0].Arrow;
        ui.Advance(2000);
        arrowLater = top.Items()[0].Arrow;
        // Escape closes just the submenu; Down then moves the highlight to Other, and the first
        // item's hover falls back to 0.
        ui.Key(VK_ESCAPE);
        ui.Key(VK_DOWN);
        ui.Advance(2000);
        restHover = top.Items()[0].Hover;
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(100, 100);
    EXPECT_EQ(opening0, 1);
    EXPECT_NEAR(opening200, 0.01, 0.004); // 1 % left after 200 ms
    EXPECT_EQ(hover, 1.75);
    EXPECT_EQ(arrow, 1);
    EXPECT_EQ(arrowLater, 0);
    EXPECT_EQ(restHover, 0);
}

TEST_F(MenuAnimation, DraggingAnItemChoosesItWithItsPicture) {
    TQuickPopupMenu menu;
    Add(menu.Items(), u"Plain");
    Add(menu.Items(), u"Drag me", qmfDraggable);
    TRect item;
    TPoint grab;
    const size_t before = WindowManager().WindowCount();
    Ui.Later([&](THeadlessDriver& ui) {
        TQuickPopupMenuWindow& w = Window(menu);
        item = w.ItemScreenRect(1);
        grab = Centre(w, 1);
        ui.MoveTo(grab);
        ui.Press();
        ui.MoveTo(TPoint{grab.X + 5, grab.Y});
        EXPECT_TRUE(menu.Running()) << "8 pixels are not reached";
        // This move crosses the threshold with the button still down and ends the menu, so Release
        // comes only after Popup returns.
        ui.MoveTo(TPoint{grab.X + 12, grab.Y});
    });
    menu.Popup(100, 100);
    Ui.Release();
    Ui.Settle();
    EXPECT_EQ(Clicks, std::vector<std::u16string>{u"Drag me"});
    EXPECT_EQ(menu.DragBitmap().Width(), item.Width());
    EXPECT_EQ(menu.DragBitmap().Height(), item.Height());
    // The offset is the pointer's place inside the item plus 1 each way: with the item's left at
    // 100 and a grab at 150, X is 150 + 12 - 100 + 1 = 63.
    EXPECT_EQ(menu.DragOffset(), (TPoint{grab.X + 12 - item.Left + 1, grab.Y - item.Top + 1}));
    ASSERT_NE(menu.DragSource(), nullptr);
    EXPECT_FALSE(menu.DragSource()->Visible()) << "the source window is only hidden";
    EXPECT_FALSE(menu.DragSource()->Fading()) << "no fade for a dragged item";
    EXPECT_EQ(WindowManager().WindowCount(), before + 1);
}

} // namespace
} // namespace quillon::test
