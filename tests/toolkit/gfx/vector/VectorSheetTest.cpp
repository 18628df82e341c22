// A sheet of what the renderer draws for the toolkit, drawn through a bitmap's bound renderer
// and compared exactly with a golden image that was looked at (tests/golden/vector-sheet.png):
// framed buttons with styled corners and gradient bodies, knob caps (ring outline), an LED
// with its gloss, arrows, joins, gradient ramps in every curvature mode, translucent
// overlaps, curves. The sheet is drawn in two halves through the bitmap's clip, and again
// through a moved origin, and the scalar path gives the same image as SSE2.
//
// Regenerate on purpose with
//   QUILLON_UPDATE_GOLDENS=1 build/bin/quillon_toolkit_tests --gtest_filter='VectorSheet*'
// and look at the image before committing it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/toolkit/GoldenImage.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/vector/GradientRamp.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/gfx/vector/StyledRect.h"
#include "toolkit/gfx/vector/VectorBlend.h"
#include "toolkit/gfx/vector/VectorRenderer.h"
#include "toolkit/gfx/vector/VectorShapes.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

constexpr int32_t SheetWidth = 420;
constexpr int32_t SheetHeight = 280;
constexpr uint32_t Panel = 0xFF3B3731;

TStyledRectShape Shape(double l, double t, double r, double b, TStyledCorner left, TStyledCorner right) {
    return {float(l), float(t), float(r), float(b), {left, right, right, left}};
}

// A framed button in the manner of the frame painter at rest: a border one pixel wide, then a
// body whose rim and fill are vertical brightness gradients of its colour.
void Button(TVectorRenderer& r, double l, double t, double w, double h, TStyledCorner left, TStyledCorner right,
            uint32_t colour) {
    AddStyledRectPath(r, Shape(l + 2, t + 2, l + w - 2, t + h - 2, left, right));
    r.SetBandColour(0xFF201D1A);
    r.SetBandWidth(2, 1.70710678118);
    r.Draw(rdBand);
    SetBrightnessRamp(r, colour, 6, -12, 0.1, 0, ptFill);
    r.SetLinearGradient(0, t + 1.5, 0, t + h - 1.5, ptFill);
    SetBrightnessRamp(r, colour, 34, -8, -0.2, 0, ptBand);
    r.SetLinearGradient(0, t + 1.5, 0, t + h - 1.5, ptBand);
    r.SetBandWidth(1, 1.70710678118);
    r.Draw(rdFillAndBand);
}

// A knob: ticks, the cap with its shaded rim, and the pointer dot.
void Knob(TVectorRenderer& r, double cx, double cy, double radius, double value) {
    r.SetLineWidth(1.25);
    for (int i = 0; i <= 8; ++i) {
        const double a = 5.0 * PiF64 / 4.0 - i * (3.0 * PiF64 / 2.0) / 8.0;
        double s, c;
        SinCosF64(a, s, c);
        r.BeginPath();
        r.MoveTo(cx + c * (radius + 3), cy - s * (radius + 3));
        r.LineTo(cx + c * (radius + 8), cy - s * (radius + 8));
        r.SetBandColour(i <= value * 8 ? 0xFFE0A030 : 0xFF6A645C);
        r.Draw(rdBand);
    }
    const uint32_t cap = 0xFF5A5550;
    SetBrightnessRamp(r, cap, 52, -12, 0, 0, ptBand);
    r.SetLinearGradient(cx, cy - radius, cx, cy, ptBand);
    SetBrightnessRamp(r, cap, 24, -28, 0.05, 0, ptFill);
    r.SetRadialGradient(cx, cy - radius, 2 * radius, 0, 1, ptFill);
    DrawRingOutline(r, cx, cy, radius - 1.5, 1.5);
    const double a = 5.0 * PiF64 / 4.0 - value * (3.0 * PiF64 / 2.0);
    double s, c;
    SinCosF64(a, s, c);
    r.BeginPath();
    r.AddEllipse(cx + c * (radius * 0.7), cy - s * (radius * 0.7), 2.2, 2.2, 1);
    r.SetFillColour(0xFFE0A030);
    r.Draw(rdFill);
}

void Led(TVectorRenderer& r, double cx, double cy, double radius, uint32_t colour) {
    r.BeginPath();
    r.AddEllipse(cx, cy, radius + 1.5, radius + 1.5, 1);
    r.SetFillColour(0xFF1E1B18);
    r.Draw(rdFill);
    r.BeginPath();
    r.AddEllipse(cx, cy, radius, radius, 1);
    r.SetFillColour(colour);
    r.Draw(rdFill);
    // The gloss: white fading into transparency, stretched wide over the upper half.
    SetGradientRamp(r, 0xB0FFFFFF, 0x00FFFFFF, -0.3, 0, ptFill);
    r.SetRadialGradient(cx, cy - radius * 0.55, radius * 0.55, 0, 1.4, ptFill);
    r.BeginPath();
    r.AddEllipse(cx, cy - radius * 0.45, radius * 0.75, radius * 0.5, 1);
    r.Draw(rdFill);
}

