// The real clock (the performance counter on Windows, the monotonic clock elsewhere): it
// counts milliseconds, never goes back, and agrees with the standard library's steady clock.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Clock.h"

namespace quillon::test {
namespace {

TEST(RealClock, CountsMillisecondsAndNeverGoesBack) {
    using namespace std::chrono;
    const platform::TRealClock clock;
    const auto steadyStart = steady_clock::now();
    const int64_t start = clock.NowMs();
    int64_t last = start;
    for (int i = 0; i < 100000; ++i) {
        const int64_t now = clock.NowMs();
        ASSERT_GE(now, last);
        last = now;
    }
    std::this_thread::sleep_for(milliseconds(60));
    const int64_t elapsed = clock.NowMs() - start;
    const int64_t steady = duration_cast<milliseconds>(steady_clock::now() - steadyStart).count();
    // A clock in the wrong unit (counter ticks, microseconds, seconds) is off by far more.
    EXPECT_GE(elapsed, 59);
    EXPECT_NEAR(static_cast<double>(elapsed), static_cast<double>(steady), 25.0);
}

} // namespace
} // namespace quillon::test
