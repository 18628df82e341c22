// The vector renderer as a bitmap's user sees it: attach pixels, set the clip and the origin
// translation, build a path, set paints, draw, and look at the pixels. Exact numbers where the
// arithmetic fixes them (the coverage of straight edges, the compositing formula, gradient
// indices), invariants where it does not (clipping, banding, transforms).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/toolkit/gfx/vector/VectorTestSupport.h"
#include "toolkit/gfx/vector/GradientRamp.h"
#include "toolkit/gfx/vector/StyledRect.h"
#include "toolkit/gfx/vector/VectorBlend.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

constexpr uint32_t White = 0xFFFFFFFF;

void Rectangle(TVectorRenderer& r, double l, double t, double rr, double b) {
    r.BeginPath();
    r.MoveTo(l, t);
    r.LineTo(rr, t);
    r.LineTo(rr, b);
    r.LineTo(l, b);
    r.ClosePolygon();
}

TEST(VectorRenderer, StraightEdgesCoverExactlyTheirShareOfEachPixel) {
    // (2.25, 3.5) - (6.75, 5): columns 2 and 6 are three quarters covered, row 3 half, row 4
    // fully; the corners multiply.
    TPixelCanvas c(9, 7);
    Rectangle(c.Renderer, 2.25, 3.5, 6.75, 5.0);
    c.Renderer.SetFillColour(White);
    c.Renderer.Draw(rdFill);
    const std::vector<std::vector<int>> expected = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0},       {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 96, 128, 128, 128, 96, 0, 0}, {0, 0, 192, 255, 255, 255, 192, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0}};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(int(c.At(x, y) & 255), expected[y][x]) << "pixel " << x << ", " << y;
    // Opaque white over transparent black: every channel the coverage, alpha too.
    EXPECT_EQ(c.At(2, 3), 0x60606060u);
    EXPECT_EQ(c.At(3, 4), White);
}

TEST(VectorRenderer, CompositesSourceOverWithOneRounding) {
    struct TCase {
        uint32_t Background;
        uint32_t Colour;
        double Left; // the rectangle's left edge in pixel 0 sets the coverage
        uint32_t Expected;
    };
    const TCase cases[] = {
        // Opaque colour, coverage 128 (half a pixel): d + (s - d) * 128 / 255 per channel.
        {0xFF0000FF, 0xFFFF0000, 0.5, 0xFF80007F},
        // Full coverage writes the colour itself.
        {0xFF123456, 0xFF654321, 0.0, 0xFF654321},
        // Half-transparent red over opaque white: premultiplied 128, then over.
        {0xFFFFFFFF, 0x80FF0000, 0.0, 0xFFFF7F7F},
        // Transparent colour: nothing.
        {0xFF123456, 0x00FFFFFF, 0.0, 0xFF123456},
        // Over transparent pixels the result is the premultiplied colour times coverage.
        {0x00000000, 0xFF3B3731, 0.75, 0x400F0E0C},
    };
    for (const TCase& t : cases) {
        TPixelCanvas c(2, 1, t.Background);
        Rectangle(c.Renderer, t.Left, 0, 1, 1);
        c.Renderer.SetFillColour(t.Colour);
        c.Renderer.Draw(rdFill);
        EXPECT_EQ(c.At(0, 0), t.Expected) << std::hex << t.Colour << " over " << t.Background;
        EXPECT_EQ(c.At(1, 0), t.Background);
    }
}

TEST(VectorRenderer, NothingIsWrittenOutsideTheClipBoxAndInsideItIsTheUnclippedImage) {
    auto draw = [](TVectorRenderer& r) {
        r.BeginPath();
        r.AddEllipse(30.3, 28.7, 25, 21, 1);
        r.SetFillColour(0xFF2040C0);
        r.Draw(rdFill);
        r.SetBandColour(0xC0FFFFFF);
        r.SetBandWidth(1.5, 3);
        r.Draw(rdBand);
    };
    TPixelCanvas full(64, 64, 0x11111111);
    draw(full.Renderer);
    for (const TClipBox clip : {TClipBox{7, 9, 33, 40}, TClipBox{0, 30, 64, 31}, TClipBox{40, 0, 64, 64},
                                TClipBox{-5, -5, 20, 20}, TClipBox{50, 50, 40, 40}}) {
        TPixelCanvas c(64, 64, 0x11111111);
        c.Renderer.SetClipBox(clip.Left, clip.Top, clip.Right, clip.Bottom);
        draw(c.Renderer);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
                ASSERT_EQ(c.At(x, y), inside ? full.At(x, y) : 0x11111111u) << x << ", " << y;
            }
    }
}

