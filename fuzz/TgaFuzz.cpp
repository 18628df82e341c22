// Fuzzes the TGA reader: any bytes give an image, nothing, or one of the fixed texts; a 24-
// or 32-bit image writes out and reads back to the same pixels. Allocation cap: see
// ImageFuzzSupport.h.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz/ImageFuzzSupport.h"
#include "toolkit/gfx/bitmaps/TgaFile.h"

using namespace quillon::toolkit::gfx;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    quillon::fuzz::AddMallocLimit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TImageReadResult read = ReadTgaFile(std::span<const uint8_t>(data, size));
    quillon::fuzz::CheckResult(read, DIBInvalidText);
    if (!read.Image || !quillon::fuzz::SmallEnoughForRoundTrip(*read.Image)) return 0;
    TDIB dib;
    dib.AssignImage(read.Image);
    if (dib.BitCount() == 24 || dib.BitCount() == 32) {
        const TImageReadResult back = ReadTgaFile(WriteTgaFile(dib.Image()));
        if (!back.Error.empty() || !back.Image) std::abort();
        TDIB again;
        again.AssignImage(back.Image);
        quillon::fuzz::CheckSamePixels(dib, again);
    }
    quillon::fuzz::Exercise(dib);
    return 0;
}
