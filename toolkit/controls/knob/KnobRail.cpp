// Step 3 of the knob's paint: the rail around the gear.
//
// The ruler rails (VWR_RulerIn, VWR_RulerOut, VWR_InterFillIn, VWR_InterFill) draw each ruler
// mark as a radial line of width o; the "out" styles stand their ticks on the inner radius r
// and reach outwards by |size| Lb (big) or |size| Ls (small), the "in" styles hang them from
// the outer radius V inwards by the same lengths. A mark whose position the lit range holds is
// drawn in the fill colour, the others in the rail dark. The inter-fill styles fill the ring
// between two neighbouring marks with the rail dark at 56/255, from r - o/3 to the small
// tick's reach + o/3, stopping o + 2u/3 of arc short of each tick.
//
// The other rails are our own artwork inside the radius V: the solid rulers lay their ticks
// over a ring of rail dark; the gauges draw a ring in the rail colour (or RailRingColor) with
// the value arc over it in the fill colour, then OnGhostVectorCircle's arc; the line rail is a
// thin ring carrying a thin value arc; the Artua ruler is a bevelled face with its ticks
// inside.
#include <algorithm>
#include <cmath>

#include "toolkit/controls/knob/KnobColours.h"
#include "toolkit/controls/knob/KnobLayers.h"

