/*
 * Converts between bitmap bytes and TDIBSharedImage. Both readers go through ReadDIB, which walks
 * a position past header, masks and colour table, checks the remaining length at each step and
 * returns bad input as a failure result. Both writers decode run-length data first, then emit the
 * header bytes and the rows from the top down, so the header and the pixels describe the same
 * decoded image.
 */
#include "toolkit/gfx/bitmaps/BmpFile.h"

#include <algorithm>
#include <cstring>

#include "toolkit/gfx/bitmaps/DIBError.h"

namespace quillon::toolkit::gfx {

namespace {

TImageReadResult Invalid() { return TImageReadResult::Failure(DIBInvalidText); }

// The packed DIB at `dib` inside the whole file `all`; `pixelOffset` is the file header's
// offset of the pixels from the start of `all`, or 0 when there is none.
TImageReadResult ReadDIB(std::span<const uint8_t> all, size_t at, size_t pixelOffset) {
    const size_t size = all.size();
    const uint8_t* b = all.data();
    // Callers pass an `at` no larger than the size (0, or 14 after a length check), so the
    // unsigned subtraction cannot wrap.
    if (size - at < 4) return Invalid();
    const uint32_t headerSize = ReadLE32(b + at);
    if (headerSize != 12 && headerSize != 40) return Invalid();
    if (size - at < headerSize) return Invalid();
    const uint8_t* h = b + at;
    int64_t width, height;
    uint32_t bits, compression = 0, colourCount = 0;
    bool topDown = false;
    if (headerSize == 12) {
        width = ReadLE16(h + 4);
        // The core header's sizes are unsigned, so its rows are always bottom-up.
        height = ReadLE16(h + 6);
        bits = ReadLE16(h + 10);
    } else {
        width = int32_t(ReadLE32(h + 4));
        height = int32_t(ReadLE32(h + 8));
        bits = ReadLE16(h + 14);
        compression = ReadLE32(h + 16);
        colourCount = ReadLE32(h + 32);
        // Height is held in 64 bits, so negating even the lowest 32-bit value does not overflow.
        if (height < 0) {
            topDown = true;
            height = -height;
        }
    }
    if (compression > 3) return Invalid();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return Invalid();
    if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4) ||
        (compression == 3 && bits != 16 && bits != 32))
        return Invalid();
    if (width < 1 || height < 1) return Invalid();
    // Checked in 64 bits, before any pixel storage is requested.
    if (width * height > MaxLoadPixels) return TImageReadResult::Failure(CannotBeMadeText("DIB"));

    // From here `pos` marks the next unread byte; masks come before the colour table, so the order
    // of these steps matters.
    size_t pos = at + headerSize;
    TPixelMasks masks = TPixelMasks::ForBitCount(int32_t(bits));
    if (compression == 3) {
        if (size - pos < 12) return Invalid();
        masks = TPixelMasks::FromMasks(ReadLE32(b + pos), ReadLE32(b + pos + 4), ReadLE32(b + pos + 8));
        pos += 12;
    }
    // A 4-bit image with a count of 0 gets 16 entries, which take 48 bytes after a core header and
    // 64 after an info header. Above 8 bits, a nonzero count only moves `pos` past the entries;
    // the table is not used.
    if (colourCount == 0 && bits <= 8) colourCount = 1u << bits;
    colourCount = std::min<uint32_t>(colourCount, 256);
    const size_t entry = headerSize == 12 ? 3 : 4;
    // Dividing the space left, rather than multiplying the count, tests that all entries fit.
    if ((size - pos) / entry < colourCount) return Invalid();
    uint32_t table[256] = {};
    for (uint32_t i = 0; i < colourCount; ++i) {
        const uint8_t* e = b + pos + i * entry;
        // Entries are stored blue, green, red; a fourth byte, if there is one, is ignored. Bytes
        // 10, 20, 30 (hex) give 0x302010.
        table[i] = uint32_t(e[0]) | (uint32_t(e[1]) << 8) | (uint32_t(e[2]) << 16);
    }
    pos += colourCount * entry;
    // An offset that points back into the header or table, or past the end, is ignored; so is the
    // 0 passed for packed data.
    if (pixelOffset >= pos && pixelOffset < size) pos = pixelOffset;

