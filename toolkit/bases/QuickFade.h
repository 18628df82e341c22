// The disabled-look fade the control bases share (TQuickGraphicControl, TQuickCustomControl).
//
// FadeLevel runs from 0 (the normal look) to 1 (the faded look); a negative level is on its
// way back to 0. The control's FPaintAlpha always follows it: 256 - round(|level| x 156), so
// the faded look is drawn at 100/256. A step runs once per frame of the shared animation
// timer: towards 1 the distance shrinks to 1 % in 600 ms, back towards 0 in 300 ms, whatever
// the frame time the step stands for, and the level lands exactly on 1 (within 1/156) or 0
// (within -1/156). Plain functions; called on the user-interface thread from animation tasks.
#pragma once

#include <cstdint>

namespace quillon::toolkit::gfx {

constexpr int32_t FadedPaintAlpha = 100;

// The FPaintAlpha of a fade level.
int32_t FadeAlpha(float level);
// One frame (AnimFrameTime milliseconds); answers true once the level has arrived at 0 or 1.
bool StepFadeLevel(float& level);
// The level a fade towards the faded look (on) or back (off) starts from; answers false when
// the level is there already (nothing to animate).
bool StartFadeLevel(float& level, bool on);

} // namespace quillon::toolkit::gfx
