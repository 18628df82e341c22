// TEdgeBuilder: the stage between flattening and coverage. Takes polygons in pixel coordinates
// (MoveTo / LineTo / ClosePath, as the flattener and the band's offsetter send them), clips
// every segment to the clip box and stores what is left as edges in fixed point, in one pass:
//
// - parts above or below the box are dropped;
// - parts right of the box are dropped too: coverage accumulates from left to right, so an
//   edge there cannot change a pixel inside;
// - parts left of the box become vertical edges on its left side, so the winding of every
//   row inside stays what it was;
// - horizontal edges are dropped (they carry no winding).
//
// Edges are 24.8 fixed point (256 steps per pixel), each stored top to bottom with its winding
// (+1 when the path runs downwards, -1 when it runs upwards). Every subpath is closed when the
// next one starts or at Finish. Coordinates that are not finite drop their segments.
//
// The builder is reused for every shape; Begin keeps the storage.
#pragma once

#include <cstdint>
#include <vector>

namespace quillon::toolkit::gfx {

constexpr int SubpixelShift = 8;
constexpr int SubpixelScale = 1 << SubpixelShift;

struct TEdge {
    int32_t X0, Y0, X1, Y1; // 24.8, Y0 < Y1
    int32_t Winding;        // +1 or -1
};

// A clip box in whole pixels, right and bottom exclusive.
struct TClipBox {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    bool operator==(const TClipBox&) const = default;
};

class TEdgeBuilder {
public:
    void Begin(const TClipBox& clip);

    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void CurvePoint(double x, double y) { LineTo(x, y); }
    void ClosePath();
    void Finish() { ClosePath(); }

    const std::vector<TEdge>& Edges() const { return Edges_; }
    // Bounds of the stored edges in 24.8 (meaningful when there are edges).
    int32_t MinX() const { return MinX_; }
    int32_t MaxX() const { return MaxX_; }
    int32_t MinY() const { return MinY_; }
    int32_t MaxY() const { return MaxY_; }

private:
    void AddLine(double x0, double y0, double x1, double y1);
    void AddClippedX(double x0, double y0, double x1, double y1, int32_t winding);
    void Store(double x0, double y0, double x1, double y1, int32_t winding);

    std::vector<TEdge> Edges_;
    double Left_ = 0, Top_ = 0, Right_ = 0, Bottom_ = 0;
    double StartX_ = 0, StartY_ = 0, CurX_ = 0, CurY_ = 0;
    bool Open_ = false;
    int32_t MinX_ = 0, MaxX_ = 0, MinY_ = 0, MaxY_ = 0;
};

} // namespace quillon::toolkit::gfx
