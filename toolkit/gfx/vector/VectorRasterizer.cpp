#include "toolkit/gfx/vector/VectorRasterizer.h"

namespace quillon::toolkit::gfx {

namespace {

// Floor division for a positive divisor.
inline int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b) < 0)
        --q;
    return q;
}

} // namespace

void TCoverageRasterizer::Prepare(int32_t cellsPerRow, int32_t rows) {
    // The buffers are all zero between shapes; a new layout over zero cells is still zero, so
    // they only ever grow.
    FCellStride = (static_cast<size_t>(cellsPerRow) + 3) & ~size_t(3);
    FBitStride = (static_cast<size_t>(cellsPerRow) + 63) / 64;
    const size_t cells = FCellStride * static_cast<size_t>(rows);
    const size_t bits = FBitStride * static_cast<size_t>(rows);
    if (FCells.size() < cells)
        FCells.resize(cells, 0);
    if (FBits.size() < bits)
        FBits.resize(bits, 0);
}

void TCoverageRasterizer::SortIntoBands(const TEdgeBuilder& edges, int32_t firstRow, int32_t bandRows,
                                        int32_t bandCount) {
    const TEdge* list = edges.Edges();
    const size_t count = edges.EdgeCount();
    FBandStart.assign(static_cast<size_t>(bandCount) + 1, 0);
    // An edge that starts above the clip's rows belongs to the first band.
    auto bandOf = [&](const TEdge& e) {
        const int32_t row = (e.Y0 >> SubpixelShift) - firstRow;
        return row > 0 ? row / bandRows : 0;
    };
    for (size_t i = 0; i < count; ++i)
        ++FBandStart[bandOf(list[i]) + 1];
    for (int32_t b = 0; b < bandCount; ++b)
        FBandStart[b + 1] += FBandStart[b];
    FOrder.resize(count);
    // Fill each band's slots from its start; FActive serves as the running cursors.
    FActive.assign(FBandStart.begin(), FBandStart.end() - 1);
    for (uint32_t i = 0; i < count; ++i) {
        FOrder[FActive[bandOf(list[i])]++] = i;
    }
}

// One edge, limited to the rows from bandTop to bandEnd (24.8): each pixel row it crosses gets
// the cells of its piece in that row. Row boundaries lie exactly where the whole edge would
// put them, so cutting an edge into bands changes nothing.
void TCoverageRasterizer::RasterizeEdge(const TEdge& e, int32_t bandTop, int32_t bandEnd) {
    const int32_t yTop = e.Y0 > bandTop ? e.Y0 : bandTop;
    const int32_t yEnd = e.Y1 < bandEnd ? e.Y1 : bandEnd;
    if (yTop >= yEnd)
        return;
    const int32_t bandRow = bandTop >> SubpixelShift;
    const int32_t x0 = e.X0 - FOriginX;
    const int32_t x1 = e.X1 - FOriginX;
    const int32_t w = e.Winding;
    int32_t row = yTop >> SubpixelShift;
    const int32_t lastRow = (yEnd - 1) >> SubpixelShift;

    if (x0 == x1) {
        const int32_t ex = x0 >> SubpixelShift;
        const int32_t twoFx = (x0 & (SubpixelScale - 1)) * 2;
        for (; row <= lastRow; ++row) {
            const int32_t ya = row == (yTop >> SubpixelShift) ? yTop : row << SubpixelShift;
            const int32_t yb = row == lastRow ? yEnd : (row + 1) << SubpixelShift;
            const int32_t cover = (yb - ya) * w;
            Deposit(row - bandRow, ex, cover, twoFx * cover);
        }
        return;
    }

    // x(y) = x0 + floor((y - Y0) * dx / dy), stepped from row to row without division.
    const int32_t firstRowEnd = (row + 1) << SubpixelShift;
    const int32_t xa = yTop == e.Y0 ? x0 : EdgeXAt(e, yTop) - FOriginX;
    if (yEnd <= firstRowEnd) {
        // Within one pixel row, as most pieces of flattened curves are: no stepping.
        const int32_t xb = yEnd == e.Y1 ? x1 : EdgeXAt(e, yEnd) - FOriginX;
        const int32_t rowTop = row << SubpixelShift;
        HLine(row - bandRow, xa, yTop - rowTop, xb, yEnd - rowTop, w);
        return;
    }
    const int64_t dx = static_cast<int64_t>(x1) - x0;
    const int64_t dy = static_cast<int64_t>(e.Y1) - e.Y0;
    int32_t ya = yTop;
    int32_t xaRow = xa;
    int32_t yb = firstRowEnd;
    const int64_t num = (yb - static_cast<int64_t>(e.Y0)) * dx;
    int64_t q = FloorDiv(num, dy);
    int64_t mod = num - q * dy;
    const int64_t step = static_cast<int64_t>(SubpixelScale) * dx;
    const int64_t lift = FloorDiv(step, dy);
    const int64_t rem = step - lift * dy;
    for (;;) {
        const int32_t xb = x0 + static_cast<int32_t>(q);
        const int32_t rowTop = row << SubpixelShift;
        HLine(row - bandRow, xaRow, ya - rowTop, xb, yb - rowTop, w);
        if (yb >= yEnd)
            break;
        ++row;
        ya = yb;
        xaRow = xb;
        yb = ya + SubpixelScale;
        if (yb <= yEnd) {
            q += lift;
            mod += rem;
            if (mod >= dy) {
                mod -= dy;
                ++q;
            }
        } else {
            yb = yEnd;
            q = yEnd == e.Y1 ? dx : FloorDiv((yb - static_cast<int64_t>(e.Y0)) * dx, dy);
        }
    }
}

