// The text flag bits: one 32-bit word passed with every text operation of a font object.
//
// Four bits are fixed by the bitmap operations around the font object: $40000 clip,
// $80000 measuring, $100000 and $200000 bounds modes. The others are the text engine's own
// and are chosen so that every flag word the toolkit passes reads as intended: for example
// $18 (single line, centred on the line height) for menu captions, $8058 for the caption
// bar (no "&" processing, end ellipsis, single line, centred), $2A8008 for measuring a
// cursor glyph. Measuring (TQuickFont::MeasureText) clears $2DFB, i.e. every bit that
// depends on the layout rectangle's size: alignment, vertical centring, single line,
// ellipses, keep-inside, breaking and the word part of fill width. Single line also says how
// the text is read, which measuring must keep: it passes tfOneLine in its place.
//
//   bit       name                 meaning
//   $1        tfRight              lines right-aligned in the rectangle
//   $2        tfCenter             lines centred ($3 counts as centred)
//   $4        (free)
//   $8        tfVCenter            the block centred vertically on its line heights
//   $10       tfSingleLine         line breaks (CR, LF, CR LF) read as spaces: one line
//   $20       tfVCenterUpper       centred vertically on the capital height (first line's
//                                  cap top to last line's baseline); wins over tfVCenter
//   $40       tfEndEllipsis        a line wider than the rectangle ends in "…"
//   $80       tfPathEllipsis       ... keeps its last path part and loses the middle
//   $C0       tfStartEllipsis      both bits: ... loses its start, "…" first
//   $100      tfKeepInside         a block larger than the rectangle starts at its left
//                                  (top) edge instead of overflowing on both sides
//   $200      tfHidePrefix         "&" processed, but the accelerator is not underlined
//   $400      tfCharBreak          lines break anywhere to fit the width
//   $800      tfWordBreak          lines break between words; a word wider than the
//                                  rectangle breaks between characters
//   $1000     tfNoKerning          no kerning pairs
//   $2000     tfFillWidth          broken lines (not a paragraph's last) are justified to
//                                  the width by widening the spaces
//   $4000     tfFillLetters        with tfFillWidth: letter gaps widen too, each by at most
//                                  MaxXSpacing minus the letter spacing
//   $8000     tfNoPrefix           no "&" processing: "&" is an ordinary character
//   $10000    tfOneLine            line breaks read as spaces, as with tfSingleLine: what
//                                  measuring keeps of a cleared tfSingleLine
//   $20000    tfHeavyOutline       glyphs drawn with their outline band (the shadow and
//                                  contour pass of cursor glyphs)
//   $40000    tfClip               (bitmap) drawing clipped to the rectangle
//   $80000    tfMeasure            measuring: no pixels, nothing clipped to the rectangle
//   $100000   tfLayoutBounds       the layout box (advances and line heights) is written
//                                  back, in the coordinates of the rectangle passed
//   $200000   tfInkBounds          the box of the ink (glyph outlines with their band, and
//                                  what the soft filters draw around them) is written
//                                  back, in the coordinates of the pixels
//   $4000000  tfCaretLayout        editable text: spaces at a line break stay on the line,
//                                  a final line break opens an empty line, and every
//                                  character gets a caret position
//
// Without "&" processing turned off, "&x" shows x underlined and "&&" shows "&".
#pragma once

#include <cstdint>

namespace quillon::toolkit::gfx {

using TTextFlags = uint32_t;

enum : TTextFlags {
    tfLeft = 0x0,
    tfRight = 0x1,
    tfCenter = 0x2,
    tfHAlignMask = 0x3,
    tfVCenter = 0x8,
    tfSingleLine = 0x10,
    tfVCenterUpper = 0x20,
    tfEndEllipsis = 0x40,
    tfPathEllipsis = 0x80,
    tfStartEllipsis = 0xC0,
    tfEllipsisMask = 0xC0,
    tfKeepInside = 0x100,
    tfHidePrefix = 0x200,
    tfCharBreak = 0x400,
    tfWordBreak = 0x800,
    tfNoKerning = 0x1000,
    tfFillWidth = 0x2000,
    tfFillLetters = 0x4000,
    tfNoPrefix = 0x8000,
    tfOneLine = 0x10000,
    tfHeavyOutline = 0x20000,
    tfClip = 0x40000,
    tfMeasure = 0x80000,
    tfLayoutBounds = 0x100000,
    tfInkBounds = 0x200000,
    tfBoundsMask = 0x300000,
    tfCaretLayout = 0x4000000,

    // What measuring clears: every bit that depends on the rectangle's size.
    tfMeasureClears = 0x2DFB,
};

} // namespace quillon::toolkit::gfx