void DrawSheet(TVectorRenderer& r) {
    r.BeginPath();
    r.MoveTo(0, 0);
    r.LineTo(SheetWidth, 0);
    r.LineTo(SheetWidth, SheetHeight);
    r.LineTo(0, SheetHeight);
    r.SetFillColour(Panel);
    r.Draw(rdFill);

    // Buttons and combos with the corner shapes of the frame painter.
    const uint32_t face = 0xFF6E6660;
    Button(r, 10, 10, 90, 26, {3, 3, 1, 1}, {3, 3, 1, 1}, face);                   // rounded
    Button(r, 110, 10, 90, 26, {8.2f, 11, 0, 1}, {8.2f, 11, 0, 1}, face);         // cushion
    Button(r, 210, 10, 90, 26, {9, 11, 0.225f, 2}, {9, 11, 0.225f, 2}, 0xFF3E6E9A); // arrow out
    Button(r, 310, 10, 100, 26, {11, 11, 1, 1}, {0, 0, 1, 0}, 0xFF4E8A4E);          // half round
    Button(r, 10, 44, 190, 22, {1.1f, 1.1f, 1, 1}, {1.1f, 1.1f, 1, 1}, 0xFF505458); // combo
    DrawArrow(r, 186, 54, 9, 1, 0, 1.5 * PiF64, 0xFFE8E4E0, 0);
    Button(r, 210, 44, 95, 22, {9, 9, 1, 1}, {9, 9, 1, 1}, 0xFF8A5A3E);             // pill
    Button(r, 315, 44, 95, 22, {5, 5, 1, 0}, {5, 5, 1, 0}, 0xFF6E4E8A);             // cut corners

    // Knobs at three values, LEDs.
    Knob(r, 45, 115, 22, 0.0);
    Knob(r, 115, 115, 22, 0.5);
    Knob(r, 185, 115, 22, 1.0);
    Led(r, 245, 100, 8, 0xFF30D050);
    Led(r, 275, 100, 8, 0xFFD04030);
    Led(r, 305, 100, 8, 0xFF3060E0);

    // Arrows: four directions, an outline, a notched dart, a half-size one.
    for (int k = 0; k < 4; ++k)
        DrawArrow(r, 240 + 22 * k, 130, 13, 0.9, 0, k * PiF64 / 2, 0xFFE8E4E0, 0);
    DrawArrow(r, 336, 128, 15, 1, 1.2, 1.5 * PiF64, 0xFFE0A030, afOutline);
    DrawArrow(r, 362, 128, 15, 1, 0.45, 1.5 * PiF64, 0xFFE0A030, 0);
    DrawArrow(r, 388, 130, 22, 1, 0, 0.25 * PiF64, 0xFFE0A030, afHalfSize);

    // Joins: miter, round, bevel on the same zigzag.
    for (int k = 0; k < 3; ++k) {
        r.BeginPath();
        const double x = 235 + 60 * k;
        r.MoveTo(x, 175);
        r.LineTo(x + 12, 152);
        r.LineTo(x + 24, 175);
        r.LineTo(x + 36, 158);
        r.LineTo(x + 46, 170);
        r.SetLineJoin(k == 0 ? 0 : (k == 1 ? 2 : 3));
        r.SetLineWidth(5);
        r.SetBandColour(0xFFC8C0B8);
        r.Draw(rdBand);
    }
    r.SetLineJoin(2);

    // Ramps: black to white straight, bent both ways, exponential both ways, smoothed.
    struct TRamp {
        double D;
        int32_t Flags;
    };
    const TRamp ramps[] = {{0, 0}, {0.6, 0}, {-0.6, 0}, {1, rfExponential}, {-1, rfExponential}, {0, rfSmoothed}};
    for (int k = 0; k < 6; ++k) {
        const double y = 160 + 9 * k;
        SetGradientRamp(r, 0xFF000000, 0xFFFFFFFF, ramps[k].D, ramps[k].Flags, ptFill);
        r.SetLinearGradient(10, 0, 210, 0, ptFill);
        r.BeginPath();
        r.MoveTo(10, y);
        r.LineTo(210, y);
        r.LineTo(210, y + 7);
        r.LineTo(10, y + 7);
        r.Draw(rdFill);
    }

    // Translucent overlaps: three discs composited over each other and the panel.
    const uint32_t discs[] = {0xA0E04040, 0xA040C040, 0xA04060E0};
    for (int k = 0; k < 3; ++k) {
        double s, c;
        SinCosF64(PiF64 / 2 + k * 2 * PiF64 / 3, s, c);
        r.BeginPath();
        r.AddEllipse(60 + 14 * c, 250 - 14 * s, 18, 18, 1);
        r.SetFillColour(discs[k]);
        r.Draw(rdFill);
    }

    // Curves: quadratic petals in a radial gradient, a cubic blob outlined, rotated about its
    // centre.
    r.BeginPath();
    r.MoveTo(160, 240);
    r.QuadCurveTo(200, 200, 198, 240);
    r.QuadCurveTo(200, 280, 160, 240);
    r.QuadCurveTo(120, 280, 122, 240);
    r.QuadCurveTo(120, 200, 160, 240);
    r.ClosePolygon();
    SetGradientRamp3(r, 0xFFF0D060, 0xFFE07030, 0xFF802040, 100, 0.2, -0.2, 0, ptFill);
    r.SetRadialGradient(160, 240, 38, 0, 1, ptFill);
    r.Draw(rdFill);
    TAffine saved = r.Transform();
    RotateAbout(r, 320, 235, 0.35, 0, 0);
    r.BeginPath();
    r.MoveTo(270, 235);
    r.CubicCurveTo(270, 190, 370, 195, 365, 235);
    r.CubicCurveTo(360, 275, 330, 255, 315, 272);
    r.CubicCurveTo(295, 262, 300, 250, 270, 235);
    r.ClosePolygon();
    SetBrightnessRamp(r, 0xFF3E6E9A, 40, -30, 0, rfSmoothed, ptFill);
    r.SetLinearGradient(0, 195, 0, 272, ptFill);
    r.SetBandColour(0xFFE8E4E0);
    r.SetLineWidth(1.5);
    r.Draw(rdFillAndBand);
    r.SetTransform(saved);
}

