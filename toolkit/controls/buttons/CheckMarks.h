// The check marks of TVectorCheckBox, drawn with the bitmap's vector renderer into the check
// square: round LEDs with three bezels, flat marks, bar LEDs and a sliding switch.
//
// VCS_RoundLed, with r half the square's side and w = min(3u, max(round(2r/7), 2)) (u the
// pixel unit): an outer ring from r - w - 0.607 to r + 1 - max(w/2 + 0.25, 1.5) in the ring
// colour at 0.8; the lens, a disc of radius r - w + 0.1 in the LED colour lowered by 8; a
// white rim at 0.3 from r + 0.5 - max(w/2 + 0.25, 1.5) to r + 0.5; then the gloss, an upper
// highlight and a smaller lower reflection in radial gradients of the gloss colour.
//
// A free function; it leaves the renderer's path and paints changed. User-interface thread,
// like the bitmap.
#pragma once

#include "platform/window/Color.h"
#include "toolkit/controls/buttons/ButtonOptions.h"
#include "toolkit/gfx/core/Rect.h"

namespace quillon::toolkit::gfx {
class TDIB;
}

namespace quillon::toolkit::controls {

struct TCheckMarkColours {
    platform::TColor Led{0};   // the LED colour at this level (opaque)
    platform::TColor Ring{0};  // the outer ring's colour
    platform::TColor Gloss{0}; // the gloss colour at this level
    platform::TColor Off{0};   // the off colour, for the switch's track
};

// The ring width w of VCS_RoundLed for half-side r and pixel unit u.
double RoundLedRingWidth(double r, double u);

void DrawCheckMark(gfx::TDIB& dib, TVectorCheckBoxCheckStyle style, const gfx::TRectF& square,
                   const TCheckMarkColours& colours, double level, double unit, bool disabled);

} // namespace quillon::toolkit::controls
