// The application object of the window framework: one per loaded module.
//
// It carries what the framework shares process-wide: the message loop of the main event loop
// (ProcessMessages, HandleMessage, Run, Terminate), the idle time (OnIdle, whenever the loop
// runs out of messages, before the paint pass), the application hint (the current hint text
// and hint control, with OnHint called on every change of the text), the control under the
// pointer (it gets CM_MOUSEENTER and CM_MOUSELEAVE), the filter that sees input messages
// first (OnMessage), the main form, the application window handle, the request that answers
// the main form's window handle, and the framework's switches (main form on the task bar,
// idle-time hint tracking, hints shown at all).
//
// Its hooks are installed in the window manager when it is first used. Owned by the module;
// used on the user-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/window/Component.h"
#include "platform/system/EventLoop.h"
#include "platform/window/Messages.h"

namespace quillon::platform {

class TControl;
class TForm;

// The short part of a hint ("short|long"): up to the first "|", or all of it without one.
std::u16string GetShortHint(std::u16string_view hint);
// The long part: after the first "|", or all of it without one.
std::u16string GetLongHint(std::u16string_view hint);

class TApplication : public TComponent {
public:
    // Done: the framework's idle-done flag; a handler may leave it unchanged.
    using TOnIdle = std::function<void(TApplication& sender, bool& done)>;
    using TOnHint = std::function<void(TApplication& sender)>;
    using TOnGetMainFormHandle = std::function<intptr_t(TApplication& sender)>;
    // Sees every input message before its window; setting handled takes it.
    using TOnMessage = std::function<void(TMessage& message, bool& handled)>;

    TApplication();
    ~TApplication() override;

    intptr_t Handle() const { return FHandle; }
    void SetHandle(intptr_t handle) { FHandle = handle; }

    bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
    void SetMainFormOnTaskBar(bool on) { FMainFormOnTaskBar = on; }

    // The framework's own tracking of the control under the mouse for hints: at idle time
    // the control there becomes the hint control and the hint its long hint.
    bool HintTracking() const { return FHintTracking; }
    void SetHintTracking(bool on) { FHintTracking = on; }
    // Whether hints are shown at all (menus give their items hints only then).
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool on) { FShowHint = on; }

    TOnIdle OnIdle;
    TOnHint OnHint;
    TOnGetMainFormHandle OnGetMainFormHandle;
    TOnMessage OnMessage;

    // Runs the idle handler; answers the idle-done flag (true unless the handler cleared it).
    bool Idle();
    void HintChanged();
    intptr_t MainFormHandle();

    // The hint. Setting the same text again does nothing; a new text calls OnHint.
    const std::u16string& Hint() const { return FHint; }
    void SetHint(const std::u16string& hint);
    TControl* HintControl() const { return FHintControl; }
    void SetHintControl(TControl* control);

    // The control under the pointer (what got CM_MOUSEENTER last).
    TControl* MouseControl() const { return FMouseControl; }

    // The message loop (of MainLoop()).
    // One pass: messages, due timers, idle time, painting.
    void ProcessMessages();
    // A pass, and when it found nothing to do, a wait for events. Answers false once no event
    // can come any more (the headless backend under the virtual clock with its script over),
    // or after Terminate.
    bool HandleMessage();
    // Handles messages until Terminate (or no event can come any more).
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Starts over after a Terminate (tests, and hosts that run the loop again).
    void ResetTerminated() { FTerminated = false; }
    int32_t ModalLevel() const { return FModalLevel; }
    void ModalStarted() { ++FModalLevel; }
    void ModalFinished() {
        if (FModalLevel > 0) --FModalLevel;
    }

    TForm* MainForm() const { return FMainForm; }
    void SetMainForm(TForm* form);

    // Installs the hooks in the window manager (done on first use of the framework).
    void HookWindowManager();
    // Runs the idle time (OnIdle, then the paint pass) whenever the main loop runs out of
    // messages, also while no window exists; off: only while windows exist (the default). The
    // plugin turns it on from its load to its unload; the main loop must not be replaced
    // while it is on.
    void SetIdleWithoutWindows(bool on);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void DoIdle();
    void PointerMoved(intptr_t window, TPoint screenPos);
    void SetMouseControl(TControl* control);

    intptr_t FHandle = 0;
    bool FMainFormOnTaskBar = false;
    bool FHintTracking = true;
    bool FShowHint = true;
    bool FTerminated = false;
    int32_t FModalLevel = 0;
    std::u16string FHint;
    TControl* FHintControl = nullptr;
    TControl* FMouseControl = nullptr;
    TForm* FMainForm = nullptr;
};

// The application object of this module.
TApplication& Application();

} // namespace quillon::platform
