// The vector renderer bound to a bitmap: made on first use with the display's gamma, kept on
// the pixels through clip, origin and image changes, drawing in the bitmap's drawing
// coordinates, and never into pixels that a copy still shares.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "toolkit/bases/GfxModule.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/gfx/bitmaps/ScratchPool.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

constexpr uint32_t Grey = 0xFF404040, White = 0xFFFFFFFF;

TDIB Filled(int32_t w, int32_t h, uint32_t colour, int32_t bits = 32) {
    TDIB dib = TDIB::CreateSized(w, h, bits);
    dib.FillRect({0, 0, w, h}, colour);
    return dib;
}

// A pixel-aligned square in drawing coordinates, filled opaque: exactly its pixels change.
void FillSquare(TVectorRenderer& r, double x, double y, double side, uint32_t colour) {
    r.BeginPath();
    r.MoveTo(x, y);
    r.LineTo(x + side, y);
    r.LineTo(x + side, y + side);
    r.LineTo(x, y + side);
    r.ClosePolygon();
    r.SetFillColour(colour);
    r.Draw(rdFill);
}

// The bounding rectangle (in bitmap coordinates) of the pixels that are not `background`;
// empty when there are none.
TRect Painted(const TDIB& dib, uint32_t background) {
    TRect box;
    bool any = false;
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x) {
            const uint8_t* p = dib.Image().Row(y) + 4 * x;
            uint32_t v;
            std::memcpy(&v, p, 4);
            if (v == background) continue;
            box = any ? TRect{std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                              std::max(box.Bottom, y + 1)}
                      : TRect{x, y, x + 1, y + 1};
            any = true;
        }
    return box;
}

TRect ClipBoxOf(const TVectorRenderer& r) {
    const TClipBox c = r.ClipBox();
    return {c.Left, c.Top, c.Right, c.Bottom};
}

TEST(DIBRenderer, IsMadeOnFirstUseOnThePixelsClipAndOrigin) {
    TDIB dib = Filled(20, 10, Grey);
    dib.MoveOrigin(3, 2);
    dib.ClipTo({0, 0, 8, 5});
    EXPECT_FALSE(dib.HasRenderer());
    TVectorRenderer& r = dib.Renderer();
    EXPECT_TRUE(dib.HasRenderer());
    EXPECT_EQ(&dib.Renderer(), &r);
    EXPECT_EQ(r.Pixels(), dib.Image().Pixels());
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 10);
    EXPECT_EQ(r.Stride(), 80);
    EXPECT_EQ(ClipBoxOf(r), (TRect{3, 2, 11, 7})); // ClipRect moved by the origin
    EXPECT_EQ(r.Transform(), TAffine::Translation(3, 2));
    EXPECT_EQ(r.Gamma(), 1.0); // 96 true pixels per inch
}

TEST(DIBRenderer, TheGammaFollowsTheTruePixelsPerInchAtCreation) {
    // The toolkit's start-up gives bitmaps their gamma source: (true PPI, gamma),
    // 192 / (TruePPI x 2/3) once TruePPI x 2/3 exceeds 96.
    PrepareGfx();
    const struct {
        int32_t TruePPI;
        double Gamma;
    } cases[] = {{96, 1.0}, {144, 1.0}, {145, 192.0 / (145 * 2.0 / 3.0)}, {216, 192.0 / 144.0}, {288, 1.0}, {400, 0.72}};
    for (const auto& c : cases) {
        MainMetrics().SetPPI(96, c.TruePPI);
        TDIB dib = TDIB::CreateSized(4, 4);
        EXPECT_DOUBLE_EQ(dib.Renderer().Gamma(), c.Gamma) << c.TruePPI;
        MainMetrics().SetPPI(96, 96);
        EXPECT_DOUBLE_EQ(dib.Renderer().Gamma(), c.Gamma) << "kept after a change of the metrics";
    }
    ResetDispMetrics();
}

