// The shared animation timer and the animation globals on the virtual clock: frame periods,
// smoothing and fade factors, task order and removal while running, frames that a late
// step stands for, an exponential rise against its closed form, and no frames without tasks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// This program's counting allocator is defined here.
#define QUILLON_DEFINE_ALLOCATION_COUNTER
#include "tests/support/AllocationCount.h"
#include "tests/toolkit/GfxFixture.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/runtime/SharedAnimTimer.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

class Animation : public TGfxTest {
protected:
    void SetUp() override {
        TGfxTest::SetUp();
        Start();
    }
};

// A task that logs its calls and can run something on a chosen call.
struct TStep {
    TStep(std::string name, std::vector<std::string>* log, const platform::TClock* clock)
        : Name(std::move(name)), Log(log), Clock(clock) {}
    std::string Name;
    std::vector<std::string>* Log;
    const platform::TClock* Clock;
    std::function<void(int call)> Then;
    int Calls = 0;
    void Run() {
        ++Calls;
        Log->push_back(Name + "@" + std::to_string(Clock->NowMs()));
        if (Then) Then(Calls);
    }
    TAnimTask Task() { return TAnimTask::Of<&TStep::Run>(this); }
};

platform::TCompositorTiming Compositor(uint32_t num, uint32_t den) {
    platform::TCompositorTiming t;
    t.RefreshNumerator = num;
    t.RefreshDenominator = den;
    t.RefreshPeriodUs = static_cast<int64_t>(1000000.0 * den / num);
    return t;
}

TEST_F(Animation, FramePeriodFromTheCompositorOrTheDisplayMode) {
    struct TCase {
        uint32_t Num, Den; // compositor rate, 0: no compositor timing
        int32_t Hz;        // display mode
        int32_t N;
        int32_t Expected;
    };
    const TCase cases[] = {
        {60, 1, 60, 0, 16},     {144, 1, 144, 0, 12}, // 6.94 -> 6, doubled
        {240, 1, 240, 0, 8},    {60000, 1001, 60, 0, 16},
        {30, 1, 30, 0, -16},    // 33 is above 20: estimated, and 30 Hz is below 50
        {60, 1, 60, 1, 33},     // two frames
        {0, 0, 60, 0, -16},     {0, 0, 144, 0, -13}, // 144 halves to 72
        {0, 0, 240, 0, -16},    {0, 0, 50, 0, -20},
        {0, 0, 0, 0, -16},      {0, 0, 49, 0, -16},
        {0, 0, 60, 2, -50},
    };
    for (const TCase& c : cases) {
        platform::Headless().SetCompositorTiming(c.Num ? std::optional(Compositor(c.Num, c.Den)) : std::nullopt);
        platform::Headless().SetDisplayRefreshHz(c.Hz);
        EXPECT_EQ(FramePeriod(c.N), c.Expected) << c.Num << "/" << c.Den << " " << c.Hz << " Hz, n " << c.N;
    }
}

TEST_F(Animation, TheAnimationIntervalFollowsTheDisplayAtStart) {
    EXPECT_EQ(AnimInterval(), 16);
    StopGfx();
    platform::Headless().SetCompositorTiming(Compositor(144, 1));
    Start();
    EXPECT_EQ(AnimInterval(), 12);
    StopGfx();
    platform::Headless().SetCompositorTiming(std::nullopt);
    platform::Headless().SetDisplayRefreshHz(50);
    Start();
    EXPECT_EQ(AnimInterval(), 20);
}

TEST_F(Animation, SmoothingAndFadeFactors) {
    EXPECT_NEAR(SmoothCoef(), 0.41484, 1e-5); // S 128 at 16 ms: 99 % in 137.5 ms
    EXPECT_FLOAT_EQ(SmoothCoef(), static_cast<float>(1.0 - std::exp(std::log(0.01) * 16 / 137.5)));
    SetSmoothingFactor(0);
    EXPECT_EQ(SmoothCoef(), 1.0f);
    SetSmoothingFactor(256);
    SetAnimInterval(8);
    EXPECT_FLOAT_EQ(SmoothCoef(), static_cast<float>(1.0 - std::exp(std::log(0.01) * 8 / 275.0)));
    EXPECT_EQ(FadeFactor(0), 0.0);
    EXPECT_EQ(FadeFactor(-5), 0.0);
    EXPECT_NEAR(FadeFactor(300), std::exp(std::log(0.01) * 8 / 300.0), 1e-15); // no timer yet: the interval
    EXPECT_DOUBLE_EQ(LnOnePercent, std::log(0.01));
}

TEST_F(Animation, AddTaskAnswersAndRunNow) {
    std::vector<std::string> log;
    TStep a{"a", &log, &Clock};
    EXPECT_FALSE(RemoveAnimTask(a.Task())); // no timer held yet
    EXPECT_FALSE(RemoveAnimTasksOf(&a));
    EXPECT_EQ(SharedAnimTimer(), nullptr);
    EXPECT_TRUE(AddAnimTask(a.Task(), true)); // 1: added and run at once
    EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
    ASSERT_NE(SharedAnimTimer(), nullptr);
    const TAnimTask task = a.Task();
    EXPECT_EQ(SharedAnimTimer()->AddTask(&task), 2);
    EXPECT_TRUE(AddAnimTask(a.Task(), true)); // 2: already there, not run now
    EXPECT_EQ(log.size(), 1u);
    const TAnimTask none{};
    EXPECT_EQ(SharedAnimTimer()->AddTask(&none), 0);
    EXPECT_FALSE(AddAnimTask(none, true));
    EXPECT_EQ(SharedAnimTimer()->TaskCount(), 1u);
}

