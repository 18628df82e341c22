// Fuzzes the .kvfont reader: any bytes give a font or a one-line error; a font that was
// read writes out and reads back equal (the writer packs the outlines in glyph order, so
// the bytes may differ from a file laid out otherwise); its glyphs lay out and give
// outlines through the text engine like any font, and draw through its rasteriser.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/gfx/text/FontObject.h"
#include "toolkit/gfx/text/KvFont.h"

using namespace quillon::toolkit::gfx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TKvFontReadResult read = ReadKvFont(bytes);
    if (read.Font.has_value() == !read.Error.empty()) std::abort();
    if (read.Error.find('\n') != std::string::npos) std::abort();
    if (!read.Font) return 0;

    const std::optional<std::string> written = WriteKvFont(*read.Font);
    if (!written) std::abort();
    const TKvFontReadResult again = ReadKvFont(*written);
    if (!again.Font || !(*again.Font == *read.Font)) std::abort();

    TFontParams params;
    params.Height = 16;
    params.Italic = 0.3f;
    TFontObject font(std::make_shared<TKvFontFace>(*read.Font), params);
    std::u16string text;
    for (const TKvGlyph& g : read.Font->Glyphs) {
        if (text.size() >= 64) break;
        if (g.CodePoint < 0x10000 && (g.CodePoint < 0xD800 || g.CodePoint > 0xDFFF) && g.CodePoint != 0)
            text += static_cast<char16_t>(g.CodePoint);
    }
    TTextParams record;
    record.Text = text.c_str();
    record.Right = 100;
    record.Bottom = 100;
    record.Flags = tfInkBounds | tfWordBreak | tfEndEllipsis | tfCaretLayout;
    font.Text(record);

    // Drawn too, emboldened and with an effect: the glyphs go through the rasteriser.
    params.Weight = 0.75f;
    params.WeightAspect = 0.5f;
    params.Filter = TQFFilter::QFF_Glow;
    TFontObject drawing(std::make_shared<TKvFontFace>(*read.Font), params);
    std::vector<uint8_t> pixels(48 * 24 * 4, 0);
    TTextParams draw;
    draw.Pixels = pixels.data();
    draw.Stride = 48 * 4;
    draw.Width = 48;
    draw.Height = 24;
    draw.Left = -4;
    draw.Right = 52;
    draw.Bottom = 24;
    const std::u16string some = text.substr(0, 12);
    draw.Text = some.c_str();
    draw.Color = 0xFF204060;
    draw.Flags = tfHeavyOutline;
    drawing.Text(draw);
    return 0;
}
