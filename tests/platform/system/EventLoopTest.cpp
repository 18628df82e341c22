// The event loop: passes and their order, message windows and results, loop timers on their
// edge cases, the system timer queues under both clocks, posting from other threads, and a
// tick path that allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/EventLoop.h"
#include "platform/system/ThreadTimerQueue.h"
#include "platform/system/TimerQueue.h"
// This program's counting allocator is defined here.
#define QUILLON_DEFINE_ALLOCATION_COUNTER
#include "tests/support/AllocationCount.h"


namespace quillon::test {

namespace {

using namespace platform;
using TLog = std::vector<std::string>;

// Tags a log entry with the clock's current time, as in "fast@10", so one comparison of the whole
// log checks both the order of events and when each happened.
std::string At(const char* what, const TClock& clock) { return std::string(what) + "@" + std::to_string(clock.NowMs()); }

TEST(EventLoop, VirtualTimeFiresTimersInOrderAndIdlesAfterEachPass) {
    TVirtualClock clock;
    TEventLoop loop(clock);
    TLog log;
    loop.SetMessageHandler([&](TMessage& m) { log.push_back("msg " + std::to_string(m.Msg)); });
    loop.SetIdleHook([&] { log.push_back(At("idle", clock)); });
    const uint32_t fast = loop.SetTimer(10, [&] { log.push_back(At("fast", clock)); });
    loop.SetTimer(25, [&] { log.push_back(At("slow", clock)); });
    loop.PostMessage({0, 15, 0, 0});
    EXPECT_EQ(loop.ProcessMessages(), 1u);
    EXPECT_TRUE(loop.AdvanceTo(30));
    // The first two entries come from ProcessMessages at time 0. AdvanceTo then stops at each due
    // time (10, 20, 25, 30) and runs a pass that ends in the idle hook. The second "idle@30" is a
    // closing pass at the target itself, made even though nothing was left to fire.
    EXPECT_EQ(log, (TLog{"msg 15", "idle@0", "fast@10", "idle@10", "fast@20", "idle@20", "slow@25", "idle@25",
                         "fast@30", "idle@30", "idle@30"}));
    EXPECT_TRUE(loop.KillTimer(fast));
    // The id is already gone, so a second kill reports false and changes nothing.
    EXPECT_FALSE(loop.KillTimer(fast));
    log.clear();
    loop.AdvanceBy(20);
    // Time moves from 30 to 50. The slow timer fired at 25 and is next due at 50; the killed one
    // leaves no trace at 40 or 50.
    EXPECT_EQ(log, (TLog{"slow@50", "idle@50", "idle@50"}));
}

TEST(EventLoop, MessagesReachTheirWindowAndCarryAResult) {
    TVirtualClock clock;
    TEventLoop loop(clock);
    TLog log;
    // Fallback for messages without a living window. Its result of -1 differs from the window's
    // doubled WParam, so the value returned by SendMessage shows who handled the message.
    loop.SetMessageHandler([&](TMessage& m) {
        log.push_back("thread " + std::to_string(m.Msg));
        m.Result = -1;
    });
    const intptr_t window = loop.CreateMessageWindow([&](TMessage& m) {
        log.push_back("window " + std::to_string(m.Msg) + " " + std::to_string(m.WParam));
        m.Result = static_cast<intptr_t>(m.WParam) * 2;
    });
    EXPECT_NE(window, 0);
    TMessage sent{window, 7, 21, 0};
    // Sending runs the handler before the call returns: 21 * 2 comes back as the return value and
    // also stays in the caller's own message.
    EXPECT_EQ(loop.SendMessage(sent), 42);
    EXPECT_EQ(sent.Result, 42);
    TMessage toThread{0, 8, 0, 0};
    EXPECT_EQ(loop.SendMessage(toThread), -1);

    loop.PostMessage({window, 1, 5, 0});
    loop.PostMessage({window + 100, 2, 0, 0}); // no such window: the thread's handler
    // Message 1 was queued while the window still lived, yet the log shows it as "thread 1". The
    // receiver is looked up at delivery, not at posting.
    loop.DestroyMessageWindow(window);
    loop.PostMessage({window, 3, 0, 0}); // a destroyed window's messages go there too
    loop.ProcessMessages();
    EXPECT_EQ(log, (TLog{"window 7 21", "thread 8", "thread 1", "thread 2", "thread 3"}));
    EXPECT_NE(loop.CreateMessageWindow([](TMessage&) {}), window); // handles are not reused
}

TEST(EventLoop, AWindowMayDestroyItselfAndSendToItselfWhileHandling) {
    TVirtualClock clock;
    TEventLoop loop(clock);
    int calls = 0;
    // Declared before the handler and captured by reference, because the handle is known only once
    // CreateMessageWindow has returned.
    intptr_t window = 0;
    window = loop.CreateMessageWindow([&](TMessage& m) {
        ++calls;
        if (m.Msg == 1) {
            TMessage inner{window, 2, 0, 0};
            // A nested send enters this same handler a second time while the outer call is still
            // running, and its result must reach the outer call.
            EXPECT_EQ(loop.SendMessage(inner), 9);
            // The handler is still executing when its window goes away, so the loop has to keep
            // the callable usable until it returns.
            loop.DestroyMessageWindow(window);
        } else {
            m.Result = 9;
        }
    });
    loop.PostMessage({window, 1, 0, 0});
    loop.PostMessage({window, 1, 0, 0}); // arrives after the destruction: nobody takes it
    loop.ProcessMessages();
    // One call for the first posted message and one for the nested send. The second posted message
    // finds no window, and no thread handler is set, so it is dropped.
    EXPECT_EQ(calls, 2);
}

TEST(EventLoop, RemoveMessagesTakesOnlyTheMatchingOnesAndKeepsTheOrder) {
    TVirtualClock clock;
    TEventLoop loop(clock);
    std::vector<uintptr_t> seen;
    // Packs both fields into one number so that order and content are compared together: i = 7 has
    // Msg 1 and WParam 1 and is seen as 11.
    loop.SetMessageHandler([&](TMessage& m) { seen.push_back(m.WParam * 10 + m.Msg); });
    // More than the queue's first capacity, so the ring wraps and grows on the way.
    for (uintptr_t i = 0; i < 100; ++i) loop.PostMessage({0, static_cast<uint32_t>(i % 3), i % 2, 0});
    EXPECT_EQ(loop.RemoveMessages(0, 1, 1), 17u); // Msg 1 with an odd WParam: i = 1, 7, 13, ...
    // Removal happens at once: the 17 matches (1 to 97 in steps of 6) leave the count before any
    // pass runs.
    EXPECT_EQ(loop.PendingMessages(), 83u);
    loop.ProcessMessages();
    std::vector<uintptr_t> expected;
    for (uintptr_t i = 0; i < 100; ++i)
        if (!(i % 3 == 1 && i % 2 == 1)) expected.push_back((i % 2) * 10 + i % 3);
    EXPECT_EQ(seen, expected);
}

TEST(EventLoop, RemoveMessagesOfAWindowTakesAllOfItsMessagesAndNoOther) {
    TVirtualClock clock;
    TEventLoop loop(clock);
    std::vector<intptr_t> seen;
    // No window is created here, so messages for handles 1 and 2 reach this handler too, with
    // their handle intact. For i = 4 it records 1 * 1000 + 104 = 1104.
    loop.SetMessageHandler([&](TMessage& m) { seen.push_back(m.Window * 1000 + m.Msg); });
    // Message numbers from 100 on, clear of the quit request.
    for (uint32_t i = 0; i < 90; ++i) loop.PostMessage({static_cast<intptr_t>(i % 3), 100 + i, i, 0});
    // With only a window given, all its messages match whatever their number or WParam: a third of
    // the 90. A handle that no message names removes nothing.
    EXPECT_EQ(loop.RemoveMessages(2), 30u);
    EXPECT_EQ(loop.RemoveMessages(7), 0u);
    loop.ProcessMessages();
    std::vector<intptr_t> expected;
    for (uint32_t i = 0; i < 90; ++i)
        if (i % 3 != 2) expected.push_back(static_cast<intptr_t>(i % 3) * 1000 + 100 + i);
    EXPECT_EQ(seen, expected);
}

TEST(EventLoop, ATimerMayKillItselfOrOthersAndSetNewOnesWhileFiring) {
    TVirtualClock clock;
    TEventLoop loop(clock);
    TLog log;
    uint32_t self = 0, victim = 0, child = 0;
    self = loop.SetTimer(10, [&] {
        log.push_back(At("self", clock));
        // Killing the timer whose callback is running must succeed and must leave that callback
        // usable, since it goes on to read its captures below.
        EXPECT_TRUE(loop.KillTimer(self));
        EXPECT_TRUE(loop.KillTimer(victim)); // due at the same time, set later: never fires
        child = loop.SetTimer(5, [&] { log.push_back(At("child", clock)); });
    });
    victim = loop.SetTimer(10, [&] { log.push_back(At("victim", clock)); });
    loop.AdvanceTo(22);
    // The child is set at 10 with an interval of 5, so it fires at 15 and 20; 25 lies past the
    // target of 22. It is the one timer left, and its id differs from that of the killed one.
    EXPECT_EQ(log, (TLog{"self@10", "child@15", "child@20"}));
    EXPECT_EQ(loop.TimerCount(), 1u);
    EXPECT_NE(child, self);
}

TEST(EventLoop, ALateTimerFiresOnceAndKeepsItsIntervalFromThen) {
    TVirtualClock clock;
    TEventLoop loop(clock);
    TLog log;
    // The first timer keeps the user-interface thread busy for 55 ms once.
    uint32_t busy = 0;
    busy = loop.SetTimer(10, [&] {
        log.push_back(At("busy", clock));
        // Moves the virtual clock from 10 to 65 inside the callback, while the other timer, also
        // due at 10, is still waiting its turn.
        loop.SpendTime(55);
        loop.KillTimer(busy);
    });
    loop.SetTimer(10, [&] { log.push_back(At("tick", clock)); });
    loop.AdvanceTo(90);
    // The intervals missed between 10 and 65 are not made up. The tick fires once at 65 and counts
    // its next 10 ms from there, giving 75 and 85; 95 is past the target.
    EXPECT_EQ(log, (TLog{"busy@10", "tick@65", "tick@75", "tick@85"}));
}

TEST(EventLoop, HugeIntervalsSaturateInsteadOfOverflowing) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    TVirtualClock clock;
    // Starts 100 ms short of the largest time, so that adding an interval to the current time can
    // reach or pass the int64_t limit.
    clock.SetNow(max - 100);
    TEventLoop loop(clock);
    int near = 0, never = 0;
    loop.SetTimer(50, [&] { ++near; });
    loop.SetTimer(max, [&] { ++never; });
    loop.SetTimer(-5, [&] {}); // taken as 1 ms
    loop.AdvanceTo(max);
    // It fires at max - 50. Another 50 ms gives max itself, and a timer due at max is expected not
    // to fire even when the clock gets there; the same holds for the due time that saturates to
    // max.
    EXPECT_EQ(near, 1); // its next due time would lie beyond the end of time
    EXPECT_EQ(never, 0);
    EXPECT_EQ(clock.NowMs(), max);
}

TEST(EventLoop, TimerIdsSkipZeroAndLiveIdsWhenTheyWrap) {
    TVirtualClock clock;
    TEventLoop loop(clock);
    const uint32_t one = loop.SetTimer(10, [] {});
    EXPECT_EQ(one, 1u);
    // Jumps to the last 32-bit id, so the next two timers show the wrap without four billion
    // calls.
    loop.SetNextTimerId(0xFFFFFFFFu);
    EXPECT_EQ(loop.SetTimer(10, [] {}), 0xFFFFFFFFu);
    EXPECT_EQ(loop.SetTimer(10, [] {}), 2u); // 0 is never an id, 1 is still in use
    loop.KillTimer(one);
    loop.SetNextTimerId(0);
    // The search starts at 0, skips it, and takes 1, which the kill above has freed.
    EXPECT_EQ(loop.SetTimer(10, [] {}), 1u);
}

TEST(EventLoop, QuitEndsThePassAndRun) {
    TVirtualClock clock;
    TEventLoop loop(clock);
    int delivered = 0;
    loop.SetMessageHandler([&](TMessage&) { ++delivered; });
    loop.PostMessage({0, 1, 0, 0});
    loop.PostQuit(3);
    loop.PostMessage({0, 2, 0, 0});
    // The quit request ends the pass and is not counted as a message: only message 1 was
    // delivered.
    EXPECT_EQ(loop.ProcessMessages(), 1u);
    EXPECT_TRUE(loop.QuitRequested());
    EXPECT_EQ(loop.ExitCode(), 3);
    EXPECT_EQ(loop.PendingMessages(), 1u); // what came after the quit request waits

    TRealClock real;
    TEventLoop pumped(real);
    // The request may arrive before Run starts or while it waits; in both cases Run must return
    // with its code.
    std::thread other([&] { pumped.PostQuit(7); });
    EXPECT_EQ(pumped.Run(), 7);
    other.join();
    EXPECT_FALSE(pumped.AdvanceTo(10)); // only the virtual clock can be advanced
}

TEST(EventLoop, PostingFromOtherThreadsDeliversEverythingInEachThreadsOrder) {
    TRealClock clock;
    TEventLoop loop(clock);
    constexpr int threads = 4, perThread = 2000;
    std::vector<int> next(threads, 0);
    bool inOrder = true;
    int received = 0;
    // Runs on the thread inside Run, so the counters need no lock. Messages of different threads
    // may interleave freely, but each thread's LParam must count up by one; a lost, doubled or
    // swapped message makes inOrder false for good.
    loop.SetMessageHandler([&](TMessage& m) {
        const auto t = static_cast<size_t>(m.WParam);
        inOrder = inOrder && m.LParam == next[t];
        next[t] = static_cast<int>(m.LParam) + 1;
        // The last of the 8000 messages ends Run. If one were lost, Run would not return.
        if (++received == threads * perThread) loop.PostQuit(0);
    });
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t)
        posters.emplace_back([&loop, t] {
            for (int i = 0; i < perThread; ++i) loop.PostMessage({0, 1, static_cast<uintptr_t>(t), i});
        });
    EXPECT_EQ(loop.Run(), 0);
    for (std::thread& p : posters) p.join();
    EXPECT_EQ(received, threads * perThread);
    EXPECT_TRUE(inOrder);
}

