/*
 * Runs a message queue, message windows and loop timers on one clock. Posted messages enter a
 * locked ring that other threads may fill; a pass drains it, fires the due timers, repeats if
 * those posted more, and then calls the idle handler. Windows and timers have no lock, so they
 * belong to the thread that runs the loop. With a real clock the loop sleeps between passes until
 * a message or the next due time; with a virtual clock it never sleeps, and the advancing calls
 * move time from one due time to the next.
 */
#include "platform/system/EventLoop.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/system/ThreadTimerQueue.h"
#include "platform/system/VirtualTimerQueue.h"

namespace quillon::platform {
namespace {

constexpr int64_t Never = std::numeric_limits<int64_t>::max();
constexpr size_t InitialQueueCapacity = 64;

// Never doubles as "no deadline", so a sum past the maximum becomes Never instead of wrapping into
// the past. Only a positive b is guarded.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    if (b > 0 && a > Never - b) return Never;
    return a + b;
}

} // namespace

// Exactly one of the two system timer queues is made, chosen by the clock, and SystemTimers relies
// on that.
TEventLoop::TEventLoop(TClock& clock)
    : FClock(clock), FVirtualClock(clock.AsVirtual()), FRing(InitialQueueCapacity) {
    if (FVirtualClock)
        FVirtualTimers = std::make_unique<TVirtualTimerQueue>(*FVirtualClock);
    else
        FThreadTimers = std::make_unique<TThreadTimerQueue>();
}

TEventLoop::~TEventLoop() {
    // The timer thread posts into the queue, so it ends first.
    FThreadTimers.reset();
    FVirtualTimers.reset();
}

// The queue.

void TEventLoop::PostMessage(const TMessage& message) {
    {
        std::lock_guard<std::mutex> lock(FQueueLock);
        if (FCount == FRing.size()) {
            // Grows to twice the size, keeping the order; the only allocation of the queue.
            std::vector<TMessage> bigger(FRing.size() * 2);
            // Unrolls the ring so the oldest message lands at index 0. With 64 full slots and the
            // head at 10, slot 10 goes to 0 and slot 9 to 63.
            for (size_t i = 0; i < FCount; ++i) bigger[i] = FRing[(FHead + i) % FRing.size()];
            FRing.swap(bigger);
            FHead = 0;
        }
        FRing[(FHead + FCount) % FRing.size()] = message;
        ++FCount;
    }
    // Notified after the lock is released, so the woken thread does not at once block on it.
    FPosted.notify_one();
    if (TLoopWaker* waker = FWaker.load(std::memory_order_seq_cst)) waker->Wake();
}

void TEventLoop::PostQuit(int32_t exitCode) {
    TMessage quit;
    quit.Msg = QM_Quit;
    // Through uint32_t, so a negative code survives: -1 travels as 0xFFFFFFFF and ProcessMessages
    // turns it back into -1.
    quit.WParam = static_cast<uintptr_t>(static_cast<uint32_t>(exitCode));
    PostMessage(quit);
}

size_t TEventLoop::PendingMessages() const {
    std::lock_guard<std::mutex> lock(FQueueLock);
    return FCount;
}

// Compacts the ring in place and keeps the order. The write position never passes the read
// position, so no unread message is overwritten: from A, B, C with B matching, C moves to the
// second place and the count becomes 2.
size_t TEventLoop::RemoveMessages(intptr_t window, uint32_t msg, uintptr_t wparam) {
    std::lock_guard<std::mutex> lock(FQueueLock);
    const size_t size = FRing.size();
    size_t kept = 0;
    for (size_t i = 0; i < FCount; ++i) {
        const TMessage& m = FRing[(FHead + i) % size];
        if (m.Window == window && m.Msg == msg && m.WParam == wparam) continue;
        FRing[(FHead + kept) % size] = m;
        ++kept;
    }
    const size_t removed = FCount - kept;
    FCount = kept;
    return removed;
}

size_t TEventLoop::RemoveMessages(intptr_t window) {
    std::lock_guard<std::mutex> lock(FQueueLock);
    const size_t size = FRing.size();
    size_t kept = 0;
    for (size_t i = 0; i < FCount; ++i) {
        const TMessage& m = FRing[(FHead + i) % size];
        if (m.Window == window) continue;
        FRing[(FHead + kept) % size] = m;
        ++kept;
    }
    const size_t removed = FCount - kept;
    FCount = kept;
    return removed;
}

bool TEventLoop::TakeMessage(TMessage& message) {
    std::lock_guard<std::mutex> lock(FQueueLock);
    if (FCount == 0) return false;
    message = FRing[FHead];
    FHead = (FHead + 1) % FRing.size();
    --FCount;
    return true;
}

