// The toolkit operations on the renderer: gradient ramps, the ring outline, the arrow glyph,
// and turning or scaling the drawing about a point.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/system/Rounding.h"
#include "tests/toolkit/gfx/vector/VectorTestSupport.h"
#include "toolkit/gfx/vector/GradientRamp.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/gfx/vector/VectorRenderer.h"
#include "toolkit/gfx/vector/VectorShapes.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

TEST(GradientRamp, CurvatureModesReshapeThePosition) {
    struct TCase {
        double X, D;
        int32_t Flags;
        double Expected;
    };
    const TCase cases[] = {
        {0.5, 0.0, 0, 0.5},
        {0.5, 0.5, 0, 0.3125},  // x + d (x^3 - x)
        {0.5, -0.5, 0, 0.6875}, // 1 - g(1 - x)
        {0.25, 1.0, 0, 0.015625},
        {0.5, 1.0, rfExponential, 0.11920292202211755}, // (e^2 - 1) / (e^4 - 1)
        {0.5, -1.0, rfExponential, 0.88079707797788245},
        {0.3, 0.0, rfExponential, 0.3},                 // no curvature: x itself
        {0.5, 0.0, rfSmoothed, 0.5625},                 // (x (2 - x))^2
        {0.5, 0.5, rfSmoothed, 0.2780914306640625},     // smoothing after the curvature
        {0.0, 0.7, rfExponential | rfSmoothed, 0.0},
        {1.0, 0.7, rfExponential | rfSmoothed, 1.0},
    };
    for (const TCase& c : cases)
        EXPECT_NEAR(ReshapeRampPosition(c.X, c.D, c.Flags), c.Expected, 1e-15)
            << "x " << c.X << " d " << c.D << " flags " << c.Flags;
}

TEST(GradientRamp, TablesHoldPremultipliedChannelsTimes128) {
    TVectorRenderer r;
    SetGradientRamp(r, 0xFF000000, 0xFFFFFFFF, 0.0, 0, ptFill);
    const TGradientTable& t = r.Paint(ptFill).Table;
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(t[i], (TGradientEntry{uint16_t(i * 128), uint16_t(i * 128), uint16_t(i * 128), 255 * 128})) << i;

    // The frame painter's resting FS_Sober body band: brightness +14.85 to -4.84 of $3B3731,
    // made opaque; fractions survive in the table.
    SetBrightnessRamp(r, 0xFF3B3731, 14.85, -4.84, 0.0, 0, ptBand);
    const TGradientTable& b = r.Paint(ptBand).Table;
    EXPECT_EQ(b[0].B, 8173);   // (49 + 14.85) * 128 = 8172.8
    EXPECT_EQ(b[0].R, 9453);   // (59 + 14.85) * 128 = 9452.8
    EXPECT_EQ(b[255].G, 6420); // (55 - 4.84) * 128 = 6420.48
    EXPECT_EQ(b[0].A, 255 * 128);
    // Each end saturates before the mix.
    SetBrightnessRamp(r, 0xFFFAFAFA, 20, -300, 0.0, 0, ptBand);
    EXPECT_EQ(b[0].B, 255 * 128);
    EXPECT_EQ(b[255].B, 0);

    // A ramp into transparency is premultiplied: no channel above the alpha, no dark fringe.
    SetGradientRamp3(r, 0x00FF0000, 0xFFFF0000, 0x00FF0000, 128, 0.0, 0.0, 0, ptFill);
    EXPECT_EQ(t[0], (TGradientEntry{0, 0, 0, 0}));
    EXPECT_EQ(t[127], (TGradientEntry{0, 0, 255 * 128, 255 * 128}));
    EXPECT_EQ(t[128], t[127]);
    EXPECT_EQ(t[255], t[0]);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(t[i].R, t[i].A) << i;
    // Split 0 and 256 leave one part empty.
    SetGradientRamp3(r, 0xFF000000, 0xFF0000FF, 0xFFFFFFFF, 0, 0.0, 0.0, 0, ptFill);
    EXPECT_EQ(t[0].B, 255 * 128);
    EXPECT_EQ(t[0].G, 0);
    SetGradientRamp3(r, 0xFF000000, 0xFF0000FF, 0xFFFFFFFF, 300, 0.0, 0.0, 0, ptFill);
    EXPECT_EQ(t[255].B, 255 * 128);
    EXPECT_EQ(t[255].G, 0);
}

