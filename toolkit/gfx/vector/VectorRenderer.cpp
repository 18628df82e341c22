/*
 * Ties the drawing stages together behind one call. Draw chooses by mode whether the path is
 * filled, its band is drawn, or both; each route leaves clipped edges in FEdges, and Composite has
 * the rasteriser turn them into coverage for a painter that writes the pixels. Fill and band share
 * FEdges and FRasterizer, so one must be composited before the other begins. PointInPath takes a
 * separate route: it flattens the untransformed path into a winding counter and touches no pixels.
 */
#include "toolkit/gfx/vector/VectorRenderer.h"

#include <cmath>
#include <cstring>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/vector/VectorBlend.h"
#include "toolkit/gfx/vector/VectorFlatten.h"
#include "toolkit/gfx/core/PortableMath.h"

namespace quillon::toolkit::gfx {

namespace {

// The span painters: one per kind of paint, so the rasteriser's scan loop is compiled once for
// each and calls no function per pixel.
struct TSolidPainter {
    uint8_t* Base;
    intptr_t Stride;
    uint32_t Colour;
    bool Opaque;

    // Stride counts bytes and x counts pixels, so the row is found before the cast. A negative
    // stride steps back through memory for bottom-up buffers.
    uint32_t* At(int32_t x, int32_t y) const { return reinterpret_cast<uint32_t*>(Base + y * Stride) + x; }
    void Span(int32_t y, int32_t x, int32_t n, uint8_t c) {
        // Plain storing needs both conditions: a half-transparent colour must still mix with the
        // pixel at full coverage.
        if (c == 255 && Opaque)
            blend::Fill(At(x, y), n, Colour);
        else
            blend::SolidConst(At(x, y), n, Colour, c);
    }
    void Cells(int32_t y, int32_t x, int32_t n, const uint8_t* covers) {
        uint32_t* p = At(x, y);
        if (n <= 2) {
            // Most runs are the one or two pixels an edge crosses.
            p[0] = blend::BlendPixel(p[0], Colour, covers[0]);
            // With n of 1, p[1] and covers[1] lie outside the run and must not be touched.
            if (n == 2)
                p[1] = blend::BlendPixel(p[1], Colour, covers[1]);
            return;
        }
        blend::SolidCovers(p, n, Colour, covers);
    }
};

struct TGradientPainter {
    // Spans of any length are cut to this size, but Cells fills Colours in one call, so it must
    // not drop below the scan's 64-cell runs.
    static constexpr int32_t Chunk = 256;
    uint8_t* Base;
    intptr_t Stride;
    const TPreparedPaint* Paint;
    uint32_t Colours[Chunk];

    uint32_t* At(int32_t x, int32_t y) const { return reinterpret_cast<uint32_t*>(Base + y * Stride) + x; }
    void Span(int32_t y, int32_t x, int32_t n, uint8_t c) {
        const bool copy = c == 255 && Paint->Opaque();
        // A span of 600 pixels goes out as 256, 256 and 88; x moves along, so each piece gets the
        // colours of its own position.
        while (n > 0) {
            const int32_t k = n < Chunk ? n : Chunk;
            Paint->Generate(x, y, k, Colours);
            if (copy)
                std::memcpy(At(x, y), Colours, static_cast<size_t>(k) * 4);
            else
                blend::ColoursConst(At(x, y), k, Colours, c);
            x += k;
            n -= k;
        }
    }
    void Cells(int32_t y, int32_t x, int32_t n, const uint8_t* covers) {
        // Runs of touched cells are at most 64 long.
        Paint->Generate(x, y, n, Colours);
        blend::ColoursCovers(At(x, y), n, Colours, covers);
    }
};

// Winding of the flattened path around one point, for the hit test.
struct TWindingCounter {
    double Px, Py;
    int32_t Winding = 0;
    double StartX = 0, StartY = 0, CurX = 0, CurY = 0;
    bool Open = false;

