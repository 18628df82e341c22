// Small helpers of the vector renderer's tests: a plain pixel buffer with a renderer attached
// to it (the renderer alone, without a bitmap around it), the coverage it holds after drawing
// opaque white on transparent black, and comparison figures. Drawings that are compared with
// golden images go through a TDIB and tests/toolkit/GoldenImage.h.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::test {

struct TPixelCanvas {
    int32_t Width;
    int32_t Height;
    std::vector<uint32_t> Pixels;
    toolkit::gfx::TVectorRenderer Renderer;

    TPixelCanvas(int32_t w, int32_t h, uint32_t fill = 0) : Width(w), Height(h), Pixels(size_t(w) * h, fill) {
        Renderer.Attach(reinterpret_cast<uint8_t*>(Pixels.data()), w, h, w * 4);
    }
    uint32_t At(int32_t x, int32_t y) const { return Pixels[size_t(y) * Width + x]; }
    // The blue channel of every pixel: the coverage after drawing $FFFFFFFF on zero pixels.
    std::vector<uint8_t> Coverage() const {
        std::vector<uint8_t> c(Pixels.size());
        for (size_t i = 0; i < c.size(); ++i)
            c[i] = static_cast<uint8_t>(Pixels[i] & 255);
        return c;
    }
};

struct TCoverageDiff {
    double MeanOverEdges = 0.0; // mean |difference| over pixels partly covered in either image
    int32_t Max = 0;
    int32_t MaxX = -1, MaxY = -1;
    int32_t EdgePixels = 0;
};

inline TCoverageDiff CompareCoverage(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int32_t width) {
    TCoverageDiff d;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        const bool edge = (a[i] != 0 && a[i] != 255) || (b[i] != 0 && b[i] != 255);
        const int32_t diff = std::abs(int32_t(a[i]) - int32_t(b[i]));
        if (edge) {
            sum += diff;
            ++d.EdgePixels;
        }
        if (diff > d.Max) {
            d.Max = diff;
            d.MaxX = static_cast<int32_t>(i % width);
            d.MaxY = static_cast<int32_t>(i / width);
        }
    }
    d.MeanOverEdges = d.EdgePixels ? sum / d.EdgePixels : 0.0;
    return d;
}

} // namespace quillon::test
