// The frame painter drawn into plain bitmaps and checked against the numbers that define it:
// the sober button at rest and down, the outline styles' levels, the digit wheel's and the
// combo's geometry, the border colours, and that a repaint allocates nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/system/Rounding.h"
#include "tests/support/AllocationCount.h"
#include "toolkit/controls/frames/BtnFramePainter.h"
#include "toolkit/controls/frames/FrameCorners.h"
#include "toolkit/controls/frames/FrameShading.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/vector/GradientRamp.h"
#include "toolkit/gfx/vector/VectorRenderer.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::test {
namespace {

using namespace toolkit::controls;
using toolkit::gfx::TDIB;
using platform::TColor;

constexpr TColor Slate{3880753}; // red 49, green 55, blue 59

TBtnFrameDesc Sober(float w, float h, float level) {
    TBtnFrameDesc d;
    d.Color = Slate;
    d.BackColor = Slate;
    d.Level = level;
    d.Rect = {0, 0, w, h};
    d.Style = FS_Sober;
    d.BorderStyleEx = bsxSingle | bsxOpaque;
    return d;
}

uint32_t Rgb(TColor c) { return platform::ColorBits(c) & 0xFFFFFF; }

// The colour a brightness ramp of the colour gives a pixel at height y (its centre) on a
// vertical gradient from y0 to y1, worked out from the ramp's definition: entry
// floor(256 t), its position reshaped by the curvature, the offset added to each channel and
// the 8-bit result rounded as the table stores it.
uint32_t RampPixel(TColor c, double p, double q, double curvature, double y0, double y1, int32_t y) {
    const double t = (y + 0.5 - y0) / (y1 - y0);
    const int32_t entry = std::clamp(int32_t(std::floor(256 * t)), 0, 255);
    const double x = toolkit::gfx::ReshapeRampPosition(entry / 255.0, curvature, 0);
    const double k = p + (q - p) * x;
    auto channel = [&](uint32_t v) {
        const int32_t stored = platform::RoundHalfEven(std::clamp(v + k, 0.0, 255.0) * 128);
        return uint32_t((stored + 64) >> 7);
    };
    using namespace toolkit::gfx;
    return 0xFF000000u | channel(RedOf(c)) << 16 | channel(GreenOf(c)) << 8 | channel(BlueOf(c));
}

TEST(BtnFramePainter, ASoberButtonAtRestTakesItsBorderFromTheBackgroundAndShadesItsBody) {
    TBtnFrameDesc d = Sober(60, 22, 0);
    const TFrameShading sh = FrameShading(d);
    EXPECT_NEAR(sh.F, 0.807, 0.0005);
    EXPECT_NEAR(sh.J, 14.85, 0.005);  // the rim at the top
    EXPECT_NEAR(sh.M, -4.84, 0.005);  // and at the bottom
    EXPECT_NEAR((sh.I + 9) * sh.F, 3.23, 0.005);
    EXPECT_NEAR((sh.I - 9) * sh.F, -11.30, 0.005);
    const TFrameBorder bd = FrameBorder(d, sh);
    EXPECT_EQ(Rgb(bd.B), 2828065u); // the background lowered by 16
    EXPECT_EQ(bd.D, 1);

    TDIB dib = TDIB::CreateSized(60, 22);
    DrawBtnFrame(d, dib);
    // The border fills the outer pixel row; the body starts below it.
    EXPECT_EQ(dib.PixelAt(30, 0), toolkit::gfx::ToPixelColour(TColor{2828065}));
    EXPECT_EQ(dib.PixelAt(30, 21), toolkit::gfx::ToPixelColour(TColor{2828065}));
    // Inside the rim the fill ramp runs over the outline's rectangle (inset by 2) widened
    // by half the band: from y = 1.5 to 20.5.
    for (int32_t y : {4, 10, 17})
        EXPECT_EQ(dib.PixelAt(30, y), RampPixel(Slate, 4 * sh.F, -14 * sh.F, 0.1, 1.5, 20.5, y)) << y;
    // The rim is brighter at the top than at the bottom.
    EXPECT_GT(dib.PixelAt(30, 1) & 0xFF, dib.PixelAt(30, 20) & 0xFF);
    // The content rectangle: inset by the border and the pixel unit, grown back by the unit.
    EXPECT_NEAR(d.Rect.Left, 1, 1e-4);
    EXPECT_NEAR(d.Rect.Bottom, 21, 1e-4);
}

TEST(BtnFramePainter, ASoberButtonDownIsDarkerWithAWiderBandAndWeakerBorderContrast) {
    TBtnFrameDesc up = Sober(60, 22, 0), down = Sober(60, 22, 1);
    const TFrameShading sh = FrameShading(down);
    EXPECT_FLOAT_EQ(sh.W, 1.1f);
    EXPECT_EQ(sh.K, 35);
    EXPECT_NEAR(sh.J, -18 * 0.80703, 0.001);
    EXPECT_NEAR(sh.M, -22 * 0.80703, 0.001);
    // Against the body shifted by round(M) = -18 the border keeps only K = 35 of contrast:
    // it is 22 below the background, 4 below the body's bottom.
    EXPECT_EQ(Rgb(FrameBorder(down, sh).B), Rgb(toolkit::gfx::MakeColour(27, 33, 37)));

    TDIB a = TDIB::CreateSized(60, 22), b = TDIB::CreateSized(60, 22);
    DrawBtnFrame(up, a);
    DrawBtnFrame(down, b);
    // The fill ramp runs from -4F to -16F (curvature 0.2) over y = 1.45 .. 20.55.
    for (int32_t y : {4, 10, 17})
        EXPECT_EQ(b.PixelAt(30, y), RampPixel(Slate, -4 * sh.F, -16 * sh.F, 0.2, 2.1 - 0.55, 19.9 + 0.55, y)) << y;
    int64_t sumUp = 0, sumDown = 0;
    for (int32_t y = 1; y < 21; ++y)
        for (int32_t x = 1; x < 59; ++x) {
            sumUp += a.PixelAt(x, y) & 0xFF;
            sumDown += b.PixelAt(x, y) & 0xFF;
        }
    EXPECT_LT(sumDown, sumUp);
}

TEST(BtnFramePainter, AComboBrightensItsRimAndFadesItsBorderWhileOpen) {
    TBtnFrameDesc d = Sober(80, 22, 0);
    d.Style = FS_SoberCombo;
    TFrameShading sh = FrameShading(d);
    EXPECT_NEAR(sh.J, 43.44 * sh.F, 1e-4);
    EXPECT_NEAR(sh.M, 19.7 * sh.F, 1e-4);
    EXPECT_EQ(sh.K, 50);
    EXPECT_EQ(sh.KBack, 50);
    d.Level = 1;
    sh = FrameShading(d);
    EXPECT_NEAR(sh.J, (16 + 43.44) * sh.F, 1e-4);
    EXPECT_NEAR(sh.M, (16 + 19.7) * sh.F, 1e-4);
    TDIB dib = TDIB::CreateSized(80, 22);
    const TColor border = FrameBorder(d, sh).B;
    DrawBtnFrame(d, dib);
    // The border runs from B at the top of the frame to the colour lowered by round(48F) =
    // 39 at its bottom, on an exponential ramp: the bottom row's centre (21.5 of 22) takes
    // entry 250.
    EXPECT_EQ(dib.PixelAt(40, 0) & 0xFFFFFF, toolkit::gfx::ToPixelColour(border) & 0xFFFFFF);
    const double x = toolkit::gfx::ReshapeRampPosition(250 / 255.0, 1, toolkit::gfx::rfExponential);
    const double red = toolkit::gfx::RedOf(border) + (49 - 39 - double(toolkit::gfx::RedOf(border))) * x;
    EXPECT_EQ(int32_t((dib.PixelAt(40, 21) >> 16) & 0xFF), platform::RoundHalfEven(red));
}

// The outline styles draw one band that moves in by a pixel unit and fades with the level.
TEST(BtnFramePainter, OutlineStylesMoveInAndFadeWithTheLevel) {
    struct TCase {
        TBtnFrameStyle Style;
        float Level;
        uint32_t Row0Alpha, Row1Alpha;
    };
    const TCase cases[] = {
        {FS_SoberOutlineTransparent, 0, 0, 0},      // nothing at rest
        {FS_SoberOutlineTransparent, 0.5f, 64, 128}, // half a unit in, half opaque
        {FS_SoberOutlineTransparent, 1, 0, 255},     // one unit in, opaque
        {FS_SoberOutline, 0, 255, 153},              // 1.6 wide; fades out as the level rises
        {FS_SoberOutline, 1, 0, 95},
        {FS_SoberOutlineColor, 0.5f, 128, 255},      // always opaque
        {FS_SoberOutlineFill, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        TBtnFrameDesc d;
        d.Color = TColor{0x30C0E0};
        d.Rect = {0, 0, 40, 20};
        d.Style = c.Style;
        d.Level = c.Level;
        d.BorderStyleEx = bsxDouble;
        TDIB dib = TDIB::CreateSized(40, 20);
        DrawBtnFrame(d, dib);
        const std::string what = std::to_string(c.Style) + " at " + std::to_string(c.Level);
        EXPECT_NEAR(int32_t(dib.PixelAt(20, 0) >> 24), int32_t(c.Row0Alpha), 1) << what;
        EXPECT_NEAR(int32_t(dib.PixelAt(20, 1) >> 24), int32_t(c.Row1Alpha), 1) << what;
        // The content rectangle is given even when nothing is drawn: inset by u, grown by u.
        EXPECT_NEAR(d.Rect.Left, 0, 1e-4) << what;
        EXPECT_NEAR(d.Rect.Right, 40, 1e-4) << what;
    }
    // With no border flags an outline style draws nothing and keeps its rectangle.
    TBtnFrameDesc d;
    d.Color = TColor{0x30C0E0};
    d.Rect = {3, 4, 40, 20};
    d.Style = FS_SoberOutline;
    TDIB dib = TDIB::CreateSized(40, 20);
    DrawBtnFrame(d, dib);
    EXPECT_EQ(dib.PixelAt(20, 4), 0u);
    EXPECT_EQ(d.Rect, (toolkit::gfx::TRectF{3, 4, 40, 20}));
}

TEST(BtnFramePainter, ADigitWheelFrameHasFullyRoundedEndsInsetByItsBorderAndBand) {
    TBtnFrameDesc d;
    d.Color = Slate;
    d.BackColor = TColor{0x2A2622};
    d.Rect = {0, 0, 40, 25};
    d.Corners = AllCorners(BC_Cushion_Light_H);
    d.Style = FS_DigiWheel;
    d.BorderStyleEx = bsxSingle | bsxOpaque | bsxMiter;
    TDIB dib = TDIB::CreateSized(40, 25);
    DrawBtnFrame(d, dib);
    // The path: 36 x 21 from (2, 2); each corner rx 4.2, ry 10.5, tension 0 (the control
    // points on the corner points).
    EXPECT_EQ(dib.Renderer().Path().ToText(),
              "M 2 12.5 C 2 2 2 2 6.2 2 L 33.8 2 C 38 2 38 2 38 12.5 C 38 23 38 23 33.8 23 L 6.2 23 C 2 23 2 23 2 12.5 Z");
    const TFrameCornerGeometry g = BuildFrameCorners(d.Corners, {2, 2, 38, 23}, toolkit::gfx::UnscaledMetrics());
    EXPECT_FLOAT_EQ(g.Corners[0].RadiusX, 4.2f);
    EXPECT_FLOAT_EQ(g.Corners[0].RadiusY, 10.5f);
    EXPECT_EQ(g.Corners[0].Tension, 0.0f);
    // The content rectangle is inset by 1.
    EXPECT_NEAR(d.Rect.Left, 1, 1e-4);
    EXPECT_NEAR(d.Rect.Top, 1, 1e-4);
    EXPECT_NEAR(d.Rect.Right, 39, 1e-4);
    EXPECT_NEAR(d.Rect.Bottom, 24, 1e-4);
    EXPECT_EQ(dib.Renderer().LineJoin(), toolkit::gfx::TLineJoin::Round); // restored
}

TEST(BtnFramePainter, ARelativelyRoundedComboOf22PixelsHasCornersOfNineSixteenths) {
    TBtnFrameDesc d = Sober(80, 22, 0);
    d.Style = FS_SoberCombo;
    d.BorderStyleEx = bsxSingle;
    d.Corners = AllCorners(BC_Rounded_Rel_Light);
    TDIB dib = TDIB::CreateSized(80, 22);
    DrawBtnFrame(d, dib);
    // The outline's rectangle is 18 high: the radius is 9 / 16.
    const std::string path = dib.Renderer().Path().ToText();
    EXPECT_EQ(path.substr(0, path.find(" L")), "M 2 2.5625 C 2 2.2518 2.2518 2 2.5625 2");
}

TEST(BtnFramePainter, ABlackFrameOnGreyGetsAnOpaqueBlackBorder) {
    TBtnFrameDesc d = Sober(40, 20, 0);
    d.Color = TColor{0};
    d.BackColor = TColor{0x808080};
    d.BorderStyleEx = bsxSingle;
    const TFrameBorder bd = FrameBorder(d, FrameShading(d));
    EXPECT_EQ(platform::ColorBits(bd.B), 0xFF000000u);
    // A reference of luminance 0 is divided by 1 and the alpha capped.
    EXPECT_EQ(platform::ColorBits(FrameBorderColour(TColor{0}, TColor{0}, 60, 60, false)), 0u);
}

// The three ramp shapes at work: the digit wheel's glowing rim holds its glow over the first
// 179 entries and falls exponentially to M; the sunken body is smoothed.
TEST(BtnFramePainter, TheDigitWheelGlowsExponentiallyAndTheSunkenBodyIsSmoothed) {
    using namespace toolkit::gfx;
    TBtnFrameDesc d = Sober(40, 25, 1);
    d.Style = FS_DigiWheel;
    d.Glow = 1;
    d.Corners = AllCorners(BC_Cushion_Light_H);
    TDIB dib = TDIB::CreateSized(40, 25);
    const TFrameShading sh = FrameShading(d);
    DrawBtnFrame(d, dib);
    const TGradientTable& band = dib.Renderer().Paint(ptBand).Table;
    // M + (16 L - M + 16) g^2 = 32 at L = 1, g = 1: the colour raised by 32.
    auto red = [](const TGradientEntry& e) { return e.R / 128.0; };
    EXPECT_DOUBLE_EQ(red(band[0]), 49 + 32);
    EXPECT_DOUBLE_EQ(red(band[178]), 49 + 32);
    for (int32_t i : {179, 200, 230, 255}) {
        const double x = ReshapeRampPosition((i - 179) / 76.0, -1.5, rfExponential);
        EXPECT_NEAR(red(band[size_t(i)]), 81 + (49 + sh.M - 81) * x, 0.5 / 128) << i;
    }

    d = Sober(40, 25, 0.5f);
    d.Style = FS_SoberSunken;
    const TFrameShading sunken = FrameShading(d);
    DrawBtnFrame(d, dib);
    const TGradientTable& fill = dib.Renderer().Paint(ptFill).Table;
    const double p = 6 * sunken.F - 2 * sunken.F, q = -2 * sunken.F;
    for (int32_t i : {0, 64, 128, 255}) {
        const double x = ReshapeRampPosition(i / 255.0, 0, rfSmoothed);
        EXPECT_NEAR(red(fill[size_t(i)]), 49 + p + (q - p) * x, 0.5 / 128) << i;
    }
}

// FS_SoberOutlineFill fills the inside with BackColor as its outline fades in, so the
// switched-on look is a filled frame (a band of negative width would leave only a thin ring
// hidden under the outline).
TEST(BtnFramePainter, AnOutlineFillFrameFillsItsInsideWithTheBackColourAsItFadesIn) {
    for (float level : {0.5f, 1.0f}) {
        TBtnFrameDesc d;
        d.Color = TColor{0xF0A040};
        d.BackColor = TColor{0x503820};
        d.Rect = {0, 0, 40, 20};
        d.Style = FS_SoberOutlineFill;
        d.Level = level;
        d.BorderStyleEx = bsxDouble;
        TDIB dib = TDIB::CreateSized(40, 20);
        DrawBtnFrame(d, dib);
        const uint32_t alpha = uint32_t(platform::RoundHalfEven(255 * level));
        const uint32_t expected = toolkit::gfx::ToPixelColour(d.BackColor, 255);
        const uint32_t centre = dib.PixelAt(20, 10);
        EXPECT_EQ(centre >> 24, alpha) << level;
        EXPECT_NEAR(int32_t((centre >> 16) & 0xFF), int32_t(((expected >> 16) & 0xFF) * alpha / 255), 1) << level;
    }
}

// Every vector style draws, and draws again without allocating, at both scales.
TEST(BtnFramePainter, ARepaintAllocatesNothing) {
    QUILLON_SKIP_UNLESS_COUNTING_ALLOCATIONS();
    toolkit::gfx::TDispMetrics twice;
    twice.SetPPI(192, 192);
    const toolkit::gfx::TDispMetrics* scales[] = {&toolkit::gfx::UnscaledMetrics(), &twice};
    for (const toolkit::gfx::TDispMetrics* m : scales) {
        TDIB dib = TDIB::CreateSized(200, 60);
        for (int32_t style = FS_Sober; style < BtnFrameStyleCount; ++style)
            for (float level : {0.0f, 0.5f, 1.0f}) {
                TBtnFrameDesc d = Sober(200, 60, level);
                d.Style = TBtnFrameStyle(style);
                d.ExtraColor = TColor{0x2060D0};
                d.Glow = 0.5f;
                d.Metrics = m;
                d.BorderStyleEx = bsxDouble | bsxGradient | bsxMiter;
                d.Corners = AllCorners(BC_Rounded_Full);
                TBtnFrameDesc again = d;
                DrawBtnFrame(d, dib);
                const uint64_t before = AllocationsOnThisThread();
                DrawBtnFrame(again, dib);
                EXPECT_EQ(AllocationsOnThisThread() - before, 0u) << "style " << style << " level " << level;
            }
    }
}

// Descriptions no caller should make still return without harm.
TEST(BtnFramePainter, SurvivesDegenerateDescriptions) {
    const float nan = std::nanf("");
    const toolkit::gfx::TRectF rects[] = {{0, 0, 0, 0}, {10, 10, 2, 2}, {nan, 0, 10, 10}, {0, 0, 1e9f, 3}, {-5, -5, 3, 3}};
    TDIB dib = TDIB::CreateSized(16, 16);
    for (const toolkit::gfx::TRectF& r : rects)
        for (int32_t style = 0; style <= BtnFrameStyleCount; ++style)
            for (int32_t corner : {0, int32_t(BC_Arrow_In_H), int32_t(BC_Skew_V), 200}) {
                TBtnFrameDesc d = Sober(0, 0, nan);
                d.Rect = r;
                d.Style = TBtnFrameStyle(style);
                d.Corners = AllCorners(TBtnCornerStyle(corner));
                d.BorderStyleEx = 0xFFFF;
                d.Glow = 7;
                d.Flash = -3;
                DrawBtnFrame(d, dib);
            }
    SUCCEED();
}

} // namespace
} // namespace quillon::test