// A backend that waits on its own descriptor: a system timer's tick, posted from the timer
// thread, wakes it through the waker, and the limit of its wait says when the loop has work.
TEST(EventLoop, AWakerHearsOfTicksPostedFromTheTimerThread) {
    TRealClock clock;
    TEventLoop loop(clock);
    struct TWaker final : TLoopWaker {
        std::mutex Lock;
        std::condition_variable Woken;
        int Wakes = 0;
        void Wake() override {
            // Wake is called on the posting thread. Counting under the lock keeps the waiting
            // thread from missing a wake between its check and its sleep.
            std::lock_guard<std::mutex> lock(Lock);
            ++Wakes;
            Woken.notify_all();
        }
    } waker;
    EXPECT_EQ(loop.WaitLimitMs(-1), -1) << "nothing to wait for: no limit";
    EXPECT_EQ(loop.WaitLimitMs(7), 7);
    const uint32_t far = loop.SetTimer(1000000, [] {});
    // The caller sets no limit of its own (-1), so the timer decides. Real time passes after
    // SetTimer, hence a range and not an exact value.
    const int64_t untilTimer = loop.WaitLimitMs(-1);
    EXPECT_GT(untilTimer, 0);
    EXPECT_LE(untilTimer, 1000000);
    // Set before the system timer is created, so its tick cannot be posted while nobody listens.
    loop.SetWaker(&waker);
    // A period of 0 makes this a single shot: exactly one tick is posted, which the count of one
    // wake further down relies on.
    const uint32_t tick = loop.SystemTimers().CreateTimer(
        1, 0, [](void* l) { static_cast<TEventLoop*>(l)->PostMessage({0, 77, 0, 0}); }, &loop);
    {
        std::unique_lock<std::mutex> lock(waker.Lock);
        // The predicate also covers a tick that came before the wait began. The 30 seconds are
        // only a ceiling for a slow machine.
        EXPECT_TRUE(waker.Woken.wait_for(lock, std::chrono::seconds(30), [&] { return waker.Wakes > 0; }));
    }
    EXPECT_EQ(loop.WaitLimitMs(-1), 0) << "a message is queued";
    EXPECT_EQ(loop.SetWaker(nullptr), &waker) << "the waker it replaces";
    loop.PostMessage({0, 78, 0, 0});
    EXPECT_EQ(waker.Wakes, 1) << "a removed waker hears nothing";
    loop.SystemTimers().DeleteTimer(tick);
    loop.KillTimer(far);
}

