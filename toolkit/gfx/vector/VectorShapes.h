// Toolkit operations built on the vector renderer: turning or scaling the drawing about a
// point, the ring outline of knob caps and LEDs, and the arrow glyph of combos and scroll bars.
//
// They act on the renderer's current path, paints and transform like any caller would, and
// leave what they set (path, paints, band) for the caller to set again.
//
// Functions over the caller's renderer; UI thread, like the renderer.
#pragma once

#include <cstdint>

namespace quillon::toolkit::gfx {

class TVectorRenderer;

// Turns the drawing that follows by angle (radians, clockwise on the screen) about (x, y), then
// moves it by (dx, dy); (x, y) and (dx, dy) are path coordinates. It acts before the transform
// in force, so with the bitmap's origin translation in place it rotates about (x, y) of the
// drawing coordinates, as "translate by minus the point and the origin, rotate, translate back
// plus (dx, dy)" does.
void RotateAbout(TVectorRenderer& renderer, double x, double y, double angle, double dx, double dy);
// The same with a scaling by (sx, sy).
void ScaleAbout(TVectorRenderer& renderer, double x, double y, double sx, double sy, double dx, double dy);

// A disc of radius r in the fill paint with a rim w wide in the band paint: the ring from
// r - 0.70710678118 (under the disc's antialiased edge, so no background shows through the
// seam) to r + w is filled with the band paint (drawing mode 3), then the disc with the fill
// paint. The path is left holding the disc.
void DrawRingOutline(TVectorRenderer& renderer, double cx, double cy, double r, double w);

// Arrow flags.
enum TArrowFlags : int32_t {
    afOutline = 1,  // stroke the outline with line width `tip` instead of filling it
    afHalfSize = 2, // size is the full length; the glyph is size / 2 long, centred
    afKeepPaint = 4 // draw with the caller's paint instead of colour
};

// The rounded triangular arrow glyph, pointing along angle (radians, counter-clockwise from
// the right on the screen, so 3 pi / 2 points down), centred on the pixel (x, y).
//
// Its length v along the direction is size / 2 with afHalfSize, else round(size + 1) div 2
// (so a 9-pixel arrow is 5 long) placed so both ends fall on pixel edges; its base is
// 2 v stretch wide. The two sides are cubics from the base corners to the tip, arriving
// across the axis at 0.12 of the half base so the tip is rounded; the base is closed straight,
// or for a filled arrow with tip > 0 by a quadratic through the point tip * v along the axis
// from the base, which notches the base into a dart. With afOutline the outline (closed
// straight) is stroked with line width tip in the band paint.
void DrawArrow(TVectorRenderer& renderer, double x, double y, double size, double stretch, double tip, double angle,
               uint32_t colour, int32_t flags);

} // namespace quillon::toolkit::gfx
