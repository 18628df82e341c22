// The popup menu's loop as a user meets it: opening, the key table, the mouse rules, choosing
// (a posted command), submenus and their side, closing by application switching, the host's
// key messages and the wheel.
#include <gtest/gtest.h>

#include "tests/toolkit/windows/menus/MenuFixture.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;

class MenuLoop : public TMenuTest {};

TEST_F(MenuLoop, AMenuWithOnlyInvisibleItemsOpensNoWindow) {
    TQuickPopupMenu menu;
    Add(menu.Items(), u"Hidden").SetVisible(false);
    Add(menu.Items(), u"Also hidden").SetVisible(false);
    bool closed = false;
    menu.OnCloseMenu = [&](TComponent&) { closed = true; };
    // No step is queued for this menu because Popup has to return without running its loop.
    // OnCloseMenu stays silent too, since nothing was opened that could close.
    const size_t before = WindowManager().WindowCount();
    menu.Popup(100, 100);
    EXPECT_EQ(WindowManager().WindowCount(), before);
    EXPECT_FALSE(menu.Running());
    EXPECT_EQ(ActiveMenu(), nullptr);
    EXPECT_FALSE(closed);
}

TEST_F(MenuLoop, UpAndDownWrapPastSeparatorsAndDisabledItems) {
    TQuickPopupMenu menu;
    Add(menu.Items(), u"First");
    Add(menu.Items(), u"-");
    Add(menu.Items(), u"Greyed").SetEnabled(false);
    Add(menu.Items(), u"-Title");
    Add(menu.Items(), u"Last");
    std::vector<std::u16string> seen;
    menu.OnSelectItem = [&](TComponent&, TMenuItem* item) { seen.push_back(item ? item->Caption() : u"(none)"); };
    // The key is captured by value: the steps run inside Popup, when this loop variable is gone.
    // The seven keys give First, Last (past two separators and the greyed item), First by
    // wrapping, Last by wrapping back, First, then End and Home; Escape adds the final "(none)".
    for (uint16_t key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_UP, VK_END, VK_HOME})
        Ui.Later([key](THeadlessDriver& ui) { ui.Key(key); });
    Ui.Later([&](THeadlessDriver& ui) {
        EXPECT_EQ(ActiveMenu(), &menu);
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(100, 100);
    const std::vector<std::u16string> expected = {u"First", u"Last", u"First", u"Last", u"First",
                                                  u"Last",  u"First", u"(none)"};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(ActiveMenu(), nullptr);
}

TEST_F(MenuLoop, AChoiceIsAPostedCommandThatArrivesAfterTheMenuClosed) {
    TQuickPopupMenu menu;
    Add(menu.Items(), u"One");
    Add(menu.Items(), u"Two");
    bool clickedInsideLoop = false;
    Ui.Later([&](THeadlessDriver& ui) {
        ui.Key(VK_DOWN);
        ui.Key(VK_DOWN);
        // The handler looks at the click log at the moment the menu closes. An empty log there,
        // and Two in it after Settle, shows that the click is delivered later as a message and not
        // called from inside the loop.
        menu.OnCloseMenu = [&](TComponent&) { clickedInsideLoop = !Clicks.empty(); };
        ui.Key(VK_RETURN);
    });
    menu.Popup(100, 100);
    EXPECT_FALSE(clickedInsideLoop);
    Ui.Settle();
    EXPECT_EQ(Clicks, std::vector<std::u16string>{u"Two"});
}

TEST_F(MenuLoop, TheReleaseOfTheOpeningPressDoesNotChoose) {
    TQuickPopupMenu menu;
    Add(menu.Items(), u"Alpha");
    Add(menu.Items(), u"Beta");
    Ui.MoveTo(TPoint{200, 200});
    // The button goes down before Popup, so the menu opens under a press that is still held, as it
    // does for a context menu.
    Ui.Press(mbRight);
    Ui.Later([&](THeadlessDriver& ui) {
        // A little way into the first item, not 16 pixels away.
        ui.MoveTo(Centre(Window(menu), 0).X > 210 ? TPoint{210, 208} : Centre(Window(menu), 0));
        // This release belongs to the press at (200, 200); a pointer at (210, 208) has moved 10
        // pixels across and 8 down, too little to count as a drag to an item. The full click that
        // follows is the one that chooses Alpha.
        ui.Release(mbRight);
        EXPECT_TRUE(menu.Running());
        EXPECT_TRUE(Clicks.empty());
        ui.Click(Centre(Window(menu), 0));
    });
    menu.Popup(200, 200);
    Ui.Settle();
    EXPECT_EQ(Clicks, std::vector<std::u16string>{u"Alpha"});
}

TEST_F(MenuLoop, F3InASubmenuClosesOnlyTheSubmenu) {
    TQuickPopupMenu menu;
    TQuickMenuItem& more = Add(menu.Items(), u"More");
    Add(more, u"Inner");
    Add(menu.Items(), u"Other");
    int32_t windowsAfterF3 = 0;
    Ui.Later([&](THeadlessDriver& ui) {
        ui.Key(VK_DOWN);
        ui.Key(VK_RIGHT);
        EXPECT_EQ(menu.WindowCount(), 2);
        // The key acts on the innermost window: the first F3 takes the count from 2 to 1, and the
        // second closes the top window and so ends the loop.
        ui.Key(VK_F3);
        windowsAfterF3 = menu.WindowCount();
        ui.Key(VK_F3);
    });
    menu.Popup(100, 100);
    EXPECT_EQ(windowsAfterF3, 1);
    EXPECT_FALSE(menu.Running());
}

TEST_F(MenuLoop, NoCloseStaysOpenOnARightClickAndClosesOnALeftOne) {
    TQuickPopupMenu menu;
    Add(menu.Items(), u"Sticky", qmfNoClose);
    Add(menu.Items(), u"Plain");
    bool openAfterRight = false;
    Ui.Later([&](THeadlessDriver& ui) {
        ui.Click(Centre(Window(menu), 0), mbRight);
        openAfterRight = menu.Running();
        // The click is already logged while the loop still runs, unlike an ordinary choice, which
        // arrives after the menu has closed.
        EXPECT_EQ(Clicks, std::vector<std::u16string>{u"Sticky"});
        // No Escape is queued after this, so the left click itself has to close the menu for Popup
        // to return.
        ui.Click(Centre(Window(menu), 0), mbLeft);
    });
    menu.Popup(100, 100);
    Ui.Settle();
    EXPECT_TRUE(openAfterRight);
    EXPECT_EQ(Clicks, (std::vector<std::u16string>{u"Sticky", u"Sticky"}));
}

TEST_F(MenuLoop, SubmenusByTheRightEdgeOpenToTheLeftAndTheirSubmenusFollow) {
    TQuickPopupMenu menu;
    TQuickMenuItem& one = Add(menu.Items(), u"Level one with a long caption");
    TQuickMenuItem& two = Add(one, u"Level two with a long caption");
    Add(two, u"Level three with a long caption");
    std::vector<TRect> parents, subs;
    Ui.Later([&](THeadlessDriver& ui) {
        ui.Key(VK_DOWN);
        ui.Key(VK_RIGHT);
        ui.Key(VK_DOWN);
        ui.Key(VK_RIGHT);
        ASSERT_EQ(menu.WindowCount(), 3);
        // The bounds are copied here because the windows exist only while the menu runs; the
        // checks after Popup work on these copies.
        for (int32_t level = 0; level < 3; ++level) subs.push_back(Window(menu, level).BoundsRect());
        for (int32_t level = 1; level < 3; ++level) EXPECT_TRUE(Window(menu, level).Prop().Leftwards);
        EXPECT_FALSE(Window(menu, 0).Prop().Leftwards);
        ui.Key(VK_ESCAPE);
        ui.Key(VK_ESCAPE);
        ui.Key(VK_ESCAPE);
    });
    const int32_t right = Screen().WorkAreaRect().Right;
    // Opening 150 pixels from the right edge leaves no room there for a submenu with a long
    // caption. Level one flips to the left, and level two keeps that direction.
    menu.Popup(right - 150, 100);
    // An ASSERT inside the step leaves just the lambda, not the test, so the size is checked again
    // before subs is indexed.
    ASSERT_EQ(subs.size(), 3u);
    // Each one ends over its parent's frame, at the parent item's left edge.
    for (size_t k = 1; k < 3; ++k) {
        EXPECT_LT(subs[k].Left, subs[k - 1].Left);
        // The 8 pixels allow for the submenu lying over its parent's frame.
        EXPECT_LE(subs[k].Right, subs[k - 1].Left + 8);
    }
}

TEST_F(MenuLoop, SwitchingToAnotherApplicationClosesTheMenu) {
    TQuickPopupMenu menu;
    Add(menu.Items(), u"Item");
    Ui.Later([&](THeadlessDriver& ui) {
        // No key follows the switch: losing the activation has to end the loop by itself.
        ui.Backend().SwitchToOtherApplication();
        ui.Settle();
    });
    menu.Popup(100, 100);
    EXPECT_FALSE(menu.Running());
    EXPECT_TRUE(Clicks.empty());
}

// Plugin message 23 feeds the key table; amounts of 0 or less send nothing for codes 10..43.
TEST_F(MenuLoop, TheHostsKeyMessagesFollowTheirTable) {
    struct TCase {
        int32_t Code, Amount;
        bool Sent;
        std::u16string Highlight; // after one Down from the first item
    };
    // The two Downs highlight A and then B, so a result of A means one step up, C one step down,
    // and B no movement. {13, -1} and {14, 0} are stopped by their amounts, while {0, -3} gets
    // through because code 0 lies outside 10..43. {0, 0} and code 99 send nothing.
    const TCase cases[] = {
        {13, -1, false, u"B"}, {13, 1, true, u"A"},  {14, 1, true, u"C"},  {14, 0, false, u"B"},
        {0, -3, true, u"A"},   {7, 2, true, u"C"},   {40, 1, true, u"A"},  {41, 1, true, u"C"},
        {0, 0, false, u"B"},   {99, 1, false, u"B"},
    };
    for (const TCase& c : cases) {
        TQuickPopupMenu menu;
        Add(menu.Items(), u"A");
        Add(menu.Items(), u"B");
        Add(menu.Items(), u"C");
        bool sent = false;
        std::u16string highlight;
        Ui.Later([&](THeadlessDriver& ui) {
            ui.Key(VK_DOWN);
            ui.Key(VK_DOWN);
            sent = SendKeyToActiveMenu(c.Code, c.Amount);
            highlight = HighlightedCaption(menu);
            ui.Key(VK_ESCAPE);
        });
        menu.Popup(100, 100);
        EXPECT_EQ(sent, c.Sent) << "code " << c.Code << " amount " << c.Amount;
        EXPECT_EQ(highlight, c.Highlight) << "code " << c.Code << " amount " << c.Amount;
    }
    // The same call returned true inside the loop; with no menu active there is nothing to receive
    // the key.
    EXPECT_FALSE(SendKeyToActiveMenu(14, 1));
}

// A smooth wheel sends small deltas: they gather, and the sign gives the direction.
TEST_F(MenuLoop, TheWheelStepsOncePer120GatheredInTheDirectionOfItsSign) {
    struct TCase {
        std::vector<int32_t> Deltas;
        std::u16string Highlight; // starting from the first of five items
    };
    // Four deltas of -30 gather to -120, one step down from A to B, and -240 gives two steps.
    // Upwards from A the highlight wraps to E. In the last case a plain sum would be -90 + 60 - 90
    // = -120 and reach B; dropping the gathered amount at each change of sign leaves -90, which is
    // no step.
    const TCase cases[] = {
        {{-30}, u"A"},
        {{-30, -30, -30, -30}, u"B"},
        {{-120}, u"B"},
        {{-240}, u"C"},
        {{120}, u"E"},
        {{30, 30, 30, 30}, u"E"},
        {{-90, 60, -90}, u"A"}, // the turn back starts afresh
    };
    for (const TCase& c : cases) {
        TQuickPopupMenu menu;
        // This replaces the whole option set instead of adding to it, which is how
        // poScrollOnMouseWheel gets switched off.
        menu.SetOptions(poMultiAlphaBlend); // no scrolling by the wheel
        for (const char16_t* name : {u"A", u"B", u"C", u"D", u"E"}) Add(menu.Items(), name);
        std::u16string highlight;
        Ui.Later([&](THeadlessDriver& ui) {
            // Resting the pointer on the first item highlights A, the starting point of all the
            // cases.
            ui.MoveTo(Centre(Window(menu), 0));
            for (int32_t delta : c.Deltas) ui.Wheel(delta);
            highlight = HighlightedCaption(menu);
            ui.Key(VK_ESCAPE);
        });
        menu.Popup(300, 300);
        EXPECT_EQ(highlight, c.Highlight) << "first delta " << c.Deltas.front();
    }
}

TEST_F(MenuLoop, TheHighlightedItemsHintGoesToTheApplicationHint) {
    TQuickPopupMenu menu;
    Add(menu.Items(), u"Save").SetHint(u"Save|Saves the patch");
    Add(menu.Items(), u"&Load");
    std::vector<std::u16string> hints;
    Ui.Later([&](THeadlessDriver& ui) {
        ui.Key(VK_DOWN);
        hints.push_back(Application().Hint());
        ui.Key(VK_DOWN);
        hints.push_back(Application().Hint());
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(100, 100);
    // The part of a hint after the bar is the long text and goes to the application. An item
    // without a hint gives its caption, with the accelerator mark removed.
    EXPECT_EQ(hints, (std::vector<std::u16string>{u"Saves the patch", u"Load"}));
}

TEST_F(MenuLoop, AcceleratorsChooseTheirItem) {
    TQuickPopupMenu menu;
    Add(menu.Items(), u"&Copy");
    Add(menu.Items(), u"Cu&t");
    Add(menu.Items(), u"Paste", qmfNormalCaption);
    // The letter alone chooses, without Return. It matches the lower-case t after the ampersand,
    // and the logged caption keeps its ampersand.
    Ui.Later([](THeadlessDriver& ui) { ui.Key('T'); });
    menu.Popup(100, 100);
    Ui.Settle();
    EXPECT_EQ(Clicks, std::vector<std::u16string>{u"Cu&t"});
}

TEST_F(MenuLoop, AClickOutsideClosesTheMenuAndReachesTheWindowBelow) {
    TQuickPopupMenu menu;
    Add(menu.Items(), u"Item");
    int32_t hostClicks = 0;
    Host->OnClick = [&](TComponent&) { ++hostClicks; };
    // The point lies on the host form, well away from the menu opened at (100, 100), so a click
    // that is passed on reaches Host.
    Ui.Later([&](THeadlessDriver& ui) { ui.Click(TPoint{500, 400}); });
    menu.Popup(100, 100);
    Ui.Settle();
    EXPECT_FALSE(menu.Running());
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(hostClicks, 1);

    // With poEatClicks the click still closes the menu but is swallowed, so the count stays at 1
    // from the first round.
    menu.SetOptions(menu.Options() | poEatClicks);
    Ui.Later([&](THeadlessDriver& ui) { ui.Click(TPoint{500, 400}); });
    menu.Popup(100, 100);
    Ui.Settle();
    EXPECT_EQ(hostClicks, 1);
}

TEST_F(MenuLoop, OpeningAnotherMenuClosesTheFirst) {
    TQuickPopupMenu first, second;
    Add(first.Items(), u"First");
    Add(second.Items(), u"Second");
    bool firstOpenInside = true;
    Ui.Later([&](THeadlessDriver&) {
        // This step must be queued before second.Popup, which does not return until its menu has
        // closed; it therefore runs in the second menu's loop. firstOpenInside is read after that,
        // while first.Popup is still on the stack.
        Ui.Later([&](THeadlessDriver& ui) {
            EXPECT_EQ(ActiveMenu(), &second);
            ui.Key(VK_ESCAPE);
        });
        second.Popup(200, 200);
        firstOpenInside = first.Running();
    });
    first.Popup(100, 100);
    EXPECT_FALSE(firstOpenInside);
    EXPECT_EQ(ActiveMenu(), nullptr);
}

} // namespace
} // namespace quillon::test

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;

// The owner goes while its menu runs (an editor closed by the host): the menu closes and its
// loop ends without touching it again.
TEST_F(MenuLoop, AMenuFreedInsideItsLoopEndsIt) {
    // Allocated on the heap so that the step can delete it while its own Popup is still running.
    // The pointer dangles from then on, so the checks below use just the local flag and the
    // application's state.
    auto* menu = new TQuickPopupMenu();
    Add(menu->Items(), u"Item");
    bool closed = false;
    menu->OnCloseMenu = [&](TComponent&) { closed = true; };
    Ui.Later([&](THeadlessDriver&) { delete menu; });
    menu->Popup(100, 100);
    EXPECT_TRUE(closed);
    EXPECT_EQ(ActiveMenu(), nullptr);
    // The application must be left with no message handler, or one belonging to the freed menu
    // could be called later.
    EXPECT_FALSE(static_cast<bool>(Application().OnMessage));
}

} // namespace
} // namespace quillon::test
