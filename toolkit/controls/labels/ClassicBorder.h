// The classic border: the raised, sunken, flat, black and double frames of the toolkit's
// windowed controls, in bevel colours that follow the colour behind them. TQuickBorderedControl
// draws it round its window; buttons with classic faces draw it with the same routine.
//
// The bevel colours of a parent colour c at depth d: with Y the luminance of c (0..255),
// amount = d x Y / 256; dark is c lowered by round(amount) on each channel, light raised by
// it. Pure functions, any thread.
#pragma once

#include <cstdint>

#include "platform/window/Color.h"
#include "platform/window/Rect.h"
#include "toolkit/controls/frames/BorderStyles.h"

namespace quillon::toolkit::gfx {
class TDIB;
}

namespace quillon::toolkit::controls {

// TQuickBorderStyle is the frame painter's older single-choice border style (BorderStyles.h).

// Pixels the style takes on each side: 0 for bsNone, bsUnknown and bsRaised, 1 for bsRounded
// through bsRoomSingle, 2 for bsDouble through bsOpaqueDoubleAlt.
int32_t BorderWidthOf(TQuickBorderStyle style);

struct TBevelColours {
    platform::TColor Base{0};
    platform::TColor Dark{0};
    platform::TColor Light{0};
    double Amount = 0; // the shift of dark and light before rounding
};

TBevelColours BevelColoursOf(platform::TColor parentColour, int32_t depth);

// Draws the border of style on rect (drawing coordinates): bsRaised light on top and left,
// dark on bottom and right, its top-left pixel the base raised by round(1.75 x amount);
// bsSingle and bsDouble the other way round with the bottom-right pixel so raised; the flat
// styles all light; then bsBlack a black frame on the outer edge and bsDouble, bsFlatDouble
// one a pixel inside. Other styles draw nothing here.
void DrawClassicBorder(gfx::TDIB& dib, const platform::TRect& rect, TQuickBorderStyle style,
                       const TBevelColours& colours);

} // namespace quillon::toolkit::controls
