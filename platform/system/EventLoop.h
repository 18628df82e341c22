// The user-interface event loop.
//
// Rules: one loop per user-interface thread (the loop's thread), built on one clock for its
// whole life. Everything it delivers runs on the loop's thread. Messages keep the
// (window, message, wparam, lparam) shape of the window system plus the Result a handler
// answers; a posted message's Result is not read by anyone.
//
// Threads. PostMessage, PostQuit, RemoveMessages and PendingMessages may be called from any
// thread: timer threads post their ticks this way, and other threads hand work to the
// user-interface thread by posting a message to a window whose procedure does it. The loop
// must outlive every thread that posts to it. Everything else is for the loop's thread.
//
// Order. A pass (ProcessMessages) delivers every queued message in the order it was posted
// (messages posted meanwhile included), then fires the loop timers that are due, earliest
// first, ties in the order they were set or last fired; when timers posted messages, those
// are delivered in the same pass. Then the idle hook runs once. A message goes to the
// procedure of the message window it names; messages for window 0 or for a window the loop
// does not know go to the message handler.
//
// Timers. SetTimer's timers fire on the loop's thread. A timer that falls behind fires once
// and continues one interval after that, never in a burst. A timer may kill itself or set
// and kill others while it fires. Due times saturate, so a huge interval means "not in this
// life" rather than an overflow, and ids never repeat a live id nor are 0. System timers,
// whose routines run away from the loop's thread, come from SystemTimers().
//
// Clocks. Under the real clock a host or the framework pumps the loop (Run, or
// ProcessMessages and WaitForWork). Under the virtual clock nothing happens by itself:
// AdvanceTo(t) moves the clock step by step to every due time up to t, runs the system
// timer routines due there, then a pass, so every repeat interval and animation frame is
// exact and happens on the calling thread. SpendTime(ms) stands for a busy user-interface
// thread: time passes and system timer routines run, but nothing is delivered.
//
// Waiting elsewhere. A backend whose native input arrives on a descriptor of its own (the X
// connection) waits there instead of in WaitForWork: it installs a waker (SetWaker) for the
// time of its wait, asks WaitLimitMs how long it may sleep, and sleeps on its descriptor and
// the waker's. Every PostMessage calls the installed waker after the message is queued, on
// the posting thread (a timer thread's tick among them), so a post that comes after the
// WaitLimitMs check wakes the wait and one that came before it makes the limit 0.
//
// Allocation. After the queue has once held its largest number of messages, posting,
// delivering and firing timers allocate nothing (a timer's procedure may, of course).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/system/Clock.h"

namespace quillon::platform {

class TTimerQueue;
class TThreadTimerQueue;
class TVirtualTimerQueue;

struct TMessage {
    intptr_t Window = 0; // target window handle, 0 for the thread
    uint32_t Msg = 0;
    uintptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0; // what the handler answers
};

// The quit request, with the exit code in WParam.
constexpr uint32_t QM_Quit = 0x0012;

// Told by PostMessage, on the posting thread, that the loop has work; must be quick and safe
// from any thread (writing to a descriptor).
class TLoopWaker {
public:
    virtual void Wake() = 0;

protected:
    ~TLoopWaker() = default;
};

class TEventLoop {
public:
    using TWindowProc = std::function<void(TMessage&)>;
    using TTimerProc = std::function<void()>;
    using TIdleHook = std::function<void()>;

    explicit TEventLoop(TClock& clock);
    ~TEventLoop();
    TEventLoop(const TEventLoop&) = delete;
    TEventLoop& operator=(const TEventLoop&) = delete;

    TClock& Clock() const { return FClock; }
    bool IsVirtual() const { return FVirtualClock != nullptr; }

    // Any thread.
    void PostMessage(const TMessage& message);
    void PostQuit(int32_t exitCode);
    size_t PendingMessages() const;
    // Takes every queued message for this window, message number and wparam out of the queue,
    // keeping the others in their order; answers how many were taken.
    size_t RemoveMessages(intptr_t window, uint32_t msg, uintptr_t wparam);
    // The same for every queued message of the window.
    size_t RemoveMessages(intptr_t window);

