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

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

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
    // Inline: the flattener sends every point here. A segment whose ends both lie within the
    // guard box (nearly all) goes straight to StoreFixed, each point converted once.
    void LineTo(double x, double y) {
        if (!FOpen) {
            MoveTo(x, y);
            return;
        }
        const bool near = InGuard(x, y);
        if (near && FCurNear) {
            int32_t fx, fy;
            ToFixed(x, y, fx, fy);
            StoreFixed(FCurFx, FCurFy, fx, fy);
            FCurFx = fx;
            FCurFy = fy;
        } else {
            AddLine(FCurX, FCurY, x, y);
            if (near)
                ToFixed(x, y, FCurFx, FCurFy);
        }
        FCurX = x;
        FCurY = y;
        FCurNear = near;
    }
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

    // (x, y) in 24.8, each rounded to nearest with halves up: floor(v * 256 + 0.5), for the
    // magnitudes within the guard band. Both at once with SSE2, with the scalar's operations.
    static void ToFixed(double x, double y, int32_t& fx, int32_t& fy) {
#if defined(__SSE2__) || defined(_M_X64)
        const __m128d s = _mm_add_pd(_mm_mul_pd(_mm_set_pd(y, x), _mm_set1_pd(SubpixelScale)), _mm_set1_pd(0.5));
        const __m128i t = _mm_cvttpd_epi32(s); // truncated, in the low two lanes
        // -1 in a lane whose truncation went up (negative, not whole), to round down instead.
        const __m128d below = _mm_cmplt_pd(s, _mm_cvtepi32_pd(t));
        const __m128i down = _mm_shuffle_epi32(_mm_castpd_si128(below), 0x08); // lanes 0 and 2
        const __m128i r = _mm_add_epi32(t, down);
        fx = _mm_cvtsi128_si32(r);
        fy = _mm_cvtsi128_si32(_mm_srli_si128(r, 4));
#else
        fx = ToFixedScalar(x);
        fy = ToFixedScalar(y);
#endif
    }
    static int32_t ToFixedScalar(double v) {
        const double s = v * SubpixelScale + 0.5;
        const int32_t t = static_cast<int32_t>(s);
        return t - (s < static_cast<double>(t) ? 1 : 0);
    }

private:
    bool InGuard(double x, double y) const {
        // False for NaN too.
        return x >= FGuardLeft && x <= FGuardRight && y >= FGuardTop && y <= FGuardBottom;
    }
    // A segment with fixed-point ends (any direction): stored top to bottom, or dropped.
    void StoreFixed(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        if (y0 == y1)
            return;
        if (y0 < y1)
            StoreEdge({x0, y0, x1, y1, 1});
        else
            StoreEdge({x1, y1, x0, y0, -1});
    }
    void StoreEdge(TEdge e) {
        if (e.Y1 <= FClipTop || e.Y0 >= FClipBottom)
            return;
        if (e.Y0 >= FClipTop && e.Y1 <= FClipBottom) {
            // Within the clip's rows (the usual case): the edge's own ends bound it.
            const int32_t lo = e.X0 < e.X1 ? e.X0 : e.X1;
            const int32_t hi = e.X0 < e.X1 ? e.X1 : e.X0;
            if (lo < FClipRight && hi > FClipLeft) {
                Push(e);
                if (lo < FMinX) FMinX = lo;
                if (hi > FMaxX) FMaxX = hi;
                if (e.Y0 < FMinY) FMinY = e.Y0;
                if (e.Y1 > FMaxY) FMaxY = e.Y1;
                return;
            }
        }
        StoreClipped(e);
    }
    void StoreClipped(TEdge e);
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
    // The current point in 24.8 while it lies within the guard box (FCurNear), and the start.
    int32_t FCurFx = 0, FCurFy = 0, FStartFx = 0, FStartFy = 0;
    bool FCurNear = false, FStartNear = false;
    bool FOpen = false;
    int32_t FMinX = 0, FMaxX = 0, FMinY = 0, FMaxY = 0;
};

} // namespace quillon::toolkit::gfx
