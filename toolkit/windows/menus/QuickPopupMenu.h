// TQuickPopupMenu: the toolkit's popup menu. Its items are shown in toolkit windows
// (TQuickPopupMenuWindow) that it opens, lays out and runs in a modal loop of its own; combos
// and buttons reach it as a TDropDownMenu.
//
// Sections of QuickPopupMenu.cpp: [opening] Popup and window creation, [loop] the modal loop
// and its filter, [keys] the key table, [mouse] the mouse rules, [choosing] choosing an item
// and opening submenus, [closing] CloseMenu, [module] ActiveMenu and the drop-down interface.
//
// Opening (Popup, in this order): any open toolkit menu closes; the submenu timer is made;
// the items are prepared (OnPopup; with hints shown, every enabled visible item without a
// hint whose caption is longer than one character and does not start with "-" takes its
// caption without "&" as hint); the application's active window is remembered, the screen
// cursor is the arrow while the menu is open, and ActiveMenu is this menu; the top-level
// window is made and shown, the capture moves to it when another window held it, and the
// loop runs until the menu closes. A menu whose items are all invisible opens no window and
// returns at once.
//
// The loop. Input reaches the menu through the application's message filter first:
//   WM_CLOSE, WM_QUIT, presses on a window frame (161, 164, 167)  the menu closes; the message
//                                                                  goes on as usual
//   the application activated or deactivated (28, seen by the      the menu closes
//   menu's windows)
//   keys (256..265)                                                the key table, on the top window
//   mouse (512..526)                                               the mouse rules
//
//   key                      effect
//   Enter                    choose the highlighted item (not with qmfNoClick)
//   Escape, F3               close the top window
//   Up, Down                 previous or next selectable item, wrapping round
//   Page up, Page down       the same, eight items at a time
//   Home, End                the first or last selectable item
//   Left                     a one-column submenu closes; else the nearest selectable item of
//                            the previous column; a submenu without highlight closes
//   Right                    the highlighted item's submenu opens; else the nearest item of
//                            the next column
//   letters, digits          the accelerator: the one item whose "&" letter it is is chosen;
//                            else the items starting with it cycle, one alone is chosen
//   Alt released             the whole menu closes
//
//   mouse                    effect
//   move                     beyond 16 px of the opening point the first release counts; over
//                            a window the item under the pointer is highlighted and the
//                            submenu timer starts for it (300 ms with children: its submenu
//                            opens; 450 ms without: the submenus above close); a left press on
//                            a qmfDraggable item dragged over 8 px chooses it without a fade,
//                            with its picture as the menu's drag bitmap
//   press over a window      a left press on a draggable item prepares a drag
//   press outside            the whole menu closes; the click goes on to the window under the
//                            pointer (not with poEatClicks, nor on the popup component
//                            without poClickAnyOutside)
//   release, double click    the item under the pointer is chosen (not with qmfNoClick); the
//   over a window            first release after an opening with a button down is ignored
//                            until the pointer went more than 16 px away
//   release outside after a  the whole menu closes
//   press inside, double
//   click outside
//   wheel                    with poScrollOnMouseWheel and the bar shown, the top window
//                            scrolls by a line per notch; otherwise one Up or Down per 120
//                            gathered, the direction from the delta's sign, and the pointer
//                            moves onto the new highlight
//
// The wheel is gathered rather than read notch by notch: a smooth wheel sends small deltas
// (-30, say), and reading each one as a notch whose direction is "Down only from -120 on"
// would turn every small downward turn into a step up. Here the delta's sign gives the
// direction and one step is made per 120 gathered in it; a turn the other way starts afresh.
//
// Choosing: an item with children opens its submenu beside it (a double click chooses the
// submenu's visible enabled default child instead, when it has one); a checked radio item
// ignores the click; any other item fades out (Fancy animations above 0, no qmfNoAnim), its
// click is posted to the menu's message window (TPopupMenuBase::PostClick, so it arrives after
// the menu closed), and the whole menu closes, except that a qmfNoClose item chosen by the
// right button, touch or pen stays open and repaints. A highlight change clears a pending drag
// press, makes the window the active one (not at opening), calls OnSelectItem, and puts the
// long part of the item's hint into the window's hint and the application's (the popup
// component, when a control, as hint control), so the host's hint bar shows it.
//
// Closing (CloseMenu(window)): OnCloseWindow, the windows above first, then the window; when
// the stack is empty, OnSelectItem with no item, OnCloseMenu, the timer stops, the filter goes
// and the loop ends. A window closing with the active role passes it to the new top window.
//
// One menu at most is open in the process (ActiveMenu); opening another closes the first.
// Owned by its owner component, which may free it while it runs: the menu closes and Popup
// returns without touching it again. User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/window/PopupMenuBase.h"
#include "toolkit/controls/DropDownMenu.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/windows/menus/MenuTypes.h"
#include "toolkit/windows/menus/QuickMenuProp.h"
#include "toolkit/windows/menus/QuickPopupMenuWindow.h"

