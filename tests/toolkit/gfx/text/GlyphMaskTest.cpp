// Glyph masks: the prepared form of coverage images, and the blend that draws them, against
// the compositing formula pixel by pixel at both SIMD levels.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "toolkit/gfx/text/GlyphCache.h"
#include "toolkit/gfx/text/GlyphMask.h"
#include "toolkit/gfx/vector/VectorBlend.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

TGlyphImage Image(int left, int top, int width, int height, std::vector<uint8_t> coverage) {
    return TGlyphImage{left, top, width, height, std::move(coverage)};
}

TEST(GlyphMask, RowsKeepTheirCoveredRunsPaddedToAnEvenCount) {
    // clang-format off
    const TGlyphMask mask = MakeGlyphMask(Image(-1, -3, 5, 4, {
        0, 9, 8, 7, 0,
        0, 0, 0, 0, 0,
        5, 0, 0, 0, 6,
        0, 0, 0, 0, 255,
    }));
    // clang-format on
    EXPECT_EQ(mask.Left, -1);
    EXPECT_EQ(mask.Top, -3);
    EXPECT_EQ(mask.Width, 5);
    ASSERT_EQ(mask.Height(), 4);
    const TMaskRow expected[] = {{1, 3, 0}, {0, 0, 4}, {0, 5, 4}, {4, 1, 10}};
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(mask.Rows[y].First, expected[y].First) << y;
        EXPECT_EQ(mask.Rows[y].Count, expected[y].Count) << y;
        EXPECT_EQ(mask.Rows[y].Offset, expected[y].Offset) << y;
    }
    EXPECT_EQ(mask.Covers, (std::vector<uint8_t>{9, 8, 7, 0, 5, 0, 0, 0, 6, 0, 255, 0}));
    EXPECT_EQ(mask.Reach, 6) << "the last row's run of one, padded to two, ends a column past the image";

    EXPECT_TRUE(MakeGlyphMask(Image(0, 0, 3, 2, std::vector<uint8_t>(6, 0))).Empty()) << "no coverage";
    EXPECT_TRUE(MakeGlyphMask(Image(0, 0, 3, 2, std::vector<uint8_t>(5, 1))).Empty()) << "wrong size";
    EXPECT_TRUE(MakeGlyphMask(Image(0, 0, -3, -2, {})).Empty());
    EXPECT_TRUE(MakeGlyphMask(TGlyphImage{}).Empty());
}

// Random masks drawn anywhere on and around small targets: every pixel is the formula's
// result for its coverage, or untouched where the mask has none or the target ends; the
// pixels around the target stay as they were (fixed seed).
TEST(GlyphMask, DrawingGivesTheFormulasPixelsAtEveryLevelAndNothingOutsideTheTarget) {
    std::mt19937 random(20261101);
    const TSimdLevel levels[] = {TSimdLevel::Scalar, TSimdLevel::Sse2};
    for (int round = 0; round < 3000; ++round) {
        const int width = 1 + static_cast<int>(random() % 13), height = 1 + static_cast<int>(random() % 7);
        std::vector<uint8_t> coverage(static_cast<size_t>(width * height));
        const int kind = static_cast<int>(random() % 4);
        for (uint8_t& c : coverage) {
            const uint32_t v = random();
            c = kind == 0 ? static_cast<uint8_t>(v) : (v % 3 == 0 ? 0 : v % 5 == 0 ? 255 : static_cast<uint8_t>(v >> 8));
        }
        const TGlyphImage image = Image(static_cast<int>(random() % 5) - 2, -static_cast<int>(random() % 8), width, height, coverage);
        const TGlyphMask mask = MakeGlyphMask(image);
        // The target lies inside a larger buffer, so that changes beside it show, and the
        // buffer ends with the target's last pixel, so that under AddressSanitizer a write
        // past the target's end shows even where it would write back what was there.
        const int tw = 1 + static_cast<int>(random() % 20), th = 1 + static_cast<int>(random() % 12), pad = 4;
        const int bw = tw + 2 * pad;
        std::vector<uint32_t> start(static_cast<size_t>((pad + th - 1) * bw + pad + tw));
        for (uint32_t& p : start)
            p = random() % 4 == 0 ? 0u : PremultiplyColour(static_cast<uint32_t>(random()));
        // Anywhere, or often flush with the target's right and bottom edges.
        int x = static_cast<int>(random() % static_cast<uint32_t>(tw + 16)) - 8;
        int y = static_cast<int>(random() % static_cast<uint32_t>(th + 16)) - 4;
        if (random() % 3 == 0)
            x = tw - width - image.Left;
        if (random() % 3 == 0)
            y = th - height - image.Top;
        const uint32_t colour =
            random() % 3 == 0 ? PremultiplyColour(0xFF000000u | random()) : PremultiplyColour(static_cast<uint32_t>(random()));

        std::vector<uint32_t> expected = start;
        if ((colour >> 24) != 0)
            for (int iy = 0; iy < height; ++iy)
                for (int ix = 0; ix < width; ++ix) {
                    const int px = x + image.Left + ix, py = y + image.Top + iy;
                    if (px < 0 || px >= tw || py < 0 || py >= th)
                        continue;
                    uint32_t& d = expected[static_cast<size_t>((py + pad) * bw + px + pad)];
                    d = blend::BlendPixel(d, colour, coverage[static_cast<size_t>(iy * width + ix)]);
                }
        for (TSimdLevel level : levels) {
            if (level > SupportedSimdLevel())
                continue;
            SetSimdLevel(level);
            std::vector<uint32_t> pixels = start;
            TMaskTarget target;
            target.Pixels = reinterpret_cast<uint8_t*>(pixels.data() + pad * bw + pad);
            target.Stride = bw * 4;
            target.Width = tw;
            target.Height = th;
            DrawGlyphMask(target, mask, x, y, colour);
            ASSERT_EQ(pixels, expected) << "round " << round << ", level " << static_cast<int>(level);
        }
    }
    SetSimdLevel(SupportedSimdLevel());
}

} // namespace
} // namespace quillon::test
