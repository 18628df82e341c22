/*
 * Sorts a point into near, far or none for each direction, widens the corners, and reads the hit
 * code from a table.
 */
#include "toolkit/windows/forms/ResizeHitTest.h"

#include <algorithm>

#include "platform/window/Messages.h"

namespace quillon::toolkit::windows {

using namespace platform;

intptr_t ResizeZoneAt(TPoint p, const TResizeZones& z) {
    const int32_t w = z.Size.X, h = z.Size.Y;
    enum { None, Near, Far };
    int vertical = None, horizontal = None;
    if (z.HeightCanChange) {
        // Near is tested first, so the top wins where the two borders overlap in a very low
        // window.
        if (p.Y < z.Border.Top) vertical = Near;
        else if (p.Y >= h - z.Border.Bottom) vertical = Far;
    }
    if (z.WidthCanChange) {
        if (p.X < z.Border.Left) horizontal = Near;
        else if (p.X >= w - z.Border.Right) horizontal = Far;
    }
    const bool corners = z.WidthCanChange && z.HeightCanChange;
    if (corners && horizontal != None && vertical == None) {
        // At most a third of the height, so a low window keeps a middle part for the plain side:
        // height 30 gives 10, height 300 gives 13.
        const int32_t reach = std::min(h / 3, 13);
        if (p.Y < reach) vertical = Near;
        else if (p.Y >= h - reach) vertical = Far;
    } else if (corners && vertical != None && horizontal == None) {
        const int32_t reach = std::min(w / 3, 13);
        if (p.X < reach) horizontal = Near;
        else if (p.X >= w - reach) horizontal = Far;
    }
    // Rows and columns follow the enum's order None, Near, Far.
    static constexpr intptr_t codes[3][3] = {
        // horizontal: none, left, right
        {HTCLIENT, HTLEFT, HTRIGHT},             // vertical none
        {HTTOP, HTTOPLEFT, HTTOPRIGHT},          // top
        {HTBOTTOM, HTBOTTOMLEFT, HTBOTTOMRIGHT}, // bottom
    };
    return codes[vertical][horizontal];
}

} // namespace quillon::toolkit::windows
