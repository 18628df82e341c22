// The resize hit test of the toolkit's borderless forms: which sizing zone of the form a point
// lies in, as the window system's hit codes (HTLEFT .. HTBOTTOMRIGHT, else HTCLIENT).
//
// The form draws its own frame and takes the whole window as client area; its resizing
// border (WindowBorder widths) lies inside the window's rectangle. With p in the window's
// coordinates and W x H its size:
//   - vertically, when the height can change: above the top border is "top", at or below the
//     height less the bottom border "bottom", else client;
//   - horizontally, when the width can change: left of the left border is "left", at or beyond
//     the width less the right border "right", else client;
//   - a left or right point within min(H / 3, 13) pixels of the top or bottom becomes that
//     corner, and a top or bottom point within min(W / 3, 13) pixels of the left or right end
//     becomes that corner; both only when both directions can change: a corner sizes both, so
//     a form fixed in one direction has none (a fixed height with a corner zone would let the
//     corner change the height).
// A form that cannot be resized, or that is aligned inside a parent, answers client
// everywhere (the caller decides that; see TCustomWPForm::ResizeHitTest). Pure; any thread.
#pragma once

#include <cstdint>

#include "platform/window/Rect.h"

namespace quillon::toolkit::windows {

struct TResizeZones {
    platform::TRect Border;    // widths of the resizing border: left, top, right, bottom
    platform::TPoint Size;     // the window's width and height
    bool WidthCanChange = true;
    bool HeightCanChange = true;
};

// The hit code of p (window coordinates).
intptr_t ResizeZoneAt(platform::TPoint p, const TResizeZones& zones);

// Whether a hit code is one of the eight sizing zones.
constexpr bool IsSizingZone(intptr_t code) { return code >= 10 && code <= 17; }

} // namespace quillon::toolkit::windows