TEST_F(Animation, TasksRunEachFrameInOrderAndMayRemoveOrAddTasksWhileRunning) {
    std::vector<std::string> log;
    TStep a{"a", &log, &Clock}, b{"b", &log, &Clock}, c{"c", &log, &Clock}, d{"d", &log, &Clock};
    a.Then = [&](int call) {
        if (call == 2) {
            RemoveAnimTask(b.Task()); // later in this frame: not called any more
            AddAnimTask(d.Task(), false); // first called on the next frame
        }
    };
    c.Then = [&](int call) {
        if (call == 2) RemoveAnimTask(c.Task()); // itself
    };
    AddAnimTask(a.Task(), false);
    AddAnimTask(b.Task(), false);
    AddAnimTask(c.Task(), false);
    Loop.AdvanceTo(50);
    EXPECT_EQ(log, (std::vector<std::string>{"a@16", "b@16", "c@16", "a@32", "c@32", "a@48", "d@48"}));
    EXPECT_EQ(SharedAnimTimer()->TaskCount(), 2u);
    EXPECT_TRUE(SharedAnimTimer()->HasTask(&static_cast<const TAnimTask&>(a.Task())));
}

TEST_F(Animation, RemoveTasksOfTakesEveryTaskOfTheObject) {
    struct TTwo {
        int First = 0, Second = 0;
        void One() { ++First; }
        void Two() { ++Second; }
    } two;
    std::vector<std::string> log;
    TStep other{"other", &log, &Clock};
    AddAnimTask(TAnimTask::Of<&TTwo::One>(&two), false);
    AddAnimTask(TAnimTask::Of<&TTwo::Two>(&two), false);
    AddAnimTask(other.Task(), false);
    Loop.AdvanceTo(16);
    EXPECT_TRUE(RemoveAnimTasksOf(&two));
    EXPECT_FALSE(RemoveAnimTasksOf(&two));
    Loop.AdvanceTo(40);
    EXPECT_EQ(two.First, 1);
    EXPECT_EQ(two.Second, 1);
    EXPECT_EQ(other.Calls, 2);
}

TEST_F(Animation, TheTimerRunsOnlyWhileItHasTasks) {
    std::vector<std::string> log;
    TStep a{"a", &log, &Clock};
    a.Then = [&](int call) {
        if (call == 3) RemoveAnimTask(a.Task());
    };
    AddAnimTask(a.Task(), false);
    EXPECT_TRUE(SharedAnimTimer()->Running());
    Loop.AdvanceTo(100);
    EXPECT_EQ(log, (std::vector<std::string>{"a@16", "a@32", "a@48"}));
    EXPECT_FALSE(SharedAnimTimer()->Running());
    EXPECT_EQ(Loop.PendingMessages(), 0u);
    // Started again, frames count from the new start.
    AddAnimTask(a.Task(), false);
    Loop.AdvanceTo(120);
    EXPECT_EQ(log.back(), "a@116");
    EXPECT_EQ(AnimFrameTime(), 16);
}

TEST_F(Animation, ALateStepStandsForTheFramesItMissed) {
    std::vector<std::string> log;
    std::vector<std::pair<int32_t, int32_t>> frames;
    TStep a{"a", &log, &Clock};
    a.Then = [&](int call) {
        frames.emplace_back(AnimFrameCount(), AnimFrameTime());
        if (call == 2) Loop.SpendTime(40); // the user-interface thread is busy until 72
    };
    AddAnimTask(a.Task(), false);
    Loop.AdvanceTo(100);
    EXPECT_EQ(log, (std::vector<std::string>{"a@16", "a@32", "a@80", "a@96"}));
    EXPECT_EQ(frames, (std::vector<std::pair<int32_t, int32_t>>{{1, 16}, {1, 16}, {3, 48}, {1, 16}}));
}

// A level rising to 99 % in 300 ms, stepped frame by frame with FadeFactor, stays on the
// closed form 1 - 0.01^(t / 300) even across a late step.
TEST_F(Animation, AnExponentialRiseFollowsItsClosedForm) {
    struct TRise {
        platform::TEventLoop* Loop;
        const platform::TClock* Clock;
        double Level = 0.0;
        double WorstError = 0.0;
        int Frames = 0;
        void Step() {
            Level = 1.0 - (1.0 - Level) * FadeFactor(300);
            const double t = static_cast<double>(Clock->NowMs());
            WorstError = std::max(WorstError, std::fabs(Level - (1.0 - std::pow(0.01, t / 300.0))));
            if (++Frames == 7) Loop->SpendTime(30);
            if (t >= 300) RemoveAnimTask(TAnimTask::Of<&TRise::Step>(this));
        }
    } rise{&Loop, &Clock};
    AddAnimTask(TAnimTask::Of<&TRise::Step>(&rise), false);
    Loop.AdvanceTo(400);
    EXPECT_GE(rise.Frames, 16);
    EXPECT_LT(rise.WorstError, 1e-6);
    EXPECT_GE(rise.Level, 0.99);
}

TEST_F(Animation, FramesAllocateNothing) {
    QUILLON_SKIP_UNLESS_COUNTING_ALLOCATIONS();
    int calls = 0;
    struct TCount {
        int* Calls;
        void Step() { ++*Calls; }
    } counts[3] = {{&calls}, {&calls}, {&calls}};
    for (TCount& c : counts) AddAnimTask(TAnimTask::Of<&TCount::Step>(&c), false);
    Loop.AdvanceTo(100);
    const uint64_t before = AllocationsOnThisThread();
    Loop.AdvanceTo(1700);
    EXPECT_EQ(AllocationsOnThisThread() - before, 0u);
    EXPECT_EQ(calls, 3 * (1700 / 16));
}

} // namespace
} // namespace quillon::test
