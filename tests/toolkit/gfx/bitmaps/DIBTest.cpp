// TDIB through its public API: sharing, clip and origin, the per-pixel routines and the
// rectangle operations, checked against the arithmetic they promise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "toolkit/gfx/bitmaps/DIB.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

// Builds the starting bitmap for many of the tests below. The fill uses no alpha argument and
// replaces the pixels outright, so at 32 bits the top byte of the colour is stored too, even when
// it is 0.
TDIB Filled(int32_t w, int32_t h, uint32_t colour, int32_t bits = 32) {
    TDIB dib = TDIB::CreateSized(w, h, bits);
    dib.FillRect({0, 0, w, h}, colour);
    return dib;
}

TEST(DIBStorage, SizesDepthsAndStride) {
    const TDIB empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.PPI(), 96);
    EXPECT_TRUE(empty.PremultiplyOnLoad());
    // A zero or negative size given to CreateSized is raised to 1, so the result always has a
    // pixel. SetHeight(0) in the next test behaves differently and empties the bitmap.
    const TDIB tiny = TDIB::CreateSized(0, -5);
    EXPECT_EQ(tiny.Width(), 1);
    EXPECT_EQ(tiny.Height(), 1);
    struct {
        // Stride is the row length in bytes, rounded up to a multiple of 4. Three pixels at 24
        // bits need 9 bytes and take 12; nine pixels at 4 bits need 36 bits and take 8 bytes.
        int32_t Width, Bits, Stride;
    } cases[] = {{1, 32, 4}, {3, 24, 12}, {5, 24, 16}, {7, 8, 8}, {9, 4, 8}, {33, 1, 8}, {3, 16, 8}};
    for (const auto& c : cases) {
        const TDIB dib = TDIB::CreateSized(c.Width, 2, c.Bits);
        EXPECT_EQ(dib.Stride(), c.Stride) << c.Width << "x" << c.Bits;
        EXPECT_EQ(dib.BitCount(), c.Bits);
    }
    // At 32 bits this would be 2^22 bytes per row times 2^20 rows, or 2^42 bytes, far beyond what
    // 32-bit size arithmetic can hold. The request must end in a TDIBError and not in a wrapped,
    // too small allocation.
    EXPECT_THROW(TDIB::CreateSized(1 << 20, 1 << 20), TDIBError);
    try {
        (void)TDIB::CreateSized(1 << 20, 1 << 20);
    } catch (const TDIBError& e) {
        EXPECT_STREQ(e.what(), "DIB cannot be made");
    }
}

TEST(DIBStorage, SetSizeWidthHeightAndClear) {
    TDIB dib = TDIB::CreateSized(4, 3, 24);
    // Changing one dimension keeps the other and the depth, which is why a 24-bit bitmap is used
    // here: a fall back to the default 32 bits would show.
    dib.SetWidth(6);
    EXPECT_EQ(dib.Width(), 6);
    EXPECT_EQ(dib.Height(), 3);
    EXPECT_EQ(dib.BitCount(), 24);
    dib.SetHeight(0);
    EXPECT_TRUE(dib.Empty());
    dib.SetSize(5, 5, 32);
    EXPECT_EQ(dib.ClipRect(), (TRect{0, 0, 5, 5}));
    dib.Clear();
    EXPECT_TRUE(dib.Empty());
    EXPECT_TRUE(dib.IsClipEmpty());
}

