// The system timer queue under the virtual clock.
//
// Its routines stand for a timer thread, but they run on the thread that moves the virtual
// time: TEventLoop::AdvanceTo and SpendTime call FireDue at every due time they pass, so a
// routine runs exactly at its due time even while the user-interface side is busy (inside
// SpendTime). Owned by a virtual-clock event loop; used only on that loop's thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/system/TimerQueue.h"

namespace quillon::platform {

class TVirtualClock;

class TVirtualTimerQueue final : public TTimerQueue {
public:
    explicit TVirtualTimerQueue(TVirtualClock& clock) : FClock(clock) {}

    uint32_t CreateTimer(int64_t dueMs, int64_t periodMs, TRoutine routine, void* context) override;
    bool ChangeTimer(uint32_t id, int64_t dueMs, int64_t periodMs) override;
    void DeleteTimer(uint32_t id) override;

    // The earliest due time, or INT64_MAX when no timer is set.
    int64_t NextDue() const;
    // Runs every routine due now, each at most once, earliest first and ties in the order
    // their timers were set or last ran. Answers how many ran.
    size_t FireDue();
    size_t TimerCount() const { return FEntries.size(); }

private:
    struct TEntry {
        uint32_t Id;
        int64_t Due;
        int64_t Period;
        uint64_t Order;
        TRoutine Routine;
        void* Context;
    };

    TVirtualClock& FClock;
    std::vector<TEntry> FEntries;
    uint32_t FNextId = 1;
    uint64_t FNextOrder = 0;
};

} // namespace quillon::platform
