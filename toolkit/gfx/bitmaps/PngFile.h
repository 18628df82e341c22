// PNG files over zlib.
//
// Reading: an 8-bit RGBA image becomes a 32-bit image (blue, green, red, alpha),
// premultiplied when asked. Every other colour type, bit depth and interlacing is decoded
// too and becomes a 24-bit image with its transparency removed: alpha channels and tRNS
// are dropped, the colours kept as they are (16-bit samples keep their high byte, grey and
// palette images become their colours). PPI is max(96, the nearest integer to the pixels
// per metre in x / 39.37007874015748) when a pHYs chunk in metres is there, else 96.
// Failures: "PNG is invalid" for a bad signature, header, chunk, checksum, filter or image
// data that is cut short or does not inflate; images over MaxLoadPixels are
// "DIB cannot be made". Chunk checksums can be ignored (the fuzz target does, so that
// mutations reach the decoder).
//
// Writing: 8-bit RGB without alpha (or RGBA on request, for golden images that keep the
// bitmap's bytes), from 24- or 32-bit rows, with pHYs of the nearest integer to
// max(96, PPI) * 39.37007874015748 pixels per metre both ways, at zlib's default level or
// level 0.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/gfx/bitmaps/ImageFile.h"

namespace quillon::toolkit::gfx {

inline constexpr const char* PngInvalidText = "PNG is invalid";

struct TPngReadOptions {
    bool Premultiply = true;
    bool CheckCrc = true;
};

struct TPngWriteOptions {
    bool Uncompressed = false; // zlib level 0
    bool KeepAlpha = false;    // RGBA with the bitmap's alpha byte as it is
};

TImageReadResult ReadPngFile(std::span<const uint8_t> bytes, const TPngReadOptions& options = {});
// 24- or 32-bit images; others give no bytes.
std::vector<uint8_t> WritePngFile(const TDIBSharedImage& image, int32_t ppi, const TPngWriteOptions& options = {});

} // namespace quillon::toolkit::gfx
