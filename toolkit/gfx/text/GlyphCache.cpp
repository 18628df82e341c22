/*
 * Finds or makes the outline, ink box and drawn masks of a glyph for one font object. A lookup
 * tries a small direct-mapped table, then the hash map, and on a miss calls the outline maker and
 * works out the ink box. FindRasterized builds on that lookup and adds the coverage masks on first
 * need, through the process-wide rasteriser. References handed out last until the map is cleared,
 * which a later lookup may do.
 */
#include "toolkit/gfx/text/GlyphCache.h"

#include <algorithm>
#include <cmath>

#include "toolkit/gfx/text/GlyphRaster.h"

namespace quillon::toolkit::gfx {

namespace {

TGlyphRasterizer& Rasterizer() {
    static TGlyphRasterizer rasterizer = RasterizeGlyph;
    return rasterizer;
}

bool& OwnRasterizer() {
    static bool own = true;
    return own;
}

} // namespace

void SetGlyphRasterizer(TGlyphRasterizer rasterizer) {
    // Read before the move below, which leaves the argument unspecified. The flag and the function
    // must change together, as FindRasterized uses the flag to decide whether it may bypass the
    // function.
    OwnRasterizer() = !rasterizer;
    if (rasterizer)
        Rasterizer() = std::move(rasterizer);
    else
        Rasterizer() = RasterizeGlyph;
}

const TGlyphRasterizer& GlyphRasterizer() {
    return Rasterizer();
}

// Percentages scaled to 256 and rounded: 35 % is 89.6, hence 90, and 60 % is 153.6, hence 154.
// Filters without an effect image give 0, matching TEffectTone::None below.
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
    if (FFront.empty())
        FFront.resize(FrontSlots);
    // Glyph 36 at phase 0 lands in slot 36, and its heavy variant in slot 37. Keys that share a
    // slot just evict each other and are found again through the map.
    TFrontSlot& front = FFront[(packed ^ (packed >> 16) ^ (packed >> 29)) % FrontSlots];
    // An unused slot cannot match: its key has all 64 bits set, while a packed key uses at most
    // the low 48.
    if (front.Key == packed) {
        ++FStats.Hits;
        return *front.Entry;
    }
    auto it = FEntries.find(packed);
    if (it != FEntries.end()) {
        ++FStats.Hits;
        front = {packed, &it->second};
        return it->second;
    }
    // Invalidates every entry reference returned so far. The front table must be reset in the same
    // step, or its pointers would lead to destroyed entries.
    if (FEntries.size() >= MaxEntries) {
        FEntries.clear();
        std::fill(FFront.begin(), FFront.end(), TFrontSlot{});
    }
    TGlyphEntry& entry = FEntries[packed];
    front = {packed, &entry};
    FMaker(key, entry.Outline);
    ++FStats.OutlinesMade;
    entry.Ink = entry.Outline.ControlBounds();
    if (!entry.Ink.Empty) {
        // The band moves the contour outwards; the ink box follows it.
        const float aspect = FShape.WeightAspect < 1 ? FShape.WeightAspect : 1.0f;
        // With Weight 0.5 and WeightAspect 0.8 the box grows by 0.25 sideways and 0.2 vertically,
        // or by 0.5 on every side when heavy. A negative Weight leaves it at the outline's bounds.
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
        // A filter that draws beyond the covered pixels takes the box to them and past them.
        const TFilterReach reach = FilterReach(FShape.Filter);
        if (reach.Left || reach.Top || reach.Right || reach.Bottom) {
            // Rounded outwards before the reach is added, because the reach counts whole pixels: a
            // Left of 0.3 with a reach of 2 becomes -2.
            entry.Ink.Left = std::floor(entry.Ink.Left) - static_cast<float>(reach.Left);
            entry.Ink.Top = std::floor(entry.Ink.Top) - static_cast<float>(reach.Top);
            entry.Ink.Right = std::ceil(entry.Ink.Right) + static_cast<float>(reach.Right);
            entry.Ink.Bottom = std::ceil(entry.Ink.Bottom) + static_cast<float>(reach.Bottom);
        }
    }
    return entry;
}

const TGlyphEntry& TGlyphCache::Find(const TGlyphKey& key) {
    return Entry(key);
}

const TGlyphEntry& TGlyphCache::FindRasterized(const TGlyphKey& key) {
    TGlyphEntry& entry = Entry(key);
    // Text placed to half pixels: both positions of the glyph from one drawing of its
    // whole-pixel outline.
    const int phases = 2, step = 2;
    // The size test leaves room for both entries, so the Entry calls below cannot clear the map
    // and leave entry or entries[] dangling.
    if (!entry.Rasterized && FHalfPixels && OwnRasterizer() && key.PhaseX % step == 0 &&
        FEntries.size() + phases < MaxEntries) {
        TGlyphEntry* entries[phases] = {};
        for (int i = 0; i < phases; ++i) {
            TGlyphKey k = key;
            k.PhaseX = static_cast<uint8_t>(i * step);
            entries[i] = &Entry(k);
        }
        TRasterShape shape = FShape;
        shape.HeavyOutline = key.Heavy;
        // Both images come from the phase 0 outline, whichever phase was asked for. If this
        // returns false, the general path below draws the requested entry alone.
        if (RasterizeGlyphPhases(entries[0]->Outline, shape, phases, FPhases, FPhaseEffects)) {
            for (int i = 0; i < phases; ++i) {
                // The other phase may have been drawn earlier; its masks are kept.
                if (entries[i]->Rasterized)
                    continue;
                entries[i]->Image = MakeGlyphMask(FPhases[i]);
                entries[i]->Effect = MakeGlyphMask(FPhaseEffects[i]);
                entries[i]->Rasterized = true;
                ++FStats.Rasterized;
            }
            return entry;
        }
    }
    if (!entry.Rasterized && GlyphRasterizer()) {
        TRasterShape shape = FShape;
        shape.HeavyOutline = key.Heavy;
        // The rasteriser starts from empty images (it may leave the effect untouched).
        for (TGlyphImage* image : {&FGlyph, &FEffect}) {
            image->Left = image->Top = image->Width = image->Height = 0;
            image->Coverage.clear();
        }
        GlyphRasterizer()(entry.Outline, shape, FGlyph, FEffect);
        // An image that does not match its own size gives an empty mask rather than a read out
        // of bounds (MakeGlyphMask checks).
        entry.Image = MakeGlyphMask(FGlyph);
        entry.Effect = MakeGlyphMask(FEffect);
        entry.Rasterized = true;
        ++FStats.Rasterized;
    }
    return entry;
}

} // namespace quillon::toolkit::gfx
