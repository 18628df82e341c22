// The shared delay timer: one process-wide TQuickTimer (NoOverflow) for the auto-repeat and
// delayed actions of wheels and scroll bars. One user at a time: starting it with a new
// handler takes it over from the previous user. A handler that wants a single tick stops
// the timer itself. Made on first use, freed with the toolkit's stop (GfxModule.h).
// User-interface thread only.
#pragma once

#include <cstdint>

#include "toolkit/runtime/QuickTimer.h"

namespace quillon::toolkit::gfx {

// Makes the timer when missing, sets its interval (which restarts it only when the interval
// changes), makes handler its OnTimer and enables it.
void StartSharedTimer(int32_t intervalMs, TTimerEvent handler);
// When the timer runs this very handler (code and object): disables it and answers true.
bool StopSharedTimer(TTimerEvent handler);
// The same for any handler of this object.
bool StopSharedTimerOf(const void* object);

// The timer itself, or nullptr before its first use.
TQuickTimer* SharedTimer();
void FreeSharedTimer();

} // namespace quillon::toolkit::gfx
