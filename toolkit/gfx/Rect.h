// Integer and float rectangles, points and sizes of the gfx layer.
//
// A TRect is half open: it holds the pixels x with Left <= x < Right and y with
// Top <= y < Bottom, so its width is Right - Left and an empty rectangle has no pixels.
// Plain values; no ownership, any thread.
#pragma once

#include <algorithm>
#include <cstdint>

namespace quillon::toolkit::gfx {

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TSize {
    int32_t Cx = 0;
    int32_t Cy = 0;
    bool operator==(const TSize&) const = default;
};

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    static constexpr TRect FromSize(int32_t left, int32_t top, int32_t width, int32_t height) {
        return {left, top, left + width, top + height};
    }
    constexpr int32_t Width() const { return Right - Left; }
    constexpr int32_t Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(int32_t x, int32_t y) const {
        return x >= Left && x < Right && y >= Top && y < Bottom;
    }
    constexpr TRect Offset(int32_t dx, int32_t dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    constexpr TRect Inflate(int32_t dx, int32_t dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
    // The common part; empty rectangles may come out with Right < Left.
    constexpr TRect Intersect(const TRect& o) const {
        return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
    }
    bool operator==(const TRect&) const = default;
};

// A rectangle with fractional edges, for the antialiased fills.
struct TRectF {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    bool operator==(const TRectF&) const = default;
};

// A rectangle of doubles, as text is laid out.
struct TRectD {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    bool operator==(const TRectD&) const = default;
};

} // namespace quillon::toolkit::gfx
