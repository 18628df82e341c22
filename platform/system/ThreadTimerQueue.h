// The system timer queue under the real clock: one thread runs the routines of all timers.
//
// On Windows that thread is the system's own timer-queue thread (CreateTimerQueueTimer with
// the routine run in the timer thread), which needs no joining when the library unloads
// (joining a thread of ours from a DLL's unload would wait on the loader lock forever).
// Elsewhere it is a thread of ours that starts with the first timer and sleeps without a
// deadline while no timer exists, so an idle queue never wakes. Timers keep their schedule:
// a routine due every 16 ms runs at start + 16 k, not 16 ms after the previous run ended;
// a routine that falls more than a period behind runs once and the schedule restarts from
// then, never in a burst. The owner (an event loop) destroys the queue on the thread that
// made it; the destructor deletes the remaining timers and ends our thread. All other
// calls: any thread (see TimerQueue.h).
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/system/TimerQueue.h"

namespace quillon::platform {

class TThreadTimerQueue final : public TTimerQueue {
public:
    TThreadTimerQueue();
    ~TThreadTimerQueue();
    TThreadTimerQueue(const TThreadTimerQueue&) = delete;
    TThreadTimerQueue& operator=(const TThreadTimerQueue&) = delete;

    uint32_t CreateTimer(int64_t dueMs, int64_t periodMs, TRoutine routine, void* context) override;
    bool ChangeTimer(uint32_t id, int64_t dueMs, int64_t periodMs) override;
    void DeleteTimer(uint32_t id) override;

    // How often our timer thread has woken up since it started (for the idle-cost
    // benchmark); always 0 on Windows, whose timer thread is the system's.
    uint64_t WakeCount() const { return FWakes.load(std::memory_order_relaxed); }
    size_t TimerCount() const;

    struct TEntry {
        uint32_t Id;
        int64_t DueNs;    // on the steady clock
        int64_t PeriodNs; // 0: single shot
        TRoutine Routine;
        void* Context;
        void* System;     // Windows: the system timer's handle
    };

private:
    void ThreadMain();
    uint32_t NextId();

    mutable std::mutex FLock;
    std::condition_variable FChanged;  // timers changed or the queue stops
    std::condition_variable FReturned; // a routine has returned
    std::vector<TEntry*> FEntries;     // owned
    std::vector<TEntry*> FGraveyard;   // Windows: deleted from a routine, freed with the queue
    std::thread FThread;
    std::thread::id FThreadId;
    uint32_t FRunning = 0; // id of the timer whose routine runs now
    uint32_t FNextId = 1;
    bool FStop = false;
    std::atomic<uint64_t> FWakes{0};
};

} // namespace quillon::platform