// Straight ramps between whole colours take an exact integer path; it must give what the
// formula gives: premultiplied ends mixed in floating point, times 128, rounded half to even.
TEST(GradientRamp, StraightRampsMatchTheFormula) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const uint32_t a = static_cast<uint32_t>(random()), b = static_cast<uint32_t>(random());
        const int32_t first = static_cast<int32_t>(random() % 200), count = 1 + static_cast<int32_t>(random() % 256);
        TGradientTable table{};
        FillRamp(table, first, count, TRampColour::FromColour(a), TRampColour::FromColour(b), 0.0, 0);
        const TRampColour f = TRampColour::FromColour(a), t = TRampColour::FromColour(b);
        for (int32_t i = 0; i < count && first + i < 256; ++i) {
            const double x = count > 1 ? double(i) / (count - 1) : 0.0;
            auto expect = [&](double from, double to, double fa, double ta) {
                const double p = from * fa / 255.0, q = to * ta / 255.0;
                return platform::RoundHalfEven((p + (q - p) * x) * 128.0);
            };
            const TGradientEntry& e = table[first + i];
            ASSERT_EQ(e.B, expect(f.B, t.B, f.A, t.A)) << round << " entry " << i;
            ASSERT_EQ(e.G, expect(f.G, t.G, f.A, t.A)) << round << " entry " << i;
            ASSERT_EQ(e.R, expect(f.R, t.R, f.A, t.A)) << round << " entry " << i;
            ASSERT_EQ(e.A, expect(f.A, t.A, 255, 255)) << round << " entry " << i;
        }
    }
}

TEST(RingOutline, TheDiscSitsOnItsRimWithoutASeam) {
    // Blue background, red rim (band paint), green disc (fill paint): no pixel within the rim
    // keeps more than a trace of blue, not even along the antialiased edge of the disc (a rim
    // that started at r would leave a quarter of the blue in the disc's edge pixels).
    TPixelCanvas c(41, 41, 0xFF0000FF);
    c.Renderer.SetBandColour(0xFFFF0000);
    c.Renderer.SetFillColour(0xFF00FF00);
    DrawRingOutline(c.Renderer, 20.5, 20.5, 10, 3);
    EXPECT_EQ(c.At(20, 20), 0xFF00FF00u);
    EXPECT_EQ(c.At(20, 8), 0xFFFF0000u); // distance 12 from the centre: the rim
    EXPECT_EQ(c.At(20, 5), 0xFF0000FFu); // distance 15: untouched
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x)
            if (std::hypot(x + 0.5 - 20.5, y + 0.5 - 20.5) < 12.2) {
                ASSERT_LE(c.At(x, y) & 255, 2u) << x << ", " << y;
            }
    EXPECT_EQ(c.Renderer.Path().Commands().size(), 10u); // the path holds the disc
}

TEST(Arrow, PointsDownFromItsBaseAndTurnsWithTheAngle) {
    TPixelCanvas down(21, 21);
    DrawArrow(down.Renderer, 10, 10, 9, 1, 0, 1.5 * PiF64, 0xFFFFFFFF, 0);
    // Size 9: 5 long, from y 8 to 13, the base 10 wide from x 5.5 to 15.5.
    for (int x = 0; x < 21; ++x) {
        EXPECT_EQ(down.At(x, 7), 0u);
        EXPECT_EQ(down.At(x, 13), 0u);
    }
    EXPECT_EQ(down.At(10, 8), 0xFFFFFFFFu);
    EXPECT_GT(down.At(10, 12) & 255, 128u); // the rounded tip still covers most of its pixel
    EXPECT_GT(down.At(5, 8) & 255, 0u);     // the base corner's pixel
    EXPECT_EQ(down.At(4, 8), 0u);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_NEAR(int(down.At(x, y) & 255), int(down.At(20 - x, y) & 255), 1) << x << ", " << y;
    // Pointing right (angle 0) it is the same glyph turned a quarter.
    TPixelCanvas right(21, 21);
    DrawArrow(right.Renderer, 10, 10, 9, 1, 0, 0, 0xFFFFFFFF, 0);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_NEAR(int(right.At(y, x) & 255), int(down.At(x, y) & 255), 1) << x << ", " << y;
    EXPECT_EQ(right.Renderer.LineJoin(), TLineJoin::Round);
}