namespace quillon::toolkit::gfx {
class TQuickTimer;
class TQuickBaseTimer;
} // namespace quillon::toolkit::gfx

namespace quillon::toolkit::windows {

// How an item was chosen.
enum class TMenuChoice : uint8_t { chKey, chLeft, chRight, chTouch, chPen, chDrag };
using enum TMenuChoice;

class TQuickPopupMenu : public platform::TPopupMenuBase, public controls::TDropDownMenu {
public:
    explicit TQuickPopupMenu(platform::TComponent* owner = nullptr);
    ~TQuickPopupMenu() override;

    TQuickPopupOptions Options() const { return FOptions; }
    void SetOptions(TQuickPopupOptions options) { FOptions = options; }
    bool HasOption(TQuickPopupOptions option) const { return (FOptions & option) != 0; }
    controls::TPopupAlign PopupAlign() const { return FAlign; }
    void SetPopupAlign(controls::TPopupAlign align) { FAlign = align; }
    // The record the top-level window copies (nullptr: DefaultMenuProp). The menu keeps a copy.
    void SetOwnProp(const TQuickMenuProp* prop);
    const TQuickMenuProp* OwnProp() const { return FOwnProp.get(); }

    // Opens the menu at a screen point and returns once it has closed.
    void Popup(int32_t x, int32_t y) override;
    // Closes the window and every window above it; nullptr closes the whole menu.
    void CloseMenu(TQuickPopupMenuWindow* window = nullptr);
    bool Running() const { return FRunning; }

    // The stack of open windows (0 = top level).
    int32_t WindowCount() const { return static_cast<int32_t>(FWindows.size()); }
    TQuickPopupMenuWindow* Windows(int32_t index) const { return FWindows[static_cast<size_t>(index)].get(); }
    TQuickPopupMenuWindow* TopWindow() const { return FWindows.empty() ? nullptr : FWindows.back().get(); }
    TQuickPopupMenuWindow* ActiveWindow() const { return FActiveWindow; }

    // The key table (see above), as a key press reaches the top window.
    void HandleKey(uint16_t key);
    // Chooses the item of a window (see above); double for a double click.
    void ChooseItem(TQuickPopupMenuWindow& window, int32_t index, TMenuChoice how, bool doubleClick = false);
    // Opens the submenu of a window's item beside it.
    void OpenSubmenu(TQuickPopupMenuWindow& window, int32_t index);
    // A window's highlight changed (the window calls it).
    void HighlightChanged(TQuickPopupMenuWindow& window, TMenuChange change);
    // The menu's translucency, after the stack or the active window changed.
    void UpdateTranslucency();
    // A window fading its chosen item leaves the stack and is on its own from now on.
    TQuickPopupMenuWindow* Abandon(TQuickPopupMenuWindow& window);