// The piece of an edge inside one pixel row, from (x1, y1) to (x2, y2), y in 0..256 within the
// row and y1 <= y2: the cells it passes get their cover (the height of the piece in the cell)
// and area (twice the area between the piece and the cell's left side, times 256).
void TCoverageRasterizer::HLine(int32_t row, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t winding) {
    if (y1 == y2)
        return;
    int32_t ex1 = x1 >> SubpixelShift;
    const int32_t ex2 = x2 >> SubpixelShift;
    const int32_t fx1 = x1 & (SubpixelScale - 1);
    const int32_t fx2 = x2 & (SubpixelScale - 1);
    if (ex1 == ex2) {
        const int32_t d = (y2 - y1) * winding;
        Deposit(row, ex1, d, (fx1 + fx2) * d);
        return;
    }
    // Several cells: walk them from x1 towards x2, handing each its share of the height. All
    // of it fits 32 bits: the piece is at most a pixel high and the guard band bounds its width.
    int32_t p, first, incr;
    int32_t dx = x2 - x1;
    if (dx > 0) {
        p = (SubpixelScale - fx1) * (y2 - y1);
        first = SubpixelScale;
        incr = 1;
    } else {
        p = fx1 * (y2 - y1);
        first = 0;
        incr = -1;
        dx = -dx;
    }
    int32_t delta = p / dx;
    int32_t mod = p % dx;
    Deposit(row, ex1, delta * winding, (fx1 + first) * delta * winding);
    ex1 += incr;
    y1 += delta;
    if (ex1 != ex2) {
        const int32_t pp = SubpixelScale * (y2 - y1 + delta);
        const int32_t lift = pp / dx;
        const int32_t rem = pp % dx;
        mod -= dx;
        while (ex1 != ex2) {
            delta = lift;
            mod += rem;
            if (mod >= 0) {
                mod -= dx;
                ++delta;
            }
            Deposit(row, ex1, delta * winding, SubpixelScale * delta * winding);
            y1 += delta;
            ex1 += incr;
        }
    }
    delta = y2 - y1;
    Deposit(row, ex2, delta * winding, (fx2 + SubpixelScale - first) * delta * winding);
}

} // namespace quillon::toolkit::gfx
