// TCoverageRenderer: the vector renderer's stages drawing into an 8-bit coverage mask instead
// of 32-bit pixels. The text engine rasterises its glyphs with it (GlyphRaster.h).
//
// The stages are those of TVectorRenderer, unchanged: the path (TVectorPath) is flattened
// (VectorFlatten.h) or offset into its band (TBandStroker), clipped into fixed-point edges
// (TEdgeBuilder) and turned into analytic coverage (TCoverageRasterizer). Only the last stage
// differs: instead of compositing a paint, the coverage c (0..255) of each pixel is combined
// with the mask byte m already there:
//
//   cmAdd       m := min(255, m + c)   shapes that only touch (a glyph and its band) add up
//                                      to exactly the coverage of their union
//   cmSubtract  m := max(0, m - c)     a shape inside the mask's shape is cut out of it
//   cmMax       m := max(m, c)
//
// Into a zeroed mask cmAdd writes exactly the alpha that TVectorRenderer gives an opaque
// colour drawn on transparent black (tests hold the two together). There is no gamma here:
// a caller that combines shapes applies its gamma to the finished mask, so that the seams
// of touching shapes stay invisible.
//
// Drawing modes: rdFill fills the path (non-zero rule), rdBand draws its band (the band of
// TVectorRenderer: from a outside the path to b - a inside), rdFillAndBand both in one pass
// of the coverage stage, so that they make one shape: the union, with no seam and no double
// coverage where they meet. SetEmbolden widens every row of the next drawing sideways
// (TEdgeBuilder::ShiftByWinding): with rdFillAndBand the glyph grows by the band's distance
// on every side and by the emboldening's on the left and right in addition.
//
// Use: Attach the mask (rows of `stride` bytes), set the transform, build the path, Draw.
// The path, band, join, transform and emboldening persist until changed. Storage is kept
// between drawings, so drawing the same shapes again allocates nothing. UI thread only; the
// renderer never owns the mask.
#pragma once

#include <cstdint>

#include "toolkit/gfx/core/Affine.h"
#include "toolkit/gfx/vector/VectorEdges.h"
#include "toolkit/gfx/vector/VectorFlatten.h"
#include "toolkit/gfx/vector/VectorPath.h"
#include "toolkit/gfx/vector/VectorRasterizer.h"
#include "toolkit/gfx/vector/VectorRenderer.h"
#include "toolkit/gfx/vector/VectorStroker.h"

namespace quillon::toolkit::gfx {

enum class TCoverageMode : uint8_t { cmAdd, cmSubtract, cmMax };

class TCoverageRenderer {
public:
    // The mask: width x height bytes, rows `stride` bytes apart (stride >= width). The clip box
    // becomes the whole mask. Attaching nothing detaches: drawing then does nothing.
    void Attach(uint8_t* mask, int32_t width, int32_t height, int32_t stride);
    void Detach() { Attach(nullptr, 0, 0, 0); }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }

    void SetClipBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
    TClipBox ClipBox() const { return FClip; }

    void ResetTransformations() { FTransform.Reset(); }
    void Translate(double dx, double dy) { FTransform.Translate(dx, dy); }
    void Scale(double sx, double sy) { FTransform.Scale(sx, sy); }
    void SetTransform(const TAffine& m) { FTransform = m; }
    const TAffine& Transform() const { return FTransform; }

    TVectorPath& Path() { return FPath; }
    void BeginPath() { FPath.Clear(); }

    void SetBandWidth(double a, double b);
    void SetLineJoin(TLineJoin join) { FJoin = join; }
    void SetFillRule(TFillRule rule) { FFillRule = rule; }
    // Pixels of sideways growth (negative: narrowing) of the following drawings; 0 for none.
    void SetEmbolden(double pixels) { FEmbolden = pixels; }

    // How far (pixels) a flattened curve may stray from the curve (within 1/256..1), and the
    // area the chords of a short piece may misplace in fills (VectorFlatten.h; 0: the
    // tolerance alone decides): FlattenTolerance and FillChordArea, as the vector renderer
    // draws, unless set. Glyph images take a coarser tolerance than shapes.
    void SetFlattenTolerance(double pixels, double chordArea);

    // rdFill, rdBand or rdFillAndBand; other modes draw nothing.
    void Draw(int32_t mode, TCoverageMode combine);

private:
    uint8_t* FMask = nullptr;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    int32_t FStride = 0;
    TClipBox FClip;
    TAffine FTransform;
    TVectorPath FPath;
    double FBandOuter = 0.5;
    double FBandWidth = 1.0;
    TLineJoin FJoin = TLineJoin::Round;
    TFillRule FFillRule = TFillRule::NonZero;
    double FEmbolden = 0.0;
    double FTolerance = FlattenTolerance;
    double FChordArea = FillChordArea;

    TEdgeBuilder FEdges;
    TBandStroker FStroker;
    TCoverageRasterizer FRasterizer;
};

} // namespace quillon::toolkit::gfx
