/*
 * Paints one button face into a bitmap: a fill or a two-colour gradient and then, except for
 * FS_Plain, a frame or bevel lines for the edge, in shades of a single base colour.
 * DrawClassicFace first shifts that colour for hover and press, then picks a recipe by style, and
 * Px and Bevel turn the shifted shades into pixels and rings. Nothing is kept between calls, and a
 * style without a recipe leaves the bitmap as it was.
 */
#include "toolkit/controls/buttons/ClassicFaces.h"

#include <algorithm>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Colour.h"

namespace quillon::toolkit::controls {

using platform::TColor;
using platform::TRect;

namespace {

uint32_t Px(TColor c, int32_t shift) { return gfx::ToPixelColour(gfx::ShiftColour(c, shift)); }

// A bevel of `unit` pixels: light on the top and left, dark on the bottom and right.
void Bevel(gfx::TDIB& dib, const TRect& r, uint32_t light, uint32_t dark, int32_t unit) {
    // A unit of 2 draws r itself and then r shrunk by one pixel, so the bevel grows inwards and
    // never leaves r.
    for (int32_t i = 0; i < unit; ++i) dib.Frame3D(r.Inflated(-i, -i), light, dark);
}

} // namespace

// At full hover the base colour rises by 14; with the button down as well it still gains 4, since
// the press takes 10.
void DrawClassicFace(gfx::TDIB& dib, const TRect& rect, TBtnFrameStyle style, TColor colour, bool down, double level,
                     int32_t unit) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    // With a unit of 0 Bevel would draw no ring at all, so one pixel is the least.
    unit = std::max(1, unit);
    // Hover lifts the face a little; the press sinks it.
    const TColor c = gfx::ShiftColour(colour, platform::RoundHalfEven(14 * level) - (down ? 10 : 0));
    const TRect inner = rect.Inflated(-unit, -unit);
    switch (style) {
    case FS_Gol3D:
    case FS_Gol3D2: {
        const int32_t lift = style == FS_Gol3D ? 36 : 22;
        // Pressing turns the slope round and halves it: FS_Gol3D runs from +36 to -36 when up, and
        // from -18 to +18 when down.
        dib.GradientRect(rect, Px(c, down ? -lift / 2 : lift), Px(c, down ? lift / 2 : -lift));
        dib.FrameRect(rect, Px(c, -72), 256, unit);
        if (down)
            Bevel(dib, inner, Px(c, -40), Px(c, 10), unit);
        else
            Bevel(dib, inner, Px(c, 56), Px(c, -40), unit);
        break;
    }
    case FS_GolFlat:
        dib.FillRect(rect, Px(c, down ? -18 : 0));
        dib.FrameRect(rect, Px(c, -56), 256, unit);
        break;
    case FS_GolFlat2:
        dib.FillRect(rect, Px(c, down ? -24 : 0));
        dib.FrameRect(rect, Px(c, down ? -40 : 36), 256, unit);
        break;
    case FS_GolGradient:
        dib.GradientRect(rect, Px(c, down ? -20 : 28), Px(c, down ? 12 : -24));
        dib.FrameRect(rect, Px(c, -60), 256, unit);
        break;
    case FS_Raised:
        dib.FillRect(rect, Px(c, 0));
        if (down)
            Bevel(dib, rect, Px(c, -64), Px(c, 56), unit);
        else
            Bevel(dib, rect, Px(c, 64), Px(c, -64), unit);
        break;
    case FS_Engraved:
        dib.FillRect(rect, Px(c, down ? -12 : 0));
        Bevel(dib, rect, Px(c, -56), Px(c, 48), unit);
        Bevel(dib, inner, Px(c, 48), Px(c, -56), unit);
        break;
    case FS_Plain: dib.FillRect(rect, Px(c, down ? -16 : 0)); break;
    case FS_FlatBorder:
        dib.FillRect(rect, Px(c, 0));
        dib.FrameRect(rect, Px(c, down ? 48 : -48), 256, unit);
        break;
    case FS_Glass:
    case FS_Glass2: {
        const int32_t shine = style == FS_Glass ? 40 : 64;
        // An odd row goes to the lower half: a height of 21 gives 10 rows above and 11 below.
        const TRect top{rect.Left, rect.Top, rect.Right, rect.Top + rect.Height() / 2};
        const TRect bottom{rect.Left, top.Bottom, rect.Right, rect.Bottom};
        const int32_t d = down ? -24 : 0;
        dib.GradientRect(top, Px(c, shine + d), Px(c, shine / 3 + d));
        dib.GradientRect(bottom, Px(c, -8 + d), Px(c, 18 + d));
        dib.FrameRect(rect, Px(c, -64), 256, unit);
        dib.FrameRect(inner, Px(c, shine / 2), 96, unit);
        break;
    }
    case FS_GolFlatOld:
        dib.FillRect(rect, Px(c, down ? -16 : 0));
        dib.FrameRect(rect, Px(c, -96), 256, unit);
        break;
    default: break;
    }
}

} // namespace quillon::toolkit::controls
