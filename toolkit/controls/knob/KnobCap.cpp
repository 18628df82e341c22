// Step 5 of the knob's paint: the cap (the knob's face) of radius c (KnobLayers.h), coloured
// CapColor, or CapColor blended towards CapPressedColor by the effect level when that is set.
// A cap shadow lies below the cap when CapShadowSize > 0, except under the gear-bound caps
// (VWC_GearBumpIn, VWC_GearBumpOut, VWC_GearHole, VWC_GearGlow, VWC_GearGlass).
//
// VWC_SoftBump: with a gear, a thin ring of black at 0.6 around the cap's edge; the outline
// ring (width h) in a linear gradient of the cap colour from its top edge to its centre
// (shifts +52 to -12 with a gear, +60 to -8 without); the disc inside in a radial gradient
// centred on the cap's top edge, radius 2c, shifts +24 to -28, curvature 0.05. Shifts are in
// 1/256 of the cap colour's luminance (KnobColours.h). The other caps are our own artwork,
// all within the radius c (the rings of the gear caps reach at most 0.75 u beyond it).
#include <algorithm>
#include <cmath>

#include "toolkit/controls/knob/KnobColours.h"
#include "toolkit/controls/knob/KnobLayers.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/core/PortableMath.h"

namespace quillon::toolkit::controls {

namespace {

using platform::IsNoColor;

struct TCap {
    TKnobPaint& P;
    TColor Colour;
    double Cx, Cy, C, H, U;

