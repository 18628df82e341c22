// The toolkit's popup menu (QuickPopupMenu.h says its rules).
//
//   [opening]   Popup, OpenWindow
//   [loop]      the modal loop and its message filter
//   [keys]      HandleKey, the accelerators, the column moves
//   [mouse]     HandleMouse, the submenu timer, the wheel, dragging
//   [choosing]  ChooseItem, OpenSubmenu, the highlight's consequences, translucency
//   [closing]   CloseMenu
//   [module]    ActiveMenu, SendKeyToActiveMenu, the drop-down interface and its maker
#include "toolkit/windows/menus/QuickPopupMenu.h"

#include "toolkit/controls/scrollers/NumBar.h"

#include <algorithm>
#include <cstdlib>

#include "platform/window/Application.h"
#include "platform/window/Messages.h"
#include "platform/window/Screen.h"
#include "platform/window/WinControl.h"
#include "platform/window/WindowManager.h"
#include "toolkit/controls/scrollers/NumBar.h"
#include "toolkit/runtime/QuickTimer.h"
#include "toolkit/runtime/SharedSettings.h"
#include "toolkit/windows/menus/QuickMenuItem.h"

namespace quillon::toolkit::windows {

using namespace platform;

namespace {

// The keyboard messages, WM_KEYDOWN to the last of the window system's key range.
constexpr uint32_t KeyFirst = 0x0100;
constexpr uint32_t KeyLast = 0x0109;

// The running menu, at most one per process: Popup puts itself here after closing another one, and
// Finish or the destructor takes it out again.
TQuickPopupMenu*& ActiveSlot() {
    static TQuickPopupMenu* menu = nullptr;
    return menu;
}

// Looks at direct children only; disabled items and separators count as well, since only Visible
// is asked.
bool HasVisibleChildren(const TMenuItem& item) {
    for (int32_t i = 0; i < item.Count(); ++i)
        if (item.Items(i)->Visible()) return true;
    return false;
}

// Walks the whole tree and gives enabled, visible items without a hint their caption without the
// accelerator mark. Captions of one character or starting with "-" give none; the walk still goes
// into an item that is itself skipped.
void PrepareHints(TMenuItem& parent) {
    for (int32_t i = 0; i < parent.Count(); ++i) {
        TMenuItem& item = *parent.Items(i);
        if (item.Enabled() && item.Visible() && item.Hint().empty() && item.Caption().size() > 1 &&
            item.Caption()[0] != u'-')
            item.SetHint(StripHotkey(item.Caption()));
        PrepareHints(item);
    }
}

// The low byte is masked off because it varies within the signature; HandleMouse reads bit 0x80 of
// it to tell touch from pen.
bool IsTouchOrPen() {
    return (WindowManager().MessageExtraInfo() & 0xFFFFFF00u) == MI_WP_SIGNATURE;
}

} // namespace

TQuickPopupMenu::TQuickPopupMenu(TComponent* owner) : TPopupMenuBase(owner) {}

// The flag is cleared first: Popup's loop holds its own reference to it and so learns that the
// members are gone. A menu still running is closed here, which calls the close handlers while the
// object is being destroyed.
TQuickPopupMenu::~TQuickPopupMenu() {
    *FAlive = false;
    if (FRunning) CloseMenu(nullptr);
    FTimer.reset();
    if (ActiveSlot() == this) ActiveSlot() = nullptr;
}

// Keeps a copy, so the caller's record may go afterwards; null returns the menu to the default
// record.
void TQuickPopupMenu::SetOwnProp(const TQuickMenuProp* prop) {
    FOwnProp = prop ? std::make_unique<TQuickMenuProp>(*prop) : nullptr;
}

// [opening] ---------------------------------------------------------------------------------

void TQuickPopupMenu::Popup(int32_t x, int32_t y) {
    // Blocks until the menu is closed, because the message loop runs inside this call; a second
    // call meanwhile returns at once.
    if (FRunning) return;
    if (TQuickPopupMenu* other = ActiveSlot()) other->CloseMenu(nullptr);
    FTimer = std::make_unique<gfx::TQuickTimer>();
    FTimer->OnTimer = gfx::TTimerEvent::Of<&TQuickPopupMenu::SubmenuTimer>(this);
    TPopupMenuBase::Popup(x, y);
    TApplication& app = Application();
    if (app.ShowHint()) PrepareHints(Items());
    TWindowManager& wm = WindowManager();
    // Remembered before this menu has a window, so that OpenWindow can give the activation back if
    // opening a submenu moves it.
    FRememberedWindow = wm.ActiveWindow();
    Screen().SetCursor(crArrow);
    ActiveSlot() = this;
    FWheelGathered = 0;
    FPressWindow = nullptr;
    FPressedInside = false;
    FDragSource = nullptr;
    FHiddenDragSource.reset();

    TMenuPlacement placement;
    placement.AlignLeft = FAlign == controls::Popup_Left;
    placement.AlignTop = FAlign == controls::Popup_Top;
    // Set before OpenWindow because the message filter, the timer and the last part of CloseMenu
    // depend on it. If nothing opens, it is taken back below and OnCloseMenu is not called.
    FRunning = true;
    TQuickPopupMenuWindow* top = OpenWindow(Items(), {x, y}, placement, nullptr);
    if (top) {
        // Only an existing capture is taken over; without one, mouse messages are left to arrive
        // at the window under the pointer.
        if (wm.Capture() && wm.Capture() != top->Handle()) wm.SetCapture(top->Handle());
        // [loop] Input meets the menu first; everything else takes its usual way.
        TApplication::TOnMessage previous = app.OnMessage;
        // The handler installed before sees each message first and can keep it from the menu by
        // setting handled.
        app.OnMessage = [this, previous](TMessage& m, bool& handled) {
            if (previous) previous(m, handled);
            if (!handled && FRunning) handled = Filter(m);
        };
        // The menu may be freed from inside its own loop (its owner going away): then the
        // loop only puts the filter back.
        const std::shared_ptr<bool> alive = FAlive;
        while (*alive && FRunning) {
            // When the application stops handling messages or has terminated, the menu is closed
            // too, so this loop does not hold up the exit.
            if (!app.HandleMessage() || app.Terminated()) {
                if (*alive && FRunning) CloseMenu(nullptr);
                break;
            }
        }
        app.OnMessage = previous;
        if (!*alive) return;
    } else {
        FRunning = false;
    }
    Finish();
}

void TQuickPopupMenu::Finish() {
    FRunning = false;
    FTimer.reset();
    FTimerWindow = nullptr;
    // The slot may by now belong to a menu that replaced this one, so it is cleared only while it
    // still points here.
    if (ActiveSlot() == this) ActiveSlot() = nullptr;
    Screen().SetCursor(crDefault);
}

// Opens one level of the menu: the parent's click handler may fill it, then the window is made,
// laid out, turned to the other side if it covers the parent item, shown and given its first
// highlight, which can open further submenus by recursion. Returns null when there is nothing
// visible to show.
TQuickPopupMenuWindow* TQuickPopupMenu::OpenWindow(TMenuItem& parent, TPoint at, const TMenuPlacement& placement,
                                                   const TRect* avoid) {
    if (!HasVisibleChildren(parent)) return nullptr;
    const int32_t level = static_cast<int32_t>(FWindows.size());
    if (level > 0) {
        // The owner fills the submenu in the parent item's click; a checked radio item has none.
        if (!(parent.RadioItem() && parent.Checked())) parent.Click();
        if (!HasVisibleChildren(parent)) return nullptr;
    }
    // A submenu starts from the record of the window below it, so a turned direction or a change
    // made in OnOpenWindow carries on to deeper levels. The windows are held by pointer, so the
    // reference survives the growth of the vector.
    const TQuickMenuProp& prop = level == 0 ? (FOwnProp ? *FOwnProp : DefaultMenuProp()) : FWindows.back()->Prop();
    FWindows.push_back(std::make_unique<TQuickPopupMenuWindow>(*this, parent, level, prop));
    TQuickPopupMenuWindow& w = *FWindows.back();
    if (MenuFancyLevel() > 2) w.SetOpeningLevel(1);
    // Called before colour and layout are read from the window's record, so changes the handler
    // makes there take effect.
    if (OnOpenWindow) OnOpenWindow(*this, w);
    w.SetColor(w.Prop().Colours.ItemBack);
    TMenuPlacement place = placement;
    if (level > 0) place.Leftwards = w.Prop().Leftwards;
    w.LayOut(at, place);
    if (avoid) {
        // Still over the parent item once kept inside the bounds: the other side, and the
        // direction flag turns for this window and the submenus it opens.
        const int32_t b = w.Prop().Metrics.Border;
        // Shrunk by the border so that a mere overlap of the frames does not count as covering the
        // item.
        const TRect mine = w.BoundsRect().Inflated(-b, -b);
        if (mine.Intersects(*avoid)) {
            w.Prop().Leftwards = !w.Prop().Leftwards;
            place.Leftwards = w.Prop().Leftwards;
            const TPoint other = place.Leftwards ? TPoint{avoid->Left, at.Y}
                                                 : TPoint{avoid->Right + w.Prop().Metrics.InnerRight, at.Y};
            w.Place(other, place);
        }
    }
    // Comes before Show, so the window already has its opacity goal when it appears.
    UpdateTranslucency();
    w.Show();
    w.EnsureAnimating();
    // The first release does not choose when a button that is down now would make it.
    TWindowManager& wm = WindowManager();
    FOpenPos = wm.CursorPos();
    const int32_t b = w.Prop().Metrics.Border;
    const bool overWindow = w.BoundsRect().Inflated(-b, -b).Contains(FOpenPos);
    if (level == 0) {
        FIgnoreRelease = wm.KeyDown(VK_RBUTTON) || (wm.KeyDown(VK_LBUTTON) && overWindow);
    } else {
        // Opening a submenu can set the flag but not clear it, so a release already marked to be
        // ignored stays marked.
        FIgnoreRelease = FIgnoreRelease || wm.KeyDown(VK_RBUTTON) || (wm.KeyDown(VK_LBUTTON) && overWindow);
    }
    // The default item, or the checked one of a list of radio items, is highlighted.
    const auto& items = w.Items();
    int32_t start = -1;
    for (size_t i = 0; i < items.size() && start < 0; ++i)
        if (items[i].Item->Default() && items[i].Selectable) start = static_cast<int32_t>(i);
    if (start < 0 && !items.empty()) {
        // The list counts as radio when each item other than a separator is a radio item, and its
        // first checked one is taken. One ordinary item among them, or a checked item that cannot
        // be selected, leaves the menu without a highlight.
        bool allRadio = true;
        int32_t checked = -1;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].Separator) continue;
            if (!items[i].Item->RadioItem()) allRadio = false;
            if (items[i].Item->Checked() && checked < 0) checked = static_cast<int32_t>(i);
        }
        if (allRadio && checked >= 0 && items[size_t(checked)].Selectable) start = checked;
    }
    if (start >= 0) {
        // mcOpening tells HighlightChanged not to make this the active window. The call below it
        // opens a submenu under the starting item at once, and so on down the levels.
        w.SetHighlight(start, mcOpening);
        if (HasVisibleChildren(*items[size_t(start)].Item)) OpenSubmenu(w, start);
    }
    if (FRememberedWindow && wm.IsWindow(FRememberedWindow) && level > 0 &&
        wm.ActiveWindow() != FRememberedWindow)
        wm.SetActiveWindow(FRememberedWindow);
    return &w;
}

