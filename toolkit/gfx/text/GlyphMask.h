// A glyph's coverage image prepared for drawing, and the blend that draws it.
//
// The glyph cache keeps every rasterised image in this form (GlyphCache.h), so that a
// redraw spends its time on pixels alone. The rows from the first covered one to the last are kept, each
// with only its covered run of columns,
// [First, First + Count), and stores those coverages zero-padded to an even count. DrawGlyphMask composites the mask in one premultiplied colour with the formula
// of VectorBlend.h, so a glyph gives exactly the pixels that blend::SolidCovers gives over
// its covered runs:
//   - a mask that lies wholly inside the target (its padding included) goes four pixels at a
//     time, the end of a row two at a time. The padding has coverage 0, which the formula leaves exactly
//     as it was (d * 255 / 255 rounds back to d), so its pixels are read and written back
//     unchanged; they are inside the target, which the caller lets us draw on.
//   - a mask that the target's edges cut is drawn run by run through blend::SolidCovers,
//     touching no pixel outside the target.
// The SSE2 version (the active level of VectorBlend.h) and the scalar version give the same
// bits; tests compare them pixel for pixel.
//
// Rules: a value type, made once per glyph image on the UI thread (MakeGlyphMask) and read
// by any drawing; drawing allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace quillon::toolkit::gfx {

struct TGlyphImage;

struct TMaskRow {
    uint16_t First = 0; // the first covered column, from the mask's left
    uint16_t Count = 0; // covered columns from First (0: none)
    uint32_t Offset = 0; // where the row's coverages start in Covers
};

struct TGlyphMask {
    int Left = 0, Top = 0; // the top-left from the glyph's whole-pixel origin on the baseline
    int Width = 0;         // the image's columns
    int Reach = 0;         // columns from Left that the padded runs reach
    std::vector<TMaskRow> Rows;
    std::vector<uint8_t> Covers;

    bool Empty() const { return Reach == 0; }
    int Height() const { return static_cast<int>(Rows.size()); }
};

// The prepared form of a coverage image (an empty mask for an empty image).
TGlyphMask MakeGlyphMask(const TGlyphImage& image);

// The pixels a text draws into: Width x Height pixels of 4 bytes, rows Stride bytes apart
// (Stride at least 4 x Width).
struct TMaskTarget {
    uint8_t* Pixels = nullptr;
    int Stride = 0, Width = 0, Height = 0;
};

// The coverage correction of text in a colour (straight RGB, blue in the low byte): a table
// of 256 coverages that DrawGlyphMask looks every coverage up in. Blending in the bitmap's
// own (gamma-encoded) values lets an antialiased stem of dark text on a light ground look
// thinner than the same stem of light text on a dark one, so coverage is raised by the
// power 1 / 1.43 for black text, easing to none (power 1) for white, by the text's
// luminance ((77 R + 150 G + 29 B) / 256) in 16 steps. Only the text colour decides, as
// the ground under each pixel is not known to the blend, and dark text is drawn on light
// grounds, light text on dark. Coverage 0 and 255 stay, so full pixels and untouched
// pixels are the same with or without it. The tables come from our own pow
// (PortableMath.h) and the blend only looks them up, so Linux and Windows give the same
// bytes.
const uint8_t* TextGamma(uint32_t rgb);

// Composites the mask with its origin at pixel (x, y) of the target in colour (premultiplied,
// blue in the low byte), each coverage looked up in gamma first when one is given. A colour
// without alpha draws nothing.
void DrawGlyphMask(const TMaskTarget& target, const TGlyphMask& mask, int x, int y, uint32_t colour,
                   const uint8_t* gamma = nullptr);

} // namespace quillon::toolkit::gfx
