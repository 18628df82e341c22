// Glyph strips (TDIBmp, TDIBmpList), the scratch pool and the colour operations.
#include <gtest/gtest.h>

#include <type_traits>

#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/bitmaps/DIBmp.h"
#include "toolkit/gfx/bitmaps/DIBmpList.h"
#include "tests/toolkit/GfxFixture.h"
#include "toolkit/gfx/bitmaps/ScratchPool.h"
#include "toolkit/runtime/SharedSettings.h"

namespace quillon::test {
namespace {

using platform::ColorBits;

// A colour (red in the low byte) and a pixel value (blue in the low byte) are different types,
// so one passed where the other belongs does not compile.
static_assert(!std::is_convertible_v<platform::TColor, platform::TPixel>);
static_assert(!std::is_convertible_v<platform::TPixel, platform::TColor>);
static_assert(!std::is_convertible_v<int32_t, platform::TColor>);

using namespace toolkit::gfx;

// A strip of `cells` cells of `w` x `h` pixels; cell i is filled with colour 0xFF000000 + i + 1.
TDIBmp Strip(int32_t cells, int32_t w, int32_t h) {
    TDIBmp bmp(TDIB::CreateSized(cells * w, h));
    for (int32_t i = 0; i < cells; ++i) bmp.FillRect({i * w, 0, (i + 1) * w, h}, 0xFF000000u + uint32_t(i + 1));
    bmp.SetKVCount(cells);
    return bmp;
}

TEST(DIBmp, CellsOfAStrip) {
    TDIBmp bmp = Strip(4, 16, 10);
    EXPECT_EQ(bmp.CellCount(), 4);
    EXPECT_EQ(bmp.CellWidth(), 16);
    EXPECT_EQ(bmp.CellRect(2), (TRect{32, 0, 48, 10}));
    EXPECT_EQ(bmp.CellRect(0), (TRect{0, 0, 16, 10}));
    EXPECT_EQ(bmp.CellRect(-5), (TRect{5, 0, 21, 10})); // a strip starting 5 pixels in
    bmp.SetKVCount(-16);
    EXPECT_EQ(bmp.CellCount(), 4);
    EXPECT_EQ(bmp.CellWidth(), 16);
    EXPECT_EQ(bmp.CellRect(3), (TRect{48, 0, 64, 10}));
    // A fractional cell width is taken up to the next whole number.
    TDIBmp odd(TDIB::CreateSized(50, 4));
    odd.SetKVCount(4);
    EXPECT_EQ(odd.CellWidth(), 13);
    EXPECT_EQ(odd.CellRect(1).Left, 13);
    EXPECT_EQ(odd.CellRect(2).Left, 25);
    odd.SetKVCount(0);
    EXPECT_EQ(odd.CellCount(), 1);
    EXPECT_EQ(odd.CellWidth(), 50);
}

TEST(DIBmp, RescaleAStripCellByCell) {
    TDIBmp bmp = Strip(4, 16, 10);
    bmp.Rescale(0.5, 0.5, 0);
    EXPECT_EQ(bmp.Width(), 32);
    EXPECT_EQ(bmp.Height(), 5);
    EXPECT_EQ(bmp.CellWidth(), 8);
    // No cell bleeds into its neighbour: each keeps its flat colour to its edges.
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t x = i * 8; x < i * 8 + 8; ++x) ASSERT_EQ(bmp.PixelAt(x, 2), 0xFF000000u + uint32_t(i + 1)) << x;
    TDIBmp fixed = Strip(4, 16, 10);
    fixed.SetKVCount(-16);
    fixed.Rescale(0.5, 0.5, 0);
    EXPECT_EQ(fixed.KVCount(), -8);
    EXPECT_EQ(fixed.Width(), 32);
    TDIBmp up = Strip(3, 8, 8);
    up.Rescale(1.5, 1.5, 0); // Lanczos, still cell by cell
    EXPECT_EQ(up.Width(), 36);
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t x = i * 12; x < i * 12 + 12; ++x) ASSERT_EQ(up.PixelAt(x, 6), 0xFF000000u + uint32_t(i + 1)) << x;
    TDIBmp near = Strip(2, 4, 4);
    near.Rescale(2.0, 2.0, rsNearest);
    EXPECT_EQ(near.Width(), 16);
    EXPECT_EQ(near.PixelAt(7, 7), 0xFF000001u);
    EXPECT_EQ(near.PixelAt(8, 0), 0xFF000002u);
    TDIBmp empty;
    empty.Rescale(2, 2, 0);
    EXPECT_TRUE(empty.Empty());
}

