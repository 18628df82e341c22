// The text engine's glyph rasteriser: a glyph outline and its shape settings to coverage
// images, drawn by our vector renderer's stages (TCoverageRenderer). It is the rasteriser the
// glyph cache uses unless a test sets another (GlyphCache.h).
//
// What each setting does (all in pixels of the glyph as laid out):
//   - Weight w > 0 emboldens through the band: the outline and its band are one shape whose
//     edge lies w / 2 further out left and right and WeightAspect x w / 2 further out above and
//     below (WeightAspect is taken within 0..1). The band gives the round growth of
//     WeightAspect x w / 2 on every side, and the rows are widened by the rest of w / 2
//     sideways (TEdgeBuilder::ShiftByWinding), so text presets (WeightAspect 0) get thicker
//     stems without a single pixel of height, and the hinted baseline, x-height and cap height
//     stay on the pixel grid.
//   - Weight w < 0 thins the same way: rows narrow by |w| / 2 on each side, and with a
//     WeightAspect the band inside the outline is cut away.
//   - The heavy outline (cursor glyphs' contour pass) grows by w on every side, whatever
//     WeightAspect says.
//   - Sharpness s is the antialiasing gamma: the finished coverage c becomes 255 (c / 255)^s
//     (s within 0.1..10; 1 leaves it).
//   - Filter: QFF_Sharper raises the contrast of partly covered pixels by a quarter around
//     the half (faint fringes go, nearly full pixels fill); QFF_Smoother mixes the coverage
//     half and half with its [1 2 1] blur, QFF_Blur is that blur; QFF_None, QFF_Default and
//     QFF_Greyscale keep plain coverage. The soft effects fill the effect image: the shadows
//     (QFF_LightShadow, QFF_StrongShadow) the coverage blurred twice, moved by (1, 1); the
//     glows (QFF_Glow, QFF_OutGlow) the coverage grown by a pixel and blurred once. How the
//     font object colours them is in GlyphCache.h.
// Images are cut to the pixels they cover. A glyph larger than MaxGlyphSide pixels either
// way gets no image (nothing the toolkit shows comes near).
//
// Every step is integer arithmetic after the renderer's fixed-point edges, and the gamma
// table comes from our own pow (PortableMath.h), so Linux and Windows make the same bytes.
// UI thread only: the rasteriser keeps one renderer with its storage for every glyph.
#pragma once

#include "toolkit/gfx/text/GlyphCache.h"

namespace quillon::toolkit::gfx {

constexpr int MaxGlyphSide = 2048;

// How many whole pixels beyond the glyph's own covered pixels a filter draws (its blur, the
// shadow's offset, the glow's growth), on each side, with the effect image included.
struct TFilterReach {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
TFilterReach FilterReach(TQFFilter filter);

void RasterizeGlyph(const TGlyphOutline& outline, const TRasterShape& shape, TGlyphImage& glyph,
                    TGlyphImage& effect);

// A glyph at all its sideways positions at once (count 2: half pixels, 4: quarter pixels):
// the outline (at its whole-pixel origin) is drawn once at count times the width, and each
// pixel of image i, the glyph moved right by i / count of a pixel, is the mean of count
// narrow columns (coverage is an area, so the mean is the pixel's coverage); then each is
// finished as RasterizeGlyph finishes, but not cut to the covered pixels (they go to
// MakeGlyphMask, which keeps those alone). Only for shapes without a band (WeightAspect 0, no
// heavy outline): false for the others, which RasterizeGlyph draws one position at a time.
bool RasterizeGlyphPhases(const TGlyphOutline& outline, const TRasterShape& shape, int count, TGlyphImage* glyphs,
                          TGlyphImage* effects);

} // namespace quillon::toolkit::gfx
