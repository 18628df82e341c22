// Pointer relocation: the process-wide service that lets a drag go on without end. While it
// runs, the cursor is hidden, each Read answers how far the pointer went since the last
// read, and a mouse pointer that leaves the wrap rectangle is carried to its opposite side,
// so the drag never meets the edge of the screen. End puts a mouse pointer back where the
// drag began and shows the cursor again.
//
// One owner at a time: Begin is refused while another control holds it. The multiplier is 3
// for touch and pen input (their drags cover less ground) and 1 for the mouse; the owner may
// force it (a wheel with wwFixedMoveSpeed). The wrap rectangle is the bounds of the monitor
// that holds the start point (within the hooks' clip rectangle when one is given), shrunk by
// 32 pixels on every side. The touch drift accumulator, the sideways motion of a touch or pen
// drag, lives here too, since it belongs to the one drag in progress.
//
// A host may hook in (TPointerRelocationHooks): hear of the start with its top-level window,
// read and set the cursor position, and give a clip rectangle. A hook that answers false is a
// failed system call: the relocation ends quietly, with the cursor shown. Without hooks the
// screen's cursor calls are used.
//
// The owner must end the relocation before it goes (a wheel does so on release and on
// destruction); a freed owner is also forgotten by free notification. User-interface thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/window/Component.h"
#include "platform/window/Control.h"
#include "platform/window/Handles.h"
#include "platform/window/Rect.h"
#include "platform/window/Screen.h"

namespace quillon::toolkit::controls {

struct TPointerRelocationHooks {
    // Told at Begin: the owner's top-level window and the start point (screen coordinates).
    std::function<void(platform::THandle topWindow, platform::TPoint point)> Began;
    // Reads the cursor position; false is a failure.
    std::function<bool(platform::TPoint& point)> GetCursorPos;
    // Moves the cursor; false is a failure.
    std::function<bool(platform::TPoint point)> SetCursorPos;
    // The cursor clip rectangle, when the system has one.
    std::function<std::optional<platform::TRect>()> ClipRect;
};

class TPointerRelocation : public platform::TComponent {
public:
    static constexpr int32_t WrapInset = 32;

    TPointerRelocation();
    ~TPointerRelocation() override;

    // Starts for owner at point (screen coordinates). Refused (false) while active.
    bool Begin(platform::TControl& owner, platform::TPoint point, platform::TShiftState shift);
    // The pointer's travel since the last read, (last - current) x multiplier on each axis:
    // positive when it went left and up. Zero when not active.
    platform::TPoint Read();
    // Ends it when owner holds it: a mouse pointer goes back to the start point, the cursor
    // is shown again.
    void End(const platform::TControl& owner);

    bool Active() const { return FOwner != nullptr; }
    platform::TControl* Owner() const { return FOwner; }
    int32_t Multiplier() const { return FMultiplier; }
    void SetMultiplier(int32_t value) { FMultiplier = value; }
    // Whether the drag came from touch or a pen (no wrapping, no return to the start).
    bool FromTouch() const { return FTouch; }
    const platform::TRect& WrapRect() const { return FWrapRect; }
    platform::TPoint StartPoint() const { return FStart; }

    // The touch drift accumulator (sideways motion of a touch or pen drag, in design pixels
    // times the multiplier).
    double Drift() const { return FDrift; }
    void SetDrift(double value) { FDrift = value; }

    TPointerRelocationHooks Hooks;

protected:
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

private:
    bool GetPos(platform::TPoint& point);
    bool SetPos(platform::TPoint point);
    // Ends without moving the pointer (a failure, or the owner is gone).
    void Abandon();

    platform::TControl* FOwner = nullptr;
    platform::TPoint FStart;
    platform::TPoint FLast;
    platform::TRect FWrapRect;
    int32_t FMultiplier = 1;
    bool FTouch = false;
    platform::TCursor FSavedScreenCursor = platform::crDefault;
    double FDrift = 0;
};

// The process's one relocation service, made on first use.
TPointerRelocation& PointerRelocation();

} // namespace quillon::toolkit::controls
