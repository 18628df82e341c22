// TBandStroker: the offset stage of the vector renderer. Turns a path into the polygons of its
// band: the region between two offsets of the path, which the coverage stage then fills with
// the non-zero rule.
//
// A band with distances (a, b) covers from a outside the path to b - a inside it, i.e. the
// points whose signed distance from the path (positive outside) lies between a and a - b. A
// stroke of width w centred on the path is the band (w / 2, w).
//
// Outside is the side away from the fill. The path's orientation is taken from the sum of
// the signed areas of its subpaths, so a ring made of two subpaths in opposite directions has
// its hole outside, as the fill sees it. For each closed subpath the stroker emits the outer
// offset forwards and the inner offset backwards; an open subpath becomes one polygon with flat
// ends. Corners on the far side of an offset get the line join (miter, cut off square to its
// axis where it would reach farther than the miter limit times the offset from the corner; the
// same falling back to a bevel there; round; bevel); corners on
// the near side meet where the two offset lines cross, as long as that lies within the
// neighbouring segments.
//
// The path is flattened and offset in user coordinates, so a scaling transform scales the band
// with the shape, and every point then goes through the transform to the edge builder.
//
// Reused for every band; its storage is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/gfx/core/Affine.h"
#include "toolkit/gfx/vector/VectorPath.h"

namespace quillon::toolkit::gfx {

class TEdgeBuilder;

enum class TLineJoin : uint8_t { Miter = 0, MiterRevert = 1, Round = 2, Bevel = 3 };

class TBandStroker {
public:
    // Sends the band of path between the offsets outer and inner (signed, positive outside)
    // through m to sink. tolerance is in pixels.
    void Build(const TVectorPath& path, double outer, double inner, TLineJoin join, const TAffine& m,
               double tolerance, TEdgeBuilder& sink);

    // The longest miter, in offsets from the corner (as SVG's stroke-miterlimit is in half
    // widths): 4 unless changed; values below 1 (and NaN) are 1.
    void SetMiterLimit(double limit);
    double MiterLimit() const { return FMiterLimit; }

    size_t StorageBytes() const {
        return (FPoints.capacity() + FOuter.capacity() + FInner.capacity()) * sizeof(TPoint) +
               FContours.capacity() * sizeof(TContour) + FSegments.capacity() * sizeof(TSegment);
    }

    // The flattening sink (public for the flattener).
    void MoveTo(double x, double y);
    void LineTo(double x, double y) { AddPoint(x, y, false); }
    void CurvePoint(double x, double y) { AddPoint(x, y, true); }
    void ClosePath();

private:
    struct TContour {
        uint32_t First;
        uint32_t Count;
        bool Closed;
    };
    struct TPoint {
        double X, Y;
        bool Smooth; // inside a curve: joined round whatever the line join
    };

    struct TSegment {
        double Nx, Ny; // unit normal towards the outside
        double Length;
    };

    void AddPoint(double x, double y, bool smooth);
    void EndContour(bool closed);
    // The offset line of contour c at offset into out.
    void OffsetLine(const TContour& c, double offset, std::vector<TPoint>& out);
    void Join(const TPoint& p, const TSegment& s1, const TSegment& s2, double offset, std::vector<TPoint>& out) const;
    void Arc(const TPoint& p, double n1x, double n1y, double n2x, double n2y, double offset, int depth,
             std::vector<TPoint>& out) const;
    void EmitPolygon(const std::vector<TPoint>& forward, const std::vector<TPoint>* backward);

    std::vector<TPoint> FPoints;
    std::vector<TContour> FContours;
    std::vector<TSegment> FSegments;
    std::vector<TPoint> FOuter;
    std::vector<TPoint> FInner;
    uint32_t FContourStart = 0;
    double FMiterLimit = 4.0;
    bool FOpen = false;

    // State of one Build.
    TEdgeBuilder* FSink = nullptr;
    TAffine FM;
    TLineJoin FJoin = TLineJoin::Round;
    double FOrientation = 1.0;
    double FTolerance = 0.0;
};

} // namespace quillon::toolkit::gfx