TEST(DIBRenderer, ClipChangesPassAsClipBoxes) {
    TDIB dib = Filled(16, 16, Grey);
    TVectorRenderer& r = dib.Renderer();
    dib.MoveOrigin(4, 4);
    // (what the bitmap does, the clip box the renderer then has, in pixels)
    dib.SetClipRect({-2, -2, 6, 6});
    EXPECT_EQ(ClipBoxOf(r), (TRect{2, 2, 10, 10}));
    dib.ClipTo({0, 0, 20, 3});
    EXPECT_EQ(ClipBoxOf(r), (TRect{4, 4, 10, 7}));
    EXPECT_FALSE(dib.IntersectClip({0, 0, 1, 1}, {5, 5, 6, 6}));
    EXPECT_TRUE(ClipBoxOf(r).IsEmpty());
    dib.ResetClip();
    EXPECT_EQ(ClipBoxOf(r), (TRect{0, 0, 16, 16}));
    // Shapes that narrow the clip for a while restore it, and so does the renderer's.
    dib.SetClipRect({0, 0, 8, 8});
    dib.FillRoundRect({0, 0, 8, 8}, 3, White);
    EXPECT_EQ(ClipBoxOf(r), (TRect{4, 4, 12, 12}));
}

TEST(DIBRenderer, OriginMovesResetTheTransformations) {
    TDIB dib = Filled(16, 16, Grey);
    TVectorRenderer& r = dib.Renderer();
    r.Rotate(0.5);
    r.Scale(2, 2);
    dib.MoveOrigin(5, -1);
    EXPECT_EQ(r.Transform(), TAffine::Translation(5, -1));
    dib.MoveOrigin(-5, 1);
    EXPECT_EQ(r.Transform(), TAffine());
    // The clip stays on the same pixels, so the clip box does not move.
    EXPECT_EQ(ClipBoxOf(r), (TRect{0, 0, 16, 16}));
}

TEST(DIBRenderer, DrawsInDrawingCoordinatesInsideTheClip) {
    TDIB dib = Filled(24, 24, Grey);
    dib.MoveOrigin(6, 4);
    dib.SetClipRect({0, 0, 10, 10});
    FillSquare(dib.Renderer(), 2, 3, 4, White);
    EXPECT_EQ(Painted(dib, Grey), (TRect{8, 7, 12, 11}));
    // Half of this square lies outside the clip: only the inside half is drawn.
    FillSquare(dib.Renderer(), 8, 0, 4, White);
    EXPECT_EQ(Painted(dib, Grey), (TRect{8, 4, 16, 11}));
    EXPECT_EQ(dib.PixelAt(9, 1), White);  // pixel (15, 5): inside the clip
    EXPECT_EQ(dib.PixelAt(10, 1), Grey);  // pixel (16, 5): past the clip
}

TEST(DIBRenderer, ANewImageIsAttachedAgain) {
    TDIB dib = Filled(8, 8, Grey);
    TVectorRenderer& r = dib.Renderer();
    dib.SetSize(30, 12, 32);
    EXPECT_EQ(r.Pixels(), dib.Image().Pixels());
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(ClipBoxOf(r), (TRect{0, 0, 30, 12}));
    // At 24 bits it draws nothing; back at 32 it draws again.
    dib.SetBitCount(24);
    EXPECT_FALSE(r.Attached());
    FillSquare(r, 0, 0, 4, White);
    EXPECT_EQ(dib.PixelAt(1, 1), 0u); // SetSize made zeroed pixels
    dib.SetBitCount(32);
    EXPECT_TRUE(r.Attached());
    FillSquare(r, 0, 0, 4, White);
    EXPECT_EQ(dib.PixelAt(1, 1), White);
    dib.Extend({2, 0, 0, 0}, exColour, 0);
    EXPECT_EQ(r.Pixels(), dib.Image().Pixels());
    EXPECT_EQ(r.Width(), 32);
    dib.Clear();
    EXPECT_FALSE(r.Attached());
    // The renderer keeps the transform through image changes; only origin moves reset it.
    dib.SetSize(4, 4, 32);
    dib.MoveOrigin(1, 1);
    r.Scale(2, 2);
    dib.SetSize(5, 5, 32);
    EXPECT_EQ(r.Transform().A, 2.0);
}