// Copying a bitmap shares its pixels, and the first write through either copy separates them. The
// writer must get the new pixels before it draws, otherwise the fill of b would show up in a.
TEST(DIBStorage, CopiesSharePixelsUntilOneWrites) {
    TDIB a = Filled(4, 4, 0xFF112233);
    TDIB b = a;
    EXPECT_TRUE(a.IsShared());
    EXPECT_EQ(std::as_const(a).Bits(), std::as_const(b).Bits());
    b.FillRect({0, 0, 1, 1}, 0xFF000000);
    // With b gone to its own pixels, a is the sole holder again, so the sharing state has to drop
    // on both sides and not just on the one that wrote.
    EXPECT_FALSE(a.IsShared());
    EXPECT_EQ(a.PixelAt(0, 0), 0xFF112233u);
    EXPECT_EQ(b.PixelAt(0, 0), 0xFF000000u);
    // The separated copy carries the old contents over: a pixel outside the filled rectangle still
    // has the shared colour.
    EXPECT_EQ(b.PixelAt(1, 0), 0xFF112233u);

    const TDIB copy = TDIB::CreateCopy(a, TCopyPixels::Yes);
    EXPECT_FALSE(copy.IsShared());
    EXPECT_EQ(copy.PixelAt(3, 3), 0xFF112233u);
    // Without the pixels, the copy takes over the size but starts out all zero.
    const TDIB blank = TDIB::CreateCopy(a, TCopyPixels::No);
    EXPECT_EQ(blank.Width(), 4);
    EXPECT_EQ(blank.PixelAt(3, 3), 0u);
}

TEST(DIBStorage, StorageKindsAndConversion) {
    TDIB dib = TDIB::CreateSized(2, 2, 32, TImageKind::DIBSection);
    EXPECT_FALSE(dib.IsMemoryImage());
    dib.FillRect({0, 0, 2, 2}, 0x80402010);
    dib.ToMemoryImage();
    EXPECT_TRUE(dib.IsMemoryImage());
    EXPECT_EQ(dib.PixelAt(1, 1), 0x80402010u);
    // Going to 24 bits drops the alpha byte, so PixelAt returns 0 in the top byte. The 0x80 is
    // lost for good, as the conversion back to 32 bits shows.
    dib.SetBitCount(24);
    EXPECT_EQ(dib.BitCount(), 24);
    EXPECT_EQ(dib.PixelAt(1, 1), 0x402010u);
    dib.SetBitCount(32);
    EXPECT_EQ(dib.PixelAt(1, 1), 0xFF402010u); // converted pixels are opaque
    dib.SetBitCount(8);
    EXPECT_EQ(dib.BitCount(), 8);
    // A depth of 0 is accepted as a request to empty the bitmap.
    dib.SetBitCount(0);
    EXPECT_TRUE(dib.Empty());
}

TEST(DIBStorage, WrappingDrawsIntoTheCallersMemory) {
    // The wrapper does not own this memory, so the vector is declared first and outlives it. Four
    // pixels of 4 bytes give the stride of 16 passed below.
    std::vector<uint32_t> memory(4 * 3, 0);
    TDIB dib = TDIB::CreateWrapping(reinterpret_cast<uint8_t*>(memory.data()), 4, 3, 16, 32);
    EXPECT_TRUE(dib.IsWrapping());
    dib.FillRect({1, 1, 3, 2}, 0xFF00FF00);
    // Index 5 is row 1 times 4 pixels plus column 1, the first pixel of the filled rectangle;
    // index 4 is the pixel just left of it.
    EXPECT_EQ(memory[5], 0xFF00FF00u);
    EXPECT_EQ(memory[4], 0u);
    // A copy that writes gets its own pixels; the wrapper keeps writing to the memory.
    TDIB copy = dib;
    copy.FillRect({0, 0, 4, 3}, 0xFFFFFFFF);
    EXPECT_EQ(memory[0], 0u);
    dib.FillRect({0, 0, 1, 1}, 0xFF0000FF);
    EXPECT_EQ(memory[0], 0xFF0000FFu);
    // The stride of 8 fits two 32-bit pixels and the vector is large enough, so the start address,
    // one byte off a 4-byte boundary, is the only thing wrong with this call.
    EXPECT_THROW(TDIB::CreateWrapping(reinterpret_cast<uint8_t*>(memory.data()) + 1, 2, 2, 8, 32), TDIBError);
}

