// A set of pixels as a list of rectangles: the update regions of windows, the clip of a
// device context, and the visible parts the toolkit's paint lists keep.
//
// The rectangles are kept in one canonical form, banded from top to bottom: the rectangles of
// one band share their Top and Bottom, lie left to right without touching, and two bands
// that touch never hold the same spans (they would have been merged). So two regions of the
// same pixels hold the same rectangles, equality is a plain comparison, and Rects() can be
// painted one by one in a stable order.
//
// A region of one rectangle keeps it inline and allocates nothing; copying, moving and
// intersecting such regions is as cheap as for a rectangle. Plain value; not thread-safe
// beyond that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/window/Rect.h"

namespace quillon::platform {

class TRegion {
public:
    TRegion() = default;
    explicit TRegion(const TRect& r) { SetRect(r); }

    bool IsEmpty() const { return FBounds.IsEmpty(); }
    // Empty, or exactly one rectangle.
    bool IsRect() const { return FRects.empty(); }
    TRect Bounds() const { return FBounds; }
    // The rectangles in banded order; empty for an empty region.
    std::span<const TRect> Rects() const;
    size_t RectCount() const { return IsEmpty() ? 0 : (FRects.empty() ? 1 : FRects.size()); }
    int64_t Area() const;

    void Clear();
    void SetRect(const TRect& r);

    void Union(const TRect& r);
    void Union(const TRegion& r);
    void Intersect(const TRect& r);
    void Intersect(const TRegion& r);
    void Subtract(const TRect& r);
    void Subtract(const TRegion& r);
    void Offset(int32_t dx, int32_t dy);
    void Offset(TPoint d) { Offset(d.X, d.Y); }

    bool Contains(TPoint p) const;
    // Whether at least one pixel of r is in the region.
    bool Intersects(const TRect& r) const;
    // Whether every pixel of r is in the region.
    bool Covers(const TRect& r) const;
    // Whether the region is exactly this rectangle.
    bool Equals(const TRect& r) const;

    bool operator==(const TRegion& other) const;

private:
    enum class TOp { Union, Intersect, Subtract };
    void Combine(std::span<const TRect> other, TOp op);
    void Adopt(std::vector<TRect>& banded);

    TRect FBounds;             // empty: no pixels
    std::vector<TRect> FRects; // empty while the region is one rectangle (FBounds)
};

} // namespace quillon::platform
