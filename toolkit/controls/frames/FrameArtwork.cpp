#include "toolkit/controls/frames/FrameArtwork.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/vector/GradientRamp.h"
#include "toolkit/gfx/vector/VectorRenderer.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::toolkit::controls {

using gfx::TRectF;
using gfx::TVectorRenderer;
using platform::TColor;

namespace {

constexpr double Aa = 0.70710678118;

int32_t Round(double v) { return platform::RoundHalfEven(v); }

bool HasColour(TColor c) { return !platform::IsNoColor(c) && (platform::ColorBits(c) & 0xFFFFFF) != 0; }

struct THalves {
    double Cx, Cy, A, B;
};
THalves Halves(const TRectF& r) {
    return {(r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0, std::max((r.Right - r.Left) / 2.0, 1e-3),
            std::max((r.Bottom - r.Top) / 2.0, 1e-3)};
}

} // namespace

float PadBandWidth(const TRectF& rect, float level, float u) {
    // A rim of a 24th of the smaller side, between one and three pixel units, that gives up a
    // quarter of its width as the pad is struck.
    const float side = std::min(rect.Right - rect.Left, rect.Bottom - rect.Top);
    return std::clamp(side / 24, u, 3 * u) * (1 - 0.25f * level);
}

float PadShade(float level, float f) { return -(12 + 10 * level) * f; }

void DrawPadBody(gfx::TDIB& dib, const TFrameArtwork& art) {
    TVectorRenderer& r = dib.Renderer();
    const TBtnFrameDesc& d = *art.Desc;
    const THalves s = Halves(art.Shape);
    const float F = art.F, L = art.Level;
    // The dome: lit from above the middle, darker towards the rim.
    r.SetRadialGradient(s.Cx, s.Cy - 0.4 * s.B, 1.9 * s.B, 0, s.A / s.B, gfx::ptFill);
    gfx::SetBrightnessRamp(r, gfx::ToPixelColour(art.C), (10 + 6 * L) * F, -(10 + 4 * L) * F, 0.3, 0, gfx::ptFill);
    r.Draw(gfx::rdFill);
    // The glow rising from the middle with the level and the flash.
    const int32_t glowAlpha = std::min(255, Round(120 * L + 135 * art.Flash));
    if (glowAlpha > 0) {
        const TColor glow = HasColour(d.ExtraColor) ? gfx::ShiftColour(d.ExtraColor, 48)
                                                    : gfx::ShiftColour(art.C, Round(40 * F));
        r.SetRadialGradient(s.Cx, s.Cy, 0.85 * s.B, 0, s.A / s.B, gfx::ptFill);
        gfx::SetGradientRamp(r, gfx::ToPixelColour(glow, uint32_t(glowAlpha)), gfx::ToPixelColour(glow, 0), 0.5, 0,
                             gfx::ptFill);
        r.Draw(gfx::rdFill);
    }
    r.SetBandColour(gfx::ToPixelColour(gfx::ShiftColour(art.C, Round(art.M))));
    r.SetBandWidth(art.W, art.W + Aa);
    r.Draw(gfx::rdBand);
}

void DrawPad2ColorBody(gfx::TDIB& dib, const TFrameArtwork& art) {
    TVectorRenderer& r = dib.Renderer();
    const TBtnFrameDesc& d = *art.Desc;
    const THalves s = Halves(art.Shape);
    const float f1 = gfx::ShadingFactor(d.Color), f2 = gfx::ShadingFactor(d.ExtraColor);
    // ExtraColor in the middle running out to Color at the edges, each shaded by its factor.
    r.SetRadialGradient(s.Cx, s.Cy, s.B * std::sqrt(2.0), 0, s.A / s.B, gfx::ptFill);
    gfx::SetGradientRamp(r, gfx::ToPixelColour(gfx::ShiftColour(d.ExtraColor, Round(6 * f2))),
                         gfx::ToPixelColour(gfx::ShiftColour(d.Color, Round(-6 * f1))), 0.4, 0, gfx::ptFill);
    r.Draw(gfx::rdFill);
    // A soft highlight over the top.
    r.SetRadialGradient(s.Cx, art.Shape.Top, 1.1 * s.B, 0, s.A / s.B, gfx::ptFill);
    gfx::SetGradientRamp(r, 0x30FFFFFFu, 0x00FFFFFFu, 0.3, 0, gfx::ptFill);
    r.Draw(gfx::rdFill);
    // The slate rim, shaded from J at the top to M at the bottom.
    r.SetLinearGradient(0, art.Shape.Top - art.W / 2, 0, art.Shape.Bottom + art.W / 2, gfx::ptBand);
    gfx::SetBrightnessRamp(r, gfx::ToPixelColour(art.C), art.J, art.M, -0.2, 0, gfx::ptBand);
    r.SetLineJoin(0);
    r.SetBandWidth(art.W, art.W + Aa);
    r.Draw(gfx::rdBand);
}

void DrawArrowBox(gfx::TDIB& dib, const TFrameArtwork& art) {
    TVectorRenderer& r = dib.Renderer();
    const gfx::TDispMetrics& met = MetricsOf(*art.Desc);
    const TRectF& s = art.Shape;
    const float height = art.Content.Bottom - art.Content.Top;
    const float width = std::min(std::max(height, met.ScaleF(12)), (s.Right - s.Left) / 3);
    if (width <= 0) return;
    const float left = std::round(s.Right - width);
    const float F = art.F, u = met.LineWidthF;
    // The box: the frame's outline from the parting line on, its left corners square.
    TFrameCornerGeometry box = art.Geometry;
    box.Left = left;
    box.Corners[0] = box.Corners[3] = {};
    gfx::AddStyledRectPath(r, box);
    r.SetLinearGradient(0, s.Top, 0, s.Bottom, gfx::ptFill);
    if (art.Level > 0) gfx::SetBrightnessRamp(r, gfx::ToPixelColour(art.C), (art.I + 2) * F, (art.I - 14) * F, 0, 0, gfx::ptFill);
    else gfx::SetBrightnessRamp(r, gfx::ToPixelColour(art.C), (art.I + 15) * F, (art.I - 3) * F, 0, 0, gfx::ptFill);
    r.Draw(gfx::rdFill);
    // The parting line, one pixel unit wide, dark below a light edge on its right.
    r.BeginPath();
    r.MoveTo(left - u, s.Top);
    r.LineTo(left, s.Top);
    r.LineTo(left, s.Bottom);
    r.LineTo(left - u, s.Bottom);
    r.ClosePolygon();
    r.SetFillColour(gfx::ToPixelColour(gfx::ShiftColour(art.C, Round(-(18 + 6 * art.Level) * F))));
    r.Draw(gfx::rdFill);
    gfx::AddStyledRectPath(r, art.Geometry);
}

} // namespace quillon::toolkit::controls
