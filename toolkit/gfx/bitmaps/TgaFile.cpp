#include "toolkit/gfx/bitmaps/TgaFile.h"

#include <algorithm>
#include <cstring>

#include "toolkit/gfx/bitmaps/DIBError.h"

namespace quillon::toolkit::gfx {

TImageReadResult ReadTgaFile(std::span<const uint8_t> bytes) {
    const uint8_t* b = bytes.data();
    const size_t size = bytes.size();
    if (size < 18) return TImageReadResult::Failure(DIBInvalidText);
    const uint8_t type = b[2];
    const int32_t width = ReadLE16(b + 12), height = ReadLE16(b + 14);
    const uint8_t depth = b[16];
    const int32_t bits = depth == 15 || depth == 16 ? 16 : depth == 24 ? 24 : depth == 32 ? 32 : 8;
    const size_t bpp = size_t(bits / 8);
    TImageReadResult result;
    if (width == 0 || height == 0) return result;
    if (int64_t(width) * height > MaxLoadPixels) return TImageReadResult::Failure(CannotBeMadeText("DIB"));
    try {
        result.Image = TDIBSharedImage::Make(width, height, bits, TImageKind::MemoryImage);
    } catch (const TDIBError& e) {
        return TImageReadResult::Failure(e.what());
    }
    if (type != 2) return result;
    // The identification field and a colour map (type 1 maps: length at 5, entry bits at 7)
    // come before the pixels.
    size_t pos = 18 + size_t(b[0]);
    if (b[1] == 1) pos += size_t(ReadLE16(b + 5)) * ((size_t(b[7]) + 7) / 8);
    const size_t rowBytes = size_t(width) * bpp;
    for (int32_t y = 0; y < height && pos < size; ++y) {
        const size_t n = std::min(rowBytes, size - pos);
        std::memcpy(result.Image->Row(height - 1 - y), b + pos, n);
        pos += n;
    }
    return result;
}

std::vector<uint8_t> WriteTgaFile(const TDIBSharedImage& image) {
    if (image.IsEmpty() || (image.BitCount() != 24 && image.BitCount() != 32)) return {};
    if (image.Width() > 65535 || image.Height() > 65535) return {};
    const_cast<TDIBSharedImage&>(image).DecodeRle();
    const size_t bpp = size_t(image.BitCount() / 8);
    const size_t rowBytes = size_t(image.Width()) * bpp;
    std::vector<uint8_t> out(18, 0);
    out[2] = 2;
    out[12] = uint8_t(image.Width());
    out[13] = uint8_t(image.Width() >> 8);
    out[14] = uint8_t(image.Height());
    out[15] = uint8_t(image.Height() >> 8);
    out[16] = uint8_t(image.BitCount());
    out[17] = image.BitCount() == 32 ? 8 : 0;
    out.reserve(18 + rowBytes * size_t(image.Height()));
    for (int32_t y = image.Height() - 1; y >= 0; --y) {
        const uint8_t* row = image.Row(y);
        out.insert(out.end(), row, row + rowBytes);
    }
    return out;
}

} // namespace quillon::toolkit::gfx
