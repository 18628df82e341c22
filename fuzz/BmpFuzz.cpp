// Fuzzes the bitmap file reader (and the packed form of the clipboard and stored property):
// any bytes give an image or one of the fixed texts, an image decodes (RLE included), and
// what was read writes out and reads back to the same pixels. Allocation cap: see
// ImageFuzzSupport.h.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz/ImageFuzzSupport.h"
#include "toolkit/gfx/bitmaps/BmpFile.h"

using namespace quillon::toolkit::gfx;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    quillon::fuzz::AddMallocLimit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    for (const TImageReadResult& read : {ReadBmpFile(bytes), ReadPackedDIB(bytes)}) {
        quillon::fuzz::CheckResult(read, DIBInvalidText);
        if (!read.Image || !quillon::fuzz::SmallEnoughForRoundTrip(*read.Image)) continue;
        TDIB dib;
        dib.AssignImage(read.Image);
        const std::vector<uint8_t> written = dib.SaveToStream();
        TDIB back;
        if (!back.LoadFromStream(written).Ok()) std::abort();
        quillon::fuzz::CheckSamePixels(dib, back);
        quillon::fuzz::Exercise(dib);
    }
    return 0;
}
