// The component timers and the shared delay timer on the virtual clock: ticks at their
// interval on the calling thread, restarts, coalescing under a slow handler, no tick after
// stopping, vertical-blank alignment, and the real clock's delivery on the loop's thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/Clock.h"
#include "tests/support/AllocationCount.h"
#include "tests/toolkit/GfxFixture.h"
#include "toolkit/runtime/QuickTimer.h"
#include "toolkit/runtime/SharedTimer.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

// A user of timers that logs each tick with its time and coalesced count.
struct TTickLog {
    std::string Name;
    const platform::TClock* Clock = nullptr;
    std::vector<std::string>* Lines = nullptr;
    std::function<void(TQuickBaseTimer&)> Then;
    void Tick(TQuickBaseTimer& sender) {
        std::string line = Name + "@" + std::to_string(Clock->NowMs());
        if (sender.CoalescedTicks() != 0) line += "+" + std::to_string(sender.CoalescedTicks());
        Lines->push_back(line);
        if (Then) Then(sender);
    }
    TTimerEvent Event() { return TTimerEvent::Of<&TTickLog::Tick>(this); }
};

class QuickTimer : public TGfxTest {
protected:
    void SetUp() override {
        TGfxTest::SetUp();
        Start();
    }
    TTickLog Log(const char* name) { return TTickLog{name, &Clock, &Lines, nullptr}; }
    std::vector<std::string> Lines;
};

TEST_F(QuickTimer, TicksAtItsIntervalOnTheCallingThreadUntilDisabled) {
    TQuickTimer timer;
    EXPECT_EQ(timer.Interval(), 100);
    EXPECT_EQ(timer.Resolution(), -1);
    EXPECT_FALSE(timer.Enabled());
    TTickLog a = Log("a");
    const std::thread::id self = std::this_thread::get_id();
    a.Then = [&](TQuickBaseTimer& sender) {
        EXPECT_EQ(&sender, &timer);
        EXPECT_EQ(std::this_thread::get_id(), self);
    };
    timer.OnTimer = a.Event();
    timer.SetInterval(30);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    Loop.AdvanceTo(100);
    timer.SetEnabled(false);
    Loop.AdvanceTo(200);
    EXPECT_EQ(Lines, (std::vector<std::string>{"a@30", "a@60", "a@90"}));
}

TEST_F(QuickTimer, SettingTheSameIntervalDoesNotRestartAnotherOneDoes) {
    TQuickTimer timer;
    TTickLog a = Log("a");
    timer.OnTimer = a.Event();
    timer.SetInterval(10);
    timer.SetEnabled(true);
    Loop.AdvanceTo(15);
    timer.SetInterval(10); // no restart: the next tick stays at 20
    Loop.AdvanceTo(25);
    timer.SetInterval(20); // restart: the period starts afresh at 25
    Loop.AdvanceTo(70);
    EXPECT_EQ(Lines, (std::vector<std::string>{"a@10", "a@20", "a@45", "a@65"}));
    // Changing the interval of a disabled timer does not start it.
    timer.SetEnabled(false);
    timer.SetInterval(5);
    Loop.AdvanceTo(100);
    EXPECT_EQ(Lines.size(), 4u);
}

TEST_F(QuickTimer, NoOverflowCoalescesTheTicksOfASlowHandlerAndCountsThem) {
    TQuickTimer timer;
    timer.SetNoOverflow(true);
    TTickLog a = Log("a");
    int calls = 0;
    a.Then = [&](TQuickBaseTimer&) {
        if (++calls == 1) Loop.SpendTime(35); // ticks at 20, 30 and 40 come meanwhile
        EXPECT_LE(Loop.PendingMessages(), 1u);
    };
    timer.OnTimer = a.Event();
    timer.SetInterval(10);
    timer.SetEnabled(true);
    Loop.AdvanceTo(70);
    EXPECT_EQ(Lines, (std::vector<std::string>{"a@10", "a@50+3", "a@60", "a@70"}));
}

