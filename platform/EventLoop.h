// The user-interface event loop.
//
// Rules: one loop per user-interface thread, and everything it runs runs on that thread.
// Messages keep the (message, wparam, lparam) shape of the window system. A posted message
// is delivered by ProcessMessages in the order it was posted; timers fire when the clock
// reaches their due time, earliest first, ties in the order they were set. When a pass
// finds nothing more to deliver, the idle hook runs once (the application object's idle
// handling hangs there).
//
// Under the virtual clock nothing happens by itself: AdvanceTo(t) moves the clock step by
// step to every due time up to t, delivering messages and firing timers in order, so every
// repeat interval and animation is exact. Under the real clock a host pumps the loop.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Clock.h"

namespace quillon::platform {

struct TMessage {
    intptr_t Window = 0; // target window handle, 0 for the thread
    uint32_t Msg = 0;
    uintptr_t WParam = 0;
    intptr_t LParam = 0;
};

class TEventLoop {
public:
    using TMessageHandler = std::function<void(const TMessage&)>;
    using TTimerProc = std::function<void()>;
    using TIdleHook = std::function<void()>;

    explicit TEventLoop(TClock& clock) : FClock(clock) {}

    TClock& Clock() const { return FClock; }

    void SetMessageHandler(TMessageHandler handler) { FHandler = std::move(handler); }
    void SetIdleHook(TIdleHook hook) { FIdle = std::move(hook); }

    void PostMessage(const TMessage& message) { FQueue.push_back(message); }
    size_t PendingMessages() const { return FQueue.size(); }

    // A repeating timer; answers its id (never 0). Interval below 1 ms is taken as 1 ms.
    uint32_t SetTimer(int64_t intervalMs, TTimerProc proc);
    void KillTimer(uint32_t id);

    // Delivers every queued message and fires the timers that are due now, then runs the
    // idle hook once. Answers the number of messages and timer ticks delivered.
    size_t ProcessMessages();

    // Virtual clock only: moves time forward to t, stopping at every due timer.
    void AdvanceTo(TVirtualClock& clock, int64_t t);

private:
    struct TTimer {
        uint32_t Id;
        int64_t Interval;
        int64_t Due;
        uint64_t Order;
        TTimerProc Proc;
    };
    size_t FireDueTimers();

    TClock& FClock;
    TMessageHandler FHandler;
    TIdleHook FIdle;
    std::deque<TMessage> FQueue;
    std::vector<TTimer> FTimers;
    uint32_t FNextTimerId = 1;
    uint64_t FNextOrder = 0;
};

} // namespace quillon::platform