    const int32_t w = int32_t(width), hgt = int32_t(height);
    std::shared_ptr<TDIBSharedImage> image;
    try {
        if (compression == 1 || compression == 2) {
            // The length of compressed data is not known from the image size, so everything up to
            // the end of the input is handed over.
            image = TDIBSharedImage::MakeCompressed(w, hgt, int32_t(bits), compression,
                                                    std::vector<uint8_t>(b + pos, b + size), topDown);
        } else {
            // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, which gives
            // 16 bytes.
            const int64_t stride = (width * bits + 31) / 32 * 4;
            if (int64_t(size - pos) < stride * height) return Invalid();
            image = TDIBSharedImage::Make(w, hgt, int32_t(bits), TImageKind::MemoryImage);
            if (topDown) {
                std::memcpy(image->Pixels(), b + pos, size_t(stride * height));
            } else {
                // The file's first row is the bottom one, so with 3 rows it goes to Row(2).
                for (int32_t y = 0; y < hgt; ++y)
                    std::memcpy(image->Row(hgt - 1 - y), b + pos + size_t(y) * size_t(stride), size_t(stride));
            }
        }
    } catch (const TDIBError& e) {
        return TImageReadResult::Failure(e.what());
    }
    if (bits <= 8) image->SetColourTable(table, int32_t(colourCount));
    if (bits == 16) image->SetMasks(masks);
    // With masks equal to the default the pixels stay as read, alpha byte included.
    if (bits == 32 && compression == 3 && !(masks == TPixelMasks())) {
        // Other 32-bit layouts become blue, green, red with an opaque alpha.
        auto expand = [](uint32_t v, uint32_t mask, int32_t shift) -> uint32_t {
            if (mask == 0) return 0;
            // Scales a channel to 0..255 by its own highest value: 512 of 1023 gives 127, and 1023
            // gives 255. The product is taken in 64 bits because a wide mask would overflow 32.
            return uint32_t(uint64_t((v & mask) >> shift) * 255 / (mask >> shift));
        };
        // Repacks in place; each pixel is read whole before its 4 bytes are overwritten.
        for (int32_t y = 0; y < hgt; ++y) {
            uint8_t* row = image->Row(y);
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t v = ReadLE32(row + 4 * x);
                const uint32_t out = expand(v, masks.Blue, masks.BlueShift) | (expand(v, masks.Green, masks.GreenShift) << 8) |
                                     (expand(v, masks.Red, masks.RedShift) << 16) | 0xFF000000u;
                std::memcpy(row + 4 * x, &out, 4);
            }
        }
    }
    TImageReadResult result;
    result.Image = std::move(image);
    return result;
}

void PutLE16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void PutLE32(std::vector<uint8_t>& out, uint32_t v) {
    // Shifting puts the lowest byte first whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Header, masks, colour table: what precedes the pixels.
std::vector<uint8_t> HeaderBytes(const TDIBSharedImage& image) {
    const TBitmapInfoHeader h = image.Header();
    std::vector<uint8_t> out;
    PutLE32(out, 40);
    PutLE32(out, uint32_t(h.Width));
    PutLE32(out, uint32_t(h.Height));
    PutLE16(out, h.Planes);
    PutLE16(out, h.BitCount);
    PutLE32(out, h.Compression);
    PutLE32(out, h.SizeImage);
    PutLE32(out, uint32_t(h.XPelsPerMeter));
    PutLE32(out, uint32_t(h.YPelsPerMeter));
    PutLE32(out, h.ClrUsed);
    PutLE32(out, h.ClrImportant);
    // ReadDIB expects the masks here, between the 40-byte header and the colour table.
    if (image.BitCount() == 16) {
        PutLE32(out, image.Masks().Red);
        PutLE32(out, image.Masks().Green);
        PutLE32(out, image.Masks().Blue);
    }
    if (image.BitCount() <= 8)
        for (int32_t i = 0; i < image.ColourCount(); ++i) PutLE32(out, image.ColourTable()[size_t(i)]);
    return out;
}

// The stride of a bitmap file's rows (a wrapped image may have longer rows in memory).
size_t FileStride(const TDIBSharedImage& image) {
    // WriteBmpFile sizes the file with this and PutPixels copies by it, so the size field and the
    // bytes written agree.
    return size_t((int64_t(image.Width()) * image.BitCount() + 31) / 32 * 4);
}

void PutPixels(std::vector<uint8_t>& out, const TDIBSharedImage& image) {
    const size_t rowBytes = FileStride(image);
    for (int32_t y = 0; y < image.Height(); ++y) {
        const uint8_t* row = image.Row(y);
        out.insert(out.end(), row, row + rowBytes);
    }
}

// A private, decoded view of the image for writing.
const TDIBSharedImage& Decoded(const TDIBSharedImage& image) {
    // Decodes the caller's own object in place despite the const reference; no copy is made, so
    // other users of the image see it decoded too.
    const_cast<TDIBSharedImage&>(image).DecodeRle();
    return image;
}

} // namespace

TImageReadResult ReadBmpFile(std::span<const uint8_t> bytes) {
    // 19778 is 0x4D42, the letters "BM" read as a little-endian word. The length test also covers
    // the offset field at bytes 10 to 13.
    if (bytes.size() < 14 || ReadLE16(bytes.data()) != 19778) return Invalid();
    return ReadDIB(bytes, 14, ReadLE32(bytes.data() + 10));
}

TImageReadResult ReadPackedDIB(std::span<const uint8_t> bytes) { return ReadDIB(bytes, 0, 0); }

std::vector<uint8_t> WritePackedDIB(const TDIBSharedImage& image) {
    if (image.IsEmpty()) return {};
    // Decoding happens while the header is built, so PutPixels below must come after it.
    std::vector<uint8_t> out = HeaderBytes(Decoded(image));
    PutPixels(out, image);
    return out;
}

std::vector<uint8_t> WriteBmpFile(const TDIBSharedImage& image) {
    if (image.IsEmpty()) return {};
    const std::vector<uint8_t> header = HeaderBytes(Decoded(image));
    const size_t pixelBytes = FileStride(image) * size_t(image.Height());
    std::vector<uint8_t> out;
    out.reserve(14 + header.size() + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    // A 2 by 2 image of 24 bits has 8-byte rows: 14 + 40 + 16 gives a file size of 70 and a pixel
    // offset of 54.
    PutLE32(out, uint32_t(14 + header.size() + pixelBytes));
    PutLE32(out, 0);
    PutLE32(out, uint32_t(14 + header.size()));
    out.insert(out.end(), header.begin(), header.end());
    PutPixels(out, image);
    return out;
}

} // namespace quillon::toolkit::gfx
