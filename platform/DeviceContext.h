// The seam through which bitmaps reach a platform surface (the device context of a window
// or of a printer, or a backend's presentation buffer).
//
// A bitmap hands over its pixels as a TPixelBlock: the top row's address, the size, the
// distance between rows in bytes, the bit count and, for indexed pixels, the colour table.
// A backend implements TDeviceContext; the headless backend needs none, because its windows
// compose straight into bitmaps. Calls come from the user-interface thread; the block is
// only read during the call.
#pragma once

#include <cstdint>

namespace quillon::platform {

struct TPixelBlock {
    const uint8_t* Pixels = nullptr; // the top row
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Stride = 0; // bytes from one row to the next below it
    int32_t BitCount = 32;
    const uint32_t* ColourTable = nullptr; // blue, green, red, 0 per entry; indexed pixels only
    int32_t ColourCount = 0;
};

class TDeviceContext {
public:
    virtual ~TDeviceContext() = default;

    // Copies the area (srcX, srcY, width, height) of the block to (x, y).
    virtual void DrawPixels(int32_t x, int32_t y, const TPixelBlock& block, int32_t srcX, int32_t srcY,
                            int32_t width, int32_t height) = 0;
    // The platform's alpha blend of that area at constant alpha 0..255, with the block's own
    // premultiplied alpha as well when perPixelAlpha is set.
    virtual void AlphaDrawPixels(int32_t x, int32_t y, const TPixelBlock& block, int32_t srcX, int32_t srcY,
                                 int32_t width, int32_t height, int32_t alpha, bool perPixelAlpha) = 0;
    // A stretched copy of the whole block into the destination rectangle (half-tone quality).
    virtual void StretchDrawPixels(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   const TPixelBlock& block) = 0;
};

} // namespace quillon::platform
