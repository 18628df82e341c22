// Copies, blends and resampling between bitmaps, and the editor snapshot's conversion.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "toolkit/gfx/bitmaps/DIB.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

TDIB Filled(int32_t w, int32_t h, uint32_t colour, int32_t bits = 32) {
    TDIB dib = TDIB::CreateSized(w, h, bits);
    dib.FillRect({0, 0, w, h}, colour);
    return dib;
}

// Pixel (x, y) = x + 16 * y in blue, y in green, alpha 255.
TDIB Numbered(int32_t w, int32_t h) {
    TDIB dib = TDIB::CreateSized(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) dib.PlotPixel(x, y, 0xFF000000u | uint32_t(y << 8) | uint32_t(x + 16 * y));
    return dib;
}

TEST(DIBCopy, DepthsAndClipping) {
    const TDIB src = Numbered(4, 4);
    TDIB dst = TDIB::CreateSized(4, 4);
    dst.SetClipRect({1, 1, 4, 4});
    src.CopyTo(dst, 0, 0, {0, 0, 4, 4});
    EXPECT_EQ(dst.PixelAt(0, 0), 0u);
    EXPECT_EQ(dst.PixelAt(1, 1), src.PixelAt(1, 1));
    // A source rectangle partly outside the source moves the destination with it.
    TDIB moved = TDIB::CreateSized(4, 4);
    src.CopyTo(moved, 0, 0, {-2, -1, 2, 3});
    EXPECT_EQ(moved.PixelAt(2, 1), src.PixelAt(0, 0));
    EXPECT_EQ(moved.PixelAt(1, 1), 0u);

    TDIB d24 = TDIB::CreateSized(2, 1, 24);
    const TDIB s32 = Filled(2, 1, 0x80112233);
    s32.CopyTo(d24, 0, 0, {0, 0, 2, 1});
    EXPECT_EQ(d24.PixelAt(1, 0), 0x112233u);
    TDIB d32 = Filled(3, 1, 0x00000000);
    d24.CopyTo(d32, 1, 0, {0, 0, 2, 1});
    EXPECT_EQ(d32.PixelAt(0, 0), 0u);
    EXPECT_EQ(d32.PixelAt(1, 0), 0xFF112233u); // made opaque

    TDIB indexed = TDIB::CreateSized(2, 1, 8);
    const uint32_t table[2] = {0x000000, 0xAABBCC};
    indexed.SetColourTable(table, 2);
    indexed.Bits()[1] = 1;
    TDIB out = TDIB::CreateSized(2, 1);
    indexed.CopyTo(out, 0, 0, {0, 0, 2, 1});
    EXPECT_EQ(out.PixelAt(0, 0), 0xFF000000u);
    EXPECT_EQ(out.PixelAt(1, 0), 0xFFAABBCCu);
}

TEST(DIBCopy, OntoItselfOverlapping) {
    TDIB dib = Numbered(4, 1);
    dib.CopyTo(dib, 1, 0, {0, 0, 3, 1});
    EXPECT_EQ(dib.PixelAt(1, 0) & 0xFF, 0u);
    EXPECT_EQ(dib.PixelAt(3, 0) & 0xFF, 2u);
    TDIB bytes = Numbered(4, 1);
    bytes.CopyBytesTo(bytes, 0, 0, {1, 0, 4, 1});
    EXPECT_EQ(bytes.PixelAt(0, 0) & 0xFF, 1u);
    EXPECT_EQ(bytes.PixelAt(2, 0) & 0xFF, 3u);
    TDIB other = TDIB::CreateSized(4, 1, 24);
    bytes.CopyBytesTo(other, 0, 0, {0, 0, 4, 1}); // depths differ: nothing
    EXPECT_EQ(other.PixelAt(0, 0), 0u);
}

