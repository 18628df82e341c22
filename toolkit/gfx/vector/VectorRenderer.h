// TVectorRenderer: the toolkit's antialiased 2-D renderer, drawing straight into 32-bit pixels
// (bytes blue, green, red, alpha per pixel; alpha premultiplied).
//
// The stages, each its own unit:
//   path source (TVectorPath)
//     -> flattening (VectorFlatten.h) for fills, or the band's offsetting (TBandStroker)
//     -> edges clipped to the clip box, in fixed point (TEdgeBuilder)
//     -> coverage in banded dense cells (TCoverageRasterizer)
//     -> span painter: solid, linear or radial (TPreparedPaint)
//     -> compositing into the pixels (VectorBlend.h, scalar and SSE2)
//
// Use, as a bitmap binds it: Attach the pixels, SetClipBox to the bitmap's clip (in pixels),
// ResetTransformations and Translate by the drawing origin; then for each shape build the path,
// set the paints and geometry it needs, and Draw. The path, paints, band, join and transform
// persist until changed, so a caller sets everything it relies on before drawing.
//
//   renderer.BeginPath();
//   renderer.AddEllipse(20, 20, 10, 10, 1);
//   renderer.SetFillColour(0xFF3B3731);
//   renderer.Draw(rdFill);
//
// Colours are $AARRGGBB (blue in the low byte, as in the pixels) with straight alpha; a colour
// with alpha 0 draws nothing, so callers make their colours opaque unless they mean otherwise.
//
// Drawing modes: rdFill (0) fills the path with the fill paint (non-zero rule); rdBand (1)
// draws the band with the band paint; rdRingOutline (3) fills the path with the band paint
// (DrawRingOutline fills the ring between its two ellipses that way before filling the disc);
// rdFillAndBand (5) fills, then draws the band. Other modes draw nothing.
//
// Performance: per-shape set-up allocates nothing once the renderer has drawn its largest
// shape (the path, edges, cells and offsetting scratch keep their storage); shapes wholly
// outside the clip cost little more than building their path.
//
// Ownership: the renderer never owns the pixels; Attach again (or Detach) whenever the buffer
// changes. An owner whose pixels are shared copy-on-write (a bitmap) sets itself as the
// target: Draw tells it just before writing, and the target may unshare and Attach again
// there. UI thread only, like the bitmap it is bound to.
#pragma once

#include <array>
#include <cstdint>

#include "toolkit/gfx/core/Affine.h"
#include "toolkit/gfx/vector/RendererTarget.h"
#include "toolkit/gfx/vector/VectorEdges.h"
#include "toolkit/gfx/vector/VectorPaint.h"
#include "toolkit/gfx/vector/VectorPath.h"
#include "toolkit/gfx/vector/VectorRasterizer.h"
#include "toolkit/gfx/vector/VectorStroker.h"

namespace quillon::toolkit::gfx {

enum TDrawMode : int32_t { rdFill = 0, rdBand = 1, rdRingOutline = 3, rdFillAndBand = 5 };

// Which paint a gradient (or a gradient table) is for.
enum TPaintTarget : int32_t { ptBand = 0, ptFill = 1 };

class TVectorRenderer {
public:
    TVectorRenderer();

    // Binding to pixels. firstRow is the address of the top row, stride the distance in bytes
    // from one row to the next (negative for bottom-up buffers); rows must be 4-byte aligned.
    // The clip box becomes the whole buffer. Attaching nothing (or a misaligned buffer)
    // detaches: drawing then does nothing.
    void Attach(uint8_t* firstRow, int32_t width, int32_t height, int32_t stride);
    void Detach() { Attach(nullptr, 0, 0, 0); }
    bool Attached() const { return FPixels != nullptr; }
    const uint8_t* Pixels() const { return FPixels; }
    int32_t Stride() const { return FStride; }
    // The owner Draw tells before it writes (null: nobody).
    void SetTarget(TRendererTarget* target) { FTarget = target; }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }

    // The clip box in pixels (right and bottom exclusive), limited to the attached buffer.
    void SetClipBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
    TClipBox ClipBox() const { return FClip; }

    // The antialiasing gamma: coverage c (0..1) becomes c^gamma. 1 (the default), or any value
    // that is not above 0, leaves coverage as it is.
    void SetGamma(double gamma);
    double Gamma() const { return FGammaValue; }

    // The transform from path coordinates to pixels (see TAffine: each call acts after the
    // transform so far).
    void ResetTransformations() { FTransform.Reset(); }
    void Translate(double dx, double dy) { FTransform.Translate(dx, dy); }
    void Rotate(double angle) { FTransform.Rotate(angle); }
    void Scale(double sx, double sy) { FTransform.Scale(sx, sy); }
    const TAffine& Transform() const { return FTransform; }
    void SetTransform(const TAffine& m) { FTransform = m; }

