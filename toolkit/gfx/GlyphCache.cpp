/*
 * Keeps one entry per packed glyph key: an outline, its ink box and, on request, its images. Both
 * lookups go through Entry, which makes the outline on a miss; FindRasterized then adds the images
 * once, through a replaceable rasterizer shared by the whole process. A returned reference stays
 * good only until a miss empties a full map.
 */
#include "toolkit/gfx/GlyphCache.h"

#include "toolkit/gfx/GlyphRaster.h"

namespace quillon::toolkit::gfx {

namespace {

TGlyphRasterizer& Rasterizer() {
    static TGlyphRasterizer rasterizer = RasterizeGlyph;
    return rasterizer;
}

} // namespace

// An empty function brings back RasterizeGlyph. Entries already rasterized keep their old images,
// because no cache is touched here.
void SetGlyphRasterizer(TGlyphRasterizer rasterizer) {
    if (rasterizer)
        Rasterizer() = std::move(rasterizer);
    else
        Rasterizer() = RasterizeGlyph;
}

const TGlyphRasterizer& GlyphRasterizer() {
    return Rasterizer();
}

int EffectAlpha256(TQFFilter filter) {
    switch (filter) {
    case TQFFilter::QFF_LightShadow: return 90;
    case TQFFilter::QFF_StrongShadow: return 179;
    case TQFFilter::QFF_Glow: return 128;
    case TQFFilter::QFF_OutGlow: return 154;
    default: return 0;
    }
}

TEffectTone EffectTone(TQFFilter filter) {
    switch (filter) {
    case TQFFilter::QFF_LightShadow:
    case TQFFilter::QFF_StrongShadow: return TEffectTone::Black;
    case TQFFilter::QFF_Glow: return TEffectTone::TextColour;
    case TQFFilter::QFF_OutGlow: return TEffectTone::Opposite;
    default: return TEffectTone::None;
    }
}

TGlyphEntry& TGlyphCache::Entry(const TGlyphKey& key) {
    const uint64_t packed = key.Packed();
    auto it = FEntries.find(packed);
    if (it != FEntries.end()) {
        ++FStats.Hits;
        return it->second;
    }
    // A full map is emptied at once, which also ends the references handed out earlier.
    if (FEntries.size() >= MaxEntries)
        FEntries.clear();
    TGlyphEntry& entry = FEntries[packed];
    FMaker(key, entry.Outline);
    ++FStats.OutlinesMade;
    entry.Ink = entry.Outline.ControlBounds();
    if (!entry.Ink.Empty) {
        // The band moves the contour outwards; the ink box follows it.
        const float aspect = FShape.WeightAspect < 1 ? FShape.WeightAspect : 1.0f;
        // Weight 2 with aspect 0.5 grows the sides by 1 and the top and bottom by 0.5; a heavy key
        // grows 2 all round. An aspect above 1 counts as 1.
        float grow = FShape.Weight * 0.5f, growY = FShape.Weight * aspect * 0.5f;
        if (key.Heavy)
            grow = growY = FShape.Weight;
        if (grow > 0) {
            entry.Ink.Left -= grow;
            entry.Ink.Right += grow;
        }
        if (growY > 0) {
            entry.Ink.Top -= growY;
            entry.Ink.Bottom += growY;
        }
    }
    return entry;
}

const TGlyphEntry& TGlyphCache::Find(const TGlyphKey& key) {
    return Entry(key);
}

const TGlyphEntry& TGlyphCache::FindRasterized(const TGlyphKey& key) {
    TGlyphEntry& entry = Entry(key);
    if (!entry.Rasterized && GlyphRasterizer()) {
        TRasterShape shape = FShape;
        shape.HeavyOutline = key.Heavy;
        GlyphRasterizer()(entry.Outline, shape, entry.Image, entry.Effect);
        // An image that does not match its own size is dropped rather than read out of bounds.
        auto sane = [](TGlyphImage& image) {
            if (image.Width < 0 || image.Height < 0 ||
                image.Coverage.size() != static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height))
                image = TGlyphImage{};
        };
        sane(entry.Image);
        sane(entry.Effect);
        // Set even when an image was dropped, so a key whose rasterizing failed is not tried again
        // at every lookup.
        entry.Rasterized = true;
        ++FStats.Rasterized;
    }
    return entry;
}

} // namespace quillon::toolkit::gfx
