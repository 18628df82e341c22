/*
 * Turns polygon segments into clipped fixed-point edges and tracks their extent. Segments near the
 * clip arrive already converted from the inline LineTo; the others pass through AddLine, which
 * cuts them to the guard box in floating point before Store converts them. Both ways meet in
 * StoreEdge, which leaves the less common positions to StoreClipped. Begin must come before any
 * point, and the last subpath must be closed before the edges are read, shifted or measured.
 */
#include "toolkit/gfx/vector/VectorEdges.h"

#include <cmath>
#include <limits>
#include <utility>

namespace quillon::toolkit::gfx {

void TEdgeBuilder::Begin(const TClipBox& clip) {
    FCount = 0;
    FClip = clip;
    FClipLeft = clip.Left << SubpixelShift;
    FClipTop = clip.Top << SubpixelShift;
    FClipRight = clip.Right << SubpixelShift;
    FClipBottom = clip.Bottom << SubpixelShift;
    FGuardLeft = clip.Left - GuardBand;
    FGuardTop = clip.Top - GuardBand;
    FGuardRight = clip.Right + GuardBand;
    FGuardBottom = clip.Bottom + GuardBand;
    FOpen = false;
    // Inverted limits let the first stored edge set both ends; until then the extent means
    // nothing.
    FMinX = FMinY = std::numeric_limits<int32_t>::max();
    FMaxX = FMaxY = std::numeric_limits<int32_t>::min();
}

void TEdgeBuilder::MoveTo(double x, double y) {
    // Must run before the start and current points are overwritten, as the closing edge of the
    // previous subpath needs them.
    ClosePath();
    FStartX = FCurX = x;
    FStartY = FCurY = y;
    FStartNear = FCurNear = InGuard(x, y);
    if (FCurNear) {
        ToFixed(x, y, FCurFx, FCurFy);
        FStartFx = FCurFx;
        FStartFy = FCurFy;
    }
    FOpen = true;
}

void TEdgeBuilder::ClosePath() {
    // Makes a second close harmless, such as Finish after an explicit ClosePath.
    if (!FOpen)
        return;
    // Reusing the converted points makes the closing edge meet its neighbours at identical
    // coordinates.
    if (FCurNear && FStartNear)
        StoreFixed(FCurFx, FCurFy, FStartFx, FStartFy);
    else
        AddLine(FCurX, FCurY, FStartX, FStartY);
    FCurX = FStartX;
    FCurY = FStartY;
    FCurFx = FStartFx;
    FCurFy = FStartFy;
    FCurNear = FStartNear;
    FOpen = false;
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
    // Tested before any cutting, so a segment that misses the clip's rows does not widen the
    // extent through ReachRight either.
    if (y1 <= FClip.Top || y0 >= FClip.Bottom)
        return;
    if (y0 >= FGuardTop && y1 <= FGuardBottom && x0 >= FGuardLeft && x0 <= FGuardRight && x1 >= FGuardLeft &&
        x1 <= FGuardRight) {
        Store(x0, y0, x1, y1, winding);
        return;
    }
    // Far outside: cut to the guard box in floating point first.
    const double slope = (x1 - x0) / (y1 - y0);
    // The end slides along the line to the guard row. With the clip's top at 0, a line from (0,
    // -8192) to (100, 1808) has slope 0.01 and now starts at (40.96, -4096).
    if (y0 < FGuardTop) {
        x0 = x0 + (FGuardTop - y0) * slope;
        y0 = FGuardTop;
    }
    if (y1 > FGuardBottom) {
        x1 = x1 - (y1 - FGuardBottom) * slope;
        y1 = FGuardBottom;
    }
    AddGuarded(x0, y0, x1, y1, winding);
}

// A downward segment within the guard rows, cut to the guard's sides: what lies left becomes
// vertical on the guard's left side, what lies right is dropped.
void TEdgeBuilder::AddGuarded(double x0, double y0, double x1, double y1, int32_t winding) {
    const double lo = x0 < x1 ? x0 : x1;
    const double hi = x0 < x1 ? x1 : x0;
    if (hi <= FGuardLeft) {
        Store(FGuardLeft, y0, FGuardLeft, y1, winding);
        return;
    }
    if (lo >= FGuardRight) {
        ReachRight();
        return;
    }
    if (lo >= FGuardLeft && hi <= FGuardRight) {
        Store(x0, y0, x1, y1, winding);
        return;
    }
    // The segment crosses at least one guard side here, so x0 and x1 differ and yAt never divides
    // by zero. Its clamp keeps rounding from placing a cut outside the segment.
    const double dxdy = (x1 - x0) / (y1 - y0);
    auto yAt = [&](double x) {
        const double y = y0 + (x - x0) / dxdy;
        return y < y0 ? y0 : (y > y1 ? y1 : y);
    };
    double cut[2];
    int cuts = 0;
    if (lo < FGuardLeft)
        cut[cuts++] = yAt(FGuardLeft);
    if (hi > FGuardRight) {
        cut[cuts++] = yAt(FGuardRight);
        ReachRight();
    }
    // A segment running leftwards meets the right side first, so the cuts may come out in reverse
    // order.
    if (cuts == 2 && cut[0] > cut[1])
        std::swap(cut[0], cut[1]);
    double ya = y0;
    for (int i = 0; i <= cuts; ++i) {
        const double yb = i < cuts ? cut[i] : y1;
        // The middle of a piece decides its side, because its ends may sit on a guard side and
        // round either way. With the guard's left at -4096, a line from (-8192, 0) to (0, 100) is
        // cut at y = 50: the upper piece becomes vertical at -4096, the lower one keeps its slope.
        const double xm = x0 + ((ya + yb) * 0.5 - y0) * dxdy;
        auto side = [&](double y) {
            const double x = x0 + (y - y0) * dxdy;
            return x < FGuardLeft ? FGuardLeft : (x > FGuardRight ? FGuardRight : x);
        };
        if (xm <= FGuardLeft)
            Store(FGuardLeft, ya, FGuardLeft, yb, winding);
        else if (xm < FGuardRight)
            Store(side(ya), ya, side(yb), yb, winding);
        ya = yb;
    }
}

// A part of the shape lies beyond the right side: rows may stay covered up to the clip's
// right edge, so the edges' extent must reach it.
void TEdgeBuilder::ReachRight() {
    if (FClipRight > FMaxX)
        FMaxX = FClipRight;
}

void TEdgeBuilder::Store(double x0, double y0, double x1, double y1, int32_t winding) {
    TEdge e{0, 0, 0, 0, winding};
    ToFixed(x0, y0, e.X0, e.Y0);
    ToFixed(x1, y1, e.X1, e.Y1);
    // Ends that differ in floating point can round to the same row step, such as 1.0005 and 1.001,
    // both 256. EdgeXAt divides by the height, so such an edge must not be stored.
    if (e.Y0 == e.Y1)
        return;
    StoreEdge(e);
}

// An edge that reaches beyond the clip's rows or lies beside the clip.
void TEdgeBuilder::StoreClipped(TEdge e) {
    if (e.Y1 <= FClipTop || e.Y0 >= FClipBottom)
        return;
    // Where the edge runs within the clip's rows.
    const int32_t ya = e.Y0 > FClipTop ? e.Y0 : FClipTop;
    const int32_t yb = e.Y1 < FClipBottom ? e.Y1 : FClipBottom;
    int32_t xa = e.X0, xb = e.X1;
    if (e.X0 != e.X1) {
        // An end inside the rows is used as it is; EdgeXAt finds x where the edge enters or leaves
        // them.
        xa = ya == e.Y0 ? e.X0 : EdgeXAt(e, ya);
        xb = yb == e.Y1 ? e.X1 : EdgeXAt(e, yb);
    }
    // The side is judged by the part within the clip's rows, so an edge that crosses a side above
    // or below them counts as beside the clip.
    const int32_t lo = xa < xb ? xa : xb;
    const int32_t hi = xa < xb ? xb : xa;
    if (lo >= FClipRight) {
        ReachRight();
        return;
    }
    if (hi <= FClipLeft) {
        // Moves x alone; the untouched Y0 and Y1 preserve the winding in each row.
        e.X0 = e.X1 = FClipLeft;
        Push(e);
        if (FClipLeft < FMinX) FMinX = FClipLeft;
        if (FClipLeft > FMaxX) FMaxX = FClipLeft;
    } else {
        // Stored uncut, while the extent takes just the part within the rows.
        Push(e);
        if (lo < FMinX) FMinX = lo;
        if (hi > FMaxX) FMaxX = hi;
    }
    if (ya < FMinY) FMinY = ya;
    if (yb > FMaxY) FMaxY = yb;
}

void TEdgeBuilder::ShiftByWinding(int32_t dx) {
    if (dx == 0 || FCount == 0)
        return;
    for (size_t i = 0; i < FCount; ++i) {
        TEdge& e = FEdges[i];
        // With dx = 64 on a clockwise shape, a downward edge at 2560 moves to 2624 and an upward
        // one at 1280 to 1216, so the span grows by 128, half a pixel.
        const int32_t d = e.Winding > 0 ? dx : -dx;
        e.X0 += d;
        e.X1 += d;
    }
    // The extent grows even when the shape narrows, since edges then move inwards and the wider
    // bounds still hold them.
    const int32_t grow = dx > 0 ? dx : -dx;
    FMinX -= grow;
    FMaxX += grow;
}

int32_t TEdgeBuilder::Orientation() const {
    // Twice the signed area, in doubles so that no sum of products can overflow.
    double area = 0.0;
    for (size_t i = 0; i < FCount; ++i) {
        const TEdge& e = FEdges[i];
        // Horizontal edges would add nothing, so their absence does not matter. For a one-pixel
        // clockwise square at the origin the downward edge gives 512 * 256 = 131072 and the upward
        // edge at x = 0 gives 0: positive, hence 1.
        area += static_cast<double>(e.Winding) * (static_cast<double>(e.X0) + e.X1) * (static_cast<double>(e.Y1) - e.Y0);
    }
    return area > 0.0 ? 1 : (area < 0.0 ? -1 : 0);
}

} // namespace quillon::toolkit::gfx
