// The pixel storage behind a TDIB, shared between bitmaps until one of them writes.
//
// Rules: a TDIBSharedImage is owned through std::shared_ptr by every TDIB that refers to it;
// the last one frees it. A TDIB that wants to write calls Unshare first, which gives it a
// private image whenever the use count is above one (copy-on-write), so an image that more
// than one bitmap holds never changes. UI thread only, like the bitmaps.
//
// Storage kinds: a memory image holds plain heap pixels; a DIB section is the kind a
// platform surface can present directly. Until a native backend provides real DIB
// sections, both kinds keep heap pixels and differ only in their kind, which the scratch pool
// and ToDIBSection / ToMemoryImage keep. An external image wraps pixels owned by someone
// else and never frees them. A compressed image holds RLE4 or RLE8 data from a bitmap file
// and no pixels until DecodeRle turns it into an ordinary image on first use.
//
// Pixel rows are top-down: Pixels() is the top row and the row y lies Stride() * y bytes
// further (an external image may have a negative stride for bottom-up memory). Rows of
// images made here have the stride ((width * bits + 31) div 32) * 4 and start zeroed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace quillon::toolkit::gfx {

// Storage of a bitmap. Values are the bitmap's storage argument.
enum class TImageKind : uint8_t { DIBSection, MemoryImage };

// The Windows bitmap-info header (40 bytes) as the image keeps it; for 16-bit images the
// three colour masks follow (52 bytes) and Compression is 3 (bit fields). Height is
// -height: the image is top-down.
struct TBitmapInfoHeader {
    uint32_t Size = 40;
    int32_t Width = 0;
    int32_t Height = 0;
    uint16_t Planes = 1;
    uint16_t BitCount = 0;
    uint32_t Compression = 0;
    uint32_t SizeImage = 0;
    int32_t XPelsPerMeter = 0;
    int32_t YPelsPerMeter = 0;
    uint32_t ClrUsed = 0;
    uint32_t ClrImportant = 0;
};

// Colour masks of the pixels: 5-5-5 for 16 bits, otherwise 8-8-8.
struct TPixelMasks {
    uint32_t Red = 0x00FF0000;
    uint32_t Green = 0x0000FF00;
    uint32_t Blue = 0x000000FF;
    int32_t RedShift = 16;
    int32_t GreenShift = 8;
    int32_t BlueShift = 0;

    static TPixelMasks ForBitCount(int32_t bits);
    static TPixelMasks FromMasks(uint32_t red, uint32_t green, uint32_t blue);
    bool operator==(const TPixelMasks&) const = default;
};

// Images larger than this many bytes of pixels are not made ("DIB cannot be made").
inline constexpr int64_t MaxImageBytes = int64_t(1) << 30;

class TDIBSharedImage {
public:
    // The process-wide empty image (no pixels, bit count 0) that every new bitmap shares.
    static const std::shared_ptr<TDIBSharedImage>& Empty();

    // A new zeroed image; throws TDIBError("DIB cannot be made") when the size is absurd or
    // the memory is not there. Width and height must be at least 1.
    static std::shared_ptr<TDIBSharedImage> Make(int32_t width, int32_t height, int32_t bits, TImageKind kind);
    // An image over pixels owned by the caller (the top row first, rows `stride` bytes apart).
    static std::shared_ptr<TDIBSharedImage> Wrap(uint8_t* pixels, int32_t width, int32_t height, int32_t stride,
                                                 int32_t bits);
    // An image that holds RLE data (compression 1 = RLE8 at 8 bits, 2 = RLE4 at 4 bits) until
    // DecodeRle. The rows of a bitmap file are bottom-up unless `topDown`.
    static std::shared_ptr<TDIBSharedImage> MakeCompressed(int32_t width, int32_t height, int32_t bits,
                                                           uint32_t compression, std::vector<uint8_t> data,
                                                           bool topDown);
    // A private copy: same size, bit count, kind (external images copy to memory images),
    // colour table, masks and pixels (pixels only when `copyPixels`).
    std::shared_ptr<TDIBSharedImage> Clone(bool copyPixels) const;

    ~TDIBSharedImage();
    TDIBSharedImage(const TDIBSharedImage&) = delete;
    TDIBSharedImage& operator=(const TDIBSharedImage&) = delete;

    int32_t BitCount() const { return FBitCount; }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    int32_t Stride() const { return FStride; }
    int64_t SizeBytes() const { return FSize; }
    bool IsEmpty() const { return FWidth <= 0 || FHeight <= 0; }
    TImageKind Kind() const { return FKind; }
    bool IsMemoryImage() const { return FKind == TImageKind::MemoryImage; }
    bool IsExternal() const { return FExternal; }
    bool IsCompressed() const { return FCompressed; }
    bool PaletteChanged() const { return FPaletteChanged; }

    // The top row; null for the empty image and while compressed.
    uint8_t* Pixels() const { return FPixels; }
    uint8_t* Row(int32_t y) const { return FPixels + static_cast<intptr_t>(y) * FStride; }

    // The header as a bitmap file or the clipboard carries it (52 bytes with masks for 16 bits).
    TBitmapInfoHeader Header() const;
    // 256 entries of 4 bytes (blue, green, red, 0); ColourCount() of them are used:
    // 2^bits for up to 8 bits unless a file said fewer, else 0.
    const std::array<uint32_t, 256>& ColourTable() const { return FColourTable; }
    int32_t ColourCount() const { return FColourCount; }
    void SetColourTable(const uint32_t* colours, int32_t count);
    const TPixelMasks& Masks() const { return FMasks; }
    void SetMasks(const TPixelMasks& masks) { FMasks = masks; }
    void SetKind(TImageKind kind) { FKind = kind; }

    // Turns RLE data into pixels (a no-op for other images). Runs that reach past the image
    // are cut; data that ends early leaves the rest zero.
    void DecodeRle();

private:
    TDIBSharedImage() = default;
    void InitGeometry(int32_t width, int32_t height, int32_t bits);

    int32_t FBitCount = 0;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    int32_t FStride = 0;
    int64_t FSize = 0;
    TImageKind FKind = TImageKind::MemoryImage;
    bool FExternal = false;
    bool FCompressed = false;
    bool FPaletteChanged = false;
    bool FRleTopDown = false;
    uint32_t FCompression = 0;
    uint8_t* FPixels = nullptr;
    std::array<uint32_t, 256> FColourTable{};
    int32_t FColourCount = 0;
    TPixelMasks FMasks;
    std::vector<uint8_t> FRle;
};

} // namespace quillon::toolkit::gfx
