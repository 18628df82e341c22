// The bitmap's own rasterisers and the bound vector renderer drawing together, as controls
// do, compared exactly with tests/golden/mixed-sheet.png: framed buttons (AddStyledRectPath
// filled and banded with gradients) with an LED and glyphs on them, knobs whose track, glow,
// shadow and pointer come from the bitmap and whose cap is the renderer's ring outline, and a
// popup menu faded to its window opacity. Every control paints into one translucent layer
// through a moved origin and a clip, and the layer is blended onto the background.
//
// Regenerate on purpose with
//   QUILLON_UPDATE_GOLDENS=1 build/bin/quillon_toolkit_tests --gtest_filter='MixedSheet*'
// and look at the image before committing it.
#include <gtest/gtest.h>

#include "tests/toolkit/GoldenImage.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/vector/GradientRamp.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/gfx/vector/StyledRect.h"
#include "toolkit/gfx/vector/VectorRenderer.h"
#include "toolkit/gfx/vector/VectorShapes.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

constexpr int32_t SheetW = 440, SheetH = 170;
constexpr uint32_t Black = 0xFF000000, White = 0xFFF2F2F2, Orange = 0xFFF0A030, Green = 0xFF3CD070;
constexpr uint32_t Border = 0xFF111315;

// Paints a control as the paint machinery would: the origin on the control's top-left, the
// clip on its bounds, both restored afterwards.
template <class F>
void Control(TDIB& layer, const TRect& bounds, F paint) {
    const TRect saved = layer.ClipRect();
    layer.ClipTo(bounds);
    layer.MoveOrigin(bounds.Left, bounds.Top);
    paint(layer, bounds.Width(), bounds.Height());
    layer.MoveOrigin(-bounds.Left, -bounds.Top);
    layer.SetClipRect(saved);
}

TStyledRectShape Frame(double w, double h, TStyledCorner left, TStyledCorner right) {
    return {2.0f, 2.0f, float(w - 2), float(h - 3), {left, right, right, left}};
}

// A framed button: a soft shadow from the bitmap, then the renderer's frame (a dark border
// band) and body (a brightness gradient with a lighter rim band).
void FramedButton(TDIB& d, int32_t w, int32_t h, TStyledCorner left, TStyledCorner right, uint32_t face) {
    d.FillRoundRect({2, 3, w - 2, h}, 6, Black, 60);
    TVectorRenderer& r = d.Renderer();
    AddStyledRectPath(r, Frame(w, h, left, right));
    r.SetBandColour(Border);
    r.SetBandWidth(2, 1.70710678118);
    r.Draw(rdBand);
    SetBrightnessRamp(r, face, 10, -14, 0.1, 0, ptFill);
    r.SetLinearGradient(0, 2, 0, h - 3, ptFill);
    SetBrightnessRamp(r, face, 40, -6, -0.2, 0, ptBand);
    r.SetLinearGradient(0, 2, 0, h - 3, ptBand);
    r.SetBandWidth(1, 1.70710678118);
    r.Draw(rdFillAndBand);
}

// An LED: a dark well and the lit disc from the bitmap, its glow as a glow ring, and the
// renderer's radial gloss on top.
void Led(TDIB& d, float cx, float cy, float radius, uint32_t colour) {
    d.GlowRing(cx, cy, radius, radius * 2.6f, colour, 0.45f, 5.0f);
    d.FillCircle(cx, cy, 0, radius + 1.2f, 0xFF0C0D0E, 1);
    d.FillCircle(cx, cy, 0, radius, colour, 1);
    TVectorRenderer& r = d.Renderer();
    SetGradientRamp(r, 0xC0FFFFFF, 0x00FFFFFF, -0.3, 0, ptFill);
    r.SetRadialGradient(cx, cy - radius * 0.5, radius * 0.6, 0, 1.4, ptFill);
    r.BeginPath();
    r.AddEllipse(cx, cy - radius * 0.4, radius * 0.72, radius * 0.48, 1);
    r.Draw(rdFill);
}

