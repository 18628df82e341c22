// System timers: routines run on a timer thread, away from the user-interface thread.
//
// A timer runs its routine first after its due time and then every period (a period of 0
// makes a single shot). Routines must be short: they may only touch what they share with
// the user-interface thread through atomics and post messages to its event loop
// (TEventLoop::PostMessage is safe from any thread). Every call may be made from any thread,
// including from inside a routine (ChangeTimer from a routine reschedules its own timer).
// DeleteTimer waits until a running routine of that timer has returned, unless it is called
// from that routine itself; after it returns the routine never runs again.
//
// Each event loop hands out the queue that fits its clock (TEventLoop::SystemTimers): a
// thread under the real clock, the loop's own stepping under the virtual clock, where the
// routines run on the thread that advances time.
#pragma once

#include <cstdint>
#include <optional>

namespace quillon::platform {

class TTimerQueue {
public:
    using TRoutine = void (*)(void* context);

    // Answers the timer's id, never 0; 0 when the timer cannot be made. Negative times are
    // taken as 0.
    virtual uint32_t CreateTimer(int64_t dueMs, int64_t periodMs, TRoutine routine, void* context) = 0;
    // New due time (from now) and period; answers false for an unknown id.
    virtual bool ChangeTimer(uint32_t id, int64_t dueMs, int64_t periodMs) = 0;
    virtual void DeleteTimer(uint32_t id) = 0;

protected:
    ~TTimerQueue() = default;
};

// The system timer resolution, in milliseconds. Windows rounds its timers to this period;
// elsewhere timers are as fine as the kernel makes them and nothing is requested.
struct TTimerResolutionRange {
    int32_t MinMs;
    int32_t MaxMs;
};
// What the system allows, or nothing when it does not say.
std::optional<TTimerResolutionRange> TimerResolutionRange();
// Starts and ends a request for a finer period; every begin needs one end with the same value.
bool BeginTimerResolution(int32_t periodMs);
void EndTimerResolution(int32_t periodMs);

} // namespace quillon::platform
