/*
 * Fills the renderer's 256-entry gradient tables with premultiplied colours. Each Set function
 * picks the end colours and hands them to FillRamp, which bends the position through
 * ReshapeRampPosition, interpolates the four channels and stores them through Entry.
 */
#include "toolkit/gfx/GradientRamp.h"

#include <cmath>

#include "platform/Rounding.h"
#include "toolkit/gfx/VectorMath.h"

namespace quillon::toolkit::gfx {

namespace {

double Clamp255(double v) {
    return v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v);
}

// Stores a channel in steps of 1/128: 127.5 becomes 16320 and the top value 255 becomes 32640,
// which fits 16 bits.
uint16_t Entry(double premultiplied) {
    const int32_t v = platform::RoundHalfEven(premultiplied * 128.0);
    return static_cast<uint16_t>(v < 0 ? 0 : (v > 255 * 128 ? 255 * 128 : v));
}

} // namespace

// Every branch keeps 0 at 0 and 1 at 1, so the end colours are met exactly. In the cubic form, x =
// 0.5 gives 0.3125 for d = 0.5 and the mirrored 0.6875 for d = -0.5.
double ReshapeRampPosition(double x, double d, int32_t flags) {
    if ((flags & rfExponential) != 0) {
        // With d near 0 the quotient would approach 0/0, so the position stays linear.
        if (std::fabs(d) > 1e-9)
            x = (ExpF64(4.0 * d * x) - 1.0) / (ExpF64(4.0 * d) - 1.0);
    } else if (d >= 0.0) {
        x = x + d * (x * x * x - x);
    } else {
        const double y = 1.0 - x;
        x = 1.0 - (y + -d * (y * y * y - y));
    }
    if ((flags & rfSmoothed) != 0) {
        const double s = x * (2.0 - x);
        x = s * s;
    }
    return x;
}

TRampColour TRampColour::FromColour(uint32_t c) {
    return {static_cast<double>(c & 255), static_cast<double>((c >> 8) & 255), static_cast<double>((c >> 16) & 255),
            static_cast<double>(c >> 24)};
}

void FillRamp(TGradientTable& table, int32_t first, int32_t count, const TRampColour& from, const TRampColour& to,
              double curvature, int32_t flags) {
    // Clipping comes before interpolation, so the whole ramp is fitted into the entries that
    // remain.
    if (first < 0) {
        count += first;
        first = 0;
    }
    if (first + count > 256)
        count = 256 - first;
    if (count <= 0)
        return;
    // Premultiplied ends.
    const double fa = from.A / 255.0, ta = to.A / 255.0;
    // Interpolating multiplied channels keeps the hidden colour of a fully transparent end out of
    // the ramp.
    const double f[4] = {from.B * fa, from.G * fa, from.R * fa, from.A};
    const double t[4] = {to.B * ta, to.G * ta, to.R * ta, to.A};
    for (int32_t i = 0; i < count; ++i) {
        // A single entry takes the first colour; the division would otherwise be by zero.
        const double x = count > 1 ? ReshapeRampPosition(static_cast<double>(i) / (count - 1), curvature, flags) : 0.0;
        TGradientEntry& e = table[static_cast<size_t>(first + i)];
        e.B = Entry(f[0] + (t[0] - f[0]) * x);
        e.G = Entry(f[1] + (t[1] - f[1]) * x);
        e.R = Entry(f[2] + (t[2] - f[2]) * x);
        e.A = Entry(f[3] + (t[3] - f[3]) * x);
    }
}

void SetGradientRamp(TVectorRenderer& renderer, uint32_t a, uint32_t b, double curvature, int32_t flags,
                     TPaintTarget which) {
    FillRamp(renderer.GradientTable(which), 0, 256, TRampColour::FromColour(a), TRampColour::FromColour(b), curvature,
             flags);
}

void SetGradientRamp3(TVectorRenderer& renderer, uint32_t a, uint32_t b, uint32_t c, int32_t split,
                      double curvature1, double curvature2, int32_t flags, TPaintTarget which) {
    // At 0 or 256 one half is empty and FillRamp skips it.
    split = split < 0 ? 0 : (split > 256 ? 256 : split);
    TGradientTable& table = renderer.GradientTable(which);
    FillRamp(table, 0, split, TRampColour::FromColour(a), TRampColour::FromColour(b), curvature1, flags);
    FillRamp(table, split, 256 - split, TRampColour::FromColour(b), TRampColour::FromColour(c), curvature2, flags);
}

void SetBrightnessRamp(TVectorRenderer& renderer, uint32_t colour, double p, double q, double curvature,
                       int32_t flags, TPaintTarget which) {
    const TRampColour base = TRampColour::FromColour(colour);
    // Both offsets are in channel units and leave alpha alone: 200 plus 80 stops at 255.
    const TRampColour from{Clamp255(base.B + p), Clamp255(base.G + p), Clamp255(base.R + p), base.A};
    const TRampColour to{Clamp255(base.B + q), Clamp255(base.G + q), Clamp255(base.R + q), base.A};
    FillRamp(renderer.GradientTable(which), 0, 256, from, to, curvature, flags);
}

} // namespace quillon::toolkit::gfx
