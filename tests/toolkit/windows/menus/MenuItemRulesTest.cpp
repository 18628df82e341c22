// The item rules a user meets: no-click and checked radio items, items hidden in submenus,
// a default item that opens its submenu at once, a double click on a submenu item choosing
// its default child, page keys, a no-close item chosen by touch, the record a submenu
// inherits from its parent's OnOpenWindow, and clicks on the component that opened the menu.
#include <gtest/gtest.h>

#include "platform/system/TextCodec.h"
#include "tests/toolkit/windows/menus/MenuFixture.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;

class MenuItemRules : public TMenuTest {};

TEST_F(MenuItemRules, NoClickAndCheckedRadioItems) {
    TQuickPopupMenu menu;
    Add(menu.Items(), u"Label", qmfNoClick);
    TQuickMenuItem& radio = Add(menu.Items(), u"Chosen");
    radio.SetRadioItem(true);
    radio.SetChecked(true);
    bool openAfterNoClick = false;
    Ui.Later([&](THeadlessDriver& ui) {
        ui.Click(Centre(Window(menu), 0));
        ui.Key(VK_HOME);
        ui.Key(VK_RETURN);
        openAfterNoClick = menu.Running();
        ui.Click(Centre(Window(menu), 1));
    });
    menu.Popup(100, 100);
    Ui.Settle();
    EXPECT_TRUE(openAfterNoClick);
    EXPECT_FALSE(menu.Running());
    EXPECT_TRUE(Clicks.empty()) << "a checked radio item ignores the click";
}

TEST_F(MenuItemRules, HiddenInSubmenusDefaultSubmenusAndDoubleClicks) {
    TQuickPopupMenu menu;
    TQuickMenuItem& sub = Add(menu.Items(), u"Sub");
    sub.SetDefault(true);
    Add(sub, u"Top level only", qmfHideIfChild);
    Add(sub, u"Child");
    Add(sub, u"Default child").SetDefault(true);
    Add(menu.Items(), u"Other", qmfHideIfChild);
    std::vector<size_t> counts;
    int32_t windowsAtOpening = 0;
    Ui.Later([&](THeadlessDriver& ui) {
        windowsAtOpening = menu.WindowCount(); // the default item's submenu opened at once
        for (int32_t i = 0; i < menu.WindowCount(); ++i) counts.push_back(menu.Windows(i)->Items().size());
        ui.Key(VK_ESCAPE);
        ui.DoubleClick(Window(menu, 0), Window(menu, 0).ItemRect(0).TopLeft() + TPoint{8, 8});
    });
    menu.Popup(100, 100);
    Ui.Settle();
    EXPECT_EQ(windowsAtOpening, 2);
    EXPECT_EQ(counts, (std::vector<size_t>{2, 2}));
    // The parent item's click runs before its submenu opens (at opening, and again on the first
    // click of the double click); the double click chooses the default child.
    EXPECT_EQ(Clicks, (std::vector<std::u16string>{u"Sub", u"Sub", u"Default child"}));
}

TEST_F(MenuItemRules, PageKeysMoveEightSelectableItems) {
    TQuickPopupMenu menu;
    for (int32_t i = 0; i < 20; ++i) Add(menu.Items(), AsciiToUtf16(std::to_string(i))).SetEnabled(i != 3);
    std::vector<std::u16string> seen;
    Ui.Later([&](THeadlessDriver& ui) {
        for (uint16_t key : {VK_HOME, VK_NEXT, VK_NEXT, VK_PRIOR}) {
            ui.Key(key);
            seen.push_back(HighlightedCaption(menu));
        }
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(100, 100);
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"0", u"9", u"17", u"9"}));
}

TEST_F(MenuItemRules, ANoCloseItemChosenByTouchStaysOpen) {
    TQuickPopupMenu menu;
    Add(menu.Items(), u"Sticky", qmfNoClose);
    bool open = false;
    Ui.Later([&](THeadlessDriver& ui) {
        const TPoint p = Centre(Window(menu), 0);
        ui.Touch({{1, float(p.X), float(p.Y), TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY}});
        ui.Touch({{1, float(p.X), float(p.Y), TOUCHEVENTF_UP | TOUCHEVENTF_PRIMARY}});
        open = menu.Running();
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(100, 100);
    Ui.Settle();
    EXPECT_TRUE(open);
    EXPECT_EQ(Clicks, std::vector<std::u16string>{u"Sticky"});
}

TEST_F(MenuItemRules, ASubmenuInheritsWhatOnOpenWindowChanged) {
    TQuickPopupMenu menu;
    TQuickMenuItem& sub = Add(menu.Items(), u"Sub");
    Add(sub, u"Inner");
    menu.OnOpenWindow = [](TComponent&, TQuickPopupMenuWindow& w) {
        if (w.Level() == 0) w.Prop().FillColours(TColor{0x303030}, TColor{0x806040});
    };
    uint32_t inner = 0;
    Ui.Later([&](THeadlessDriver& ui) {
        ui.Key(VK_DOWN);
        ui.Key(VK_RIGHT);
        inner = ColorValue(Window(menu, 1).Prop().Colours.ItemBack);
        ui.Key(VK_ESCAPE);
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(100, 100);
    EXPECT_EQ(inner, 0x303030u);
}

// A click on the component that opened the menu closes it without reaching the component
// (which would open it again), unless poClickAnyOutside.
TEST_F(MenuItemRules, ClicksOnThePopupComponent) {
    auto& button = Tree.Add<TForm>(*Host, u"Opener", {300, 300, 400, 340});
    button.Show();
    int32_t presses = 0;
    button.OnMouseDown = [&](TComponent&, TMouseButton, TShiftState, int32_t, int32_t) { ++presses; };
    for (const bool any : {false, true}) {
        Ui.Advance(1000); // no double click of the presses before
        TQuickPopupMenu menu;
        Add(menu.Items(), u"Item");
        if (any) menu.SetOptions(menu.Options() | poClickAnyOutside);
        menu.SetPopupComponent(&button);
        Ui.Later([&](THeadlessDriver& ui) { ui.Click(button); });
        menu.Popup(100, 100);
        Ui.Settle();
        EXPECT_FALSE(menu.Running());
        EXPECT_EQ(presses, any ? 1 : 0) << "poClickAnyOutside " << any;
    }
}

} // namespace
} // namespace quillon::test
