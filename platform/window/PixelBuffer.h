// 32-bit pixels as the platform layer hands them around: blue, green, red, alpha bytes per
// pixel, rows from the top down, Stride bytes from one row to the next.
//
// TPixelBuffer is a view (it owns nothing): the backing buffer of a native surface, handed to
// the paint message through the device context, which the toolkit wraps as a TDIB over the
// same memory. TPixelImage owns its pixels: the images a test reads back, cursors, scratch
// copies. Colours given as TColor (red in the low byte) are written opaque.
// Plain values; not thread-safe beyond that.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/window/Color.h"
#include "platform/window/Rect.h"

namespace quillon::platform {

struct TPixelBuffer {
    uint8_t* Bits = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Stride = 0; // bytes per row, at least 4 x Width

    bool IsEmpty() const { return !Bits || Width <= 0 || Height <= 0; }
    TRect Bounds() const { return {0, 0, Width, Height}; }
    uint32_t* Row(int32_t y) const { return reinterpret_cast<uint32_t*>(Bits + ptrdiff_t(y) * Stride); }
    // The pixel as 0xAARRGGBB (its bytes in memory: blue, green, red, alpha); 0 outside.
    uint32_t Pixel(int32_t x, int32_t y) const {
        return Bounds().Contains({x, y}) ? Row(y)[x] : 0;
    }
    // Fills r, cut to the buffer, with the colour at full opacity.
    void Fill(const TRect& r, TColor color) const;
    // Copies src's pixels in srcRect to (x, y) here; both sides are cut to their buffers.
    void CopyFrom(const TPixelBuffer& src, const TRect& srcRect, int32_t x, int32_t y) const;
};

// The pixel value (0xAARRGGBB) of a colour value at full opacity.
inline uint32_t OpaquePixel(TColor color) {
    const uint32_t c = static_cast<uint32_t>(color);
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

class TPixelImage {
public:
    TPixelImage() = default;
    TPixelImage(int32_t width, int32_t height); // all pixels 0 (transparent black)
    TPixelImage(const TPixelImage& other);
    TPixelImage& operator=(const TPixelImage& other);
    TPixelImage(TPixelImage&&) noexcept = default;
    TPixelImage& operator=(TPixelImage&&) noexcept = default;

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    bool IsEmpty() const { return FWidth <= 0 || FHeight <= 0; }
    // A view of the pixels; valid until the image is resized or destroyed. The view of a
    // const image is for reading.
    TPixelBuffer Buffer() const;
    // The pixel as 0xAARRGGBB; 0 outside.
    uint32_t Pixel(int32_t x, int32_t y) const {
        return TRect{0, 0, FWidth, FHeight}.Contains({x, y}) ? FPixels[size_t(y) * size_t(FWidth) + size_t(x)] : 0;
    }
    bool operator==(const TPixelImage& other) const;
    // New size; the pixels become 0.
    void Resize(int32_t width, int32_t height);
    // A copy of part of a buffer (cut to it).
    static TPixelImage CopyOf(const TPixelBuffer& src, const TRect& r);

private:
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::unique_ptr<uint32_t[]> FPixels;
};

} // namespace quillon::platform