TEST(DIBClip, OriginMovesTheClipWithThePixels) {
    TDIB dib = TDIB::CreateSized(10, 10);
    EXPECT_TRUE(dib.ClipTo({2, 2, 8, 8}));
    // The clip stays on the same pixels while its coordinates change: {2, 2, 8, 8} less (3, 4) is
    // {-1, -2, 5, 4}.
    dib.MoveOrigin(3, 4);
    EXPECT_EQ(dib.ClipRect(), (TRect{-1, -2, 5, 4}));
    dib.FillRect({-100, -100, 100, 100}, 0xFFFFFFFF);
    // Moving the origin back makes drawing coordinates count from the bitmap's corner again, so
    // the checks below can name the pixels of the original clip. Right and bottom are exclusive: 7
    // is filled, 8 is not.
    dib.MoveOrigin(-3, -4);
    EXPECT_EQ(dib.PixelAt(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(dib.PixelAt(7, 7), 0xFFFFFFFFu);
    EXPECT_EQ(dib.PixelAt(1, 2), 0u);
    EXPECT_EQ(dib.PixelAt(8, 8), 0u);

    TRect r{-5, 3, 4, 20};
    // ClipRectangle cuts the caller's rectangle in place against the clip {2, 2, 8, 8} and reports
    // whether something is left.
    EXPECT_TRUE(dib.ClipRectangle(r));
    EXPECT_EQ(r, (TRect{2, 3, 4, 8}));
    EXPECT_TRUE(dib.TouchesClip({7, 7, 9, 9}));
    // The rectangle starts at x = 8, the clip's exclusive right edge, so the two only meet at a
    // border and share no pixel.
    EXPECT_FALSE(dib.TouchesClip({8, 0, 9, 9}));
    EXPECT_TRUE(dib.CoversClip({0, 0, 9, 9}));
    // Starting at x = 3 leaves the clip's column 2 uncovered.
    EXPECT_FALSE(dib.CoversClip({3, 0, 9, 9}));
    // Two disjoint rectangles have no common area, so the call returns false and leaves an empty
    // clip behind. ResetClip is needed before anything can be drawn again.
    EXPECT_FALSE(dib.IntersectClip({0, 0, 2, 2}, {5, 5, 9, 9}));
    EXPECT_TRUE(dib.IsClipEmpty());
    dib.ResetClip();
    EXPECT_EQ(dib.ClipRect(), (TRect{0, 0, 10, 10}));
    dib.SetClipRect({-4, -4, 40, 3});
    EXPECT_EQ(dib.ClipRect(), (TRect{0, 0, 10, 3})); // never beyond the pixels
}

TEST(DIBPixels, FillRectAlphaCases) {
    // (pixel, colour, alpha, mode, result)
    struct {
        uint32_t Pixel, Colour;
        int32_t Alpha;
        // In the add and subtract modes alpha scales the colour only, and the pixel keeps its full
        // weight. Subtracting stops at 0: 0x10 - 0x20 gives 0, while 0x80 - 0x20 gives 0x60. With
        // alpha 64, 0x40 counts as 0x10, which takes 0x40 down to 0x30.
        TBlendMode Mode;
        uint32_t Result;
    } cases[] = {
        {0xFF000000, 0x00332211, 256, BlendNormal, 0x00332211},   // written exactly, alpha 0 too
        {0xFF000000, 0x00332211, 999, BlendNormal, 0x00332211},   // above 256 is opaque
        {0xFF000000, 0xFF0000FF, 128, BlendNormal, 0xFF00007F},   // (0 * 128 + 255 * 128) div 256
        {0x10204080, 0x90A0B0C0, 64, BlendNormal, 0x30405C90},
        {0x10204080, 0x20202020, 256, BlendAdd, 0x304060A0},
        {0xF0F0F0F0, 0x20202020, 256, BlendAdd, 0xFFFFFFFF},      // saturates
        {0x10204080, 0x40404040, 128, BlendAdd, 0x304060A0},      // adds colour * alpha div 256
        {0x10204080, 0x20202020, 256, BlendSubtract, 0x00002060},
        {0x10204080, 0x40404040, 64, BlendSubtract, 0x00103070},
        {0x10204080, 0x000000FF, 0, BlendNormal, 0x10204080},     // alpha 0 draws nothing
        {0x10204080, 0x000000FF, -5, BlendNormal, 0x10204080},
    };
    for (const auto& c : cases) {
        TDIB dib = Filled(5, 1, c.Pixel);
        // The mode is set after Filled has drawn, so the starting pixels are written in the normal
        // mode and only the fill under test uses the case's mode.
        dib.SetBlendMode(c.Mode);
        dib.FillRect({0, 0, 5, 1}, c.Colour, c.Alpha);
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(dib.PixelAt(x, 0), c.Result) << std::hex << c.Pixel << " " << c.Colour << " " << std::dec << c.Alpha;
    }
}

TEST(DIBPixels, ChannelModeWritesOneChannel) {
    TDIB dib = Filled(2, 1, 0x10204080);
    dib.SetBlendMode(BlendChannel);
    // Channels count from the low byte, so channel 1 is green, bits 8 to 15. In 0x10204080 it
    // holds 0x40, and the other three bytes must come through each call unchanged.
    dib.SetChannel(1);
    dib.FillRect({0, 0, 1, 1}, 0xFFFFFFFF);
    dib.FillRect({1, 0, 2, 1}, 0xFFFFFFFF, 128);
    EXPECT_EQ(dib.PixelAt(0, 0), 0x1020FF80u);
    EXPECT_EQ(dib.PixelAt(1, 0), 0x10209F80u); // (0x40 * 128 + 255 * 128) div 256 = 0x9F
    dib.PlotPixelCoverage(0, 0, 0x00000000, 128);
    EXPECT_EQ(dib.PixelAt(0, 0), 0x10207F80u); // 255 - ((128 * 255 + 255) div 256)
    // The value written is the colour's own byte for the selected channel, here 0x11, and its
    // other bytes are ignored.
    dib.PlotPixel(1, 0, 0x00001100);
    EXPECT_EQ(dib.PixelAt(1, 0), 0x10201180u);
}

TEST(DIBPixels, PlotsFollowTheModeAndTheClip) {
    TDIB dib = Filled(3, 1, 0x10204080);
    // Same pixel, colour and weight as a row of the FillRect table, with the same result: a
    // coverage of 64 mixes like an alpha of 64.
    dib.PlotPixelCoverage(0, 0, 0x90A0B0C0, 64);
    EXPECT_EQ(dib.PixelAt(0, 0), 0x30405C90u);
    dib.PlotPixelCoverage(1, 0, 0x00000000, 256);
    EXPECT_EQ(dib.PixelAt(1, 0), 0u);
    dib.SetBlendMode(BlendAdd);
    dib.PlotPixel(2, 0, 0xF0F0F0F0);
    EXPECT_EQ(dib.PixelAt(2, 0), 0xFFFFFFFFu);
    dib.SetClipRect({0, 0, 1, 1});
    // Pixel 1 was set to 0 above, so reading 0 afterwards proves that the plot outside the clip
    // was dropped. Reads beyond the bitmap's edges also give 0 and touch no memory.
    dib.PlotPixel(1, 0, 0xFFFFFFFF);
    EXPECT_EQ(dib.PixelAt(1, 0), 0u);
    EXPECT_EQ(dib.PixelAt(-1, 0), 0u);
    EXPECT_EQ(dib.PixelAt(3, 0), 0u);
}

TEST(DIBPixels, TwentyFourBitPixels) {
    TDIB dib = TDIB::CreateSized(2, 1, 24);
    dib.FillRect({0, 0, 2, 1}, 0xFF804020);
    EXPECT_EQ(dib.PixelAt(0, 0), 0x804020u);
    // Black at 128 halves each channel: 0x80 * 128 div 256 = 0x40. The top byte of a 24-bit pixel
    // reads as 0 whatever alpha the colour had.
    dib.FillRect({1, 0, 2, 1}, 0x00000000, 128);
    EXPECT_EQ(dib.PixelAt(1, 0), 0x402010u);
    dib.PlotPixelCoverage(0, 0, 0xFFFFFF, 256);
    EXPECT_EQ(dib.PixelAt(0, 0), 0xFFFFFFu);
}

TEST(DIBFills, FramesAndFrame3D) {
    TDIB dib = TDIB::CreateSized(6, 5);
    dib.FrameRect({0, 0, 6, 5}, 0xFF0000FF, 256, 2);
    // Rows 0-1 and 3-4 are bands, row 2 has the side bands of width 2.
    const char* expect[5] = {"xxxxxx", "xxxxxx", "xx..xx", "xxxxxx", "xxxxxx"};
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(dib.PixelAt(x, y) != 0, expect[y][x] == 'x') << x << "," << y;

    // Bands never overlap, so a translucent frame thicker than half the rectangle blends once.
    TDIB thick = Filled(3, 3, 0);
    // Mixing white once at 128 gives 255 * 128 div 256 = 0x7F. A pixel covered by two bands would
    // be mixed twice and reach 0xBF.
    thick.FrameRect({0, 0, 3, 3}, 0xFFFFFFFF, 128, 5);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(thick.PixelAt(x, y), 0x7F7F7F7Fu);

    TDIB f = TDIB::CreateSized(4, 4);
    f.Frame3D({0, 0, 4, 4}, 0xFFAAAAAA, 0xFF555555);
    // The first colour takes the top and left sides, the second the right and bottom. The second
    // also owns the top right and bottom left corners, and the inside (the dots) is left alone.
    const char* e3[4] = {"LLLD", "L..D", "L..D", "DDDD"};
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            const uint32_t want = e3[y][x] == 'L' ? 0xFFAAAAAA : e3[y][x] == 'D' ? 0xFF555555 : 0;
            EXPECT_EQ(f.PixelAt(x, y), want) << x << "," << y;
        }

    TDIB ff = TDIB::CreateSized(4, 4);
    ff.FrameAndFill({0, 0, 4, 4}, 0xFF111111, 0xFF222222);
    EXPECT_EQ(ff.PixelAt(0, 0), 0xFF111111u);
    EXPECT_EQ(ff.PixelAt(1, 1), 0xFF222222u);
    EXPECT_EQ(ff.PixelAt(2, 2), 0xFF222222u);
    EXPECT_EQ(ff.PixelAt(3, 2), 0xFF111111u);
}

TEST(DIBFills, GradientRectIsDitheredAroundTheRamp) {
    TDIB dib = TDIB::CreateSized(8, 9);
    // Nine rows make eight steps, so both end colours are reached, the last row carries 128 and
    // each row lies 16 levels above the one before.
    dib.GradientRect({0, 0, 8, 9}, 0xFF000000, 0xFF808080);
    // Row y carries 128 * y / 8 on average over the pattern; the alpha channel stays 255.
    for (int32_t y = 0; y < 9; ++y) {
        int32_t sum = 0;
        for (int32_t x = 0; x < 4; ++x) {
            const uint32_t p = dib.PixelAt(x, y);
            sum += int32_t(p & 0xFF);
            EXPECT_EQ(p >> 24, 255u);
            EXPECT_EQ(dib.PixelAt(x + 4, y), p); // the pattern repeats every 4 pixels
        }
        // The dither spreads the fraction over the four pixels of its pattern, so only their mean
        // can be compared; the tolerance leaves room for about half a level of rounding.
        EXPECT_NEAR(sum / 4.0, 128.0 * y / 8.0, 0.51) << y;
    }
    // One row exactly: row 4 of a ramp 0 -> 128 is 64 with the dither of phase e = 0 for
    // blue: 64 + 0 - 0.49999997 + D[j] for D = (0.25, 0, 0.75, 0.5) -> 64, 64, 64, 64.
    EXPECT_EQ(dib.PixelAt(0, 4) & 0xFF, 64u);
    EXPECT_EQ(dib.PixelAt(2, 4) & 0xFF, 64u);
    // The dither phase is reset afterwards.
    EXPECT_EQ(dib.DitherX(), 0);
    EXPECT_EQ(dib.DitherY(), 0);

    // A flat gradient of value v with full coverage gives v in every pixel where
    // v + e/16 - 0.5 + D rounds back to v.
    TDIB flat = TDIB::CreateSized(4, 4);
    flat.GradientRect({0, 0, 4, 4}, 0xFF505050, 0xFF505050);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            const uint32_t v = flat.PixelAt(x, y) & 0xFF;
            EXPECT_TRUE(v == 0x50 || v == 0x51) << v;
        }
}