TEST(VectorRenderer, TallShapesDrawnInBandsMatchTheirStripsDrawnAlone) {
    // A shape taller than many bands, drawn whole, equals the same shape drawn as horizontal
    // strips through clip boxes that cut it at rows a band would not: row boundaries of an
    // edge lie where the whole edge puts them.
    auto draw = [](TVectorRenderer& r) {
        r.BeginPath();
        r.MoveTo(10.3, 2.2);
        r.CubicCurveTo(140, 20, -30, 180, 70.7, 297.9);
        r.LineTo(5.5, 250.25);
        r.QuadCurveTo(60, 130, 10.3, 2.2);
        r.ClosePolygon();
        r.SetFillColour(White);
        r.Draw(rdFill);
    };
    TPixelCanvas whole(100, 300);
    draw(whole.Renderer);
    TPixelCanvas strips(100, 300);
    for (int top = 0; top < 300; top += 37) {
        strips.Renderer.SetClipBox(0, top, 100, top + 37);
        draw(strips.Renderer);
    }
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(whole.At(x, y), strips.At(x, y)) << x << ", " << y;
}

TEST(VectorRenderer, BottomUpBuffersAreAddressedThroughANegativeStride) {
    auto draw = [](TVectorRenderer& r) {
        r.BeginPath();
        r.AddEllipse(12.3, 7.7, 9, 5, 1);
        r.SetFillColour(0xFF80C040);
        r.Draw(rdFill);
    };
    TPixelCanvas topDown(24, 16);
    draw(topDown.Renderer);
    std::vector<uint32_t> bottomUp(24 * 16, 0);
    TVectorRenderer r;
    r.Attach(reinterpret_cast<uint8_t*>(bottomUp.data() + 15 * 24), 24, 16, -24 * 4);
    draw(r);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(bottomUp[size_t(15 - y) * 24 + x], topDown.At(x, y)) << x << ", " << y;
}

TEST(VectorRenderer, FillRulesDecideOverlaps) {
    TPixelCanvas nonZero(40, 20), evenOdd(40, 20);
    for (TPixelCanvas* c : {&nonZero, &evenOdd}) {
        c->Renderer.BeginPath();
        c->Renderer.AddEllipse(14, 10, 8, 8, 1);
        c->Renderer.AddEllipse(24, 10, 8, 8, 1);
        c->Renderer.SetFillColour(White);
    }
    evenOdd.Renderer.SetFillRule(TFillRule::EvenOdd);
    nonZero.Renderer.Draw(rdFill);
    evenOdd.Renderer.Draw(rdFill);
    EXPECT_EQ(nonZero.At(19, 10), White); // in both discs
    EXPECT_EQ(evenOdd.At(19, 10), 0u);
    EXPECT_EQ(evenOdd.At(9, 10), White); // in one disc only
    // Opposite directions make a hole under either rule.
    TPixelCanvas ring(30, 30);
    ring.Renderer.AddEllipse(15, 15, 12, 12, 1);
    ring.Renderer.AddEllipse(15, 15, 6, 6, 0);
    ring.Renderer.SetFillColour(White);
    ring.Renderer.Draw(rdFill);
    EXPECT_EQ(ring.At(14, 14), 0u);
    EXPECT_EQ(ring.At(15, 5), White);
}

TEST(VectorRenderer, WholePixelTranslationsMoveTheImageExactly) {
    auto draw = [](TVectorRenderer& r) {
        r.BeginPath();
        AddStyledRectPath(r, {2.3f, 3.6f, 25.1f, 19.9f, {{{5, 5, 1, 1}, {3, 6, 0.8f, 2}, {4, 4, 1, 5}, {0, 0, 1, 0}}}});
        r.SetFillColour(0xFF808080);
        r.Draw(rdFill);
        r.SetBandWidth(1, 1.70710678118);
        r.SetBandColour(0xFF000000);
        r.Draw(rdBand);
    };
    TPixelCanvas a(60, 50), b(60, 50);
    draw(a.Renderer);
    b.Renderer.Translate(17, 23);
    draw(b.Renderer);
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 43; ++x)
            ASSERT_EQ(a.At(x, y), b.At(x + 17, y + 23)) << x << ", " << y;
}

