// What the three image reader fuzz targets share: the allocation cap and the round trip.
//
// Allocation cap: the readers refuse images over MaxLoadPixels (2^24 pixels) with
// "DIB cannot be made", so no header can ask for more. The largest single allocation a
// reader then makes is the inflated data of a 16-bit RGBA PNG at that size, 8 bytes a pixel
// plus one filter byte a row: 128 MiB and a little. Each target makes libFuzzer enforce
// that by adding -malloc_limit_mb=160 to its flags, so any larger allocation is a failure.
// Round trips of images over 2^16 pixels and drawing on images over 4096 pixels are skipped
// to keep the runs fast; reading them is still fuzzed.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/bitmaps/DIBError.h"
#include "toolkit/gfx/bitmaps/ImageFile.h"

namespace quillon::fuzz {

inline void AddMallocLimit(int* argc, char*** argv) {
    static char limit[] = "-malloc_limit_mb=160";
    static char* args[64];
    const int n = *argc < 62 ? *argc : 62;
    for (int i = 0; i < n; ++i) args[i] = (*argv)[i];
    args[n] = limit;
    args[n + 1] = nullptr;
    *argc = n + 1;
    *argv = args;
}

inline bool SmallEnoughForRoundTrip(const toolkit::gfx::TDIBSharedImage& image) {
    return int64_t(image.Width()) * image.Height() <= (int64_t(1) << 16);
}

// A failure must be one of the readers' texts; an image must be usable as a bitmap.
inline void CheckResult(const toolkit::gfx::TImageReadResult& read, const char* formatText) {
    using namespace toolkit::gfx;
    if (!read.Error.empty()) {
        if (read.Image) std::abort();
        if (read.Error != DIBInvalidText && read.Error != CannotBeMadeText("DIB") && read.Error != formatText)
            std::abort();
        return;
    }
    if (!read.Image) return;
    if (read.Image->Width() < 1 || read.Image->Height() < 1) std::abort();
}

// The same depth and bytes in every row.
inline void CheckSamePixels(const toolkit::gfx::TDIB& a, const toolkit::gfx::TDIB& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.BitCount() != b.BitCount()) std::abort();
    const size_t rowBytes = size_t((int64_t(a.Width()) * a.BitCount() + 7) / 8);
    const uint8_t* pa = a.Bits();
    const uint8_t* pb = b.Bits();
    for (int32_t y = 0; y < a.Height(); ++y)
        if (std::memcmp(pa + intptr_t(y) * a.Stride(), pb + intptr_t(y) * b.Stride(), rowBytes) != 0) std::abort();
}

// Drawing on a loaded image after converting it to 32 bits must stay inside it.
inline void Exercise(toolkit::gfx::TDIB dib) {
    using namespace toolkit::gfx;
    if (int64_t(dib.Width()) * dib.Height() > 4096) return;
    dib.SetBitCount(32);
    dib.FillCircle(float(dib.Width()) / 2, float(dib.Height()) / 2, 1, float(dib.Width()) / 3, 0xFF808080, 0.5f);
    dib.Premultiply({0, 0, dib.Width(), dib.Height()});
    TDIB small = TDIB::CreateSized(7, 5);
    dib.StretchTo(small, {0, 0, 7, 5}, {0, 0, dib.Width(), dib.Height()}, 7.0 / dib.Width(), 5.0 / dib.Height(), 0, 0,
                  InterSuper);
}

} // namespace quillon::fuzz
