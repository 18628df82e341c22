// The option set and the small enumerations of the scroll bars (QuickScroller.h).
// Plain values; any thread.
#pragma once

#include <cstdint>

namespace quillon::toolkit::controls {

// TNumBarOptions: one bit per member, bit 0 first.
using TNumBarOptions = uint32_t;
constexpr TNumBarOptions nbInteger = 1u << 0;            // positions are whole numbers
constexpr TNumBarOptions nbCanSelect = 1u << 1;          // a selection: the knob spans it, its ends drag
constexpr TNumBarOptions nbEndless = 1u << 2;            // moving past one end wraps to the other
constexpr TNumBarOptions nbPages = 1u << 3;              // one knob length per page; the wheel steps by one
constexpr TNumBarOptions nbSnapToPage = 1u << 4;         // a release snaps to a multiple of PageSize
constexpr TNumBarOptions nbElastic = 1u << 5;            // the margin outside the move range is compressed
constexpr TNumBarOptions nbAutoElastic = 1u << 6;        // setting the range adds a 300-pixel margin
constexpr TNumBarOptions nbHideArrows = 1u << 7;         // no arrow buttons
constexpr TNumBarOptions nbArrowsOnly = 1u << 8;         // the arrows share the whole length
constexpr TNumBarOptions nbShowNumber = 1u << 9;         // the knob shows the rounded position
constexpr TNumBarOptions nbNoGrip = 1u << 10;            // no grip lines on the knob
constexpr TNumBarOptions nbPaint_Arrows = 1u << 11;      // the bar draws the arrows' glyphs in its colours
constexpr TNumBarOptions nbPaint_Handle = 1u << 12;      // the bar draws a knob body of its own
constexpr TNumBarOptions nbPaint_Background = 1u << 13;  // OnPaintKnob paints the bar
constexpr TNumBarOptions nbNotPressed = 1u << 14;        // no pressed look while dragged
constexpr TNumBarOptions nbSlideKnob = 1u << 15;         // a press on the knob keeps the grab point
constexpr TNumBarOptions nbSlideKnobOnly = 1u << 16;     // a press on the track does not centre the knob
constexpr TNumBarOptions nbUpdateOnChange = 1u << 17;    // repaints at once on every change
constexpr TNumBarOptions nbSnapKnobWidth = 1u << 18;     // ssDefault: knob length a multiple of 3 pixels
constexpr TNumBarOptions nb1To1KnobWidth = 1u << 19;     // one unit is one pixel
constexpr TNumBarOptions nbIncrementalScroll = 1u << 20; // a track press steps through the arrow
constexpr TNumBarOptions nbReversed = 1u << 21;          // content-style dragging
constexpr TNumBarOptions nbAllOptions = (1u << 22) - 1;

enum TTrackBarOrientation : uint8_t { trHorizontal, trVertical };

// How the bar draws its track (QuickScrollerPaint.cpp). Only ssDefault, ssSimpleOpaque and
// ssSoberOpaque cover their rectangle; the others are transparent.
enum TQuickScrollerStyle : uint8_t {
    ssDefault,
    ssSimple,
    ssSimpleOpaque,
    ssSimpleTransparent,
    ssSober,
    ssSoberOpaque,
    ssArrowEnds,
    ssRoundedEnds,
};

constexpr bool IsOpaqueScrollerStyle(TQuickScrollerStyle s) {
    return s == ssDefault || s == ssSimpleOpaque || s == ssSoberOpaque;
}

// The drag modes of a press (TQuickScroller::DragMode).
enum TScrollerDragMode : int8_t {
    dmNone = -1,
    dmKnob = 0,      // the knob follows the pointer
    dmGrab = 1,      // the content follows the pointer (right or middle button, Alt)
    dmSelStart = 2,  // the selection's start end
    dmSelEnd = 3,    // the selection's end end
    dmNewSel = 4,    // a new selection from the press point (Ctrl)
    dmArrow = 5,     // an arrow held down, repeating
};

} // namespace quillon::toolkit::controls
