// The .kvfont vector glyph format: reading, writing, and the face the text engine reads.
//
// The format is described in docs/kvfont-format.md: a fixed header, one record per
// character (code point, advance, where its outline lies) sorted by code point, and the
// outlines as verbs with 16-bit coordinates in em units.
//
// Reader rules: every length and offset is checked against the bytes that are there before
// anything is taken from them, and no two glyphs may share outline bytes (their lengths
// add up to at most the outline data), so memory stays proportional to the input (files
// above MaxKvFontFileSize are refused); any fault comes back as one line naming it and its byte
// offset, and nothing half-read is kept. Pure functions, any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/gfx/text/FontFace.h"

namespace quillon::toolkit::gfx {

constexpr size_t MaxKvFontFileSize = 16u << 20;
constexpr uint16_t KvFontVersion = 1;

// One glyph: its outline in em units, y upwards, verbs as in TGlyphOutline with integral
// coordinates.
struct TKvGlyph {
    char32_t CodePoint = 0;
    uint16_t Advance = 0;
    TGlyphOutline Outline;
    bool operator==(const TKvGlyph&) const = default;
};

struct TKvFontData {
    TFaceMetrics Metrics;
    std::vector<TKvGlyph> Glyphs; // strictly increasing code points
    bool operator==(const TKvFontData&) const = default;
};

struct TKvFontReadResult {
    std::optional<TKvFontData> Font;
    std::string Error; // empty when Font is set
};

TKvFontReadResult ReadKvFont(std::string_view bytes);

// Writes a font; coordinates are rounded to whole em units. Fails (nothing, and a reason
// in *error) for what the format cannot hold: unsorted or repeated code points,
// coordinates outside int16, a contour not starting with MoveTo.
std::optional<std::string> WriteKvFont(const TKvFontData& font, std::string* error = nullptr);

class TKvFontFace final : public TFontFace {
public:
    explicit TKvFontFace(TKvFontData data) : FData(std::move(data)) {}

    const TFaceMetrics& Metrics() const override { return FData.Metrics; }
    uint32_t GlyphIndex(char32_t ch) const override;
    int Advance(uint32_t glyph) const override;
    int Kerning(uint32_t, uint32_t) const override { return 0; }
    bool Outline(uint32_t glyph, TGlyphOutline& out) const override;

    const TKvFontData& Data() const { return FData; }

private:
    TKvFontData FData;
};

} // namespace quillon::toolkit::gfx
