#include "platform/window/Form.h"

#include "platform/window/Application.h"
#include "platform/system/Rounding.h"
#include "platform/window/Screen.h"

namespace quillon::platform {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(ControlStyle() | csAcceptsControls);
    SetVisible(false);
    Screen().AddForm(this);
}

TForm::~TForm() {
    SetComponentState(ComponentState() | csDestroying);
    Screen().RemoveForm(this);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == FBorderStyle) return;
    FBorderStyle = style;
    if (HandleAllocated() && !Parent()) {
        uint32_t s = WindowManager().Style(HandleIfAllocated()) & ~(WS_CAPTION | WS_THICKFRAME);
        if (style != bsNone) s |= WS_CAPTION;
        if (style == bsSizeable || style == bsSizeToolWin) s |= WS_THICKFRAME;
        WindowManager().SetStyle(HandleIfAllocated(), s);
    }
}

void TForm::SetFormStyle(TFormStyle style) {
    if (style == FFormStyle) return;
    FFormStyle = style;
    if (HandleAllocated() && !Parent()) {
        const uint32_t ex = WindowManager().ExStyle(HandleIfAllocated());
        WindowManager().SetExStyle(HandleIfAllocated(), style == fsStayOnTop ? ex | WS_EX_TOPMOST : ex & ~WS_EX_TOPMOST);
    }
}

void TForm::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    if (Parent()) return;
    p.Style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (p.Style & (WS_VISIBLE | WS_DISABLED));
    if (FBorderStyle != bsNone) p.Style |= WS_CAPTION;
    if (FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin) p.Style |= WS_THICKFRAME;
    if (FFormStyle == fsStayOnTop) p.ExStyle |= WS_EX_TOPMOST;
    if (FNoActivate) p.ExStyle |= WS_EX_NOACTIVATE;
}

bool TForm::Active() const {
    const THandle h = HandleIfAllocated();
    return h && WindowManager().ActiveWindow() == WindowManager().Root(h);
}

void TForm::SetActiveControl(TWinControl* control) {
    FActiveControl = control;
    if (!control) return;
    control->FreeNotification(this);
    if (Active() && control->CanFocus()) control->SetFocus();
}

void TForm::FocusChanged(TWinControl* control) {
    if (control == FActiveControl) return;
    FActiveControl = control;
    if (control) control->FreeNotification(this);
}

void TForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FActiveControl) FActiveControl = nullptr;
}

void TForm::FocusFirst() {
    if (TWinControl* first = FindNextControl(nullptr, true, true, false)) {
        first->SetFocus();
    } else if (HandleAllocated()) {
        WindowManager().SetFocus(HandleIfAllocated());
    }
}

void TForm::Activated(bool active) {
    if (active) {
        if (FActiveControl && FActiveControl->CanFocus())
            FActiveControl->SetFocus();
        else
            FocusFirst();
        if (OnActivate) OnActivate(*this);
    } else if (OnDeactivate) {
        OnDeactivate(*this);
    }
}

void TForm::Show() {
    if (Visible()) {
        if (HandleAllocated() && !Parent() && !FNoActivate) WindowManager().SetActiveWindow(HandleIfAllocated());
        return;
    }
    SetVisible(true);
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(*this, canClose);
    return canClose;
}

void TForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(*this, action);
}

void TForm::Close() {
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    const bool main = Application().MainForm() == this;
    switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
    case caNone: break;
    }
    if (main) Application().Terminate();
}

void TForm::Release() { WindowManager().PostMessage(Handle(), CM_RELEASE); }

void TForm::CloseModal() {
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caNone) FModalResult = mrNone;
    if (action == caFree) Release();
}