    // The dragged item's picture, the grab offset and the window it came from.
    const gfx::TDIB& DragBitmap() const { return FDragBitmap; }
    platform::TPoint DragOffset() const { return FDragOffset; }
    TQuickPopupMenuWindow* DragSource() const { return FDragSource; }

    // TDropDownMenu.
    platform::TMenuItem& Entries() override { return Items(); }
    void DropDown(const controls::TDropDownRequest& request) override;
    bool IsDroppedDown() const override { return FRunning; }
    void CloseUp() override { CloseMenu(nullptr); }

    TOnOpenWindow OnOpenWindow;
    TOnOpenWindow OnCloseWindow;
    TOnSelectItem OnSelectItem;
    TOnCloseMenu OnCloseMenu;

private:
    friend class TQuickPopupMenuWindow;
    TQuickPopupMenuWindow* OpenWindow(platform::TMenuItem& parent, platform::TPoint at, const TMenuPlacement& placement,
                                      const platform::TRect* avoid);
    bool Filter(platform::TMessage& message);
    bool RouteToScrollBar(platform::TMessage& m, TQuickPopupMenuWindow* over, platform::TPoint screen);
    bool HandleMouse(platform::TMessage& message);
    TQuickPopupMenuWindow* WindowAt(platform::TPoint screen) const;
    void SubmenuTimer(gfx::TQuickBaseTimer& sender);
    void StartSubmenuTimer(TQuickPopupMenuWindow& window, int32_t index);
    void MovePointerTo(TQuickPopupMenuWindow& window, int32_t index);
    void WheelSteps(int32_t delta);
    void Accelerator(TQuickPopupMenuWindow& window, char16_t key);
    void MoveColumn(TQuickPopupMenuWindow& window, int32_t direction);
    void StartDrag(TQuickPopupMenuWindow& window, int32_t index);
    void Finish();

    TQuickPopupOptions FOptions = poMenuDefaults;
    controls::TPopupAlign FAlign = controls::Popup_Normal;
    std::unique_ptr<TQuickMenuProp> FOwnProp;
    std::vector<std::unique_ptr<TQuickPopupMenuWindow>> FWindows;
    TQuickPopupMenuWindow* FActiveWindow = nullptr;
    std::unique_ptr<gfx::TQuickTimer> FTimer;
    TQuickPopupMenuWindow* FTimerWindow = nullptr;
    int32_t FTimerItem = -1;
    bool FRunning = false;
    bool FIgnoreRelease = false;
    platform::TPoint FOpenPos;
    bool FPressedInside = false;
    bool FNoFade = false;
    intptr_t FRememberedWindow = 0;
    int32_t FWheelGathered = 0;
    // A left press on a draggable item, waiting for the pointer to move.
    TQuickPopupMenuWindow* FPressWindow = nullptr;
    int32_t FPressItem = -1;
    platform::TPoint FPressPoint;
    gfx::TDIB FDragBitmap;
    platform::TPoint FDragOffset;
    TQuickPopupMenuWindow* FDragSource = nullptr;
    std::unique_ptr<TQuickPopupMenuWindow> FHiddenDragSource;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// The menu that is open (at most one), or nullptr.
TQuickPopupMenu* ActiveMenu();
void CloseActiveMenu();
// Plugin message 23: codes 0, 1, 3 and 7 give Up (amount < 0) or Down (amount > 0); 10 Enter;
// 11 Escape; 13 and 40 Up; 14 and 41 Down; 42 Left; 43 Right; amounts of 0 or less send
// nothing for codes 10 to 43. Answers whether a key went to the open menu.
bool SendKeyToActiveMenu(int32_t code, int32_t amount);

// Installs the toolkit's menus with the layers below: the combos' drop-down maker and the
// refresh of DefaultMenuProp with the shared settings. The plugin's start-up and the test
// fixtures call it after the toolkit started; UnregisterPopupMenus undoes it.
void RegisterPopupMenus();
void UnregisterPopupMenus();

} // namespace quillon::toolkit::windows