TEST(DIBmp, SetPPIRescalesFromTheOldPPI) {
    TDIBmp bmp = Strip(2, 12, 12);
    bmp.SetPPI(96, 0);
    EXPECT_EQ(bmp.Width(), 24); // unchanged
    bmp.SetPPI(144, 0);
    EXPECT_EQ(bmp.PPI(), 144);
    EXPECT_EQ(bmp.Width(), 36);
    EXPECT_EQ(bmp.Height(), 18);
    bmp.SetPPI(72, 0); // PPI becomes max(96, 72) and the strip scales by 96 / 144
    EXPECT_EQ(bmp.PPI(), 96);
    EXPECT_EQ(bmp.Width(), 24);
}

TEST(DIBmp, DrawModes) {
    TDIBmp glyph(TDIB::CreateSized(2, 1));
    glyph.PlotPixel(0, 0, 0x80000080); // premultiplied half-opaque blue
    TDIB dest = TDIB::CreateSized(2, 1);
    dest.FillRect({0, 0, 2, 1}, 0xFF00FF00);
    TDIB copy = dest;
    glyph.DrawTo(copy, 0, 0, {0, 0, 2, 1});
    EXPECT_EQ(copy.PixelAt(0, 0), 0x80000080u);
    glyph.SetDrawMode(dmAlphaBlend);
    glyph.DrawTo(dest, 0, 0, {0, 0, 2, 1});
    EXPECT_EQ(dest.PixelAt(0, 0), 0xFF007F80u);
    EXPECT_EQ(dest.PixelAt(1, 0), 0xFF00FF00u);
}

TEST(DIBmpList, DefaultSizeFollowsTheGlyph) {
    TDIBmpList list;
    int changes = 0;
    list.OnChange = [&](TDIBmpList&) { ++changes; };
    list.SetGlyph(Strip(3, 10, 7));
    EXPECT_EQ(list.DefaultWidth(), 10);
    EXPECT_EQ(list.DefaultHeight(), 7);
    list.ChangeGlyph([](TDIBmp& g) { g.Rescale(2, 2, rsNearest); });
    EXPECT_EQ(list.DefaultWidth(), 20);
    EXPECT_EQ(list.DefaultHeight(), 14);
    list.SetGlyph(TDIBmp());
    EXPECT_EQ(list.DefaultWidth(), 20); // an empty glyph leaves the defaults
    EXPECT_EQ(changes, 3);
}

TEST(ScratchPool, RequestsReuseAndSizes) {
    TScratchPool pool;
    TDIB* a = pool.Get(0, 0, TImageKind::DIBSection);
    EXPECT_EQ(a->ClipRect(), (TRect{0, 0, 1, 1}));
    TDIB* b = pool.Get(0, 0, TImageKind::DIBSection);
    EXPECT_NE(a, b);
    pool.Release(a);
    EXPECT_TRUE(TScratchPool::IsFree(*a));
    TDIB* c = pool.Get(20, 10, TImageKind::DIBSection);
    EXPECT_EQ(c, a); // reused, grown to exactly the request
    EXPECT_EQ(c->Width(), 20);
    EXPECT_EQ(c->Height(), 10);
    pool.Release(c);
    TDIB* d = pool.Get(5, 5, TImageKind::DIBSection);
    EXPECT_EQ(d, a);
    EXPECT_EQ(d->Width(), 20); // a larger one keeps its size
    EXPECT_EQ(d->ClipRect(), (TRect{0, 0, 5, 5}));

    TDIB* m = pool.Get(8, 8, TImageKind::MemoryImage);
    EXPECT_TRUE(m->IsMemoryImage());
    pool.Release(m);
    EXPECT_TRUE(m->Empty()); // a memory image's pixels are freed
    TDIB* s = pool.Get(8, 8, TImageKind::DIBSection);
    EXPECT_NE(s, m); // a section request skips memory images
    TDIB* again = pool.Get(4, 4, TImageKind::MemoryImage);
    EXPECT_EQ(again, m);
    EXPECT_EQ(again->Width(), 4); // new pixels of exactly the request
    EXPECT_TRUE(again->IsMemoryImage());
    EXPECT_EQ(pool.Count(), 4u); // a (= c, d), b, m (= again), s
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0u);
}

TEST(ScratchPool, ProcessWidePool) {
    TDIB* a = GetScratchDIB(3, 3);
    EXPECT_FALSE(a->IsMemoryImage());
    a->FillRect({0, 0, 3, 3}, 0xFFFFFFFF);
    ReleaseScratchDIB(a);
    TDIB* b = GetScratchDIB(3, 3);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->PixelAt(1, 1), 0xFFFFFFFFu); // a section keeps its pixels between uses
    ReleaseScratchDIB(b);
    FreeScratchPool();
    EXPECT_EQ(ScratchPool().Count(), 0u);
}

