/*
 * Builds the closed outline of a rectangle whose four corners each have their own radii, tension
 * and kind. AddStyledRectPath clears the path, starts on the left edge and goes through the
 * corners top-left, top-right, bottom-right, bottom-left. AddCorner draws the straight edge
 * leading to its corner before the corner itself, so the calls must follow that order. TOutline
 * sits between them and the path and drops segments too short to matter.
 */
#include "toolkit/gfx/vector/StyledRect.h"

#include <cmath>

#include "toolkit/gfx/vector/VectorPath.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::toolkit::gfx {

namespace {

constexpr double Near = 1.0 / 65536.0;

// Kinds 2..13. Kinds 2..5 and 8..13 are the frame painter's double-cubic corners; 6 and 7 the
// two further styled corners of the shape record.
constexpr std::array<std::array<double, 6>, 12> Factors = {{
    {1, 0.5, 0, 0, 1, 0.5},  // 2
    {0.5, 1, 0, 0, 0.5, 1},  // 3
    {0, 1, 0, -1, 0, 1},     // 4
    {1, 0, -1, 0, 1, 0},     // 5
    {0, 0, 1, -1, 0, 0},     // 6
    {0, 0, -1, 1, 0, 0},     // 7
    {1, 0.5, 0, 0, 1, 0.5},  // 8
    {0.5, 1, 0, 0, 0.5, 1},  // 9
    {1, 0, 0, 0, 1, 0},      // 10
    {0, 1, 0, 0, 0, 1},      // 11
    {1, 1, 0, 0, 1, 1},      // 12
    {1, 1, 0, 0, 0, 0},      // 13
}};

struct TPoint {
    double X, Y;
};

class TOutline {
public:
    explicit TOutline(TVectorPath& path) : FPath(path) {}

    void Start(TPoint p) {
        FPath.MoveTo(p.X, p.Y);
        FCur = p;
    }
    // A dropped segment leaves FCur alone, so a run of tiny steps is measured from the last point
    // emitted and can't add up to a lost distance.
    void Line(TPoint p) {
        if (Close(p))
            return;
        FPath.LineTo(p.X, p.Y);
        FCur = p;
    }
    void Cubic(TPoint c1, TPoint c2, TPoint p) {
        // The control points are tested too, since a curve may return to its start and still
        // enclose area.
        if (Close(p) && Close(c1) && Close(c2))
            return;
        FPath.CubicTo(c1.X, c1.Y, c2.X, c2.Y, p.X, p.Y);
        FCur = p;
    }

private:
    bool Close(TPoint p) const { return std::fabs(p.X - FCur.X) < Near && std::fabs(p.Y - FCur.Y) < Near; }

    TVectorPath& FPath;
    TPoint FCur{0, 0};
};

// One corner from the point where the path arrives to where it leaves. The top-left and
// bottom-right corners are entered from their vertical edge, the other two from their
// horizontal edge.
void AddCorner(TOutline& out, TPoint p, double sx, double sy, const TStyledCorner& c, bool fromVertical) {
    const double rx = c.RadiusX;
    const double ry = c.RadiusY;
    const double t = c.Tension;
    const TPoint eh{p.X - sx * rx, p.Y};
    const TPoint ev{p.X, p.Y - sy * ry};
    const TPoint start = fromVertical ? ev : eh;
    const TPoint end = fromVertical ? eh : ev;
    out.Line(start);
    // Kinds above 13 are drawn as kind 1.
    const uint8_t kind = c.Kind >= 2 && c.Kind <= 13 ? c.Kind : (c.Kind == 0 ? 0 : 1);
    // Kind 0 cuts straight across from start to end; with zero radii both are the corner point and
    // the corner is sharp.
    if (kind == 0) {
        out.Line(end);
        return;
    }
    if (kind == 1) {
        // k is the fraction of the way from the corner point to each end: tension 0 puts both
        // control points on the corner itself.
        const double k = t * QuarterEllipseK;
        out.Cubic({p.X + (start.X - p.X) * k, p.Y + (start.Y - p.Y) * k},
                  {p.X + (end.X - p.X) * k, p.Y + (end.Y - p.Y) * k}, end);
        return;
    }
    const std::array<double, 6>& f = Factors[kind - 2];
    const double n = t * std::fmin(std::fabs(rx), std::fabs(ry));
    // X and Y measure from the ends of the corner towards its point, Xo and Yo from the point
    // outwards, so a negative factor there lies inside the rectangle.
    auto X = [&](double v) { return p.X - sx * (rx - n * v); };
    auto Xo = [&](double v) { return p.X + sx * n * v; };
    auto Y = [&](double v) { return p.Y - sy * (ry - n * v); };
    auto Yo = [&](double v) { return p.Y + sy * n * v; };
    // The midpoint of the two control points next to it, so both cubics share a tangent there and
    // join smoothly. For kind 2 at a top-left corner (0, 0) with radii 10 and tension 0.5, n is 5,
    // those points are (0, 7.5) and (5, 0), and mid is (2.5, 3.75).
    const TPoint mid{(Xo(f[2]) + X(f[0])) * 0.5, (Yo(f[3]) + Y(f[1])) * 0.5};
    // The cubic on the vertical edge's side and the one on the horizontal edge's side.
    const TPoint nearEv{Xo(f[2]), Y(f[5])};
    const TPoint verticalNearMid{Xo(f[2]), Y(f[1])};
    const TPoint horizontalNearMid{X(f[0]), Yo(f[3])};
    const TPoint nearEh{X(f[4]), Yo(f[3])};
    // Both branches trace the same curve, in opposite directions.
    if (fromVertical) {
        out.Cubic(nearEv, verticalNearMid, mid);
        out.Cubic(horizontalNearMid, nearEh, eh);
    } else {
        out.Cubic(nearEh, horizontalNearMid, mid);
        out.Cubic(verticalNearMid, nearEv, ev);
    }
}

} // namespace

std::array<double, 6> StyledCornerFactors(uint8_t kind) {
    if (kind < 2 || kind > 13)
        return {};
    return Factors[kind - 2];
}

void AddStyledRectPath(TVectorPath& path, const TStyledRectShape& s) {
    path.Clear();
    TOutline out(path);
    // This is where the first corner begins, so its leading line has no length and is dropped.
    out.Start({s.Left, s.Top + static_cast<double>(s.Corners[0].RadiusY)});
    AddCorner(out, {s.Left, s.Top}, -1, -1, s.Corners[0], true);
    AddCorner(out, {s.Right, s.Top}, 1, -1, s.Corners[1], false);
    AddCorner(out, {s.Right, s.Bottom}, 1, 1, s.Corners[2], true);
    AddCorner(out, {s.Left, s.Bottom}, -1, 1, s.Corners[3], false);
    // The last corner ends on the left edge, and closing draws the rest of that edge.
    path.Close();
}

void AddStyledRectPath(TVectorRenderer& renderer, const TStyledRectShape& shape) {
    AddStyledRectPath(renderer.Path(), shape);
}

} // namespace quillon::toolkit::gfx