// [loop] ------------------------------------------------------------------------------------

bool TQuickPopupMenu::Filter(TMessage& m) {
    // True means the menu has used the message and it goes no further. The messages listed here
    // close the menu but still return false, so the window they are meant for acts on them.
    switch (m.Msg) {
    case WM_CLOSE:
    case WM_QUIT:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDOWN + 3: // right
    case WM_NCLBUTTONDOWN + 6: // middle
        CloseMenu(nullptr);
        return false;
    default: break;
    }
    if (m.Msg >= KeyFirst && m.Msg <= KeyLast) {
        if (m.Msg == WM_KEYDOWN || m.Msg == WM_SYSKEYDOWN) {
            // Pressing Alt is swallowed and the menu closes only when it is released, so Alt with
            // another key can still reach HandleKey.
            if (m.WParam == VK_MENU) return true;
            HandleKey(static_cast<uint16_t>(m.WParam));
        } else if (m.Msg == WM_SYSKEYUP && m.WParam == VK_MENU) {
            CloseMenu(nullptr);
        }
        // Other messages in the key range are swallowed too, so typing does not reach the focused
        // control while the menu runs.
        return true;
    }
    if (IsMouseMessage(m.Msg)) return HandleMouse(m);
    return false;
}

TQuickPopupMenuWindow* TQuickPopupMenu::WindowAt(TPoint screen) const {
    // Searches from the last opened window down, because submenus can overlap the windows that
    // opened them.
    for (size_t i = FWindows.size(); i-- > 0;) {
        TQuickPopupMenuWindow* w = FWindows[i].get();
        if (w->Visible() && w->BoundsRect().Contains(screen)) return w;
    }
    return nullptr;
}

