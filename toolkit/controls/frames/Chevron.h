// The chevron: the toolkit's arrow mark for digit wheels, buttons, combos, vector panels and
// scroll bars, in two kinds drawn with a bitmap's vector renderer.
//
//   - StrokeChevron: an angle bracket of two gently bowed strokes meeting at the tip, with
//     round joins and round ends. Pointing right it is `size` tall (across its axis) and
//     size / 2 deep (along it), centred on (x, y); the arms bow outwards by 0.08 size.
//   - FillChevron: a filled rounded arrowhead of the same extent whose base is notched in by
//     `rounding` of its depth (0 a rounded triangle, 2/3 a dart), the glyph of DrawArrow
//     (VectorShapes.h).
//
// Angles are radians counter-clockwise from pointing right on the screen (ChevronUp points
// up, ChevronDown down), so a chevron turning from right to up as a hover rises is drawn at
// level x ChevronUp. Coordinates are drawing coordinates (the centre of pixel (i, j) is
// (i + 0.5, j + 0.5)); colours $AARRGGBB. The renderer's path, paint and line join are left
// changed (the join back at its resting round). UI thread, like the bitmap drawn into; nothing
// is allocated once the renderer has drawn a shape this large.
#pragma once

#include <cstdint>

namespace quillon::toolkit::gfx {
class TVectorRenderer;
}

namespace quillon::toolkit::controls {

constexpr double ChevronRight = 0.0;
constexpr double ChevronUp = 1.5707963267948966;
constexpr double ChevronLeft = 3.1415926535897932;
constexpr double ChevronDown = 4.7123889803846899;

void StrokeChevron(gfx::TVectorRenderer& renderer, double x, double y, double size, double angle, double lineWidth,
                   uint32_t colour);
void FillChevron(gfx::TVectorRenderer& renderer, double x, double y, double size, double angle, double rounding,
                 uint32_t colour);

} // namespace quillon::toolkit::controls