TEST(DIBFills, GradientRectBlendsWithAlpha) {
    TDIB dib = Filled(4, 2, 0xFF808080);
    // 0x80 * 128 div 256 = 0x40 in each colour channel. The check masks the alpha byte out.
    dib.GradientRect({0, 0, 4, 2}, 0x00000000, 0x00000000, 128);
    // Black at alpha 128 halves the pixels (the dither of a zero colour rounds to 0).
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(dib.PixelAt(x, 0) & 0xFFFFFF, 0x404040u);
}

TEST(DIBFills, PatternsFollowTheDitherOffset) {
    TDIB dib = TDIB::CreateSized(4, 2);
    dib.FillPattern({0, 0, 4, 2}, 1, 2, 3, fpChecker);
    EXPECT_EQ(dib.PixelAt(0, 0), 1u);
    EXPECT_EQ(dib.PixelAt(1, 0), 2u);
    EXPECT_EQ(dib.PixelAt(0, 1), 2u);
    dib.FillPattern({0, 0, 4, 2}, 1, 2, 3, fpStripes);
    const uint32_t row0[4] = {1, 3, 2, 3};
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(dib.PixelAt(x, 0), row0[x]);
    EXPECT_EQ(dib.PixelAt(1, 1), 1u); // diagonal: (x - y) mod 4
    // The offset is subtracted from the position, so the pattern moves right with it: x = 1 now
    // takes the first colour, which was at x = 0 before.
    dib.SetDitherOffset(1, 0);
    dib.FillPattern({0, 0, 4, 1}, 1, 2, 3, fpStripes);
    EXPECT_EQ(dib.PixelAt(1, 0), 1u);
    dib.SetBlendMode(BlendChannel);
    dib.FillPattern({0, 0, 4, 1}, 9, 9, 9, fpChecker);
    EXPECT_EQ(dib.PixelAt(1, 0), 1u); // channel mode draws nothing
}

