/*
 * Turns system timer ticks into OnTimer calls on the user-interface thread. StartTicking picks one
 * of three static routines and hands it to the loop's timer queue; the routine posts QM_TimerTick
 * to the one hidden window, and DeliverTimerMessage calls the handler. The two threads meet only
 * in the atomic pending flag, count and timer id, so the other fields a routine reads are set
 * before its system timer is created. A message carries a bare timer pointer, which is looked up
 * in the live list before use.
 */
#include "toolkit/runtime/QuickTimer.h"

#include <algorithm>

#include "platform/window/Backend.h"
#include "platform/system/EventLoop.h"
#include "platform/system/MainLoop.h"
#include "platform/system/TimerQueue.h"
#include "toolkit/runtime/Animation.h"

namespace quillon::toolkit::gfx {

void DeliverTimerMessage(platform::TMessage& message);

namespace {

struct THiddenWindow {
    platform::TEventLoop* Loop = nullptr;
    intptr_t Handle = 0;
};

THiddenWindow WindowState;

// Every timer that exists, as a list through the timers themselves: a tick is delivered
// only to one of them. A plain pointer, so it needs no destruction and stays usable while
// the module's other objects are destroyed at unload.
TQuickBaseTimer* LiveTimers = nullptr;

const THiddenWindow& EnsureTimerWindow() {
    THiddenWindow& w = WindowState;
    platform::TEventLoop& loop = platform::MainLoop();
    // The window belongs to one loop, so a different main loop gets a window of its own.
    if (w.Loop != &loop || w.Handle == 0) {
        w.Loop = &loop;
        w.Handle = loop.CreateMessageWindow(&DeliverTimerMessage);
    }
    return w;
}

// A compositor timing further off than this is taken as a failed read.
constexpr int64_t MaxVBlankDistanceUs = int64_t{1} << 40;

} // namespace

// The hidden window's procedure (user-interface thread).
void DeliverTimerMessage(platform::TMessage& message) {
    if (message.Msg != QM_TimerTick) return;
    auto* timer = reinterpret_cast<TQuickBaseTimer*>(message.WParam);
    if (!TQuickBaseTimer::IsLive(timer)) return;
    timer->FDelivered = static_cast<int32_t>(message.LParam);
    if (timer->OnTimer) timer->OnTimer.Code(timer->OnTimer.Object, *timer);
    // The handler may have destroyed the timer, so it is looked up again. Clearing the flag only
    // now makes CoalescingTick count, not post, while the handler runs.
    if (TQuickBaseTimer::IsLive(timer)) timer->FPending.store(0);
}

void DestroyTimerWindow() {
    THiddenWindow& w = WindowState;
    if (w.Loop && w.Handle) w.Loop->DestroyMessageWindow(w.Handle);
    w = THiddenWindow{};
}

TQuickBaseTimer::TQuickBaseTimer() {
    FNextLive = LiveTimers;
    LiveTimers = this;
}

TQuickBaseTimer::~TQuickBaseTimer() {
    // Walking the links instead of the nodes lets the head be unlinked like any other entry.
    for (TQuickBaseTimer** link = &LiveTimers; *link; link = &(*link)->FNextLive) {
        if (*link == this) {
            *link = FNextLive;
            break;
        }
    }
}

bool TQuickBaseTimer::IsLive(const TQuickBaseTimer* timer) {
    // Only addresses are compared; the pointer asked about is never followed, so it may belong to
    // a destroyed timer.
    for (const TQuickBaseTimer* t = LiveTimers; t; t = t->FNextLive)
        if (t == timer) return true;
    return false;
}

TQuickCustomTimer::~TQuickCustomTimer() {
    StopTicking();
    SetResolution(-1);
}

bool TQuickCustomTimer::StartTicking() {
    StopTicking();
    const THiddenWindow& window = EnsureTimerWindow();
    FLoop = window.Loop;
    FWindow = window.Handle;
    FCoalesced.store(0);
    platform::TTimerQueue::TRoutine routine = FNoOverflow ? &CoalescingTick : &PlainTick;
    // Video timing replaces either routine; without a frame period the choice made by FNoOverflow
    // stands.
    if (FMode == QT_Video && FramePeriod(0) > 0) {
        FTicksPerInterval = int64_t{FInterval} * 1000;
        routine = &VideoTick;
    }
    FQueue = &FLoop->SystemTimers();
    const int64_t interval = std::max(0, FInterval);
    FSystemTimer.store(FQueue->CreateTimer(interval, interval, routine, this));
    return FSystemTimer.load() != 0;
}

void TQuickCustomTimer::StopTicking() {
    // The id is cleared first, so a VideoTick that then reads 0 leaves the schedule alone. The
    // queue is purged after the deletion, since a routine still running could post once more.
    const uint32_t id = FSystemTimer.exchange(0);
    if (id != 0) FQueue->DeleteTimer(id);
    if (FLoop) FLoop->RemoveMessages(FWindow, QM_TimerTick, reinterpret_cast<uintptr_t>(this));
    FPending.store(0);
    FCoalesced.store(0);
}

void TQuickCustomTimer::SetInterval(int32_t ms) {
    if (ms == FInterval) return;
    StopTicking();
    FInterval = ms;
    if (FEnabled) StartTicking();
}

void TQuickCustomTimer::SetResolution(int32_t ms) {
    if (ms == FResolution) return;
    FResolution = ms;
    // Begin and end must name the same period, so the clamped value is kept here, apart from the
    // one asked for in FResolution.
    if (FRequestedPeriod >= 0) platform::EndTimerResolution(FRequestedPeriod);
    FRequestedPeriod = ms;
    if (ms < 0) return;
    // With a range of 1 to 16, a request of 0 becomes 1. The inner max keeps the bounds in order,
    // which std::clamp requires.
    if (const auto range = platform::TimerResolutionRange())
        FRequestedPeriod = std::clamp(ms, range->MinMs, std::max(range->MinMs, range->MaxMs));
    platform::BeginTimerResolution(FRequestedPeriod);
}

// The tick routines (timer thread). They touch only the pending flag, the count and the
// system timer's schedule, and post.

void TQuickCustomTimer::PlainTick(void* context) {
    auto* t = static_cast<TQuickCustomTimer*>(context);
    t->FLoop->PostMessage({t->FWindow, QM_TimerTick, reinterpret_cast<uintptr_t>(t), 0});
}

void TQuickCustomTimer::CoalescingTick(void* context) {
    auto* t = static_cast<TQuickCustomTimer*>(context);
    if (t->FPending.load() != 0) {
        t->FCoalesced.fetch_add(1);
        return;
    }
    // With a 16 ms interval and a handler taking 50 ms, the ticks at 16, 32 and 48 ms are counted
    // and the one at 64 ms is posted with 3.
    const int32_t count = t->FCoalesced.exchange(0);
    // Set before posting: a handler that finished first would clear the flag too early, and a
    // later store would block further ticks.
    t->FPending.store(1);
    t->FLoop->PostMessage({t->FWindow, QM_TimerTick, reinterpret_cast<uintptr_t>(t), count});
}

void TQuickCustomTimer::VideoTick(void* context) {
    CoalescingTick(context);
    auto* t = static_cast<TQuickCustomTimer*>(context);
    int64_t d = t->FInterval;
    const auto timing = platform::Backend().CompositorTiming();
    const int64_t now = t->FLoop->Clock().NowUs();
    if (timing && timing->RefreshPeriodUs > 0 && timing->LastVBlankUs - now < MaxVBlankDistanceUs &&
        now - timing->LastVBlankUs < MaxVBlankDistanceUs) {
        const int64_t period = timing->RefreshPeriodUs;
        int64_t delta = timing->LastVBlankUs - now;
        // For 16 ms, a 16667 us period and a blank 5000 us ago, delta is -5000 and k is 29333 /
        // 16667 = 1. The blank is then 11667 us away, d becomes 11 + 2 = 13, and the cap is 24.
        const int64_t k = (t->FTicksPerInterval + period / 2 - delta) / period;
        delta += k * period; // the blank nearest to one interval from now
        d = delta / 1000;
        d = d >= 0 ? d + 2 : 1;
        d = std::min<int64_t>(d, int64_t{t->FInterval} * 3 / 2);
    }
    if (const uint32_t id = t->FSystemTimer.load()) t->FQueue->ChangeTimer(id, d, d);
}

void TQuickTimer::SetEnabled(bool on) {
    if (on == FEnabled) return;
    if (on) {
        FPending.store(0);
        // A failed start leaves the timer disabled, so enabling it again makes another attempt.
        FEnabled = StartTicking();
    } else {
        StopTicking();
        FEnabled = false;
    }
}

} // namespace quillon::toolkit::gfx
