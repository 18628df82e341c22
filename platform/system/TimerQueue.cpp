/*
 * Reads and requests the system timer resolution through the Windows multimedia timer calls;
 * elsewhere the range is empty and every request counts as granted.
 */
#include "platform/system/TimerQueue.h"

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#endif

namespace quillon::platform {

#ifdef _WIN32

std::optional<TTimerResolutionRange> TimerResolutionRange() {
    TIMECAPS caps;
    if (timeGetDevCaps(&caps, sizeof caps) != MMSYSERR_NOERROR) return std::nullopt;
    return TTimerResolutionRange{static_cast<int32_t>(caps.wPeriodMin), static_cast<int32_t>(caps.wPeriodMax)};
}

// Values of 0 or less are refused before the cast could turn a negative one into a huge period;
// EndTimerResolution skips the same values.
bool BeginTimerResolution(int32_t periodMs) {
    return periodMs > 0 && timeBeginPeriod(static_cast<UINT>(periodMs)) == TIMERR_NOERROR;
}

void EndTimerResolution(int32_t periodMs) {
    if (periodMs > 0) timeEndPeriod(static_cast<UINT>(periodMs));
}

#else

std::optional<TTimerResolutionRange> TimerResolutionRange() { return std::nullopt; }
bool BeginTimerResolution(int32_t) { return true; }
void EndTimerResolution(int32_t) {}

#endif

} // namespace quillon::platform