// Scaling down (a glass form's opacity) takes two channels per multiply: every channel value
// at every factor comes out as channel x round(factor x 256) div 256.
TEST(DIBFills, ScalingDownGivesTheChannelProductForEveryValue) {
    TDIB dib = TDIB::CreateSized(256, 1);
    for (const double factor : {0.0, 0.1, 0.5, 211 / 255.0, 251 / 255.0, 1.0}) {
        // Refilled for each factor, since scaling changes the pixels in place. The XOR inverts
        // bytes 0 and 2, so neighbouring channels differ: 0x10 becomes 0x10EF10EF. A carry leaking
        // from one channel into the next would then give a wrong value.
        for (uint32_t v = 0; v < 256; ++v) dib.FillRect({int32_t(v), 0, int32_t(v) + 1, 1}, v * 0x01010101u ^ 0x00FF00FFu);
        dib.ScaleColours({0, 0, 256, 1}, factor);
        const uint32_t m = uint32_t(std::lround(factor * 256));
        for (uint32_t v = 0; v < 256; ++v) {
            const uint32_t in = v * 0x01010101u ^ 0x00FF00FFu;
            uint32_t want = 0;
            // The product is formed before the shift. With factor 0.5, m is 128 and 0xFF gives
            // 0x7F; at factor 1.0, m is 256 and each value comes back unchanged.
            for (int shift = 0; shift < 32; shift += 8) want |= (((in >> shift) & 0xFF) * m >> 8) << shift;
            ASSERT_EQ(dib.PixelAt(int32_t(v), 0), want) << "value " << v << " factor " << factor;
        }
    }
}

