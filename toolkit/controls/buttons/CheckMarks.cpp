/*
 * Paints a check mark into a bitmap with the vector renderer, in one of several looks.
 * DrawCheckMark reduces the given rectangle to a centre and half the shorter side, then runs the
 * style's branch, which stacks shapes from back to front; later shapes cover parts of earlier
 * ones, so their order matters. Small helpers build the rings, rounded rectangles and gloss on
 * that same renderer, whose current path and paint carry over between calls.
 */
#include "toolkit/controls/buttons/CheckMarks.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/vector/GradientRamp.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::toolkit::controls {

using platform::TColor;
using gfx::TVectorRenderer;

namespace {

// Opacity runs from 0 to 1 and is clamped after rounding, so 0.5 gives 127.5 and then alpha 128,
// and values outside the range cannot wrap.
uint32_t Px(TColor c, double opacity) {
    return gfx::ToPixelColour(c, uint32_t(std::clamp(platform::RoundHalfEven(255 * opacity), 0, 255)));
}

// A ring between two radii (a disc when inner <= 0).
void Ring(TVectorRenderer& r, double cx, double cy, double inner, double outer, uint32_t colour) {
    if (outer <= 0 || outer <= inner) return;
    r.BeginPath();
    r.AddEllipse(cx, cy, outer, outer, 1);
    // The opposite direction makes the inner ellipse cut a hole instead of adding to the disc.
    if (inner > 0) r.AddEllipse(cx, cy, inner, inner, -1);
    r.SetFillColour(colour);
    r.Draw(gfx::rdFill);
}

void RoundRectPath(TVectorRenderer& r, double l, double t, double rt, double b, double radius) {
    // A radius over half the shorter side would make the corner curves overlap; limited to it, a
    // square box becomes a circle.
    radius = std::min({radius, (rt - l) / 2, (b - t) / 2});
    const double k = 0.5522847498 * radius;
    r.BeginPath();
    r.MoveTo(l + radius, t);
    r.LineTo(rt - radius, t);
    r.CubicCurveTo(rt - radius + k, t, rt, t + radius - k, rt, t + radius);
    r.LineTo(rt, b - radius);
    r.CubicCurveTo(rt, b - radius + k, rt - radius + k, b, rt - radius, b);
    r.LineTo(l + radius, b);
    r.CubicCurveTo(l + radius - k, b, l, b - radius + k, l, b - radius);
    r.LineTo(l, t + radius);
    r.CubicCurveTo(l, t + radius - k, l + radius - k, t, l + radius, t);
    r.ClosePolygon();
}

// The gloss of a round lens: a broad highlight over the upper half and a small reflection
// low on the lens, both fading out to nothing.
void Gloss(TVectorRenderer& r, double cx, double cy, double lens, TColor gloss, double strength) {
    if (lens <= 1) return;
    const double hx = cx, hy = cy - 0.42 * lens, hr = 0.62 * lens;
    r.BeginPath();
    // The vertical radius works out at 0.41 of the lens. For a lens of 10 the highlight runs from
    // 8.3 to 0.1 above the centre, so it stays in the upper half.
    r.AddEllipse(hx, hy, hr, 0.5 * hr / 0.62 * 0.62 + 0.1 * lens, 1);
    r.SetRadialGradient(hx, hy - 0.1 * lens, hr, 0, 1, gfx::ptFill);
    gfx::SetGradientRamp(r, Px(gloss, 0.78 * strength), Px(gloss, 0), 0.6, 0, gfx::ptFill);
    r.Draw(gfx::rdFill);
    const double lx = cx, ly = cy + 0.55 * lens, lr = 0.34 * lens;
    r.BeginPath();
    r.AddEllipse(lx, ly, lr, 0.5 * lr, 1);
    r.SetRadialGradient(lx, ly, lr, 0, 2, gfx::ptFill);
    gfx::SetGradientRamp(r, Px(gloss, 0.35 * strength), Px(gloss, 0), 0.5, 0, gfx::ptFill);
    r.Draw(gfx::rdFill);
}

} // namespace

// The width is two sevenths of the radius, at least 2 but never over 3 units, as the cap is
// applied last. With a unit of 1, a radius of 8 gives 2 and a radius of 14 gives 4, cut to 3.
double RoundLedRingWidth(double r, double u) {
    return std::min(3 * u, std::max(double(platform::RoundHalfEven(2 * r / 7)), 2.0));
}

