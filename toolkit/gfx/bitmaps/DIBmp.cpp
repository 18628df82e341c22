/*
 * Works out where the cells of an image strip lie, draws them, and rescales the strip for a new
 * size or PPI. CellCount, CellWidth and CellRect derive the geometry from FKVCount and the current
 * width, so Rescale has to read them before it changes either. Drawing goes through the base
 * class's copy or blend calls, chosen by draw mode and depth. SetPPI turns a change of resolution
 * into a factor and hands it to Rescale.
 */
#include "toolkit/gfx/bitmaps/DIBmp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/system/Rounding.h"

namespace quillon::toolkit::gfx {

using platform::RoundHalfEven;

int32_t TDIBmp::CellCount() const {
    if (FKVCount > 0) return FKVCount;
    if (FKVCount == 0) return 1;
    // Whole cells only: a width of 100 with FKVCount = -32 gives 3 cells and leaves 4 pixels over.
    // A strip narrower than one cell has none.
    return Width() / -FKVCount;
}

int32_t TDIBmp::CellWidth() const {
    if (FKVCount < 0) return -FKVCount;
    if (FKVCount == 0) return Width();
    // Adding just under a half before rounding acts as rounding up: 100 / 3 gives 33.83 and so 34,
    // while 96 / 3 stays 32.
    return RoundHalfEven(double(Width()) / FKVCount + 0.4999999701976776);
}

TRect TDIBmp::CellRect(int32_t i) const {
    int32_t left;
    if (i <= 0) left = -i;
    else if (FKVCount < 0) left = i * -FKVCount; // cells of a fixed width lie side by side
    else left = RoundHalfEven(double(i) * (double(Width()) / std::max(1, FKVCount)) + 0.4999999701976776);
    return TRect::FromSize(left, 0, CellWidth(), Height());
}

void TDIBmp::DrawCell(TDIB& dest, int32_t x, int32_t y, int32_t cell) const { DrawTo(dest, x, y, CellRect(cell)); }

void TDIBmp::DrawTo(TDIB& dest, int32_t x, int32_t y, const TRect& src) const {
    // At 256 BlendTo takes its unscaled kernel; 255 would go through the scaled one.
    if (FDrawMode == dmAlphaBlend && BitCount() == 32) BlendTo(dest, x, y, src, 256);
    else CopyTo(dest, x, y, src);
}

void TDIBmp::DrawToDevice(platform::TDeviceContext& dc, int32_t x, int32_t y, const TRect& src) const {
    if (FDrawMode == dmAlphaBlend && BitCount() == 32) AlphaDrawToDC(dc, x, y, src, 255);
    else DrawToDC(dc, x, y, src);
}

void TDIBmp::Rescale(double xFactor, double yFactor, int32_t flags) {
    // Written as !(x > 0) so that NaN is refused too.
    if (Empty() || !(xFactor > 0) || !(yFactor > 0) || !std::isfinite(xFactor) || !std::isfinite(yFactor)) return;
    int32_t interpolation;
    if (flags & rsNearest) {
        interpolation = InterNearest;
        // Nearest neighbour mixes no colours, so 8-bit indices can stay; the smoothing modes below
        // need at least 24 bits.
        if (BitCount() < 8 || BitCount() == 16) SetBitCount(24);
    } else {
        interpolation = (!(flags & rsNoSuper) && std::min(xFactor, yFactor) < 1.0) ? InterSuper : InterLanczos;
        interpolation |= flags & (InterZeroBorder | InterReplicateBorder);
        if (BitCount() < 24) SetBitCount(24);
    }

    TDIB source = *this; // shares the pixels until the new image replaces ours
    source.MoveOrigin(-source.Origin().X, -source.Origin().Y);
    // The old geometry is gathered here because CellRect and CellWidth would answer differently
    // once FKVCount and the image change.
    const int32_t cells = CellCount();
    const bool strip = cells > 1 || FKVCount < 0;
    const int32_t oldWidth = Width(), oldHeight = Height();
    const int32_t oldCellWidth = CellWidth();
    std::vector<TRect> oldCells;
    for (int32_t i = 0; i < cells; ++i) oldCells.push_back(CellRect(i));
    int32_t newWidth, cellWidth = 0;
    if (strip) {
        // The cell is rounded first and then multiplied, which keeps the new cells equally wide: 3
        // cells of 34 at 1.5 become 51 each, 153 in total, though the old width was 100.
        cellWidth = RoundHalfEven(double(oldCellWidth) * xFactor);
        newWidth = cells * cellWidth;
    } else {
        newWidth = RoundHalfEven(double(oldWidth) * xFactor);
    }
    const int32_t newHeight = std::max(1, RoundHalfEven(double(oldHeight) * yFactor));
    // Leaves before FKVCount or the size changes; a cell width that rounds to 0 ends here as well.
    if (newWidth < 1 || newWidth > 1 << 20 || newHeight > 1 << 20) return;
    if (FKVCount < 0) FKVCount = -std::max(1, cellWidth);
    const double xf = (flags & rsExactFactors) ? xFactor : double(newWidth) / oldWidth;
    const double yf = (flags & rsExactFactors) ? yFactor : double(newHeight) / oldHeight;
    TDIB target = CreateSized(newWidth, newHeight, BitCount(), TImageKind::MemoryImage);
    if (BitCount() <= 8) target.SetColourTable(Image().ColourTable().data(), Image().ColourCount());
    if (cells <= 1 || interpolation == InterNearest) {
        source.StretchTo(target, {0, 0, newWidth, newHeight}, {0, 0, oldWidth, oldHeight}, xf, yf, 0, 0,
                         interpolation);
    } else {
        // Each cell to its own rectangle, reading only its own pixels.
        for (int32_t i = 0; i < cells; ++i) {
            const TRect& from = oldCells[size_t(i)];
            const TRect to = TRect::FromSize(i * cellWidth, 0, cellWidth, newHeight);
            // The offset makes the cell's old left edge land on its new one. In the example xf is
            // 1.53, so cell 1 has 51 - 34 * 1.53 = -1.02.
            source.StretchTo(target, to, from, xf, yf, to.Left - from.Left * xf, 0, interpolation | InterCellEdge);
        }
    }
    AssignImage(target.SharedImage());
}

void TDIBmp::SetPPI(int32_t ppi, int32_t flags) {
    if (ppi == PPI()) return;
    const int32_t old = std::max(96, PPI());
    TDIB::SetPPI(std::max(96, ppi));
    // PPI() is read again after the base class has set it, so this must follow that call. Going
    // from 96 to 144 gives 1.5.
    const double f = double(PPI()) / old;
    if (f != 1.0) Rescale(f, f, flags);
}

} // namespace quillon::toolkit::gfx
