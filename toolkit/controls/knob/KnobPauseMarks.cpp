// Step 2 of the knob's paint: one mark per pause value at its angle, just outside the rail
// (radius V), in the rail dark, or in the fill colour for the pause the value rests on; half
// opaque while the interaction has switched pauses off (pause mark mode 1). VWPS_Arc is a short
// arc of +-0.05 rad, VWPS_Dot a small disc, VWPS_Arrow a small triangle pointing inwards,
// VWPS_Ruler a short radial line. They reach beyond the control, and the measuring pass grows
// the outside rectangle by them.
#include <algorithm>
#include <cmath>

#include "toolkit/controls/knob/KnobLayers.h"

namespace quillon::toolkit::controls {

void PaintPauseMarks(TKnobPaint& p) {
    const TKnobRadii& k = p.K;
    const double opacity = p.Scene.PauseMarkMode == 1 ? 0.5 : 1.0;
    for (const int32_t value : p.Scene.Pauses) {
        const double q = std::clamp((value - p.Scene.Min) * p.Scene.EffectiveInverseRange, 0.0, 1.0);
        const double a = p.Angles.At(q);
        const TColor colour = p.OnPause && value == p.Scene.Value ? p.Fill : p.RailDark;
        double x = 0, y = 0;
        p.Canvas.BeginPath();
        switch (p.Look.PauseStepStyle) {
        case VWPS_Arc:
            p.Canvas.Arc(k.Cx, k.Cy, k.V + 1.5 * k.U, a + 0.05, a - 0.05, true);
            p.Canvas.Stroke(k.O, colour, opacity);
            break;
        case VWPS_Dot:
            TKnobCanvas::Point(k.Cx, k.Cy, a, k.V + 2 * k.U, x, y);
            p.Canvas.Circle(x, y, 1.25 * k.U);
            p.Canvas.Fill(colour, opacity);
            break;
        case VWPS_Arrow: {
            const double tip = k.V + 0.75 * k.U, base = tip + 3 * k.U, half = 1.5 * k.U / std::max(base, 1.0);
            TKnobCanvas::Point(k.Cx, k.Cy, a, tip, x, y);
            p.Canvas.MoveTo(x, y);
            TKnobCanvas::Point(k.Cx, k.Cy, a + half, base, x, y);
            p.Canvas.LineTo(x, y);
            TKnobCanvas::Point(k.Cx, k.Cy, a - half, base, x, y);
            p.Canvas.LineTo(x, y);
            p.Canvas.Close();
            p.Canvas.Fill(colour, opacity);
            break;
        }
        case VWPS_Ruler:
            p.Canvas.Radial(k.Cx, k.Cy, a, k.V + 0.75 * k.U, k.V + 3.5 * k.U);
            p.Canvas.Stroke(k.O, colour, opacity);
            break;
        default: break;
        }
    }
}

} // namespace quillon::toolkit::controls
