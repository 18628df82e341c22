// The records a font object's text operations take: the parameter block a font object is
// made for, the text record of one draw or measure, and the vertical metrics record.
//
// All three keep the packed little-endian layouts the toolkit's text interface has always
// had (checked at compile time below), so callers fill them field by field exactly as the
// bitmap operations describe. Plain data, no rules of their own. TTextOptions, not packed,
// carries what a text operation takes beyond the record: drawing from a place inside a
// text, a selection drawn in its own colours, the tab stops.
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolkit/gfx/text/DisplayCodes.h"

namespace quillon::toolkit::gfx {

enum class TQFFilter : uint16_t {
    QFF_None,
    QFF_Default,
    QFF_Sharper,
    QFF_Smoother,
    QFF_Greyscale,
    QFF_Blur,
    QFF_LightShadow,
    QFF_StrongShadow,
    QFF_Glow,
    QFF_OutGlow,
};

enum class TQFHinting : uint16_t { QFH_None, QFH_Default, QFH_Light, QFH_Internal, QFH_LCD };

// OptionFlags bits of the text engine.
enum : int32_t {
    // A glyph font: every glyph sits in its em square, the line is one em high with the
    // baseline at the em's bottom, and there is no kerning.
    qfoGlyphFont = 0x20,
    // A symbol font: a character the font lacks is looked for at U+F000 plus its code.
    qfoSymbolMap = 0x100,
};

#pragma pack(push, 1)

// The 36-byte parameter block: the settings that make a font object.
struct TFontParams {
    int32_t Reserved = 0;
    float Height = 16;
    float Aspect = 1;
    float Weight = 0;
    float WeightAspect = 0;
    float Italic = 0;
    float Sharpness = 1;
    TQFFilter Filter = TQFFilter::QFF_Default;
    TQFHinting Hinting = TQFHinting::QFH_Default;
    int32_t OptionFlags = 0;
};

// One text operation. Pixels null means measure; with a bounds flag the layout rectangle
// is replaced by the bounds.
struct TTextParams {
    int32_t Reserved = 0;
    uint8_t* Pixels = nullptr; // first pixel of the target area, 4 bytes B, G, R, A, premultiplied
    int32_t Stride = 0;        // bytes per row
    int32_t Width = 0;
    int32_t Height = 0;
    double Left = 0, Top = 0, Right = 0, Bottom = 0; // relative to the target area
    const char16_t* Text = nullptr;                  // zero-terminated UTF-16
    uint32_t Flags = 0;
    uint32_t Color = 0; // $AARRGGBB
    int32_t Alpha = 256;
    double XSpacing = 0;
    double YSpacing = 1;
    double MaxXSpacing = 8;
};

// Vertical metrics of a font object, in pixels.
struct TFontMetricsRecord {
    int32_t Reserved = 0;
    int32_t Baseline = 0;  // the first line's baseline below its top, whole pixels
    float LineHeight = 0;  // the distance of two lines before YSpacing
    float Ascent = 0;      // above the baseline
    float CapHeight = 0;   // height of the capitals above the baseline
};

#pragma pack(pop)

static_assert(sizeof(TFontParams) == 36);
static_assert(offsetof(TFontParams, Height) == 4 && offsetof(TFontParams, Sharpness) == 24);
static_assert(offsetof(TFontParams, Filter) == 28 && offsetof(TFontParams, Hinting) == 30);
static_assert(offsetof(TFontParams, OptionFlags) == 32);
static_assert(offsetof(TTextParams, Pixels) == 4 && offsetof(TTextParams, Stride) == 12);
static_assert(offsetof(TTextParams, Width) == 16 && offsetof(TTextParams, Height) == 20);
static_assert(offsetof(TTextParams, Left) == 24 && offsetof(TTextParams, Bottom) == 48);
static_assert(offsetof(TTextParams, Text) == 56 && offsetof(TTextParams, Flags) == 64);
static_assert(offsetof(TTextParams, Color) == 68 && offsetof(TTextParams, Alpha) == 72);
static_assert(offsetof(TTextParams, XSpacing) == 76 && offsetof(TTextParams, MaxXSpacing) == 92);
static_assert(sizeof(TTextParams) == 100);
static_assert(offsetof(TFontMetricsRecord, Baseline) == 4 && offsetof(TFontMetricsRecord, LineHeight) == 8);
static_assert(offsetof(TFontMetricsRecord, Ascent) == 12 && offsetof(TFontMetricsRecord, CapHeight) == 16);

// A selected run of text, [From, To) in UTF-16 units, drawn in one pass with the rest: on
// each line its units cover, the box from the first selected unit's caret to the caret
// after the last (the line's end when the run goes on past it), one line height high, is
// filled with Background, then its glyphs and underlines take Colour instead of the text
// colour. Both colours are $AARRGGBB with straight channels; their alpha bytes scale the
// operation's alpha. From >= To selects nothing.
struct TTextSelection {
    uint32_t From = 0, To = 0;
    uint32_t Colour = 0xFFFFFFFF;
    uint32_t Background = 0xFF0080FF;
    bool Empty() const { return From >= To; }
};

struct TTextOptions {
    // Where drawing begins: the text operations of TDIB and TQuickFont lay out the text from
    // unit From on (a line's start, as a text edit's block index records them), with Start
    // the display codes in force there (DisplayStateAt). The rectangle's top is that line's
    // top. Selection and layout indices still count from the text's own start.
    uint32_t From = 0;
    TDisplayState Start;
    TTextSelection Selection;
    // The distance of tab stops in pixels; 0 takes the font's (TQuickFont::TabWidth).
    double TabWidth = 0;
};

} // namespace quillon::toolkit::gfx