// Freeing the pool while a bitmap is taken (a scale change in the middle of a paint) keeps that
// one: its user goes on painting into it, and the next freeing after its release takes it.
TEST(ScratchPool, FreeingKeepsBitmapsInUse) {
    TDIB* busy = GetScratchDIB(4, 4);
    TDIB* idle = GetScratchDIB(5, 5);
    ReleaseScratchDIB(idle);
    FreeScratchPool();
    EXPECT_EQ(ScratchPool().Count(), 1u);
    busy->FillRect({0, 0, 4, 4}, 0xFF102030);
    EXPECT_EQ(busy->PixelAt(3, 3), 0xFF102030u);
    TDIB* other = GetScratchDIB(4, 4);
    EXPECT_NE(other, busy);
    ReleaseScratchDIB(other);
    ReleaseScratchDIB(busy);
    FreeScratchPool();
    EXPECT_EQ(ScratchPool().Count(), 0u);
}

// The graphics foundation hooks the pool on the shared settings: a new display scale frees the
// bitmaps whose sizes no longer fit, and the foundation's stop frees the rest.
class ScratchPoolLifetime : public TGfxTest {};

TEST_F(ScratchPoolLifetime, ANewScaleAndTheStopFreeThePool) {
    FreeScratchPool();
    Start();
    TDIB* released = GetScratchDIB(20, 20);
    TDIB* taken = GetScratchDIB(30, 30);
    ReleaseScratchDIB(released);
    EXPECT_EQ(ScratchPool().Count(), 2u);
    ApplyPPISettings(144, 0, 0, 0, 0);
    EXPECT_EQ(ScratchPool().Count(), 1u); // the one in use stays
    ReleaseScratchDIB(taken);
    toolkit::gfx::StopGfx();
    EXPECT_EQ(ScratchPool().Count(), 0u);
}

TEST(Colour, Operations) {
    EXPECT_EQ(Luminance(TColor{0xFFFFFF}), 255u);
    EXPECT_EQ(Luminance(TColor{0x000000}), 0u);
    EXPECT_EQ(Luminance(TColor{0x0000FF}), (19595u * 255) >> 16); // red is the low byte
    EXPECT_EQ(ColorBits(ShiftColour(TColor{0x80F010}, 32)), 0xA0FF30u);
    EXPECT_EQ(ColorBits(ShiftColour(TColor{0x7F102030}, -48)), 0x7F000000u);
    EXPECT_EQ(ColorBits(ScaleColour(TColor(0x80402010u), 128)), 0x40201008u);
    EXPECT_EQ(ColorBits(ScaleColour(TColor(0x80402010u), 1024)), 0xFFFF8040u);
    EXPECT_EQ(ColorBits(BlendColour(TColor(0xFFFFFFFFu), TColor{0}, 256)), 0xFFFFFFFFu);
    EXPECT_EQ(ColorBits(BlendColour(TColor(0xFFFFFFFFu), TColor{0}, 0)), 0u);
    EXPECT_EQ(ColorBits(BlendColour(TColor{0x000000FF}, TColor{0}, 128)), 0x0000007Fu);
    EXPECT_EQ(ColorBits(BlendColour(TColor{0}, TColor{0x000000FF}, 128)), 0x00000080u); // truncation towards zero
    EXPECT_EQ(ToPixelColour(TColor{0x3B3731}), 0xFF31373Bu);
    EXPECT_EQ(ColorBits(FromPixelColour(ToPixelColour(TColor{0x3B3731}, 0x12))), 0x123B3731u);
    EXPECT_EQ(BorderLuminance(TColor{0xFFFFFF}), 16384 * 255);
    EXPECT_FLOAT_EQ(ShadingFactor(TColor{0}), 0.0f);
    EXPECT_NEAR(ShadingFactor(TColor{0xFFFFFF}), 3.85 * 255 / 256, 1e-5);
}

TEST(Colour, HSLBothWays) {
    struct {
        uint32_t C;
        double H, S, L;
    } cases[] = {{0x0000FF, 0.0, 1.0, 0.5}, {0x00FF00, 1.0 / 3, 1.0, 0.5}, {0xFF0000, 2.0 / 3, 1.0, 0.5},
                 {0x808080, 0.0, 0.0, 128 / 255.0}, {0xFFFFFF, 0.0, 0.0, 1.0}, {0x000000, 0.0, 0.0, 0.0},
                 {0x00FFFF, 1.0 / 6, 1.0, 0.5}};
    for (const auto& c : cases) {
        const THSL hsl = ColourToHSL(TColor(c.C));
        EXPECT_NEAR(hsl.H, c.H, 1e-12) << std::hex << c.C;
        EXPECT_NEAR(hsl.S, c.S, 1e-12);
        EXPECT_NEAR(hsl.L, c.L, 1e-12);
        EXPECT_EQ(ColorBits(HSLToColour(hsl)), c.C);
    }
    for (uint32_t c = 0; c < 0x1000000; c += 0x010307)
        ASSERT_EQ(ColorBits(HSLToColour(ColourToHSL(TColor(c)), 0x55)), c | 0x55000000u) << std::hex << c;
    EXPECT_EQ(HSLToColour({1.25, 1.0, 0.5}), HSLToColour({0.25, 1.0, 0.5})); // the hue wraps
}

} // namespace
} // namespace quillon::test
