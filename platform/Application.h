// The application object of the window framework: one per loaded module.
//
// It carries what the framework shares process-wide: the application window handle, the
// idle handler that runs whenever the event loop runs out of messages, the hint-change
// handler, the request that answers the main form's window handle, and the framework's
// switches (main form on the task bar, idle-time hint tracking). Owned by the module;
// used on the user-interface thread only.
#pragma once

#include <cstdint>
#include <functional>

namespace quillon::platform {

class TApplication {
public:
    // Done: the framework's idle-done flag; a handler may leave it unchanged.
    using TOnIdle = std::function<void(TApplication& sender, bool& done)>;
    using TOnHint = std::function<void(TApplication& sender)>;
    using TOnGetMainFormHandle = std::function<intptr_t(TApplication& sender)>;

    intptr_t Handle() const { return FHandle; }
    void SetHandle(intptr_t handle) { FHandle = handle; }

    bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
    void SetMainFormOnTaskBar(bool on) { FMainFormOnTaskBar = on; }

    // The framework's own tracking of the control under the mouse for hints.
    bool HintTracking() const { return FHintTracking; }
    void SetHintTracking(bool on) { FHintTracking = on; }

    TOnIdle OnIdle;
    TOnHint OnHint;
    TOnGetMainFormHandle OnGetMainFormHandle;

    // Runs the idle handler; answers the idle-done flag (true unless the handler cleared it).
    bool Idle();
    void HintChanged();
    intptr_t MainFormHandle();

private:
    intptr_t FHandle = 0;
    bool FMainFormOnTaskBar = false;
    bool FHintTracking = true;
};

// The application object of this module.
TApplication& Application();

} // namespace quillon::platform