TEST(DIBFills, ScaleOpaquePremultiply) {
    TDIB dib = Filled(2, 1, 0x80804020);
    dib.ScaleColours({0, 0, 1, 1}, 1.5);
    EXPECT_EQ(dib.PixelAt(0, 0), 0xC0C06030u); // every channel, alpha included
    EXPECT_EQ(dib.PixelAt(1, 0), 0x80804020u); // outside the rectangle
    dib.ScaleColours({0, 0, 1, 1}, 2.0);
    EXPECT_EQ(dib.PixelAt(0, 0), 0xFFFFC060u); // saturates
    // A popup's fade: a premultiplied pixel at opacity 0.5 stays premultiplied, and an opaque
    // one becomes half transparent; products round down (0x7F * 128 div 256 = 0x3F).
    TDIB faded = Filled(2, 1, 0x7F402010);
    faded.FillRect({1, 0, 2, 1}, 0xFFFFFFFF);
    faded.ScaleColours({0, 0, 2, 1}, 0.5);
    EXPECT_EQ(faded.PixelAt(0, 0), 0x3F201008u);
    EXPECT_EQ(faded.PixelAt(1, 0), 0x7F7F7F7Fu);
    faded.ScaleColours({0, 0, 2, 1}, -1.0); // a negative factor is 0
    EXPECT_EQ(faded.PixelAt(1, 0), 0u);
    TDIB d24 = Filled(1, 1, 0x804021, 24);
    d24.ScaleColours({0, 0, 1, 1}, 0.5);
    EXPECT_EQ(d24.PixelAt(0, 0), 0x402010u); // 0x21 / 2 = 16.5 -> 16 (half to even)
    d24.ScaleColours({0, 0, 1, 1}, 3.0);     // 768 -> 192 with shift 6
    EXPECT_EQ(d24.PixelAt(0, 0), 0xC06030u);

    // Pixel 1 lay outside both scaling calls on dib and still holds 0x80804020. Only its alpha
    // byte changes; the colour is not recomputed.
    dib.MakeOpaque({1, 0, 2, 1});
    EXPECT_EQ(dib.PixelAt(1, 0), 0xFF804020u);

    // Three alpha cases side by side: 0x80 scales the colour, 0 clears it, and 0xFF leaves it as
    // it is.
    TDIB p = Filled(3, 1, 0x80FF8040);
    p.FillRect({1, 0, 2, 1}, 0x00FF8040);
    p.FillRect({2, 0, 3, 1}, 0xFFFF8040);
    p.Premultiply({0, 0, 3, 1});
    EXPECT_EQ(p.PixelAt(0, 0), 0x80804020u); // round(255 * 128 / 255) = 128, round(64 * 128 / 255) = 32
    EXPECT_EQ(p.PixelAt(1, 0), 0x00000000u);
    EXPECT_EQ(p.PixelAt(2, 0), 0xFFFF8040u);
    // The way back rounds down and is not exact: 0x80 and 0x40 return as 0x7F and 0x3F, one level
    // below the start. Repeated round trips are therefore not lossless.
    p.Unpremultiply({0, 0, 3, 1});
    EXPECT_EQ(p.PixelAt(0, 0), 0x80FF7F3Fu); // min(255, c * 255 div 128)
    // A colour above its alpha is no valid premultiplied value: 255 * 255 div 16 is 4063, which
    // must be limited to 255 and not spill into the next channel.
    TDIB over = Filled(1, 1, 0x10FFFFFF);
    over.Unpremultiply({0, 0, 1, 1});
    EXPECT_EQ(over.PixelAt(0, 0), 0x10FFFFFFu); // clamped
}

