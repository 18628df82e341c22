// The popup menu component: the base the toolkit's popup menu is built on.
//
// It owns its root item, whose submenu are the menu's items (Items()). Popup(x, y) opens the
// menu at a screen point: the base records the point and runs DoPopup (OnPopup, where an owner
// fills or updates the items); the toolkit's menu overrides Popup, calls the base first, then
// shows its windows and runs its loop. PopupComponent is the component the menu was opened
// for (a control's context menu sets it), dropped by free notification. AutoPopup (on by
// default) lets a control open it on a context-menu request.
//
// A choice is delivered later, like the window system's menus do: PostClick posts WM_COMMAND
// with the item's command id to the menu's message window, and when it arrives the item is
// looked up again and clicked, so an item (or menu) deleted meanwhile is simply not clicked.
// User-interface thread only; the message window lives on the main loop of the time it was
// made.
#pragma once

#include <memory>

#include "platform/window/Component.h"
#include "platform/window/Control.h"
#include "platform/window/MenuItem.h"

namespace quillon::platform {

class TEventLoop;

class TPopupMenuBase : public TComponent {
public:
    explicit TPopupMenuBase(TComponent* owner = nullptr);
    ~TPopupMenuBase() override;

    TMenuItem& Items() { return *FItems; }
    const TMenuItem& Items() const { return *FItems; }

    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* component);
    TPoint PopupPoint() const { return FPopupPoint; }
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool on) { FAutoPopup = on; }

    // Opens the menu at a screen point (see above).
    virtual void Popup(int32_t x, int32_t y);

    // Delivers the item's click through the message window (see above).
    void PostClick(const TMenuItem& item);
    // Clicks the item of this menu with the command id; false when there is none.
    bool DispatchCommand(uint16_t command);
    intptr_t Window();

    TNotifyEvent OnPopup;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    virtual void DoPopup();

private:
    std::unique_ptr<TMenuItem> FItems;
    TComponent* FPopupComponent = nullptr;
    TPoint FPopupPoint;
    bool FAutoPopup = true;
    TEventLoop* FLoop = nullptr;
    intptr_t FWindow = 0;
};

} // namespace quillon::platform