TEST(DIBBlend, AlphaRegimes) {
    // alpha >= 256 over a transparent black source keeps the destination but for the +1 term.
    TDIB dst = Filled(1, 1, 0x80402010);
    Filled(1, 1, 0x00000000).BlendTo(dst, 0, 0, {0, 0, 1, 1}, 256);
    auto plusOne = [](uint32_t d) { return ((d + 1) * 255) / 256; };
    EXPECT_EQ(dst.PixelAt(0, 0), (plusOne(0x80) << 24) | (plusOne(0x40) << 16) | (plusOne(0x20) << 8) | plusOne(0x10));
    EXPECT_EQ(dst.PixelAt(0, 0), 0x80402010u); // which for these values is the pixel itself
    TDIB white = Filled(1, 1, 0xFFFFFFFF);
    Filled(1, 1, 0).BlendTo(white, 0, 0, {0, 0, 1, 1}, 256);
    EXPECT_EQ(white.PixelAt(0, 0), 0xFFFFFFFFu); // (255 + 1) * 255 div 256 = 255

    // Premultiplied half-opaque source over a destination.
    TDIB d = Filled(1, 1, 0xFF0000FF);
    Filled(1, 1, 0x80008000).BlendTo(d, 0, 0, {0, 0, 1, 1}, 1000);
    // channel: s + (d + 1) * 127 div 256
    EXPECT_EQ(d.PixelAt(0, 0), 0xFF00807Fu);

    // alpha 1..255 scales the source first.
    TDIB e = Filled(1, 1, 0x00000000);
    Filled(1, 1, 0xFF804020).BlendTo(e, 0, 0, {0, 0, 1, 1}, 128);
    EXPECT_EQ(e.PixelAt(0, 0), 0x7F402010u + 0x00000000u); // s' = s * 128 div 256, then + 1 * 128 div 256 = 0
    EXPECT_EQ(e.PixelAt(0, 0) >> 24, 0x7Fu);

    // alpha -128: the midpoint of source and destination in every channel, alpha included.
    TDIB m = Filled(1, 1, 0x20406080);
    Filled(1, 1, 0xA0C0E0FF).BlendTo(m, 0, 0, {0, 0, 1, 1}, -128);
    EXPECT_EQ(m.PixelAt(0, 0), 0x6080A0BFu);
    TDIB down = Filled(1, 1, 0xFFFFFFFF);
    Filled(1, 1, 0x00000000).BlendTo(down, 0, 0, {0, 0, 1, 1}, -1);
    EXPECT_EQ(down.PixelAt(0, 0), 0xFEFEFEFEu); // 255 + (-255 * 1) div 256 = 255 - 1 (floor)
    TDIB full = Filled(1, 1, 0xFFFFFFFF);
    Filled(1, 1, 0x12345678).BlendTo(full, 0, 0, {0, 0, 1, 1}, -5000); // beyond -256 mixes fully
    EXPECT_EQ(full.PixelAt(0, 0), 0x12345678u);

    TDIB none = Filled(1, 1, 0x11111111);
    Filled(1, 1, 0xFFFFFFFF).BlendTo(none, 0, 0, {0, 0, 1, 1}, 0);
    EXPECT_EQ(none.PixelAt(0, 0), 0x11111111u);
}

TEST(DIBBlend, ClipsSourceAndDestinationTogether) {
    const TDIB src = Numbered(4, 4);
    TDIB dst = TDIB::CreateSized(6, 6);
    dst.SetClipRect({2, 2, 6, 6});
    dst.MoveOrigin(1, 1); // the clip is now (1, 1, 5, 5) in drawing coordinates
    src.BlendTo(dst, 0, 0, {0, 0, 4, 4}, 256);
    dst.MoveOrigin(-1, -1);
    EXPECT_EQ(dst.PixelAt(1, 1), 0u);
    EXPECT_EQ(dst.PixelAt(2, 2), src.PixelAt(1, 1));
    EXPECT_EQ(dst.PixelAt(4, 4), src.PixelAt(3, 3));
    EXPECT_EQ(dst.PixelAt(5, 5), 0u);
}

