// The antialiased rasterisers: the weights their rules give, checked on the pixels.
//
// A weight w is read back exactly from two drawings in the normal mode: black onto white
// leaves 255 - w for w <= 254, and white onto black leaves w - 1, which tells 255 from 256.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/EdgeGamma.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

constexpr uint32_t White = 0xFFFFFFFF;

// The weights a drawing gives to every pixel of a w x h bitmap.
class TWeights {
public:
    template <class F>
    TWeights(int32_t w, int32_t h, F draw) : FLight(TDIB::CreateSized(w, h)), FDark(TDIB::CreateSized(w, h)) {
        FDark.FillRect({0, 0, w, h}, White);
        draw(FLight, White);
        draw(FDark, 0xFF000000u);
    }
    int32_t operator()(int32_t x, int32_t y) const {
        const int32_t dark = int32_t(FDark.PixelAt(x, y) & 0xFF);
        if (dark > 0) return 255 - dark;
        return int32_t(FLight.PixelAt(x, y) & 0xFF) + 1;
    }
    const TDIB& Light() const { return FLight; }

private:
    TDIB FLight, FDark;
};

// Algorithm 1's weight for a pixel, written out independently in the same float order.
int32_t CircleWeight(float cx, float cy, float inner, float radius, float alpha, int32_t x, int32_t y) {
    const float dx2 = (float(x) - cx) * (float(x) - cx), dy2 = (float(y) - cy) * (float(y) - cy);
    float k = std::min(1.0f, (radius * radius - dy2 - dx2) * (0.5f / radius));
    if (inner > 1.0f) {
        const float h = std::max(inner - 1.0f, 1.0f / 1024.0f);
        const float ki = std::min(1.0f, (dx2 + dy2 - h * h) * (0.5f / h));
        k = (k > 0 && ki > 0) ? k * ki : 0.0f;
    }
    return std::min(256, platform::RoundHalfEven(double(std::max(k, 0.0f) * (alpha * 256.0f))));
}

TEST(DIBShapes, FillCircleEdgeWeights) {
    const TWeights dib(100, 100, [](TDIB& d, uint32_t c) { d.FillCircle(50.0f, 50.0f, 0.0f, 10.0f, c, 1.0f); });
    EXPECT_EQ(dib(50, 40), 0);   // d = 10
    EXPECT_EQ(dib(50, 41), 243); // d = 9: (100 - 81) / 20 = 0.95
    EXPECT_EQ(dib(50, 50), 256); // inside the solid span
    EXPECT_EQ(dib(41, 50), 243);
    EXPECT_EQ(dib(59, 50), 243);
    EXPECT_EQ(dib(60, 50), 0);
}

// The span method (discs and thin rings) computes the rule's weight at the edges and fills a
// disc's inside at once: from the left edge's end to the right edge's start, where the
// inner half-width is that of radius - 1. Those pixels are nearly full by the rule (the
// rule reaches 1 only at sqrt(r^2 - 2r), a little inside radius - 1), so they get the solid
// weight; every other pixel of every row gets exactly the rule, so no edge pixel is lost.
TEST(DIBShapes, BothCircleMethodsGiveTheRuleEverywhere) {
    std::mt19937 random(42);
    std::uniform_real_distribution<float> frac(0.0f, 1.0f);
    for (int trial = 0; trial < 80; ++trial) {
        const float cx = 20.0f + frac(random), cy = 20.0f + frac(random);
        const float radius = 1.0f + frac(random) * 15.0f;
        // Discs (span), thin rings (span), thick rings (per pixel) and near-disc rings.
        const float inner = trial % 4 == 0 ? 0.0f : trial % 4 == 1 ? radius * (0.85f + 0.1f * frac(random))
                          : trial % 4 == 2 ? radius * 0.5f * frac(random) + 1.0f : 0.5f;
        const float alpha = trial % 3 == 0 ? 1.0f : 0.3f + 0.6f * frac(random);
        const bool spanDisc = inner <= 1.0f && (inner == 0.0f || inner * 1.25f > radius);
        const TWeights dib(42, 42, [&](TDIB& d, uint32_t c) { d.FillCircle(cx, cy, inner, radius, c, alpha); });
        for (int32_t y = 0; y < 42; ++y) {
            int32_t insideFrom = 0, insideTo = 0;
            if (spanDisc) {
                const float dy2 = (float(y) - cy) * (float(y) - cy);
                const float xi = std::sqrt(std::max(0.0f, (radius - 1.0f) * (radius - 1.0f) - dy2)) - 0.5f;
                const int32_t mid = platform::RoundHalfEven(double(cx));
                insideFrom = std::min(mid, platform::RoundHalfEven(double(cx - xi)) + 1);
                insideTo = std::max(mid, platform::RoundHalfEven(double(cx + xi)));
            }
            for (int32_t x = 0; x < 42; ++x) {
                const int32_t rule = CircleWeight(cx, cy, inner, radius, alpha, x, y);
                if (x >= insideFrom && x < insideTo) {
                    ASSERT_EQ(dib(x, y), platform::RoundHalfEven(double(alpha * 256.0f))) << trial;
                    ASSERT_GE(rule, platform::RoundHalfEven(double(alpha * 256.0f * (1.0f - 0.5f / radius))) - 1);
                } else {
                    ASSERT_EQ(dib(x, y), rule) << "trial " << trial << " (" << x << "," << y << ") r " << radius
                                               << " inner " << inner;
                }
            }
        }
    }
}

