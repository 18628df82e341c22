/*
 * Looks up a frame style and turns its design pixels into the scaled borders and offsets a form
 * takes over.
 */
#include "toolkit/windows/forms/FrameStyles.h"

#include "platform/system/Rounding.h"

namespace quillon::toolkit::windows {

namespace {

constexpr TFrameStyle Styles[FrameStyleCount] = {
    {0, 0, 0, 0, false, 0, 0},   {1, 1, 2, 2, false, 0, 0},  {4, 4, -2, -2, false, 0, 0},
    {7, 7, -5, -4, false, 0, 0}, {6, 6, -2, -2, true, 0, 0}, {6, 6, -2, -2, true, 4, 4},
};

} // namespace

const TFrameStyle& FrameStyle(int32_t index) {
    return Styles[index >= 0 && index < FrameStyleCount ? index : 0];
}

TAppliedFrameStyle ApplyFrameStyle(const TFrameStyle& style, double scale, bool noMaximizedBorder) {
    // Halves go to even: at scale 1.25 a border of 6 gives 7.5 and so 8, an offset of -2 gives
    // -2.5 and so -2.
    auto s = [scale](int32_t v) { return platform::RoundHalfEven(v * scale); };
    TAppliedFrameStyle a;
    a.WindowBorder = {s(style.BorderX), s(style.BorderY), s(style.BorderX), s(style.BorderY)};
    a.Offsets = {s(style.Offset1), s(style.Offset2)};
    a.AlternativeBorder = {s(style.Margin1), s(style.Margin2), s(style.Margin1), s(style.Margin2)};
    a.MaximizedOffsets = {-s(style.Margin1), -s(style.Margin2)};
    // Style 5 at scale 1 has -4, -4 before this line and -2, -3 after it.
    if (!noMaximizedBorder) a.MaximizedOffsets = a.MaximizedOffsets + platform::TPoint{s(2), s(1)};
    a.Resizable = style.Resizable;
    return a;
}

} // namespace quillon::toolkit::windows
