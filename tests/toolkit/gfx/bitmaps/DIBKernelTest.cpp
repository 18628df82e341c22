// The SSE2 row kernels against the scalar reference, byte for byte, on random rows of every
// length around the 4-pixel step (fixed seed), including the edge values of alpha and weight.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "toolkit/gfx/bitmaps/CoverageRows.h"
#include "toolkit/gfx/bitmaps/DIBBlend.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

// Fixture for the tests that need both kernel sets. Each test makes a row, copies it to a and b,
// runs the scalar kernel on one and the SSE2 kernel on the other, and requires equal pixels, so
// scalar output is the reference throughout. All random input comes from the fixture's one
// generator, so adding or reordering a draw changes the data that follows in that test.
class DIBKernel : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, which is why the tests dereference
        // Sse2Kernels() without a null check.
        if (!Sse2Kernels()) GTEST_SKIP() << "no SSE2 kernels on this target";
    }
    // The fixed pixels overwrite the first three random ones, so below four pixels they meet the
    // remainder handling and from four on the first full step.
    std::vector<uint32_t> Row(size_t n) {
        std::vector<uint32_t> row(n);
        for (uint32_t& p : row) p = Random();
        // Edge bytes appear often.
        if (n > 0) row[0] = 0xFFFFFFFF;
        if (n > 1) row[1] = 0;
        if (n > 2) row[2] = 0xFF000000;
        return row;
    }
    uint32_t Random() { return uint32_t(FRandom()); }
    // GoogleTest builds a new fixture for each test, so every test starts from this seed whatever
    // ran before it.
    std::mt19937 FRandom{20261222};
};

const int32_t Alphas[] = {1, 2, 63, 64, 127, 128, 129, 200, 254, 255};

TEST_F(DIBKernel, FillsMatchTheScalarPath) {
    const TBlendKernels& s = ScalarKernels();
    const TBlendKernels& v = *Sse2Kernels();
    // Lengths 0 to 18 give the empty row, rows shorter than one step, and each remainder 0 to 3
    // after up to four full steps.
    for (size_t n = 0; n < 19; ++n)
        for (int32_t alpha : Alphas) {
            const uint32_t colour = Random();
            const std::vector<uint32_t> row = Row(n);
            std::vector<uint32_t> a = row, b = row;
            s.FillCopy(a.data(), int32_t(n), colour);
            v.FillCopy(b.data(), int32_t(n), colour);
            ASSERT_EQ(a, b) << "copy " << n;
            // The kernels write in place, so both copies must be restored before the next pair
            // runs.
            a = row, b = row;
            s.FillNormal(a.data(), int32_t(n), colour, alpha);
            v.FillNormal(b.data(), int32_t(n), colour, alpha);
            ASSERT_EQ(a, b) << "normal " << n << " " << alpha;
            // Add and subtract are also run at 256, which Alphas leaves out.
            for (int32_t add : {alpha, 256}) {
                a = row, b = row;
                s.FillAdd(a.data(), int32_t(n), colour, add);
                v.FillAdd(b.data(), int32_t(n), colour, add);
                ASSERT_EQ(a, b) << "add " << n << " " << add;
                a = row, b = row;
                s.FillSubtract(a.data(), int32_t(n), colour, add);
                v.FillSubtract(b.data(), int32_t(n), colour, add);
                ASSERT_EQ(a, b) << "subtract " << n << " " << add;
            }
        }
}

TEST_F(DIBKernel, CoverageRowsMatchTheScalarPath) {
    const TBlendKernels& s = ScalarKernels();
    const TBlendKernels& v = *Sse2Kernels();
    for (size_t n = 0; n < 37; ++n)
        for (int trial = 0; trial < 20; ++trial) {
            const uint32_t colour = Random();
            const std::vector<uint32_t> row = Row(n);
            std::vector<uint16_t> w(n);
            for (uint16_t& x : w) {
                // About a third of the weights are forced to the ends 0 and 256; the rest are
                // spread over 0 to 256 inclusive.
                const uint32_t r = Random() % 6;
                x = r == 0 ? 0 : r == 1 ? 256 : uint16_t(Random() % 257);
            }
            using TCover = void (*)(uint32_t*, int32_t, uint32_t, const uint16_t*);
            const std::pair<TCover, TCover> pairs[] = {
                {s.CoverNormal, v.CoverNormal}, {s.CoverAdd, v.CoverAdd}, {s.CoverSubtract, v.CoverSubtract}};
            for (const auto& [scalar, sse] : pairs) {
                std::vector<uint32_t> a = row, b = row;
                scalar(a.data(), int32_t(n), colour, w.data());
                sse(b.data(), int32_t(n), colour, w.data());
                ASSERT_EQ(a, b) << n << " trial " << trial;
            }
        }
}