TEST(DIBShapes, FillCircleIsClippedAndRespectsTheOrigin) {
    const TWeights dib(20, 20, [](TDIB& d, uint32_t c) {
        d.SetClipRect({0, 0, 10, 20});
        d.FillCircle(10.0f, 10.0f, 0.0f, 6.0f, c, 1.0f);
    });
    EXPECT_EQ(dib(9, 10), 256);
    EXPECT_EQ(dib(10, 10), 0);
    const TWeights moved(20, 20, [](TDIB& d, uint32_t c) {
        d.MoveOrigin(5, 5);
        d.FillCircle(5.0f, 5.0f, 0.0f, 6.0f, c, 1.0f);
        d.MoveOrigin(-5, -5);
    });
    EXPECT_EQ(moved(10, 10), 256);
    EXPECT_EQ(moved(10, 5), CircleWeight(10, 10, 0, 6, 1, 10, 5));
}

TEST(DIBShapes, FillCircleLCDShiftsEachChannel) {
    TDIB dib = TDIB::CreateSized(20, 20);
    dib.SetBlendMode(BlendAdd);
    dib.FillCircleLCD(10.0f, 10.0f, 0.0f, 5.0f, White, 1.0f);
    EXPECT_EQ(dib.BlendMode(), BlendNormal);
    // On the left edge blue (moved left) covers more than red (moved right).
    const uint32_t p = dib.PixelAt(5, 10);
    EXPECT_GT(p & 0xFF, (p >> 16) & 0xFF);
    const uint32_t q = dib.PixelAt(15, 10);
    EXPECT_LT(q & 0xFF, (q >> 16) & 0xFF);
    EXPECT_EQ(dib.PixelAt(10, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(dib.PixelAt(10, 10) >> 24, 0u); // only the three colour channels are written
}

TEST(DIBShapes, FillRectFEdgeWeights) {
    const TWeights dib(30, 30, [](TDIB& d, uint32_t c) { d.FillRectF({10.25f, 10.0f, 20.75f, 20.0f}, c, 256, 0); });
    for (int32_t y = 11; y < 20; ++y) {
        EXPECT_EQ(dib(10, y), 191) << y; // fraction 64, inverted
        EXPECT_EQ(dib(20, y), 192) << y;
        for (int32_t x = 11; x < 20; ++x) EXPECT_EQ(dib(x, y), 256);
    }
    for (int32_t x = 11; x < 20; ++x) {
        EXPECT_EQ(dib(x, 10), 255); // an integer top edge: fraction 0, inverted to 255
        EXPECT_EQ(dib(x, 20), 0);
    }
    EXPECT_EQ(dib(10, 10), (191 * 255) >> 8);
    EXPECT_EQ(dib(20, 10), (192 * 255) >> 8);
    EXPECT_EQ(dib(10, 20), 0);
    EXPECT_EQ(dib(9, 15), 0);
    EXPECT_EQ(dib(21, 15), 0);

    // A rectangle inside one column adds its two fractions.
    const TWeights thin(10, 10, [](TDIB& d, uint32_t c) { d.FillRectF({3.25f, 2.0f, 3.75f, 6.0f}, c, 256, 0); });
    EXPECT_EQ(thin(3, 4), 127); // (191 + 192) mod 256
    EXPECT_EQ(thin(4, 4), 0);

    // The gamma tables sharpen partial edges; alpha scales every weight.
    const TWeights g(30, 30, [](TDIB& d, uint32_t c) { d.FillRectF({10.25f, 10.0f, 20.75f, 20.0f}, c, 128, 3); });
    EXPECT_EQ(g(10, 15), EdgeGammaTable(3)[191] * 128 / 256);
    EXPECT_EQ(g(15, 15), 128);
}

TEST(DIBShapes, EdgeGammaTables) {
    for (int32_t j = 0; j <= 256; ++j) EXPECT_EQ(EdgeGammaTable(0)[size_t(j)], j);
    EXPECT_EQ(EdgeGammaTable(3)[64], 128); // sqrt(1/4) * 256
    EXPECT_EQ(EdgeGammaTable(3)[256], 256);
    for (int32_t g = 0; g < 4; ++g) {
        EXPECT_EQ(EdgeGammaTable(g)[0], 0);
        EXPECT_EQ(EdgeGammaTable(g)[256], 256);
        for (int32_t j = 1; j <= 256; ++j) {
            EXPECT_GE(EdgeGammaTable(g)[size_t(j)], EdgeGammaTable(g)[size_t(j - 1)]);
            static constexpr double P[4] = {1.0, 0.8333333333333334, 0.6666666666666666, 0.5};
            EXPECT_NEAR(EdgeGammaTable(g)[size_t(j)], 256.0 * std::pow(j / 256.0, P[g]), 0.5 + 1e-9);
        }
    }
}

TEST(DIBShapes, DrawLineAACaps) {
    // Horizontal from (10, 10) to (20, 10), half width 3: round caps of radius 3.
    auto line = [](uint32_t caps, float x2 = 20.0f) {
        return TWeights(32, 20, [=](TDIB& d, uint32_t c) { d.DrawLineAA(10.0f, 10.0f, x2, 10.0f, 3.0f, c, 1.0f, caps); });
    };
    const TWeights dib = line(0);
    EXPECT_EQ(dib(15, 10), 256);
    EXPECT_EQ(dib(15, 12), 256);         // distance 2: (3 - 2) * 256
    EXPECT_EQ(dib(15, 13), 0);           // distance 3
    EXPECT_EQ(dib(8, 10), 256);          // 2 before the start, on the cap
    EXPECT_EQ(dib(7, 10), 0);
    EXPECT_EQ(dib(8, 12), platform::RoundHalfEven((3.0 - std::sqrt(8.0f)) * 256.0)); // round
    EXPECT_EQ(dib(22, 10), 256);
    EXPECT_EQ(dib(23, 10), 0);

    // Start moved in by hw: the start ends flat at x = 10 - 0 ... at distance 3 from 13.
    const TWeights in = line(255u << 8);
    EXPECT_EQ(in(10, 10), 0);
    EXPECT_EQ(in(11, 10), 256);
    EXPECT_EQ(in(22, 10), 256); // the end keeps its cap
    const TWeights both = line((255u << 8) | (255u << 24));
    EXPECT_EQ(both(19, 10), 256);
    EXPECT_EQ(both(20, 10), 0);
    // The inset is at most half the length.
    const TWeights shortLine = line((255u << 8) | (255u << 24), 12.0f);
    EXPECT_EQ(shortLine(11, 10), 256);
    EXPECT_EQ(shortLine(13, 10), 256);
    EXPECT_EQ(shortLine(14, 10), 0);
}

TEST(DIBShapes, DrawLineAAMatchesTheDistanceRuleAtAnyAngle) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> pos(4.0f, 36.0f);
    for (int trial = 0; trial < 200; ++trial) {
        const float x1 = pos(random), y1 = pos(random), x2 = pos(random), y2 = pos(random);
        const float hw = 0.5f + float(trial % 5);
        const float alpha = trial % 2 ? 1.0f : 0.5f;
        const TWeights dib(40, 40, [&](TDIB& d, uint32_t c) { d.DrawLineAA(x1, y1, x2, y2, hw, c, alpha, 0); });
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 40; ++x) {
                const float dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
                const float vx = float(x) - x1, vy = float(y) - y1;
                const float t = len2 > 0 ? (vx * dx + vy * dy) / len2 : 0;
                float d2;
                if (t <= 0) d2 = vx * vx + vy * vy;
                else if (t >= 1) d2 = (float(x) - x2) * (float(x) - x2) + (float(y) - y2) * (float(y) - y2);
                else d2 = (vx - t * dx) * (vx - t * dx) + (vy - t * dy) * (vy - t * dy);
                const float w = std::min(alpha * 256.0f, (hw - std::sqrt(d2)) * (alpha * 256.0f));
                const int32_t want = w > 0 ? std::min(256, platform::RoundHalfEven(double(w))) : 0;
                ASSERT_EQ(dib(x, y), want) << "trial " << trial << " (" << x << "," << y << ")";
            }
    }
}

