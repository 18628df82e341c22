// The last stage of the vector renderer: compositing premultiplied colours into 32-bit pixels
// (bytes blue, green, red, alpha; the alpha byte is premultiplied coverage).
//
// Every routine composites "source over destination" with a coverage c (0..255) per pixel or
// per span, per channel, in one rounding:
//
//   a' = (s_alpha * c) / 255                       (rounded)
//   d  = (s * c + d * (255 - a')) / 255           (rounded, at most 255)
//
// so an opaque colour at full coverage writes itself exactly, and at coverage c gives the
// exactly rounded mix d + (s - d) * c / 255. Sources must be premultiplied (no channel above
// the alpha); the paints guarantee that.
//
// Each routine has a scalar version, which is the reference, and an SSE2 version (always
// there on x86-64) that gives the same bits; tests compare them pixel for pixel. SetSimdLevel
// lets a test (or a benchmark) choose; the level never rises above what the processor has.
// Any thread; the level is process-wide and meant to be set before drawing starts.
#pragma once

#include <cstdint>

namespace quillon::toolkit::gfx {

enum class TSimdLevel : uint8_t { Scalar, Sse2 };

TSimdLevel SupportedSimdLevel();
TSimdLevel ActiveSimdLevel();
void SetSimdLevel(TSimdLevel level);

// Premultiplies a colour $AARRGGBB given with straight (unpremultiplied) channels.
uint32_t PremultiplyColour(uint32_t colour);

namespace blend {

// n pixels set to colour (the opaque-paint, full-coverage case).
void Fill(uint32_t* dst, int32_t n, uint32_t colour);
// colour over n pixels at one coverage.
void SolidConst(uint32_t* dst, int32_t n, uint32_t colour, uint32_t coverage);
// colour over n pixels, each with its own coverage.
void SolidCovers(uint32_t* dst, int32_t n, uint32_t colour, const uint8_t* covers);
// n source colours over n pixels at one coverage.
void ColoursConst(uint32_t* dst, int32_t n, const uint32_t* src, uint32_t coverage);
// n source colours over n pixels, each with its own coverage.
void ColoursCovers(uint32_t* dst, int32_t n, const uint32_t* src, const uint8_t* covers);

// One pixel by the formula above: the reference every version must match (the scalar
// routines are this, the SSE2 ones the same arithmetic four pixels at a time).
inline uint32_t Div255(uint32_t v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}
inline uint32_t BlendPixel(uint32_t d, uint32_t s, uint32_t c) {
    const uint32_t inv = 255 - Div255((s >> 24) * c);
    // Blue and red, then green and alpha, two 16-bit lanes at a time: every lane holds at
    // most 255 * 255 + 255 * 255 for premultiplied sources, so the lanes never spill, and the
    // lane-wise rounding is exactly Div255's.
    auto lanes = [&](uint32_t sl, uint32_t dl) {
        uint32_t t = sl * c + dl * inv + 0x00800080u;
        t = (t + ((t >> 8) & 0x00FF00FFu)) >> 8;
        return t & 0x00FF00FFu;
    };
    return lanes(s & 0x00FF00FFu, d & 0x00FF00FFu) | lanes((s >> 8) & 0x00FF00FFu, (d >> 8) & 0x00FF00FFu) << 8;
}

} // namespace blend
} // namespace quillon::toolkit::gfx