// A knob at value 0..1: shadow, track ring and the lit arc's glow from the bitmap; the lit
// arc and the cap (ring outline with a shaded rim) from the renderer; the pointer line from
// the bitmap again.
void Knob(TDIB& d, float cx, float cy, float radius, double value, uint32_t lit) {
    d.FillCircle(cx, cy + 2.5f, 0, radius + 3, Black, 0.35f);
    d.FillCircle(cx, cy, radius + 4, radius + 7.5f, 0xFF16181B, 1);
    d.GlowRing(cx, cy, radius + 7.5f, radius + 13, lit, 0.18f * float(value), 4.0f);
    TVectorRenderer& r = d.Renderer();
    // The lit part of the track: an arc from the minimum (225 degrees) clockwise to the value.
    const double start = 1.25 * PiF64, sweep = value * 1.5 * PiF64;
    const int32_t steps = 48;
    r.BeginPath();
    for (int32_t i = 0; i <= steps; ++i) {
        double s, c;
        SinCosF64(start - sweep * i / steps, s, c);
        const double x = cx + c * (radius + 5.75), y = cy - s * (radius + 5.75);
        if (i == 0) r.MoveTo(x, y);
        else r.LineTo(x, y);
    }
    r.SetLineWidth(2.5);
    r.SetBandColour(lit);
    r.Draw(rdBand);
    const uint32_t cap = 0xFF575350;
    SetBrightnessRamp(r, cap, 56, -16, 0, 0, ptBand);
    r.SetLinearGradient(cx, cy - radius, cx, cy + radius, ptBand);
    SetBrightnessRamp(r, cap, 22, -26, 0.05, 0, ptFill);
    r.SetRadialGradient(cx, cy - radius, 2 * radius, 0, 1, ptFill);
    DrawRingOutline(r, cx, cy, radius - 1.5, 1.5);
    double s, c;
    SinCosF64(start - sweep, s, c);
    d.DrawLineAA(cx + float(c) * radius * 0.3f, cy - float(s) * radius * 0.3f, cx + float(c) * radius * 0.78f,
                 cy - float(s) * radius * 0.78f, 1.4f, White, 1.0f);
}

// A popup menu in its own bitmap: the renderer's rounded frame and body, items as fractional
// bars, the hot item rounded, a separator; faded to the window's opacity before it is
// composed.
TDIB Popup(int32_t w, int32_t h, double opacity) {
    TDIB popup = TDIB::CreateSized(w, h);
    TVectorRenderer& r = popup.Renderer();
    const TStyledCorner round{5, 5, 1, 1};
    AddStyledRectPath(r, {0.5f, 0.5f, float(w) - 0.5f, float(h) - 0.5f, {round, round, round, round}});
    SetGradientRamp(r, 0xFF30343A, 0xFF24272B, 0, 0, ptFill);
    r.SetLinearGradient(0, 0, 0, h, ptFill);
    r.SetBandColour(Border);
    r.SetBandWidth(0.5, 1);
    r.Draw(rdFillAndBand);
    popup.FillRoundRect({4, 26, w - 4, 44}, 4, 0xFF3A8EE6);
    for (int32_t i = 0; i < 5; ++i) {
        const float y = 11.5f + 18.0f * float(i) + (i >= 3 ? 6.0f : 0.0f);
        popup.FillRectF({12.0f, y, 12.0f + 22.0f + float((i * 29) % 40), y + 3.5f}, i == 1 ? White : 0xFFB0B4B8, 256, 1);
        popup.FillCircle(float(w) - 14.0f, y + 1.75f, 0, 2.2f, i == 1 ? White : 0xFF6A7076, 1);
    }
    popup.FillRectF({8.0f, 63.5f, float(w) - 8.0f, 64.5f}, 0xFF41464C, 256, 0);
    // The window's opacity: every channel, so the premultiplied bitmap fades as a whole.
    popup.ScaleColours({0, 0, w, h}, opacity);
    return popup;
}

