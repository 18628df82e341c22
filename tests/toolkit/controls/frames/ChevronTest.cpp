// The chevron mark: its extent, its symmetry, and that turning it by a quarter turns its ink.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/toolkit/GfxFixture.h"
#include "toolkit/controls/frames/Chevron.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::test {
namespace {

using namespace toolkit::controls;
namespace gfx = toolkit::gfx;

constexpr int32_t N = 24;

gfx::TDIB Draw(bool stroked, double angle) {
    gfx::TDIB dib = gfx::TDIB::CreateSized(N, N);
    dib.FillRect({0, 0, N, N}, 0);
    if (stroked)
        StrokeChevron(dib.Renderer(), 12, 12, 12, angle, 1.5, 0xFFFFFFFF);
    else
        FillChevron(dib.Renderer(), 12, 12, 12, angle, 2.0 / 3, 0xFFFFFFFF);
    return dib;
}

int32_t Ink(const gfx::TDIB& dib, int32_t x, int32_t y) { return int32_t(dib.PixelAt(x, y) >> 24); }

TEST(Chevron, PointsAlongItsAngleAndTurnsWithIt) {
    for (bool stroked : {true, false}) {
        const gfx::TDIB right = Draw(stroked, ChevronRight);
        const gfx::TDIB up = Draw(stroked, ChevronUp);
        int32_t left = N, rightmost = -1, top = N, bottom = -1;
        for (int32_t y = 0; y < N; ++y)
            for (int32_t x = 0; x < N; ++x) {
                if (Ink(right, x, y) > 64) {
                    left = std::min(left, x), rightmost = std::max(rightmost, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
                // Mirror-symmetric about its axis.
                EXPECT_NEAR(Ink(right, x, y), Ink(right, x, N - 1 - y), 2) << stroked << " at " << x << "," << y;
                // A quarter turn counter-clockwise: (x, y) pointing right is (y, N - 1 - x) pointing up.
                EXPECT_NEAR(Ink(right, x, y), Ink(up, y, N - 1 - x), 2) << stroked << " at " << x << "," << y;
            }
        // 12 across its axis, 6 deep along it (the stroke adds its width).
        // (the filled one's rounded sides come in a little towards its base corners).
        EXPECT_NEAR(bottom - top + 1, stroked ? 14 : 11, 1) << stroked;
        EXPECT_NEAR(rightmost - left + 1, stroked ? 8 : 6, 1) << stroked;
        // The tip is right of the centre, at 12 + 3; the inside of the bracket is open.
        EXPECT_GT(Ink(right, 14, 12), 128) << stroked;
        EXPECT_LT(Ink(right, 10, 12), 64) << stroked;
    }
}

} // namespace
} // namespace quillon::test
