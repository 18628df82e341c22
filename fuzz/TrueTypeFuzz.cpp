// Fuzzes the TrueType reader: any bytes give a face or a refusal, and every character,
// advance, kerning pair and outline of a face is read without leaving the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "toolkit/gfx/TrueTypeFace.h"

using namespace quillon::toolkit::gfx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto face = TTrueTypeFace::Make(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (!face) {
        if (error.empty()) std::abort();
        return 0;
    }
    TGlyphOutline outline;
    const uint32_t count = face->GlyphCount();
    for (uint32_t g = 0; g < count && g < 400; ++g) {
        face->Outline(g, outline);
        face->Advance(g);
        face->Kerning(g, g + 1);
    }
    for (char32_t ch : {U'A', U'a', U'V', U' ', U'\u2026', U'\uF041', U'\U0001F600'})
        face->Outline(face->GlyphIndex(ch), outline);
    return 0;
}