TEST(DIBFills, BoxBlurAveragesWithEdgesRepeated) {
    TDIB dib = TDIB::CreateSized(5, 1);
    dib.FillRect({2, 0, 3, 1}, 0xFF909090);
    // A window of 3 by 1 with its middle on the pixel spreads the single pixel over x = 1 to 3,
    // each with a third: 0x90 / 3 = 0x30 and, for alpha, 0xFF / 3 = 0x55.
    dib.BoxBlur({0, 0, 5, 1}, {3, 1}, {1, 0});
    const uint32_t want[5] = {0, 0x55303030, 0x55303030, 0x55303030, 0};
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(dib.PixelAt(x, 0), want[x]) << x;
    TDIB edge = TDIB::CreateSized(3, 3);
    edge.FillRect({0, 0, 1, 3}, 0xFF000000 | 90);
    edge.BoxBlur({0, 0, 3, 3}, {3, 3}, {1, 1});
    EXPECT_EQ(edge.PixelAt(0, 1) & 0xFF, 60u); // left edge counted twice: (90 + 90 + 0) / 3
    EXPECT_EQ(edge.PixelAt(1, 1) & 0xFF, 30u);
}

TEST(DIBFills, TrimCutsZeroBordersAndKeepsTheOffset) {
    TDIB dib = TDIB::CreateSized(6, 5);
    // Only the alpha byte is set, and to 1, so a pixel counts as border only if all 32 bits are
    // zero.
    dib.FillRect({2, 1, 4, 3}, 0x01000000);
    dib.Trim();
    EXPECT_EQ(dib.Width(), 2);
    EXPECT_EQ(dib.Height(), 2);
    // The offset tells where the kept part lay in the old bitmap, which a caller needs to draw it
    // in its former place.
    EXPECT_EQ(dib.TrimOffset(), (TPoint{2, 1}));
    EXPECT_EQ(dib.PixelAt(0, 0), 0x01000000u);
    TDIB zero = TDIB::CreateSized(3, 3);
    zero.Trim();
    EXPECT_TRUE(zero.Empty());
}