TEST(DIBBlend, TwentyFourBitSidesAndConstantAlpha) {
    TDIB d24 = Filled(1, 1, 0x102030, 24);
    Filled(1, 1, 0x80404040).BlendTo(d24, 0, 0, {0, 0, 1, 1}, 256);
    EXPECT_EQ(d24.PixelAt(0, 0), 0x485058u); // 0x40 + (0x10 + 1) * 127 div 256 = 0x48 ...
    TDIB d32 = Filled(1, 1, 0xFF000000);
    Filled(1, 1, 0x102030, 24).BlendTo(d32, 0, 0, {0, 0, 1, 1}, 256); // a 24-bit source is opaque
    EXPECT_EQ(d32.PixelAt(0, 0), 0xFF102030u);

    TDIB c = Filled(1, 1, 0x00000000);
    Filled(1, 1, 0xFFFFFFFF).BlendConstTo(c, 0, 0, {0, 0, 1, 1}, 128);
    EXPECT_EQ(c.PixelAt(0, 0), 0x80808080u); // (255 * 128 + 127) div 255
    TDIB capped = Filled(1, 1, 0x00000000);
    Filled(1, 1, 0xFFFFFFFF).BlendConstTo(capped, 0, 0, {0, 0, 1, 1}, 300);
    EXPECT_EQ(capped.PixelAt(0, 0), 0xFFFFFFFFu);
    TDIB wrongDepth = Filled(1, 1, 0, 24);
    Filled(1, 1, 0xFFFFFFFF).BlendConstTo(wrongDepth, 0, 0, {0, 0, 1, 1}, 128);
    EXPECT_EQ(wrongDepth.PixelAt(0, 0), 0u);
}

TEST(DIBSnapshot, BottomUpTwentyFourBitRowsWithoutPadding) {
    const TDIB src = Numbered(5, 3);
    // The host's memory: room for 5 x 3 pixels of 3 bytes, top row last.
    std::vector<uint8_t> host(5 * 3 * 3, 0xEE);
    src.CopyToBottomUp24(host.data(), 5, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            const uint8_t* p = host.data() + size_t(2 - y) * 15 + size_t(x) * 3;
            const uint32_t v = src.PixelAt(x, y);
            EXPECT_EQ(p[0], v & 0xFF);
            EXPECT_EQ(p[1], (v >> 8) & 0xFF);
            EXPECT_EQ(p[2], (v >> 16) & 0xFF);
        }
    // The bitmap's origin and clip play no part.
    TDIB moved = src;
    moved.MoveOrigin(2, 1);
    moved.SetClipRect({0, 0, 1, 1});
    std::vector<uint8_t> again(host.size(), 0xEE);
    moved.CopyToBottomUp24(again.data(), 5, 3);
    EXPECT_EQ(again, host);
    // A request larger than the bitmap writes only the bitmap's part.
    std::vector<uint8_t> big(6 * 4 * 3, 0xEE);
    src.CopyToBottomUp24(big.data(), 6, 4);
    EXPECT_EQ(big[size_t(3) * 18 + 0], src.PixelAt(0, 0) & 0xFF); // top row is the last one
    EXPECT_EQ(big[size_t(3) * 18 + 15], 0xEE);
}

TEST(DIBStretch, NearestMapsPixelCentres) {
    const TDIB src = Numbered(4, 2);
    TDIB dst = TDIB::CreateSized(8, 4);
    src.StretchTo(dst, {0, 0, 8, 4}, {0, 0, 4, 2}, 2.0, 2.0, 0, 0, InterNearest);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(dst.PixelAt(x, y), src.PixelAt(x / 2, y / 2)) << x << "," << y;
    // A shift moves the picture; destination pixels mapping outside the source stay.
    TDIB shifted = TDIB::CreateSized(8, 4);
    src.StretchTo(shifted, {0, 0, 8, 4}, {0, 0, 4, 2}, 1.0, 1.0, 3.0, 1.0, InterNearest);
    EXPECT_EQ(shifted.PixelAt(2, 1), 0u);
    EXPECT_EQ(shifted.PixelAt(3, 1), src.PixelAt(0, 0));
    EXPECT_EQ(shifted.PixelAt(6, 2), src.PixelAt(3, 1));
    EXPECT_EQ(shifted.PixelAt(7, 2), 0u);
}