TDIB MixedSheet() {
    TDIB sheet = TDIB::CreateSized(SheetW, SheetH);
    sheet.GradientRect({0, 0, SheetW, SheetH}, 0xFF3A3F46, 0xFF202327);
    sheet.FillPattern({0, SheetH - 40, SheetW, SheetH}, 0xFF25282C, 0xFF202327, 0, fpChecker);

    // Every control paints into one translucent layer, which is then composed once.
    TDIB layer = TDIB::CreateSized(SheetW - 20, SheetH - 20);
    Control(layer, {10, 10, 140, 44}, [](TDIB& d, int32_t w, int32_t h) {
        FramedButton(d, w, h, {6, 6, 1, 1}, {6, 6, 1, 1}, 0xFF3E6E9A);
        Led(d, 16.5f, float(h) / 2 - 0.5f, 4.0f, Green);
        DrawArrow(d.Renderer(), w - 18, h / 2 - 1, 11, 1, 0, 0, White, 0);
        d.FillRectF({30.0f, 13.5f, 92.0f, 17.0f}, White, 230, 1);
        d.FillRectF({30.0f, 20.0f, 70.0f, 22.5f}, 0xFFB8CCE0, 200, 1);
    });
    Control(layer, {10, 54, 140, 82}, [](TDIB& d, int32_t w, int32_t h) {
        FramedButton(d, w, h, {1.1f, 1.1f, 1, 1}, {1.1f, 1.1f, 1, 1}, 0xFF4E5258);
        DrawArrow(d.Renderer(), w - 14, h / 2 - 1, 9, 1, 0, 1.5 * PiF64, White, 0);
        d.FillRectF({10.0f, 11.5f, 70.0f, 15.0f}, 0xFFD8DCE0, 256, 1);
        d.DrawLineAA(float(w) - 26.0f, 6.0f, float(w) - 26.0f, float(h) - 8.0f, 0.5f, 0xFF2A2D31, 1.0f);
    });
    Control(layer, {10, 92, 140, 120}, [](TDIB& d, int32_t w, int32_t h) {
        FramedButton(d, w, h, {11, 11, 1, 1}, {11, 11, 1, 1}, 0xFF8A5A3E);
        Led(d, 18.0f, float(h) / 2 - 0.5f, 3.5f, Orange);
        d.FillRectF({32.0f, 11.5f, 100.0f, 15.0f}, White, 230, 1);
    });
    Control(layer, {150, 10, 240, 140}, [](TDIB& d, int32_t w, int32_t) {
        Knob(d, float(w) / 2, 42.0f, 24.0f, 0.7, Orange);
        Knob(d, float(w) / 2, 106.0f, 14.0f, 0.25, 0xFF3A8EE6);
    });
    Control(layer, {240, 10, 300, 140}, [](TDIB& d, int32_t w, int32_t) {
        Knob(d, float(w) / 2, 28.0f, 12.0f, 1.0, Green);
        Knob(d, float(w) / 2, 72.0f, 12.0f, 0.0, Green);
        Led(d, float(w) / 2 - 10, 112.0f, 4.5f, 0xFFE5534B);
        Led(d, float(w) / 2 + 10, 112.0f, 4.5f, Green);
    });
    const TDIB popup = Popup(110, 130, 0.85);
    popup.BlendTo(layer, 305, 5, {0, 0, popup.Width(), popup.Height()}, 256);
    layer.BlendTo(sheet, 10, 10, {0, 0, layer.Width(), layer.Height()}, 256);
    return sheet;
}

TEST(MixedSheet, ControlsFromBothRasterisersOnATranslucentLayer) {
    const TDIB sheet = MixedSheet();
    for (int32_t y = 0; y < sheet.Height(); ++y)
        for (int32_t x = 0; x < sheet.Width(); ++x) ASSERT_EQ(sheet.PixelAt(x, y) >> 24, 255u) << x << "," << y;
    EXPECT_TRUE(MatchesGolden(sheet, "mixed-sheet"));
}

} // namespace
} // namespace quillon::test
