/*
 * Derives the knob's colours from luminance shifts and weighted mixes. One luminance sum feeds
 * both the fractional shift and the whole-number one, so before clamping they differ by less than
 * one level.
 */
#include "toolkit/controls/knob/KnobColours.h"

#include <algorithm>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/core/Colour.h"

namespace quillon::toolkit::controls {

using namespace toolkit::gfx;

namespace {

// The weights add up to 65536, so white gives 255 * 65536; 64 bits leave room for the factor k.
int64_t LuminanceSum(TColor c) { return 19595 * int64_t(RedOf(c)) + 38470 * int64_t(GreenOf(c)) + 7471 * int64_t(BlueOf(c)); }

} // namespace

double LuminanceShift(TColor c, int32_t k) { return double(LuminanceSum(c)) * k / 16777216.0; }

TColor ShiftByLuminance(TColor c, int32_t k) {
    // White at k = -80 gives -79.6875, truncated to -79, so its channels become 176.
    const int64_t shift = LuminanceSum(c) * k / 16777216;
    auto channel = [&](uint32_t v) { return uint32_t(std::clamp<int64_t>(int64_t(v) + shift, 0, 255)); };
    return MakeColour(channel(RedOf(c)), channel(GreenOf(c)), channel(BlueOf(c)), AlphaOf(c));
}

TColor GearOutlineFromRail(TColor rail) { return ShiftByLuminance(rail, -80); }

TColor GearLightFromOutline(TColor outline) {
    THSL hsl = ColourToHSL(ShiftByLuminance(outline, 112));
    hsl.L = std::min(1.0, hsl.L * 1.5);
    return HSLToColour(hsl, 255);
}

TColor MixColours(TColor a, int32_t wa, TColor b, int32_t wb) {
    const int32_t total = wa + wb;
    // This exit keeps a's own alpha, unlike a real mix.
    if (total <= 0) return a;
    auto mix = [&](uint32_t x, uint32_t y) {
        return uint32_t(platform::RoundHalfEven((double(x) * wa + double(y) * wb) / total));
    };
    return MakeColour(mix(RedOf(a), RedOf(b)), mix(GreenOf(a), GreenOf(b)), mix(BlueOf(a), BlueOf(b)), 0);
}

TColor BlendTowards(TColor a, TColor b, float t) {
    // t = 0.3 gives 76.8 and so weight 77.
    const int32_t weight = std::clamp(platform::RoundHalfEven(double(t) * 256.0), 0, 256);
    return BlendColour(b, a, weight);
}

} // namespace quillon::toolkit::controls