// [keys] ------------------------------------------------------------------------------------

void TQuickPopupMenu::HandleKey(uint16_t key) {
    // Keys go to the last opened window, wherever the pointer is; wheel steps and
    // SendKeyToActiveMenu come through here as well.
    TQuickPopupMenuWindow* top = TopWindow();
    if (!top) return;
    TQuickPopupMenuWindow& w = *top;
    const int32_t at = w.Highlighted();
    switch (key) {
    case VK_RETURN:
        // ChooseItem does not look at qmfNoClick itself, so the flag is tested before the call.
        if (at >= 0 && !(w.Items()[size_t(at)].Flags & qmfNoClick)) ChooseItem(w, at, chKey);
        return;
    case VK_ESCAPE:
    case VK_F3: CloseMenu(&w); return;
    case VK_UP:
    case VK_DOWN: {
        const int32_t next = w.NextSelectable(at, key == VK_DOWN ? 1 : -1);
        if (next >= 0) w.SetHighlight(next, mcKeys);
        return;
    }
    case VK_PRIOR:
    case VK_NEXT: {
        int32_t next = at;
        // A page is up to eight steps between selectable items, ending early when NextSelectable
        // finds none.
        for (int32_t k = 0; k < 8; ++k) {
            const int32_t step = w.NextSelectable(next, key == VK_NEXT ? 1 : -1);
            if (step < 0) break;
            next = step;
        }
        if (next >= 0) w.SetHighlight(next, mcKeys);
        return;
    }
    case VK_HOME:
    case VK_END: {
        const int32_t next = w.NextSelectable(-1, key == VK_END ? -1 : 1);
        if (next >= 0) w.SetHighlight(next, mcKeys);
        return;
    }
    case VK_LEFT:
        // Left leaves a submenu that has a single column or no highlight; otherwise it moves
        // between columns, as in the top window.
        if (w.Level() > 0 && (w.Columns().size() <= 1 || at < 0)) {
            CloseMenu(&w);
            return;
        }
        MoveColumn(w, -1);
        return;
    case VK_RIGHT:
        if (at >= 0 && HasVisibleChildren(*w.Items()[size_t(at)].Item) && w.Items()[size_t(at)].Selectable) {
            OpenSubmenu(w, at);
            return;
        }
        MoveColumn(w, 1);
        return;
    default: break;
    }
    // Letter and digit key codes equal the upper-case characters, so they are passed on directly;
    // the number pad is mapped, VK_NUMPAD0 + 3 becoming '3'.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) Accelerator(w, char16_t(key));
    else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) Accelerator(w, char16_t('0' + key - VK_NUMPAD0));
}

