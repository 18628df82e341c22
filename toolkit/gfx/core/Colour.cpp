/*
 * Adjusts, mixes and weighs colour values channel by channel, widening to 64 bits where a result
 * can leave 0..255 and clamping it through Saturate. The brightness sums need no clamp, as their
 * weights are fixed and positive. The HSL pair works in doubles from 0 to 1 and returns to bytes
 * only at the end.
 */
#include "toolkit/gfx/core/Colour.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"

namespace quillon::toolkit::gfx {

namespace {

uint32_t Saturate(int64_t v) { return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, 255)); }

} // namespace

// The weights sum to 65536, so white gives exactly 255 and the sum fits in 32 bits.
uint32_t Luminance(TColor c) { return (19595 * RedOf(c) + 38470 * GreenOf(c) + 7471 * BlueOf(c)) >> 16; }

TColor ShiftColour(TColor c, int32_t k) {
    return MakeColour(Saturate(int64_t(RedOf(c)) + k), Saturate(int64_t(GreenOf(c)) + k),
                      Saturate(int64_t(BlueOf(c)) + k), AlphaOf(c));
}

TColor ScaleColour(TColor c, int32_t f) {
    uint32_t out = 0;
    // With f = 128 a channel of 200 becomes 100; with f = 512 it reaches 400 and is held at 255.
    for (int shift = 0; shift < 32; shift += 8)
        out |= Saturate(int64_t((platform::ColorBits(c) >> shift) & 0xFF) * f / 256) << shift;
    return static_cast<TColor>(out);
}

TColor BlendColour(TColor a, TColor b, int32_t t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int64_t ca = (platform::ColorBits(a) >> shift) & 0xFF;
        const int64_t cb = (platform::ColorBits(b) >> shift) & 0xFF;
        // The difference must be signed: a = 10, b = 13, t = 128 gives 13 + (-384 / 256) = 12,
        // where a right shift would give 11.
        out |= Saturate(cb + (ca - cb) * t / 256) << shift;
    }
    return static_cast<TColor>(out);
}

float ShadingFactor(TColor c) {
    return 3.85f * (0.299f * float(RedOf(c)) + 0.587f * float(GreenOf(c)) + 0.114f * float(BlueOf(c))) / 256.0f;
}

int32_t BorderLuminance(TColor c) {
    return int32_t(4899 * RedOf(c) + 9617 * GreenOf(c) + 1868 * BlueOf(c));
}

THSL ColourToHSL(TColor c) {
    const double r = RedOf(c) / 255.0, g = GreenOf(c) / 255.0, b = BlueOf(c) / 255.0;
    const double hi = std::max({r, g, b});
    const double lo = std::min({r, g, b});
    THSL out;
    out.L = (hi + lo) / 2.0;
    const double d = hi - lo;
    // Grey leaves here with H and S still 0, before d is used as a divisor.
    if (d == 0.0) return out;
    out.S = out.L > 0.5 ? d / (2.0 - hi - lo) : d / (hi + lo);
    double h;
    // The hue is counted in sixths of a turn from the strongest channel; adding 6 keeps reds that
    // lean to blue from going negative.
    if (hi == r) h = (g - b) / d + (g < b ? 6.0 : 0.0);
    else if (hi == g) h = (b - r) / d + 2.0;
    else h = (r - g) / d + 4.0;
    out.H = h / 6.0;
    return out;
}

namespace {

// p and q are the lowest and highest channel values. The caller shifts a wrapped hue by at most
// 1/3, so one correction each way is enough.
double HueToChannel(double p, double q, double t) {
    if (t < 0.0) t += 1.0;
    if (t > 1.0) t -= 1.0;
    if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

} // namespace

TColor HSLToColour(const THSL& hsl, uint32_t alpha) {
    // Subtracting the floor wraps negative hues too: -0.25 becomes 0.75.
    double h = std::isfinite(hsl.H) ? hsl.H - std::floor(hsl.H) : 0.0;
    const double s = std::isfinite(hsl.S) ? std::clamp(hsl.S, 0.0, 1.0) : 0.0;
    const double l = std::isfinite(hsl.L) ? std::clamp(hsl.L, 0.0, 1.0) : 0.0;
    auto channel = [](double v) { return Saturate(platform::RoundHalfEven(v * 255.0)); };
    if (s == 0.0) {
        const uint32_t v = channel(l);
        return MakeColour(v, v, v, alpha);
    }
    const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double p = 2.0 * l - q;
    return MakeColour(channel(HueToChannel(p, q, h + 1.0 / 3.0)), channel(HueToChannel(p, q, h)),
                      channel(HueToChannel(p, q, h - 1.0 / 3.0)), alpha);
}

} // namespace quillon::toolkit::gfx
