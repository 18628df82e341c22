// The form: a windowed control that is a top-level window of its own (or, given a parent, a
// window inside another).
//
// A form starts hidden. Show makes it visible and activates it (unless it is a
// WS_EX_NOACTIVATE kind); activation gives the keyboard focus to its ActiveControl, else to its
// first control in tab order that can take it, else to the form. Tab and Shift+Tab move the
// focus along the tab order (CM_DIALOGKEY). With KeyPreview the form sees every key of its
// controls before they do.
//
// ShowModal shows the form, disables every other root window, and runs a message loop of its
// own until ModalResult is set (by a control, or by Close, which sets mrCancel); then it hides
// the form, enables the other windows again and answers the result. The loop ends with mrCancel
// when the application terminates or no event can come any more (the headless backend's script
// is over), so it never hangs.
//
// Close asks OnCloseQuery, then OnClose with the action (hide by default; free releases the
// form, which is deleted when its posted release message arrives). The system's close request
// (WM_CLOSE) is a Close. Forms list themselves in Screen(). User-interface thread only.
#pragma once

#include "platform/window/WinControl.h"

namespace quillon::platform {

enum class TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using enum TFormBorderStyle;
enum class TFormStyle : uint8_t { fsNormal, fsStayOnTop };
using enum TFormStyle;
enum class TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
using enum TCloseAction;
enum class TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
using enum TWindowState;
enum class TPosition : uint8_t { poDesigned, poScreenCenter };
using enum TPosition;

using TModalResult = int32_t;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrClose = 8;

// Posted to a released form; it deletes itself when it arrives.
constexpr uint32_t CM_RELEASE = CM_BASE + 33;

using TCloseEvent = std::function<void(TComponent& sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TComponent& sender, bool& canClose)>;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner = nullptr);
    ~TForm() override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle style);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) { FPosition = position; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool on) { FKeyPreview = on; }
    // A form shown inside a foreign window or another form takes no activation of its own.
    bool NoActivate() const { return FNoActivate; }
    void SetNoActivate(bool on) { FNoActivate = on; }

    TWinControl* ActiveControl() const { return FActiveControl; }
    // Focuses the control at once when the form is active, else when it next becomes active.
    void SetActiveControl(TWinControl* control);
    // Told by a control that took the focus.
    void FocusChanged(TWinControl* control);
    bool Active() const;

    void Show();
    void Hide() { SetVisible(false); }
    void Close();
    bool CloseQuery();
    // Deletes the form once the messages queued now have been delivered.
    void Release();

    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result) { FModalResult = result; }
    TModalResult ShowModal();
    bool Modal() const { return FModal; }

    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState state);

    void SetClientSize(int32_t width, int32_t height) { SetBounds(Left(), Top(), width, height); }

    void WndProc(TMessage& message) override;
    void ChangeScale(int32_t m, int32_t d) override;

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    void CreateParams(TCreateParams& params) override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual void DoClose(TCloseAction& action);
    virtual void Activated(bool active);

private:
    void CloseModal();
    void FocusFirst();

    TFormBorderStyle FBorderStyle = bsNone;
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDesigned;
    bool FKeyPreview = false;
    bool FNoActivate = false;
    TWinControl* FActiveControl = nullptr;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    TWindowState FWindowState = wsNormal;
    TRect FRestoreBounds;
};

// The form a control sits on: the top-most one, or with topForm false the nearest.
TForm* GetParentForm(TControl* control, bool topForm = true);

} // namespace quillon::platform