TEST(DIBShapes, GlowsAndRings) {
    // GlowRing: full at the inner radius, falling to nothing at the outer one.
    const TWeights glow(40, 40, [](TDIB& d, uint32_t c) { d.GlowRing(20.0f, 20.0f, 5.0f, 15.0f, c, 1.0f, 4.0f); });
    EXPECT_EQ(glow(25, 20), 256); // d = inner: profile 1, inner edge 1
    EXPECT_EQ(glow(20, 20), 0);   // inside the hole
    EXPECT_EQ(glow(35, 20), 0);   // d = radius
    // (5^(1 - 5 / 10) - 1) / 4 = 0.309 at d = 10.
    EXPECT_EQ(glow(30, 20), platform::RoundHalfEven((std::sqrt(5.0) - 1.0) / 4.0 * 256.0));
    EXPECT_GT(glow(28, 20), glow(32, 20));

    // GlowEllipse as the forms use it: +12 at the centre in the add mode.
    TDIB form = TDIB::CreateSized(60, 20);
    form.FillRect({0, 0, 60, 20}, 0xFF202020);
    form.SetBlendMode(BlendAdd);
    form.GlowEllipse(30.0f, 0.0f, 30.0f, 0.5f, 0x0C0C0C, 1.0f, 1.0f);
    EXPECT_EQ(form.PixelAt(30, 0), 0xFF2C2C2Cu);
    EXPECT_LT(form.PixelAt(30, 10) & 0xFF, 0x2Cu);
    EXPECT_EQ(form.PixelAt(30, 19), 0xFF202020u);
    EXPECT_EQ(form.PixelAt(0, 0), 0xFF202020u);

    // FadeRing: transparent at the inner radius, alpha at the outer edge, nothing inside.
    for (bool sharp : {false, true}) {
        const TWeights fade(40, 40, [=](TDIB& d, uint32_t c) { d.FadeRing(20.0f, 20.0f, 8.0f, 16.0f, c, 1.0f, sharp); });
        EXPECT_EQ(fade(28, 20), 0);
        EXPECT_EQ(fade(20, 20), 0);
        EXPECT_EQ(fade(24, 20), 0); // inside the inner radius, also when sharp
        const float t = 7.0f / 8.0f;
        const float tt = sharp ? (t * t) * (t * t) : t;
        EXPECT_EQ(fade(35, 20), platform::RoundHalfEven(double(tt * 1.0f * 256.0f)));
        EXPECT_EQ(fade(36, 20), 0);
    }
}

