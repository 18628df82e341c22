/*
 * Reads monotonic time and process CPU time from the platform, and keeps a virtual time that moves
 * only when told to. Both Windows clock units derive from one counter reading scaled by its
 * frequency; elsewhere the steady clock supplies them.
 */
#include "platform/system/Clock.h"

#include <limits>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>

#include <chrono>
#endif

namespace quillon::platform {

#ifdef _WIN32

namespace {
// The counter frequency is fixed at boot, so it is read once.
int64_t CounterFrequency() {
    // The fallback of 1000 keeps the divisions in CounterTo away from zero.
    static const int64_t frequency = [] {
        LARGE_INTEGER f;
        return QueryPerformanceFrequency(&f) && f.QuadPart > 0 ? static_cast<int64_t>(f.QuadPart) : 1000;
    }();
    return frequency;
}

int64_t CounterNow() {
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return static_cast<int64_t>(c.QuadPart);
}

// counter × unit ÷ frequency without overflowing for any uptime.
int64_t CounterTo(int64_t counter, int64_t unit) {
    const int64_t f = CounterFrequency();
    // Whole seconds and the remainder are scaled apart, so the full counter is never multiplied.
    // With f = 10000000, counter 25000000 and unit 1000 this gives 2 * 1000 + 500 = 2500.
    return counter / f * unit + counter % f * unit / f;
}
} // namespace

int64_t TRealClock::NowMs() const { return CounterTo(CounterNow(), 1000); }
int64_t TRealClock::NowUs() const { return CounterTo(CounterNow(), 1000000); }

int64_t ProcessCpuTimeUs() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME& f) { return (int64_t{f.dwHighDateTime} << 32) | f.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) / 10; // 100 ns units
}

#else

int64_t TRealClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t TRealClock::NowUs() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t ProcessCpuTimeUs() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    const auto us = [](const timeval& t) { return int64_t{t.tv_sec} * 1000000 + t.tv_usec; };
    return us(usage.ru_utime) + us(usage.ru_stime);
}

#endif

int64_t TVirtualClock::NowUs() const {
    const int64_t ms = NowMs();
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / 1000;
    // Clamped, since a virtual time near the maximum would overflow when multiplied.
    return ms >= limit ? std::numeric_limits<int64_t>::max() : ms * 1000;
}

void TVirtualClock::SetNow(int64_t ms) {
    int64_t now = FNow.load(std::memory_order_relaxed);
    // A failed exchange reloads now, so the loop ends once this or another thread has stored a
    // time at least as late; time cannot go back.
    while (ms > now && !FNow.compare_exchange_weak(now, ms, std::memory_order_acq_rel)) {
    }
}

} // namespace quillon::platform