TEST(VectorRenderer, GammaReshapesPartialCoverage) {
    // A rectangle edge at x = 0.5 covers pixel 0 by 128/255; gamma 2 makes that
    // 255 (128/255)^2 = 64.25, gamma 0.5 makes it 180.6.
    for (const auto& [gamma, expected] : std::vector<std::pair<double, uint32_t>>{{1.0, 128}, {2.0, 64}, {0.5, 181}, {-3.0, 128}}) {
        TPixelCanvas c(2, 1);
        c.Renderer.SetGamma(gamma);
        Rectangle(c.Renderer, 0.5, 0, 2, 1);
        c.Renderer.SetFillColour(White);
        c.Renderer.Draw(rdFill);
        EXPECT_EQ(c.At(0, 0) & 255, expected) << "gamma " << gamma;
        EXPECT_EQ(c.At(1, 0), White);
    }
}

TEST(VectorRenderer, BandCoversFromAOutsideToBMinusAInside) {
    // A 20 x 20 square from (10, 10); band (2, 3): from 2 outside to 1 inside, so along the
    // top edge the rows 8 and 9 (outside) and 10 (inside) are covered, row 11 is not.
    TPixelCanvas c(40, 40);
    Rectangle(c.Renderer, 10, 10, 30, 30);
    c.Renderer.SetBandColour(White);
    c.Renderer.SetBandWidth(2, 3);
    c.Renderer.SetLineJoin(0);
    c.Renderer.Draw(rdBand);
    EXPECT_EQ(c.At(20, 7), 0u);
    EXPECT_EQ(c.At(20, 8), White);
    EXPECT_EQ(c.At(20, 10), White);
    EXPECT_EQ(c.At(20, 11), 0u);
    EXPECT_EQ(c.At(8, 8), White); // the miter fills the corner square
    // The same square drawn the other way round has the same outside.
    TPixelCanvas d(40, 40);
    Rectangle(d.Renderer, 10, 30, 30, 10);
    d.Renderer.SetBandColour(White);
    d.Renderer.SetBandWidth(2, 3);
    d.Renderer.SetLineJoin(0);
    d.Renderer.Draw(rdBand);
    EXPECT_EQ(c.Pixels, d.Pixels);
    // Round joins cut the corner: (8, 8) is beyond 2 from the corner point.
    TPixelCanvas e(40, 40);
    Rectangle(e.Renderer, 10, 10, 30, 30);
    e.Renderer.SetBandColour(White);
    e.Renderer.SetBandWidth(2, 3);
    e.Renderer.Draw(rdBand);
    EXPECT_LT(e.At(8, 8) & 255, 100u);
    // A band with both distances inside: (-1, 1) covers from 1 inside to 2 inside.
    TPixelCanvas f(40, 40);
    Rectangle(f.Renderer, 10, 10, 30, 30);
    f.Renderer.SetBandColour(White);
    f.Renderer.SetBandWidth(-1, 1);
    f.Renderer.Draw(rdBand);
    EXPECT_EQ(f.At(20, 10), 0u);
    EXPECT_EQ(f.At(20, 11), White);
    EXPECT_EQ(f.At(20, 12), 0u);
}

TEST(VectorRenderer, PointInPathUsesTheFillRuleInPathCoordinates) {
    TVectorRenderer r; // no pixels needed
    r.AddEllipse(50, 50, 40, 40, 1);
    r.AddEllipse(50, 50, 20, 20, 0);
    r.Translate(1000, 1000); // the transform does not move the test
    EXPECT_FALSE(r.PointInPath(50, 50));
    EXPECT_TRUE(r.PointInPath(50, 20));
    EXPECT_FALSE(r.PointInPath(50, 9));
    EXPECT_TRUE(r.PointInPath(50, 11));
    r.BeginPath();
    EXPECT_FALSE(r.PointInPath(50, 20));
}