    // The loop's thread.
    void SetMessageHandler(TWindowProc handler) { FHandler = std::move(handler); }
    void SetIdleHook(TIdleHook hook) { FIdle = std::move(hook); }

    // A window that only receives messages; answers its handle (never 0, never reused).
    intptr_t CreateMessageWindow(TWindowProc proc);
    void DestroyMessageWindow(intptr_t window);
    // Delivers a message at once and answers its Result.
    intptr_t SendMessage(TMessage& message);

    // A repeating timer; answers its id. An interval below 1 ms is taken as 1 ms.
    uint32_t SetTimer(int64_t intervalMs, TTimerProc proc);
    // Answers whether the timer existed.
    bool KillTimer(uint32_t id);
    size_t TimerCount() const { return FLiveTimers; }

    // One pass (see Order above). Answers the number of messages and timer ticks delivered.
    // A quit request ends the pass at once (without the idle hook) and stays answered by
    // QuitRequested.
    size_t ProcessMessages();
    bool QuitRequested() const { return FQuit; }
    int32_t ExitCode() const { return FExitCode; }

    // Real clock: blocks until a message is posted, a loop timer is due, or maxWaitMs have
    // passed (a negative wait has no limit). Virtual clock: returns at once.
    void WaitForWork(int64_t maxWaitMs);
    // How long a wait outside the loop may sleep, in milliseconds: 0 when a message is queued
    // or a loop timer is due, else until the next loop timer or maxWaitMs, whichever comes
    // first; -1 for no limit. Under the virtual clock 0 (nothing comes by itself).
    int64_t WaitLimitMs(int64_t maxWaitMs) const;
    // Any thread; nullptr removes it. Answers the waker it replaces, so a wait that puts its
    // own in place for a while can put the other back. The waker must stay alive until it is
    // removed and no PostMessage that may have read it is still running.
    TLoopWaker* SetWaker(TLoopWaker* waker) { return FWaker.exchange(waker, std::memory_order_seq_cst); }
    // Real clock: pumps until a quit request and answers its exit code. Virtual clock: one
    // pass, then the exit code so far.
    int32_t Run();

    // The system timers that fit this loop's clock.
    TTimerQueue& SystemTimers();

    // Virtual clock only; answer false and do nothing under the real clock.
    bool AdvanceTo(int64_t t);
    bool AdvanceBy(int64_t ms);
    bool SpendTime(int64_t ms);

    // The id the next timer tries first; lets a test reach the end of the id range.
    void SetNextTimerId(uint32_t id) { FNextTimerId = id; }

private:
    // Timers and windows live behind stable pointers: a procedure that runs may set or kill
    // timers and make or destroy windows, so the records it runs from are only freed once no
    // procedure runs any more (FRunDepth 0).
    struct TTimer {
        uint32_t Id;
        int64_t Interval;
        int64_t Due;
        uint64_t Order;
        bool Killed;
        TTimerProc Proc;
    };
    struct TWindow {
        intptr_t Handle;
        bool Destroyed;
        TWindowProc Proc;
    };
    bool TakeMessage(TMessage& message);
    void Dispatch(TMessage& message);
    size_t FireDueTimers();
    int64_t NextTimerDue() const;
    void Sweep();

    TClock& FClock;
    TVirtualClock* FVirtualClock;
    TWindowProc FHandler;
    TIdleHook FIdle;

    // The queue: a ring buffer that only grows, guarded by FQueueLock.
    std::atomic<TLoopWaker*> FWaker{nullptr};
    mutable std::mutex FQueueLock;
    std::condition_variable FPosted;
    std::vector<TMessage> FRing;
    size_t FHead = 0;
    size_t FCount = 0;

    std::vector<std::unique_ptr<TTimer>> FTimers;
    std::vector<std::unique_ptr<TWindow>> FWindows;
    size_t FLiveTimers = 0;
    int FRunDepth = 0;
    bool FSweepDue = false;
    uint32_t FNextTimerId = 1;
    uint64_t FNextOrder = 0;
    intptr_t FNextWindow = 1;
    bool FQuit = false;
    int32_t FExitCode = 0;
    std::unique_ptr<TThreadTimerQueue> FThreadTimers;
    std::unique_ptr<TVirtualTimerQueue> FVirtualTimers;
};

} // namespace quillon::platform