void TQuickPopupMenu::MoveColumn(TQuickPopupMenuWindow& w, int32_t direction) {
    const int32_t at = w.Highlighted();
    const auto& items = w.Items();
    // Without a highlight the search starts just outside the columns: with three of them, right
    // goes from -1 to 0 and left from 3 to 2.
    const int32_t column = at >= 0 ? items[size_t(at)].Column : (direction > 0 ? -1 : int32_t(w.Columns().size()));
    const int32_t wanted = column + direction;
    const int32_t centre = at >= 0 ? (items[size_t(at)].Bounds.Top + items[size_t(at)].Bounds.Bottom) / 2 : 0;
    int32_t best = -1, bestDistance = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].Column != wanted || !items[i].Selectable) continue;
        const int32_t d = std::abs((items[i].Bounds.Top + items[i].Bounds.Bottom) / 2 - centre);
        // The item whose centre is nearest in height wins, and on a tie the earlier one stays:
        // from a centre of 50, an item at 40 beats a later one at 60.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int32_t>(i);
            bestDistance = d;
        }
    }
    // Without a column there, the key would go to a menu bar that opened the menu; the
    // toolkit's menus open from no menu bar here.
    if (best >= 0) w.SetHighlight(best, mcKeys);
}

// Searches twice: first the accelerator marks, where a single match is chosen at once, then the
// first letters. Several items with the same mark fall through to the second search, so an
// ambiguous mark chooses nothing by itself.
void TQuickPopupMenu::Accelerator(TQuickPopupMenuWindow& w, char16_t key) {
    const auto& items = w.Items();
    int32_t match = -1, matches = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const TMenuItem& item = *items[i].Item;
        if (!items[i].Selectable || (items[i].Flags & qmfNormalCaption)) continue;
        if (GetHotkey(item.Caption()) == key) {
            match = static_cast<int32_t>(i);
            ++matches;
        }
    }
    if (matches == 1) {
        w.SetHighlight(match, mcKeys);
        ChooseItem(w, match, chKey);
        return;
    }
    // The items whose caption starts with the letter, cycled from the highlighted one.
    std::vector<int32_t> starting;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].Selectable) continue;
        const std::u16string text = StripHotkey(items[i].Item->Caption());
        char16_t first = text.empty() ? 0 : text[0];
        // Raising only a to z is enough, since HandleKey passes nothing but the letters A to Z and
        // digits.
        if (first >= u'a' && first <= u'z') first = char16_t(first - u'a' + u'A');
        if (first == key) starting.push_back(static_cast<int32_t>(i));
    }
    if (starting.empty()) return;
    // With items 1, 4 and 7 starting with the letter, a highlight on 4 moves to 7 and one on 7
    // wraps back to 1.
    int32_t next = starting.front();
    for (int32_t i : starting)
        if (i > w.Highlighted()) {
            next = i;
            break;
        }
    w.SetHighlight(next, mcKeys);
    // A single candidate is chosen right away; with several, the key only moves the highlight.
    if (starting.size() == 1) ChooseItem(w, next, chKey);
}

// [mouse] -----------------------------------------------------------------------------------

