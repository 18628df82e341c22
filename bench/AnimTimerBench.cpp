// The shared animation timer under the real clock, with the real timer thread and the
// user-interface thread's queue:
//   - idle: with no task registered, how often the timer thread wakes in a second (it should
//     not: 0);
//   - one no-op task at 60 Hz (16 ms frames): processor time of the whole process per frame;
//   - the rate of a 16 ms task over 2 s: frames counted against the 125 due, in percent.
// Each runs once (the measure is the run itself); read the counters.
#include <benchmark/benchmark.h>

#include <thread>

#include "platform/system/Clock.h"
#include "platform/system/EventLoop.h"
#include "platform/system/MainLoop.h"
#include "platform/system/ThreadTimerQueue.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/bases/GfxModule.h"

namespace {

using namespace quillon;

struct TRealToolkit {
    platform::TRealClock Clock;
    platform::TEventLoop Loop{Clock};
    TRealToolkit() {
        platform::SetMainLoop(&Loop);
        toolkit::gfx::StartGfx();
    }
    ~TRealToolkit() {
        toolkit::gfx::StopGfx();
        platform::SetMainLoop(nullptr);
    }
    platform::TThreadTimerQueue& Timers() { return dynamic_cast<platform::TThreadTimerQueue&>(Loop.SystemTimers()); }
    // Pumps the loop for ms milliseconds of real time.
    void RunFor(int64_t ms) {
        uint32_t stop = 0;
        stop = Loop.SetTimer(ms, [&] {
            Loop.KillTimer(stop);
            Loop.PostQuit(0);
        });
        Loop.Run();
    }
};

struct TNoOp {
    int Frames = 0;
    void Step() { ++Frames; }
};

void BM_AnimTimerIdleWakeups(benchmark::State& state) {
    TRealToolkit toolkit;
    TNoOp noOp;
    const auto task = toolkit::gfx::TAnimTask::Of<&TNoOp::Step>(&noOp);
    // A few frames first, so the timer thread exists; then nothing animates.
    toolkit::gfx::AddAnimTask(task, false);
    toolkit.RunFor(50);
    toolkit::gfx::RemoveAnimTask(task);
    // The thread wakes once more for the deadline it slept towards, finds no timer and then
    // sleeps without one; the measure starts after that.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (auto _ : state) {
        const uint64_t before = toolkit.Timers().WakeCount();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        state.counters["wakeups_per_s"] = static_cast<double>(toolkit.Timers().WakeCount() - before);
    }
    state.counters["timers_left"] = static_cast<double>(toolkit.Timers().TimerCount());
}
BENCHMARK(BM_AnimTimerIdleWakeups)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnimTimerNoOpTask60Hz(benchmark::State& state) {
    TRealToolkit toolkit;
    TNoOp noOp;
    toolkit::gfx::SetAnimInterval(16);
    for (auto _ : state) {
        toolkit::gfx::AddAnimTask(toolkit::gfx::TAnimTask::Of<&TNoOp::Step>(&noOp), false);
        const uint64_t wakes0 = toolkit.Timers().WakeCount();
        const int64_t cpu0 = platform::ProcessCpuTimeUs();
        const int64_t t0 = toolkit.Clock.NowUs();
        toolkit.RunFor(2000);
        const int64_t cpu = platform::ProcessCpuTimeUs() - cpu0;
        const int64_t elapsed = toolkit.Clock.NowUs() - t0;
        toolkit::gfx::RemoveAnimTasksOf(&noOp);
        state.counters["frames"] = noOp.Frames;
        state.counters["timer_wakeups_per_frame"] =
            noOp.Frames ? static_cast<double>(toolkit.Timers().WakeCount() - wakes0) / noOp.Frames : 0.0;
        state.counters["frames_due"] = static_cast<double>(elapsed / 16000);
        state.counters["rate_error_pct"] = 100.0 * (noOp.Frames - elapsed / 16000.0) / (elapsed / 16000.0);
        state.counters["cpu_us_per_frame"] = noOp.Frames ? static_cast<double>(cpu) / noOp.Frames : 0.0;
        state.counters["cpu_pct_of_one_core"] = 100.0 * static_cast<double>(cpu) / static_cast<double>(elapsed);
    }
}
BENCHMARK(BM_AnimTimerNoOpTask60Hz)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