// System timers under the virtual clock run at their due times, even while the
// user-interface side is busy; their messages wait for the next pass.
TEST(EventLoop, VirtualSystemTimersRunWhileTheLoopIsBusy) {
    TVirtualClock clock;
    TEventLoop loop(clock);
    struct TContext {
        TEventLoop* Loop;
        TVirtualClock* Clock;
        int Runs = 0;
    } context{&loop, &clock};
    TLog log;
    loop.SetMessageHandler([&](TMessage& m) {
        log.push_back("tick " + std::to_string(m.LParam) + At(" seen", clock));
        // Time goes from 20 to 45 within this message. The routines due at 30 and 40 stamp their
        // messages with those times, but both are seen only at 45, in the next pass.
        if (m.LParam == 20) loop.SpendTime(25); // busy: routines at 30 and 40 run meanwhile
    });
    TTimerQueue& timers = loop.SystemTimers();
    const uint32_t id = timers.CreateTimer(
        10, 10,
        [](void* c) {
            auto* ctx = static_cast<TContext*>(c);
            ++ctx->Runs;
            ctx->Loop->PostMessage({0, 1, 0, static_cast<intptr_t>(ctx->Clock->NowMs())});
        },
        &context);
    ASSERT_NE(id, 0u);
    loop.AdvanceTo(50);
    EXPECT_EQ(log, (TLog{"tick 10 seen@10", "tick 20 seen@20", "tick 30 seen@45", "tick 40 seen@45",
                         "tick 50 seen@50"}));
    EXPECT_TRUE(timers.ChangeTimer(id, 3, 0)); // a single shot 3 ms from now
    loop.AdvanceTo(100);
    // Five runs from 10 to 50, then the single shot at 53.
    EXPECT_EQ(context.Runs, 6);
    EXPECT_FALSE(timers.ChangeTimer(id, 3, 0)); // a single shot is gone after it ran
}

