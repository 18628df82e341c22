// Bitmaps drawn into the window framework's device context: the context's origin places
// them, and its clip region, of any shape, cuts every pixel.
#include <gtest/gtest.h>

#include "platform/window/DeviceContext.h"
#include "platform/window/PixelBuffer.h"
#include "toolkit/gfx/bitmaps/DIB.h"

namespace quillon::test {
namespace {

using toolkit::gfx::TDIB;
using toolkit::gfx::TRect;

// A 20 x 10 surface painted through a context whose origin is (2, 1) and whose clip is two
// separate bands, x 0-5 and x 10-20 (device coordinates).
struct TSurface {
    platform::TPixelImage Image{20, 10};
    platform::TDeviceContext DC;
    TSurface() {
        platform::TRegion clip(platform::TRect{0, 0, 5, 10});
        clip.Union(platform::TRect{10, 0, 20, 10});
        DC = platform::TDeviceContext(Image.Buffer(), {2, 1}, clip);
    }
};

TEST(DIBDevice, DrawToDCCopiesThroughTheOriginInsideEveryClipRectangle) {
    TDIB dib = TDIB::CreateSized(8, 4);
    dib.FillRect({0, 0, 8, 4}, 0xFF336699);
    TSurface s;
    dib.DrawToDC(s.DC, 0, 0, {0, 0, 8, 4}); // lands on device x 2-10, y 1-5
    EXPECT_EQ(s.Image.Pixel(2, 1), 0xFF336699u);
    EXPECT_EQ(s.Image.Pixel(4, 4), 0xFF336699u);
    EXPECT_EQ(s.Image.Pixel(5, 1), 0u); // between the clip's two bands
    EXPECT_EQ(s.Image.Pixel(9, 1), 0u);
    EXPECT_EQ(s.Image.Pixel(1, 1), 0u); // left of the bitmap
    EXPECT_EQ(s.Image.Pixel(2, 5), 0u); // below it
}

TEST(DIBDevice, AlphaDrawToDCBlendsAndDrawStretches) {
    TDIB dib = TDIB::CreateSized(2, 2);
    dib.FillRect({0, 0, 2, 2}, 0x80800000); // premultiplied half-transparent red
    TSurface s;
    s.Image.Buffer().Fill({0, 0, 20, 10}, platform::TColor{0x00FF00}); // opaque green (red in the low byte of a TColor)
    dib.AlphaDrawToDC(s.DC, 0, 0, {0, 0, 2, 2}, 255);
    const uint32_t blended = s.Image.Pixel(2, 1);
    EXPECT_GT((blended >> 16) & 0xFF, 0x70u);   // red came in
    EXPECT_LT((blended >> 8) & 0xFF, 0xFFu);    // green went half away
    EXPECT_EQ(s.Image.Pixel(0, 0), 0xFF00FF00u); // outside the bitmap: untouched

    TDIB solid = TDIB::CreateSized(2, 2);
    solid.FillRect({0, 0, 2, 2}, 0xFF0000FF);
    solid.Draw(s.DC, TRect{8, 0, 18, 9}); // device x 10-20 lie in the clip, 5-10 do not
    EXPECT_EQ(s.Image.Pixel(12, 5), 0xFF0000FFu);
    EXPECT_EQ(s.Image.Pixel(19, 9), 0xFF0000FFu);
    EXPECT_EQ(s.Image.Pixel(7, 3), 0xFF00FF00u);
}

} // namespace
} // namespace quillon::test
