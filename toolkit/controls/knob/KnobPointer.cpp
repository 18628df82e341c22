// Step 6 of the knob's paint: the pointer, at the pointer angle, in the lit colour (the fill
// colour, or the rail dark shown disabled) at the pointer opacity (one third shown disabled).
//
// VWP_Dot: with F the face radius, the dot radius is d = u when u > F / 16, else
// min(3u, F / 16); its centre lies at 0.975 F - 1.5u - d; it is a filled disc of radius
// d + 0.5. VWP_GlowDot lays a soft glow of radius 4 d at half opacity under it (not when shown
// disabled). The line pointers are radial strokes of growing length from near the face edge
// inwards, VWP_Hole a darker dimple; all stay within F (our own artwork).
#include <algorithm>
#include <cmath>

#include "toolkit/controls/knob/KnobColours.h"
#include "toolkit/controls/knob/KnobLayers.h"

namespace quillon::toolkit::controls {

namespace {

double DotRadius(double u, double face) { return u > face / 16 ? u : std::min(3 * u, face / 16); }

void Line(TKnobPaint& p, double r0, double r1, double width, TColor colour, double opacity) {
    p.Canvas.BeginPath();
    p.Canvas.Radial(p.Cx(), p.Cy(), p.Pointer, r0, r1);
    p.Canvas.Stroke(width, colour, opacity);
}

} // namespace

void PaintPointer(TKnobPaint& p) {
    const double f = p.Face, u = p.K.U, h = p.K.HalfLine;
    if (f <= 1) return;
    const double d = DotRadius(u, f);
    const double opacity = p.PointerOpacity;
    const TColor colour = (p.Look.VectorOptions & vwPointerWithGearColor) && !p.Scene.ShowDisabled
                              ? Opaque(p.Look.GearColor)
                              : p.Lit;
    double x = 0, y = 0;
    const double outer = 0.975 * f - 1.5 * u;
    switch (p.Look.PointerStyle) {
    case VWP_None: break;
    case VWP_GlowDot:
    case VWP_Dot:
        TKnobCanvas::Point(p.Cx(), p.Cy(), p.Pointer, outer - d, x, y);
        if (p.Look.PointerStyle == VWP_GlowDot && !p.Scene.ShowDisabled) {
            p.Canvas.BeginPath();
            p.Canvas.Circle(x, y, 4 * d);
            // The glow's outer half fades away.
            p.Canvas.Fill(colour, 0.25);
            p.Canvas.BeginPath();
            p.Canvas.Circle(x, y, 2 * d);
            p.Canvas.Fill(colour, 0.25);
        }
        p.Canvas.BeginPath();
        p.Canvas.Circle(x, y, d + 0.5);
        p.Canvas.Fill(colour, opacity);
        break;
    case VWP_ShortLine: Line(p, outer - 0.3 * f, outer, 1.5 * h, colour, opacity); break;
    case VWP_LongLine: Line(p, 0.4 * f, outer, 1.5 * h, colour, opacity); break;
    case VWP_LongestLine: Line(p, 0.1 * f, outer, 1.5 * h, colour, opacity); break;
    case VWP_BevelledLine:
        Line(p, 0.35 * f, outer, 2.5 * h, platform::clBlack, 0.35 * opacity);
        Line(p, 0.35 * f, outer, 1.25 * h, colour, opacity);
        break;
    case VWP_Hole:
        TKnobCanvas::Point(p.Cx(), p.Cy(), p.Pointer, outer - 1.5 * d, x, y);
        p.Canvas.BeginPath();
        p.Canvas.Circle(x, y + 0.3 * u, 1.5 * d + 0.5);
        p.Canvas.Fill(platform::clWhite, 0.12 * opacity);
        p.Canvas.BeginPath();
        p.Canvas.Circle(x, y, 1.5 * d + 0.5);
        p.Canvas.Fill(platform::clBlack, 0.55 * opacity);
        break;
    case VWP_LongLineArtua:
        Line(p, 0.45 * f, f - 0.5 * u, 2 * h, colour, opacity);
        break;
    }
}

} // namespace quillon::toolkit::controls
