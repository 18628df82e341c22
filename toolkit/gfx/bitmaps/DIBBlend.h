// The row kernels under the bitmap's fills, coverage plots and blends (32-bit pixels).
//
// Each kernel works on one row of n pixels, blue, green, red and alpha bytes in memory
// order, and computes exactly the arithmetic written beside it. There are two sets: the
// scalar one, which is the reference, and an SSE2 one (the x86-64 baseline, so no run-time
// check is needed) that works on four pixels at a time with 16-bit lanes and must give the
// same bytes; a test holds the two against each other. Kernels() is the set the bitmap uses.
// Pure functions of their arguments; any thread.
#pragma once

#include <cstdint>

namespace quillon::toolkit::gfx {

struct TBlendKernels {
    // p := c (an opaque fill).
    void (*FillCopy)(uint32_t* row, int32_t n, uint32_t colour);
    // alpha 1..255: p := (p * (256 - alpha) + c * alpha) div 256, all four bytes.
    void (*FillNormal)(uint32_t* row, int32_t n, uint32_t colour, int32_t alpha);
    // alpha 1..256: p := min(255, p + c * alpha div 256) / max(0, p - c * alpha div 256).
    void (*FillAdd)(uint32_t* row, int32_t n, uint32_t colour, int32_t alpha);
    void (*FillSubtract)(uint32_t* row, int32_t n, uint32_t colour, int32_t alpha);
    // Coverage rows, weights 0..256 per pixel (0 leaves the pixel):
    // normal p := p + (c - p) * w div 256 (floor), add and subtract as the fills with w.
    void (*CoverNormal)(uint32_t* row, int32_t n, uint32_t colour, const uint16_t* weights);
    void (*CoverAdd)(uint32_t* row, int32_t n, uint32_t colour, const uint16_t* weights);
    void (*CoverSubtract)(uint32_t* row, int32_t n, uint32_t colour, const uint16_t* weights);
    // Premultiplied "over": d := min(255, s + ((d + 1) * (255 - sA)) div 256).
    void (*BlendOver)(uint32_t* dst, const uint32_t* src, int32_t n);
    // alpha 1..255: s' := s * alpha div 256 for all four bytes, then "over" with s'.
    void (*BlendOverScaled)(uint32_t* dst, const uint32_t* src, int32_t n, int32_t alpha);
    // m 1..256: d := d + ((s - d) * m) div 256 (floor), source alpha ignored.
    void (*BlendMix)(uint32_t* dst, const uint32_t* src, int32_t n, int32_t m);
    // Colour bytes := round(c * alpha / 255); alpha kept.
    void (*Premultiply)(uint32_t* row, int32_t n);
};

const TBlendKernels& ScalarKernels();
// Null where the compiler does not target SSE2.
const TBlendKernels* Sse2Kernels();
// The set the bitmap uses: SSE2 where there is one.
const TBlendKernels& Kernels();

} // namespace quillon::toolkit::gfx