// Windows.

intptr_t TEventLoop::CreateMessageWindow(TWindowProc proc) {
    const intptr_t handle = FNextWindow++;
    FWindows.push_back(std::make_unique<TWindow>(TWindow{handle, false, std::move(proc)}));
    return handle;
}

void TEventLoop::DestroyMessageWindow(intptr_t window) {
    for (auto& w : FWindows) {
        if (w->Handle == window && !w->Destroyed) {
            // Only marked here, because the window's own procedure may be the caller; erasing it
            // now would destroy a function that is still running.
            w->Destroyed = true;
            FSweepDue = true;
        }
    }
    Sweep();
}

// A message for no window, or for one that is unknown or destroyed, goes to the general handler.
// The procedure's address stays valid even if it creates windows, since each record has its own
// heap allocation and only the vector of pointers grows.
void TEventLoop::Dispatch(TMessage& message) {
    TWindowProc* proc = &FHandler;
    if (message.Window != 0) {
        for (auto& w : FWindows) {
            if (w->Handle == message.Window && !w->Destroyed) {
                proc = &w->Proc;
                break;
            }
        }
    }
    if (!*proc) return;
    // The depth counts nested calls, so a SendMessage from inside a procedure does not sweep; the
    // outermost call does.
    ++FRunDepth;
    (*proc)(message);
    --FRunDepth;
    Sweep();
}

intptr_t TEventLoop::SendMessage(TMessage& message) {
    Dispatch(message);
    return message.Result;
}

// Erases destroyed windows and killed timers, but only when no procedure is on the stack, which
// also keeps the iterations and pointers of outer calls valid.
void TEventLoop::Sweep() {
    if (FRunDepth != 0 || !FSweepDue) return;
    FSweepDue = false;
    std::erase_if(FWindows, [](const std::unique_ptr<TWindow>& w) { return w->Destroyed; });
    std::erase_if(FTimers, [](const std::unique_ptr<TTimer>& t) { return t->Killed; });
}

// Loop timers.

uint32_t TEventLoop::SetTimer(int64_t intervalMs, TTimerProc proc) {
    const int64_t interval = std::max<int64_t>(1, intervalMs);
    uint32_t id = 0;
    // After the counter wraps, 0 and ids still in use by live timers are skipped.
    do {
        id = FNextTimerId++;
    } while (id == 0 || std::any_of(FTimers.begin(), FTimers.end(), [id](const std::unique_ptr<TTimer>& t) {
                 return t->Id == id && !t->Killed;
             }));
    FTimers.push_back(std::make_unique<TTimer>(
        TTimer{id, interval, SaturatingAdd(FClock.NowMs(), interval), FNextOrder++, false, std::move(proc)}));
    ++FLiveTimers;
    return id;
}

bool TEventLoop::KillTimer(uint32_t id) {
    for (auto& t : FTimers) {
        if (t->Id == id && !t->Killed) {
            t->Killed = true;
            --FLiveTimers;
            FSweepDue = true;
            Sweep();
            return true;
        }
    }
    return false;
}

int64_t TEventLoop::NextTimerDue() const {
    int64_t next = Never;
    for (const auto& t : FTimers)
        if (!t->Killed) next = std::min(next, t->Due);
    return next;
}

size_t TEventLoop::FireDueTimers() {
    size_t fired = 0;
    // Every timer fires at most once a pass: those that fired, and those set meanwhile,
    // carry an order from this pass on. The clock is read afresh for each, since a busy
    // procedure may have let time pass.
    const uint64_t passStart = FNextOrder;
    for (;;) {
        const int64_t now = FClock.NowMs();
        TTimer* due = nullptr;
        for (const auto& t : FTimers) {
            // A due time saturated to Never does not fire, even if the clock itself has reached
            // the maximum.
            if (t->Killed || t->Due > now || t->Due == Never || t->Order >= passStart) continue;
            if (!due || t->Due < due->Due || (t->Due == due->Due && t->Order < due->Order)) due = t.get();
        }
        if (!due) return fired;
        // The next due time follows the schedule, not the moment of firing, so small delays do not
        // add up. With due 100 and interval 10, firing at 105 gives 110; firing at 135 gives 110
        // first, which is past, and so 145.
        due->Due = SaturatingAdd(due->Due, due->Interval);
        if (due->Due <= now) due->Due = SaturatingAdd(now, due->Interval); // late: once, no burst
        due->Order = FNextOrder++;
        ++FRunDepth;
        due->Proc();
        --FRunDepth;
        Sweep();
        ++fired;
    }
}

