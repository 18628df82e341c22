/*
 * Runs one sequence of steps for both painting and measuring; the canvas gets a bitmap for the
 * first and null for the second. The steps share one TKnobPaint, whose radii, angles and colours
 * are set before a layer runs. The gear must precede the cap and the pointer, because it stores
 * the radii they read.
 */
#include "toolkit/controls/knob/KnobPainter.h"

#include <algorithm>
#include <cmath>

#include "toolkit/controls/knob/KnobColours.h"
#include "toolkit/controls/knob/KnobLayers.h"

namespace quillon::toolkit::controls {

namespace {

void RunSteps(TKnobCanvas& canvas, const TKnobLook& look, const TKnobScene& scene) {
    TKnobPaint p(canvas, look, scene);
    p.K = KnobRadii(scene.Width, scene.Height, scene.U, scene.HalfLine, look.RailStyle, look.GearStyle,
                    look.GearSize, look.DentSize);
    p.Angles = {look.StartAngle, look.EndAngle};
    // Equal angles make the sweep a full turn, and only then does an endless knob get the short
    // arc.
    const bool round = scene.Endless && look.StartAngle == look.EndAngle;
    p.Arc = ValueArc(p.Angles, scene.Position, scene.Centered, scene.Right, round);
    p.Pointer = p.Angles.At(scene.Position);
    p.OnPause = !scene.PausesOff && std::find(scene.Pauses.begin(), scene.Pauses.end(), scene.Value) != scene.Pauses.end();

    // 1. Colours.
    TColor fill = look.FillColor;
    if (scene.Effect > 0 && !p.OnPause) fill = BlendTowards(look.FillColor, look.FillPressedColor, scene.Effect);
    fill = Opaque(fill);
    // Measuring calls the handler too. The second test matters because calling an empty
    // std::function throws.
    if (scene.OnAdjustParams && *scene.OnAdjustParams && scene.Sender) (*scene.OnAdjustParams)(*scene.Sender, fill);
    p.Fill = fill;
    p.Rail = Opaque(look.RailColor);
    p.RailDark = ShiftByLuminance(p.Rail, -80);
    // Chosen after the handler has run, so its colour reaches the lit parts unless the knob is
    // shown disabled.
    p.Lit = scene.ShowDisabled ? p.RailDark : p.Fill;
    p.PointerOpacity = scene.ShowDisabled ? 1.0 / 3.0 : 1.0;

    if (scene.PauseMarkMode >= 1) PaintPauseMarks(p);
    PaintRail(p);
    PaintGear(p);
    PaintCap(p);
    PaintPointer(p);
}

} // namespace

void PaintKnob(gfx::TDIB& dib, const TKnobLook& look, const TKnobScene& scene) {
    if (scene.Width <= 0 || scene.Height <= 0) return;
    dib.ResetRendererState();
    TKnobCanvas canvas(&dib);
    RunSteps(canvas, look, scene);
    dib.ResetRendererState();
}

gfx::TRect MeasureKnob(const TKnobLook& look, const TKnobScene& scene) {
    gfx::TRect bounds{0, 0, std::max(scene.Width, 0), std::max(scene.Height, 0)};
    if (scene.Width <= 0 || scene.Height <= 0) return bounds;
    TKnobCanvas canvas(nullptr);
    RunSteps(canvas, look, scene);
    if (!canvas.HasExtent()) return bounds;
    // The drawn extent can only widen the control's rectangle. The 1e-6 absorbs rounding noise: a
    // right edge at 70.0000001 stays 70 instead of becoming 71.
    bounds.Left = std::min(bounds.Left, int32_t(std::floor(canvas.Left + 1e-6)));
    bounds.Top = std::min(bounds.Top, int32_t(std::floor(canvas.Top + 1e-6)));
    bounds.Right = std::max(bounds.Right, int32_t(std::ceil(canvas.Right - 1e-6)));
    bounds.Bottom = std::max(bounds.Bottom, int32_t(std::ceil(canvas.Bottom - 1e-6)));
    return bounds;
}

} // namespace quillon::toolkit::controls
