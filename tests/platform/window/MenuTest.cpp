// The menu item model and the popup-menu component base: captions with "&", tags, checked
// and radio groups, default, break, visible, enabled, shortcuts, hints, OnPopup and OnClick,
// commands delivered later, and a control's context menu.
#include <gtest/gtest.h>

#include <set>

#include "platform/window/Form.h"
#include "platform/window/MenuItem.h"
#include "platform/window/PopupMenuBase.h"
#include "tests/platform/window/FrameworkFixture.h"
#include "tests/platform/window/PlainControls.h"

namespace quillon::test {
namespace {

using namespace platform;

// Appends a new item and hands it over to the parent. The returned pointer is for looking at the
// item and goes bad when the item or its parent is deleted.
TMenuItem* Item(TMenuItem& parent, const std::u16string& caption, intptr_t tag = 0) {
    auto* item = new TMenuItem();
    item->SetCaption(caption);
    item->SetTag(tag);
    parent.Add(item);
    return item;
}

// A doubled ampersand stands for a literal one, and a single one marks the next character,
// reported in upper case. In "&&&x" the first two give "&" and the third marks x, hence "&x" and
// X. A trailing ampersand is dropped and marks nothing, and 0 means no accelerator.
TEST(MenuItem, CaptionsMarkTheirAcceleratorWithAnAmpersand) {
    struct TCase {
        const char16_t* Caption;
        const char16_t* Plain;
        char16_t Hotkey;
    };
    for (const TCase& c : {TCase{u"&File", u"File", u'F'}, TCase{u"Save &as", u"Save as", u'A'}, TCase{u"Fish && chips", u"Fish & chips", 0},
                           TCase{u"&&&x", u"&x", u'X'}, TCase{u"End&", u"End", 0}, TCase{u"-", u"-", 0}}) {
        EXPECT_EQ(StripHotkey(c.Caption), c.Plain);
        EXPECT_EQ(GetHotkey(c.Caption), c.Hotkey);
    }
}

// The modifiers come out as Shift, Ctrl, Alt whatever order they are combined in. A bare key code
// such as VK_RETURN works as a shortcut without modifiers, and 0 gives an empty text.
TEST(MenuItem, ShortcutsReadAsTheyAreWrittenInMenus) {
    EXPECT_EQ(ShortCutToText(ShortCut('Z', ssCtrl)), u"Ctrl+Z");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_F10, ssShift)), u"Shift+F10");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_DELETE, ssCtrl | ssAlt | ssShift)), u"Shift+Ctrl+Alt+Del");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_NUMPAD0 + 3, 0)), u"Num 3");
    EXPECT_EQ(ShortCutToText(VK_RETURN), u"Enter");
    EXPECT_EQ(ShortCutToText(0), u"");
}

TEST(MenuItem, ItemsFormATreeThatOwnsItsSubmenus) {
    TMenuItem root;
    TMenuItem* file = Item(root, u"&File", 1);
    TMenuItem* open = Item(*file, u"&Open", 2);
    TMenuItem* line = Item(*file, u"-");
    TMenuItem* quit = Item(*file, u"&Quit", 3);
    EXPECT_EQ(root.Count(), 1);
    EXPECT_EQ(file->Count(), 3);
    EXPECT_EQ(file->Items(1), line);
    EXPECT_TRUE(line->IsLine());
    EXPECT_EQ(quit->MenuIndex(), 2);
    EXPECT_EQ(file->Find(u"Open"), open);
    EXPECT_EQ(quit->Parent(), file);
    EXPECT_EQ(open->Tag(), 2);
    // Moves quit from place 2 to the front, and the other two items shift down by one.
    quit->SetMenuIndex(0);
    EXPECT_EQ(file->IndexOf(quit), 0);
    // An item deleted directly leaves its parent; deleting a parent deletes its items.
    delete line;
    EXPECT_EQ(file->Count(), 2);
    // Remove detaches the item without deleting it. Until root.Add takes it, no parent would free
    // it.
    file->Remove(open);
    EXPECT_EQ(open->Parent(), nullptr);
    root.Add(open);
    EXPECT_EQ(root.Count(), 2);
    // Not into its own submenu.
    file->Add(&root);
    // root already holds file, so taking root in would close a circle of owners. The call leaves
    // root without a parent.
    EXPECT_EQ(root.Parent(), nullptr);
    // Item first appends the new item to root, and Insert then moves it over to file. The negative
    // index is taken as 0, the front.
    file->Insert(-5, Item(root, u"First"));
    EXPECT_EQ(file->Items(0)->Caption(), u"First");
    file->Delete(0);
    root.Clear();
    EXPECT_EQ(root.Count(), 0);
}

