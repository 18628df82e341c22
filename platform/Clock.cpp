#include "platform/Clock.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <chrono>
#endif

namespace quillon::platform {

#if defined(_WIN32)

// The performance counter: monotonic, and its frequency is fixed at boot. Whole seconds and
// the remainder are scaled apart, so the product never overflows however long the machine
// has been up.
int64_t TRealClock::NowMs() const {
    static const int64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart > 0 ? static_cast<int64_t>(f.QuadPart) : int64_t{1};
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const int64_t ticks = now.QuadPart;
    return ticks / frequency * 1000 + ticks % frequency * 1000 / frequency;
}

#else

int64_t TRealClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

#endif

} // namespace quillon::platform