TEST(ThreadTimerQueue, RunsOnItsThreadAndDeleteWaitsForARunningRoutine) {
    TThreadTimerQueue queue;
    EXPECT_EQ(queue.WakeCount(), 0u);
    // Shared with the queue's thread, hence the atomics. Thread is a plain field and may be read
    // only after DeleteTimer has returned, because the routine writes it after setting Entered.
    struct TContext {
        std::atomic<int> Runs{0};
        std::atomic<bool> Inside{false};
        std::atomic<bool> Entered{false};
        std::thread::id Thread;
    } context;
    const uint32_t id = queue.CreateTimer(
        1, 1,
        [](void* c) {
            auto* ctx = static_cast<TContext*>(c);
            ctx->Inside = true;
            ctx->Entered = true;
            ctx->Thread = std::this_thread::get_id();
            // Holds the routine inside long enough for DeleteTimer to be called while it is still
            // running.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ++ctx->Runs;
            ctx->Inside = false;
        },
        &context);
    ASSERT_NE(id, 0u);
    while (!context.Entered) std::this_thread::yield();
    queue.DeleteTimer(id);
    EXPECT_FALSE(context.Inside); // the running routine had returned
    const int runs = context.Runs;
    // Twenty periods of the deleted timer: a run that slipped through would show in the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(context.Runs, runs); // and none ran after
    EXPECT_NE(context.Thread, std::this_thread::get_id());
    EXPECT_EQ(queue.TimerCount(), 0u);
}