TEST(VectorRenderer, LinearAndRadialGradientsTakeTheirTableEntryAtEachPixelCentre) {
    TPixelCanvas c(64, 8);
    TGradientTable& table = c.Renderer.GradientTable(ptFill);
    for (int i = 0; i < 256; ++i)
        table[i] = {static_cast<uint16_t>(i * 128), 0, 0, 255 * 128};
    // From x = 0 to x = 64: pixel x (centre x + 0.5) has t = (x + 0.5) / 64, entry 4x + 2.
    c.Renderer.SetLinearGradient(0, 0, 64, 0, ptFill);
    Rectangle(c.Renderer, 0, 0, 64, 4);
    c.Renderer.Draw(rdFill);
    for (int x = 0; x < 64; ++x)
        ASSERT_EQ(c.At(x, 1), 0xFF000000u | uint32_t(4 * x + 2)) << x;
    // Radial about (32, 6) with radius 2 and stretch 16: horizontally 32 pixels to the end.
    c.Renderer.SetRadialGradient(32, 6, 2, 0, 16, ptFill);
    Rectangle(c.Renderer, 0, 4, 64, 8);
    c.Renderer.Draw(rdFill);
    // Pixel (40, 5): u = 8.5 / 32, v = -0.5 / 2: t = sqrt(0.0706 + 0.0625), entry 93.
    EXPECT_EQ(c.At(40, 5), 0xFF000000u | 93u);
    EXPECT_EQ(c.At(0, 7), 0xFF0000FFu); // beyond the end: the last entry
    // A gradient without extent paints the last entry.
    c.Renderer.SetLinearGradient(5, 5, 5, 5, ptFill);
    c.Renderer.Draw(rdFill);
    EXPECT_EQ(c.At(10, 5), 0xFF0000FFu);
}

TEST(VectorRenderer, AFocalRadialGradientMeasuresFromItsFocalPointToTheCircle) {
    TPixelCanvas c(64, 64);
    TGradientTable& table = c.Renderer.GradientTable(ptFill);
    for (int i = 0; i < 256; ++i)
        table[i] = {static_cast<uint16_t>(i * 128), 0, 0, 255 * 128};
    // Centre (30.5, 32.5), radius 20, focal point half the radius to the right: (40.5, 32.5).
    c.Renderer.SetRadialGradient(30.5, 32.5, 20, 0.5, 1, ptFill);
    Rectangle(c.Renderer, 0, 0, 64, 64);
    c.Renderer.Draw(rdFill);
    struct TCase {
        int32_t X, Y;
        uint32_t Entry;
    };
    const TCase cases[] = {
        {40, 32, 0},   // the focal point
        {44, 32, 102}, // 4 of the 10 to the circle on the right: 0.4
        {20, 32, 170}, // 20 of the 30 to the circle on the left: 0.667
        {40, 27, 73},  // 5 of sqrt(300) straight up
        {50, 32, 255}, // on the circle
        {5, 5, 255},   // outside
    };
    for (const TCase& k : cases)
        EXPECT_EQ(c.At(k.X, k.Y), 0xFF000000u | k.Entry) << k.X << ", " << k.Y;
    // Stretched twice horizontally, the focal point moves with the horizontal radius:
    // (50.5, 32.5), and the circle on the right is 20 beyond it.
    c.Renderer.SetRadialGradient(30.5, 32.5, 20, 0.5, 2, ptFill);
    c.Renderer.Draw(rdFill);
    EXPECT_EQ(c.At(50, 32), 0xFF000000u);
    EXPECT_EQ(c.At(58, 32), 0xFF000000u | 102u); // 8 of 20
    // Beyond the circle the focal point is held just inside it; NaN means none.
    c.Renderer.SetRadialGradient(30.5, 32.5, 20, std::nan(""), 1, ptFill);
    c.Renderer.Draw(rdFill);
    EXPECT_EQ(c.At(44, 32), 0xFF000000u | 179u); // 14 of 20 from the centre
    c.Renderer.SetRadialGradient(30.5, 32.5, 20, 5.0, 1, ptFill);
    c.Renderer.Draw(rdFill);
    EXPECT_EQ(c.At(30, 32), 0xFF000000u | 127u); // focal point at 50.3: 19.8 of 39.8
}

