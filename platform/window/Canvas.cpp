/*
 * Draws a frame as four filled strips on the bound device context, the side strips fitting between
 * top and bottom.
 */
#include "platform/window/Canvas.h"

#include <algorithm>

namespace quillon::platform {

void TControlCanvas::FrameRect(const TRect& r, TColor color, int32_t width) {
    if (!FHandle || r.IsEmpty() || width <= 0) return;
    // Limits the thickness to half each side, rounded up: 5 by 9 with width 4 gets 3.
    const int32_t w = std::min({width, (r.Width() + 1) / 2, (r.Height() + 1) / 2});
    FHandle->FillRect({r.Left, r.Top, r.Right, r.Top + w}, color);
    FHandle->FillRect({r.Left, r.Bottom - w, r.Right, r.Bottom}, color);
    FHandle->FillRect({r.Left, r.Top + w, r.Left + w, r.Bottom - w}, color);
    FHandle->FillRect({r.Right - w, r.Top + w, r.Right, r.Bottom - w}, color);
}

} // namespace quillon::platform
