// The coverage oracle: the same geometry drawn by Anti-Grain Geometry (Debian's libagg-dev),
// which these tests and the benchmarks use and the toolkit never does. Curves are flattened
// far more finely than AGG's default (approximation scale 64), so the reference is as close
// to the true curve as makes no difference, and the comparison measures our rasteriser and
// our flattening against the exact shape.
//
// Only with QUILLON_HAVE_AGG; the Windows build has no AGG and the tests that need it skip.
#pragma once

#ifdef QUILLON_HAVE_AGG

#include <agg_conv_contour.h>
#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_gray.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_gradient.h>
#include <agg_span_interpolator_linear.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "toolkit/gfx/core/Affine.h"
#include "toolkit/gfx/vector/VectorFlatten.h"
#include "toolkit/gfx/vector/VectorPath.h"

namespace quillon::test {

inline agg::path_storage ToAggPath(const toolkit::gfx::TVectorPath& path) {
    using toolkit::gfx::TPathCommand;
    agg::path_storage out;
    const auto& pts = path.Points();
    size_t p = 0;
    for (const TPathCommand c : path.Commands()) {
        switch (c) {
        case TPathCommand::MoveTo: out.move_to(pts[p].X, pts[p].Y); ++p; break;
        case TPathCommand::LineTo: out.line_to(pts[p].X, pts[p].Y); ++p; break;
        case TPathCommand::QuadTo:
            out.curve3(pts[p].X, pts[p].Y, pts[p + 1].X, pts[p + 1].Y);
            p += 2;
            break;
        case TPathCommand::CubicTo:
            out.curve4(pts[p].X, pts[p].Y, pts[p + 1].X, pts[p + 1].Y, pts[p + 2].X, pts[p + 2].Y);
            p += 3;
            break;
        case TPathCommand::Close: out.close_polygon(); break;
        }
    }
    return out;
}

// The path as AGG polygons, its curves flattened to a thousandth of a pixel (for the band
// references: AGG's own curve flattening at high precision leaves tiny back-steps where two
// curves meet, which its offsetting turns into small loops).
inline agg::path_storage ToAggPolygons(const toolkit::gfx::TVectorPath& path, double scale) {
    struct TSink {
        agg::path_storage Out;
        double LastX = 0, LastY = 0;
        bool Started = false;
        void MoveTo(double x, double y) {
            Out.move_to(x, y);
            LastX = x;
            LastY = y;
            Started = true;
        }
        void LineTo(double x, double y) {
            if (Started && std::fabs(x - LastX) < 1e-9 && std::fabs(y - LastY) < 1e-9)
                return;
            Out.line_to(x, y);
            LastX = x;
            LastY = y;
        }
        void CurvePoint(double x, double y) { LineTo(x, y); }
        void ClosePath() { Out.close_polygon(); }
    } sink;
    toolkit::gfx::FlattenPath(path, toolkit::gfx::TAffine(), 0.001 / scale, toolkit::gfx::TCullBox{}, sink);
    return sink.Out;
}

inline agg::trans_affine ToAgg(const toolkit::gfx::TAffine& m) {
    return agg::trans_affine(m.A, m.B, m.C, m.D, m.E, m.F);
}

// Renders any vertex source into an 8-bit coverage image (opaque 255 over 0 gives the coverage).
template <class Source>
std::vector<uint8_t> AggCoverage(Source& source, int32_t w, int32_t h, bool evenOdd = false) {
    std::vector<uint8_t> buffer(size_t(w) * h, 0);
    agg::rendering_buffer rb(buffer.data(), w, h, w);
    agg::pixfmt_gray8 pf(rb);
    agg::renderer_base<agg::pixfmt_gray8> base(pf);
    agg::rasterizer_scanline_aa<> ras;
    ras.filling_rule(evenOdd ? agg::fill_even_odd : agg::fill_non_zero);
    agg::scanline_u8 sl;
    ras.add_path(source);
    agg::render_scanlines_aa_solid(ras, sl, base, agg::gray8(255));
    return buffer;
}

inline std::vector<uint8_t> AggFill(const toolkit::gfx::TVectorPath& path, const toolkit::gfx::TAffine& m,
                                    int32_t w, int32_t h) {
    agg::path_storage ps = ToAggPath(path);
    agg::conv_curve<agg::path_storage> curves(ps);
    curves.approximation_scale(64.0 * m.MaxScale());
    agg::trans_affine mtx = ToAgg(m);
    agg::conv_transform<agg::conv_curve<agg::path_storage>> t(curves, mtx);
    return AggCoverage(t, w, h);
}

// A centred stroke of an open or closed path.
inline std::vector<uint8_t> AggStroke(const toolkit::gfx::TVectorPath& path, const toolkit::gfx::TAffine& m,
                                      double width, agg::line_join_e join, int32_t w, int32_t h) {
    agg::path_storage curves = ToAggPolygons(path, m.MaxScale());
    agg::conv_stroke<agg::path_storage> stroke(curves);
    stroke.width(width);
    stroke.line_join(join);
    stroke.approximation_scale(64.0 * m.MaxScale());
    agg::trans_affine mtx = ToAgg(m);
    agg::conv_transform<decltype(stroke)> t(stroke, mtx);
    return AggCoverage(t, w, h);
}

// The band between the offsets hi and lo (positive outside) of a closed path, built the way
// the renderer defines it: the contour at hi, and the contour at lo reversed, filled non-zero.
// orientation is +1 for a path that runs clockwise on the screen.
inline std::vector<uint8_t> AggBand(const toolkit::gfx::TVectorPath& path, const toolkit::gfx::TAffine& m,
                                    double hi, double lo, agg::line_join_e join, double orientation, int32_t w,
                                    int32_t h, double miterLimit = 4.0) {
    agg::path_storage curves = ToAggPolygons(path, m.MaxScale());
    auto contour = [&](double offset) {
        agg::conv_contour<agg::path_storage> c(curves);
        c.auto_detect_orientation(false);
        c.width(2.0 * offset * orientation); // AGG offsets by half the width it is given
        c.line_join(join);
        c.miter_limit(miterLimit);
        c.approximation_scale(64.0 * m.MaxScale());
        agg::path_storage out;
        out.concat_path(c);
        return out;
    };
    agg::path_storage outer = contour(hi);
    agg::path_storage inner = contour(lo);
    // Reverse every polygon of the inner side.
    agg::path_storage both;
    both.concat_path(outer);
    const unsigned start = both.total_vertices();
    both.concat_path(inner);
    unsigned i = start;
    while (i < both.total_vertices()) {
        both.invert_polygon(i);
        // The next polygon starts after the next move_to following this one.
        unsigned j = i + 1;
        double x, y;
        while (j < both.total_vertices() && !agg::is_move_to(both.vertex(j, &x, &y)))
            ++j;
        i = j;
    }
    agg::trans_affine mtx = ToAgg(m);
    agg::conv_transform<agg::path_storage> t(both, mtx);
    return AggCoverage(t, w, h);
}

// AGG's focal radial gradient (SVG's) over the whole canvas: centre (cx, cy), radius r
// vertically and r * stretch horizontally, the focal point focal * r * stretch right of the
// centre. Each pixel holds its index into a 256-entry table.
inline std::vector<uint8_t> AggFocalRadialIndices(double cx, double cy, double r, double focal, double stretch,
                                                  int32_t w, int32_t h) {
    struct TIdentityColours {
        agg::gray8 operator[](unsigned i) const { return agg::gray8(static_cast<agg::int8u>(i)); }
        static unsigned size() { return 256; }
    } colours;
    std::vector<uint8_t> buffer(size_t(w) * h, 0);
    agg::rendering_buffer rb(buffer.data(), w, h, w);
    agg::pixfmt_gray8 pf(rb);
    agg::renderer_base<agg::pixfmt_gray8> base(pf);
    agg::trans_affine mtx = agg::trans_affine_scaling(stretch, 1.0);
    mtx *= agg::trans_affine_translation(cx, cy);
    mtx.invert();
    agg::span_interpolator_linear<> interpolator(mtx);
    agg::gradient_radial_focus shape(r, focal * r, 0.0);
    agg::span_gradient<agg::gray8, agg::span_interpolator_linear<>, agg::gradient_radial_focus, TIdentityColours>
        gradient(interpolator, shape, colours, 0.0, r);
    agg::span_allocator<agg::gray8> spans;
    agg::rasterizer_scanline_aa<> ras;
    agg::path_storage all;
    all.move_to(0, 0);
    all.line_to(w, 0);
    all.line_to(w, h);
    all.line_to(0, h);
    all.close_polygon();
    ras.add_path(all);
    agg::scanline_u8 sl;
    agg::render_scanlines_aa(ras, sl, base, spans, gradient);
    return buffer;
}

} // namespace quillon::test

#endif