// The modal loop: the other root windows take no input while it runs; it ends when a
// ModalResult is set (and the form agrees to close), when the application terminates, or
// when no event can come any more.
TModalResult TForm::ShowModal() {
    if (Visible() || FModal || !Enabled()) return mrNone;
    TWindowManager& wm = WindowManager();
    HandleNeeded();
    if (!HandleAllocated()) return mrNone;
    std::vector<THandle> disabled;
    for (THandle root : wm.Roots()) {
        if (root != HandleIfAllocated() && wm.IsVisible(root) && wm.IsEnabled(root)) {
            wm.EnableWindow(root, false);
            disabled.push_back(root);
        }
    }
    const THandle previous = wm.ActiveWindow();
    if (wm.Capture()) {
        wm.SendMessage(wm.Capture(), WM_CANCELMODE);
        wm.ReleaseCapture();
    }
    FModal = true;
    FModalResult = mrNone;
    TApplication& app = Application();
    app.ModalStarted();
    Show();
    for (;;) {
        const bool more = app.HandleMessage();
        const bool over = !more || app.Terminated();
        if (over && FModalResult == mrNone) FModalResult = mrCancel;
        if (FModalResult != mrNone) {
            CloseModal();
            if (over && FModalResult == mrNone) FModalResult = mrCancel;
            if (FModalResult != mrNone) break;
        }
    }
    const TModalResult result = FModalResult;
    FModal = false;
    Hide();
    for (THandle root : disabled) wm.EnableWindow(root, true);
    if (previous && previous != HandleIfAllocated() && wm.IsVisible(previous)) wm.SetActiveWindow(previous);
    app.ModalFinished();
    return result;
}

void TForm::SetWindowState(TWindowState state) {
    if (state == FWindowState) return;
    if (FWindowState == wsNormal) FRestoreBounds = BoundsRect();
    FWindowState = state;
    const THandle h = HandleIfAllocated();
    switch (state) {
    case wsMaximized:
        if (!Parent()) SetBoundsRect(Screen().MonitorFromRect(FRestoreBounds).WorkArea);
        if (h && Visible()) WindowManager().ShowWindow(h, true);
        break;
    case wsMinimized:
        if (h) WindowManager().ShowWindow(h, false);
        break;
    case wsNormal:
        SetBoundsRect(FRestoreBounds);
        if (h && Visible()) WindowManager().ShowWindow(h, true);
        break;
    }
}

void TForm::ChangeScale(int32_t m, int32_t d) {
    if (Parent()) {
        TWinControl::ChangeScale(m, d);
        return;
    }
    // A top-level form keeps its place on the screen; its size and contents scale.
    if (m == d || d == 0) return;
    DisableAlign();
    std::vector<TControl*> children;
    for (int32_t i = 0; i < ControlCount(); ++i) children.push_back(Controls(i));
    for (TControl* c : children) c->ChangeScale(m, d);
    Padding().SetBounds(MulDiv(Padding().Left(), m, d), MulDiv(Padding().Top(), m, d), MulDiv(Padding().Right(), m, d),
                        MulDiv(Padding().Bottom(), m, d));
    if (!ParentFont()) Font().SetHeight(MulDiv(Font().Height(), m, d));
    SetBounds(Left(), Top(), MulDiv(Width(), m, d), MulDiv(Height(), m, d));
    EnableAlign();
}

void TForm::WndProc(TMessage& m) {
    switch (m.Msg) {
    case CM_VISIBLECHANGED:
        if (Visible()) {
            if (FPosition == poScreenCenter && !Parent()) {
                const TRect work = Screen().WorkAreaRect();
                SetBounds(work.Left + (work.Width() - Width()) / 2, work.Top + (work.Height() - Height()) / 2, Width(), Height());
            }
            HandleNeeded();
            if (HandleAllocated()) {
                WindowManager().ShowWindow(HandleIfAllocated(), FWindowState != wsMinimized);
                if (!Parent() && !FNoActivate) WindowManager().SetActiveWindow(HandleIfAllocated());
            }
            if (OnShow) OnShow(*this);
        } else {
            if (HandleAllocated()) WindowManager().ShowWindow(HandleIfAllocated(), false);
            if (OnHide) OnHide(*this);
        }
        return;
    case WM_ACTIVATE:
        Activated((m.WParam & 0xFFFF) != WA_INACTIVE);
        m.Result = 0;
        return;
    case WM_CLOSE: Close(); return;
    case CM_DIALOGKEY:
        if (m.WParam == VK_TAB && !WindowManager().KeyDown(VK_CONTROL) && !WindowManager().KeyDown(VK_MENU)) {
            SelectNext(FActiveControl, !WindowManager().KeyDown(VK_SHIFT), true);
            m.Result = 1;
            return;
        }
        m.Result = 0;
        return;
    case CM_RELEASE:
        // Nothing may touch the form after this.
        delete this;
        return;
    default: TWinControl::WndProc(m); return;
    }
}

TForm* GetParentForm(TControl* control, bool topForm) {
    TForm* found = nullptr;
    for (TControl* c = control; c; c = c->Parent()) {
        if (TForm* f = dynamic_cast<TForm*>(c)) {
            found = f;
            if (!topForm) break;
        }
    }
    return found;
}

} // namespace quillon::platform
