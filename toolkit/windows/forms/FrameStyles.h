// The frame styles of the vector forms (SetFrameStyle) and what applying one gives.
//
// Each style has seven integers in design pixels: the resizing border's width on the left
// and right and on the top and bottom, two frame offsets, a resizable flag and two margins.
//
//   style  border  offsets  resizable  margins
//   0      0, 0    0, 0     no         0, 0
//   1      1, 1    2, 2     no         0, 0
//   2      4, 4    -2, -2   no         0, 0
//   3      7, 7    -5, -4   no         0, 0
//   4      6, 6    -2, -2   yes        0, 0
//   5      6, 6    -2, -2   yes        4, 4
//
// Applying a style at a scale s (the form metrics' Scale), every value rounded to the nearest
// integer (halves to even): WindowBorder (border 1, border 2, border 1, border 2) x s; the
// frame offsets x s; the alternative border, used while the window is maximised or
// minimised, (margin 1, margin 2, margin 1, margin 2) x s; the maximised offsets minus the
// margins, plus (2 s, s) unless the form has wpNoMaximizedBorder. An index outside 0..5 is
// style 0. Pure; any thread.
#pragma once

#include <cstdint>

#include "platform/window/Rect.h"

namespace quillon::toolkit::windows {

struct TFrameStyle {
    int32_t BorderX = 0, BorderY = 0;
    int32_t Offset1 = 0, Offset2 = 0;
    bool Resizable = false;
    int32_t Margin1 = 0, Margin2 = 0;
};

constexpr int32_t FrameStyleCount = 6;
const TFrameStyle& FrameStyle(int32_t index);

struct TAppliedFrameStyle {
    platform::TRect WindowBorder;      // left, top, right, bottom widths
    platform::TPoint Offsets;          // the two frame offsets
    platform::TRect AlternativeBorder; // the border while maximised or minimised
    platform::TPoint MaximizedOffsets; // the offsets while maximised
    bool Resizable = false;
};

TAppliedFrameStyle ApplyFrameStyle(const TFrameStyle& style, double scale, bool noMaximizedBorder);

} // namespace quillon::toolkit::windows