TEST(VectorRenderer, GradientsFollowTheTransformOfTheDrawing) {
    // A gradient set in path coordinates lands on the same shape pixels after a translation.
    auto draw = [](TVectorRenderer& r) {
        SetGradientRamp(r, 0xFF000000, 0xFFFFFFFF, 0.0, 0, ptFill);
        r.SetRadialGradient(10, 10, 8, 0, 1.5, ptFill);
        r.BeginPath();
        r.AddEllipse(10, 10, 9, 9, 1);
        r.Draw(rdFill);
    };
    TPixelCanvas a(50, 50), b(50, 50);
    draw(a.Renderer);
    b.Renderer.Translate(20, 13);
    draw(b.Renderer);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(a.At(x, y), b.At(x + 20, y + 13));
}

TEST(VectorRenderer, DrawingWithoutPixelsOrWithAbsurdGeometryIsHarmless) {
    TVectorRenderer detached;
    detached.AddEllipse(5, 5, 4, 4, 1);
    detached.Draw(rdFillAndBand); // nothing attached: nothing happens

    TPixelCanvas c(16, 16, 0x22222222);
    const double nan = std::nan("");
    c.Renderer.MoveTo(nan, 3);
    c.Renderer.LineTo(1e30, -1e30);
    c.Renderer.LineTo(-1e300, 1e300);
    c.Renderer.CubicCurveTo(1e20, 5, -1e20, 7, 8, 9);
    c.Renderer.LineTo(8, nan);
    c.Renderer.ClosePolygon();
    c.Renderer.Draw(rdFillAndBand);
    c.Renderer.SetBandWidth(1e30, -1e30);
    c.Renderer.Draw(rdBand);
    // Thousands of coincident subpaths overflow the cells' sums: wrong coverage at worst,
    // nothing undefined (the sanitizer build checks).
    c.Renderer.BeginPath();
    for (int k = 0; k < 40000; ++k) {
        c.Renderer.MoveTo(2.5, 2.25);
        c.Renderer.LineTo(9.75, 2.25);
        c.Renderer.LineTo(9.75, 9.5);
    }
    c.Renderer.Draw(rdFill);
    // A misaligned buffer is refused rather than written.
    std::vector<uint8_t> raw(64 * 4 + 1);
    TVectorRenderer r;
    r.Attach(raw.data() + 1, 8, 8, 32);
    EXPECT_FALSE(r.Attached());
}

TEST(VectorRenderer, RedrawingTheSameShapesAllocatesNothing) {
    TPixelCanvas c(300, 300);
    auto scene = [&] {
        TVectorRenderer& r = c.Renderer;
        r.BeginPath();
        r.AddEllipse(150, 150, 140, 120, 1);
        r.AddEllipse(150, 150, 40, 20, 0);
        r.SetFillColour(0xFF404040);
        r.SetBandColour(0xFFC0C0C0);
        r.SetBandWidth(2, 3);
        r.Draw(rdFillAndBand);
        AddStyledRectPath(r, {10, 10, 50, 30, {{{8, 8, 1, 1}, {8, 8, 1, 1}, {8, 8, 1, 1}, {8, 8, 1, 1}}}});
        SetBrightnessRamp(r, 0xFF808080, 20, -20, 0.2, 0, ptFill);
        r.SetLinearGradient(0, 10, 0, 30, ptFill);
        r.Draw(rdFill);
    };
    scene();
    const size_t bytes = c.Renderer.StorageBytes();
    scene();
    scene();
    EXPECT_EQ(c.Renderer.StorageBytes(), bytes);
}

