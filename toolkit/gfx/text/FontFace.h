// A font face: one font file's glyphs and metrics in its own design units.
//
// Two kinds exist: TrueType/OpenType files (TTrueTypeFace) and our vector glyph files
// (TKvFontFace, the .kvfont format of docs/kvfont-format.md). The text engine reads both
// through this interface alone, so a glyph font is laid out and drawn like any font.
//
// Rules: a face is immutable once made and is shared (std::shared_ptr) by every font
// object made from the same file; it is made and read on the UI thread. Coordinates are
// design units with y upwards from the baseline. Every call answers something sound for
// any argument: an unknown glyph has no outline and no advance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/gfx/text/GlyphOutline.h"

namespace quillon::toolkit::gfx {

struct TFaceMetrics {
    int UnitsPerEm = 1000;
    int Ascent = 800;   // above the baseline, positive
    int Descent = -200; // below the baseline, zero or negative
    int LineGap = 0;
    int CapHeight = 700;
    int XHeight = 500;
    int WeightClass = 400; // 100..900 as OS/2 gives it, 700 bold
    bool operator==(const TFaceMetrics&) const = default;
};

class TFontFace {
public:
    virtual ~TFontFace() = default;

    virtual const TFaceMetrics& Metrics() const = 0;
    // The glyph of a character, 0 when the face has none.
    virtual uint32_t GlyphIndex(char32_t ch) const = 0;
    virtual int Advance(uint32_t glyph) const = 0;
    // The kerning adjustment between two glyphs in design units (0 for none).
    virtual int Kerning(uint32_t left, uint32_t right) const = 0;
    // The glyph's outline in design units, y upwards; false (and an empty outline) when the
    // glyph has none or cannot be read.
    virtual bool Outline(uint32_t glyph, TGlyphOutline& out) const = 0;
};

// Loads a face from a font file: ".kvfont" files by their magic, everything else as
// TrueType/OpenType. Nothing (and a reason in *error) when the file is missing, too large,
// not a font this engine reads, or not given by its full path (fonts are never looked for in
// the current directory).
std::shared_ptr<const TFontFace> LoadFontFace(const std::string& fileName, std::string* error = nullptr);

// The same from bytes in memory (tests, fuzzing).
std::shared_ptr<const TFontFace> MakeFontFace(std::string bytes, std::string* error = nullptr);

} // namespace quillon::toolkit::gfx
