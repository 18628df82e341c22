// Fuzzes the PNG reader: any bytes give an image or one of the fixed texts, with chunk
// checksums ignored (so mutations reach the decoder) and checked; an image read writes out
// (RGBA when it has alpha, so the bytes stay) and reads back to the same pixels.
// Allocation cap: see ImageFuzzSupport.h.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz/ImageFuzzSupport.h"
#include "toolkit/gfx/bitmaps/PngFile.h"

using namespace quillon::toolkit::gfx;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    quillon::fuzz::AddMallocLimit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const TImageReadResult loose = ReadPngFile(bytes, {.Premultiply = false, .CheckCrc = false});
    quillon::fuzz::CheckResult(loose, PngInvalidText);
    const TImageReadResult strict = ReadPngFile(bytes, {.Premultiply = true, .CheckCrc = true});
    quillon::fuzz::CheckResult(strict, PngInvalidText);
    if (strict.Error.empty() != loose.Error.empty() && strict.Error.empty()) std::abort(); // checking only refuses more
    if (!loose.Image || !quillon::fuzz::SmallEnoughForRoundTrip(*loose.Image)) return 0;
    if (loose.PPI < 96) std::abort();
    TDIB dib;
    dib.AssignImage(loose.Image);
    const std::vector<uint8_t> written = WritePngFile(dib.Image(), loose.PPI, {.KeepAlpha = true});
    const TImageReadResult back = ReadPngFile(written, {.Premultiply = false});
    if (!back.Error.empty()) std::abort();
    if (back.PPI != loose.PPI && loose.PPI <= 54000000) std::abort(); // the writer stops at 2^31 - 1 per metre
    TDIB again;
    again.AssignImage(back.Image);
    quillon::fuzz::CheckSamePixels(dib, again);
    quillon::fuzz::Exercise(dib);
    return 0;
}
