// Step 4 of the knob's paint: the gear, in up to three passes: the outline (one pixel unit
// larger, in the gear outline colour; not for the plain texture), the shadow (when
// GearShadowSize > 0) and the body in GearColor shaded by GearTexture.
//
// The body's radius is the rail step's g less the outline unit, plus L u for the effect
// level L: the gear grows by one unit on hover. The dent depth is w = g DentSize.
//
// Dented gears (VWG_Dented) open their dents with the effect: with d = (DentGap + 1) L the
// outline is 2 DentCount segments of 2 pi / (2 DentCount), the first centred on the pointer so
// the dents turn with the value; every second segment holds a dip, a quadratic curve from the
// circle to the circle whose control point lies 2 w L inside it, spanning min(0.8, 0.3 + 0.45 d)
// of its segment (the rest of the segment stays on the circle). The outline pass opens its
// dips by 0.1 less, the shadow pass by its spread over the radius less. At d <= 0 the gear is a
// plain disc. Cogged gears (VWG_Cog) carry DentCount trapezoid teeth w deep, turning with the
// value; smooth gears are discs.
//
// The shadow is black, GearShadowSize 0.5 g / 2 pixels of spread (four fifths while pressed,
// at least one unit): the gear's shape grown by three quarters of it and moved down as much. The textures are our own
// gradients of the gear colour; VWGT_SmoothGlossy is a soft vertical highlight.
#include <algorithm>
#include <cmath>

#include "toolkit/controls/knob/KnobColours.h"
#include "toolkit/controls/knob/KnobLayers.h"
#include "toolkit/gfx/core/PortableMath.h"

