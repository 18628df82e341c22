/*
 * Turns subpaths into clipped, signed edges. The path calls track a current and a start point and
 * hand each segment to AddLine, which points it downwards and cuts it to the rows; AddClippedX
 * then deals with the sides, and Store rounds the result and widens the bounds. Begin has to come
 * before each shape, and the last subpath gets its closing segment only from a final ClosePath or
 * Finish.
 */
#include "toolkit/gfx/VectorEdges.h"

#include <cmath>
#include <limits>

namespace quillon::toolkit::gfx {

void TEdgeBuilder::Begin(const TClipBox& clip) {
    Edges_.clear();
    Left_ = clip.Left;
    Top_ = clip.Top;
    Right_ = clip.Right;
    Bottom_ = clip.Bottom;
    Open_ = false;
    // The bounds start inverted so that the first stored edge sets them; with no edges, minimum
    // stays above maximum.
    MinX_ = MinY_ = std::numeric_limits<int32_t>::max();
    MaxX_ = MaxY_ = std::numeric_limits<int32_t>::min();
}

void TEdgeBuilder::MoveTo(double x, double y) {
    ClosePath();
    StartX_ = CurX_ = x;
    StartY_ = CurY_ = y;
    Open_ = true;
}

void TEdgeBuilder::LineTo(double x, double y) {
    // After ClosePath, a LineTo starts a new subpath at its own point and adds no segment from the
    // old one.
    if (!Open_) {
        MoveTo(x, y);
        return;
    }
    AddLine(CurX_, CurY_, x, y);
    CurX_ = x;
    CurY_ = y;
}

void TEdgeBuilder::ClosePath() {
    if (!Open_)
        return;
    AddLine(CurX_, CurY_, StartX_, StartY_);
    CurX_ = StartX_;
    CurY_ = StartY_;
    // Closing twice adds nothing, so Finish may follow an explicit ClosePath.
    Open_ = false;
}

void TEdgeBuilder::AddLine(double x0, double y0, double x1, double y1) {
    // LineTo still moves the current point to the bad coordinate, so the segment leaving it is
    // dropped as well.
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)))
        return;
    if (y0 == y1)
        return;
    int32_t winding = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        winding = -1;
    }
    if (y1 <= Top_ || y0 >= Bottom_)
        return;
    // The heights differ by now, so the division is defined. With Top_ 0, a segment from (0,-10)
    // to (20,10) has slope 1 and enters at x 10.
    const double slope = (x1 - x0) / (y1 - y0);
    if (y0 < Top_) {
        x0 = x0 + (Top_ - y0) * slope;
        y0 = Top_;
    }
    if (y1 > Bottom_) {
        x1 = x1 - (y1 - Bottom_) * slope;
        y1 = Bottom_;
    }
    AddClippedX(x0, y0, x1, y1, winding);
}

// The segment runs downwards (y0 < y1) within the box's rows.
void TEdgeBuilder::AddClippedX(double x0, double y0, double x1, double y1, int32_t winding) {
    const double lo = x0 < x1 ? x0 : x1;
    const double hi = x0 < x1 ? x1 : x0;
    if (hi <= Left_) {
        Store(Left_, y0, Left_, y1, winding);
        return;
    }
    if (lo >= Right_)
        return;
    if (lo >= Left_ && hi <= Right_) {
        Store(x0, y0, x1, y1, winding);
        return;
    }
    // The segment crosses a side: cut it where it does, at most twice.
    const double dydx = (y1 - y0) / (x1 - x0);
    double ya = y0, xa = x0;
    double cutY[2];
    int cuts = 0;
    if (lo < Left_)
        cutY[cuts++] = y0 + (Left_ - x0) * dydx;
    if (hi > Right_)
        cutY[cuts++] = y0 + (Right_ - x0) * dydx;
    if (cuts == 2 && cutY[0] > cutY[1])
        std::swap(cutY[0], cutY[1]);
    // With sides 0 and 10, (-5,0) to (15,20) is cut at y 5 and 15: rows 0 to 5 go to the left
    // side, 5 to 15 are stored as they run, and 15 to 20 are dropped.
    for (int i = 0; i <= cuts; ++i) {
        double yb = i < cuts ? cutY[i] : y1;
        // Rounding can push a cut slightly out of range; clamping keeps the pieces in order and
        // joined end to end.
        if (yb < ya)
            yb = ya;
        if (yb > y1)
            yb = y1;
        double xb = i < cuts ? x0 + (yb - y0) / dydx : x1;
        // Keep the cut exactly on the side it was computed for.
        if (i < cuts) {
            if (std::fabs(xb - Left_) < std::fabs(xb - Right_))
                xb = Left_;
            else
                xb = Right_;
        }
        // A piece ends at a cut, so its midpoint tells which zone it lies in.
        const double mid = (xa + xb) * 0.5;
        if (mid <= Left_)
            Store(Left_, ya, Left_, yb, winding);
        else if (mid < Right_)
            Store(xa < Left_ ? Left_ : (xa > Right_ ? Right_ : xa), ya, xb < Left_ ? Left_ : (xb > Right_ ? Right_ : xb),
                  yb, winding);
        xa = xb;
        ya = yb;
    }
}

void TEdgeBuilder::Store(double x0, double y0, double x1, double y1, int32_t winding) {
    // Rounds to the nearest step with halves going up, for negative values too: 1.5 becomes 384.
    const int32_t iy0 = static_cast<int32_t>(std::floor(y0 * SubpixelScale + 0.5));
    const int32_t iy1 = static_cast<int32_t>(std::floor(y1 * SubpixelScale + 0.5));
    // An edge whose ends round to the same row has no height; dropping it keeps Y0 < Y1.
    if (iy0 == iy1)
        return;
    const int32_t ix0 = static_cast<int32_t>(std::floor(x0 * SubpixelScale + 0.5));
    const int32_t ix1 = static_cast<int32_t>(std::floor(x1 * SubpixelScale + 0.5));
    Edges_.push_back({ix0, iy0, ix1, iy1, winding});
    if (ix0 < MinX_) MinX_ = ix0;
    if (ix1 < MinX_) MinX_ = ix1;
    if (ix0 > MaxX_) MaxX_ = ix0;
    if (ix1 > MaxX_) MaxX_ = ix1;
    if (iy0 < MinY_) MinY_ = iy0;
    if (iy1 > MaxY_) MaxY_ = iy1;
}

} // namespace quillon::toolkit::gfx
