/*
 * Connects the window manager, the main event loop and the framework's controls. Hooks bring in
 * messages, pointer moves and idle time, from which the object updates the hint and the control
 * under the pointer. Each control or form it points to is registered with FreeNotification, so
 * that Notification can clear the pointer on removal. Run repeats HandleMessage until that answers
 * false.
 */
#include "platform/window/Application.h"

#include "platform/window/Backend.h"
#include "platform/window/Control.h"
#include "platform/window/Form.h"
#include "platform/system/MainLoop.h"
#include "platform/window/WinControl.h"
#include "platform/window/WindowManager.h"

namespace quillon::platform {

std::u16string GetShortHint(std::u16string_view hint) {
    const size_t bar = hint.find(u'|');
    return std::u16string(bar == std::u16string_view::npos ? hint : hint.substr(0, bar));
}

// Only the first bar splits: "a|b|c" gives "b|c".
std::u16string GetLongHint(std::u16string_view hint) {
    const size_t bar = hint.find(u'|');
    return std::u16string(bar == std::u16string_view::npos ? hint : hint.substr(bar + 1));
}

TApplication::TApplication() { HookWindowManager(); }

// The installed hooks capture this, so they must not outlive the object.
TApplication::~TApplication() { WindowManager().SetHooks({}); }

void TApplication::HookWindowManager() {
    TWindowManager::THooks hooks;
    hooks.Filter = [this](TMessage& m) {
        if (!OnMessage) return false;
        bool handled = false;
        OnMessage(m, handled);
        return handled;
    };
    hooks.PointerMoved = [this](THandle window, TPoint screenPos) { PointerMoved(window, screenPos); };
    hooks.Idle = [this] { DoIdle(); };
    WindowManager().SetHooks(std::move(hooks));
}

void TApplication::SetIdleWithoutWindows(bool on) { WindowManager().KeepAttached(on); }

bool TApplication::Idle() {
    bool done = true;
    if (OnIdle) OnIdle(*this, done);
    return done;
}

void TApplication::HintChanged() {
    if (OnHint) OnHint(*this);
}

intptr_t TApplication::MainFormHandle() {
    return OnGetMainFormHandle ? OnGetMainFormHandle(*this) : 0;
}

// The text is stored before OnHint runs, so the handler reads the new one and may set it again
// without recursion.
void TApplication::SetHint(const std::u16string& hint) {
    if (hint == FHint) return;
    FHint = hint;
    HintChanged();
}

void TApplication::SetHintControl(TControl* control) {
    FHintControl = control;
    if (control) control->FreeNotification(this);
}

void TApplication::SetMainForm(TForm* form) {
    FMainForm = form;
    if (form) form->FreeNotification(this);
}

// One component can fill several roles, so each pointer is checked on its own. The hint text stays
// when its control goes.
void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FHintControl) FHintControl = nullptr;
    if (component == FMouseControl) FMouseControl = nullptr;
    if (component == FMainForm) FMainForm = nullptr;
}

// While a control holds the capture, or none lies under the pointer, the last hint stays. SetHint
// ignores an unchanged text, so repeated idle passes over one control do not repeat OnHint.
void TApplication::DoIdle() {
    if (FHintTracking && !CaptureControl()) {
        if (TControl* c = FindControlAtPoint(Backend().CursorPos(), true)) {
            SetHintControl(c);
            SetHint(GetLongHint(c->Hint()));
        }
    }
    Idle();
}

void TApplication::PointerMoved(intptr_t window, TPoint screenPos) {
    TControl* c = nullptr;
    // A point over no child counts as the window's own control; a window without a control gives
    // null, which only sends the leave message.
    if (TWinControl* w = FindControl(window)) {
        c = w->ControlAtPos(w->ScreenToClient(screenPos), false);
        if (!c) c = w;
    }
    SetMouseControl(c);
}

void TApplication::SetMouseControl(TControl* control) {
    if (control == FMouseControl) return;
    TControl* old = FMouseControl;
    // Set before the messages go out, so handlers already see the new control. The leave handler
    // may free that control or cause another change, hence the second comparison before
    // CM_MOUSEENTER.
    FMouseControl = control;
    if (control) control->FreeNotification(this);
    if (old) old->Perform(CM_MOUSELEAVE);
    if (control && FMouseControl == control) control->Perform(CM_MOUSEENTER);
}

void TApplication::ProcessMessages() { MainLoop().ProcessMessages(); }

bool TApplication::HandleMessage() {
    if (FTerminated) return false;
    TEventLoop& loop = MainLoop();
    const size_t delivered = loop.ProcessMessages();
    // A handler in the pass may have called Terminate. The wait below happens only if nothing was
    // delivered and no message or paint is outstanding, as it would hold up that work.
    if (FTerminated) return false;
    if (delivered == 0 && loop.PendingMessages() == 0 && !WindowManager().PaintPending())
        return Backend().WaitForEvents(loop, -1) && !FTerminated;
    return true;
}

void TApplication::Run() {
    while (HandleMessage()) {
    }
}

// The flag stays set, and Run returns at once, until ResetTerminated.
void TApplication::Terminate() {
    FTerminated = true;
    // A loop waiting on the real clock wakes up to see it.
    if (!MainLoop().IsVirtual()) MainLoop().PostMessage(MakeMessage(0, WM_NULL));
}

// Built on the first call, which also installs the hooks.
TApplication& Application() {
    static TApplication application;
    return application;
}

} // namespace quillon::platform
