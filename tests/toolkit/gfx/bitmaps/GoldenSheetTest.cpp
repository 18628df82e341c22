// The golden sheet: every shape, gradient, blend mode and transfer of the bitmap on one
// image, compared exactly with tests/golden/gfx-sheet.png. Each panel is drawn through a
// moved origin and a clip, as controls draw, so the sheet also shows that nothing leaks.
#include <gtest/gtest.h>

#include "tests/toolkit/GoldenImage.h"
#include "toolkit/gfx/bitmaps/DIB.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

constexpr uint32_t Background = 0xFF24272B;
constexpr uint32_t PanelTop = 0xFF3A3F45, PanelBottom = 0xFF30343A;
constexpr uint32_t Light = 0xFF4B5158, Dark = 0xFF1B1D20;
constexpr uint32_t Orange = 0xFFF0A030, Blue = 0xFF3A8EE6, Green = 0xFF4CC38A, Red = 0xFFE5534B;
constexpr uint32_t White = 0xFFF2F2F2, Purple = 0xFFA371F7, Grey = 0xFF8B949E;

constexpr int32_t PanelW = 130, PanelH = 110, Gap = 10;

// Draws one panel: background, frame, then `content` with the origin on the panel's inside.
template <class F>
void Panel(TDIB& dib, int32_t column, int32_t row, F content) {
    const int32_t x = Gap + column * (PanelW + Gap), y = Gap + row * (PanelH + Gap);
    dib.GradientRect({x, y, x + PanelW, y + PanelH}, PanelTop, PanelBottom);
    dib.Frame3D({x, y, x + PanelW, y + PanelH}, Light, Dark);
    const TRect saved = dib.ClipRect();
    dib.ClipTo({x + 1, y + 1, x + PanelW - 1, y + PanelH - 1});
    dib.MoveOrigin(x, y);
    content(dib);
    dib.MoveOrigin(-x, -y);
    dib.SetClipRect(saved);
    dib.SetBlendMode(BlendNormal);
}

