// TrueType and OpenType fonts with TrueType outlines (.ttf, .ttc, .otf), read for the text
// engine.
//
// The font's tables are located and checked here before anything reads them: the table
// directory, the header tables, the character map (formats 4 and 12, Unicode or symbol
// encodings), the horizontal metrics and the kerning pairs of the 'kern' table (format 0)
// are read by this class's own bounded code. Simple glyphs' outlines come from stb_truetype,
// but a glyph is handed to it only after its record was walked here with every count,
// offset, flag run and coordinate checked. Composite glyphs are put together here, by the
// TrueType rules for component offsets and matrices (TrueTypeFace.cpp, section 5), within a
// budget for the whole tree of one glyph: at most MaxCompositeDepth levels, no cycles,
// MaxGlyphComponents components and MaxGlyphPoints points, so a glyph costs little however
// its file is made. So no font file, however broken, makes the reader read outside the file,
// loop without end or work without bound. Fonts with CFF outlines ('OTTO') are refused:
// stb_truetype cannot be kept inside such a file's bounds.
//
// Rules: made once per file by LoadFontFace, then shared read-only between font objects
// on the UI thread. The glyph checks are remembered (a mutable table), which is why a face
// must not be used from two threads at once; what a glyph gives never depends on which
// glyphs were asked for before it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/gfx/text/FontFace.h"

namespace quillon::toolkit::gfx {

class TTrueTypeFace final : public TFontFace {
public:
    // What one glyph may cost, counted over its whole tree of components (a component used
    // twice counts twice); real fonts stay far below (DejaVu: 4 levels, 10 components).
    static constexpr int MaxCompositeDepth = 8;
    static constexpr uint32_t MaxGlyphComponents = 256;
    static constexpr uint32_t MaxGlyphPoints = 1u << 16;

    // Nothing, and a reason in *error, when the bytes are not a font this class reads.
    static std::unique_ptr<TTrueTypeFace> Make(std::string bytes, std::string* error = nullptr);
    ~TTrueTypeFace() override;

    const TFaceMetrics& Metrics() const override { return FMetrics; }
    uint32_t GlyphIndex(char32_t ch) const override;
    int Advance(uint32_t glyph) const override;
    int Kerning(uint32_t left, uint32_t right) const override;
    bool Outline(uint32_t glyph, TGlyphOutline& out) const override;

    uint32_t GlyphCount() const { return FNumGlyphs; }

private:
    struct TTable {
        uint32_t Offset = 0;
        uint32_t Length = 0;
        bool Found = false;
        bool Present() const { return Length != 0; }
    };
    // What the check found out about one glyph, the same whoever asked first.
    struct TGlyphCheck {
        enum : uint8_t { Unchecked, Sound, Refused, Walking };
        uint8_t State = Unchecked;
        int Height = 0;          // levels of components below it (0: simple or empty)
        uint32_t Points = 0;     // its points, components' included
        uint32_t Components = 0; // components in its whole tree
    };
    enum class TCheckResult { Sound, Refused, Undecided };
    struct TStb;

    TTrueTypeFace() = default;
    bool Init(std::string* error);
    bool ReadCmap();
    TCheckResult CheckGlyph(uint32_t glyph, int levels, uint32_t& work) const;
    // The glyph's outline, and its points (for the point matching of the composite that
    // holds it; a glyph asked for itself, topLevel, leaves them out if it is simple).
    bool Compose(uint32_t glyph, TGlyphOutline& out, std::vector<TOutlinePoint>& points, bool topLevel = false) const;
    bool GlyphRange(uint32_t glyph, uint32_t& begin, uint32_t& end) const;

    std::string FBytes;
    uint32_t FFontStart = 0;
    TTable FHead, FHhea, FMaxp, FHmtx, FLoca, FGlyf, FCmap, FKern, FOs2;
    TFaceMetrics FMetrics;
    uint32_t FNumGlyphs = 0;
    uint32_t FNumLongMetrics = 0;
    int FLocaFormat = 0;
    // The chosen character map subtable: its offset in the file, format and length.
    uint32_t FCmapSub = 0;
    uint32_t FCmapFormat = 0;
    uint32_t FCmapLength = 0;
    bool FSymbolMap = false;
    // Kerning pairs of the first horizontal format 0 subtable: offset of the pairs, count.
    uint32_t FKernPairs = 0;
    uint32_t FKernCount = 0;
    std::unique_ptr<TStb> FStb;
    mutable std::vector<TGlyphCheck> FChecks;
};

} // namespace quillon::toolkit::gfx