    // Counts edges that cross the point's row to its right, by the sign of a cross product. The
    // ends are half-open (y0 <= Py < y1, or y1 <= Py < y0), so a vertex on the row shared by two
    // edges counts once and horizontal edges not at all. For the point (4, 5), the edge (10, 0) to
    // (10, 10) gives 0 * 5 - (-6) * 10 = 60, which adds one; reversed it gives -60, which takes
    // one away.
    void Edge(double x0, double y0, double x1, double y1) {
        if (y0 <= Py) {
            if (y1 > Py && (x1 - x0) * (Py - y0) - (Px - x0) * (y1 - y0) > 0.0)
                ++Winding;
        } else if (y1 <= Py && (x1 - x0) * (Py - y0) - (Px - x0) * (y1 - y0) < 0.0) {
            --Winding;
        }
    }
    void MoveTo(double x, double y) {
        // A subpath left open gets its closing edge here, since a gap in the contour would lose
        // crossings.
        ClosePath();
        StartX = CurX = x;
        StartY = CurY = y;
        Open = true;
    }
    void LineTo(double x, double y) {
        if (!Open) {
            MoveTo(x, y);
            return;
        }
        Edge(CurX, CurY, x, y);
        CurX = x;
        CurY = y;
    }
    void CurvePoint(double x, double y) { LineTo(x, y); }
    void ClosePath() {
        if (!Open)
            return;
        Edge(CurX, CurY, StartX, StartY);
        CurX = StartX;
        CurY = StartY;
        Open = false;
    }
};

} // namespace

TVectorRenderer::TVectorRenderer() {
    // FGamma starts as zeros, which would turn all coverage into nothing, so the table must be
    // filled before the first Draw.
    SetGamma(1.0);
}

void TVectorRenderer::Attach(uint8_t* firstRow, int32_t width, int32_t height, int32_t stride) {
    const bool usable = firstRow != nullptr && width > 0 && height > 0 &&
                        (reinterpret_cast<uintptr_t>(firstRow) & 3) == 0 && (stride & 3) == 0 &&
                        (stride >= width * 4 || -stride >= width * 4);
    FPixels = usable ? firstRow : nullptr;
    FWidth = usable ? width : 0;
    FHeight = usable ? height : 0;
    FStride = usable ? stride : 0;
    // This discards the earlier clip box, so SetClipBox has to come after Attach.
    FClip = {0, 0, FWidth, FHeight};
}

void TVectorRenderer::SetClipBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Painters do no bounds checks of their own; limiting the box here keeps them inside the
    // buffer. In a 100 by 50 buffer, (-5, 10, 200, 40) becomes (0, 10, 100, 40).
    FClip.Left = left > 0 ? left : 0;
    FClip.Top = top > 0 ? top : 0;
    FClip.Right = right < FWidth ? right : FWidth;
    FClip.Bottom = bottom < FHeight ? bottom : FHeight;
}

void TVectorRenderer::SetGamma(double gamma) {
    // Written as a negation so that NaN, which fails every comparison, also falls back to 1.
    if (!(gamma > 0.0) || !std::isfinite(gamma))
        gamma = 1.0;
    FGammaValue = gamma;
    for (int i = 0; i < 256; ++i) {
        // The ends stay at 0 and 255 for every gamma; with gamma 2, entry 128 becomes 64.
        const double v = gamma == 1.0 ? i : 255.0 * PowF64(i / 255.0, gamma);
        FGamma[i] = static_cast<uint8_t>(platform::RoundHalfEven(v));
    }
}

void TVectorRenderer::ResetDrawingState() {
    FPath.Clear();
    for (TVectorPaint* paint : {&FFillPaint, &FBandPaint}) {
        // Copied field by field because assigning the whole paint would also replace Table and
        // TableVersion, which must survive a reset.
        const TVectorPaint rest;
        paint->Kind = rest.Kind;
        paint->Colour = rest.Colour;
        paint->X1 = rest.X1;
        paint->Y1 = rest.Y1;
        paint->X2 = rest.X2;
        paint->Y2 = rest.Y2;
        paint->Radius = rest.Radius;
        paint->Stretch = rest.Stretch;
        paint->Focal = rest.Focal;
    }
    FBandOuter = 0.5;
    FBandWidth = 1.0;
    FJoin = TLineJoin::Round;
    FStroker.SetMiterLimit(4.0);
    FFillRule = TFillRule::NonZero;
    FTransform.Reset();
}

void TVectorRenderer::SetFillColour(uint32_t colour) {
    FFillPaint.Kind = TPaintKind::Solid;
    FFillPaint.Colour = colour;
}

void TVectorRenderer::SetBandColour(uint32_t colour) {
    FBandPaint.Kind = TPaintKind::Solid;
    FBandPaint.Colour = colour;
}

void TVectorRenderer::SetLinearGradient(double x1, double y1, double x2, double y2, TPaintTarget which) {
    TVectorPaint& p = PaintFor(which);
    p.Kind = TPaintKind::Linear;
    p.X1 = x1;
    p.Y1 = y1;
    p.X2 = x2;
    p.Y2 = y2;
}

void TVectorRenderer::SetRadialGradient(double cx, double cy, double r, double focal, double stretch,
                                        TPaintTarget which) {
    TVectorPaint& p = PaintFor(which);
    p.Kind = TPaintKind::Radial;
    p.X1 = cx;
    p.Y1 = cy;
    p.Radius = r;
    p.Stretch = stretch;
    p.Focal = focal;
}

