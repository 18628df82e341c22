/*
 * Runs timer routines on a background thread, driven by the Windows timer queue or by a scheduling
 * loop of its own. FLock guards the entry list in both builds and is not held while a routine
 * runs, so routines can call back into the queue. In the loop build, callers edit the list and
 * signal FChanged, and ThreadMain looks for the earliest entry again. It signals FReturned after
 * each routine, which is what a waiting DeleteTimer needs.
 */
#include "platform/system/ThreadTimerQueue.h"

#include <algorithm>
#include <chrono>
#include <limits>

#ifdef _WIN32
#include <windows.h>
#endif

namespace quillon::platform {
namespace {

// Times that would overflow stop at this value; ThreadMain treats it as no due time at all.
constexpr int64_t Never = std::numeric_limits<int64_t>::max();

// Negative times count as 0, and 16 ms gives 16000000.
int64_t MsToNs(int64_t ms) {
    if (ms <= 0) return 0;
    return ms >= Never / 1000000 ? Never : ms * 1000000;
}

} // namespace

// The caller must hold FLock until the new entry is listed, or two timers could get the same id.
uint32_t TThreadTimerQueue::NextId() {
    // Ids skip 0 and any id still in use when the counter wraps.
    for (;;) {
        const uint32_t id = FNextId++;
        if (id == 0) continue;
        if (std::none_of(FEntries.begin(), FEntries.end(), [id](const TEntry* e) { return e->Id == id; }))
            return id;
    }
}

// A single shot that has fired still counts on Windows until it is deleted; elsewhere it leaves
// the list before its routine runs.
size_t TThreadTimerQueue::TimerCount() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FEntries.size();
}

TThreadTimerQueue::TThreadTimerQueue() = default;

#ifdef _WIN32

namespace {

// Whether this thread runs a routine now: deleting from a routine must not wait for it.
thread_local bool InRoutine = false;

// Rounds down to whole milliseconds and stays one below INFINITE, so Never becomes a wait of about
// 49.7 days.
DWORD ToDword(int64_t ns) {
    const int64_t ms = ns / 1000000;
    return ms >= 0xFFFFFFFE ? 0xFFFFFFFE : static_cast<DWORD>(ms);
}

// The flag is per thread, so a DeleteTimer from another thread still waits for the routine.
VOID CALLBACK RunEntry(PVOID parameter, BOOLEAN) {
    auto* entry = static_cast<TThreadTimerQueue::TEntry*>(parameter);
    InRoutine = true;
    entry->Routine(entry->Context);
    InRoutine = false;
}

} // namespace

TThreadTimerQueue::~TThreadTimerQueue() {
    std::vector<TEntry*> entries;
    {
        // The list is emptied under the lock but the timers are deleted outside it: each deletion
        // waits for a running routine, which may itself want FLock.
        std::lock_guard<std::mutex> lock(FLock);
        entries.swap(FEntries);
    }
    for (TEntry* e : entries) {
        DeleteTimerQueueTimer(nullptr, static_cast<HANDLE>(e->System), INVALID_HANDLE_VALUE);
        delete e;
    }
    for (TEntry* e : FGraveyard) delete e;
}

uint32_t TThreadTimerQueue::CreateTimer(int64_t dueMs, int64_t periodMs, TRoutine routine, void* context) {
    if (!routine) return 0;
    // With a due time of 0 the routine can start before CreateTimerQueueTimer returns. The lock
    // makes a ChangeTimer or DeleteTimer from it wait until the entry is listed with its handle.
    std::lock_guard<std::mutex> lock(FLock);
    // In this build DueNs holds the delay, not a point on the steady clock, and is read only to
    // create the timer.
    auto* entry = new TEntry{NextId(), MsToNs(dueMs), MsToNs(periodMs), routine, context, nullptr};
    HANDLE timer = nullptr;
    if (!CreateTimerQueueTimer(&timer, nullptr, &RunEntry, entry, ToDword(entry->DueNs), ToDword(entry->PeriodNs),
                               WT_EXECUTEINTIMERTHREAD)) {
        delete entry;
        return 0;
    }
    entry->System = timer;
    FEntries.push_back(entry);
    return entry->Id;
}

bool TThreadTimerQueue::ChangeTimer(uint32_t id, int64_t dueMs, int64_t periodMs) {
    std::lock_guard<std::mutex> lock(FLock);
    auto it = std::find_if(FEntries.begin(), FEntries.end(), [id](const TEntry* e) { return e->Id == id; });
    if (it == FEntries.end()) return false;
    return ChangeTimerQueueTimer(nullptr, static_cast<HANDLE>((*it)->System), ToDword(MsToNs(dueMs)),
                                 ToDword(MsToNs(periodMs))) != 0;
}

void TThreadTimerQueue::DeleteTimer(uint32_t id) {
    TEntry* entry = nullptr;
    {
        std::lock_guard<std::mutex> lock(FLock);
        auto it = std::find_if(FEntries.begin(), FEntries.end(), [id](const TEntry* e) { return e->Id == id; });
        if (it == FEntries.end()) return;
        entry = *it;
        // Once the entry is off the list, a second DeleteTimer for the same id finds nothing, so
        // it is freed once.
        FEntries.erase(it);
        // True inside any routine on this thread, so deleting a different timer from a routine
        // takes this path too.
        if (InRoutine) {
            // The timer thread cannot wait for itself; the entry stays valid until the queue goes.
            DeleteTimerQueueTimer(nullptr, static_cast<HANDLE>(entry->System), nullptr);
            FGraveyard.push_back(entry);
            return;
        }
    }
    // Waits until a running routine has returned; outside the lock, which routines may take.
    DeleteTimerQueueTimer(nullptr, static_cast<HANDLE>(entry->System), INVALID_HANDLE_VALUE);
    delete entry;
}