void DrawCheckMark(gfx::TDIB& dib, TVectorCheckBoxCheckStyle style, const gfx::TRectF& square,
                   const TCheckMarkColours& colours, double level, double unit, bool disabled) {
    TVectorRenderer& r = dib.Renderer();
    const double side = std::min(double(square.Right) - square.Left, double(square.Bottom) - square.Top);
    // Checked before any branch, so the insets below are not taken from a tiny or inverted
    // rectangle.
    if (side <= 2) return;
    const double cx = (double(square.Left) + square.Right) / 2, cy = (double(square.Top) + square.Bottom) / 2;
    const double rad = side / 2;
    const double fade = disabled ? 0.5 : 1.0;
    const TColor led = colours.Led;
    switch (style) {
    case VCS_RoundLed: {
        const double w = RoundLedRingWidth(rad, unit);
        const double edge = std::max(w / 2 + 0.25, 1.5);
        // For a radius of 8 and a unit of 1, this ring spans 5.393 to 7.5. The lens of 6.1 drawn
        // next overlaps its inner edge, which leaves no gap, and the pale rim covers 7 to 8.5,
        // half a pixel past the square.
        Ring(r, cx, cy, rad - w - 0.607, rad + 1 - edge, Px(colours.Ring, 0.8 * fade));
        const double lens = rad - w + 0.1;
        Ring(r, cx, cy, 0, lens, Px(gfx::ShiftColour(led, -8), fade));
        Ring(r, cx, cy, rad + 0.5 - edge, rad + 0.5, Px(TColor{0xFFFFFF}, 0.3 * fade));
        Gloss(r, cx, cy, lens, colours.Gloss, fade);
        break;
    }
    case VCS_RoundLed2:
    case VCS_RoundLed3: {
        // A metal bezel (RoundLed2) or a dark flush one (RoundLed3) around the lens.
        const double w = std::max(1.5 * unit, rad / 5);
        if (style == VCS_RoundLed2) {
            // The gradient disc has the same radius, so this base shows through only when fading
            // makes the gradient translucent.
            Ring(r, cx, cy, 0, rad, Px(TColor{0x9A9490}, fade));
            r.BeginPath();
            r.AddEllipse(cx, cy, rad, rad, 1);
            r.SetLinearGradient(cx, cy - rad, cx, cy + rad, gfx::ptFill);
            gfx::SetGradientRamp(r, Px(TColor{0xE8E4E0}, fade), Px(TColor{0x48443F}, fade), 0.5, 0, gfx::ptFill);
            r.Draw(gfx::rdFill);
        } else {
            Ring(r, cx, cy, 0, rad, Px(gfx::ShiftColour(led, -150), 0.9 * fade));
        }
        const double lens = rad - w;
        // Covers all of the bezel but its outer band: a radius of 8 with a unit of 1 leaves 1.6.
        Ring(r, cx, cy, 0, lens, Px(led, fade));
        Gloss(r, cx, cy, lens, colours.Gloss, 0.8 * fade);
        break;
    }
    case VCS_Flat:
    case VCS_FlatRound: {
        const double inset = std::max(1.0, side / 8);
        const double radius = style == VCS_Flat ? std::max(unit, side / 8) : side / 2;
        RoundRectPath(r, square.Left + inset, square.Top + inset, square.Right - inset, square.Bottom - inset, radius);
        r.SetFillColour(Px(led, fade));
        r.Draw(gfx::rdFill);
        // No new path is begun, so the outline follows the shape just filled.
        r.SetBandColour(Px(gfx::ShiftColour(led, -64), 0.6 * fade));
        r.SetLineWidth(unit);
        r.Draw(gfx::rdBand);
        break;
    }
    case VCS_RectangleLed:
    case VCS_RectangleLedVert: {
        const bool vert = style == VCS_RectangleLedVert;
        const double half = side * 0.2;
        const double l = vert ? cx - half : square.Left + 1, rt = vert ? cx + half : square.Right - 1;
        const double t = vert ? square.Top + 1 : cy - half, b = vert ? square.Bottom - 1 : cy + half;
        // The surround goes first, one unit larger on each side. Its corner radius is also one
        // unit larger, which keeps the visible border even around the corners.
        RoundRectPath(r, l - unit, t - unit, rt + unit, b + unit, 2 * unit);
        r.SetFillColour(Px(gfx::ShiftColour(led, -170), 0.85 * fade));
        r.Draw(gfx::rdFill);
        RoundRectPath(r, l, t, rt, b, unit);
        // Runs from top to bottom in both orientations, so the upright bar is shaded along its
        // length.
        r.SetLinearGradient(l, t, l, b, gfx::ptFill);
        gfx::SetGradientRamp(r, Px(gfx::ShiftColour(led, 36), fade), Px(gfx::ShiftColour(led, -20), fade), 0.5, 0,
                             gfx::ptFill);
        r.Draw(gfx::rdFill);
        break;
    }
    case VCS_Solvane: {
        // A pill track with a knob sliding from left (off) to right (on) with the level.
        const double h = side * 0.62, wTrack = side * 1.0;
        const double l = cx - wTrack / 2, t = cy - h / 2;
        RoundRectPath(r, l, t, l + wTrack, t + h, h / 2);
        // The blend weight follows the level, from 0 at level 0 to 256 at level 1. Only this style
        // reads the level.
        r.SetFillColour(Px(gfx::BlendColour(led, gfx::ShiftColour(colours.Off, 14), platform::RoundHalfEven(256 * level)), fade));
        r.Draw(gfx::rdFill);
        r.SetBandColour(Px(TColor{0}, 0.35 * fade));
        r.SetBandWidth(0, unit);
        r.Draw(gfx::rdBand);
        const double knob = h / 2 - std::max(1.0, 1.5 * unit);
        // The level must stay within 0 to 1 to keep the knob on the track. With a side of 20 the
        // track is 12.4 high, and the knob's centre travels from 3.8 left of the middle to 3.8
        // right of it.
        const double kx = l + h / 2 + level * (wTrack - h);
        Ring(r, kx, cy, 0, knob, Px(gfx::BlendColour(TColor{0xF4F2F0}, TColor{0xB8B4B0}, platform::RoundHalfEven(256 * level)), fade));
        break;
    }
    }
}

} // namespace quillon::toolkit::controls
