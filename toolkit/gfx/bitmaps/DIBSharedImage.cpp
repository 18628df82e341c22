/*
 * Allocates, wraps, copies and releases the pixel memory of bitmaps and expands run-length data
 * into it. Make and MakeCompressed take size, stride, default masks and default colours from
 * InitGeometry; Wrap fills the same fields itself because its stride comes from the caller. A
 * compressed image keeps its pixel pointer null until DecodeRle runs, so rows can be touched only
 * after that call. FExternal, set only by Wrap, decides whether the destructor frees the pixels.
 */
#include "toolkit/gfx/bitmaps/DIBSharedImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "toolkit/gfx/bitmaps/DIBError.h"

namespace quillon::toolkit::gfx {

namespace {

int32_t LowestBit(uint32_t mask) {
    // A zero mask has no set bit to stop at, so without this exit the loop would not end.
    if (mask == 0) return 0;
    int32_t shift = 0;
    while ((mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The default colour tables of new indexed images: black and white, the 16 standard
// colours, or a grey ramp.
void DefaultColourTable(int32_t bits, std::array<uint32_t, 256>& table, int32_t& count) {
    table.fill(0);
    count = bits <= 8 ? 1 << bits : 0;
    if (bits == 1) {
        table[1] = 0x00FFFFFF;
    } else if (bits == 4) {
        static constexpr uint32_t Standard[16] = {
            0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
        for (int i = 0; i < 16; ++i) table[size_t(i)] = Standard[i];
    } else if (bits == 8) {
        for (uint32_t i = 0; i < 256; ++i) table[i] = i | (i << 8) | (i << 16);
    }
}

} // namespace

TPixelMasks TPixelMasks::ForBitCount(int32_t bits) {
    // The shifts follow from the masks: 0x7C00 gives 10, 0x03E0 gives 5 and 0x001F gives 0. Other
    // depths take the 8-8-8 defaults of the struct.
    if (bits == 16) return FromMasks(0x7C00, 0x03E0, 0x001F);
    return {};
}

TPixelMasks TPixelMasks::FromMasks(uint32_t red, uint32_t green, uint32_t blue) {
    return {red, green, blue, LowestBit(red), LowestBit(green), LowestBit(blue)};
}

const std::shared_ptr<TDIBSharedImage>& TDIBSharedImage::Empty() {
    static const std::shared_ptr<TDIBSharedImage> empty(new TDIBSharedImage());
    return empty;
}

void TDIBSharedImage::InitGeometry(int32_t width, int32_t height, int32_t bits) {
    FWidth = width;
    FHeight = height;
    FBitCount = bits;
    // Rows are rounded up to whole 32-bit words, in 64 bits so that a huge width cannot overflow.
    // Width 3 at 24 bits is 72 bits: (72 + 31) / 32 = 3 words, 12 bytes.
    const int64_t stride = (int64_t(width) * bits + 31) / 32 * 4;
    // The order matters: once the stride is known to fit 32 bits, its product with the height fits
    // 64 bits.
    if (width < 1 || height < 1 || stride > INT32_MAX || stride * height > MaxImageBytes)
        throw TDIBError(CannotBeMadeText("DIB"));
    FStride = int32_t(stride);
    FSize = stride * height;
    FMasks = TPixelMasks::ForBitCount(bits);
    DefaultColourTable(bits, FColourTable, FColourCount);
}

std::shared_ptr<TDIBSharedImage> TDIBSharedImage::Make(int32_t width, int32_t height, int32_t bits,
                                                       TImageKind kind) {
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw TDIBError(CannotBeMadeText("DIB"));
    std::shared_ptr<TDIBSharedImage> image(new TDIBSharedImage());
    image->InitGeometry(width, height, bits);
    image->FKind = kind;
    // calloc: large images come straight from the system as zero pages, untouched.
    image->FPixels = static_cast<uint8_t*>(std::calloc(size_t(image->FSize), 1));
    // On this throw the shared pointer destroys the half-built image, whose null pixel pointer is
    // harmless to free.
    if (!image->FPixels) throw TDIBError(CannotBeMadeText("DIB"));
    return image;
}

// Nothing is allocated or checked here. The caller must keep the pixels alive as long as the
// image, and `pixels` must address the top row even when the stride is negative.
std::shared_ptr<TDIBSharedImage> TDIBSharedImage::Wrap(uint8_t* pixels, int32_t width, int32_t height,
                                                       int32_t stride, int32_t bits) {
    std::shared_ptr<TDIBSharedImage> image(new TDIBSharedImage());
    image->FWidth = width;
    image->FHeight = height;
    image->FBitCount = bits;
    image->FStride = stride;
    // The stride is widened before it is negated, because the smallest 32-bit value has no
    // positive counterpart. Stride -12 with 4 rows gives 48 bytes.
    image->FSize = int64_t(stride < 0 ? -int64_t(stride) : stride) * height;
    image->FMasks = TPixelMasks::ForBitCount(bits);
    DefaultColourTable(bits, image->FColourTable, image->FColourCount);
    image->FExternal = true;
    image->FPixels = pixels;
    return image;
}

std::shared_ptr<TDIBSharedImage> TDIBSharedImage::MakeCompressed(int32_t width, int32_t height, int32_t bits,
                                                                 uint32_t compression, std::vector<uint8_t> data,
                                                                 bool topDown) {
    std::shared_ptr<TDIBSharedImage> image(new TDIBSharedImage());
    image->InitGeometry(width, height, bits);
    image->FKind = TImageKind::MemoryImage;
    image->FCompressed = true;
    image->FCompression = compression;
    image->FRle = std::move(data);
    image->FRleTopDown = topDown;
    return image;
}

std::shared_ptr<TDIBSharedImage> TDIBSharedImage::Clone(bool copyPixels) const {
    // An empty image yields the shared empty instance, so this result is not private to the
    // caller.
    if (IsEmpty()) return Empty();
    const TImageKind kind = FExternal ? TImageKind::MemoryImage : FKind;
    if (FCompressed) {
        std::shared_ptr<TDIBSharedImage> copy =
            MakeCompressed(FWidth, FHeight, FBitCount, FCompression, FRle, FRleTopDown);
        // MakeCompressed has just installed the defaults for the bit count; the source's own
        // table, count and masks must replace them afterwards.
        copy->FColourTable = FColourTable;
        copy->FColourCount = FColourCount;
        copy->FMasks = FMasks;
        if (!copyPixels) {
            // Decoding allocates the pixels and ends the compressed state; the decoded content is
            // then wiped, leaving an ordinary zeroed image.
            copy->DecodeRle();
            std::memset(copy->FPixels, 0, size_t(copy->FSize));
        }
        return copy;
    }
    std::shared_ptr<TDIBSharedImage> copy = Make(FWidth, FHeight, FBitCount, kind);
    copy->FColourTable = FColourTable;
    copy->FColourCount = FColourCount;
    copy->FMasks = FMasks;
    if (copyPixels) {
        // Only the bytes that hold pixels are copied, not the padding: 9 pixels at 1 bit take 2
        // bytes. Going row by row lets the two strides differ in size or sign, as they can for an
        // external source.
        const size_t rowBytes = size_t((int64_t(FWidth) * FBitCount + 7) / 8);
        for (int32_t y = 0; y < FHeight; ++y) std::memcpy(copy->Row(y), Row(y), rowBytes);
    }
    return copy;
}

TDIBSharedImage::~TDIBSharedImage() {
    if (!FExternal) std::free(FPixels);
}

TBitmapInfoHeader TDIBSharedImage::Header() const {
    TBitmapInfoHeader h;
    // At 16 bits the size counts three 4-byte masks after the 40-byte header, which the returned
    // struct itself does not contain.
    h.Size = FBitCount == 16 ? 52 : 40;
    h.Width = FWidth;
    h.Height = -FHeight;
    h.BitCount = uint16_t(FBitCount);
    h.Compression = FBitCount == 16 ? 3 : 0;
    // Computed from the width rather than FStride, since an external image may have another
    // stride, even a negative one.
    h.SizeImage = uint32_t((int64_t(FWidth) * FBitCount + 31) / 32 * 4 * FHeight);
    h.ClrUsed = uint32_t(FBitCount <= 8 ? FColourCount : 0);
    return h;
}

void TDIBSharedImage::SetColourTable(const uint32_t* colours, int32_t count) {
    FColourTable.fill(0);
    if (count < 0) count = 0;
    if (count > 256) count = 256;
    // The top byte is cleared so that each entry keeps 0 there.
    for (int32_t i = 0; i < count; ++i) FColourTable[size_t(i)] = colours[i] & 0x00FFFFFF;
    FColourCount = count;
    FPaletteChanged = true;
}

// Works in place, so every holder of this image sees the pixels afterwards.
void TDIBSharedImage::DecodeRle() {
    if (!FCompressed) return;
    FPixels = static_cast<uint8_t*>(std::calloc(size_t(FSize), 1));
    if (!FPixels) throw TDIBError(CannotBeMadeText("DIB"));
    // Cleared only after the allocation succeeded: if that throws, the image still has its data
    // and counts as compressed.
    FCompressed = false;
    const std::vector<uint8_t> data = std::move(FRle);
    FRle.clear();
    const bool four = FCompression == 2;
    // Rows are counted from the first in the data, which is the bottom one in the image
    // unless the file said top-down. The position never leaves 0 <= x <= FWidth and
    // 0 <= line <= FHeight: a delta or run that would pass an edge stops at it (and so
    // writes nothing more), so no number of records can carry it anywhere else.
    int32_t line = 0, x = 0;
    auto put = [&](uint8_t index) {
        // At the right edge x stays put and the pixel is dropped. Runs do not wrap; only an
        // end-of-line record returns x to 0.
        if (line >= FHeight || x >= FWidth) return;
        uint8_t* row = Row(FRleTopDown ? line : FHeight - 1 - line);
        if (four) {
            // Two pixels share a byte at 4 bits, the even x in the high half, and the other half
            // must survive the write.
            const int shift = (x & 1) ? 0 : 4;
            row[x >> 1] = uint8_t((row[x >> 1] & ~(0xF << shift)) | ((index & 0xF) << shift));
        } else {
            row[x] = index;
        }
        ++x;
    };
    size_t i = 0;
    const size_t n = data.size();
    // Records start with a byte pair, so a single byte left at the end is ignored.
    while (i + 1 < n && line < FHeight) {
        const uint8_t count = data[i], value = data[i + 1];
        i += 2;
        if (count > 0) {
            // At 4 bits the two halves of the value alternate: count 3 with value 0x5A writes 5,
            // A, 5.
            for (int k = 0; k < count && x < FWidth; ++k) put(four ? uint8_t((k & 1) ? value & 0xF : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            ++line;
            x = 0;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // delta
            if (i + 1 >= n) break;
            x = std::min(FWidth, x + data[i]);
            line = std::min(FHeight, line + data[i + 1]);
            i += 2;
        } else { // absolute run of `value` pixels, padded to an even number of bytes
            const size_t bytes = four ? (size_t(value) + 1) / 2 : value;
            for (int k = 0; k < value; ++k) {
                const size_t at = i + (four ? size_t(k) / 2 : size_t(k));
                // Truncated data ends the run here; the advance below then moves i to the end or
                // beyond, which stops the outer loop.
                if (at >= n) break;
                put(four ? uint8_t((k & 1) ? data[at] & 0xF : data[at] >> 4) : data[at]);
            }
            // Skips the whole run, even pixels cut at the edge, so the next record is read from
            // the right place. Five pixels at 4 bits take 3 bytes plus 1 of padding, so i moves by
            // 4.
            i += bytes + (bytes & 1);
        }
    }
}

} // namespace quillon::toolkit::gfx