TEST(Arrow, HalfSizeOutlineNotchAndKeptPaint) {
    // Half size: a 16-pixel size is 8 long and centred on the pixel.
    TPixelCanvas half(21, 21);
    DrawArrow(half.Renderer, 10, 10, 16, 0.5, 0, 1.5 * PiF64, 0xFFFFFFFF, afHalfSize);
    EXPECT_EQ(half.At(10, 5), 0u);
    EXPECT_NEAR(int(half.At(10, 6) & 255), 128, 2); // the base at 10.5 - 4 = 6.5
    EXPECT_EQ(half.At(10, 7), 0xFFFFFFFFu);
    EXPECT_EQ(half.At(10, 15), 0u); // the tip at 14.5

    // A notch: tip 0.6 pulls the base towards the tip, emptying the middle of the base row.
    TPixelCanvas plain(31, 31), notched(31, 31);
    DrawArrow(plain.Renderer, 15, 15, 19, 1, 0, 1.5 * PiF64, 0xFFFFFFFF, 0);
    DrawArrow(notched.Renderer, 15, 15, 19, 1, 0.6, 1.5 * PiF64, 0xFFFFFFFF, 0);
    EXPECT_EQ(plain.At(15, 11), 0xFFFFFFFFu);
    EXPECT_EQ(notched.At(15, 11), 0u);

    // The outline: stroked with line width `tip`, hollow inside.
    TPixelCanvas outline(31, 31);
    DrawArrow(outline.Renderer, 15, 15, 19, 1, 1.5, 1.5 * PiF64, 0xFFFFFFFF, afOutline);
    EXPECT_EQ(outline.At(15, 12), 0u);
    EXPECT_EQ(outline.At(15, 14), 0u);
    EXPECT_NEAR(int(outline.At(15, 11) & 255), 191, 3); // the base line at 11, 1.5 wide
    EXPECT_NEAR(int(outline.At(15, 10) & 255), 191, 3);

    // Keeping the caller's paint: the arrow takes the fill gradient.
    TPixelCanvas kept(31, 31);
    SetGradientRamp(kept.Renderer, 0xFF0000FF, 0xFFFF0000, 0, 0, ptFill);
    kept.Renderer.SetLinearGradient(0, 10, 0, 20, ptFill);
    DrawArrow(kept.Renderer, 15, 15, 19, 1, 0, 1.5 * PiF64, 0xFFFFFFFF, afKeepPaint);
    EXPECT_EQ(kept.At(15, 11) & 0xFF000000, 0xFF000000u);
    EXPECT_GT(kept.At(15, 11) & 255, (kept.At(15, 18) & 255) + 100);
}

TEST(RotateAndScaleAbout, TurnTheDrawingAboutAPointOfTheDrawingCoordinates) {
    auto bar = [](TVectorRenderer& r, double l, double t, double rr, double b) {
        r.BeginPath();
        r.MoveTo(l, t);
        r.LineTo(rr, t);
        r.LineTo(rr, b);
        r.LineTo(l, b);
        r.ClosePolygon();
        r.SetFillColour(0xFFFFFFFF);
        r.Draw(rdFill);
    };
    // With an origin translation in place, as a bitmap sets it.
    TPixelCanvas turned(60, 60), upright(60, 60);
    turned.Renderer.Translate(7, 9);
    upright.Renderer.Translate(7, 9);
    RotateAbout(turned.Renderer, 20, 20, PiF64 / 2, 3, -2);
    bar(turned.Renderer, 15.5, 18, 24.5, 22);
    bar(upright.Renderer, 21, 13.5, 25, 22.5); // the 9 x 4 bar turned about (20, 20), moved by (3, -2)
    for (size_t i = 0; i < turned.Pixels.size(); ++i)
        ASSERT_NEAR(int(turned.Pixels[i] & 255), int(upright.Pixels[i] & 255), 1) << i % 60 << ", " << i / 60;

    TPixelCanvas scaled(60, 60), big(60, 60);
    scaled.Renderer.Translate(7, 9);
    big.Renderer.Translate(7, 9);
    ScaleAbout(scaled.Renderer, 20, 20, 2, 1.5, 0.5, 0);
    bar(scaled.Renderer, 18.25, 19, 22, 21);
    bar(big.Renderer, 17, 18.5, 24.5, 21.5);
    EXPECT_EQ(scaled.Pixels, big.Pixels);
}

} // namespace
} // namespace quillon::test
