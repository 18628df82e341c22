// TCoverageRasterizer: the coverage stage of the vector renderer. Turns the edges of one shape
// (TEdgeBuilder) into antialiased coverage and hands it, row by row and left to right, to a
// span painter.
//
// How it works, in the order the data flows:
// 1. The shape's rows are taken in bands of up to 32 scanlines (a small shape is one band).
//    Each band has a dense buffer of cells, one 32-bit accumulator per pixel of the shape's
//    width: an edge crossing a pixel adds the exact area it cuts off there (the cover-and-area
//    arithmetic of analytic rasterisers, in 24.8 fixed point) as a delta to that cell and the
//    next, so that a running sum along the row gives each pixel's coverage. No cells are
//    sorted, ever.
// 2. A shadow buffer of one bit per cell marks the cells an edge touched. The scan of a row
//    visits only the marked cells; between two of them the running sum is constant, so the
//    pixels there form one span of equal coverage (full inside the shape, empty outside, or the
//    same fraction along a horizontal edge), which the painter fills in one go.
// 3. The scan clears every cell and bit it reads, so the buffers are zero again when the band
//    is done: the next band and the next shape start without a clearing pass, and the
//    rasteriser allocates only when a shape is larger than every shape before it.
//
// Coverage of a pixel is |running sum| (non-zero rule) or the sum folded to 0..1 by parity
// (even-odd), as 0..255, then mapped through the caller's gamma table. Everything is integer
// arithmetic, so the result is the same on every platform and independent of the order of the
// edges.
//
// The painter is a template parameter (one scan loop per paint, no call per pixel):
//   painter.Span(y, x, n, coverage)        n pixels of one coverage 1..255
//   painter.Cells(y, x, n, const uint8_t*) n pixels with their own coverage (0 possible)
// with x, y in pixels; the rasteriser never reports a pixel outside the clip box the edges
// were clipped to.
//
// Single-threaded; one rasteriser per renderer.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/gfx/vector/VectorEdges.h"

namespace quillon::toolkit::gfx {

enum class TFillRule : uint8_t { NonZero, EvenOdd };

class TCoverageRasterizer {
public:
    static constexpr int MaxBandRows = 32;
    static constexpr int64_t SingleBandCells = 32768;

    // Rasterises the edges and feeds the painter the pixels within the edges' clip box.
    template <class Painter>
    void Render(const TEdgeBuilder& edges, TFillRule rule, const uint8_t* gamma, Painter& painter);

    size_t StorageBytes() const {
        return FCells.capacity() * sizeof(int32_t) + FBits.capacity() * sizeof(uint64_t) +
               (FBandStart.capacity() + FOrder.capacity() + FActive.capacity()) * sizeof(uint32_t);
    }

private:
    void Prepare(int32_t cellsPerRow, int32_t rows);
    void SortIntoBands(const TEdgeBuilder& edges, int32_t firstRow, int32_t bandRows, int32_t bandCount);
    void RasterizeEdge(const TEdge& e, int32_t bandTop, int32_t bandEnd);
    void HLine(int32_t row, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t winding);
    // Sums wrap instead of overflowing: only a path with thousands of edges through one pixel
    // gets there, and it must give wrong coverage rather than undefined behaviour.
    static void Add(int32_t& cell, int32_t v) {
        cell = static_cast<int32_t>(static_cast<uint32_t>(cell) + static_cast<uint32_t>(v));
    }
    void Deposit(int32_t row, int32_t ex, int32_t cover, int32_t area) {
        if (cover == 0)
            return; // the area of a piece without height is 0 as well
        int32_t* cells = FCells.data() + static_cast<size_t>(row) * FCellStride;
        uint64_t* bits = FBits.data() + static_cast<size_t>(row) * FBitStride;
        Add(cells[ex], cover * (2 * SubpixelScale) - area);
        bits[ex >> 6] |= uint64_t(1) << (ex & 63);
        if (area != 0) {
            Add(cells[ex + 1], area);
            bits[(ex + 1) >> 6] |= uint64_t(1) << ((ex + 1) & 63);
        }
    }
    template <class Painter>
    void ScanRow(int32_t row, int32_t y, int32_t paintStart, int32_t paintEnd, TFillRule rule, const uint8_t* gamma,
                 Painter& painter);

