#include "platform/window/MouseCapture.h"

#include "platform/window/Component.h"
#include "platform/window/Control.h"
#include "platform/window/WinControl.h"
#include "platform/window/WindowManager.h"

namespace quillon::platform {

namespace {

// The record: the holder and the window whose capture it holds (the window manager's capture
// while Holder is set; kept here too because a freed holder can no longer tell its window),
// and the context-menu owner. It listens for the freeing of both controls.
class TMouseOwners final : public TComponent {
public:
    TControl* Holder = nullptr;
    THandle Window = 0;
    TControl* MenuOwner = nullptr;

    void Watch(TControl* control) {
        if (control) FreeNotification(control);
    }
    // Stops listening to a control the record no longer names.
    void Unwatch(TControl* control) {
        if (control && control != Holder && control != MenuOwner) RemoveFreeNotification(control);
    }
    // Clears the holder and its window; answers the holder it named.
    TControl* TakeHolder() {
        TControl* holder = Holder;
        Holder = nullptr;
        Window = 0;
        Unwatch(holder);
        return holder;
    }

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation != opRemove) return;
        if (component == MenuOwner) MenuOwner = nullptr;
        if (component == Holder) {
            const THandle window = Window;
            Holder = nullptr;
            Window = 0;
            if (window && WindowManager().Capture() == window) WindowManager().ReleaseCapture();
        }
    }
};

// The record is a static object, so a library's unload frees it like the rest of its statics
// (a host loads and unloads the plugin many times). Its end stops its listening; controls
// freed after it ask for a record that no longer exists, and find nobody holding anything.
bool GOwnersGone = false;

struct TOwnersStatic {
    TMouseOwners Owners;
    ~TOwnersStatic() { GOwnersGone = true; }
};

TMouseOwners* Owners() {
    if (GOwnersGone) return nullptr;
    static TOwnersStatic record;
    return &record.Owners;
}

// The holder lost the capture it did not give up: tell it once, unless it is going anyway.
void TellLost(TControl* holder, THandle taker) {
    if (holder && !holder->Destroying()) holder->Perform(CM_CAPTURELOST, 0, static_cast<intptr_t>(taker));
}

// The window manager's observer: a window lost the capture.
void WindowLostCapture(THandle lost, THandle taker) {
    TMouseOwners* owners = Owners();
    if (!owners) return;
    TMouseOwners& o = *owners;
    if (!o.Holder || lost != o.Window) return;
    TellLost(o.TakeHolder(), taker);
}

TWinControl* CaptureWindowOf(TControl& control) {
    return control.AsWinControl() ? control.AsWinControl() : control.Parent();
}

} // namespace

TControl* CaptureControl() {
    const TMouseOwners* o = Owners();
    return o ? o->Holder : nullptr;
}

void CaptureMouse(TControl& control) {
    TMouseOwners* owners = Owners();
    if (!owners) return;
    TMouseOwners& o = *owners;
    TWinControl* window = CaptureWindowOf(control);
    if (!window || !window->HandleAllocated() || control.Destroying()) return;
    const THandle handle = window->HandleIfAllocated();
    if (o.Holder == &control && o.Window == handle && WindowManager().Capture() == handle) return;
    // The record names the new holder before the window manager moves the capture, so its
    // observer finds the window that loses it no longer in the record; the previous holder
    // is told here instead, with the record already right.
    TControl* previous = o.Holder == &control ? nullptr : o.Holder;
    o.Holder = &control;
    o.Window = handle;
    o.Watch(&control);
    o.Unwatch(previous);
    WindowManager().SetCaptureObserver(WindowLostCapture);
    WindowManager().SetCapture(handle);
    TellLost(previous, handle);
}

void ReleaseMouse(TControl& control) {
    TMouseOwners* owners = Owners();
    if (!owners) return;
    TMouseOwners& o = *owners;
    if (o.Holder != &control) return;
    const THandle window = o.Window;
    o.TakeHolder();
    if (WindowManager().Capture() == window) WindowManager().ReleaseCapture();
}

TControl* ContextMenuOwner() {
    const TMouseOwners* o = Owners();
    return o ? o->MenuOwner : nullptr;
}

void SetContextMenuOwner(TControl* control) {
    TMouseOwners* owners = Owners();
    if (!owners) return;
    TMouseOwners& o = *owners;
    if (control == o.MenuOwner) return;
    TControl* old = o.MenuOwner;
    o.MenuOwner = control;
    o.Watch(control);
    o.Unwatch(old);
}

void ControlLeavesParent(TControl& control) {
    TMouseOwners* owners = Owners();
    if (!owners) return;
    TMouseOwners& o = *owners;
    if (o.Holder != &control || control.AsWinControl() || control.Destroying()) return;
    const THandle window = o.Window;
    o.TakeHolder();
    if (WindowManager().Capture() == window) WindowManager().ReleaseCapture();
    TellLost(&control, 0);
}

} // namespace quillon::platform
