// The animation globals and the toolkit's door to the shared animation timer.
//
// Every animation of the toolkit is a step task on the shared animation timer
// (SharedAnimTimer.h), acquired by the first AddAnimTask and given back with the toolkit's
// stop. The frame period comes from the display: FramePeriod(0) is positive when it comes
// from the compositor's timing, negative when estimated from the display mode, and never 0.
// At start the toolkit sets AnimInterval to |FramePeriod(0)|.
//
// Gliding values approach their target by SmoothCoef per frame: with the shared setting
// "Smoothing factor" S > 0 a value covers 99 % of its way in S x 1.07421875 ms, so
// SmoothCoef = 1 - e^(ln 0.01 x AnimInterval / (S x 1.07421875)); with S = 0 it is 1 (values
// jump). Other animations shrink a distance by FadeFactor(T) per frame to reach 1 % of it
// after T ms, whatever FrameTime the frame stands for. The exponentials are our own
// (toolkit/gfx/core/PortableMath.h), so the same frames give the same bits everywhere.
//
// User-interface thread only.
#pragma once

#include <cstdint>

#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/runtime/SharedAnimTimer.h"

namespace quillon::toolkit::gfx {

// The period of n + 1 display frames in milliseconds (see above). Callers use n = 0.
int32_t FramePeriod(int32_t n);

// Acquires the shared timer when none is held and adds the task; with runNow the task is
// also called once at once, unless the timer answered 2 (already registered). Answers
// whether the timer took it (an answer other than 0).
bool AddAnimTask(const TAnimTask& task, bool runNow);
// Both answer false, doing nothing, while no timer is held.
bool RemoveAnimTask(const TAnimTask& task);
bool RemoveAnimTasksOf(const void* object);
// The running frame's FrameCount and FrameTime; 1 and AnimInterval while no timer is held.
int32_t AnimFrameCount();
int32_t AnimFrameTime();

int32_t AnimInterval();
// Stores the interval, passes it to the timer when one is held and recomputes SmoothCoef.
void SetAnimInterval(int32_t ms);
// Stores the smoothing factor S and recomputes SmoothCoef for the current interval.
void SetSmoothingFactor(int32_t s);
int32_t SmoothingFactor();
float SmoothCoef();

// 0 for T <= 0; else e^(ln 0.01 x AnimFrameTime / T). For use inside a running task.
double FadeFactor(double durationMs);

// The held timer, or nullptr.
TSharedAnimTimer* SharedAnimTimer();
// The toolkit's stop: gives the timer back and forgets it, and puts the globals back.
void StopAnimation();

} // namespace quillon::toolkit::gfx
