// Text layout: where every glyph of a text goes in a rectangle, under the text flags.
//
// LayOutText is the whole layout of the text engine: decoding (UTF-16, "&" prefixes,
// display codes, line breaks, special spaces), advances with letter spacing and kerning,
// number columns, line breaking by words or characters, ellipses, fill width, vertical
// and horizontal placement with the pixel snapping of hinted fonts, the layout box, and
// with tfCaretLayout (or CaretPositions) a caret position for every UTF-16 unit. It knows
// the font only through TLayoutFont, so it is tested with small fonts of known advances.
//
// Rules: pure function of its inputs (the font's answers included), any thread. Every
// number is computed with basic double arithmetic in a fixed order, so the same text and
// font give the same layout on every compiler and every run. The text flags are those of
// TextFlags.h; measuring (tfMeasure) never breaks, cuts or fills lines.
//
// Decoding details:
//   - "&x" is x underlined (tfHidePrefix: not underlined), "&&" is "&", unless tfNoPrefix.
//   - CR LF, CR and LF end a line; with tfSingleLine (or tfOneLine) they read as a space. A
//     text that ends in a line break opens an empty last line only with tfCaretLayout.
//   - A tab advances to the next tab stop: the next multiple of TabWidth (0: eight space
//     advances) from the line's start, before alignment moves the line. U+2000..U+200A take their typographic widths (em
//     fractions, figure space = the digit "0", punctuation space = "."), drawn as nothing;
//     U+200B..U+200D, U+2060, U+FEFF and other control characters take no room.
//   - Letter spacing, min(XSpacing, MaxXSpacing), follows every character and space.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "toolkit/gfx/text/DisplayCodes.h"
#include "toolkit/gfx/text/TextFlags.h"

namespace quillon::toolkit::gfx {

struct TLayoutMetrics {
    double Em = 16;             // the pixel height of the em
    double LineHeight = 19;     // one line before YSpacing
    double Ascent = 15;         // baseline below the line's top
    double CapHeight = 11;      // capitals above the baseline
    double UnderlineOffset = 2; // the underline's top below the baseline
    double UnderlineThickness = 1;
    bool SnapBaseline = true;  // baselines on whole pixels
    bool SnapLineStart = true; // each line starts on a whole pixel
    bool Kerning = true;
};

// A character's glyph and its advance, as GlyphFor and GlyphAdvance give them.
struct TLayoutGlyph {
    uint32_t Glyph = 0;
    double Advance = 0;
};

class TLayoutFont {
public:
    virtual ~TLayoutFont() = default;
    virtual const TLayoutMetrics& LayoutMetrics() const = 0;
    // The glyph for a character, 0 when the font has none.
    virtual uint32_t GlyphFor(char32_t ch) const = 0;
    // Advances and kerning in pixels (aspect included, letter spacing not).
    virtual double GlyphAdvance(uint32_t glyph) const = 0;
    virtual double GlyphKerning(uint32_t left, uint32_t right) const = 0;
    // Both at once, for a font that keeps them: exactly GlyphFor and GlyphAdvance's answers.
    virtual TLayoutGlyph LayoutGlyph(char32_t ch) const {
        const uint32_t glyph = GlyphFor(ch);
        return {glyph, GlyphAdvance(glyph)};
    }
};

struct TLayoutRequest {
    std::u16string_view Text;
    TTextFlags Flags = 0;
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    double XSpacing = 0, YSpacing = 1, MaxXSpacing = 8;
    TDisplayState Start; // the display codes in force where the text begins
    double TabWidth = 0; // the distance of tab stops; 0 (or not finite and positive): eight spaces
    // Caret positions for every unit without tfCaretLayout's rules of editable text, so that
    // the positions belong to the layout that draws.
    bool CaretPositions = false;
};

struct TLaidGlyph {
    uint32_t Glyph = 0;
    double X = 0;        // pen position
    double Baseline = 0; // y of the baseline
    int Alpha16 = 16;    // display-code tone, 16 = full
    uint32_t Source = 0; // index of its first UTF-16 unit in the text
};

struct TLaidLine {
    double Top = 0, Baseline = 0, Left = 0, Right = 0;
    double End = 0;                // the pen after the line's last item, trailing spaces included
    uint32_t First = 0, Last = 0;  // the UTF-16 units [First, Last) of the text on the line
    bool Wrapped = false;          // broken to fit the width (not at a line break or the end)
};

struct TUnderline {
    double Left = 0, Right = 0, Top = 0, Thickness = 1;
    int Alpha16 = 16;
    uint32_t Source = 0; // the unit of the glyph it underlines
};

struct TCaretPosition {
    double X = 0;
    uint32_t Line = 0;
};

// LayOutText's working storage: the decoded items of the text and its lines as runs of
// them. A layout keeps it, so that laying out text after text into the same layout
// allocates nothing once the longest has been seen. Its contents are LayOutText's own.
struct TLayoutWork {
    enum class TKind : uint8_t { Glyph, Space, Break, Code, Spacer };
    struct TItem {
        char32_t Ch = 0;
        uint32_t Glyph = 0;
        uint32_t Source = 0;
        uint32_t SourceEnd = 0;
        double Advance = 0;
        TDisplayState State;
        TKind Kind = TKind::Glyph;
        bool Underline = false;
        bool Drawn = false;
        bool Gutter = false; // a space between a number column's end and the next class B code
    };
    struct TLine {
        uint32_t Begin = 0, End = 0; // items [Begin, End)
        bool Hard = true;            // ends a paragraph
    };
    std::vector<TItem> Items;
    std::vector<TLine> Lines;
    // For the ellipses: a line's items, and the parts it is cut into.
    std::vector<TItem> Line, Kept, Dots, Ending;
    std::vector<uint8_t> CaretSet;
};

struct TTextLayout {
    std::vector<TLaidGlyph> Glyphs;
    std::vector<TLaidLine> Lines;
    std::vector<TUnderline> Underlines;
    // With tfCaretLayout or CaretPositions: one position per UTF-16 unit of the text (the
    // pen where its item starts) and one after its end.
    std::vector<TCaretPosition> Carets;
    // The display codes in force after the text.
    TDisplayState End;
    // The layout box: from the leftmost line start to the rightmost line end, from the first
    // line's top to the last line's bottom.
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    TLayoutWork Work;
};

void LayOutText(const TLayoutFont& font, const TLayoutRequest& request, TTextLayout& out);

} // namespace quillon::toolkit::gfx