// Nothing to run: FThread is never started in this build.
void TThreadTimerQueue::ThreadMain() {}

#else

namespace {

int64_t SteadyNowNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// b must not be negative, or Never - b would itself overflow; MsToNs ensures that.
int64_t SaturatingAdd(int64_t a, int64_t b) { return a > Never - b ? Never : a + b; }

} // namespace

TThreadTimerQueue::~TThreadTimerQueue() {
    {
        // Setting FStop under the lock keeps ThreadMain from missing it between its test and its
        // wait. The join lets a running routine finish and must come before the entries are freed,
        // because the thread reads them.
        std::lock_guard<std::mutex> lock(FLock);
        FStop = true;
    }
    FChanged.notify_all();
    if (FThread.joinable()) FThread.join();
    for (TEntry* e : FEntries) delete e;
}

uint32_t TThreadTimerQueue::CreateTimer(int64_t dueMs, int64_t periodMs, TRoutine routine, void* context) {
    if (!routine) return 0;
    std::unique_lock<std::mutex> lock(FLock);
    if (FStop) return 0;
    // The new thread first takes FLock, so it sees FThreadId and the first entry already set.
    if (!FThread.joinable()) {
        try {
            FThread = std::thread([this] { ThreadMain(); });
            FThreadId = FThread.get_id();
        } catch (...) {
            return 0;
        }
    }
    const uint32_t id = NextId();
    FEntries.push_back(
        new TEntry{id, SaturatingAdd(SteadyNowNs(), MsToNs(dueMs)), MsToNs(periodMs), routine, context, nullptr});
    lock.unlock();
    FChanged.notify_all();
    return id;
}

bool TThreadTimerQueue::ChangeTimer(uint32_t id, int64_t dueMs, int64_t periodMs) {
    std::unique_lock<std::mutex> lock(FLock);
    auto it = std::find_if(FEntries.begin(), FEntries.end(), [id](const TEntry* e) { return e->Id == id; });
    if (it == FEntries.end()) return false;
    (*it)->DueNs = SaturatingAdd(SteadyNowNs(), MsToNs(dueMs));
    (*it)->PeriodNs = MsToNs(periodMs);
    const bool fromRoutine = std::this_thread::get_id() == FThreadId;
    lock.unlock();
    // The thread picks up the new schedule by itself when the change comes from a routine.
    if (!fromRoutine) FChanged.notify_all();
    return true;
}

void TThreadTimerQueue::DeleteTimer(uint32_t id) {
    std::unique_lock<std::mutex> lock(FLock);
    auto it = std::find_if(FEntries.begin(), FEntries.end(), [id](const TEntry* e) { return e->Id == id; });
    if (it != FEntries.end()) {
        delete *it;
        FEntries.erase(it);
    }
    // Waits even when the id is not listed, because a single shot is removed before its routine
    // runs. On the timer thread this wait would never end.
    if (std::this_thread::get_id() != FThreadId) FReturned.wait(lock, [&] { return FRunning != id; });
    // No notification: a thread that wakes for a deleted timer finds nothing due and sleeps.
}

void TThreadTimerQueue::ThreadMain() {
    std::unique_lock<std::mutex> lock(FLock);
    while (!FStop) {
        TEntry* due = nullptr;
        // The list is unsorted; among equal due times the entry listed first wins.
        for (TEntry* e : FEntries)
            if (!due || e->DueNs < due->DueNs) due = e;
        const int64_t now = SteadyNowNs();
        if (!due || due->DueNs == Never) {
            // After either wait the search starts over, since due may have been freed while the
            // lock was released.
            FChanged.wait(lock);
            FWakes.fetch_add(1, std::memory_order_relaxed);
            continue;
        }
        if (due->DueNs > now) {
            FChanged.wait_for(lock, std::chrono::nanoseconds(due->DueNs - now));
            FWakes.fetch_add(1, std::memory_order_relaxed);
            continue;
        }
        // Copied because the entry may be deleted as soon as the lock is released.
        const uint32_t id = due->Id;
        const TRoutine routine = due->Routine;
        void* const context = due->Context;
        if (due->PeriodNs == 0) {
            std::erase(FEntries, due);
            delete due;
        } else {
            // The next time is set before the routine runs, so a ChangeTimer from inside it has
            // the last word. With due 100, period 16 and now 103 (in ms) the next is 116; with now
            // 140, 116 has passed and it becomes 156.
            due->DueNs = SaturatingAdd(due->DueNs, due->PeriodNs);
            if (due->DueNs <= now) due->DueNs = SaturatingAdd(now, due->PeriodNs);
        }
        FRunning = id;
        lock.unlock();
        routine(context);
        lock.lock();
        FRunning = 0;
        FReturned.notify_all();
    }
}

#endif

} // namespace quillon::platform