    TKnobCanvas& Canvas() { return P.Canvas; }
    void Disc(double r) {
        Canvas().BeginPath();
        Canvas().Circle(Cx, Cy, r);
    }
    void Ring(double inner, double outer) {
        Canvas().BeginPath();
        Canvas().Circle(Cx, Cy, outer);
        Canvas().CircleReversed(Cx, Cy, inner);
    }
    double K(int32_t k) const { return LuminanceShift(Colour, k); }
    // The edge ring of the gear caps: black at `opacity` just outside the cap. Under an opaque
    // cap it is drawn as a disc (one contour less; the cap hides its inside).
    void DarkRim(double opacity, bool opaqueCap = true) {
        if (opaqueCap)
            Disc(C + 0.75 * U);
        else
            Ring(C - 0.25 * U, C + 0.75 * U);
        Canvas().Fill(platform::clBlack, opacity);
    }
    // A bump: the outline ring of width h in a top-to-centre gradient, the disc in a radial one
    // from the top edge. The ring is filled as a whole disc, which the disc then covers.
    void Bump(double ringP, double ringQ, double discP, double discQ, double curvature) {
        Disc(C);
        Canvas().FillLinear(Colour, ringP, ringQ, 0, Cx, Cy - C, Cx, Cy);
        Disc(C - H);
        Canvas().FillRadial(Colour, discP, discQ, curvature, Cx, Cy - C, 2 * C);
    }
    void Chrome(double light, double mid, double end, double x1, double y1, double x2, double y2) {
        Disc(C);
        Canvas().FillLinear3(gfx::ShiftColour(Colour, int32_t(light)), gfx::ShiftColour(Colour, int32_t(mid)),
                             gfx::ShiftColour(Colour, int32_t(end)), x1, y1, x2, y2);
        Ring(C - 0.75 * U, C);
        Canvas().Fill(gfx::ShiftColour(Colour, -40), 0.7);
    }
    void Bevel(TColor ring) {
        Ring(C - 2 * H - 0.70710678118, C);
        Canvas().FillLinear(ring, 50, -40, 0, Cx, Cy - C, Cx, Cy + C);
        Disc(C - 2 * H);
        Canvas().FillLinear(Colour, -20, 16, 0, Cx, Cy - C, Cx, Cy + C);
    }
    void LEDs() {
        const int32_t count = 11;
        const double radius = C - 2.5 * U * H, dot = std::max(0.9 * U, C / 18);
        for (int32_t i = 0; i < count; ++i) {
            const double q = double(i) / (count - 1);
            double x = 0, y = 0;
            TKnobCanvas::Point(Cx, Cy, P.Angles.At(q), radius, x, y);
            Canvas().BeginPath();
            Canvas().Circle(x, y, dot);
            Canvas().Fill(P.Arc.Contains(q) ? P.Lit : P.RailDark);
        }
    }
};

bool HasCapShadow(TVectorWheelCapStyle style) {
    switch (style) {
    case VWC_None:
    case VWC_Nothing:
    case VWC_GearBumpIn:
    case VWC_GearBumpOut:
    case VWC_GearHole:
    case VWC_GearGlow:
    case VWC_GearGlass: return false;
    default: return true;
    }
}

} // namespace

void PaintCap(TKnobPaint& p) {
    const TKnobLook& look = p.Look;
    const double c = p.Face;
    if (c <= 0.5) return;
    TColor colour = Opaque(look.CapColor);
    if (!IsNoColor(look.CapPressedColor) && p.Effect() > 0)
        colour = Opaque(BlendTowards(look.CapColor, look.CapPressedColor, p.Effect()));
    TCap cap{p, colour, p.Cx(), p.Cy(), c, p.K.HalfLine, p.K.U};
    TKnobCanvas& canvas = p.Canvas;

    if (look.CapShadowSize > 0 && HasCapShadow(look.CapStyle)) {
        const double spread = std::max(p.K.U, look.CapShadowSize * c * 0.15);
        for (int32_t layer = 2; layer >= 1; --layer) {
            const double grow = spread * layer / 2;
            canvas.BeginPath();
            canvas.Circle(cap.Cx, cap.Cy + grow, c + grow * 0.5);
            canvas.Fill(platform::clBlack, std::min(0.5, 0.9 * look.CapShadowSize + 0.1) / 2);
        }
    }

    const double x0 = cap.Cx - c, x1 = cap.Cx + c, top = cap.Cy - c, bottom = cap.Cy + c;
    switch (look.CapStyle) {
    case VWC_None:
    case VWC_Nothing: break;
    case VWC_SoftBump:
        if (p.HasGear) cap.DarkRim(0.6);
        if (p.HasGear)
            cap.Bump(cap.K(52), cap.K(-12), cap.K(24), cap.K(-28), 0.05);
        else
            cap.Bump(cap.K(60), cap.K(-8), cap.K(24), cap.K(-28), 0.05);
        break;
    case VWC_SoftBump2: cap.Bump(70, -20, 36, -36, 0.2); break;
    case VWC_SofterBump:
        if (p.HasGear) cap.DarkRim(0.3);
        cap.Bump(cap.K(26), cap.K(-6), cap.K(12), cap.K(-14), 0.05);
        break;
    case VWC_GearBumpIn:
        cap.DarkRim(0.5);
        cap.Disc(c);
        canvas.FillLinear(colour, -30, 22, 0, cap.Cx, top, cap.Cx, bottom);
        break;
    case VWC_GearBumpOut:
        cap.DarkRim(0.5);
        cap.Disc(c);
        canvas.FillLinear(colour, 40, -30, 0, cap.Cx, top, cap.Cx, bottom);
        break;
    case VWC_GearHole:
        cap.Disc(c);
        canvas.FillRadial(colour, -50, -18, 0, cap.Cx, cap.Cy + 0.3 * c, 1.3 * c);
        cap.Ring(c - 2 * cap.U, c);
        canvas.Fill(platform::clBlack, 0.3);
        break;
    case VWC_GearChrome: cap.Chrome(80, -30, 40, cap.Cx, top, cap.Cx, bottom); break;
    case VWC_Bevelled: cap.Bevel(colour); break;
    case VWC_GearGlow:
        cap.DarkRim(0.5);
        cap.Disc(c);
        canvas.FillRadial(colour, 20, -20, 0, cap.Cx, top, 2 * c);
        cap.Ring(c - 2 * cap.H, c - 0.5 * cap.U);
        canvas.Fill(p.Lit, 0.15 + 0.6 * p.Effect());
        break;
    case VWC_GearGlass:
        cap.DarkRim(0.45, false);
        cap.Disc(c);
        canvas.Fill(colour, 0.4);
        canvas.BeginPath();
        canvas.Circle(cap.Cx, cap.Cy - 0.35 * c, 0.6 * c);
        canvas.Fill(platform::clWhite, 0.12);
        break;
    case VWC_GearOutline:
        cap.Disc(c);
        canvas.Fill(colour);
        cap.Ring(c - cap.H, c);
        canvas.Fill(Opaque(look.GearOutColor));
        break;
    case VWC_Chrome: cap.Chrome(90, -10, 50, cap.Cx, top, cap.Cx, bottom); break;
    case VWC_Chrome2: cap.Chrome(80, -20, 40, x0, top, x1, bottom); break;
    case VWC_Chrome3: cap.Chrome(60, 0, 70, x1, top, x0, bottom); break;
    case VWC_Chrome4: cap.Chrome(60, -50, 30, cap.Cx, top, cap.Cx, bottom); break;
    case VWC_Chrome5: cap.Chrome(70, -20, 70, x0, cap.Cy, x1, cap.Cy); break;
    case VWC_Chrome6:
        cap.Chrome(100, 10, 60, cap.Cx, top, cap.Cx, bottom);
        cap.Ring(c - cap.H, c);
        canvas.FillLinear(colour, -40, 30, 0, cap.Cx, top, cap.Cx, bottom);
        break;
    case VWC_ColorRing:
        cap.Bump(cap.K(52), cap.K(-12), cap.K(24), cap.K(-28), 0.05);
        cap.Ring(c - 1.5 * cap.H, c - 0.25 * cap.U);
        canvas.Fill(p.Lit, 0.85);
        break;
    case VWC_LEDRing:
        cap.Disc(c);
        canvas.FillRadial(colour, 24, -24, 0, cap.Cx, top, 2 * c);
        cap.LEDs();
        break;
    case VWC_BevelledArtua: cap.Bevel(p.Rail); break;
    case VWC_Flat:
        cap.Disc(c);
        canvas.Fill(colour);
        break;
    }
}

} // namespace quillon::toolkit::controls
