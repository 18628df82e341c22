// Fuzzes the TrueType reader: any bytes give a face or a refusal, and every character,
// advance, kerning pair and outline of a face is read without leaving the file, and a
// few of its glyphs draw through the rasteriser.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <memory>
#include <vector>

#include "toolkit/gfx/text/FontObject.h"
#include "toolkit/gfx/text/TrueTypeFace.h"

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

    // A few characters drawn, emboldened, through the rasteriser.
    TFontParams params;
    params.Height = 14;
    params.Weight = 0.5f;
    TFontObject font(std::shared_ptr<const TFontFace>(std::move(face)), params);
    std::vector<uint8_t> pixels(64 * 24 * 4, 0);
    TTextParams draw;
    draw.Pixels = pixels.data();
    draw.Stride = 64 * 4;
    draw.Width = 64;
    draw.Height = 24;
    draw.Right = 64;
    draw.Bottom = 24;
    draw.Text = u"AaV g\u2026";
    draw.Color = 0xFF000000;
    font.Text(draw);
    return 0;
}
