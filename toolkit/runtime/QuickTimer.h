// The toolkit's component timers: TQuickBaseTimer, TQuickCustomTimer and TQuickTimer.
//
// A ticking timer owns a system timer (platform/system/TimerQueue.h) whose routine runs away from
// the user-interface thread and only posts the tick message QM_TimerTick to the hidden
// timer window, one message window on the user-interface thread's event loop for all
// timers (wparam: the timer, lparam: the ticks coalesced into this one). The window's
// procedure calls OnTimer on the user-interface thread. Under the virtual clock the same
// routines run on the thread that advances time, at their exact due times.
//
// Routines:
//   plain (default)  every tick is posted, lparam 0.
//   coalescing       with NoOverflow: while a tick is pending (posted, its handler not yet
//                    returned) further ticks are only counted, so the queue never holds
//                    more than one tick of this timer and a slow handler runs back to back;
//                    the next tick posted carries the count.
//   video            with Mode QT_Video when the compositor gives frame timing: coalescing,
//                    and each next due time is aimed 2 ms after the vertical blank nearest
//                    to one interval from now, never more than 1.5 intervals away.
//
// StopTicking deletes the system timer (waiting for a running routine) and then takes this
// timer's queued ticks out of the queue, so no tick of a stopped timer reaches OnTimer.
// A timer may be destroyed, stopped or restarted from inside its own OnTimer.
//
// Owned by whoever makes it (a control, a form, the shared delay timer); made, used and
// destroyed on the user-interface thread only, while the toolkit runs (GfxModule.h).
#pragma once

#include <atomic>
#include <cstdint>

namespace quillon::platform {
class TEventLoop;
class TTimerQueue;
struct TMessage;
} // namespace quillon::platform

namespace quillon::toolkit::gfx {

class TQuickBaseTimer;

enum TQuickTimerMode { QT_Normal, QT_Video };

// The tick message of the hidden timer window.
constexpr uint32_t QM_TimerTick = 0x8FFC;

// A notify event as a method reference: code and object, compared by both (the shared delay
// timer tells its users apart that way). Of<&T::Method>(object) makes one.
struct TTimerEvent {
    using TCode = void (*)(void* object, TQuickBaseTimer& sender);
    TCode Code = nullptr;
    void* Object = nullptr;

    explicit operator bool() const { return Code != nullptr; }
    bool operator==(const TTimerEvent&) const = default;

    template <auto Method, class T>
    static TTimerEvent Of(T* object) {
        return {[](void* o, TQuickBaseTimer& sender) { (static_cast<T*>(o)->*Method)(sender); }, object};
    }
};

class TQuickBaseTimer {
public:
    TQuickBaseTimer(const TQuickBaseTimer&) = delete;
    TQuickBaseTimer& operator=(const TQuickBaseTimer&) = delete;
    virtual ~TQuickBaseTimer();

    TTimerEvent OnTimer;
    int32_t Interval() const { return FInterval; }
    // Inside OnTimer: the ticks coalesced into the one being delivered (its lparam).
    int32_t CoalescedTicks() const { return FDelivered; }
    bool TickPending() const { return FPending.load() != 0; }

protected:
    TQuickBaseTimer();

    int32_t FInterval = 100;               // milliseconds
    std::atomic<int32_t> FCoalesced{0};    // ticks counted since the last posted one
    std::atomic<int32_t> FPending{0};      // a tick is posted and its handler has not returned
    intptr_t FWindow = 0;                  // the hidden timer window, copied when ticking starts
    std::atomic<uint32_t> FSystemTimer{0}; // 0 while stopped
    platform::TEventLoop* FLoop = nullptr; // the loop the hidden window belongs to
    int32_t FDelivered = 0;

private:
    friend void DeliverTimerMessage(platform::TMessage& message);
    static bool IsLive(const TQuickBaseTimer* timer);
    TQuickBaseTimer* FNextLive = nullptr; // the list of every timer that exists
};

class TQuickCustomTimer : public TQuickBaseTimer {
public:
    TQuickCustomTimer() = default;
    // Stops and gives back a requested timer resolution.
    ~TQuickCustomTimer() override;

    // Virtual operations, in slot order.
    virtual bool StartTicking();
    virtual void StopTicking();

    // No change does nothing; otherwise the timer stops, and starts again when Enabled.
    void SetInterval(int32_t ms);
    TQuickTimerMode Mode() const { return FMode; }
    void SetMode(TQuickTimerMode mode) { FMode = mode; } // takes effect at the next start
    // Milliseconds of system timer resolution to request; -1 requests none.
    int32_t Resolution() const { return FResolution; }
    void SetResolution(int32_t ms);
    bool NoOverflow() const { return FNoOverflow; }
    void SetNoOverflow(bool on) { FNoOverflow = on; } // takes effect at the next start
    bool Enabled() const { return FEnabled; }
    bool Ticking() const { return FSystemTimer.load() != 0; }
    // The period requested from the system, -1 for none.
    int32_t RequestedPeriod() const { return FRequestedPeriod; }

protected:
    TQuickTimerMode FMode = QT_Normal;
    int32_t FResolution = -1;
    int32_t FRequestedPeriod = -1;
    int64_t FTicksPerInterval = 0; // clock microseconds per interval, for QT_Video
    bool FEnabled = false;
    bool FNoOverflow = false;

private:
    static void PlainTick(void* timer);
    static void CoalescingTick(void* timer);
    static void VideoTick(void* timer);
    platform::TTimerQueue* FQueue = nullptr;
};

class TQuickTimer : public TQuickCustomTimer {
public:
    // No change does nothing. On: the pending flag is cleared and Enabled becomes whether
    // ticking started. Off: ticking stops.
    void SetEnabled(bool on);
};

// The hidden timer window goes with the toolkit's stop (GfxModule.h); it is made again on
// the current event loop when a timer next starts.
void DestroyTimerWindow();

} // namespace quillon::toolkit::gfx
