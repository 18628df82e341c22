// Flattening: the stage after the path source. Walks a TVectorPath, maps its points through a
// transform and turns every curve into line segments no farther than a tolerance from the
// curve, feeding a sink:
//
//   sink.MoveTo(x, y)  sink.LineTo(x, y)  sink.CurvePoint(x, y)  sink.ClosePath()
//
// CurvePoint is a point inside a flattened curve (where the curve is smooth), LineTo the end of
// a line or of a curve; only the band's offsetter treats them differently (it joins the pieces
// of a curve round, whatever the line join, because there the path has no corner).
//
// The number of segments of a curve comes from Wang's bound on its control polygon's second
// differences (after the transform, so the tolerance is in the sink's units), and the points
// are evaluated directly from the polynomial, so the same curve always gives the same points.
// Inner points are moved slightly outwards so the chords do not all fall inside the curve.
// A curve whose control points all lie above, below, right or left of the cull box is sent
// as its chord: outside the box only the winding of the curve's ends matters to a fill.
//
// Templates (inlined into the stage that uses them); no state, any thread.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "toolkit/gfx/core/Affine.h"
#include "toolkit/gfx/vector/VectorPath.h"

namespace quillon::toolkit::gfx {

struct TCullBox {
    double Left = -1e300, Top = -1e300, Right = 1e300, Bottom = 1e300;
};

// The tolerance of flattening, in pixels: the largest sagitta of a chord between points on the
// curve. The points are then moved outwards to balance the chords (EmitPieces), so a flattened
// curve strays at most two thirds of this from the curve and has no bias; its coverage is
// within about 1.5/255 on average and 6/255 at most of the exact curve's.
constexpr double FlattenTolerance = 1.0 / 40.0;
// For fills: the area (square pixels) that the chords of a short piece may leave out or add
// near one curve's end, where its points stay on the curve and the chords are not balanced.
// A curve whose pieces are short (a small corner, a letter's bowl filled at 8 px) is cut into
// fewer pieces than the tolerance asks, down to where a chord's sagitta times its length
// reaches this bound: a pixel there sees at most a third of that area misplaced, about the
// error that the tolerance allows along a long chord. (Larger bounds make small circles
// visibly small: the ends' chords all fall inside.) 0 leaves the count to the tolerance.
constexpr double FillChordArea = 1.0 / 20.0;
// No single curve is cut into more pieces than this, however large it is.
constexpr int MaxCurvePieces = 2048;

namespace flatten_detail {

inline bool OutsideCull(const TCullBox& box, const double* xs, const double* ys, int n) {
    bool above = true, below = true, left = true, right = true;
    for (int i = 0; i < n; ++i) {
        above = above && ys[i] <= box.Top;
        below = below && ys[i] >= box.Bottom;
        left = left && xs[i] <= box.Left;
        right = right && xs[i] >= box.Right;
    }
    return above || below || left || right;
}

// The chord error of n even pieces is at most factor * |second difference| / n^2, so n is the
// smallest whole number with n^2 >= factor * |dd| / tolerance (dd2 is |dd| squared). One square
// root gives s = factor * |dd| / tolerance; as n^2 is whole, n^2 >= s exactly when
// n^2 >= ceil(s), which a table answers for the usual counts (up to 64 pieces).
constexpr int PieceTableSize = 4097;
constexpr std::array<uint8_t, PieceTableSize> MakePieceTable() {
    std::array<uint8_t, PieceTableSize> table{};
    int n = 1;
    for (int m = 0; m < PieceTableSize; ++m) {
        while (n * n < m)
            ++n;
        table[static_cast<size_t>(m)] = static_cast<uint8_t>(n);
    }
    return table;
}
inline constexpr std::array<uint8_t, PieceTableSize> PieceTable = MakePieceTable();

inline int PieceCountBySagitta(double s) {
    if (s < PieceTableSize - 1) {
        int32_t m = static_cast<int32_t>(s);
        m += static_cast<double>(m) < s;
        return PieceTable[static_cast<size_t>(m)];
    }
    const double n = std::sqrt(s);
    if (!(n < MaxCurvePieces))
        return MaxCurvePieces;
    const int whole = static_cast<int>(n);
    return whole < n ? whole + 1 : whole;
}

inline double PolygonLength(const double* xs, const double* ys, int n) {
    double length = 0.0;
    for (int i = 1; i < n; ++i)
        length += std::fabs(xs[i] - xs[i - 1]) + std::fabs(ys[i] - ys[i - 1]);
    return length;
}

// The pieces of a curve: enough that no chord's sagitta exceeds the tolerance, or (when
// chordArea is above 0) fewer, as long as each piece's sagitta times its length stays within
// chordArea. With n pieces the sagitta is at most factor * |dd| / n^2 and a piece is at most
// length / n long (length bounds the curve's: its control polygon's, measured along x plus
// along y), so n may drop to the smallest with n^3 >= factor * |dd| * length / chordArea.
inline int PieceCount(double dd2, double factor, double tolerance, double chordArea, const double* xs,
                      const double* ys, int points) {
    const double k = factor / tolerance;
    const double q = dd2 * k * k;
    if (!(q > 1.0))
        return 1; // one chord is close enough (also for NaN)
    const double s = std::sqrt(q);
    int n = PieceCountBySagitta(s);
    if (chordArea > 0.0 && n > 1) {
        const double cube = s * tolerance * PolygonLength(xs, ys, points) / chordArea;
        while (n > 1 && static_cast<double>(n - 1) * (n - 1) * (n - 1) >= cube)
            --n;
    }
    return n;
}

// Sends the n pieces of a curve whose points eval(i, x, y) gives (point 0 the start, point n
// the end). Points on the curve make chords that all lie inside a convex stretch, so every
// flattened curve would come out slightly small; each inner point is therefore moved outwards
// by a sixth of its distance from the middle of its neighbours, which for a circular arc is
// two thirds of a chord's sagitta: the chords then cut through the curve, balancing the area
// they leave out with the area they add, and stray at most two thirds of the tolerance.
template <class Sink, class Eval>
void EmitPieces(Sink& sink, int n, double x0, double y0, double xe, double ye, const Eval& eval) {
    if (n > 1) {
        double px = x0, py = y0, cx = 0.0, cy = 0.0;
        eval(1, cx, cy);
        for (int i = 1; i < n; ++i) {
            double nx = xe, ny = ye;
            if (i + 1 < n)
                eval(i + 1, nx, ny);
            sink.CurvePoint(cx + (cx - (px + nx) * 0.5) * (1.0 / 6.0), cy + (cy - (py + ny) * 0.5) * (1.0 / 6.0));
            px = cx;
            py = cy;
            cx = nx;
            cy = ny;
        }
    }
    sink.LineTo(xe, ye);
}

} // namespace flatten_detail

template <class Sink>
void FlattenQuad(Sink& sink, double x0, double y0, double x1, double y1, double x2, double y2, double tolerance,
                 const TCullBox& cull, double chordArea = 0.0) {
    const double xs[3] = {x0, x1, x2};
    const double ys[3] = {y0, y1, y2};
    if (flatten_detail::OutsideCull(cull, xs, ys, 3)) {
        sink.LineTo(x2, y2);
        return;
    }
    const double ddx = x0 - 2.0 * x1 + x2;
    const double ddy = y0 - 2.0 * y1 + y2;
    const int n = flatten_detail::PieceCount(ddx * ddx + ddy * ddy, 0.25, tolerance, chordArea, xs, ys, 3);
    // B(t) = (x0 - 2 x1 + x2) t^2 + 2 (x1 - x0) t + x0
    const double bx = 2.0 * (x1 - x0);
    const double by = 2.0 * (y1 - y0);
    const double step = 1.0 / n;
    flatten_detail::EmitPieces(sink, n, x0, y0, x2, y2, [&](int i, double& x, double& y) {
        const double t = i * step;
        x = (ddx * t + bx) * t + x0;
        y = (ddy * t + by) * t + y0;
    });
}

template <class Sink>
void FlattenCubic(Sink& sink, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                  double tolerance, const TCullBox& cull, double chordArea = 0.0) {
    const double xs[4] = {x0, x1, x2, x3};
    const double ys[4] = {y0, y1, y2, y3};
    if (flatten_detail::OutsideCull(cull, xs, ys, 4)) {
        sink.LineTo(x3, y3);
        return;
    }
    const double d1x = x0 - 2.0 * x1 + x2;
    const double d1y = y0 - 2.0 * y1 + y2;
    const double d2x = x1 - 2.0 * x2 + x3;
    const double d2y = y1 - 2.0 * y2 + y3;
    const double m1 = d1x * d1x + d1y * d1y;
    const double m2 = d2x * d2x + d2y * d2y;
    const int n = flatten_detail::PieceCount(m1 > m2 ? m1 : m2, 0.75, tolerance, chordArea, xs, ys, 4);
    // B(t) = a t^3 + b t^2 + c t + p0
    const double ax = x3 - x0 + 3.0 * (x1 - x2);
    const double ay = y3 - y0 + 3.0 * (y1 - y2);
    const double bx = 3.0 * d1x;
    const double by = 3.0 * d1y;
    const double cx = 3.0 * (x1 - x0);
    const double cy = 3.0 * (y1 - y0);
    const double step = 1.0 / n;
    flatten_detail::EmitPieces(sink, n, x0, y0, x3, y3, [&](int i, double& x, double& y) {
        const double t = i * step;
        x = ((ax * t + bx) * t + cx) * t + x0;
        y = ((ay * t + by) * t + cy) * t + y0;
    });
}

// The whole path through transform m; tolerance, cull box and chord area are in transformed
// units.
template <class Sink>
void FlattenPath(const TVectorPath& path, const TAffine& m, double tolerance, const TCullBox& cull, Sink& sink,
                 double chordArea = 0.0) {
    const auto& points = path.Points();
    size_t p = 0;
    double cx = 0.0, cy = 0.0;
    // A pure translation (the usual drawing origin) only adds: 1 x + 0 y + e is x + e for every
    // finite y (a point that is not finite makes no usable edge either way).
    const bool moveOnly = m.A == 1.0 && m.B == 0.0 && m.C == 0.0 && m.D == 1.0;
    auto get = [&](double& x, double& y) {
        x = points[p].X;
        y = points[p].Y;
        ++p;
        if (moveOnly) {
            x += m.E;
            y += m.F;
        } else {
            m.Apply(x, y);
        }
    };
    for (const TPathCommand c : path.Commands()) {
        switch (c) {
        case TPathCommand::MoveTo:
            get(cx, cy);
            sink.MoveTo(cx, cy);
            break;
        case TPathCommand::LineTo:
            get(cx, cy);
            sink.LineTo(cx, cy);
            break;
        case TPathCommand::QuadTo: {
            double x1, y1, x2, y2;
            get(x1, y1);
            get(x2, y2);
            FlattenQuad(sink, cx, cy, x1, y1, x2, y2, tolerance, cull, chordArea);
            cx = x2;
            cy = y2;
            break;
        }
        case TPathCommand::CubicTo: {
            double x1, y1, x2, y2, x3, y3;
            get(x1, y1);
            get(x2, y2);
            get(x3, y3);
            FlattenCubic(sink, cx, cy, x1, y1, x2, y2, x3, y3, tolerance, cull, chordArea);
            cx = x3;
            cy = y3;
            break;
        }
        case TPathCommand::Close: sink.ClosePath(); break;
        }
    }
}

} // namespace quillon::toolkit::gfx
