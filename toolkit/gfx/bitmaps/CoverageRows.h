// Row weights of the disc and ring coverage rule (FillCircle's per-pixel method and the edges
// of its span method), as a scalar reference and an SSE2 variant that computes the same
// float operations in the same order, four pixels at a time, and must give the same weights
// (a test holds them against each other).
//
// For pixel x of a row at squared vertical distance dy2 from the centre, with dx = x - cx:
//   k = min(1, (r^2 - dy2 - dx^2) * (0.5 / r)); for a ring (h > 0) k *= min(1, (dx^2 + dy2 -
//   h^2) * (0.5 / h)), each factor counting only when positive; weight = N(k * alpha * 256),
//   0 when not positive, at most 256. N rounds halves to even whatever the rounding mode.
// Pure functions; any thread.
#pragma once

#include <cstdint>

namespace quillon::toolkit::gfx {

struct TCircleRule {
    float R2 = 0, K = 0; // radius^2, 0.5 / radius
    bool Ring = false;
    float H2 = 0, KH = 0; // inner edge radius^2, 0.5 / inner edge radius
    float W = 0;          // alpha * 256

    TCircleRule(float inner, float radius, float alpha);
};

// n weights for pixels x0 .. x0 + n - 1 of a row.
void CircleRowWeightsScalar(const TCircleRule& rule, float cx, float dy2, int32_t x0, int32_t n, uint16_t* out);
// Null where the compiler does not target SSE2.
using TCircleRowWeights = void (*)(const TCircleRule&, float, float, int32_t, int32_t, uint16_t*);
TCircleRowWeights CircleRowWeightsSse2();
// The variant the rasterisers use.
void CircleRowWeights(const TCircleRule& rule, float cx, float dy2, int32_t x0, int32_t n, uint16_t* out);

// The rounding of a weight: N(v) for 0 < v < 256, 0 for anything not positive, 256 above.
inline uint16_t RoundWeight(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 256.0f) return 256;
    // 0 < v < 256: truncation is the floor, and v - w is exact.
    int32_t w = int32_t(v);
    const float fraction = v - float(w);
    if (fraction > 0.5f || (fraction == 0.5f && (w & 1))) ++w;
    return uint16_t(w);
}

} // namespace quillon::toolkit::gfx