    std::vector<int32_t> FCells;
    std::vector<uint64_t> FBits;
    std::vector<uint32_t> FBandStart;
    std::vector<uint32_t> FOrder;
    std::vector<uint32_t> FActive;
    size_t FCellStride = 0;
    size_t FBitStride = 0;
    int32_t FOriginX = 0; // left pixel of the cell buffer, in 24.8
};

inline uint8_t CoverageOf(int32_t sum, TFillRule rule, const uint8_t* gamma) {
    int32_t c = sum >> (2 * SubpixelShift + 1 - 8);
    if (c < 0)
        c = -c;
    if (rule == TFillRule::EvenOdd) {
        c &= 511;
        if (c > 256)
            c = 512 - c;
    }
    if (c > 255)
        c = 255;
    return gamma[c];
}

// One row: the marked cells in order, the running sum through them, and between them spans of
// constant coverage; cells outside paintStart..paintEnd (cell indexes) are summed and cleared
// but not reported.
template <class Painter>
void TCoverageRasterizer::ScanRow(int32_t row, int32_t y, int32_t paintStart, int32_t paintEnd, TFillRule rule,
                                  const uint8_t* gamma, Painter& painter) {
    int32_t* cells = FCells.data() + static_cast<size_t>(row) * FCellStride;
    uint64_t* bits = FBits.data() + static_cast<size_t>(row) * FBitStride;
    const int32_t left = FOriginX >> SubpixelShift;
    uint8_t covers[64];
    int32_t sum = 0;
    int32_t x = 0; // the first cell not yet reported
    auto span = [&](int32_t from, int32_t to) {
        if (from < paintStart)
            from = paintStart;
        if (to > paintEnd)
            to = paintEnd;
        if (from >= to)
            return;
        const uint8_t c = CoverageOf(sum, rule, gamma);
        if (c != 0)
            painter.Span(y, left + from, to - from, c);
    };
    for (size_t wi = 0; wi < FBitStride; ++wi) {
        uint64_t w = bits[wi];
        if (w == 0)
            continue;
        bits[wi] = 0;
        while (w != 0) {
            const int b = std::countr_zero(w);
            const uint64_t shifted = w >> b;
            const int len = ~shifted == 0 ? 64 - b : std::countr_zero(~shifted);
            const int32_t t = static_cast<int32_t>(wi * 64) + b;
            if (t > x)
                span(x, t);
            // The run's coverage, and its first and last covered cell (without branches: a
            // run's ends are often empty, unpredictably).
            int32_t first = len, last = 0;
            for (int k = 0; k < len; ++k) {
                Add(sum, cells[t + k]);
                cells[t + k] = 0;
                const uint8_t c = CoverageOf(sum, rule, gamma);
                covers[k] = c;
                const int32_t covered = c != 0;
                first = covered && k < first ? k : first;
                last = covered ? k + 1 : last;
            }
            // Report the run without its empty ends, and only within the clip.
            if (t + first < paintStart)
                first = paintStart - t;
            if (t + last > paintEnd)
                last = paintEnd - t;
            if (last > first)
                painter.Cells(y, left + t + first, last - first, covers + first);
            x = t + len;
            w = b + len >= 64 ? 0 : w & (~uint64_t(0) << (b + len));
        }
    }
    span(x, paintEnd);
}

template <class Painter>
void TCoverageRasterizer::Render(const TEdgeBuilder& edges, TFillRule rule, const uint8_t* gamma, Painter& painter) {
    const TEdge* list = edges.Edges();
    const size_t count = edges.EdgeCount();
    if (count == 0)
        return;
    const TClipBox& clip = edges.Clip();
    const int32_t left = edges.MinX() >> SubpixelShift;
    const int32_t right = edges.MaxX() >> SubpixelShift; // the last cell an edge can touch
    const int32_t firstRow = edges.MinY() >> SubpixelShift;
    const int32_t lastRow = (edges.MaxY() - 1) >> SubpixelShift;
    const int32_t paintStart = (clip.Left > left ? clip.Left : left) - left;
    const int32_t paintEnd = (right + 1 < clip.Right ? right + 1 : clip.Right) - left;
    if (paintEnd <= paintStart)
        return;
    const int32_t cellsPerRow = right - left + 2;
    const int32_t rows = lastRow - firstRow + 1;
    // A shape whose cells fit in 128 KB is done in one band (no sorting of its edges into
    // bands); larger ones in bands of up to 32 rows, fewer for very wide shapes so the cells
    // stay near 128 KB.
    int32_t bandRows = MaxBandRows;
    if (static_cast<int64_t>(rows) * cellsPerRow <= SingleBandCells) {
        bandRows = rows;
    } else {
        while (bandRows > 4 && static_cast<int64_t>(bandRows) * cellsPerRow > 32768)
            bandRows /= 2;
        if (bandRows > rows)
            bandRows = rows;
    }
    Prepare(cellsPerRow, bandRows);
    FOriginX = left << SubpixelShift;

    if (rows <= bandRows) {
        const int32_t bandTop = firstRow << SubpixelShift;
        const int32_t bandEnd = (lastRow + 1) << SubpixelShift;
        for (size_t i = 0; i < count; ++i)
            RasterizeEdge(list[i], bandTop, bandEnd);
        for (int32_t r = 0; r < rows; ++r)
            ScanRow(r, firstRow + r, paintStart, paintEnd, rule, gamma, painter);
        return;
    }

    const int32_t bandCount = (rows + bandRows - 1) / bandRows;
    SortIntoBands(edges, firstRow, bandRows, bandCount);
    FActive.clear();
    for (int32_t band = 0; band < bandCount; ++band) {
        const int32_t topRow = firstRow + band * bandRows;
        const int32_t bandTop = topRow << SubpixelShift;
        // The last band stops at the last row: edges are bounded only within the rows drawn.
        const int32_t bandEnd = (topRow + bandRows <= lastRow + 1 ? topRow + bandRows : lastRow + 1) << SubpixelShift;
        for (uint32_t i = FBandStart[band]; i < FBandStart[band + 1]; ++i)
            FActive.push_back(FOrder[i]);
        size_t keep = 0;
        for (size_t i = 0; i < FActive.size(); ++i) {
            const TEdge& e = list[FActive[i]];
            RasterizeEdge(e, bandTop, bandEnd);
            if (e.Y1 > bandEnd)
                FActive[keep++] = FActive[i];
        }
        FActive.resize(keep);
        const int32_t bandRowsHere = topRow + bandRows <= lastRow + 1 ? bandRows : lastRow + 1 - topRow;
        for (int32_t r = 0; r < bandRowsHere; ++r)
            ScanRow(r, topRow + r, paintStart, paintEnd, rule, gamma, painter);
    }
}

} // namespace quillon::toolkit::gfx