// The sheet as a control paints: into a bitmap, through the renderer bound to it. The upper
// and the lower half are two paint passes with their own clips; each shape cut by the clip
// must come out exactly as it would whole.
TDIB DrawnSheet() {
    TDIB sheet = TDIB::CreateSized(SheetWidth, SheetHeight);
    for (const TRect half : {TRect{0, 0, SheetWidth, SheetHeight / 2}, TRect{0, SheetHeight / 2, SheetWidth, SheetHeight}}) {
        sheet.SetClipRect(half);
        DrawSheet(sheet.Renderer());
    }
    sheet.ResetClip();
    return sheet;
}

std::vector<uint32_t> PixelsOf(const TDIB& dib) {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x) pixels.push_back(dib.PixelAt(x, y));
    return pixels;
}

TEST(VectorSheet, MatchesTheGoldenImage) {
    EXPECT_TRUE(MatchesGolden(DrawnSheet(), "vector-sheet"));
}

// The same drawing in a larger bitmap whose origin is moved onto the sheet's place: the
// renderer follows the origin, and its clip box keeps it off the margin.
TEST(VectorSheet, TheSheetDrawsTheSameThroughAMovedOrigin) {
    constexpr uint32_t Margin = 0xFF102030;
    TDIB large = TDIB::CreateSized(SheetWidth + 31, SheetHeight + 17);
    large.FillRect({0, 0, large.Width(), large.Height()}, Margin);
    large.MoveOrigin(13, 9);
    large.ClipTo({0, 0, SheetWidth, SheetHeight});
    DrawSheet(large.Renderer());
    TDIB inner = TDIB::CreateSized(SheetWidth, SheetHeight);
    large.CopyTo(inner, 0, 0, {0, 0, SheetWidth, SheetHeight});
    EXPECT_EQ(PixelsOf(inner), PixelsOf(DrawnSheet()));
    large.MoveOrigin(-13, -9);
    large.ResetClip();
    for (int32_t y = 0; y < large.Height(); ++y)
        for (int32_t x = 0; x < large.Width(); ++x) {
            const bool margin = x < 13 || y < 9 || x >= 13 + SheetWidth || y >= 9 + SheetHeight;
            if (margin) {
                ASSERT_EQ(large.PixelAt(x, y), Margin) << x << ", " << y;
            }
        }
}

TEST(VectorSheet, ScalarAndSse2DrawTheSameSheet) {
    if (SupportedSimdLevel() < TSimdLevel::Sse2)
        GTEST_SKIP() << "no SSE2 on this processor";
    SetSimdLevel(TSimdLevel::Scalar);
    const TDIB scalar = DrawnSheet();
    SetSimdLevel(TSimdLevel::Sse2);
    const TDIB sse2 = DrawnSheet();
    SetSimdLevel(SupportedSimdLevel());
    EXPECT_EQ(PixelsOf(scalar), PixelsOf(sse2));
}

} // namespace
} // namespace quillon::test