TEST(DIBShapes, PatternedRing) {
    const TWeights wave(40, 40, [](TDIB& d, uint32_t c) { d.FillPatternRing(20.0f, 20.0f, 6.0f, 16.0f, c, 1.0f, rpWave, 4, 0.0f); });
    EXPECT_EQ(wave(30, 20), 256);   // angle 0: cos 0
    EXPECT_EQ(wave(27, 27), 0);     // 45 degrees: cos pi
    EXPECT_EQ(wave(20, 30), 256);   // 90 degrees: cos 2 pi
    EXPECT_EQ(wave(20, 20), 0);     // the hole
    const TWeights seg(40, 40, [](TDIB& d, uint32_t c) { d.FillPatternRing(20.0f, 20.0f, 0.0f, 16.0f, c, 1.0f, rpSegments, 4, 0.125f); });
    // Turned by an eighth of a turn: the segment that started at 0 now starts at 45 degrees.
    EXPECT_EQ(seg(30, 20), 0);
    EXPECT_EQ(seg(27, 27), 256);
    // Symmetric: the same after a quarter turn (but for rounding at the sides).
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) ASSERT_NEAR(seg(x, y), seg(40 - y, x), 1) << x << "," << y;
}

TEST(DIBShapes, NothingForEmptyOrInvalidShapes) {
    TDIB dib = TDIB::CreateSized(20, 20);
    dib.FillCircle(10, 10, 0, 0, White, 1);
    dib.FillCircle(10, 10, 0, 5, White, 0);
    dib.FillCircle(NAN, 10, 0, 5, White, 1);
    dib.FillCircle(100, 100, 0, 5, White, 1);
    dib.GlowRing(10, 10, 5, 5, White, 1, 1);
    dib.FadeRing(10, 10, 6, 5, White, 1, false);
    dib.GlowEllipse(10, 10, 5, 0, White, 1, 1);
    dib.DrawLineAA(1, 1, 9, 9, 0, White, 1);
    dib.DrawLineAA(1, 1, INFINITY, 9, 2, White, 1);
    dib.FillRectF({5, 5, 4, 4}, White, 256, 0);
    dib.FillRectF({1e30f, -1e30f, 2e30f, 1e30f}, White, 256, 0);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x) ASSERT_EQ(dib.PixelAt(x, y), 0u);
    TDIB indexed = TDIB::CreateSized(4, 4, 8);
    indexed.FillCircle(2, 2, 0, 2, White, 1); // not a drawing depth
    EXPECT_EQ(indexed.Image().Pixels()[5], 0);
}

} // namespace
} // namespace quillon::test