namespace quillon::toolkit::controls {

namespace {

using platform::IsNoColor;

bool EndlessRound(const TKnobPaint& p) { return p.Scene.Endless && p.Look.StartAngle == p.Look.EndAngle; }

// The lit range of step 4: the value arc with vwFillRuler; the pointer alone when an in-ruler
// pause holds the value; nothing otherwise.
bool MarkLit(const TKnobPaint& p, double position) {
    if (p.Look.VectorOptions & vwFillRuler) return p.Arc.Contains(position);
    if (p.Look.PauseStepStyle == VWPS_InRuler && p.OnPause)
        return std::fabs(position - p.Scene.Position) < 1e-6;
    return false;
}

size_t MarkCount(const TKnobPaint& p) {
    size_t n = p.Scene.Marks.size();
    if (n > 1 && EndlessRound(p)) --n; // the last mark would lie on the first
    return n;
}

// Ticks from `base` outwards (dir 1) or inwards (dir -1), in two batches (every unlit tick
// in one band, every lit one in another: they never overlap, and one draw costs far less
// than nine).
void DrawTicks(TKnobPaint& p, double base, int32_t dir, TColor unlit) {
    const TKnobRadii& k = p.K;
    for (const bool lit : {false, true}) {
        p.Canvas.BeginPath();
        bool any = false;
        for (size_t i = 0, n = MarkCount(p); i < n; ++i) {
            const TRulerMark& mark = p.Scene.Marks[i];
            const double length = std::fabs(mark.Size) * (mark.IsBig() ? k.Lb : k.Ls);
            if (length <= 0 || MarkLit(p, mark.Position) != lit) continue;
            p.Canvas.Radial(k.Cx, k.Cy, p.Angles.At(mark.Position), base, base + dir * length);
            any = true;
        }
        if (any) p.Canvas.Stroke(k.O, lit ? p.Lit : unlit);
    }
}

void DrawInterFill(TKnobPaint& p, bool inward) {
    const TKnobRadii& k = p.K;
    const auto& marks = p.Scene.Marks;
    if (marks.size() < 2) return;
    const double gap = k.O + 2 * k.U / 3;
    // All sectors in one fill: they do not overlap.
    p.Canvas.BeginPath();
    bool any = false;
    for (size_t i = 0; i + 1 < marks.size(); ++i) {
        const double reach = std::max(std::fabs(marks[i].Size), std::fabs(marks[i + 1].Size)) * k.Ls;
        const double r0 = inward ? k.V - reach - k.O / 3 : k.Rin - k.O / 3;
        const double r1 = inward ? k.V + k.O / 3 : k.Rin + reach + k.O / 3;
        // Clockwise from mark i to mark i + 1: angles fall. The arc length o + 2u/3 is cut at
        // each radius concerned.
        const double a0 = p.Angles.At(marks[i].Position), a1 = p.Angles.At(marks[i + 1].Position);
        const double cut1 = gap / r1, cut0 = gap / std::max(r0, 1.0);
        if (a0 - a1 <= 2 * cut0) continue;
        p.Canvas.Arc(k.Cx, k.Cy, r1, a0 - cut1, a1 + cut1, true);
        p.Canvas.Arc(k.Cx, k.Cy, r0, a1 + cut0, a0 - cut0, false);
        p.Canvas.Close();
        any = true;
    }
    if (any) p.Canvas.Fill(p.RailDark, 56.0 / 255.0);
}

void ValueArcBand(TKnobPaint& p, double radius, double width, TColor colour, double opacity) {
    const double from = p.Arc.From, to = p.Arc.To;
    if (to - from <= 1e-9) return;
    p.Canvas.BeginPath();
    p.Canvas.Arc(p.Cx(), p.Cy(), radius, p.Angles.At(from), p.Angles.At(to), true);
    p.Canvas.Stroke(width, colour, opacity);
}

void DrawGauge(TKnobPaint& p, bool flat) {
    const TKnobRadii& k = p.K;
    const double width = std::clamp(0.5 * (k.V - k.Rin), 2 * k.U, 4 * k.U * k.HalfLine);
    const double mid = k.V - width / 2;
    const TColor ring = IsNoColor(p.Look.RailRingColor) ? p.Rail : Opaque(p.Look.RailRingColor);
    p.Canvas.BeginPath();
    p.Canvas.Circle(k.Cx, k.Cy, k.V);
    p.Canvas.CircleReversed(k.Cx, k.Cy, k.V - width);
    if (flat)
        p.Canvas.Fill(ring);
    else
        p.Canvas.FillLinear(ring, -LuminanceShift(ring, 96), LuminanceShift(ring, 48), 0, k.Cx, k.Cy - k.V, k.Cx,
                            k.Cy + k.V);
    if (!flat) {
        p.Canvas.BeginPath();
        p.Canvas.Circle(k.Cx, k.Cy, k.V - width);
        p.Canvas.Stroke(0.5 * k.U, p.RailDark, 0.8);
    }
    ValueArcBand(p, mid, width - (flat ? 0 : k.U), p.Lit, p.Scene.ShowDisabled ? 0x60 / 255.0 : 1.0);
    if (p.Scene.OnGhostVectorCircle && *p.Scene.OnGhostVectorCircle && p.Scene.Sender) {
        TColor colour = p.Fill;
        float start = float(p.Pointer), end = float(p.Pointer), share = 1;
        (*p.Scene.OnGhostVectorCircle)(*p.Scene.Sender, colour, start, end, share);
        if (share > 0 && start != end) {
            p.Canvas.BeginPath();
            p.Canvas.Arc(k.Cx, k.Cy, mid, start, end, true);
            p.Canvas.Stroke(width * std::min(share, 1.0f), Opaque(colour), 0.35);
        }
    }
}

void DrawLineRail(TKnobPaint& p) {
    const TKnobRadii& k = p.K;
    const double radius = k.Rin + k.O;
    p.Canvas.BeginPath();
    p.Canvas.Circle(k.Cx, k.Cy, radius);
    p.Canvas.Stroke(k.O * 0.8, p.RailDark);
    ValueArcBand(p, radius, k.O * 1.6, p.Lit, p.Scene.ShowDisabled ? 0x60 / 255.0 : 1.0);
}

void DrawSolidRuler(TKnobPaint& p, bool inward) {
    const TKnobRadii& k = p.K;
    const double r0 = inward ? k.V - k.Ls - k.O / 2 : k.Rin;
    const double r1 = inward ? k.V : k.Rin + k.Ls + k.O / 2;
    p.Canvas.BeginPath();
    p.Canvas.Circle(k.Cx, k.Cy, r1);
    p.Canvas.CircleReversed(k.Cx, k.Cy, r0);
    p.Canvas.Fill(p.RailDark);
    // Solid rulers light the value's marks whatever vwFillRuler says.
    const double base = inward ? k.V : k.Rin;
    const int32_t dir = inward ? -1 : 1;
    const TColor unlit = ShiftByLuminance(p.Rail, 64);
    for (size_t i = 0, n = MarkCount(p); i < n; ++i) {
        const TRulerMark& mark = p.Scene.Marks[i];
        const double length = std::fabs(mark.Size) * (mark.IsBig() ? k.Lb : k.Ls);
        if (length <= 0) continue;
        p.Canvas.BeginPath();
        p.Canvas.Radial(k.Cx, k.Cy, p.Angles.At(mark.Position), base, base + dir * length);
        p.Canvas.Stroke(k.O, p.Arc.Contains(mark.Position) ? p.Lit : unlit);
    }
}

void DrawArtuaRuler(TKnobPaint& p) {
    const TKnobRadii& k = p.K;
    p.Canvas.BeginPath();
    p.Canvas.Circle(k.Cx, k.Cy, k.V);
    p.Canvas.FillLinear(p.Rail, LuminanceShift(p.Rail, 72), -LuminanceShift(p.Rail, 72), 0, k.Cx, k.Cy - k.V, k.Cx,
                        k.Cy + k.V);
    p.Canvas.BeginPath();
    p.Canvas.Circle(k.Cx, k.Cy, k.V - 1.5 * k.U);
    p.Canvas.Fill(p.Rail);
    DrawTicks(p, k.V - 2 * k.U, -1, p.RailDark);
}

} // namespace

void PaintRail(TKnobPaint& p) {
    const TKnobRadii& k = p.K;
    switch (p.Look.RailStyle) {
    case VWR_None: break;
    case VWR_RulerIn: DrawTicks(p, k.V, -1, p.RailDark); break;
    case VWR_RulerOut: DrawTicks(p, k.Rin, 1, p.RailDark); break;
    case VWR_InterFillIn:
        DrawInterFill(p, true);
        DrawTicks(p, k.V, -1, p.RailDark);
        break;
    case VWR_InterFill:
        DrawInterFill(p, false);
        DrawTicks(p, k.Rin, 1, p.RailDark);
        break;
    case VWR_SolidRulerIn: DrawSolidRuler(p, true); break;
    case VWR_SolidRulerOut: DrawSolidRuler(p, false); break;
    case VWR_Gauge: DrawGauge(p, false); break;
    case VWR_FlatGauge: DrawGauge(p, true); break;
    case VWR_Line: DrawLineRail(p); break;
    case VWR_RulerInArtua: DrawArtuaRuler(p); break;
    }
}

} // namespace quillon::toolkit::controls