TEST(DIBStretch, FiltersKeepFlatAreasAndAverageDown) {
    std::mt19937 random(7);
    for (int32_t method : {InterSuper, InterLanczos}) {
        const TDIB flat = Filled(9, 7, 0xC0806040);
        TDIB dst = TDIB::CreateSized(20, 13);
        flat.StretchTo(dst, {0, 0, 20, 13}, {0, 0, 9, 7}, 20.0 / 9, 13.0 / 7, 0, 0, method);
        for (int32_t y = 0; y < 13; ++y)
            for (int32_t x = 0; x < 20; ++x) ASSERT_EQ(dst.PixelAt(x, y), 0xC0806040u) << method << " " << x << "," << y;
        // At factor 1 both filters copy exactly.
        TDIB noise = TDIB::CreateSized(6, 5);
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 6; ++x) noise.PlotPixel(x, y, random());
        TDIB same = TDIB::CreateSized(6, 5);
        noise.StretchTo(same, {0, 0, 6, 5}, {0, 0, 6, 5}, 1.0, 1.0, 0, 0, method);
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 6; ++x) ASSERT_EQ(same.PixelAt(x, y), noise.PixelAt(x, y)) << method;
    }
    // Halving with super-sampling averages 2 x 2 blocks exactly.
    TDIB checker = TDIB::CreateSized(4, 2);
    checker.FillPattern({0, 0, 4, 2}, 0xFFFFFFFF, 0xFF000000, 0, fpChecker);
    TDIB half = TDIB::CreateSized(2, 1);
    checker.StretchTo(half, {0, 0, 2, 1}, {0, 0, 4, 2}, 0.5, 0.5, 0, 0, InterSuper);
    EXPECT_EQ(half.PixelAt(0, 0), 0xFF808080u);
    EXPECT_EQ(half.PixelAt(1, 0), 0xFF808080u);
}

TEST(DIBStretch, AbsurdFactorsEndQuickly) {
    const TDIB src = Filled(50, 50, 0xFF336699);
    TDIB dst = TDIB::CreateSized(8, 8);
    for (int32_t method : {InterNearest, InterSuper, InterLanczos}) {
        src.StretchTo(dst, {0, 0, 8, 8}, {0, 0, 50, 50}, 1e-9, 1e-9, 0, 0, method);
        src.StretchTo(dst, {0, 0, 8, 8}, {0, 0, 50, 50}, 1e9, 1e9, 0, 0, method);
        src.StretchTo(dst, {0, 0, 8, 8}, {0, 0, 50, 50}, 0, -1, 0, 0, method); // not a factor: nothing
    }
    EXPECT_EQ(dst.PixelAt(0, 0), 0xFF336699u); // the huge factor maps every pixel into (0, 0)
}

TEST(DIBStretch, BorderModesFadeOrRepeatTheEdge) {
    // A white 10 x 10 square doubled and moved by 6 pixels: it covers destination 6..25.
    const TDIB src = Filled(10, 10, 0xFFFFFFFF);
    TDIB zero = TDIB::CreateSized(32, 32), rep = TDIB::CreateSized(32, 32), plain = TDIB::CreateSized(32, 32);
    src.StretchTo(zero, {0, 0, 32, 32}, {0, 0, 10, 10}, 2.0, 2.0, 6.0, 6.0, InterLanczos | InterZeroBorder);
    src.StretchTo(rep, {0, 0, 32, 32}, {0, 0, 10, 10}, 2.0, 2.0, 6.0, 6.0, InterLanczos | InterReplicateBorder);
    src.StretchTo(plain, {0, 0, 32, 32}, {0, 0, 10, 10}, 2.0, 2.0, 6.0, 6.0, InterLanczos);
    for (const TDIB* dib : {&zero, &rep, &plain}) EXPECT_EQ(dib->PixelAt(16, 16), 0xFFFFFFFFu);
    // Zero border: the edge is soft and reaches a little beyond the square.
    EXPECT_LT(zero.PixelAt(6, 16) & 0xFF, 0xFFu);
    EXPECT_GT(zero.PixelAt(5, 16) & 0xFF, 0u);
    EXPECT_EQ(zero.PixelAt(5, 16) >> 24, zero.PixelAt(5, 16) & 0xFF); // premultiplied black around it
    // Replicated border: white to the end of the border; no border: nothing outside.
    EXPECT_EQ(rep.PixelAt(5, 16), 0xFFFFFFFFu);
    EXPECT_EQ(rep.PixelAt(6, 16), 0xFFFFFFFFu);
    EXPECT_EQ(plain.PixelAt(5, 16), 0u);
    EXPECT_EQ(plain.PixelAt(6, 16), 0xFFFFFFFFu);
}

} // namespace
} // namespace quillon::test
