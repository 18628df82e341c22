// Points, sizes and rectangles of the gfx layer: the whole-pixel ones of the framework, and
// rectangles with fractional edges for antialiased fills and text.
//
// A TRect is half open: it holds the pixels x with Left <= x < Right and y with
// Top <= y < Bottom, so its width is Right - Left and an empty rectangle has no pixels.
// Plain values; no ownership, any thread.
#pragma once

#include <cstdint>

#include "platform/window/Rect.h"

namespace quillon::toolkit::gfx {

// Whole-pixel points and rectangles are the framework's own (platform/window/Rect.h), so bitmaps,
// controls and windows share one type.
using TPoint = platform::TPoint;
using TRect = platform::TRect;

// The common part of two rectangles by its corners: when there is none it comes out empty with
// Right < Left or Bottom < Top, and keeps where the overlap would start (a bitmap's empty clip
// keeps its place). platform::Intersection answers the all-zero rectangle instead.
constexpr TRect CommonPart(const TRect& a, const TRect& b) {
    return {a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top,
            a.Right < b.Right ? a.Right : b.Right, a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
}

struct TSize {
    int32_t Cx = 0;
    int32_t Cy = 0;
    bool operator==(const TSize&) const = default;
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