bool TQuickPopupMenu::HandleMouse(TMessage& m) {
    TWindowManager& wm = WindowManager();
    const TPoint screen = wm.PointerPos();
    TQuickPopupMenuWindow* over = WindowAt(screen);
    // False lets the message go on to the bar, true would use it up. The wheel is left out of this
    // route so that the options below decide what it does.
    if (m.Msg != WM_MOUSEWHEEL && RouteToScrollBar(m, over, screen)) return false;
    const auto distance = [](TPoint a, TPoint b) { return std::max(std::abs(a.X - b.X), std::abs(a.Y - b.Y)); };

    switch (m.Msg) {
    case WM_MOUSEMOVE: {
        // The release of the opening click is ignored until the pointer has moved more than 16
        // pixels along either axis; from then on, press, drag to an item and let go works as one
        // gesture.
        if (FIgnoreRelease && distance(screen, FOpenPos) > 16) FIgnoreRelease = false;
        if (!over) return true;
        const int32_t index = over->ItemAt(over->ScreenToClient(screen));
        if (index >= 0 && index != over->Highlighted()) {
            // An item that cannot be selected clears the highlight, while a spot with no item
            // (index -1) leaves it as it was.
            over->SetHighlight(over->Items()[size_t(index)].Selectable ? index : -1, mcMouse);
        }
        // Restarted only on a change of item, so small movements within one do not keep postponing
        // its submenu.
        if (index >= 0 && (over != FTimerWindow || index != FTimerItem)) StartSubmenuTimer(*over, index);
        if (FPressWindow && FPressWindow == over && wm.KeyDown(VK_LBUTTON) &&
            (std::abs(screen.X - FPressPoint.X) > 8 || std::abs(screen.Y - FPressPoint.Y) > 8)) {
            // Without a highlight, the item under the original press is used. FPressWindow is
            // cleared below, so one press leads to at most one attempt at dragging.
            const int32_t item = over->Highlighted() >= 0 ? over->Highlighted() : FPressItem;
            if (item >= 0 && (over->Items()[size_t(item)].Flags & qmfDraggable)) StartDrag(*over, item);
            FPressWindow = nullptr;
        }
        return true;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN: {
        if (over) {
            FPressedInside = true;
            over->StopScrolling();
            if (m.Msg == WM_LBUTTONDOWN) {
                const int32_t index = over->ItemAt(over->ScreenToClient(screen));
                if (index >= 0 && (over->Items()[size_t(index)].Flags & qmfDraggable)) {
                    FPressWindow = over;
                    FPressItem = index;
                    FPressPoint = screen;
                }
            }
            return true;
        }
        // Outside every window: the menu closes and the click goes on, unless it is eaten or
        // hit the component that opened the menu (which would open it again).
        const THandle held = wm.Capture();
        // Closing can release the capture, which is why its holder is read first. Looking up the
        // target afterwards finds the window that lay beneath the menu.
        CloseMenu(nullptr);
        bool passOn = !HasOption(poEatClicks);
        const THandle target = wm.WindowFromPoint(screen);
        if (passOn && !HasOption(poClickAnyOutside)) {
            if (auto* component = dynamic_cast<TControl*>(PopupComponent())) {
                const TControl* hit = target ? FindControlAtPoint(screen, false) : nullptr;
                if (hit == component) passOn = false;
            }
        }
        if (!passOn || !target) return true;
        // With another window holding the capture, the click was not addressed to the target. The
        // target first gets a mouse move, as if the pointer had just arrived, and then the click
        // itself in its own client coordinates.
        if (held && held != target) {
            const TPoint client = wm.ScreenToClient(target, screen);
            wm.SendMessage(target, WM_MOUSEMOVE, m.WParam, MakeLParam(client.X, client.Y));
            m.Window = static_cast<intptr_t>(target);
            m.LParam = MakeLParam(client.X, client.Y);
        }
        return false;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: {
        const bool dbl = m.Msg == WM_LBUTTONDBLCLK || m.Msg == WM_RBUTTONDBLCLK;
        const bool right = m.Msg == WM_RBUTTONUP || m.Msg == WM_RBUTTONDBLCLK;
        FPressWindow = nullptr;
        if (over) {
            // The release that belongs to the opening click is used up here without choosing; a
            // double click is not taken for it.
            if (FIgnoreRelease && !dbl) {
                FIgnoreRelease = false;
                return true;
            }
            FIgnoreRelease = false;
            const int32_t index = over->ItemAt(over->ScreenToClient(screen));
            if (index >= 0 && over->Items()[size_t(index)].Selectable &&
                !(over->Items()[size_t(index)].Flags & qmfNoClick)) {
                if (over->Highlighted() != index) over->SetHighlight(index, mcMouse);
                TMenuChoice how = right ? chRight : chLeft;
                if (IsTouchOrPen()) how = (wm.MessageExtraInfo() & 0x80) ? chTouch : chPen;
                ChooseItem(*over, index, how, dbl);
            }
            return true;
        }
        // Outside the windows, a release closes the menu if there was a press inside before; the
        // release of a press made before the menu opened leaves it open. A double click closes it
        // either way.
        if ((FPressedInside && !dbl) || dbl) CloseMenu(nullptr);
        FIgnoreRelease = false;
        return true;
    }
    case WM_MBUTTONUP:
    case WM_XBUTTONUP: return true;
    case WM_MOUSEWHEEL: {
        TQuickPopupMenuWindow* top = TopWindow();
        if (!top) return true;
        if (HasOption(poScrollOnMouseWheel) && top->ScrollBarShown()) {
            top->WheelScroll(WheelDelta(m.WParam));
            return true;
        }
        WheelSteps(WheelDelta(m.WParam));
        return true;
    }
    default: return true;
    }
}

// A window's scroll bar takes the mouse itself: what it captured, what was sent to it, and what
// reaches its window over it (the menu window may hold the capture) go on to the bar, in its
// coordinates.
bool TQuickPopupMenu::RouteToScrollBar(TMessage& m, TQuickPopupMenuWindow* over, TPoint screen) {
    TWindowManager& wm = WindowManager();
    const THandle target = m.Window;
    // First come messages that already belong to a bar, by capture or by address. One addressed
    // elsewhere is redirected in the bar's coordinates; one already meant for the bar stays as it
    // is.
    for (const auto& w : FWindows) {
        if (!w->ScrollBar() || !w->ScrollBar()->HandleAllocated()) continue;
        controls::TNumBar& bar = *w->ScrollBar();
        if (wm.Capture() == bar.Handle() || target == bar.Handle()) {
            if (target != bar.Handle()) {
                const TPoint client = wm.ScreenToClient(bar.Handle(), screen);
                m.Window = bar.Handle();
                m.LParam = MakeLParam(client.X, client.Y);
            }
            return true;
        }
    }
    // What remains is a message sent to the menu window itself while the pointer is over the area
    // of its bar.
    if (!over || !over->ScrollBarShown() || !over->HandleAllocated() || target != over->Handle()) return false;
    if (!over->ScrollBarRect().Contains(over->ScreenToClient(screen))) return false;
    if (!over->ScrollBar() || !over->ScrollBar()->HandleAllocated()) return false;
    controls::TNumBar& bar = *over->ScrollBar();
    const TPoint client = wm.ScreenToClient(bar.Handle(), screen);
    m.Window = bar.Handle();
    m.LParam = MakeLParam(client.X, client.Y);
    return true;
}

void TQuickPopupMenu::WheelSteps(int32_t delta) {
    // The direction from the sign, one step per 120 gathered; a turn the other way starts
    // afresh.
    if ((delta < 0) != (FWheelGathered < 0) && FWheelGathered != 0) FWheelGathered = 0;
    FWheelGathered += delta;
    TQuickPopupMenuWindow* top = TopWindow();
    // Smaller amounts stay gathered: 60 and 60 make one step, 150 makes one and leaves 30, and
    // -240 makes two downward. The top window is read again after each key because handlers run by
    // it may change the stack.
    while (top && std::abs(FWheelGathered) >= 120) {
        const bool down = FWheelGathered < 0;
        FWheelGathered += down ? 120 : -120;
        HandleKey(down ? VK_DOWN : VK_UP);
        top = TopWindow();
        if (top && top->Highlighted() >= 0) MovePointerTo(*top, top->Highlighted());
    }
}

void TQuickPopupMenu::MovePointerTo(TQuickPopupMenuWindow& w, int32_t index) {
    const TRect r = w.ItemScreenRect(index);
    const TPoint now = WindowManager().CursorPos();
    // Keeps the pointer's horizontal position when it is well within the item, else goes to three
    // quarters of the width: left 100 and width 200 give 250.
    const int32_t x = now.X >= r.Left + 4 && now.X <= r.Right - 5 ? now.X : r.Left + r.Width() * 3 / 4;
    // Marked as the timer's item so that the mouse move caused by setting the pointer does not
    // start the submenu delay.
    FTimerWindow = &w;
    FTimerItem = index;
    Screen().SetCursorPos({x, (r.Top + r.Bottom) / 2});
}

void TQuickPopupMenu::StartSubmenuTimer(TQuickPopupMenuWindow& w, int32_t index) {
    FTimerWindow = &w;
    FTimerItem = index;
    if (!FTimer) return;
    // Stopping and starting again restarts the delay from zero. An item with visible children
    // opens them after 300 ms; another one closes the deeper submenus after 450 ms, which leaves
    // time to cross it on the way to an open submenu.
    FTimer->SetEnabled(false);
    FTimer->SetInterval(HasVisibleChildren(*w.Items()[size_t(index)].Item) ? 300 : 450);
    FTimer->SetEnabled(true);
}

void TQuickPopupMenu::SubmenuTimer(gfx::TQuickBaseTimer&) {
    if (FTimer) FTimer->SetEnabled(false);
    TQuickPopupMenuWindow* w = FTimerWindow;
    const int32_t index = FTimerItem;
    if (!w || !FRunning) return;
    // The remembered window may have closed since, so its pointer is only compared with the open
    // ones before anything is read through it.
    const bool open = std::any_of(FWindows.begin(), FWindows.end(), [w](const auto& p) { return p.get() == w; });
    if (!open || index < 0 || index >= static_cast<int32_t>(w->Items().size())) return;
    const TMenuItemLayout& l = w->Items()[size_t(index)];
    if (HasVisibleChildren(*l.Item)) {
        if (l.Selectable) OpenSubmenu(*w, index);
    } else {
        // The submenus above this window close.
        for (size_t i = 0; i < FWindows.size(); ++i)
            if (FWindows[i].get() == w && i + 1 < FWindows.size()) {
                CloseMenu(FWindows[i + 1].get());
                break;
            }
    }
}

void TQuickPopupMenu::StartDrag(TQuickPopupMenuWindow& w, int32_t index) {
    // The image and position are taken first, because ChooseItem closes the window they come from.
    FDragBitmap = w.ItemImage(index);
    const TRect r = w.ItemScreenRect(index);
    const TPoint p = WindowManager().PointerPos();
    FDragOffset = {p.X - r.Left + 1, p.Y - r.Top + 1};
    // Makes CloseMenu hide this window and keep it instead of releasing it. FNoFade stops
    // ChooseItem from giving the window away to a fade before that.
    FDragSource = &w;
    FNoFade = true;
    ChooseItem(w, index, chDrag);
    FNoFade = false;
}

// [choosing] --------------------------------------------------------------------------------

void TQuickPopupMenu::ChooseItem(TQuickPopupMenuWindow& w, int32_t index, TMenuChoice how, bool doubleClick) {
    // An item with visible children opens them; another one is clicked and then the menu closes,
    // with a fade where enabled, unless the item keeps it open. An index outside the list does
    // nothing.
    if (index < 0 || index >= static_cast<int32_t>(w.Items().size())) return;
    const TMenuItemLayout l = w.Items()[size_t(index)];
    TMenuItem& item = *l.Item;
    if (!l.Selectable) return;
    if (HasVisibleChildren(item)) {
        if (doubleClick) {
            for (int32_t i = 0; i < item.Count(); ++i) {
                TMenuItem* child = item.Items(i);
                // Only the first default child is considered; if it is hidden, disabled or a line,
                // the submenu opens as with a single click.
                if (!child->Default()) continue;
                if (child->Visible() && child->Enabled() && !child->IsLine()) {
                    PostClick(*child);
                    CloseMenu(nullptr);
                    return;
                }
                break;
            }
        }
        OpenSubmenu(w, index);
        return;
    }
    // A double click on a qmfNoClose item is left out here, so it falls through to a click that
    // also closes the menu.
    const bool keepOpen = (l.Flags & qmfNoClose) && (how == chRight || how == chTouch || how == chPen) && !doubleClick;
    if (doubleClick && !(l.Flags & qmfNoClose)) return; // its first click chose it already
    const bool ignored = item.RadioItem() && item.Checked();
    if (keepOpen) {
        if (!ignored) PostClick(item);
        w.Invalidate();
        return;
    }
    // A checked radio item gets no click, but the menu closes all the same.
    if (!ignored) PostClick(item);
    if (MenuFancyLevel() > 0 && !FNoFade && !(l.Flags & qmfNoAnim) && MenuFadeMs() >= 0 && w.Visible()) {
        // The fading window leaves the stack before CloseMenu empties it, so it can outlast the
        // menu. If the fade does not start, it is deleted here, as the stack no longer owns it.
        if (TQuickPopupMenuWindow* fading = Abandon(w)) {
            if (!fading->StartFade(index)) delete fading;
        }
    }
    CloseMenu(nullptr);
}

// Takes a window out of the stack without releasing it and hands its ownership to the caller; null
// if it is not in the stack. Remembered pointers and the capture are cleared as in CloseMenu.
TQuickPopupMenuWindow* TQuickPopupMenu::Abandon(TQuickPopupMenuWindow& window) {
    for (size_t i = 0; i < FWindows.size(); ++i) {
        if (FWindows[i].get() != &window) continue;
        // The windows above it close first; it leaves the stack without closing.
        if (i + 1 < FWindows.size()) CloseMenu(FWindows[i + 1].get());
        if (OnCloseWindow) OnCloseWindow(*this, window);
        TQuickPopupMenuWindow* w = FWindows[i].release();
        FWindows.erase(FWindows.begin() + static_cast<std::ptrdiff_t>(i));
        if (FActiveWindow == w) FActiveWindow = TopWindow();
        if (FTimerWindow == w) FTimerWindow = nullptr;
        if (FPressWindow == w) FPressWindow = nullptr;
        TWindowManager& wm = WindowManager();
        if (w->HandleAllocated() && wm.Capture() == w->Handle()) wm.ReleaseCapture();
        if (w->ScrollBar() && w->ScrollBar()->HandleAllocated() && wm.Capture() == w->ScrollBar()->Handle())
            wm.ReleaseCapture();
        return w;
    }
    return nullptr;
}

void TQuickPopupMenu::OpenSubmenu(TQuickPopupMenuWindow& w, int32_t index) {
    // The windows above the item's window close first.
    for (size_t i = 0; i < FWindows.size(); ++i)
        if (FWindows[i].get() == &w && i + 1 < FWindows.size()) {
            // This item's submenu is already open, so it is left alone instead of being closed and
            // rebuilt.
            if (FWindows[i + 1]->Menu() && &FWindows[i + 1]->ParentItem() == w.Items()[size_t(index)].Item) return;
            CloseMenu(FWindows[i + 1].get());
            break;
        }
    const TQuickMenuMetrics& m = w.Prop().Metrics;
    const TRect item = w.ItemScreenRect(index);
    // Raised by border and inner margin so that the first row can line up with the parent item:
    // with its top at 100 and both at 2, the window starts at 96.
    const TPoint at = w.Prop().Leftwards ? TPoint{item.Left, item.Top - m.Border - m.InnerTop}
                                         : TPoint{item.Right + m.InnerRight, item.Top - m.Border - m.InnerTop};
    TMenuPlacement placement;
    TMenuItem& parent = *w.Items()[size_t(index)].Item;
    w.StartArrow(index);
    TQuickPopupMenuWindow* sub = OpenWindow(parent, at, placement, &item);
    (void)sub;
}

void TQuickPopupMenu::HighlightChanged(TQuickPopupMenuWindow& w, TMenuChange change) {
    FPressWindow = nullptr;
    // A highlight set while opening does not make its window active; later changes do, and the
    // translucency then follows the new active window.
    if (change != mcOpening && FActiveWindow != &w) {
        FActiveWindow = &w;
        UpdateTranslucency();
    }
    if (OnSelectItem) OnSelectItem(*this, w.HighlightedItem());
}

void TQuickPopupMenu::UpdateTranslucency() {
    const int32_t effect = MenuEffectLevel();
    int32_t a = 255;
    bool reached = false;
    // Goes from the last window down. With poMultiAlphaBlend, windows down to the active one take
    // their own opacity and each one below it loses its step: with opacity 251, step 40 and the
    // last one active, three windows get 251, 211 and 171. The steps stop at 40, and with effect
    // level 0 the goal is 255.
    for (size_t i = FWindows.size(); i-- > 0;) {
        TQuickPopupMenuWindow& w = *FWindows[i];
        if (effect > 0) {
            if (!reached) {
                a = w.Prop().Opacity;
                if (&w == FActiveWindow && HasOption(poMultiAlphaBlend)) reached = true;
            } else {
                a = std::max(40, a - w.Prop().TranslucencyStep);
            }
        }
        w.SetOpacityGoal(a, effect >= 2 && w.Visible());
    }
}

// [closing] ---------------------------------------------------------------------------------

void TQuickPopupMenu::CloseMenu(TQuickPopupMenuWindow* window) {
    if (FWindows.empty()) {
        // Reached with a running menu when Abandon took away the only window: the menu still has
        // to end and tell its handlers.
        if (FRunning && !window) {
            FRunning = false;
            if (OnSelectItem) OnSelectItem(*this, nullptr);
            if (OnCloseMenu) OnCloseMenu(*this);
        }
        return;
    }
    size_t from = 0;
    if (window) {
        // Null closes the whole stack; a window closes together with those above it. A pointer no
        // longer in the stack is only compared, and the call does nothing.
        from = FWindows.size();
        for (size_t i = 0; i < FWindows.size(); ++i)
            if (FWindows[i].get() == window) from = i;
        if (from == FWindows.size()) return;
    }
    TWindowManager& wm = WindowManager();
    while (FWindows.size() > from) {
        TQuickPopupMenuWindow& w = *FWindows.back();
        if (OnCloseWindow) OnCloseWindow(*this, w);
        std::unique_ptr<TQuickPopupMenuWindow> gone = std::move(FWindows.back());
        FWindows.pop_back();
        if (FActiveWindow == gone.get()) FActiveWindow = TopWindow();
        if (FTimerWindow == gone.get()) FTimerWindow = nullptr;
        if (FPressWindow == gone.get()) FPressWindow = nullptr;
        const bool barHeld =
            gone->ScrollBar() && gone->ScrollBar()->HandleAllocated() && wm.Capture() == gone->ScrollBar()->Handle();
        if (barHeld || (gone->HandleAllocated() && wm.Capture() == gone->Handle())) {
            wm.ReleaseCapture();
            // A held capture passes to the window now on top, so the mouse keeps coming to the
            // menu.
            if (TQuickPopupMenuWindow* top = TopWindow()) wm.SetCapture(top->Handle());
        }
        if (gone.get() == FDragSource) {
            // The drag's source stays (hidden) until the menu goes.
            gone->Hide();
            FHiddenDragSource = std::move(gone);
        } else {
            // Released rather than deleted: the window may be running its own message now.
            gone->DetachFromMenu();
            gone->Hide();
            gone.release()->Release();
        }
    }
    if (TQuickPopupMenuWindow* top = TopWindow()) {
        UpdateTranslucency();
        top->Invalidate();
    }
    if (FWindows.empty() && FRunning) {
        // Cleared before the handlers run, so a CloseMenu call from one of them returns without
        // notifying again. It also ends the loop in Popup.
        FRunning = false;
        if (FTimer) FTimer->SetEnabled(false);
        if (OnSelectItem) OnSelectItem(*this, nullptr);
        Application().SetHint(u"");
        if (OnCloseMenu) OnCloseMenu(*this);
    }
}

// [module] ----------------------------------------------------------------------------------

void TQuickPopupMenu::DropDown(const controls::TDropDownRequest& request) {
    SetPopupComponent(request.PopupComponent);
    std::unique_ptr<TQuickMenuProp> own;
    if (request.HasColours || request.MinWidth > 0) {
        own = std::make_unique<TQuickMenuProp>(FOwnProp ? *FOwnProp : DefaultMenuProp());
        if (request.HasColours) own->ColoredMenuProp(TColor{static_cast<int32_t>(request.SingleColour)}, TColor{static_cast<int32_t>(request.HighlightColour)});
        own->MinWidth = request.MinWidth;
    }
    // The menu's own record is set aside for this call and put back after Popup returns. Meanwhile
    // the menu works on a copy, with the requested colours and width if there are any, or on the
    // default record.
    std::unique_ptr<TQuickMenuProp> kept = std::move(FOwnProp);
    if (own) FOwnProp = std::move(own);
    else if (kept) FOwnProp = std::make_unique<TQuickMenuProp>(*kept);
    const controls::TPopupAlign savedAlign = FAlign;
    TPoint at = request.Anchor;
    switch (request.Align) {
    // Normal placement ignores the anchor and opens at the pointer.
    case controls::Popup_Normal: at = WindowManager().CursorPos(); FAlign = controls::Popup_Normal; break;
    case controls::Popup_Left: FAlign = controls::Popup_Left; break;
    case controls::Popup_Top: FAlign = controls::Popup_Top; break;
    default: FAlign = request.RightAligned ? controls::Popup_Left : request.Align; break;
    }
    Popup(at.X, at.Y);
    FAlign = savedAlign;
    FOwnProp = std::move(kept);
}

TQuickPopupMenu* ActiveMenu() { return ActiveSlot(); }

void CloseActiveMenu() {
    if (TQuickPopupMenu* menu = ActiveSlot()) menu->CloseMenu(nullptr);
}

bool SendKeyToActiveMenu(int32_t code, int32_t amount) {
    TQuickPopupMenu* menu = ActiveSlot();
    if (!menu || !menu->Running()) return false;
    uint16_t key = 0;
    switch (code) {
    case 0:
    case 1:
    case 3:
    case 7:
        if (amount == 0) return false;
        // Only the sign of the amount counts: -3 gives a single step up.
        key = amount < 0 ? VK_UP : VK_DOWN;
        break;
    case 10: key = VK_RETURN; break;
    case 11: key = VK_ESCAPE; break;
    case 13:
    case 40: key = VK_UP; break;
    case 14:
    case 41: key = VK_DOWN; break;
    case 42: key = VK_LEFT; break;
    case 43: key = VK_RIGHT; break;
    default: return false;
    }
    // From code 10 on only a positive amount acts; zero or less is reported as not handled.
    if (code >= 10 && amount <= 0) return false;
    menu->HandleKey(key);
    return true;
}

void RegisterPopupMenus() {
    controls::RegisterDropDownMenuMaker([](TComponent* owner) -> std::unique_ptr<controls::TDropDownMenu> {
        return std::make_unique<TQuickPopupMenu>(owner);
    });
    gfx::SharedSettingsHooks().RefreshPopupDefaults = [] { RefreshDefaultMenuProp(); };
}

void UnregisterPopupMenus() {
    // The running menu closes first, and the hook goes before the record is freed, so that a later
    // settings change does not make a new one.
    CloseActiveMenu();
    controls::RegisterDropDownMenuMaker(nullptr);
    gfx::SharedSettingsHooks().RefreshPopupDefaults = nullptr;
    FreeDefaultMenuProp();
}

} // namespace quillon::toolkit::windows
