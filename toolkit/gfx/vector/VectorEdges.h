// TEdgeBuilder: the stage between flattening and coverage. Takes polygons in pixel coordinates
// (MoveTo / LineTo / ClosePath, as the flattener and the band's offsetter send them) and
// stores their segments as edges in fixed point, in one pass, keeping only what can change a
// pixel inside the clip box:
//
// - edges wholly above or below the clip's rows are dropped; the others keep their ends, and
//   the coverage stage visits only the clip's rows, so a clipped shape has exactly the pixels
//   of the unclipped one inside the clip (a partial repaint leaves no seam);
// - edges wholly right of the clip are dropped: coverage accumulates from left to right, so
//   they cannot change a pixel inside (the shape's extent is then taken to the clip's right
//   side, whose rows may stay covered);
// - edges wholly left of the clip become vertical edges on its left side with the same ends:
//   every row inside keeps exactly the winding it had;
// - edges crossing a side are kept whole;
// - horizontal edges are dropped (they carry no winding).
// Coordinates more than GuardBand pixels outside the clip are first cut in floating point (so
// that fixed point never overflows); only that far-away cut is inexact. Segments with
// coordinates that are not finite are dropped.
//
// Edges are 24.8 fixed point (256 steps per pixel, rounded to nearest), each stored top to
// bottom with its winding (+1 when the path runs downwards, -1 when it runs upwards). Every
// subpath is closed when the next one starts or at Finish.
//
// The builder is reused for every shape; Begin keeps the storage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillon::toolkit::gfx {

constexpr int SubpixelShift = 8;
constexpr int SubpixelScale = 1 << SubpixelShift;
constexpr double GuardBand = 4096.0;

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

// x of the edge at height y (24.8), exactly as the coverage stage steps it.
inline int32_t EdgeXAt(const TEdge& e, int32_t y) {
    const int64_t dy = static_cast<int64_t>(e.Y1) - e.Y0;
    const int64_t num = (static_cast<int64_t>(y) - e.Y0) * (static_cast<int64_t>(e.X1) - e.X0);
    int64_t q = num / dy;
    if (num % dy < 0)
        --q;
    return e.X0 + static_cast<int32_t>(q);
}

class TEdgeBuilder {
public:
    void Begin(const TClipBox& clip);

    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void CurvePoint(double x, double y) { LineTo(x, y); }
    void ClosePath();
    void Finish() { ClosePath(); }

    const TEdge* Edges() const { return FEdges.data(); }
    size_t EdgeCount() const { return FCount; }
    const TClipBox& Clip() const { return FClip; }
    // The extent of the stored edges within the clip's rows, in 24.8 (meaningful when there
    // are edges): MinX may lie left of the clip and MaxX right of it (edges crossing a side),
    // MaxX reaches the clip's right side when a part of the shape lies beyond it, and the rows
    // are limited to the clip's.
    int32_t MinX() const { return FMinX; }
    int32_t MaxX() const { return FMaxX; }
    int32_t MinY() const { return FMinY; }
    int32_t MaxY() const { return FMaxY; }
    size_t StorageBytes() const { return FEdges.capacity() * sizeof(TEdge); }

    // For glyphs: the shape's horizontal emboldening. Every stored edge moves sideways by dx
    // (24.8) times its winding, so each span of a row between an edge that enters the shape
    // and one that leaves it widens by |dx| on both sides (dx with the sign of Orientation())
    // or narrows (the other sign): the shape's sum with a horizontal line of length 2 |dx|,
    // exact row by row. Meant for shapes that the clip did not cut; the extent follows.
    void ShiftByWinding(int32_t dx);
    // +1 when the stored edges run clockwise on the screen (the edges that run downwards lie
    // on the right of the shape), -1 the other way, 0 without edges.
    int32_t Orientation() const;

private:
    void AddLine(double x0, double y0, double x1, double y1);
    void AddGuarded(double x0, double y0, double x1, double y1, int32_t winding);
    void Store(double x0, double y0, double x1, double y1, int32_t winding);
    void ReachRight();

    void Push(const TEdge& e) {
        if (FCount == FEdges.size())
            FEdges.resize(FCount < 64 ? 64 : FCount * 2);
        FEdges[FCount++] = e;
    }

    std::vector<TEdge> FEdges; // the first FCount are this shape's; the rest is kept storage
    size_t FCount = 0;
    TClipBox FClip;
    int32_t FClipTop = 0, FClipBottom = 0, FClipLeft = 0, FClipRight = 0; // 24.8
    double FGuardLeft = 0, FGuardTop = 0, FGuardRight = 0, FGuardBottom = 0;
    double FStartX = 0, FStartY = 0, FCurX = 0, FCurY = 0;
    bool FOpen = false;
    int32_t FMinX = 0, FMaxX = 0, FMinY = 0, FMaxY = 0;
};

} // namespace quillon::toolkit::gfx