// The group is what counts, not just the shared parent: other sits beside a, b and c but has group
// 2, so checking a and then b leaves it checked.
TEST(MenuItem, CheckingARadioItemUnchecksTheOthersOfItsGroup) {
    TMenuItem root;
    TMenuItem* a = Item(root, u"A");
    TMenuItem* b = Item(root, u"B");
    TMenuItem* c = Item(root, u"C");
    TMenuItem* other = Item(root, u"Other group");
    for (TMenuItem* i : {a, b, c}) i->SetRadioItem(true);
    other->SetRadioItem(true);
    other->SetGroupIndex(2);
    other->SetChecked(true);
    a->SetChecked(true);
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(other->Checked());
    // Clicking an auto-check radio item checks it; a plain auto-check item toggles.
    c->SetAutoCheck(true);
    c->Click();
    EXPECT_TRUE(c->Checked());
    EXPECT_FALSE(b->Checked());
    // A second click doesn't uncheck a radio item, whereas the plain item below goes on and off
    // again with its two clicks.
    c->Click();
    EXPECT_TRUE(c->Checked());
    TMenuItem* toggle = Item(root, u"Toggle");
    toggle->SetAutoCheck(true);
    toggle->Click();
    toggle->Click();
    EXPECT_FALSE(toggle->Checked());
}

TEST(MenuItem, AClickRunsOnClickUnlessTheItemIsDisabled) {
    TMenuItem item;
    int clicks = 0;
    item.OnClick = [&](TComponent& sender) {
        EXPECT_EQ(&sender, &item);
        ++clicks;
    };
    item.Click();
    item.SetEnabled(false);
    item.Click();
    EXPECT_EQ(clicks, 1);
    // The other properties are plain values.
    item.SetDefault(true);
    item.SetBreak(mbBarBreak);
    item.SetVisible(false);
    item.SetHint(u"|Opens a file");
    item.SetShortCut(ShortCut('O', ssCtrl));
    EXPECT_TRUE(item.Default());
    EXPECT_EQ(item.Break(), mbBarBreak);
    EXPECT_FALSE(item.Visible());
    EXPECT_EQ(item.Hint(), u"|Opens a file");
    // A shortcut is one number, the key code with the modifier flags added as bits.
    EXPECT_EQ(item.ShortCut(), scCtrl | 'O');
}

// The vector keeps the items alive together, so an id can't be freed and handed out again during
// the loop. 300 items are more than 8 bits can number, and insert reports false on a repeat. 0 is
// not a valid id.
TEST(MenuItem, EveryLiveItemHasACommandIdOfItsOwn) {
    std::vector<std::unique_ptr<TMenuItem>> items;
    std::set<uint16_t> ids;
    for (int i = 0; i < 300; ++i) {
        items.push_back(std::make_unique<TMenuItem>());
        EXPECT_NE(items.back()->Command(), 0);
        EXPECT_TRUE(ids.insert(items.back()->Command()).second);
    }
}

class TPopupMenus : public TFrameworkTest {};

