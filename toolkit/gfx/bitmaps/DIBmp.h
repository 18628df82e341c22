// TDIBmp: a bitmap that is an image strip of equal cells (a glyph with several states),
// with a draw mode.
//
// KVCount > 0 is the number of cells side by side; a negative KVCount -w means cells of w
// pixels (as many as fit); 0 counts as one cell. Rescale and SetPPI scale the strip cell by
// cell, so cells never bleed into each other. Owned like any bitmap; UI thread only.
#pragma once

#include <cstdint>

#include "toolkit/gfx/bitmaps/DIB.h"

namespace quillon::toolkit::gfx {

enum TDIBmpDrawMode : uint8_t { dmNormal, dmTransparent, dmBlend, dmAlphaBlend };

// Rescale flags: nearest neighbour; Lanczos even when shrinking; keep the factors given
// (instead of the ones the rounded sizes give). The StretchTo border modifiers
// (InterZeroBorder, InterReplicateBorder) may be added too.
enum : int32_t { rsNearest = 1, rsNoSuper = 2, rsExactFactors = 4 };

class TDIBmp : public TDIB {
public:
    TDIBmp() = default;
    explicit TDIBmp(const TDIB& dib) : TDIB(dib) {}

    int32_t KVCount() const { return FKVCount; }
    void SetKVCount(int32_t count) { FKVCount = count; }
    TDIBmpDrawMode DrawMode() const { return FDrawMode; }
    void SetDrawMode(TDIBmpDrawMode mode) { FDrawMode = mode; }

    int32_t CellCount() const;
    int32_t CellWidth() const;
    // Cell i (i <= 0: a strip starting -i pixels in), full height.
    TRect CellRect(int32_t i) const;

    // Cell `cell` (or any source rectangle) onto a bitmap at (x, y): with dmAlphaBlend and 32
    // bits blended ("over"), otherwise copied.
    void DrawCell(TDIB& dest, int32_t x, int32_t y, int32_t cell) const;
    void DrawTo(TDIB& dest, int32_t x, int32_t y, const TRect& src) const;
    // The same onto a device: dmAlphaBlend and 32 bits through the platform's alpha blend at 255.
    void DrawToDevice(platform::TDeviceContext& dc, int32_t x, int32_t y, const TRect& src) const;

    void Rescale(double xFactor, double yFactor, int32_t flags);
    // Nothing when unchanged; otherwise PPI := max(96, ppi) and the strip is rescaled by the
    // new PPI over max(96, old PPI) on both axes.
    void SetPPI(int32_t ppi, int32_t flags);

private:
    int32_t FKVCount = 1;
    TDIBmpDrawMode FDrawMode = dmNormal;
};

} // namespace quillon::toolkit::gfx
