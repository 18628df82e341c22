/*
 * Computes unions, intersections and differences of pixel sets by sweeping two banded rectangle
 * lists from top to bottom. The public operations settle what they can from bounds alone and pass
 * the rest to Combine. Combine cuts the height into strips within which neither list changes, has
 * CombineBand work out the spans of a strip, and gives the finished list to Adopt. Adopt keeps the
 * storage rule: a single rectangle lives in FBounds with FRects empty, two or more live in FRects
 * with FBounds around them.
 */
#include "platform/window/Region.h"

#include <limits>

namespace quillon::platform {
namespace {

// Means "no further edge": a list that is used up yields this value, so std::min picks the other
// list's edge.
constexpr int32_t Far = std::numeric_limits<int32_t>::max();

// End of the band that starts at index i.
size_t BandEnd(std::span<const TRect> rects, size_t i) {
    size_t j = i + 1;
    while (j < rects.size() && rects[j].Top == rects[i].Top) ++j;
    return j;
}

// op is the number of a TRegion::TOp value (0 Union, 1 Intersect, otherwise Subtract), so the
// order of that enum must match these cases.
bool Apply(bool inA, bool inB, int op) {
    switch (op) {
    case 0: return inA || inB;
    case 1: return inA && inB;
    default: return inA && !inB;
    }
}

// One band of the result: the spans of a and b (each sorted, disjoint, not touching) combined
// by the operation, as rectangles from top to bottom appended to out. A band equal to the one
// above it and touching it is merged into it.
void CombineBand(std::span<const TRect> a, std::span<const TRect> b, int32_t top, int32_t bottom, int op,
                 std::vector<TRect>& out, size_t& lastBand) {
    const size_t bandStart = out.size();
    size_t i = 0, j = 0;
    bool inA = false, inB = false;
    int32_t start = 0;
    // Each list is walked as 2 x size edges: an even index is the Left of rectangle index / 2, an
    // odd one its Right. With a = 0..10 and b = 5..15, Union opens at 0 and closes at 15, while
    // Subtract opens at 0 and closes at 5.
    while (i < 2 * a.size() || j < 2 * b.size()) {
        const int32_t xa = i < 2 * a.size() ? (i % 2 == 0 ? a[i / 2].Left : a[i / 2].Right) : Far;
        const int32_t xb = j < 2 * b.size() ? (j % 2 == 0 ? b[j / 2].Left : b[j / 2].Right) : Far;
        const int32_t x = std::min(xa, xb);
        const bool before = Apply(inA, inB, op);
        // Edges of both lists at the same x are toggled before the result is judged. If a ends at
        // 10 where b begins, a union stays inside and gives one span, not two touching ones.
        if (xa == x) {
            inA = !inA;
            ++i;
        }
        if (xb == x) {
            inB = !inB;
            ++j;
        }
        const bool after = Apply(inA, inB, op);
        if (!before && after) {
            start = x;
        } else if (before && !after) {
            if (out.size() > bandStart && out.back().Right == start)
                out.back().Right = x;
            else
                out.push_back({start, top, x, bottom});
        }
    }
    // A strip without spans leaves lastBand alone; the Bottom == top test then stops the next band
    // from merging across the gap.
    if (out.size() == bandStart) return;
    // Merge with the band above when it touches and holds the same spans.
    if (lastBand < bandStart && out[lastBand].Bottom == top && bandStart - lastBand == out.size() - bandStart) {
        bool same = true;
        for (size_t k = 0; k < bandStart - lastBand && same; ++k)
            same = out[lastBand + k].Left == out[bandStart + k].Left && out[lastBand + k].Right == out[bandStart + k].Right;
        if (same) {
            // The band above grows down and the new one is dropped: 0..5 followed by an equal 5..8
            // becomes 0..8.
            for (size_t k = lastBand; k < bandStart; ++k) out[k].Bottom = bottom;
            out.resize(bandStart);
            return;
        }
    }
    lastBand = bandStart;
}

} // namespace

// The result is a view into this region, of FBounds itself when there is one rectangle, so it must
// not be used after the region changes.
std::span<const TRect> TRegion::Rects() const {
    if (IsEmpty()) return {};
    if (FRects.empty()) return {&FBounds, 1};
    return FRects;
}

int64_t TRegion::Area() const {
    int64_t area = 0;
    for (const TRect& r : Rects()) area += r.Area();
    return area;
}

void TRegion::Clear() {
    FBounds = TRect{};
    FRects.clear();
}

void TRegion::SetRect(const TRect& r) {
    FRects.clear();
    FBounds = r.IsEmpty() ? TRect{} : r;
}

void TRegion::Adopt(std::vector<TRect>& banded) {
    if (banded.empty()) {
        Clear();
        return;
    }
    if (banded.size() == 1) {
        SetRect(banded.front());
        return;
    }
    // Banding gives Top and Bottom from the first and last rectangle; Left and Right can come from
    // any band and need the scan.
    TRect bounds{Far, banded.front().Top, std::numeric_limits<int32_t>::min(), banded.back().Bottom};
    for (const TRect& r : banded) {
        bounds.Left = std::min(bounds.Left, r.Left);
        bounds.Right = std::max(bounds.Right, r.Right);
    }
    FBounds = bounds;
    FRects.swap(banded);
}

// a, and b too when a region is combined with itself, view live storage, so the result is built in
// out and adopted only after the sweep.
void TRegion::Combine(std::span<const TRect> b, TOp operation) {
    const int op = static_cast<int>(operation);
    const std::span<const TRect> a = Rects();
    std::vector<TRect> out;
    out.reserve(a.size() + b.size() + 4);
    // The maximum means no band yet: it fails the lastBand < bandStart test, so the first band is
    // not compared with anything.
    size_t lastBand = std::numeric_limits<size_t>::max();
    size_t ia = 0, ib = 0;
    int32_t y = std::min(a.empty() ? Far : a.front().Top, b.empty() ? Far : b.front().Top);
    while (ia < a.size() || ib < b.size()) {
        // Once a is used up, only a union can still gain pixels from b.
        if (ia >= a.size() && operation != TOp::Union) break;
        const size_t aEnd = ia < a.size() ? BandEnd(a, ia) : ia;
        const size_t bEnd = ib < b.size() ? BandEnd(b, ib) : ib;
        // The strip ends at the nearest edge below y: a list's Top if its band has not begun, else
        // its Bottom. Subtracting rows 4..6 from rows 0..10 gives strips 0..4, 4..6 and 6..10.
        int32_t next = Far;
        if (ia < a.size()) next = std::min(next, y < a[ia].Top ? a[ia].Top : a[ia].Bottom);
        if (ib < b.size()) next = std::min(next, y < b[ib].Top ? b[ib].Top : b[ib].Bottom);
        const bool aHere = ia < a.size() && a[ia].Top <= y && y < a[ia].Bottom;
        const bool bHere = ib < b.size() && b[ib].Top <= y && y < b[ib].Bottom;
        if (aHere || bHere) {
            const std::span<const TRect> spansA = aHere ? a.subspan(ia, aEnd - ia) : std::span<const TRect>{};
            const std::span<const TRect> spansB = bHere ? b.subspan(ib, bEnd - ib) : std::span<const TRect>{};
            CombineBand(spansA, spansB, y, next, op, out, lastBand);
        }
        y = next;
        if (ia < a.size() && a[ia].Bottom <= y) ia = aEnd;
        if (ib < b.size() && b[ib].Bottom <= y) ib = bEnd;
    }
    Adopt(out);
}

void TRegion::Union(const TRect& r) {
    if (r.IsEmpty()) return;
    if (IsEmpty() || r.Covers(FBounds)) {
        SetRect(r);
        return;
    }
    // Covering by the bounds proves this only for a single rectangle; with several, r may lie over
    // a hole.
    if (IsRect() && FBounds.Covers(r)) return;
    Combine({&r, 1}, TOp::Union);
}

void TRegion::Union(const TRegion& r) {
    if (r.IsEmpty()) return;
    if (r.IsRect()) {
        Union(r.FBounds);
        return;
    }
    if (IsEmpty()) {
        *this = r;
        return;
    }
    Combine(r.Rects(), TOp::Union);
}

void TRegion::Intersect(const TRect& r) {
    if (IsEmpty()) return;
    if (r.IsEmpty()) {
        Clear();
        return;
    }
    if (IsRect()) {
        SetRect(Intersection(FBounds, r));
        return;
    }
    if (r.Covers(FBounds)) return;
    if (!r.Intersects(FBounds)) {
        Clear();
        return;
    }
    Combine({&r, 1}, TOp::Intersect);
}

void TRegion::Intersect(const TRegion& r) {
    // An empty region also counts as a rectangle here, and its empty bounds clear this one.
    if (r.IsRect()) {
        Intersect(r.FBounds);
        return;
    }
    if (IsEmpty()) return;
    if (!r.FBounds.Intersects(FBounds)) {
        Clear();
        return;
    }
    Combine(r.Rects(), TOp::Intersect);
}

void TRegion::Subtract(const TRect& r) {
    if (IsEmpty() || !r.Intersects(FBounds)) return;
    if (r.Covers(FBounds)) {
        Clear();
        return;
    }
    Combine({&r, 1}, TOp::Subtract);
}

void TRegion::Subtract(const TRegion& r) {
    if (r.IsRect()) {
        Subtract(r.FBounds);
        return;
    }
    if (IsEmpty() || !r.FBounds.Intersects(FBounds)) return;
    Combine(r.Rects(), TOp::Subtract);
}

void TRegion::Offset(int32_t dx, int32_t dy) {
    if (IsEmpty()) return;
    FBounds = FBounds.Moved(dx, dy);
    for (TRect& r : FRects) r = r.Moved(dx, dy);
}

bool TRegion::Contains(TPoint p) const {
    if (!FBounds.Contains(p)) return false;
    if (FRects.empty()) return true;
    for (const TRect& r : FRects) {
        // Tops never decrease along the list, so no later rectangle can reach p either.
        if (r.Top > p.Y) return false;
        if (r.Contains(p)) return true;
    }
    return false;
}

bool TRegion::Intersects(const TRect& r) const {
    if (!FBounds.Intersects(r)) return false;
    if (FRects.empty()) return true;
    for (const TRect& q : FRects)
        if (q.Intersects(r)) return true;
    return false;
}

bool TRegion::Covers(const TRect& r) const {
    if (r.IsEmpty()) return true;
    if (!FBounds.Covers(r)) return false;
    if (FRects.empty()) return true;
    // Several rectangles may cover r only jointly, so the region is taken away from r and nothing
    // may remain.
    TRegion rest(r);
    rest.Subtract(*this);
    return rest.IsEmpty();
}

bool TRegion::Equals(const TRect& r) const {
    if (r.IsEmpty()) return IsEmpty();
    // The bounds alone are not enough: a region with a hole can have the same ones.
    return FRects.empty() && FBounds == r;
}

bool TRegion::operator==(const TRegion& other) const {
    if (IsEmpty() || other.IsEmpty()) return IsEmpty() == other.IsEmpty();
    return FBounds == other.FBounds && FRects == other.FRects;
}

} // namespace quillon::platform
