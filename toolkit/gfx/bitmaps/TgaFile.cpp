#include "toolkit/gfx/bitmaps/TgaFile.h"

#include <cstring>

#include "toolkit/gfx/bitmaps/DIBError.h"

namespace quillon::toolkit::gfx {

namespace {

// Whether the run-length packets from `pos` hold `pixels` pixels of `bpp` bytes before the
// file ends. A packet's header byte says 1 to 128 pixels: with its top bit set, one pixel
// value repeated; without, that many values.
bool PacketsHoldPixels(std::span<const uint8_t> bytes, size_t pos, uint64_t pixels, size_t bpp) {
    for (uint64_t held = 0; held < pixels;) {
        if (pos >= bytes.size()) return false;
        const uint8_t header = bytes[pos++];
        const uint64_t count = uint64_t(header & 0x7F) + 1;
        const size_t values = (header & 0x80) ? bpp : size_t(count) * bpp;
        if (bytes.size() - pos < values) return false;
        pos += values;
        held += count;
    }
    return true;
}

} // namespace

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
    // The identification field and a colour map (type 1 maps: length at 5, entry bits at 7)
    // come before the pixels. Every type that has pixels must hold all of them: uncompressed
    // (1 colour-mapped, 2 true colour, 3 grey) width x height values, run-length encoded
    // (9, 10, 11) packets that add up to as many.
    size_t pos = 18 + size_t(b[0]);
    if (b[1] == 1) pos += size_t(ReadLE16(b + 5)) * ((size_t(b[7]) + 7) / 8);
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    const bool uncompressed = type == 1 || type == 2 || type == 3;
    const bool packed = type == 9 || type == 10 || type == 11;
    if (uncompressed && (pos > size || (size - pos) / bpp < pixels))
        return TImageReadResult::Failure(DIBInvalidText);
    if (packed && !PacketsHoldPixels(bytes, pos, pixels, bpp))
        return TImageReadResult::Failure(DIBInvalidText);
    try {
        result.Image = TDIBSharedImage::Make(width, height, bits, TImageKind::MemoryImage);
    } catch (const TDIBError& e) {
        return TImageReadResult::Failure(e.what());
    }
    if (type != 2) return result;
    const size_t rowBytes = size_t(width) * bpp;
    for (int32_t y = 0; y < height; ++y) {
        std::memcpy(result.Image->Row(height - 1 - y), b + pos, rowBytes);
        pos += rowBytes;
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