// Passes.

size_t TEventLoop::ProcessMessages() {
    size_t delivered = 0;
    for (;;) {
        TMessage message;
        while (TakeMessage(message)) {
            // Quit ends the pass at once: later messages stay queued, and neither timers nor the
            // idle handler run. It is not counted as delivered.
            if (message.Msg == QM_Quit && message.Window == 0) {
                FQuit = true;
                FExitCode = static_cast<int32_t>(static_cast<uint32_t>(message.WParam));
                return delivered;
            }
            Dispatch(message);
            ++delivered;
        }
        const size_t fired = FireDueTimers();
        delivered += fired;
        // Another round is needed only when timers fired and left messages behind, so those are
        // delivered before idle.
        if (fired == 0 || PendingMessages() == 0) break;
    }
    if (FIdle) {
        ++FRunDepth;
        FIdle();
        --FRunDepth;
        Sweep();
    }
    return delivered;
}

void TEventLoop::WaitForWork(int64_t maxWaitMs) {
    if (FVirtualClock) return;
    const int64_t now = FClock.NowMs();
    int64_t deadline = maxWaitMs < 0 ? Never : SaturatingAdd(now, maxWaitMs);
    deadline = std::min(deadline, NextTimerDue());
    std::unique_lock<std::mutex> lock(FQueueLock);
    // An endless wait has its own branch, as Never minus now would be far too long a duration for
    // wait_for. The predicate covers a message posted before the lock was taken, and spurious
    // wakeups.
    if (deadline == Never) {
        FPosted.wait(lock, [this] { return FCount != 0; });
    } else if (deadline > now) {
        FPosted.wait_for(lock, std::chrono::milliseconds(deadline - now), [this] { return FCount != 0; });
    }
}

// Answers 0 for do not wait and -1 for no limit. At 1000 with a maximum of 50 and a timer due at
// 1020 it gives 20.
int64_t TEventLoop::WaitLimitMs(int64_t maxWaitMs) const {
    if (FVirtualClock || PendingMessages() != 0) return 0;
    const int64_t now = FClock.NowMs();
    int64_t deadline = maxWaitMs < 0 ? Never : SaturatingAdd(now, maxWaitMs);
    deadline = std::min(deadline, NextTimerDue());
    if (deadline == Never) return -1;
    return std::max<int64_t>(0, deadline - now);
}

int32_t TEventLoop::Run() {
    // Virtual time does not pass by waiting, so one pass is all that can be done.
    if (FVirtualClock) {
        ProcessMessages();
        return FExitCode;
    }
    // A quit taken by an earlier pass outside this call must not end the new run.
    FQuit = false;
    for (;;) {
        ProcessMessages();
        if (FQuit) break;
        WaitForWork(-1);
    }
    FQuit = false;
    return FExitCode;
}

TTimerQueue& TEventLoop::SystemTimers() {
    if (FVirtualTimers) return *FVirtualTimers;
    return *FThreadTimers;
}

// The virtual clock.

bool TEventLoop::AdvanceTo(int64_t t) {
    // Stops at each due time on the way, so procedures see their own time on the clock. A 10 ms
    // timer set at 0 and advanced to 25 fires at 10 and 20, and the last pass runs at 25.
    if (!FVirtualClock) return false;
    for (;;) {
        const int64_t next = std::min(NextTimerDue(), FVirtualTimers->NextDue());
        if (next > t || next == Never) break;
        FVirtualClock->SetNow(next);
        FVirtualTimers->FireDue();
        ProcessMessages();
    }
    FVirtualClock->SetNow(t);
    FVirtualTimers->FireDue();
    ProcessMessages();
    return true;
}

bool TEventLoop::AdvanceBy(int64_t ms) {
    if (!FVirtualClock) return false;
    return AdvanceTo(SaturatingAdd(FVirtualClock->NowMs(), std::max<int64_t>(0, ms)));
}

// Lets time pass as a busy procedure would: system timers fire on the way, but no messages or loop
// timers are handled. A 10 ms loop timer due at 10 fires once in the first pass after 35 ms are
// spent from 0, and is next due at 45.
bool TEventLoop::SpendTime(int64_t ms) {
    if (!FVirtualClock) return false;
    const int64_t target = SaturatingAdd(FVirtualClock->NowMs(), std::max<int64_t>(0, ms));
    for (;;) {
        const int64_t next = FVirtualTimers->NextDue();
        if (next > target || next == Never) break;
        FVirtualClock->SetNow(next);
        FVirtualTimers->FireDue();
    }
    FVirtualClock->SetNow(target);
    return true;
}

} // namespace quillon::platform
