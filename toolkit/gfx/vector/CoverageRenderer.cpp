/*
 * Turns the current path into 8-bit coverage and merges it into a byte mask the caller owns.
 * Attach fixes the mask and resets the clip box, so a narrower box has to be set after it. Draw
 * gathers fill and band edges in one edge list and hands that to the rasteriser with a
 * TMaskPainter, which does the merging byte by byte. The painter checks no bounds and relies on
 * the clip box staying inside the mask.
 */
#include "toolkit/gfx/vector/CoverageRenderer.h"

#include <cmath>

#include "toolkit/gfx/vector/VectorFlatten.h"

namespace quillon::toolkit::gfx {

namespace {

// The coverage stage's painter for a mask: one loop per way of combining.
template <TCoverageMode Mode>
struct TMaskPainter {
    uint8_t* Base;
    intptr_t Stride;

    static uint8_t Combine(uint8_t m, uint8_t c) {
        if constexpr (Mode == TCoverageMode::cmAdd) {
            // The sum is formed in 32 bits so that it can't wrap before the clamp: 200 + 100 gives
            // 300, stored as 255.
            const uint32_t s = uint32_t{m} + c;
            return static_cast<uint8_t>(s > 255 ? 255 : s);
        } else if constexpr (Mode == TCoverageMode::cmSubtract) {
            return static_cast<uint8_t>(m > c ? m - c : 0);
        } else {
            return m > c ? m : c;
        }
    }
    void Span(int32_t y, int32_t x, int32_t n, uint8_t c) {
        uint8_t* p = Base + y * Stride + x;
        for (int32_t i = 0; i < n; ++i)
            p[i] = Combine(p[i], c);
    }
    void Cells(int32_t y, int32_t x, int32_t n, const uint8_t* covers) {
        uint8_t* p = Base + y * Stride + x;
        for (int32_t i = 0; i < n; ++i)
            p[i] = Combine(p[i], covers[i]);
    }
};

// Coverage as the rasteriser computes it, unchanged.
struct TIdentityTable {
    uint8_t Values[256];
    TIdentityTable() {
        for (int i = 0; i < 256; ++i)
            Values[i] = static_cast<uint8_t>(i);
    }
};

const uint8_t* Identity() {
    static const TIdentityTable table;
    return table.Values;
}

} // namespace

void TCoverageRenderer::Attach(uint8_t* mask, int32_t width, int32_t height, int32_t stride) {
    // One unusable argument zeroes all the fields, which leaves an empty clip box, so Draw returns
    // at its first test.
    const bool usable = mask != nullptr && width > 0 && height > 0 && stride >= width;
    FMask = usable ? mask : nullptr;
    FWidth = usable ? width : 0;
    FHeight = usable ? height : 0;
    FStride = usable ? stride : 0;
    FClip = {0, 0, FWidth, FHeight};
}

void TCoverageRenderer::SetClipBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    FClip.Left = left > 0 ? left : 0;
    FClip.Top = top > 0 ? top : 0;
    FClip.Right = right < FWidth ? right : FWidth;
    FClip.Bottom = bottom < FHeight ? bottom : FHeight;
}

void TCoverageRenderer::SetFlattenTolerance(double pixels, double chordArea) {
    // The negated comparison also catches NaN, which becomes 1/256 like any value that is too
    // small.
    FTolerance = !(pixels >= 1.0 / 256) ? 1.0 / 256 : (pixels > 1.0 ? 1.0 : pixels);
    FChordArea = chordArea > 0.0 && chordArea <= 1.0 ? chordArea : 0.0;
}

void TCoverageRenderer::SetBandWidth(double a, double b) {
    FBandOuter = a;
    FBandWidth = b;
}

void TCoverageRenderer::Draw(int32_t mode, TCoverageMode combine) {
    if (!FMask || FClip.Empty() || FPath.Empty())
        return;
    const bool fill = mode == rdFill || mode == rdFillAndBand;
    const bool band = mode == rdBand || mode == rdFillAndBand;
    if (!fill && !band)
        return;
    FEdges.Begin(FClip);
    if (fill) {
        const TCullBox cull{static_cast<double>(FClip.Left), static_cast<double>(FClip.Top),
                            static_cast<double>(FClip.Right), static_cast<double>(FClip.Bottom)};
        FlattenPath(FPath, FTransform, FTolerance, cull, FEdges, FChordArea);
    }
    // The stroker takes two signed offsets from the path, not a width: the defaults 0.5 and 1.0
    // give 0.5 and -0.5, a band centred on the path.
    if (band)
        FStroker.Build(FPath, FBandOuter, FBandOuter - FBandWidth, FJoin, FTransform, FTolerance, FEdges);
    FEdges.Finish();
    if (FEdges.EdgeCount() == 0)
        return;
    // The size test comes before the cast below, so NaN, infinite or huge values leave the edges
    // unshifted. The shift is rounded to whole subpixels, halves upwards.
    if (FEmbolden != 0.0 && std::isfinite(FEmbolden) && std::fabs(FEmbolden) < GuardBand) {
        const double shift = std::floor(FEmbolden * SubpixelScale + 0.5);
        FEdges.ShiftByWinding(static_cast<int32_t>(shift) * FEdges.Orientation());
    }
    // A band drawn alone ignores FFillRule; once a fill is in the pass, FFillRule decides for
    // both.
    const TFillRule rule = band && !fill ? TFillRule::NonZero : FFillRule;
    // The mode is chosen once per drawing, so the painter's pixel loops carry no test for it.
    switch (combine) {
    case TCoverageMode::cmAdd: {
        TMaskPainter<TCoverageMode::cmAdd> painter{FMask, FStride};
        FRasterizer.Render(FEdges, rule, Identity(), painter);
        break;
    }
    case TCoverageMode::cmSubtract: {
        TMaskPainter<TCoverageMode::cmSubtract> painter{FMask, FStride};
        FRasterizer.Render(FEdges, rule, Identity(), painter);
        break;
    }
    case TCoverageMode::cmMax: {
        TMaskPainter<TCoverageMode::cmMax> painter{FMask, FStride};
        FRasterizer.Render(FEdges, rule, Identity(), painter);
        break;
    }
    }
}

} // namespace quillon::toolkit::gfx
