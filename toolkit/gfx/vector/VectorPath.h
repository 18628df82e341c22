// TVectorPath: the path source of the vector renderer. Subpaths of lines, quadratic and cubic
// Bézier curves and ellipses, in user coordinates, exactly as the caller gave them (curves stay
// curves; the renderer flattens them for the transform in force when it draws).
//
// One path lives in each renderer and is rebuilt for every shape, so Clear keeps the storage:
// a path that is reused allocates nothing once it has held its largest shape.
//
// Rules of the commands, as a renderer's path interface has them:
// - LineTo, QuadTo and CubicTo with no open subpath start one at the end of the last closed
//   subpath (or at the origin for an empty path), as if MoveTo had been called there.
// - Close ends the subpath; the fill closes every subpath anyway, the band treats an unclosed
//   subpath as an open line with flat ends.
// - AddEllipse adds a closed subpath of eight cubic arcs, starting at (cx + rx, cy), clockwise
//   on the screen for direction 1 and counter-clockwise for direction 0; an ellipse with a
//   radius that is not above 0 adds nothing. The arcs lie within 5e-6 of the radius of the
//   true ellipse (a thousandth of a pixel at a radius of 200).
//
// ToText writes the path as "M x y L x y Q x1 y1 x y C x1 y1 x2 y2 x y Z", numbers to four
// decimals with trailing zeros dropped, so a test can compare a path as a readable string.
//
// Single-threaded, like the renderer that owns it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillon::toolkit::gfx {

enum class TPathCommand : uint8_t { MoveTo, LineTo, QuadTo, CubicTo, Close };

struct TPathPoint {
    double X = 0.0;
    double Y = 0.0;
    bool operator==(const TPathPoint&) const = default;
};

class TVectorPath {
public:
    void Clear();
    bool Empty() const { return FCommands.empty(); }

    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void QuadTo(double x1, double y1, double x, double y);
    void CubicTo(double x1, double y1, double x2, double y2, double x, double y);
    void AddEllipse(double cx, double cy, double rx, double ry, int direction);
    void Close();

    // The point the next segment starts from (the origin for an empty path).
    TPathPoint CurrentPoint() const { return FCurrent; }

    // Commands in order; each takes 1 (MoveTo, LineTo), 2 (QuadTo), 3 (CubicTo) or 0 (Close)
    // points from Points() in order.
    const std::vector<TPathCommand>& Commands() const { return FCommands; }
    const std::vector<TPathPoint>& Points() const { return FPoints; }

    std::string ToText() const;

    // Bytes of storage held (kept across Clear).
    size_t StorageBytes() const {
        return FCommands.capacity() * sizeof(TPathCommand) + FPoints.capacity() * sizeof(TPathPoint);
    }

private:
    void EnsureOpen();

    std::vector<TPathCommand> FCommands;
    std::vector<TPathPoint> FPoints;
    TPathPoint FCurrent;
    TPathPoint FStart;
    bool FOpen = false;
};

// One number of a path text: four decimals at most, no trailing zeros, "-0" written as "0".
std::string PathNumberText(double v);

} // namespace quillon::toolkit::gfx
