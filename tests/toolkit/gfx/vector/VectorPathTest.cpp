// Path sources of the vector renderer, written out as text: the path commands, ellipses, and
// the styled rectangles of framed controls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/toolkit/gfx/vector/VectorTestSupport.h"
#include "toolkit/gfx/vector/StyledRect.h"
#include "toolkit/gfx/vector/VectorPath.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

TEST(VectorPath, CommandsReadBackAsText) {
    TVectorPath p;
    p.LineTo(3, 4); // no subpath yet: starts one at the origin
    p.QuadTo(5.5, 6, 7, 8.25);
    p.Close();
    p.CubicTo(1, 2, 3, 4, -0.00004, 1.23456); // after a close: starts at the closed subpath's start
    EXPECT_EQ(p.ToText(), "M 0 0 L 3 4 Q 5.5 6 7 8.25 Z M 0 0 C 1 2 3 4 0 1.2346");
    p.Clear();
    EXPECT_TRUE(p.Empty());
    EXPECT_EQ(p.ToText(), "");
    EXPECT_EQ(PathNumberText(-2.5), "-2.5");
    EXPECT_EQ(PathNumberText(1e-9), "0");
}

TEST(VectorPath, EllipsesAreEightCubicArcsOnTheEllipse) {
    TVectorPath p;
    p.AddEllipse(10, 20, 100, 50, 1);
    EXPECT_EQ(p.ToText().substr(0, 40), "M 110 20 C 110 33.2608 99.4643 45.9785 8");
    ASSERT_EQ(p.Commands().size(), 10u);
    // Clockwise on the screen: the second arc point is below the centre line.
    EXPECT_GT(p.Points()[3].Y, 20);
    double worst = 0;
    const auto& pts = p.Points();
    for (size_t k = 0; k < 8; ++k) {
        const TPathPoint a = pts[k == 0 ? 0 : 3 * k], b = pts[3 * k + 1], c = pts[3 * k + 2], d = pts[3 * k + 3];
        for (int i = 0; i <= 100; ++i) {
            const double t = i / 100.0, u = 1 - t;
            const double x = u * u * u * a.X + 3 * u * u * t * b.X + 3 * u * t * t * c.X + t * t * t * d.X;
            const double y = u * u * u * a.Y + 3 * u * u * t * b.Y + 3 * u * t * t * c.Y + t * t * t * d.Y;
            const double r = std::hypot((x - 10) / 100, (y - 20) / 50);
            worst = std::fmax(worst, std::fabs(r - 1));
        }
    }
    EXPECT_LT(worst, 5e-6);
    // Direction 0 runs the other way; radii not above 0 add nothing.
    TVectorPath q;
    q.AddEllipse(10, 20, 100, 50, 0);
    EXPECT_LT(q.Points()[3].Y, 20);
    q.Clear();
    q.AddEllipse(0, 0, 0, 5, 1);
    q.AddEllipse(0, 0, 5, -1, 1);
    EXPECT_TRUE(q.Empty());
}

TStyledRectShape Shape(float l, float t, float r, float b, TStyledCorner c) {
    return {l, t, r, b, {c, c, c, c}};
}

TEST(StyledRect, ZeroRadiiGiveAPlainRectangle) {
    for (uint8_t kind = 0; kind < 16; ++kind) {
        TVectorPath p;
        AddStyledRectPath(p, Shape(1, 2, 11, 8, {0, 0, 1, kind}));
        EXPECT_EQ(p.ToText(), "M 1 2 L 11 2 L 11 8 L 1 8 Z") << "kind " << int(kind);
    }
}

TEST(StyledRect, CornersFollowTheirKind) {
    TVectorPath p;
    TStyledRectShape s = Shape(1, 2, 11, 8, {0, 0, 1, 0});
    // A quarter ellipse top left: control points K * ry and K * rx from the corner point.
    s.Corners[0] = {4, 2, 1, 1};
    AddStyledRectPath(p, s);
    EXPECT_EQ(p.ToText(), "M 1 4 C 1 2.8954 2.7909 2 5 2 L 11 2 L 11 8 L 1 8 Z");
    // Tension 0 pulls both control points onto the corner point.
    s.Corners[0] = {4, 2, 0, 1};
    AddStyledRectPath(p, s);
    EXPECT_EQ(p.ToText(), "M 1 4 C 1 2 1 2 5 2 L 11 2 L 11 8 L 1 8 Z");
    // A straight cut bottom right.
    s.Corners[0] = {0, 0, 1, 0};
    s.Corners[2] = {3, 1, 1, 0};
    AddStyledRectPath(p, s);
    EXPECT_EQ(p.ToText(), "M 1 2 L 11 2 L 11 7 L 8 8 L 1 8 Z");
    // Kind 2 top left, radius 4: h = 4, the factors (1, 0.5, 0, 0, 1, 0.5) written out.
    s = Shape(0, 0, 20, 20, {0, 0, 1, 0});
    s.Corners[0] = {4, 4, 1, 2};
    AddStyledRectPath(p, s);
    EXPECT_EQ(p.ToText(), "M 0 4 C 0 2 0 2 0 1 C 0 0 0 0 4 0 L 20 0 L 20 20 L 0 20 Z");
    // Kind 6, the outward spike: g = -4 (Left - h e2), b = 4 (Top - h e3 with e3 = -1). Its
    // first cubic is a loop back to where it starts: kept, as only segments whose points all
    // coincide with the current point are left out.
    s.Corners[0] = {4, 4, 1, 6};
    AddStyledRectPath(p, s);
    EXPECT_EQ(p.ToText(), "M 0 4 C -4 4 -4 4 0 4 C 4 4 4 4 4 0 L 20 0 L 20 20 L 0 20 Z");
}

// Every corner kind mirrors to the four corners: a shape centred in its canvas covers the
// same pixels read left to right and right to left, top to bottom and bottom to top.
TEST(StyledRect, EveryKindIsMirroredToTheOtherCorners) {
    for (uint8_t kind = 0; kind <= 13; ++kind) {
        TPixelCanvas c(48, 32);
        AddStyledRectPath(c.Renderer, Shape(6, 5, 42, 27, {7, 5, 0.9f, kind}));
        c.Renderer.SetFillColour(0xFFFFFFFF);
        c.Renderer.Draw(rdFill);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x) {
                const int v = c.At(x, y) & 255;
                ASSERT_NEAR(v, int(c.At(47 - x, y) & 255), 1) << "kind " << int(kind) << " at " << x << ", " << y;
                ASSERT_NEAR(v, int(c.At(x, 31 - y) & 255), 1) << "kind " << int(kind) << " at " << x << ", " << y;
            }
    }
}

} // namespace
} // namespace quillon::test