TEST(DIBFills, ExtendWithColourReplicaAndCrop) {
    TDIB dib = TDIB::CreateSized(2, 1);
    dib.PlotPixel(0, 0, 0xFF000001);
    dib.PlotPixel(1, 0, 0xFF000002);
    TDIB c = dib;
    // The margins run left, top, right, bottom: the width becomes 1 + 2 + 2 = 5, the height 1 + 1
    // + 0 = 2, and the old pixel (0, 0) moves to (1, 1).
    c.Extend({1, 1, 2, 0}, exColour, 0xFF0000AA);
    EXPECT_EQ(c.Width(), 5);
    EXPECT_EQ(c.Height(), 2);
    EXPECT_EQ(c.PixelAt(0, 0), 0xFF0000AAu);
    EXPECT_EQ(c.PixelAt(1, 1), 0xFF000001u);
    EXPECT_EQ(c.PixelAt(4, 1), 0xFF0000AAu);
    TDIB r = dib;
    // New pixels take the nearest edge pixel, corners included, and the colour argument plays no
    // part in the result.
    r.Extend({2, 1, 1, 1}, exReplicate, 0);
    EXPECT_EQ(r.PixelAt(0, 0), 0xFF000001u);
    EXPECT_EQ(r.PixelAt(4, 2), 0xFF000002u);
    TDIB crop = dib;
    // A negative margin cuts pixels off that side. The second call removes the last column, and
    // the bitmap ends up empty.
    crop.Extend({-1, 0, 0, 0}, exColour, 0);
    EXPECT_EQ(crop.Width(), 1);
    EXPECT_EQ(crop.PixelAt(0, 0), 0xFF000002u);
    crop.Extend({-1, 0, 0, 0}, exColour, 0);
    EXPECT_TRUE(crop.Empty());
}

TEST(DIBFills, RoundRectRadiusIsLimitedToHalfTheSmallerSide) {
    TDIB a = TDIB::CreateSized(20, 10), b = TDIB::CreateSized(20, 10);
    a.FillRoundRect({0, 0, 20, 10}, 40, 0xFFFFFFFF, 256);
    b.FillRoundRect({0, 0, 20, 10}, 5, 0xFFFFFFFF, 256);
    // Comparing the memory in one piece works because rows of 32-bit pixels have no padding.
    EXPECT_EQ(std::memcmp(std::as_const(a).Bits(), std::as_const(b).Bits(), 20 * 10 * 4), 0);
    EXPECT_EQ(a.PixelAt(10, 5), 0xFFFFFFFFu);
    EXPECT_EQ(a.PixelAt(0, 0), 0u);
    EXPECT_EQ(a.ClipRect(), (TRect{0, 0, 20, 10})); // the corner clips are restored
    TDIB square = TDIB::CreateSized(10, 10);
    // The flag names the corner to round; the others checked stay square and fully painted.
    square.FillRoundRect({0, 0, 10, 10}, 3, 0xFFFFFFFF, 256, crTopRight);
    EXPECT_EQ(square.PixelAt(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(square.PixelAt(9, 9), 0xFFFFFFFFu);
    EXPECT_NE(square.PixelAt(9, 0), 0xFFFFFFFFu);
}

} // namespace
} // namespace quillon::test
