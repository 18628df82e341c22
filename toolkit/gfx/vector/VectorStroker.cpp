#include "toolkit/gfx/vector/VectorStroker.h"

#include <cmath>

#include "toolkit/gfx/vector/VectorEdges.h"
#include "toolkit/gfx/vector/VectorFlatten.h"

namespace quillon::toolkit::gfx {

namespace {

constexpr double InnerMiterLimit = 1.01;
// Points closer than this (in user units) to the previous one are dropped.
constexpr double Coincident = 1e-9;

} // namespace

void TBandStroker::SetMiterLimit(double limit) {
    FMiterLimit = limit >= 1.0 ? limit : 1.0; // also for NaN
}

void TBandStroker::MoveTo(double x, double y) {
    if (FOpen)
        EndContour(false);
    FContourStart = static_cast<uint32_t>(FPoints.size());
    FPoints.push_back({x, y, false});
    FOpen = true;
}

void TBandStroker::AddPoint(double x, double y, bool smooth) {
    if (!FOpen) {
        MoveTo(x, y);
        return;
    }
    const TPoint& last = FPoints.back();
    if (std::fabs(x - last.X) <= Coincident && std::fabs(y - last.Y) <= Coincident)
        return;
    FPoints.push_back({x, y, smooth});
}

void TBandStroker::ClosePath() {
    if (FOpen)
        EndContour(true);
}

void TBandStroker::EndContour(bool closed) {
    FOpen = false;
    uint32_t count = static_cast<uint32_t>(FPoints.size()) - FContourStart;
    if (closed && count > 1) {
        const TPoint& first = FPoints[FContourStart];
        const TPoint& last = FPoints.back();
        if (std::fabs(first.X - last.X) <= Coincident && std::fabs(first.Y - last.Y) <= Coincident) {
            FPoints.pop_back();
            --count;
        }
    }
    // A closed contour of two points is a line there and back: its band is that of the line.
    FContours.push_back({FContourStart, count, closed && count > 2});
}

void TBandStroker::Arc(const TPoint& p, double n1x, double n1y, double n2x, double n2y, double offset, int depth,
                       std::vector<TPoint>& out) const {
    double mx = n1x + n2x;
    double my = n1y + n2y;
    const double len = std::sqrt(mx * mx + my * my);
    const double cosHalf = len * 0.5;
    if (depth >= 12 || std::fabs(offset) * (1.0 - cosHalf) <= FTolerance) {
        out.push_back({p.X + offset * n2x, p.Y + offset * n2y, false});
        return;
    }
    if (len > 1e-9) {
        mx /= len;
        my /= len;
    } else {
        // Half a turn: the arc passes in front of the corner, along the incoming direction
        // (the normal is the direction turned a quarter towards the outside).
        const double s = offset > 0.0 ? FOrientation : -FOrientation;
        mx = -n1y * s;
        my = n1x * s;
    }
    Arc(p, n1x, n1y, mx, my, offset, depth + 1, out);
    Arc(p, mx, my, n2x, n2y, offset, depth + 1, out);
}

// The points of the offset line at vertex p, between segment s1 (arriving) and s2 (leaving).
void TBandStroker::Join(const TPoint& p, const TSegment& s1, const TSegment& s2, double offset,
                        std::vector<TPoint>& out) const {
    const double n1x = s1.Nx, n1y = s1.Ny, n2x = s2.Nx, n2y = s2.Ny;
    const double dot = n1x * n2x + n1y * n2y;
    const double cross = n1x * n2y - n1y * n2x;
    const double absOffset = std::fabs(offset);
    const TPoint q1{p.X + offset * n1x, p.Y + offset * n1y, false};
    const TPoint q2{p.X + offset * n2x, p.Y + offset * n2y, false};
    if (dot > 1.0 - 1e-12) {
        out.push_back(q1);
        return;
    }
    const bool halfTurn = dot < -1.0 + 1e-9;
    // The offset lines part (a gap to join) when the corner turns away from the offset's side.
    const bool outer = halfTurn || offset * FOrientation * cross > 0.0;
    // cos of half the angle between the normals; the miter is 1 / cosHalf offsets long.
    const double cosHalf = std::sqrt((1.0 + dot) * 0.5);
    const double k = offset / (1.0 + dot);
    const TPoint miter{p.X + (n1x + n2x) * k, p.Y + (n1y + n2y) * k, false};
    if (!outer) {
        // The lines cross; use the crossing while it lies within the shorter neighbour, else
        // go through both offset points (a small loop that the non-zero fill swallows).
        double limit = (s1.Length < s2.Length ? s1.Length : s2.Length) / absOffset;
        if (limit < InnerMiterLimit)
            limit = InnerMiterLimit;
        if (cosHalf * limit >= 1.0) {
            out.push_back(miter);
        } else {
            out.push_back(q1);
            out.push_back(q2);
        }
        return;
    }
    // A turn so slight that its miter strays less than the tolerance is one point whatever the
    // join (flattened curves are made of such turns).
    if (!halfTurn && absOffset * (1.0 / cosHalf - 1.0) <= FTolerance) {
        out.push_back(miter);
        return;
    }
    switch (p.Smooth ? TLineJoin::Round : FJoin) {
    case TLineJoin::Round:
        out.push_back(q1);
        Arc(p, n1x, n1y, n2x, n2y, offset, 0, out);
        return;
    case TLineJoin::Bevel:
        out.push_back(q1);
        out.push_back(q2);
        return;
    case TLineJoin::Miter:
    case TLineJoin::MiterRevert:
        if (!halfTurn && cosHalf * FMiterLimit >= 1.0) {
            out.push_back(miter);
            return;
        }
        if (FJoin == TLineJoin::MiterRevert || halfTurn) {
            out.push_back(q1);
            out.push_back(q2);
            return;
        }
        {
            // The miter cut off square to its axis, FMiterLimit offsets from the corner.
            const double bevel = absOffset * cosHalf;
            const double full = absOffset / cosHalf;
            const double f = (absOffset * FMiterLimit - bevel) / (full - bevel);
            out.push_back({q1.X + (miter.X - q1.X) * f, q1.Y + (miter.Y - q1.Y) * f, false});
            out.push_back({q2.X + (miter.X - q2.X) * f, q2.Y + (miter.Y - q2.Y) * f, false});
        }
        return;
    }
}

void TBandStroker::OffsetLine(const TContour& c, double offset, std::vector<TPoint>& out) {
    out.clear();
    const TPoint* v = FPoints.data() + c.First;
    const uint32_t n = c.Count;
    const uint32_t count = c.Closed ? n : n - 1;
    if (c.Closed) {
        for (uint32_t i = 0; i < n; ++i)
            Join(v[i], FSegments[i == 0 ? n - 1 : i - 1], FSegments[i], offset, out);
        return;
    }
    out.push_back({v[0].X + offset * FSegments[0].Nx, v[0].Y + offset * FSegments[0].Ny, false});
    for (uint32_t i = 1; i < count; ++i)
        Join(v[i], FSegments[i - 1], FSegments[i], offset, out);
    const TSegment& last = FSegments[count - 1];
    out.push_back({v[n - 1].X + offset * last.Nx, v[n - 1].Y + offset * last.Ny, false});
}

void TBandStroker::EmitPolygon(const std::vector<TPoint>& forward, const std::vector<TPoint>* backward) {
    bool first = true;
    // As in FlattenPath: a pure translation only adds.
    const bool moveOnly = FM.A == 1.0 && FM.B == 0.0 && FM.C == 0.0 && FM.D == 1.0;
    auto emit = [&](const TPoint& p) {
        double x = p.X, y = p.Y;
        if (moveOnly) {
            x += FM.E;
            y += FM.F;
        } else {
            FM.Apply(x, y);
        }
        if (first)
            FSink->MoveTo(x, y);
        else
            FSink->LineTo(x, y);
        first = false;
    };
    for (const TPoint& p : forward)
        emit(p);
    if (backward)
        for (size_t i = backward->size(); i-- > 0;)
            emit((*backward)[i]);
    FSink->ClosePath();
}

void TBandStroker::Build(const TVectorPath& path, double outer, double inner, TLineJoin join, const TAffine& m,
                         double tolerance, TEdgeBuilder& sink) {
    const double hi = outer > inner ? outer : inner;
    const double lo = outer > inner ? inner : outer;
    const double scale = m.MaxScale();
    if (!(hi - lo > 0.0) || !(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(hi) || !std::isfinite(lo))
        return;
    FPoints.clear();
    FContours.clear();
    FOpen = false;
    FSink = &sink;
    FM = m;
    FJoin = join;
    FTolerance = tolerance / scale;
    FlattenPath(path, TAffine(), FTolerance, TCullBox{}, *this);
    if (FOpen)
        EndContour(false);

    // The orientation of the whole path: the sum of the signed areas of its subpaths.
    double area = 0.0;
    for (const TContour& c : FContours) {
        const TPoint* v = FPoints.data() + c.First;
        for (uint32_t i = 0; i < c.Count; ++i) {
            const TPoint& a = v[i];
            const TPoint& b = v[i + 1 == c.Count ? 0 : i + 1];
            area += a.X * b.Y - b.X * a.Y;
        }
    }
    FOrientation = area < 0.0 ? -1.0 : 1.0;

    for (const TContour& c : FContours) {
        if (c.Count < 2)
            continue;
        const TPoint* v = FPoints.data() + c.First;
        const uint32_t segments = c.Closed ? c.Count : c.Count - 1;
        FSegments.resize(segments);
        for (uint32_t i = 0; i < segments; ++i) {
            const TPoint& a = v[i];
            const TPoint& b = v[i + 1 == c.Count ? 0 : i + 1];
            const double dx = b.X - a.X;
            const double dy = b.Y - a.Y;
            const double len = std::sqrt(dx * dx + dy * dy);
            // Outside of a clockwise (positive area) path is left of the direction on the screen.
            FSegments[i] = {dy / len * FOrientation, -dx / len * FOrientation, len};
        }
        OffsetLine(c, hi, FOuter);
        OffsetLine(c, lo, FInner);
        if (c.Closed) {
            EmitPolygon(FOuter, nullptr);
            FOuter.swap(FInner);
            FInner.clear();
            EmitPolygon(FInner, &FOuter);
        } else {
            EmitPolygon(FOuter, &FInner);
        }
    }
    FSink = nullptr;
}

} // namespace quillon::toolkit::gfx
