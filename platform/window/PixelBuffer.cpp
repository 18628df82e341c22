/*
 * Fills and copies rectangles of 32-bit pixels through a view onto memory, and keeps images that
 * own such memory. Both view operations first cut their rectangles to what exists. An image
 * allocates in Resize and lends its pixels through Buffer, which CopyOf uses to fill a new image.
 */
#include "platform/window/PixelBuffer.h"

#include <cstring>

namespace quillon::platform {

void TPixelBuffer::Fill(const TRect& r, TColor color) const {
    const TRect cut = Intersection(r, Bounds());
    if (cut.IsEmpty() || !Bits) return;
    const uint32_t pixel = OpaquePixel(color);
    for (int32_t y = cut.Top; y < cut.Bottom; ++y) {
        uint32_t* row = Row(y);
        for (int32_t x = cut.Left; x < cut.Right; ++x) row[x] = pixel;
    }
}

void TPixelBuffer::CopyFrom(const TPixelBuffer& src, const TRect& srcRect, int32_t x, int32_t y) const {
    if (IsEmpty() || src.IsEmpty()) return;
    // Cut to the source, then (moved) to this buffer, then back.
    TRect from = Intersection(srcRect, src.Bounds());
    if (from.IsEmpty()) return;
    // The shift comes from the uncut srcRect, so clipping does not move the picture: with
    // srcRect.Left -5 and x 0, dx is 5 and source column 0 lands in column 5.
    const int32_t dx = x - srcRect.Left;
    const int32_t dy = y - srcRect.Top;
    const TRect to = Intersection(from.Moved(dx, dy), Bounds());
    if (to.IsEmpty()) return;
    from = to.Moved(-dx, -dy);
    const size_t bytes = size_t(to.Width()) * 4;
    // Moving down within the same pixels starts at the bottom row, or rows would be overwritten
    // before they are read; memmove handles sideways overlap within a row.
    if (Bits == src.Bits && dy > 0) {
        for (int32_t row = to.Height() - 1; row >= 0; --row)
            std::memmove(Row(to.Top + row) + to.Left, src.Row(from.Top + row) + from.Left, bytes);
    } else {
        for (int32_t row = 0; row < to.Height(); ++row)
            std::memmove(Row(to.Top + row) + to.Left, src.Row(from.Top + row) + from.Left, bytes);
    }
}

TPixelImage::TPixelImage(int32_t width, int32_t height) { Resize(width, height); }

TPixelImage::TPixelImage(const TPixelImage& other) { *this = other; }

TPixelImage& TPixelImage::operator=(const TPixelImage& other) {
    if (this == &other) return *this;
    Resize(other.FWidth, other.FHeight);
    if (!IsEmpty()) std::memcpy(FPixels.get(), other.FPixels.get(), size_t(FWidth) * size_t(FHeight) * 4);
    return *this;
}

bool TPixelImage::operator==(const TPixelImage& other) const {
    if (FWidth != other.FWidth || FHeight != other.FHeight) return false;
    return IsEmpty() || std::memcmp(FPixels.get(), other.FPixels.get(), size_t(FWidth) * size_t(FHeight) * 4) == 0;
}

// The view borrows the pixels: resizing, assigning to or destroying the image ends its validity.
TPixelBuffer TPixelImage::Buffer() const {
    if (IsEmpty()) return {};
    return {reinterpret_cast<uint8_t*>(FPixels.get()), FWidth, FHeight, FWidth * 4};
}

// One non-positive side zeroes both: Resize(10, 0) gives 0 by 0 without memory. Otherwise pixels
// start as zero; old content is not kept, even at the same size.
void TPixelImage::Resize(int32_t width, int32_t height) {
    FWidth = width > 0 && height > 0 ? width : 0;
    FHeight = width > 0 && height > 0 ? height : 0;
    const size_t count = size_t(FWidth) * size_t(FHeight);
    FPixels = count ? std::make_unique<uint32_t[]>(count) : nullptr;
}

// The result has the size of the clipped rectangle, which can be smaller than r.
TPixelImage TPixelImage::CopyOf(const TPixelBuffer& src, const TRect& r) {
    const TRect cut = Intersection(r, src.Bounds());
    TPixelImage image(cut.Width(), cut.Height());
    if (!image.IsEmpty()) image.Buffer().CopyFrom(src, cut, 0, 0);
    return image;
}

} // namespace quillon::platform