TEST_F(QuickTimer, WithoutNoOverflowEveryTickOfASlowHandlerIsDelivered) {
    TQuickTimer timer;
    TTickLog a = Log("a");
    int calls = 0;
    a.Then = [&](TQuickBaseTimer&) {
        if (++calls == 1) Loop.SpendTime(35);
    };
    timer.OnTimer = a.Event();
    timer.SetInterval(10);
    timer.SetEnabled(true);
    Loop.AdvanceTo(50);
    // The three ticks posted while the handler ran follow back to back at 45.
    EXPECT_EQ(Lines, (std::vector<std::string>{"a@10", "a@45", "a@45", "a@45", "a@50"}));
}

TEST_F(QuickTimer, DisablingDropsTheTimersQueuedTicksAndOnlyThose) {
    TQuickTimer a, b, busy;
    TTickLog logA = Log("a"), logB = Log("b"), logBusy = Log("busy");
    a.OnTimer = logA.Event();
    b.OnTimer = logB.Event();
    logBusy.Then = [&](TQuickBaseTimer&) {
        Loop.SpendTime(20); // a and b post their ticks of 10 and 20 meanwhile
        EXPECT_EQ(Loop.PendingMessages(), 4u);
        a.SetEnabled(false);
        EXPECT_EQ(Loop.PendingMessages(), 2u);
        busy.SetEnabled(false);
    };
    busy.OnTimer = logBusy.Event();
    busy.SetNoOverflow(true);
    busy.SetInterval(5);
    a.SetInterval(10);
    b.SetInterval(10);
    busy.SetEnabled(true);
    a.SetEnabled(true);
    b.SetEnabled(true);
    Loop.AdvanceTo(40);
    EXPECT_EQ(Lines, (std::vector<std::string>{"busy@5", "b@25", "b@25", "b@30", "b@40"}));
}

TEST_F(QuickTimer, ATimerMayDestroyItselfWhileItsTicksAreQueued) {
    auto timer = std::make_unique<TQuickTimer>();
    TTickLog a = Log("a");
    a.Then = [&](TQuickBaseTimer&) {
        Loop.SpendTime(25);
        timer.reset();
    };
    timer->OnTimer = a.Event();
    timer->SetInterval(10);
    timer->SetEnabled(true);
    Loop.AdvanceTo(100);
    EXPECT_EQ(Lines, (std::vector<std::string>{"a@10"}));
    EXPECT_EQ(Loop.PendingMessages(), 0u);
}

TEST_F(QuickTimer, VideoModeAimsAtTheVerticalBlank) {
    platform::TCompositorTiming timing;
    timing.RefreshNumerator = 60;
    timing.RefreshDenominator = 1;
    timing.RefreshPeriodUs = 16667;
    timing.LastVBlankUs = 0; // blanks at 0, 16.667, 33.333, 50.0, 66.667 ms ...
    platform::Headless().SetCompositorTiming(timing);
    TQuickTimer timer;
    timer.SetMode(QT_Video);
    TTickLog a = Log("a");
    timer.OnTimer = a.Event();
    timer.SetInterval(16);
    timer.SetEnabled(true);
    Loop.AdvanceTo(90);
    // The first tick comes after one interval; each one after that 2 ms past the blank
    // nearest to one interval later (times truncated to the millisecond).
    EXPECT_EQ(Lines, (std::vector<std::string>{"a@16", "a@35", "a@52", "a@68", "a@85"}));

    // Without the compositor's timing the video mode ticks at the interval.
    platform::Headless().SetCompositorTiming(std::nullopt);
    Lines.clear();
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    Loop.AdvanceTo(130);
    EXPECT_EQ(Lines, (std::vector<std::string>{"a@106", "a@122"}));
}

TEST_F(QuickTimer, ResolutionIsRequestedAndGivenBack) {
    auto timer = std::make_unique<TQuickTimer>();
    timer->SetResolution(4);
    EXPECT_EQ(timer->Resolution(), 4);
    EXPECT_GE(timer->RequestedPeriod(), 1);
    timer->SetResolution(-1);
    EXPECT_EQ(timer->RequestedPeriod(), -1);
    timer->SetResolution(2);
    timer.reset(); // destroying ends the request
}

