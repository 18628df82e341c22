/*
 * Runs timer routines on one worker thread, which CreateTimer starts on first need and the
 * destructor joins. FLock guards the entries, the stop flag and the id of the running routine. The
 * worker looks for the earliest entry, sleeps on FChanged until it is due or something changes,
 * and calls the routine with the lock released, so that a routine can create, change or delete
 * timers itself.
 */
#include "platform/ThreadTimerQueue.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace quillon::platform {
namespace {

constexpr int64_t Never = std::numeric_limits<int64_t>::max();

int64_t SteadyNowNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t MsToNs(int64_t ms) {
    if (ms <= 0) return 0;
    // Times too large for nanoseconds become Never, and SaturatingAdd keeps them there; ThreadMain
    // does not pick such an entry until ChangeTimer gives it an earlier time.
    return ms >= Never / 1000000 ? Never : ms * 1000000;
}

int64_t SaturatingAdd(int64_t a, int64_t b) { return a > Never - b ? Never : a + b; }

} // namespace

TThreadTimerQueue::TThreadTimerQueue() = default;

TThreadTimerQueue::~TThreadTimerQueue() {
    {
        std::lock_guard<std::mutex> lock(FLock);
        FStop = true;
    }
    FChanged.notify_all();
    if (FThread.joinable()) FThread.join();
}

uint32_t TThreadTimerQueue::NextId() {
    // Ids skip 0 and any id still in use when the counter wraps.
    for (;;) {
        const uint32_t id = FNextId++;
        if (id == 0) continue;
        if (std::none_of(FEntries.begin(), FEntries.end(), [id](const TEntry& e) { return e.Id == id; }))
            return id;
    }
}

uint32_t TThreadTimerQueue::CreateTimer(int64_t dueMs, int64_t periodMs, TRoutine routine, void* context) {
    if (!routine) return 0;
    std::unique_lock<std::mutex> lock(FLock);
    if (FStop) return 0;
    if (!FThread.joinable()) {
        try {
            // The new thread blocks on FLock until this call unlocks it, so FThreadId and the
            // first entry are in place before its first scan.
            FThread = std::thread([this] { ThreadMain(); });
            FThreadId = FThread.get_id();
        } catch (...) {
            return 0;
        }
    }
    const uint32_t id = NextId();
    FEntries.push_back({id, SaturatingAdd(SteadyNowNs(), MsToNs(dueMs)), MsToNs(periodMs), routine, context});
    lock.unlock();
    FChanged.notify_all();
    return id;
}

bool TThreadTimerQueue::ChangeTimer(uint32_t id, int64_t dueMs, int64_t periodMs) {
    std::unique_lock<std::mutex> lock(FLock);
    auto it = std::find_if(FEntries.begin(), FEntries.end(), [id](const TEntry& e) { return e.Id == id; });
    if (it == FEntries.end()) return false;
    it->DueNs = SaturatingAdd(SteadyNowNs(), MsToNs(dueMs));
    it->PeriodNs = MsToNs(periodMs);
    const bool fromRoutine = std::this_thread::get_id() == FThreadId;
    lock.unlock();
    // The thread picks up the new schedule by itself when the change comes from a routine.
    if (!fromRoutine) FChanged.notify_all();
    return true;
}

void TThreadTimerQueue::DeleteTimer(uint32_t id) {
    std::unique_lock<std::mutex> lock(FLock);
    std::erase_if(FEntries, [id](const TEntry& e) { return e.Id == id; });
    // Other threads wait until a running routine of this timer has returned, after which its
    // context is no longer in use. A routine deleting its own timer must not wait, as it would
    // wait for itself.
    if (std::this_thread::get_id() != FThreadId)
        FReturned.wait(lock, [&] { return FRunning != id; });
    // No notification: a thread that wakes for a deleted timer finds nothing due and sleeps.
}

size_t TThreadTimerQueue::TimerCount() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FEntries.size();
}

void TThreadTimerQueue::ThreadMain() {
    std::unique_lock<std::mutex> lock(FLock);
    while (!FStop) {
        int64_t earliest = Never;
        size_t index = 0;
        for (size_t i = 0; i < FEntries.size(); ++i) {
            if (FEntries[i].DueNs < earliest) {
                earliest = FEntries[i].DueNs;
                index = i;
            }
        }
        const int64_t now = SteadyNowNs();
        if (earliest == Never) {
            FChanged.wait(lock);
            FWakes.fetch_add(1, std::memory_order_relaxed);
            continue;
        }
        if (earliest > now) {
            FChanged.wait_for(lock, std::chrono::nanoseconds(earliest - now));
            FWakes.fetch_add(1, std::memory_order_relaxed);
            continue;
        }
        TEntry& entry = FEntries[index];
        const uint32_t id = entry.Id;
        const TRoutine routine = entry.Routine;
        void* const context = entry.Context;
        // A one-shot entry is gone before its routine runs, so ChangeTimer on its own id answers
        // false there.
        if (entry.PeriodNs == 0) {
            FEntries.erase(FEntries.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            entry.DueNs = SaturatingAdd(entry.DueNs, entry.PeriodNs);
            // Missed periods are dropped: due 100, period 10 and now 135 give 110, which is past,
            // so the next due time is 145.
            if (entry.DueNs <= now) entry.DueNs = SaturatingAdd(now, entry.PeriodNs);
        }
        FRunning = id;
        lock.unlock();
        routine(context);
        lock.lock();
        FRunning = 0;
        FReturned.notify_all();
    }
}

} // namespace quillon::platform
