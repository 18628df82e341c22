#include "platform/Clock.h"

#include <chrono>

namespace quillon::platform {

int64_t TRealClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace quillon::platform