// Every SSE2 routine gives the scalar routine's pixels. Whole scenes with all paints, and the
// blend routines alone on random pixels, coverages and lengths (fixed seed).
TEST(VectorRendererSimd, Sse2GivesTheScalarPixels) {
    if (SupportedSimdLevel() < TSimdLevel::Sse2)
        GTEST_SKIP() << "no SSE2 on this processor";
    auto scene = [](TVectorRenderer& r) {
        for (int k = 0; k < 3; ++k) {
            r.BeginPath();
            r.AddEllipse(40 + 30 * k, 50, 35.3, 28.1, 1);
            r.AddEllipse(40 + 30 * k, 50, 10, 12, 0);
            if (k == 0)
                r.SetFillColour(0xFF3060A0);
            if (k == 1) {
                SetGradientRamp3(r, 0x00000000, 0xC0FFE080, 0x00000000, 128, 0.3, -0.3, rfSmoothed, ptFill);
                r.SetLinearGradient(10, 10, 150, 90, ptFill);
            }
            if (k == 2) {
                SetBrightnessRamp(r, 0xFF607080, 60, -40, 0.4, rfExponential, ptFill);
                r.SetRadialGradient(100, 30, 40, 0, 1.7, ptFill);
            }
            r.SetBandColour(0x90FFFFFF);
            r.SetBandWidth(1.2, 2.5);
            r.Draw(rdFillAndBand);
        }
    };
    std::vector<uint32_t> images[2];
    for (int level = 0; level < 2; ++level) {
        SetSimdLevel(level == 0 ? TSimdLevel::Scalar : TSimdLevel::Sse2);
        TPixelCanvas c(160, 100, 0xFF204060);
        scene(c.Renderer);
        images[level] = c.Pixels;
    }
    SetSimdLevel(SupportedSimdLevel());
    EXPECT_EQ(images[0], images[1]);

    std::mt19937 random(20260417);
    for (int n = 0; n < 70; ++n) {
        std::vector<uint32_t> dst(n), src(n);
        std::vector<uint8_t> covers(n);
        for (int i = 0; i < n; ++i) {
            dst[i] = random();
            const uint32_t a = random() & 255;
            src[i] = PremultiplyColour((random() & 0xFFFFFF) | a << 24);
            covers[i] = static_cast<uint8_t>(random() & 255);
        }
        const uint32_t colour = PremultiplyColour(static_cast<uint32_t>(random()));
        const uint32_t coverage = random() & 255;
        auto run = [&](TSimdLevel level, int which) {
            SetSimdLevel(level);
            std::vector<uint32_t> d = dst;
            switch (which) {
            case 0: blend::Fill(d.data(), n, colour); break;
            case 1: blend::SolidConst(d.data(), n, colour, coverage); break;
            case 2: blend::SolidCovers(d.data(), n, colour, covers.data()); break;
            case 3: blend::ColoursConst(d.data(), n, src.data(), coverage); break;
            default: blend::ColoursCovers(d.data(), n, src.data(), covers.data()); break;
            }
            return d;
        };
        for (int which = 0; which < 5; ++which) {
            const auto scalar = run(TSimdLevel::Scalar, which);
            const auto sse2 = run(TSimdLevel::Sse2, which);
            ASSERT_EQ(scalar, sse2) << "routine " << which << ", " << n << " pixels";
            for (int i = 0; i < n && which > 0; ++i) {
                const uint32_t s = which >= 3 ? src[i] : colour;
                const uint32_t c = which == 1 || which == 3 ? coverage : covers[i];
                ASSERT_EQ(scalar[i], blend::BlendPixel(dst[i], s, c));
            }
        }
    }
    // The gradient table's reduction to 8-bit colours, on tables of any content.
    for (int round = 0; round < 20; ++round) {
        TGradientTable table;
        for (auto& e : table)
            e = {uint16_t(random()), uint16_t(random() % 33000), uint16_t(random()), uint16_t(random() % 33000)};
        if (round == 0)
            for (auto& e : table)
                e.A = 255 * 128;
        uint32_t scalar[256], sse2[256];
        SetSimdLevel(TSimdLevel::Scalar);
        const bool scalarOpaque = ConvertGradientTable(table, scalar);
        SetSimdLevel(TSimdLevel::Sse2);
        const bool sse2Opaque = ConvertGradientTable(table, sse2);
        EXPECT_EQ(scalarOpaque, sse2Opaque);
        EXPECT_EQ(scalarOpaque, round == 0);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(scalar[i], sse2[i]) << i;
    }
    SetSimdLevel(SupportedSimdLevel());
}

} // namespace
} // namespace quillon::test
