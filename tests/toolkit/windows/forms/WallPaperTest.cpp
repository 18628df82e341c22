// The nine-part wallpaper, pixel by pixel: corners stay at the corners, the edge bands run
// along the edges and the middle repeats (never stretches), also when the pattern is shifted
// under a border, when the control is smaller than the bands, and with a plain fill instead.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/gfx/bitmaps/DIBmp.h"
#include "toolkit/windows/forms/WallPaper.h"

namespace quillon::test {
namespace {

using namespace toolkit::windows;
namespace gfx = toolkit::gfx;

// A 5 x 4 wallpaper whose pixels are letters: with bands of 1 (left), 1 (top), 2 (right) and
// 1 (bottom) the middle is 2 x 2 ("ef" over "ij").
//   a b c d D
//   e f g h H
//   i j k l L
//   m n o p P
gfx::TDIBmp LetterWallPaper() {
    const char* rows[] = {"abcdD", "efghH", "ijklL", "mnopP"};
    gfx::TDIBmp w;
    w.SetSize(5, 4, 32);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 5; ++x) *reinterpret_cast<uint32_t*>(w.PixelAddress(x, y)) = 0xFF000000u | uint8_t(rows[y][x]);
    return w;
}

std::string Letters(const gfx::TDIB& dib) {
    std::string s;
    for (int32_t y = 0; y < dib.Height(); ++y) {
        for (int32_t x = 0; x < dib.Width(); ++x) {
            const uint32_t p = dib.PixelAt(x, y);
            s += p ? char(p & 0xFF) : '.';
        }
        s += '\n';
    }
    return s;
}

TEST(WallPaper, NinePartsRepeatTheMiddle) {
    struct TCase {
        const char* What;
        gfx::TPoint Size, Shift;
        const char* Expected;
    };
    const TCase cases[] = {
        {"repeated over 8 x 6", {8, 6}, {0, 0},
         "abcbcbdD\n"
         "efgfgfhH\n"
         "ijkjkjlL\n"
         "efgfgfhH\n"
         "ijkjkjlL\n"
         "mnononpP\n"},
        {"shifted left and up by (1, 1)", {7, 5}, {1, 1},
         "fgfgfhH\n"
         "jkjkjlL\n"
         "fgfgfhH\n"
         "jkjkjlL\n"
         "nononpP\n"},
        {"smaller than the bands", {3, 2}, {0, 0},
         "adD\n"
         "mpP\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        gfx::TDIB target = gfx::TDIB::CreateSized(c.Size.X, c.Size.Y);
        DrawNinePartWallPaper(target, LetterWallPaper(), {1, 1, 2, 1}, c.Shift, c.Size);
        EXPECT_EQ(Letters(target), c.Expected);
    }
}

TEST(WallPaper, OnlyTheClipIsWrittenAndAPlainFillWithoutOne) {
    gfx::TDIB target = gfx::TDIB::CreateSized(8, 6);
    target.SetClipRect({2, 1, 5, 3});
    DrawNinePartWallPaper(target, LetterWallPaper(), {1, 1, 2, 1}, {0, 0}, {8, 6});
    EXPECT_EQ(Letters(target), "........\n"
                               "..gfg...\n"
                               "..kjk...\n"
                               "........\n"
                               "........\n"
                               "........\n");

    gfx::TDIB plain = gfx::TDIB::CreateSized(4, 2);
    PaintBackground(plain, nullptr, {}, {0, 0}, {4, 2}, platform::TColor{0x3B3731}, 256);
    EXPECT_EQ(plain.PixelAt(3, 1), 0xFF31373Bu);
    gfx::TDIB none = gfx::TDIB::CreateSized(4, 2);
    const gfx::TDIBmp empty;
    PaintBackground(none, &empty, {}, {0, 0}, {4, 2}, platform::TColor{0x3B3731}, 0);
    EXPECT_EQ(none.PixelAt(3, 1), 0u);
}

} // namespace
} // namespace quillon::test
