// The vector knob's colour rules.
//
// A shift by k (in 1/256 units of the colour's luminance Y) adds Y * k / 256 to red, green
// and blue, clamped to 0..255, computed as the 16.16 luminance sum times k over 2^24 and kept
// as a fraction where a gradient end takes it (LuminanceShift). The knob uses k = -80 for the
// dark of a rail and the outline of a gear, +112 on the way to the gear's light colour, and
// -8 for a rail that follows its parent's colour.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>

#include "platform/window/Color.h"

namespace quillon::toolkit::controls {

using platform::TColor;

// Y * k / 256 of the colour (the amount a shift by k adds to each channel).
double LuminanceShift(TColor c, int32_t k);
// The colour shifted by k, channels truncated towards zero and clamped; alpha kept.
TColor ShiftByLuminance(TColor c, int32_t k);
// The gear outline colour a rail colour gives: the rail lowered by 0.3125 Y (k = -80).
TColor GearOutlineFromRail(TColor rail);
// The gear light colour: the outline brightened by 0.4375 Y (k = 112), its HSL lightness
// times 1.5 (at most 1), opaque.
TColor GearLightFromOutline(TColor outline);
// (a wa + b wb) / (wa + wb) per channel, rounded to the nearest; alpha 0. a when both weights
// are 0.
TColor MixColours(TColor a, int32_t wa, TColor b, int32_t wb);
// a blended towards b by round(256 t) / 256 (t 0..1), per channel.
TColor BlendTowards(TColor a, TColor b, float t);
// The colour with its alpha byte 255 (the knob draws every layer colour opaque).
constexpr TColor Opaque(TColor c) { return static_cast<TColor>(platform::ColorBits(c) | 0xFF000000u); }

} // namespace quillon::toolkit::controls