TEST(DIBRenderer, NeverWritesPixelsACopyStillShares) {
    TDIB original = Filled(10, 10, Grey);
    TVectorRenderer& r = original.Renderer();
    const uint8_t* before = r.Pixels();
    TDIB copy = original; // shares the image
    EXPECT_TRUE(original.IsShared());
    EXPECT_FALSE(copy.HasRenderer()); // copies take no renderer
    FillSquare(r, 2, 2, 4, White);
    EXPECT_FALSE(original.IsShared());
    EXPECT_NE(r.Pixels(), before);
    EXPECT_EQ(r.Pixels(), original.Image().Pixels());
    EXPECT_EQ(original.PixelAt(3, 3), White);
    EXPECT_TRUE(Painted(copy, Grey).IsEmpty()); // the copy is untouched
    // A copy's own renderer also unshares first, and keeps the clip box it had.
    TDIB second = copy;
    second.ClipTo({0, 0, 5, 5});
    FillSquare(second.Renderer(), 0, 0, 10, White);
    EXPECT_EQ(Painted(second, Grey), (TRect{0, 0, 5, 5}));
    EXPECT_TRUE(Painted(copy, Grey).IsEmpty());
    EXPECT_EQ(ClipBoxOf(second.Renderer()), (TRect{0, 0, 5, 5}));
    // Assigning an image to a bitmap with a renderer binds that renderer to the shared pixels
    // until it draws.
    TDIB third = Filled(3, 3, Grey);
    TVectorRenderer& r3 = third.Renderer();
    third = copy;
    EXPECT_EQ(r3.Pixels(), copy.Image().Pixels());
    FillSquare(r3, 0, 0, 2, White);
    EXPECT_EQ(third.PixelAt(0, 0), White);
    EXPECT_EQ(copy.PixelAt(0, 0), Grey);
}

TEST(DIBRenderer, AMovedBitmapTakesItsRendererAlong) {
    TDIB first = Filled(6, 6, Grey);
    TVectorRenderer* r = &first.Renderer();
    TDIB moved = std::move(first);
    EXPECT_EQ(&moved.Renderer(), r);
    TDIB sharer = moved;
    FillSquare(*r, 0, 0, 3, White); // unshares the bitmap it now belongs to
    EXPECT_EQ(moved.PixelAt(1, 1), White);
    EXPECT_EQ(sharer.PixelAt(1, 1), Grey);
    TDIB assigned;
    assigned = std::move(moved);
    EXPECT_EQ(&assigned.Renderer(), r);
    FillSquare(*r, 3, 3, 3, White);
    EXPECT_EQ(assigned.PixelAt(4, 4), White);
}

TEST(DIBRenderer, AWrappingBitmapDrawsIntoTheBuffer) {
    std::vector<uint32_t> buffer(8 * 4, Grey);
    // Bottom-up memory: the top row is the last one in the buffer.
    TDIB dib = TDIB::CreateWrapping(reinterpret_cast<uint8_t*>(buffer.data() + 8 * 3), 8, 4, -32, 32);
    FillSquare(dib.Renderer(), 1, 0, 2, White);
    EXPECT_EQ(buffer[8 * 3 + 1], White); // row 0
    EXPECT_EQ(buffer[8 * 2 + 2], White); // row 1
    EXPECT_EQ(buffer[8 * 1 + 1], Grey);  // row 2
}

TEST(DIBRenderer, ScratchBitmapsKeepTheirRendererBound) {
    FreeScratchPool();
    TDIB* scratch = GetScratchDIB(12, 12, TImageKind::MemoryImage);
    scratch->FillRect({0, 0, 12, 12}, Grey);
    TVectorRenderer& r = scratch->Renderer();
    ReleaseScratchDIB(scratch); // a memory image gives its pixels back
    EXPECT_FALSE(r.Attached());
    TDIB* again = GetScratchDIB(10, 10, TImageKind::MemoryImage);
    ASSERT_EQ(again, scratch);
    EXPECT_EQ(r.Pixels(), again->Image().Pixels());
    EXPECT_EQ(ClipBoxOf(r), (TRect{0, 0, 10, 10}));
    ReleaseScratchDIB(again);
    FreeScratchPool();
}

} // namespace
} // namespace quillon::test