TEST_F(DIBKernel, BlendsAndPremultiplyMatchTheScalarPath) {
    const TBlendKernels& s = ScalarKernels();
    const TBlendKernels& v = *Sse2Kernels();
    for (size_t n = 0; n < 23; ++n)
        for (int trial = 0; trial < 10; ++trial) {
            std::vector<uint32_t> src = Row(n);
            // Premultiplied sources as well as arbitrary ones (the blend saturates either way).
            if (trial % 2)
                for (uint32_t& p : src) {
                    // Truncating division keeps each channel at or below alpha: with a = 128, a
                    // channel of 200 becomes 25600 / 255 = 100.
                    const uint32_t a = p >> 24;
                    p = (a << 24) | (((p >> 16) & 0xFF) * a / 255 << 16) | (((p >> 8) & 0xFF) * a / 255 << 8) |
                        ((p & 0xFF) * a / 255);
                }
            const std::vector<uint32_t> dst = Row(n);
            std::vector<uint32_t> a = dst, b = dst;
            s.BlendOver(a.data(), src.data(), int32_t(n));
            v.BlendOver(b.data(), src.data(), int32_t(n));
            ASSERT_EQ(a, b) << "over " << n;
            for (int32_t alpha : Alphas) {
                a = dst, b = dst;
                s.BlendOverScaled(a.data(), src.data(), int32_t(n), alpha);
                v.BlendOverScaled(b.data(), src.data(), int32_t(n), alpha);
                ASSERT_EQ(a, b) << "scaled " << n << " " << alpha;
            }
            for (int32_t m : {1, 2, 64, 127, 128, 129, 255, 256}) {
                a = dst, b = dst;
                s.BlendMix(a.data(), src.data(), int32_t(n), m);
                v.BlendMix(b.data(), src.data(), int32_t(n), m);
                ASSERT_EQ(a, b) << "mix " << n << " " << m;
            }
            // Premultiply has no separate source, so it runs on copies of src; on odd trials these
            // are already premultiplied and get multiplied again.
            a = src, b = src;
            s.Premultiply(a.data(), int32_t(n));
            v.Premultiply(b.data(), int32_t(n));
            ASSERT_EQ(a, b) << "premultiply " << n;
        }
}

TEST_F(DIBKernel, CircleWeightsMatchTheScalarPath) {
    // This pointer is fetched apart from the kernel table that SetUp checks, so it needs its own
    // null check.
    const TCircleRowWeights sse = CircleRowWeightsSse2();
    ASSERT_NE(sse, nullptr);
    std::uniform_real_distribution<float> frac(0.0f, 1.0f);
    for (int trial = 0; trial < 400; ++trial) {
        const float radius = 0.5f + 40.0f * frac(FRandom);
        const float inner = trial % 3 == 0 ? 0.0f : radius * frac(FRandom);
        // Alphas that make many weights land on halves: multiples of 1/512.
        const float alpha = trial % 4 == 0 ? float(Random() % 513) / 512.0f : frac(FRandom);
        const TCircleRule rule(inner, radius, alpha);
        // Even trials put cx exactly on a pixel column; odd ones shift it by a fraction.
        const float cx = 50.0f + frac(FRandom) * (trial % 2 ? 1.0f : 0.0f), cy = 50.0f + frac(FRandom);
        for (int32_t y = int32_t(cy - radius) - 1; y <= int32_t(cy + radius) + 1; ++y) {
            const float dy2 = (float(y) - cy) * (float(y) - cy);
            // The span passes both edges of the circle: with cx = 50 and radius 10.5 it starts at
            // 37 and has 26 pixels, so it ends at 62, beyond the edge at 60.5.
            const int32_t x0 = int32_t(cx - radius) - 2, n = int32_t(2 * radius) + 5;
            std::vector<uint16_t> a(static_cast<size_t>(n), 0), b(static_cast<size_t>(n), 0);
            CircleRowWeightsScalar(rule, cx, dy2, x0, n, a.data());
            sse(rule, cx, dy2, x0, n, b.data());
            ASSERT_EQ(a, b) << "trial " << trial << " row " << y;
        }
    }
    // The rounding itself: every value k / 4 around the range, halves to even.
    for (int32_t k = -8; k <= 1100; ++k) {
        // v runs from -2 to 275 in quarters, past both ends of the 0 to 256 range.
        const float v = float(k) / 4.0f;
        uint16_t out[4];
        // Dividing by 256 is exact in float, so the halves survive. The radius of 1000 keeps
        // pixels 0 to 3 far inside the edge, where coverage is capped at 1.
        const TCircleRule flat(0.0f, 1000.0f, v / 256.0f); // weight = 1 * v inside the disc
        sse(flat, 0.0f, 0.0f, 0, 4, out);
        ASSERT_EQ(out[0], RoundWeight(v)) << v;
    }
    // These pin the reference itself: ties go to the even neighbour, and results are clamped to 0
    // and 256.
    EXPECT_EQ(RoundWeight(2.5f), 2);
    EXPECT_EQ(RoundWeight(3.5f), 4);
    EXPECT_EQ(RoundWeight(-1.0f), 0);
    EXPECT_EQ(RoundWeight(300.0f), 256);
}

// The fixture tests only show that the two paths agree; this one ties the scalar result to the
// formula. It uses no fixture, so it also runs where SSE2 kernels are absent.
TEST(DIBKernelScalar, PremultiplyRoundsToNearest) {
    // Every colour and alpha pair against round(c * a / 255).
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t c = 0; c < 256; ++c) {
            uint32_t p = (a << 24) | c;
            ScalarKernels().Premultiply(&p, 1);
            // Integer form of floor(c * a / 255 + 1/2). For c = 3, a = 128 it gives 1023 / 510 =
            // 2, where truncation would give 1. Ties cannot occur because 255 is odd.
            ASSERT_EQ(p & 0xFF, (c * a * 2 + 255) / 510) << c << " " << a;
            ASSERT_EQ(p >> 24, a);
        }
}

} // namespace
} // namespace quillon::test