TEST_F(QuickTimer, TheSharedTimerHasOneUserAtATime) {
    TTickLog first = Log("first"), second = Log("second");
    StartSharedTimer(10, first.Event());
    ASSERT_NE(SharedTimer(), nullptr);
    EXPECT_TRUE(SharedTimer()->NoOverflow());
    Loop.AdvanceTo(15);
    StartSharedTimer(10, second.Event()); // same interval: no restart, new handler
    Loop.AdvanceTo(25);
    EXPECT_FALSE(StopSharedTimer(first.Event()));
    EXPECT_FALSE(StopSharedTimerOf(&first));
    Loop.AdvanceTo(30);
    EXPECT_EQ(Lines, (std::vector<std::string>{"first@10", "second@20", "second@30"}));
    EXPECT_TRUE(StopSharedTimerOf(&second));
    EXPECT_FALSE(SharedTimer()->Enabled());
    Loop.AdvanceTo(60);
    EXPECT_EQ(Lines.size(), 3u);

    // A handler that wants one tick stops the timer itself.
    Lines.clear();
    second.Then = [&](TQuickBaseTimer&) { EXPECT_TRUE(StopSharedTimer(second.Event())); };
    StartSharedTimer(7, second.Event());
    Loop.AdvanceTo(100);
    EXPECT_EQ(Lines, (std::vector<std::string>{"second@67"}));
}

TEST_F(QuickTimer, TheTickPathAllocatesNothing) {
    QUILLON_SKIP_UNLESS_COUNTING_ALLOCATIONS();
    TQuickTimer plain, coalescing;
    coalescing.SetNoOverflow(true);
    int ticks = 0;
    struct TCounter {
        int* Ticks;
        void Tick(TQuickBaseTimer&) { ++*Ticks; }
    } counter{&ticks};
    plain.OnTimer = coalescing.OnTimer = TTimerEvent::Of<&TCounter::Tick>(&counter);
    plain.SetInterval(3);
    coalescing.SetInterval(5);
    plain.SetEnabled(true);
    coalescing.SetEnabled(true);
    Loop.AdvanceTo(100);
    const uint64_t before = AllocationsOnThisThread();
    Loop.AdvanceTo(3100);
    EXPECT_EQ(AllocationsOnThisThread() - before, 0u);
    EXPECT_EQ(ticks, 1033 + 620);
}

// Under the real clock the routine runs on the timer thread and the handler on the loop's.
TEST(QuickTimerRealClock, TicksReachTheHandlerOnTheLoopsThread) {
    platform::TRealClock clock;
    platform::TEventLoop loop(clock);
    platform::SetMainLoop(&loop);
    {
        TQuickTimer timer;
        timer.SetNoOverflow(true);
        struct TUser {
            platform::TEventLoop* Loop;
            TQuickTimer* Timer;
            std::thread::id Thread = std::this_thread::get_id();
            int Ticks = 0;
            bool OnLoopThread = true;
            void Tick(TQuickBaseTimer&) {
                OnLoopThread = OnLoopThread && std::this_thread::get_id() == Thread;
                if (++Ticks == 5) {
                    Timer->SetEnabled(false);
                    Loop->PostQuit(0);
                }
            }
        } user{&loop, &timer};
        timer.OnTimer = TTimerEvent::Of<&TUser::Tick>(&user);
        timer.SetInterval(2);
        timer.SetEnabled(true);
        EXPECT_EQ(loop.Run(), 0);
        EXPECT_EQ(user.Ticks, 5);
        EXPECT_TRUE(user.OnLoopThread);
        EXPECT_EQ(loop.PendingMessages(), 0u);
    }
    DestroyTimerWindow();
    platform::SetMainLoop(nullptr);
}

} // namespace
} // namespace quillon::test
