// What the image file readers (BmpFile, PngFile, TgaFile) share: their result and the
// allocation cap.
//
// Every reader takes the whole file as bytes and survives any input: it answers an image or
// one of the fixed error texts, never reads outside the bytes and never allocates more than
// the cap allows, whatever the header claims. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "toolkit/gfx/bitmaps/DIBSharedImage.h"

namespace quillon::toolkit::gfx {

// Readers refuse images of more pixels than this (16384 x 1024, 64 MiB at 32 bits) with
// "DIB cannot be made": a few bytes of header must not claim gigabytes. Together with the
// conversions a load then stays below 200 MiB.
inline constexpr int64_t MaxLoadPixels = int64_t(1) << 24;

struct TImageReadResult {
    std::shared_ptr<TDIBSharedImage> Image; // null on failure (and for an empty stream)
    std::string Error;                      // empty on success
    int32_t PPI = 96;                       // pixels per inch the file states (PNG), else 96

    static TImageReadResult Failure(std::string text) {
        TImageReadResult r;
        r.Error = std::move(text);
        return r;
    }
};

inline uint16_t ReadLE16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t ReadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint32_t ReadBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

} // namespace quillon::toolkit::gfx