// PostClick just queues a message, so clicked stays empty until the loop runs. Delivery follows
// the order of posting, Sub before A, not the order in the menu.
TEST_F(TPopupMenus, AChoiceIsDeliveredLaterAndOnlyToAnItemThatStillExists) {
    TPopupMenuBase menu;
    TMenuItem* a = Item(menu.Items(), u"A");
    TMenuItem* b = Item(menu.Items(), u"B");
    TMenuItem* sub = Item(*b, u"Sub");
    std::vector<std::string> clicked;
    a->OnClick = [&](TComponent&) { clicked.push_back("A"); };
    sub->OnClick = [&](TComponent&) { clicked.push_back("Sub"); };
    EXPECT_EQ(a->Menu(), &menu);
    EXPECT_EQ(sub->Menu(), &menu);
    menu.PostClick(*sub);
    menu.PostClick(*a);
    EXPECT_TRUE(clicked.empty());
    Loop.ProcessMessages();
    EXPECT_EQ(clicked, (std::vector<std::string>{"Sub", "A"}));
    menu.PostClick(*a);
    // The click is still queued when its item is deleted. Delivery must then find no item, and the
    // count stays at 2.
    delete a;
    Loop.ProcessMessages();
    EXPECT_EQ(clicked.size(), 2u);
    // An item of another menu is not this menu's to click.
    TMenuItem stray;
    menu.PostClick(stray);
    // The stray item is turned away when posting, so nothing even enters the queue.
    EXPECT_EQ(Loop.PendingMessages(), 0u);
    EXPECT_FALSE(menu.DispatchCommand(0));
}

TEST_F(TPopupMenus, ARightClickOpensAControlsContextMenuForIt) {
    TForm form;
    form.SetBounds(30, 40, 200, 200);
    auto* box = new TPlainBox(&form);
    box->SetBounds(20, 20, 50, 50);
    box->SetParent(&form);
    form.Show();
    Ui.Settle();
    struct TRecordingMenu : TPopupMenuBase {
        std::vector<TPoint> Opened;
        void Popup(int32_t x, int32_t y) override {
            // The base call comes first because PopupPoint is read right after it, and the
            // recorded point should be the one of this opening.
            TPopupMenuBase::Popup(x, y);
            Opened.push_back(PopupPoint());
        }
    };
    // Made without an owner, since the case deletes it while the box and the form are still there.
    auto* menu = new TRecordingMenu();
    int popups = 0;
    menu->OnPopup = [&](TComponent&) { ++popups; };
    box->SetPopupMenu(menu);
    Ui.Click(*box, {5, 6}, mbRight);
    ASSERT_EQ(menu->Opened.size(), 1u);
    EXPECT_EQ(menu->Opened[0], box->ClientToScreen({5, 6}));
    EXPECT_EQ(menu->PopupComponent(), box);
    EXPECT_EQ(popups, 1);
    // OnContextPopup may take the request; without AutoPopup nothing opens.
    bool take = true;
    // The first click is taken by this handler while AutoPopup is still on. For the second, take
    // is false and AutoPopup off, so each way of stopping the menu is tried alone, and the count
    // stays at 1.
    box->OnContextPopup = [&](TComponent&, TPoint p, bool& handled) {
        EXPECT_EQ(p, (TPoint{5, 6}));
        handled = take;
    };
    Ui.Advance(1000);
    Ui.Click(*box, {5, 6}, mbRight);
    take = false;
    menu->SetAutoPopup(false);
    Ui.Advance(1000);
    Ui.Click(*box, {5, 6}, mbRight);
    EXPECT_EQ(menu->Opened.size(), 1u);
    // From the keyboard (the menu key, to the focused window) it opens at the control's
    // top-left corner.
    menu->SetAutoPopup(true);
    // The box is windowless and can't be the focused window, so the menu key reaches the form,
    // which needs the menu set as well.
    form.SetPopupMenu(menu);
    Ui.Key(VK_APPS);
    ASSERT_EQ(menu->Opened.size(), 2u);
    EXPECT_EQ(menu->Opened[1], form.ClientToScreen({}));
    EXPECT_EQ(menu->PopupComponent(), &form);
    // The menu goes first: the controls forget it.
    delete menu;
    EXPECT_EQ(box->PopupMenu(), nullptr);
    EXPECT_EQ(form.PopupMenu(), nullptr);
    Ui.Advance(1000);
    // Nothing is checked afterwards: the click just has to pass through a box that no longer has a
    // menu.
    Ui.Click(*box, {5, 6}, mbRight);
}

// The menu doesn't own its popup component, so it has to drop the pointer when the component is
// deleted first.
TEST_F(TPopupMenus, AMenuForgetsThePopupComponentWhenItGoes) {
    TPopupMenuBase menu;
    auto* c = new TComponent();
    menu.SetPopupComponent(c);
    delete c;
    EXPECT_EQ(menu.PopupComponent(), nullptr);
}

} // namespace
} // namespace quillon::test