TGradientTable& TVectorRenderer::GradientTable(TPaintTarget which) {
    TVectorPaint& p = PaintFor(which);
    // The version rises when the table is asked for, not when it is written, so ask again before
    // each change instead of keeping the reference.
    ++p.TableVersion;
    return p.Table;
}

void TVectorRenderer::SetBandWidth(double a, double b) {
    FBandOuter = a;
    FBandWidth = b;
}

void TVectorRenderer::SetLineJoin(int32_t join) {
    switch (join) {
    case 0: FJoin = TLineJoin::Miter; break;
    case 1: FJoin = TLineJoin::MiterRevert; break;
    case 3: FJoin = TLineJoin::Bevel; break;
    default: FJoin = TLineJoin::Round; break;
    }
}

void TVectorRenderer::Draw(int32_t mode) {
    // Tested before the target is told, so a draw that cannot write does not make the owner
    // unshare its pixels.
    if (!FPixels || FClip.Empty() || FPath.Empty())
        return;
    if (FTarget) {
        FTarget->BeforeRendererWrites();
        // The target may have attached other pixels or detached during the call, so the binding is
        // checked afresh.
        if (!FPixels || FClip.Empty())
            return;
    }
    switch (mode) {
    case rdFill: FillPath(FFillPaint); break;
    case rdBand: DrawBand(FBandPaint); break;
    case rdRingOutline: FillPath(FBandPaint); break;
    case rdFillAndBand:
        // The fill goes first so that the band lies over it.
        FillPath(FFillPaint);
        DrawBand(FBandPaint);
        break;
    default: break;
    }
}

void TVectorRenderer::FillPath(const TVectorPaint& paint) {
    FEdges.Begin(FClip);
    const TCullBox cull{static_cast<double>(FClip.Left), static_cast<double>(FClip.Top),
                        static_cast<double>(FClip.Right), static_cast<double>(FClip.Bottom)};
    FlattenPath(FPath, FTransform, FlattenTolerance, cull, FEdges, FillChordArea);
    FEdges.Finish();
    // The paint's address selects the prepared slot, so callers must pass the member itself; a
    // copy of the fill paint would land in the band's slot.
    Composite(paint, &paint == &FFillPaint ? FPreparedFill : FPreparedBand, FFillRule);
}

void TVectorRenderer::DrawBand(const TVectorPaint& paint) {
    FEdges.Begin(FClip);
    // The second offset is the inner edge: a line width of 4 gives 2 and -2.
    FStroker.Build(FPath, FBandOuter, FBandOuter - FBandWidth, FJoin, FTransform, FlattenTolerance, FEdges);
    FEdges.Finish();
    // Ignores FFillRule, because even-odd would punch holes where the band overlaps itself.
    Composite(paint, FPreparedBand, TFillRule::NonZero);
}

void TVectorRenderer::Composite(const TVectorPaint& paint, TPreparedPaint& prepared, TFillRule rule) {
    if (FEdges.EdgeCount() == 0)
        return;
    // Applies to solid paints only, since a gradient takes its colours from its table and not from
    // Colour.
    if (paint.Kind == TPaintKind::Solid && (paint.Colour >> 24) == 0)
        return;
    prepared.Prepare(paint, FTransform);
    if (prepared.Kind() == TPaintKind::Solid) {
        TSolidPainter painter{FPixels, FStride, prepared.Colour(), prepared.Opaque()};
        FRasterizer.Render(FEdges, rule, FGamma.data(), painter);
    } else {
        TGradientPainter painter{FPixels, FStride, &prepared, {}};
        FRasterizer.Render(FEdges, rule, FGamma.data(), painter);
    }
}

bool TVectorRenderer::PointInPath(double x, double y) const {
    TWindingCounter counter{x, y};
    const double scale = FTransform.MaxScale();
    // The path is flattened in its own units here, so the pixel tolerance is divided by the scale:
    // at scale 4 it is a quarter as large. A zero or non-finite scale counts as 1.
    const double tolerance = FlattenTolerance / (scale > 0.0 && std::isfinite(scale) ? scale : 1.0);
    FlattenPath(FPath, TAffine(), tolerance, TCullBox{}, counter);
    // No MoveTo follows the last subpath to close it.
    counter.ClosePath();
    // The low bit gives parity for negative windings too. Inside two nested contours of the same
    // direction the winding is 2: outside by even-odd, inside by non-zero.
    if (FFillRule == TFillRule::EvenOdd)
        return (counter.Winding & 1) != 0;
    return counter.Winding != 0;
}

} // namespace quillon::toolkit::gfx
