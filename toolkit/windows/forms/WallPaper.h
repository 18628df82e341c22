// The nine-part wallpaper: how a container or a form lays its background bitmap over itself.
//
// The bands of the wallpaper's edges (Border.Left and Border.Right pixels wide, Border.Top and
// Border.Bottom pixels high) stay at the control's edges: the four corners are copied as they
// are, the edge bands are repeated along the edges, and the middle part of the wallpaper
// (between the bands) is repeated, not stretched, across the middle of the control, row by
// row and column by column. The whole pattern is shifted left and up by `shift` (the left
// and top WindowBorder widths of a form), so the parts under a form's resizing border are
// the ones the border covers.
//
// Each part is drawn by the wallpaper's draw mode (TDIBmp::DrawTo: copied, or blended with
// dmAlphaBlend). A wallpaper smaller than its bands (or with an empty middle) has its bands cut to what it
// holds; an empty middle repeats nothing. Only the bitmap's ClipRect is written. Free
// functions; UI thread, like the bitmaps.
#pragma once

#include <cstdint>

#include "platform/window/Color.h"
#include "toolkit/gfx/bitmaps/DIBmp.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/core/Rect.h"

namespace quillon::toolkit::windows {

// Lays `wallpaper` over the rectangle (0, 0, size) of `target` as above.
void DrawNinePartWallPaper(gfx::TDIB& target, const gfx::TDIBmp& wallpaper, const gfx::TRect& border,
                           gfx::TPoint shift, gfx::TPoint size);

// The background of a container or form: without a wallpaper (or with an empty one) the
// whole rectangle filled with `colour` at alpha fillAlpha (0..256; nothing below 1), else the
// nine-part wallpaper.
void PaintBackground(gfx::TDIB& target, const gfx::TDIBmp* wallpaper, const gfx::TRect& border, gfx::TPoint shift,
                     gfx::TPoint size, platform::TColor colour, int32_t fillAlpha);

} // namespace quillon::toolkit::windows
