#include "toolkit/windows/forms/WallPaper.h"

#include <algorithm>

namespace quillon::toolkit::windows {

using gfx::TDIB;
using gfx::TDIBmp;
using gfx::TPoint;
using gfx::TRect;

namespace {

// One axis of the layout: the three source spans (start, length) and where each lands.
struct TAxis {
    int32_t Near = 0, Far = 0, Middle = 0; // lengths of the bands and of the middle in the source
    int32_t Start = 0, End = 0;             // the destination extent on this axis
};

TAxis LayAxis(int32_t sourceLength, int32_t nearBand, int32_t farBand, int32_t start, int32_t end) {
    TAxis a;
    a.Near = std::clamp(nearBand, 0, sourceLength);
    a.Far = std::clamp(farBand, 0, sourceLength - a.Near);
    a.Middle = sourceLength - a.Near - a.Far;
    a.Start = start;
    a.End = end;
    return a;
}

// Calls draw(destination, source) for each piece of one axis: the near band, the middle
// repeated, the far band. Pieces wholly outside [lo, hi) are skipped.
template <class F>
void ForEachPiece(const TAxis& a, int32_t lo, int32_t hi, F&& draw) {
    // (destination start, source start, length)
    if (a.Near > 0 && a.Start < hi && a.Start + a.Near > lo) draw(a.Start, 0, a.Near);
    const int32_t middleEnd = a.End - a.Far;
    if (a.Middle > 0) {
        int32_t x = a.Start + a.Near;
        // Tiles left of the visible range are skipped whole.
        if (x < lo) x += (lo - x) / a.Middle * a.Middle;
        for (; x < middleEnd && x < hi; x += a.Middle) draw(x, a.Near, std::min(a.Middle, middleEnd - x));
    }
    if (a.Far > 0 && a.End - a.Far < hi && a.End > lo) draw(a.End - a.Far, a.Near + a.Middle, a.Far);
}

} // namespace

void DrawNinePartWallPaper(TDIB& target, const TDIBmp& wallpaper, const TRect& border, TPoint shift, TPoint size) {
    if (wallpaper.Empty() || size.X <= 0 || size.Y <= 0) return;
    const TRect clip = target.ClipRect();
    const TAxis columns = LayAxis(wallpaper.Width(), border.Left, border.Right, -shift.X, size.X);
    const TAxis rows = LayAxis(wallpaper.Height(), border.Top, border.Bottom, -shift.Y, size.Y);
    ForEachPiece(rows, clip.Top, clip.Bottom, [&](int32_t y, int32_t sy, int32_t h) {
        ForEachPiece(columns, clip.Left, clip.Right, [&](int32_t x, int32_t sx, int32_t w) {
            wallpaper.DrawTo(target, x, y, TRect::FromSize(sx, sy, w, h));
        });
    });
}

void PaintBackground(TDIB& target, const TDIBmp* wallpaper, const TRect& border, TPoint shift, TPoint size,
                     platform::TColor colour, int32_t fillAlpha) {
    if (wallpaper && !wallpaper->Empty()) {
        DrawNinePartWallPaper(target, *wallpaper, border, shift, size);
        return;
    }
    if (fillAlpha < 1) return;
    target.FillRect({0, 0, size.X, size.Y}, gfx::ToPixelColour(colour), std::min(fillAlpha, 256));
}

} // namespace quillon::toolkit::windows
