// Styled rectangles: the outline of a rectangle whose four corners each have their own shape,
// as framed buttons, combos and digit wheels draw them. A path source for the renderer.
//
// Each corner has a horizontal radius rx, a vertical radius ry (negative for shapes that
// turn inwards), a tension t and a kind:
//   0        a straight cut from one edge to the other (a square corner when the radii are 0);
//   1        one cubic whose control points lie on the two edges at t * K * ry and t * K * rx
//            from the corner point, K = 1 - 4 (sqrt 2 - 1) / 3 (t = 1: a quarter ellipse;
//            t = 0: pulled tightly into the corner);
//   2 .. 13  two cubics meeting at a midpoint, shaped by the six factors of the kind
//            (StyledCornerFactors); unknown kinds are drawn as kind 1.
// The outline starts on the left edge below the top-left corner and runs clockwise on the
// screen: top-left, top-right, bottom-right, bottom-left, then closes. A segment whose points
// all lie within 2^-16 (in both coordinates) of where the path already is, is left out, so
// zero radii give a plain four-sided path; a curve that loops back to where it started is kept.
//
// Pure functions over the caller's path; any thread.
#pragma once

#include <array>
#include <cstdint>

namespace quillon::toolkit::gfx {

class TVectorPath;
class TVectorRenderer;

struct TStyledCorner {
    float RadiusX = 0.0f;
    float RadiusY = 0.0f;
    float Tension = 1.0f;
    uint8_t Kind = 0;
};

// The shape record: the rectangle and its corners in the order top-left, top-right,
// bottom-right, bottom-left.
struct TStyledRectShape {
    float Left = 0.0f, Top = 0.0f, Right = 0.0f, Bottom = 0.0f;
    std::array<TStyledCorner, 4> Corners{};
};

// The distance, as a fraction of the radius, from the corner point to the control points of
// the cubic that approximates a quarter ellipse.
constexpr double QuarterEllipseK = 0.44771525016920644;

// The six factors of corner kinds 2..13 (kinds 0 and 1 answer all zeros).
std::array<double, 6> StyledCornerFactors(uint8_t kind);

// Replaces the path with the outline of the shape.
void AddStyledRectPath(TVectorPath& path, const TStyledRectShape& shape);
void AddStyledRectPath(TVectorRenderer& renderer, const TStyledRectShape& shape);

} // namespace quillon::toolkit::gfx