namespace quillon::toolkit::controls {

namespace {

using gfx::PiF64;

void DentedPath(TKnobPaint& p, double cx, double cy, double radius, double d) {
    TKnobCanvas& c = p.Canvas;
    c.BeginPath();
    const double effect = p.Effect();
    if (d <= 0 || effect <= 0) {
        c.Circle(cx, cy, radius);
        return;
    }
    const int32_t segments = 2 * std::clamp<int32_t>(p.Look.DentCount, MinDentCount, MaxDentCount);
    const double width = 2 * PiF64 / segments;
    const double share = std::min(0.8, 0.3 + 0.45 * d);
    const double depth = 2 * p.Dent * effect;
    // Segment 0 is centred on the pointer; clockwise (falling angles) from its start.
    const double start = p.Pointer + width / 2;
    double current = start, x = 0, y = 0, ex = 0, ey = 0;
    for (int32_t j = 1; j < segments; j += 2) {
        const double mid = start - (j + 0.5) * width;
        const double b0 = mid + share * width / 2, b1 = mid - share * width / 2;
        c.Arc(cx, cy, radius, current, b0, j == 1);
        TKnobCanvas::Point(cx, cy, mid, radius - depth, x, y);
        TKnobCanvas::Point(cx, cy, b1, radius, ex, ey);
        c.QuadTo(x, y, ex, ey);
        current = b1;
    }
    c.Arc(cx, cy, radius, current, start - 2 * PiF64, false);
    c.Close();
}

void CogPath(TKnobPaint& p, double cx, double cy, double radius) {
    TKnobCanvas& c = p.Canvas;
    c.BeginPath();
    const int32_t teeth = std::clamp<int32_t>(p.Look.DentCount, MinDentCount, MaxDentCount);
    const double period = 2 * PiF64 / teeth;
    const double root = radius - std::max(p.Dent, p.K.U);
    const double rootHalf = period * 0.3, topHalf = period * 0.18;
    double x = 0, y = 0;
    for (int32_t i = 0; i < teeth; ++i) {
        const double a = p.Pointer - i * period;
        c.Arc(cx, cy, root, a + period - rootHalf, a + rootHalf, i == 0);
        TKnobCanvas::Point(cx, cy, a + topHalf, radius, x, y);
        c.LineTo(x, y);
        c.Arc(cx, cy, radius, a + topHalf, a - topHalf, false);
        TKnobCanvas::Point(cx, cy, a - rootHalf, root, x, y);
        c.LineTo(x, y);
    }
    c.Close();
}

void GearPath(TKnobPaint& p, double cx, double cy, double radius, double d) {
    switch (p.Look.GearStyle) {
    case VWG_Dented: DentedPath(p, cx, cy, radius, d); break;
    case VWG_Cog: CogPath(p, cx, cy, radius); break;
    default:
        p.Canvas.BeginPath();
        p.Canvas.Circle(cx, cy, radius);
        break;
    }
}

void FillBody(TKnobPaint& p, double radius) {
    TKnobCanvas& c = p.Canvas;
    const TColor gear = Opaque(p.Look.GearColor);
    const double cx = p.Cx(), cy = p.Cy(), top = cy - radius, bottom = cy + radius;
    switch (p.Look.GearTexture) {
    case VWGT_Glossy: c.FillRadial(gear, 46, -26, 0.2, cx, cy - 0.9 * radius, 1.9 * radius); break;
    case VWGT_AltGlossy: c.FillRadial(gear, 40, -30, 0, cx - 0.5 * radius, cy - 0.6 * radius, 1.8 * radius); break;
    case VWGT_BrightGlossy: c.FillRadial(gear, 80, -6, 0.3, cx, top, 2 * radius); break;
    case VWGT_HardGlossy: c.FillLinear(gear, 50, -40, -0.8, cx, top, cx, bottom); break;
    case VWGT_SmoothGlossy: c.FillLinear(gear, 30, -22, 0.3, cx, top, cx, bottom); break;
    case VWGT_MidGlossy: c.FillRadial(gear, 24, -18, 0, cx, cy, radius); break;
    case VWGT_LinearGlossy:
        c.FillLinear(gear, 40, -40, 0, cx - 0.7 * radius, top + 0.3 * radius, cx + 0.7 * radius, bottom - 0.3 * radius);
        break;
    case VWGT_UnderColor:
        c.FillLinear(BlendTowards(gear, p.Fill, 0.3f), 20, -20, 0, cx, top, cx, bottom);
        break;
    case VWGT_Glass:
        c.Fill(gear, 0.5);
        c.BeginPath();
        c.Circle(cx, cy - 0.2 * radius, 0.75 * radius);
        c.Fill(platform::clWhite, 0.08);
        break;
    case VWGT_Glow:
        c.FillLinear(gear, 20, -20, 0, cx, top, cx, bottom);
        c.BeginPath();
        c.Circle(cx, cy, radius - p.K.U);
        c.Stroke(p.K.U * p.K.HalfLine, p.Fill, 0.2 + 0.5 * p.Effect());
        break;
    case VWGT_Plain: c.Fill(gear); break;
    case VWGT_BevelledGlossy:
        c.FillLinear(gear, 44, -44, 0, cx, top, cx, bottom);
        c.BeginPath();
        c.Circle(cx, cy, radius - 1.5 * p.K.HalfLine);
        c.FillLinear(gear, -16, 20, 0, cx, top, cx, bottom);
        break;
    }
}

} // namespace

double CapRadius(const TKnobPaint& p) {
    const double g = p.K.G;
    const double raw = (g - g * p.Look.DentSize) * p.Look.CapSize;
    return p.Look.GearTexture == VWGT_Plain ? raw : std::round(raw);
}

void PaintGear(TKnobPaint& p) {
    const TKnobRadii& k = p.K;
    const double effect = p.Effect();
    p.Dent = k.G * p.Look.DentSize;
    p.GearRadius = k.G - k.U + effect * k.U;
    p.Face = CapRadius(p);
    p.HasGear = p.Look.GearStyle != VWG_None;
    if (!p.HasGear) return;
    const double d = (p.Look.DentGap + 1) * effect;
    const double cx = k.Cx, cy = k.Cy, radius = p.GearRadius;

    if (p.Look.GearTexture != VWGT_Plain) {
        GearPath(p, cx, cy, radius + k.U, d - 0.1);
        p.Canvas.Fill(Opaque(p.Look.GearOutColor));
    }
    if (p.Look.GearShadowSize > 0) {
        double spread = std::max(k.U, p.Look.GearShadowSize * 0.5 * k.G / 2);
        if (p.Scene.Pressed) spread *= 0.8;
        const double opacity = std::min(0.6, 3.0 * p.Look.GearShadowSize) * 0.6;
        const double grow = spread * 0.75;
        GearPath(p, cx, cy + 0.75 * grow, radius + grow, d - grow / std::max(radius, 1.0));
        p.Canvas.Fill(platform::clBlack, opacity);
    }
    GearPath(p, cx, cy, radius, d);
    FillBody(p, radius);
}

} // namespace quillon::toolkit::controls
