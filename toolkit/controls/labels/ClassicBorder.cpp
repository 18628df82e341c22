/*
 * Turns a parent colour and a depth into a set of bevel colours, then paints one of the classic
 * frames with them into a bitmap. BevelColoursOf comes first; its unrounded Amount travels along
 * in TBevelColours because DrawClassicBorder derives the corner pixel from it. The room a style
 * takes is answered separately, and nothing here keeps state between calls.
 */
#include "toolkit/controls/labels/ClassicBorder.h"

#include "platform/system/Rounding.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Colour.h"

namespace quillon::toolkit::controls {

using platform::TColor;
using platform::TRect;

int32_t BorderWidthOf(TQuickBorderStyle style) {
    // The tests go by rank, so they depend on the order of the enumerators in TQuickBorderStyle.
    if (style <= bsRaised) return 0;
    if (style <= bsRoomSingle) return 1;
    return 2;
}

TBevelColours BevelColoursOf(TColor parentColour, int32_t depth) {
    TBevelColours c;
    c.Base = parentColour;
    // At depth 86 a grey of luminance 128 gives 86 x 128 / 256 = 43, so dark and light lie 43
    // either side of it. Luminance 0 gives 0, and both equal the base.
    c.Amount = double(depth) * gfx::Luminance(parentColour) / 256.0;
    const int32_t shift = platform::RoundHalfEven(c.Amount);
    c.Dark = gfx::ShiftColour(parentColour, -shift);
    c.Light = gfx::ShiftColour(parentColour, shift);
    return c;
}

namespace {

// A one-pixel frame: top and left in one colour, bottom and right in another.
void Bevel(gfx::TDIB& dib, const TRect& r, uint32_t topLeft, uint32_t bottomRight) {
    if (r.IsEmpty()) return;
    dib.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, topLeft);
    dib.FillRect({r.Left, r.Top + 1, r.Left + 1, r.Bottom}, topLeft);
    // The bottom row starts one pixel in and the right column stops short of both ends, so the
    // top-right and bottom-left pixels keep the topLeft colour.
    dib.FillRect({r.Left + 1, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
    dib.FillRect({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, bottomRight);
}

} // namespace

void DrawClassicBorder(gfx::TDIB& dib, const TRect& rect, TQuickBorderStyle style, const TBevelColours& colours) {
    if (rect.IsEmpty()) return;
    const uint32_t dark = gfx::ToPixelColour(colours.Dark);
    const uint32_t light = gfx::ToPixelColour(colours.Light);
    const uint32_t corner =
        gfx::ToPixelColour(gfx::ShiftColour(colours.Base, platform::RoundHalfEven(1.75 * colours.Amount)));
    switch (style) {
    case bsRaised:
        Bevel(dib, rect, light, dark);
        dib.FillRect({rect.Left, rect.Top, rect.Left + 1, rect.Top + 1}, corner);
        break;
    case bsSingle:
    case bsDouble:
        Bevel(dib, rect, dark, light);
        dib.FillRect({rect.Right - 1, rect.Bottom - 1, rect.Right, rect.Bottom}, corner);
        break;
    case bsFlatSingle:
    case bsFlatDouble: dib.FrameRect(rect, light); break;
    default: break;
    }
    constexpr uint32_t black = 0xFF000000u;
    // bsBlack falls to the switch's default and is drawn here; the double styles have their outer
    // edge already and get the inner black frame next.
    if (style == bsBlack) dib.FrameRect(rect, black);
    if (style == bsDouble || style == bsFlatDouble)
        dib.FrameRect({rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1}, black);
}

} // namespace quillon::toolkit::controls