    // The current path.
    TVectorPath& Path() { return FPath; }
    const TVectorPath& Path() const { return FPath; }
    void BeginPath() { FPath.Clear(); }
    void MoveTo(double x, double y) { FPath.MoveTo(x, y); }
    void LineTo(double x, double y) { FPath.LineTo(x, y); }
    void CubicCurveTo(double x1, double y1, double x2, double y2, double x, double y) {
        FPath.CubicTo(x1, y1, x2, y2, x, y);
    }
    void QuadCurveTo(double x1, double y1, double x, double y) { FPath.QuadTo(x1, y1, x, y); }
    void AddEllipse(double cx, double cy, double rx, double ry, int32_t direction) {
        FPath.AddEllipse(cx, cy, rx, ry, direction);
    }
    void ClosePolygon() { FPath.Close(); }

    // Paints. A colour makes the paint solid; a gradient makes it take its colours from the
    // target's gradient table (see VectorPaint.h for the geometry). A radial gradient's focal
    // point lies focal (-1..1, a fraction of the horizontal radius) from the centre along the
    // horizontal axis, with SVG's colours for a focal point; 0 is the plain radial gradient.
    void SetFillColour(uint32_t colour);
    void SetBandColour(uint32_t colour);
    void SetLinearGradient(double x1, double y1, double x2, double y2, TPaintTarget which);
    void SetRadialGradient(double cx, double cy, double r, double focal, double stretch, TPaintTarget which);
    // The 256 entries of a target's gradient table, for the caller to fill (the ramp setters of
    // GradientRamp.h do). Asking for it marks the table changed.
    TGradientTable& GradientTable(TPaintTarget which);
    const TVectorPaint& Paint(TPaintTarget which) const { return which == ptFill ? FFillPaint : FBandPaint; }

    // Band geometry: the band covers from a outside the path to b - a inside it. SetLineWidth(w)
    // is the band (w / 2, w), a stroke centred on the path. Initially a line width of 1.
    void SetBandWidth(double a, double b);
    void SetLineWidth(double width) { SetBandWidth(width * 0.5, width); }
    double BandOuter() const { return FBandOuter; }
    double BandWidth() const { return FBandWidth; }
    // 0 miter, 1 miter falling back to a bevel, 2 round (the resting state), 3 bevel; other
    // values are round.
    void SetLineJoin(int32_t join);
    TLineJoin LineJoin() const { return FJoin; }
    // How far a miter join may reach, in band offsets from the corner (SVG's stroke-miterlimit):
    // a longer miter is cut off square to its axis (join 0) or becomes a bevel (join 1). 4
    // unless changed, as in SVG; values below 1 are 1.
    void SetMiterLimit(double limit) { FStroker.SetMiterLimit(limit); }
    double MiterLimit() const { return FStroker.MiterLimit(); }
    // The rule of fills (the band is always non-zero). Non-zero unless changed.
    void SetFillRule(TFillRule rule) { FFillRule = rule; }

    void Draw(int32_t mode);

    // Back to the resting drawing state: an empty path, solid black paints, a line width of 1,
    // round joins with a miter limit of 4, the non-zero rule and no transformation. The binding (pixels, clip box,
    // gamma) stays, and so do the gradient tables, which every gradient is given anew.
    void ResetDrawingState();

    // Whether (x, y), in path coordinates, lies inside the current path by the fill rule.
    bool PointInPath(double x, double y) const;

    // Bytes of scratch storage the renderer holds; it grows only for a shape larger than any
    // before, so drawing the same shapes again allocates nothing.
    size_t StorageBytes() const {
        return FPath.StorageBytes() + FEdges.StorageBytes() + FStroker.StorageBytes() + FRasterizer.StorageBytes();
    }

private:
    void FillPath(const TVectorPaint& paint);
    void DrawBand(const TVectorPaint& paint);
    void Composite(const TVectorPaint& paint, TPreparedPaint& prepared, TFillRule rule);
    TVectorPaint& PaintFor(TPaintTarget which) { return which == ptFill ? FFillPaint : FBandPaint; }

    TRendererTarget* FTarget = nullptr;
    uint8_t* FPixels = nullptr;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    int32_t FStride = 0;
    TClipBox FClip;

    TAffine FTransform;
    TVectorPath FPath;
    TVectorPaint FFillPaint;
    TVectorPaint FBandPaint;
    TPreparedPaint FPreparedFill;
    TPreparedPaint FPreparedBand;
    double FBandOuter = 0.5;
    double FBandWidth = 1.0;
    TLineJoin FJoin = TLineJoin::Round;
    TFillRule FFillRule = TFillRule::NonZero;
    double FGammaValue = 1.0;
    std::array<uint8_t, 256> FGamma{};

    TEdgeBuilder FEdges;
    TBandStroker FStroker;
    TCoverageRasterizer FRasterizer;
};

} // namespace quillon::toolkit::gfx
