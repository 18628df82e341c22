// The glyph cache of one font object, and the rasterising seam it calls.
//
// An entry is one glyph in one shape: the key is the glyph, the quarter-pixel phases of its
// origin (x always, y only for fonts whose baselines are not snapped) and the variant (the
// heavy outline of tfHeavyOutline). Everything else that shapes a glyph (height, aspect,
// italic slant, hinting, weight, sharpness, filter) is fixed for the font object that owns
// the cache, so a redraw of the same text finds every glyph here and rasterises nothing.
//
// An entry holds the glyph's outline in pixels (relative to its whole-pixel origin), its
// ink box with the band included (and, for the filters that draw beyond the covered pixels,
// taken out to whole pixels and their reach, FilterReach in GlyphRaster.h), and, once drawn,
// its coverage images. The images are
// made by the process-wide rasteriser, at most once per entry: our renderer's
// (RasterizeGlyph, GlyphRaster.h) unless a test sets another with SetGlyphRasterizer. It
// gets the outline and the shape modifiers that act at rasterising time (for text placed to
// half pixels our own rasteriser makes both positions together, see SetHalfPixels):
//   - Weight, WeightAspect: emboldening through the band. The contour moves outwards by
//     Weight / 2 pixels horizontally and by WeightAspect x Weight / 2 vertically (negative
//     Weight thins). With the heavy outline it moves by Weight on every side.
//   - Sharpness: the antialiasing gamma of the coverage (1 linear, above 1 crisper).
//   - Filter: QFF_Sharper and QFF_Greyscale as sharper and plain coverage, QFF_Smoother and
//     QFF_Blur as a softened one; the soft effects fill Effect, a second coverage image
//     drawn before the glyph: QFF_LightShadow and QFF_StrongShadow a blurred copy moved by
//     (1, 1) drawn in black at 35 % and 70 %, QFF_Glow a blurred, grown copy in the text
//     colour at 50 %, QFF_OutGlow the same in the opposite tone (white behind dark text,
//     black behind light) at 60 %. EffectAlpha256 and EffectTone below give these numbers.
//
// Rules: owned by its font object; UI thread only. Capacity is bounded: past MaxEntries
// the cache starts again empty (a font object showing that many shapes is not a label).
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "toolkit/gfx/text/GlyphMask.h"
#include "toolkit/gfx/text/GlyphOutline.h"
#include "toolkit/gfx/text/TextParams.h"

namespace quillon::toolkit::gfx {

struct TRasterShape {
    float Weight = 0;
    float WeightAspect = 0;
    float Sharpness = 1;
    TQFFilter Filter = TQFFilter::QFF_Default;
    bool HeavyOutline = false;
};

// A coverage image: Width x Height bytes (0..255), row by row, its top-left pixel at
// (Left, Top) from the glyph's whole-pixel origin on the baseline.
struct TGlyphImage {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<uint8_t> Coverage;
};

// The rasterising seam: fills glyph (and, for the soft effects, effect) from the outline.
// SetGlyphRasterizer(nullptr) goes back to RasterizeGlyph.
using TGlyphRasterizer =
    std::function<void(const TGlyphOutline& outline, const TRasterShape& shape, TGlyphImage& glyph, TGlyphImage& effect)>;
void SetGlyphRasterizer(TGlyphRasterizer rasterizer);
const TGlyphRasterizer& GlyphRasterizer();

// How the effect image is drawn: alpha in 1/256 of the text's, and its colour.
enum class TEffectTone : uint8_t { None, Black, TextColour, Opposite };
int EffectAlpha256(TQFFilter filter);
TEffectTone EffectTone(TQFFilter filter);

struct TGlyphKey {
    uint32_t Glyph = 0;
    uint8_t PhaseX = 0; // quarter pixels, 0..3
    uint8_t PhaseY = 0;
    bool Heavy = false;
    uint64_t Packed() const {
        return (uint64_t{Glyph} << 16) | (uint64_t{PhaseX} << 8) | (uint64_t{PhaseY} << 4) | (Heavy ? 1u : 0u);
    }
};

struct TGlyphEntry {
    TGlyphOutline Outline;
    TOutlineBounds Ink; // with the band and the filter's reach, relative to the whole-pixel origin
    bool Rasterized = false;
    // The rasteriser's images, prepared for drawing (GlyphMask.h).
    TGlyphMask Image;
    TGlyphMask Effect;
};

struct TGlyphCacheStats {
    uint64_t OutlinesMade = 0;
    uint64_t Rasterized = 0;
    uint64_t Hits = 0;
};

class TGlyphCache {
public:
    static constexpr size_t MaxEntries = 8192;
    using TOutlineMaker = std::function<void(const TGlyphKey&, TGlyphOutline&)>;

    TGlyphCache(TOutlineMaker maker, TRasterShape shape) : FMaker(std::move(maker)), FShape(shape) {}

    // The entry with its outline and ink box (made on first use).
    const TGlyphEntry& Find(const TGlyphKey& key);
    // The same, rasterised (at most once per entry, when a rasteriser is set).
    const TGlyphEntry& FindRasterized(const TGlyphKey& key);

    // Text placed to half pixels (phases 0 and 2 alone). With our own rasteriser both
    // positions of a glyph are made together from one drawing (RasterizeGlyphPhases).
    void SetHalfPixels(bool halves) { FHalfPixels = halves; }

    const TGlyphCacheStats& Stats() const { return FStats; }
    size_t Size() const { return FEntries.size(); }
    const TRasterShape& Shape() const { return FShape; }

private:
    TGlyphEntry& Entry(const TGlyphKey& key);

    // A direct-mapped front of the map for the glyphs of the last draws (the map's nodes
    // stay where they are until it is cleared, and the front is cleared with it).
    static constexpr size_t FrontSlots = 512;
    struct TFrontSlot {
        uint64_t Key = ~uint64_t{0};
        TGlyphEntry* Entry = nullptr;
    };
    std::vector<TFrontSlot> FFront;

    TOutlineMaker FMaker;
    TRasterShape FShape;
    bool FHalfPixels = false;
    TGlyphImage FGlyph, FEffect; // the rasteriser's output, kept for its storage
    TGlyphImage FPhases[2], FPhaseEffects[2];
    std::unordered_map<uint64_t, TGlyphEntry> FEntries;
    TGlyphCacheStats FStats;
};

} // namespace quillon::toolkit::gfx