TDIB Sheet() {
    TDIB dib = TDIB::CreateSized(Gap + 4 * (PanelW + Gap), Gap + 3 * (PanelH + Gap));
    dib.FillRect({0, 0, dib.Width(), dib.Height()}, Background);

    // Gradients: plain, squared, outside ends, and a translucent one over the panel.
    Panel(dib, 0, 0, [](TDIB& d) {
        d.GradientRect({10, 10, 120, 32}, 0xFF1E4F8C, 0xFF4FB0E8);
        d.GradientRect({10, 38, 120, 60}, 0xFFF0A030, 0xFFB8322A, 256, grSquared);
        d.GradientRect({10, 66, 120, 88}, 0xFF101214, 0xFFE6E6E6, 256, grOutsideEnds);
        // Scaling by (256 - alpha) / 256 and adding rounds an opaque alpha down a little.
        d.GradientRect({60, 20, 110, 100}, 0xFFFFFFFF, 0xFF000000, 96);
        d.MakeOpaque({60, 20, 110, 100});
    });
    // Patterns: checkerboard and stripes, the second moved by the dither offset.
    Panel(dib, 1, 0, [](TDIB& d) {
        d.FillPattern({10, 10, 58, 100}, 0xFF505860, 0xFF3A4046, 0, fpChecker);
        d.FillPattern({68, 10, 120, 52}, 0xFF4CC38A, 0xFF2E7D57, 0xFF3A4046, fpStripes);
        d.SetDitherOffset(2, 0);
        d.FillPattern({68, 58, 120, 100}, 0xFF3A8EE6, 0xFF1E4F8C, 0xFF3A4046, fpStripes);
        d.ResetDither();
    });
    // Discs at fractional centres, from 1.5 to 20 pixels, one translucent over the others.
    Panel(dib, 2, 0, [](TDIB& d) {
        d.FillCircle(16.3f, 20.7f, 0, 1.5f, White, 1);
        d.FillCircle(28.5f, 20.5f, 0, 3.0f, White, 1);
        d.FillCircle(46.2f, 20.9f, 0, 5.5f, White, 1);
        d.FillCircle(72.0f, 22.0f, 0, 9.0f, Orange, 1);
        d.FillCircle(104.4f, 26.1f, 0, 14.0f, Blue, 1);
        d.FillCircle(40.0f, 72.0f, 0, 24.0f, Green, 1);
        d.FillCircle(70.0f, 74.0f, 0, 20.0f, Red, 0.6f);
        d.FillCircle(102.5f, 78.5f, 0, 12.25f, Purple, 0.85f);
    });
    // Rings: thin (span method), thick (per pixel), nested, and LCD-filtered.
    Panel(dib, 3, 0, [](TDIB& d) {
        d.FillCircle(34.0f, 34.0f, 19.0f, 22.0f, Orange, 1);
        d.FillCircle(34.0f, 34.0f, 8.0f, 16.0f, Blue, 1);
        d.FillCircle(34.0f, 34.0f, 0, 5.0f, White, 1);
        d.FillCircle(96.5f, 34.5f, 10.0f, 22.0f, Green, 0.8f);
        d.FillCircleLCD(34.0f, 84.0f, 11.0f, 14.0f, White, 1);
        d.FillCircle(96.0f, 84.0f, 12.5f, 14.0f, Purple, 1);
        d.FillCircle(96.0f, 84.0f, 6.0f, 8.5f, Purple, 0.5f);
    });

    // Rounded rectangles: radii, corner sets, alpha.
    Panel(dib, 0, 1, [](TDIB& d) {
        d.FillRoundRect({10, 10, 60, 40}, 4, Blue, 256);
        d.FillRoundRect({70, 10, 120, 40}, 12, Orange, 256, crTopLeft | crBottomRight);
        d.FillRoundRect({10, 50, 60, 100}, 100, Green, 256); // the radius stops at half the side
        d.FillRoundRect({40, 60, 110, 96}, 9, White, 140);
        d.FillRoundRect({70, 48, 120, 58}, 5, Red, 256);
    });
    // Fractional rectangles: a bar chart at quarter-pixel heights, with the four gammas.
    Panel(dib, 1, 1, [](TDIB& d) {
        for (int32_t i = 0; i < 12; ++i) {
            const float left = 10.5f + float(i) * 9.2f;
            const float top = 96.0f - (8.0f + float((i * 37) % 70) + float(i % 4) * 0.25f);
            d.FillRectF({left, top, left + 6.6f, 100.0f}, i % 2 ? Blue : 0xFF5AA7F0, 256, i % 4);
        }
        d.FillRectF({10.25f, 10.5f, 120.75f, 12.25f}, Orange, 256, 0);
        d.FillRectF({10.0f, 14.6f, 120.0f, 15.4f}, White, 200, 3);
    });
    // Thick lines: a fan of widths and the three cap settings.
    Panel(dib, 2, 1, [](TDIB& d) {
        static constexpr float Ends[7][2] = {{120, 12}, {118, 30}, {110, 50}, {96, 66}, {78, 78}, {58, 84}, {40, 86}};
        for (int32_t i = 0; i < 7; ++i)
            d.DrawLineAA(12.0f, 12.0f, Ends[i][0], Ends[i][1], 0.5f + 0.5f * float(i), i % 2 ? Green : White, 1.0f);
        d.DrawLineAA(16.0f, 98.0f, 50.0f, 98.0f, 5.0f, Orange, 1.0f, 0);
        d.DrawLineAA(62.0f, 98.0f, 90.0f, 98.0f, 5.0f, Orange, 1.0f, 255u << 8);
        d.DrawLineAA(100.0f, 98.0f, 120.0f, 98.0f, 5.0f, Orange, 0.6f, (255u << 8) | (255u << 24));
    });
    // Glows: a knob-like glow ring around a disc, fade rings soft and sharp.
    Panel(dib, 3, 1, [](TDIB& d) {
        d.GlowRing(36.0f, 40.0f, 16.0f, 32.0f, Orange, 0.9f, 6.0f);
        d.FillCircle(36.0f, 40.0f, 0, 16.0f, 0xFF2A2E33, 1);
        d.FillCircle(36.0f, 40.0f, 13.0f, 16.0f, Orange, 1);
        d.FadeRing(98.0f, 30.0f, 6.0f, 20.0f, Blue, 1.0f, false);
        d.FadeRing(98.0f, 80.0f, 0.0f, 20.0f, White, 1.0f, true);
        d.GlowRing(36.0f, 92.0f, 2.0f, 14.0f, Green, 1.0f, 1.0f);
    });

    // The forms' top glow (add mode) and patterned rings, as knob caps use them.
    Panel(dib, 0, 2, [](TDIB& d) {
        d.SetBlendMode(BlendAdd);
        d.GlowEllipse(65.0f, 1.0f, 64.0f, 0.5f, 0xFF303030, 1.0f, 1.0f);
        d.SetBlendMode(BlendNormal);
        d.FillPatternRing(36.0f, 64.0f, 18.0f, 26.0f, Blue, 1.0f, rpSegments, 12, 0.0f);
        d.FillCircle(36.0f, 64.0f, 0, 12.0f, Grey, 1);
        d.FillPatternRing(96.0f, 64.0f, 0.0f, 26.0f, Orange, 1.0f, rpWave, 6, 0.25f);
        d.FillCircle(96.0f, 64.0f, 0, 6.0f, White, 1);
    });
    // Blend modes: additive primaries, subtraction from white, one channel.
    Panel(dib, 1, 2, [](TDIB& d) {
        d.FillRect({4, 4, 126, 106}, 0xFF000000);
        d.SetBlendMode(BlendAdd);
        d.FillCircle(30.0f, 30.0f, 0, 18.0f, 0xFFE01010, 1);
        d.FillCircle(48.0f, 30.0f, 0, 18.0f, 0xFF10E010, 1);
        d.FillCircle(39.0f, 45.0f, 0, 18.0f, 0xFF1010E0, 1);
        d.SetBlendMode(BlendNormal);
        d.FillRect({70, 8, 122, 66}, 0xFFF2F2F2);
        d.SetBlendMode(BlendSubtract);
        d.FillCircle(88.0f, 28.0f, 0, 14.0f, 0x0000A0E0, 1); // alpha 0: the alpha byte stays
        d.FillCircle(104.0f, 46.0f, 0, 14.0f, 0x00E0A000, 1);
        d.SetBlendMode(BlendChannel);
        d.SetChannel(2);
        d.FillRect({8, 74, 122, 102}, 0xFFFFFFFF, 256);
        d.SetChannel(0);
        d.FillCircle(65.0f, 88.0f, 0, 12.0f, 0xFFFFFFFF, 1);
        d.SetBlendMode(BlendNormal);
    });
    // Compositing: a premultiplied sprite over a checkerboard at alpha 256 and 128; an opaque
    // tile of it mixed at -128 and at constant alpha 200, and copied; the sprite faded to half
    // by ScaleColours (every channel, as a popup window fades) and blended.
    Panel(dib, 2, 2, [](TDIB& d) {
        d.FillPattern({6, 6, 124, 104}, 0xFF5A6068, 0xFF40454C, 0, fpChecker);
        TDIB sprite = TDIB::CreateSized(36, 36);
        sprite.FillCircle(18.0f, 18.0f, 0, 16.0f, 0xFFF0A030, 1);
        sprite.FillCircle(18.0f, 18.0f, 0, 9.0f, 0x80000000, 1);
        sprite.FillCircle(13.0f, 13.0f, 0, 4.0f, 0xC0C0C0C0, 1);
        TDIB tile = TDIB::CreateSized(36, 36);
        tile.FillRect({0, 0, 36, 36}, 0xFF1E4F8C);
        sprite.BlendTo(tile, 0, 0, {0, 0, 36, 36}, 256);
        sprite.BlendTo(d, 6, 10, {0, 0, 36, 36}, 256);
        sprite.BlendTo(d, 47, 10, {0, 0, 36, 36}, 128);
        tile.BlendTo(d, 88, 10, {0, 0, 36, 36}, -128);
        tile.BlendConstTo(d, 6, 60, {0, 0, 36, 36}, 200);
        tile.CopyTo(d, 47, 60, {0, 0, 36, 36});
        TDIB faded = sprite;
        faded.ScaleColours({0, 0, 36, 36}, 0.5);
        faded.BlendTo(d, 88, 60, {0, 0, 36, 36}, 256);
    });
    // Resampling: a 10 x 10 picture up by 3.5 (nearest, Lanczos) and a large one down (super).
    Panel(dib, 3, 2, [](TDIB& d) {
        TDIB small = TDIB::CreateSized(10, 10);
        small.FillRect({0, 0, 10, 10}, 0xFF1E4F8C);
        small.FillCircle(4.5f, 4.5f, 0, 3.5f, 0xFFF0A030, 1);
        small.DrawLineAA(0.0f, 9.0f, 9.0f, 0.0f, 0.6f, White, 1);
        small.StretchTo(d, {6, 6, 41, 41}, {0, 0, 10, 10}, 3.5, 3.5, 6, 6, InterNearest);
        small.StretchTo(d, {47, 6, 82, 41}, {0, 0, 10, 10}, 3.5, 3.5, 47, 6, InterLanczos);
        // With a zero border the edges fade out into transparency: composed over the panel.
        TDIB faded = TDIB::CreateSized(41, 41);
        small.StretchTo(faded, {0, 0, 41, 41}, {0, 0, 10, 10}, 3.5, 3.5, 3, 3, InterLanczos | InterZeroBorder);
        faded.BlendTo(d, 85, 3, {0, 0, 41, 41}, 256);
        TDIB big = TDIB::CreateSized(160, 100);
        for (int32_t by = 0; by < 100; by += 10)
            for (int32_t bx = 0; bx < 160; bx += 10)
                big.FillRect({bx, by, bx + 10, by + 10}, ((bx + by) / 10) % 2 ? 0xFF5A6068 : 0xFF40454C);
        big.FillCircle(80.0f, 50.0f, 30.0f, 45.0f, 0xFF4CC38A, 1);
        big.StretchTo(d, {6, 48, 124, 104}, {0, 0, 160, 100}, 118.0 / 160, 56.0 / 100, 6, 48, InterSuper);
    });
    return dib;
}

TEST(GoldenSheet, ShapesGradientsAndBlendModes) {
    const TDIB sheet = Sheet();
    // Every panel keeps the sheet opaque, so it can be looked at as it is.
    for (int32_t y = 0; y < sheet.Height(); ++y)
        for (int32_t x = 0; x < sheet.Width(); ++x) ASSERT_EQ(sheet.PixelAt(x, y) >> 24, 255u) << x << "," << y;
    EXPECT_TRUE(MatchesGolden(sheet, "gfx-sheet"));
}

} // namespace
} // namespace quillon::test