TEST(ThreadTimerQueue, ARoutineMayRescheduleAndDeleteItsOwnTimer) {
    TThreadTimerQueue queue;
    struct TContext {
        TThreadTimerQueue* Queue;
        std::atomic<uint32_t> Id{0};
        std::atomic<int> Runs{0};
    } context{&queue};
    context.Id = queue.CreateTimer(
        1, 1,
        [](void* c) {
            // The routine can start before CreateTimer's result has been stored in Id, so it waits
            // for a real id instead of passing 0 to the queue.
            auto* ctx = static_cast<TContext*>(c);
            while (ctx->Id == 0) std::this_thread::yield();
            // Runs 1 and 2 reschedule the timer and run 3 deletes it. Here DeleteTimer is called
            // from the routine itself, so it must not wait for that routine to end, or the thread
            // would wait for itself.
            if (++ctx->Runs == 3)
                ctx->Queue->DeleteTimer(ctx->Id);
            else
                ctx->Queue->ChangeTimer(ctx->Id, 2, 2);
        },
        &context);
    while (queue.TimerCount() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(context.Runs, 3);
}

TEST(EventLoop, TheTickPathAllocatesNothing) {
    QUILLON_SKIP_UNLESS_COUNTING_ALLOCATIONS();
    TVirtualClock clock;
    TEventLoop loop(clock);
    int messages = 0, ticks = 0;
    const intptr_t window = loop.CreateMessageWindow([&](TMessage&) { ++messages; });
    loop.SetTimer(7, [&] { ++ticks; });
    struct TContext {
        TEventLoop* Loop;
        intptr_t Window;
    } context{&loop, window};
    loop.SystemTimers().CreateTimer(
        5, 5, [](void* c) { static_cast<TContext*>(c)->Loop->PostMessage({static_cast<TContext*>(c)->Window, 1, 2, 3}); },
        &context);
    // Lets the queues grow to their working size first; what is allocated here is not counted.
    loop.AdvanceTo(100); // warm up
    const uint64_t before = AllocationsOnThisThread();
    loop.AdvanceTo(10000);
    EXPECT_EQ(AllocationsOnThisThread() - before, 0u);
    // Both totals include the warm-up: 10000 / 5 = 2000 messages and 10000 / 7 = 1428 whole
    // intervals.
    EXPECT_EQ(messages, 2000);
    EXPECT_EQ(ticks, 1428);
}

} // namespace
} // namespace quillon::test
