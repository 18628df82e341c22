/*
 * Delivers posted messages, fires timers and runs the idle hook on the calling thread. A pass
 * empties the queue first, including what the handler posts meanwhile, and then fires the due
 * timers; a message posted by a timer proc therefore waits for the next pass. AdvanceTo repeats
 * such passes at successive due times.
 */
#include "platform/EventLoop.h"

#include <algorithm>
#include <limits>

namespace quillon::platform {

uint32_t TEventLoop::SetTimer(int64_t intervalMs, TTimerProc proc) {
    const int64_t interval = std::max<int64_t>(1, intervalMs);
    const uint32_t id = FNextTimerId++;
    FTimers.push_back({id, interval, FClock.NowMs() + interval, FNextOrder++, std::move(proc)});
    return id;
}

void TEventLoop::KillTimer(uint32_t id) {
    std::erase_if(FTimers, [id](const TTimer& t) { return t.Id == id; });
}

size_t TEventLoop::FireDueTimers() {
    size_t fired = 0;
    const int64_t now = FClock.NowMs();
    for (;;) {
        // Earliest due first, ties in the order the timers were set. A timer proc may set
        // or kill timers, so the list is searched afresh for every tick.
        auto due = FTimers.end();
        for (auto it = FTimers.begin(); it != FTimers.end(); ++it) {
            if (it->Due > now) continue;
            if (due == FTimers.end() || it->Due < due->Due ||
                (it->Due == due->Due && it->Order < due->Order))
                due = it;
        }
        if (due == FTimers.end()) return fired;
        // Rescheduling and copying the proc come before the call, because the proc may set or kill
        // timers and so invalidate the iterator. With interval 10, due 20 and now 47, 30 is
        // already past, so the next due time is 57.
        due->Due += due->Interval;
        if (due->Due <= now) due->Due = now + due->Interval; // a late timer does not burst
        due->Order = FNextOrder++;
        TTimerProc proc = due->Proc;
        proc();
        ++fired;
    }
}

size_t TEventLoop::ProcessMessages() {
    size_t delivered = 0;
    while (!FQueue.empty()) {
        const TMessage message = FQueue.front();
        FQueue.pop_front();
        if (FHandler) FHandler(message);
        ++delivered;
    }
    delivered += FireDueTimers();
    if (FIdle) FIdle();
    return delivered;
}

void TEventLoop::AdvanceTo(TVirtualClock& clock, int64_t t) {
    for (;;) {
        int64_t next = std::numeric_limits<int64_t>::max();
        for (const TTimer& timer : FTimers) next = std::min(next, timer.Due);
        if (next > t) break;
        clock.SetNow(next);
        ProcessMessages();
    }
    // This last pass delivers waiting messages even when no timer was due.
    clock.SetNow(t);
    ProcessMessages();
}

} // namespace quillon::platform
