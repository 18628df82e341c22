#include "toolkit/gfx/vector/VectorEdges.h"

#include <cmath>
#include <limits>
#include <utility>

namespace quillon::toolkit::gfx {

void TEdgeBuilder::Begin(const TClipBox& clip) {
    Count_ = 0;
    Clip_ = clip;
    ClipLeft_ = clip.Left << SubpixelShift;
    ClipTop_ = clip.Top << SubpixelShift;
    ClipRight_ = clip.Right << SubpixelShift;
    ClipBottom_ = clip.Bottom << SubpixelShift;
    GuardLeft_ = clip.Left - GuardBand;
    GuardTop_ = clip.Top - GuardBand;
    GuardRight_ = clip.Right + GuardBand;
    GuardBottom_ = clip.Bottom + GuardBand;
    Open_ = false;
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
    Open_ = false;
}

void TEdgeBuilder::AddLine(double x0, double y0, double x1, double y1) {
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
    if (y1 <= Clip_.Top || y0 >= Clip_.Bottom)
        return;
    if (y0 >= GuardTop_ && y1 <= GuardBottom_ && x0 >= GuardLeft_ && x0 <= GuardRight_ && x1 >= GuardLeft_ &&
        x1 <= GuardRight_) {
        Store(x0, y0, x1, y1, winding);
        return;
    }
    // Far outside: cut to the guard box in floating point first.
    const double slope = (x1 - x0) / (y1 - y0);
    if (y0 < GuardTop_) {
        x0 = x0 + (GuardTop_ - y0) * slope;
        y0 = GuardTop_;
    }
    if (y1 > GuardBottom_) {
        x1 = x1 - (y1 - GuardBottom_) * slope;
        y1 = GuardBottom_;
    }
    AddGuarded(x0, y0, x1, y1, winding);
}

// A downward segment within the guard rows, cut to the guard's sides: what lies left becomes
// vertical on the guard's left side, what lies right is dropped.
void TEdgeBuilder::AddGuarded(double x0, double y0, double x1, double y1, int32_t winding) {
    const double lo = x0 < x1 ? x0 : x1;
    const double hi = x0 < x1 ? x1 : x0;
    if (hi <= GuardLeft_) {
        Store(GuardLeft_, y0, GuardLeft_, y1, winding);
        return;
    }
    if (lo >= GuardRight_) {
        ReachRight();
        return;
    }
    if (lo >= GuardLeft_ && hi <= GuardRight_) {
        Store(x0, y0, x1, y1, winding);
        return;
    }
    const double dxdy = (x1 - x0) / (y1 - y0);
    auto yAt = [&](double x) {
        const double y = y0 + (x - x0) / dxdy;
        return y < y0 ? y0 : (y > y1 ? y1 : y);
    };
    double cut[2];
    int cuts = 0;
    if (lo < GuardLeft_)
        cut[cuts++] = yAt(GuardLeft_);
    if (hi > GuardRight_) {
        cut[cuts++] = yAt(GuardRight_);
        ReachRight();
    }
    if (cuts == 2 && cut[0] > cut[1])
        std::swap(cut[0], cut[1]);
    double ya = y0;
    for (int i = 0; i <= cuts; ++i) {
        const double yb = i < cuts ? cut[i] : y1;
        const double xm = x0 + ((ya + yb) * 0.5 - y0) * dxdy;
        auto side = [&](double y) {
            const double x = x0 + (y - y0) * dxdy;
            return x < GuardLeft_ ? GuardLeft_ : (x > GuardRight_ ? GuardRight_ : x);
        };
        if (xm <= GuardLeft_)
            Store(GuardLeft_, ya, GuardLeft_, yb, winding);
        else if (xm < GuardRight_)
            Store(side(ya), ya, side(yb), yb, winding);
        ya = yb;
    }
}

// A part of the shape lies beyond the right side: rows may stay covered up to the clip's
// right edge, so the edges' extent must reach it.
void TEdgeBuilder::ReachRight() {
    if (ClipRight_ > MaxX_)
        MaxX_ = ClipRight_;
}

namespace {

// v in 24.8, rounded to nearest (halves up): floor(v * 256 + 0.5) without a library call, for
// the magnitudes within the guard band.
inline int32_t ToFixed(double v) {
    const double s = v * SubpixelScale + 0.5;
    const int32_t t = static_cast<int32_t>(s);
    return t - (s < static_cast<double>(t) ? 1 : 0);
}

} // namespace

void TEdgeBuilder::Store(double x0, double y0, double x1, double y1, int32_t winding) {
    TEdge e{ToFixed(x0), ToFixed(y0), ToFixed(x1), ToFixed(y1), winding};
    if (e.Y0 == e.Y1 || e.Y1 <= ClipTop_ || e.Y0 >= ClipBottom_)
        return;
    // Where the edge runs within the clip's rows.
    const int32_t ya = e.Y0 > ClipTop_ ? e.Y0 : ClipTop_;
    const int32_t yb = e.Y1 < ClipBottom_ ? e.Y1 : ClipBottom_;
    int32_t xa = e.X0, xb = e.X1;
    if (e.X0 != e.X1) {
        xa = ya == e.Y0 ? e.X0 : EdgeXAt(e, ya);
        xb = yb == e.Y1 ? e.X1 : EdgeXAt(e, yb);
    }
    const int32_t lo = xa < xb ? xa : xb;
    const int32_t hi = xa < xb ? xb : xa;
    if (lo >= ClipRight_) {
        ReachRight();
        return;
    }
    if (hi <= ClipLeft_) {
        e.X0 = e.X1 = ClipLeft_;
        Push(e);
        if (ClipLeft_ < MinX_) MinX_ = ClipLeft_;
        if (ClipLeft_ > MaxX_) MaxX_ = ClipLeft_;
    } else {
        Push(e);
        if (lo < MinX_) MinX_ = lo;
        if (hi > MaxX_) MaxX_ = hi;
    }
    if (ya < MinY_) MinY_ = ya;
    if (yb > MaxY_) MaxY_ = yb;
}

void TEdgeBuilder::ShiftByWinding(int32_t dx) {
    if (dx == 0 || Count_ == 0)
        return;
    for (size_t i = 0; i < Count_; ++i) {
        TEdge& e = Edges_[i];
        const int32_t d = e.Winding > 0 ? dx : -dx;
        e.X0 += d;
        e.X1 += d;
    }
    const int32_t grow = dx > 0 ? dx : -dx;
    MinX_ -= grow;
    MaxX_ += grow;
}

int32_t TEdgeBuilder::Orientation() const {
    // Twice the signed area, in doubles so that no sum of products can overflow.
    double area = 0.0;
    for (size_t i = 0; i < Count_; ++i) {
        const TEdge& e = Edges_[i];
        area += static_cast<double>(e.Winding) * (static_cast<double>(e.X0) + e.X1) * (static_cast<double>(e.Y1) - e.Y0);
    }
    return area > 0.0 ? 1 : (area < 0.0 ? -1 : 0);
}

} // namespace quillon::toolkit::gfx
