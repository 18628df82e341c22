// The real clock (the performance counter on Windows, the monotonic clock elsewhere): it
// counts milliseconds, never goes back, and agrees with the standard library's steady clock.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/system/Clock.h"

namespace quillon::test {
namespace {

TEST(RealClock, CountsMillisecondsAndNeverGoesBack) {
    using namespace std::chrono;
    const platform::TRealClock clock;
    auto steadyMs = [](steady_clock::time_point a, steady_clock::time_point b) {
        return static_cast<double>(duration_cast<microseconds>(b - a).count()) / 1000.0;
    };
    // Each reading of the clock is bracketed by two of the steady clock, so the check holds
    // however long the thread is held up between them.
    const auto before0 = steady_clock::now();
    const int64_t start = clock.NowMs();
    const auto after0 = steady_clock::now();
    int64_t last = start;
    for (int i = 0; i < 100000; ++i) {
        const int64_t now = clock.NowMs();
        ASSERT_GE(now, last);
        last = now;
    }
    std::this_thread::sleep_for(milliseconds(60));
    const auto before1 = steady_clock::now();
    const auto elapsed = static_cast<double>(clock.NowMs() - start);
    const auto after1 = steady_clock::now();
    // A clock in the wrong unit (counter ticks, microseconds, seconds) is off by far more
    // than the whole milliseconds it rounds to.
    EXPECT_GE(elapsed, steadyMs(after0, before1) - 1.0);
    EXPECT_LE(elapsed, steadyMs(before0, after1) + 1.0);
    EXPECT_GE(elapsed, 59.0);
}

} // namespace
} // namespace quillon::test
