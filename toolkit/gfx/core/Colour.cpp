#include "toolkit/gfx/core/Colour.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"

namespace quillon::toolkit::gfx {

namespace {

uint32_t Saturate(int64_t v) { return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, 255)); }

} // namespace

uint32_t Luminance(TColour c) { return (19595 * RedOf(c) + 38470 * GreenOf(c) + 7471 * BlueOf(c)) >> 16; }

TColour ShiftColour(TColour c, int32_t k) {
    return MakeColour(Saturate(int64_t(RedOf(c)) + k), Saturate(int64_t(GreenOf(c)) + k),
                      Saturate(int64_t(BlueOf(c)) + k), AlphaOf(c));
}

TColour ScaleColour(TColour c, int32_t f) {
    TColour out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= Saturate(int64_t((c >> shift) & 0xFF) * f / 256) << shift;
    return out;
}

TColour BlendColour(TColour a, TColour b, int32_t t) {
    TColour out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int64_t ca = (a >> shift) & 0xFF;
        const int64_t cb = (b >> shift) & 0xFF;
        out |= Saturate(cb + (ca - cb) * t / 256) << shift;
    }
    return out;
}

float ShadingFactor(TColour c) {
    return 3.85f * (0.299f * float(RedOf(c)) + 0.587f * float(GreenOf(c)) + 0.114f * float(BlueOf(c))) / 256.0f;
}

int32_t BorderLuminance(TColour c) {
    return int32_t(4899 * RedOf(c) + 9617 * GreenOf(c) + 1868 * BlueOf(c));
}

THSL ColourToHSL(TColour c) {
    const double r = RedOf(c) / 255.0, g = GreenOf(c) / 255.0, b = BlueOf(c) / 255.0;
    const double hi = std::max({r, g, b});
    const double lo = std::min({r, g, b});
    THSL out;
    out.L = (hi + lo) / 2.0;
    const double d = hi - lo;
    if (d == 0.0) return out;
    out.S = out.L > 0.5 ? d / (2.0 - hi - lo) : d / (hi + lo);
    double h;
    if (hi == r) h = (g - b) / d + (g < b ? 6.0 : 0.0);
    else if (hi == g) h = (b - r) / d + 2.0;
    else h = (r - g) / d + 4.0;
    out.H = h / 6.0;
    return out;
}

namespace {

double HueToChannel(double p, double q, double t) {
    if (t < 0.0) t += 1.0;
    if (t > 1.0) t -= 1.0;
    if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

} // namespace

TColour HSLToColour(const THSL& hsl, uint32_t alpha) {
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
