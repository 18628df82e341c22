// Points and rectangles in whole pixels: a rectangle's Left and Top are inside, Right and
// Bottom just outside, so its width is Right - Left. A rectangle whose width or height is not
// above 0 is empty; all empty rectangles cover the same (no) pixels, whatever their corners.
// Plain values, no state; any thread.
#pragma once

#include <algorithm>
#include <cstdint>

namespace quillon::platform {

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;

    bool operator==(const TPoint&) const = default;
    constexpr TPoint operator+(TPoint o) const { return {X + o.X, Y + o.Y}; }
    constexpr TPoint operator-(TPoint o) const { return {X - o.X, Y - o.Y}; }
};

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    constexpr int32_t Width() const { return Right - Left; }
    constexpr int32_t Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    // Whether the two share at least one pixel.
    constexpr bool Intersects(const TRect& r) const {
        return !IsEmpty() && !r.IsEmpty() && r.Left < Right && Left < r.Right && r.Top < Bottom && Top < r.Bottom;
    }
    // Whether every pixel of r lies inside; an empty r lies inside anything.
    constexpr bool Covers(const TRect& r) const {
        return r.IsEmpty() || (r.Left >= Left && r.Right <= Right && r.Top >= Top && r.Bottom <= Bottom);
    }
    constexpr TRect Moved(int32_t dx, int32_t dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    constexpr TRect Moved(TPoint d) const { return Moved(d.X, d.Y); }
    constexpr TRect Inflated(int32_t dx, int32_t dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
    constexpr int64_t Area() const { return IsEmpty() ? 0 : int64_t(Width()) * int64_t(Height()); }

    bool operator==(const TRect&) const = default;

    static constexpr TRect FromSize(int32_t left, int32_t top, int32_t width, int32_t height) {
        return {left, top, left + width, top + height};
    }
};

// The common part; an empty rectangle (all zero) when there is none.
constexpr TRect Intersection(const TRect& a, const TRect& b) {
    const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                  std::min(a.Bottom, b.Bottom)};
    return r.IsEmpty() ? TRect{} : r;
}

// The smallest rectangle holding both; empty rectangles add nothing.
constexpr TRect UnionBounds(const TRect& a, const TRect& b) {
    if (a.IsEmpty()) return b.IsEmpty() ? TRect{} : b;
    if (b.IsEmpty()) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

} // namespace quillon::platform
