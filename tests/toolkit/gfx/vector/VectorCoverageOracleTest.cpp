// The vector renderer's coverage against Anti-Grain Geometry's: fills and bands of circles,
// rounded rectangles, styled frames and curves at several sizes, each drawn in opaque white on
// transparent black by both, compared pixel by pixel. The bar: a mean difference of at most
// 2/255 over the pixels either one covers partly, and at most 8/255 anywhere.
//
// AGG works on curves flattened very finely here (see AggReference.h), so it stands for the
// exact shape; our renderer flattens to 1/40 pixel (with balanced chords), which is most of
// the remaining difference.
//
// Where the two disagree by more than 8/255 in a band, the exact band (TBandTruth: the signed
// distance of 256 sample points per pixel) decides: such a pixel passes when ours is within
// 8/255 of the truth and closer to it than AGG. These are the inner sides of sharp corners
// (AGG's offset lines loop there and cover a little too much) and tight turns inside curves
// (we join the pieces of a curve round, as the curve's true offset is; AGG's miter chain
// along a finely flattened curve overshoots). Each such pixel is listed in the output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "tests/toolkit/gfx/vector/AggReference.h"
#include "tests/toolkit/gfx/vector/BandTruth.h"
#include "tests/toolkit/gfx/vector/VectorTestSupport.h"
#include "toolkit/gfx/vector/StyledRect.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

#ifndef QUILLON_HAVE_AGG
#define SKIP_WITHOUT_AGG() GTEST_SKIP() << "Anti-Grain Geometry (libagg-dev) is not available on this platform (the Windows build has none), so there is no coverage oracle"
#else
#define SKIP_WITHOUT_AGG() (void)0
#endif

struct TOracleCase {
    std::string Name;
    int32_t Size; // canvas side
    std::function<void(TVectorPath&)> Build;
};

TStyledRectShape Rect(float l, float t, float r, float b, float radius, uint8_t kind, float tension = 1.0f) {
    TStyledRectShape s{l, t, r, b, {}};
    for (auto& c : s.Corners)
        c = {radius, radius, tension, kind};
    return s;
}

[[maybe_unused]] std::vector<TOracleCase> Shapes() {
    std::vector<TOracleCase> cases;
    for (double r : {2.3, 5.0, 11.7, 40.25, 120.6})
        cases.push_back({"circle r" + std::to_string(r), static_cast<int32_t>(2 * r + 12), [r](TVectorPath& p) {
                             p.AddEllipse(r + 5.37, r + 6.11, r, r, 1);
                         }});
    cases.push_back({"ellipse", 90, [](TVectorPath& p) { p.AddEllipse(45.2, 44.7, 40.1, 17.3, 0); }});
    for (float s : {9.0f, 33.0f, 130.0f}) {
        cases.push_back({"rounded rect " + std::to_string(int(s)), int32_t(s + 10), [s](TVectorPath& p) {
                             AddStyledRectPath(p, Rect(3.3f, 4.6f, 3.3f + s, 4.6f + s * 0.7f, s / 5, 1));
                         }});
    }
    for (uint8_t kind = 2; kind <= 13; ++kind)
        cases.push_back({"styled frame kind " + std::to_string(kind), 70, [kind](TVectorPath& p) {
                             AddStyledRectPath(p, Rect(10.5f, 12.25f, 58.0f, 40.0f, 9.0f, kind, 0.8f));
                         }});
    cases.push_back({"cubic blob", 120, [](TVectorPath& p) {
                         p.MoveTo(10.2, 60.1);
                         p.CubicTo(10, 0, 110, 10, 100, 60);
                         p.CubicTo(90, 118, 60, 80, 40, 110.5);
                         p.CubicTo(20, 100, 35, 90, 10.2, 60.1);
                         p.Close();
                     }});
    cases.push_back({"quadratic petals", 100, [](TVectorPath& p) {
                         p.MoveTo(50, 50);
                         p.QuadTo(95, 10, 90.5, 50.3);
                         p.QuadTo(88, 95, 50, 50);
                         p.QuadTo(5, 88, 10.7, 49.6);
                         p.QuadTo(12, 8, 50, 50);
                         p.Close();
                     }});
    return cases;
}

// +1 when the path runs clockwise on the screen (by its control polygon, which has the same
// sense as the curves for these shapes), -1 otherwise.
[[maybe_unused]] double Orientation(const TVectorPath& p) {
    double area = 0.0;
    const auto& pts = p.Points();
    for (size_t i = 0; i < pts.size(); ++i) {
        const auto& a = pts[i];
        const auto& b = pts[(i + 1) % pts.size()];
        area += a.X * b.Y - b.X * a.Y;
    }
    return area < 0 ? -1.0 : 1.0;
}

[[maybe_unused]] void Report(const std::string& what, const TCoverageDiff& d) {
    std::printf("  %-48s mean %.3f /255 over %d edge pixels, max %d at (%d, %d)\n", what.c_str(), d.MeanOverEdges,
                d.EdgePixels, d.Max, d.MaxX, d.MaxY);
}

// The largest difference from AGG once the pixels where ours is the more correct are set aside
// (see above); those are printed.
[[maybe_unused]] int32_t MaxAfterArbitration(const std::vector<uint8_t>& ours, const std::vector<uint8_t>& agg, int32_t width,
                            const TBandTruth& truth) {
    int32_t worst = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        const int32_t diff = std::abs(int32_t(ours[i]) - int32_t(agg[i]));
        if (diff <= 8) {
            worst = std::max(worst, diff);
            continue;
        }
        const int32_t x = static_cast<int32_t>(i % width), y = static_cast<int32_t>(i / width);
        const int32_t t = truth.Coverage(x, y);
        const int32_t oursOff = std::abs(int32_t(ours[i]) - t);
        const int32_t aggOff = std::abs(int32_t(agg[i]) - t);
        if (oursOff <= 8 && oursOff < aggOff) {
            std::printf("    (%d, %d): ours %d, AGG %d, exact %d\n", x, y, ours[i], agg[i], t);
            continue;
        }
        worst = std::max(worst, diff);
    }
    return worst;
}

TEST(VectorCoverageOracle, FillsMatchAgg) {
    SKIP_WITHOUT_AGG();
#ifdef QUILLON_HAVE_AGG
    for (const TOracleCase& c : Shapes()) {
        SCOPED_TRACE(c.Name);
        TPixelCanvas ours(c.Size, c.Size);
        c.Build(ours.Renderer.Path());
        ours.Renderer.SetFillColour(0xFFFFFFFF);
        ours.Renderer.Draw(rdFill);
        const auto agg = AggFill(ours.Renderer.Path(), TAffine(), c.Size, c.Size);
        const TCoverageDiff d = CompareCoverage(ours.Coverage(), agg, c.Size);
        Report("fill " + c.Name, d);
        EXPECT_LE(d.MeanOverEdges, 2.0);
        EXPECT_LE(d.Max, 8);
    }
#endif
}

TEST(VectorCoverageOracle, BandsMatchAgg) {
    SKIP_WITHOUT_AGG();
#ifdef QUILLON_HAVE_AGG
    struct TBand {
        double A, B;
    };
    for (const TOracleCase& c : Shapes()) {
        for (const TBand band : {TBand{1.0, 1.70710678118}, TBand{2.5, 3.2}, TBand{0.0, -1.0}}) {
            for (const int32_t join : {0, 2}) {
                const std::string name = c.Name + " band (" + std::to_string(band.A).substr(0, 4) + ", " +
                                         std::to_string(band.B).substr(0, 5) + ") join " + std::to_string(join);
                SCOPED_TRACE(name);
                TPixelCanvas ours(c.Size, c.Size);
                c.Build(ours.Renderer.Path());
                ours.Renderer.SetBandColour(0xFFFFFFFF);
                ours.Renderer.SetBandWidth(band.A, band.B);
                ours.Renderer.SetLineJoin(join);
                ours.Renderer.Draw(rdBand);
                const double o1 = band.A, o2 = band.A - band.B;
                const auto agg = AggBand(ours.Renderer.Path(), TAffine(), o1 > o2 ? o1 : o2, o1 > o2 ? o2 : o1,
                                         join == 0 ? agg::miter_join : agg::round_join,
                                         Orientation(ours.Renderer.Path()), c.Size, c.Size);
                const TCoverageDiff d = CompareCoverage(ours.Coverage(), agg, c.Size);
                Report(name, d);
                EXPECT_LE(d.MeanOverEdges, 2.0);
                if (d.Max > 8) {
                    const TBandTruth truth(ours.Renderer.Path(), std::min(o1, o2), std::max(o1, o2));
                    EXPECT_LE(MaxAfterArbitration(ours.Coverage(), agg, c.Size, truth), 8);
                }
            }
        }
    }
#endif
}

// Miter joins with other limits than the resting 4, cut off (join 0) or falling back to a bevel
// (join 1), against AGG's contour with the same limit, on shapes with corners from sharp to
// blunt.
TEST(VectorCoverageOracle, MiterLimitsMatchAgg) {
    SKIP_WITHOUT_AGG();
#ifdef QUILLON_HAVE_AGG
    std::vector<TOracleCase> cases;
    cases.push_back({"star", 100, [](TVectorPath& p) {
                         for (int i = 0; i < 10; ++i) {
                             const double a = i * 0.6283185307179586 + 0.1, radius = i % 2 ? 14.3 : 40.2;
                             const double x = 50.3 + radius * std::cos(a), y = 49.6 + radius * std::sin(a);
                             i == 0 ? p.MoveTo(x, y) : p.LineTo(x, y);
                         }
                         p.Close();
                     }});
    cases.push_back({"square", 60, [](TVectorPath& p) { AddStyledRectPath(p, Rect(10.3f, 12.6f, 48.1f, 47.2f, 0, 0)); }});
    cases.push_back({"styled frame kind 6", 70, [](TVectorPath& p) {
                         AddStyledRectPath(p, Rect(10.5f, 12.25f, 58.0f, 40.0f, 9.0f, 6, 0.8f));
                     }});
    for (const TOracleCase& c : cases) {
        for (const double limit : {1.0, 1.3, 2.0, 10.0}) {
            for (const int32_t join : {0, 1}) {
                const std::string name = c.Name + " limit " + std::to_string(limit).substr(0, 4) + " join " +
                                         std::to_string(join);
                SCOPED_TRACE(name);
                TPixelCanvas ours(c.Size, c.Size);
                c.Build(ours.Renderer.Path());
                ours.Renderer.SetBandColour(0xFFFFFFFF);
                ours.Renderer.SetBandWidth(2.5, 3.2);
                ours.Renderer.SetLineJoin(join);
                ours.Renderer.SetMiterLimit(limit);
                ours.Renderer.Draw(rdBand);
                const auto agg = AggBand(ours.Renderer.Path(), TAffine(), 2.5, -0.7,
                                         join == 0 ? agg::miter_join : agg::miter_join_revert,
                                         Orientation(ours.Renderer.Path()), c.Size, c.Size, limit);
                const TCoverageDiff d = CompareCoverage(ours.Coverage(), agg, c.Size);
                Report(name, d);
                EXPECT_LE(d.MeanOverEdges, 2.0);
                if (d.Max > 8) {
                    const TBandTruth truth(ours.Renderer.Path(), -0.7, 2.5);
                    EXPECT_LE(MaxAfterArbitration(ours.Coverage(), agg, c.Size, truth), 8);
                }
            }
        }
    }
#endif
}

// A focal radial gradient's table index at every pixel against AGG's (SVG's) focal gradient:
// at most 2 entries apart anywhere, and under half an entry on average. AGG quantises the
// gradient to sixteenths of a pixel, which is most of the difference.
TEST(VectorCoverageOracle, FocalRadialGradientsMatchAgg) {
    SKIP_WITHOUT_AGG();
#ifdef QUILLON_HAVE_AGG
    struct TFocal {
        double Cx, Cy, R, Focal, Stretch;
    };
    for (const TFocal g : {TFocal{40.3, 38.7, 30.0, 0.5, 1.0}, TFocal{45.1, 40.2, 22.5, -0.8, 1.6},
                           TFocal{38.0, 41.5, 35.2, 0.95, 1.0}, TFocal{40.0, 40.0, 12.0, 0.3, 0.7}}) {
        SCOPED_TRACE(std::to_string(g.Focal) + " stretch " + std::to_string(g.Stretch));
        const int32_t size = 80;
        TPixelCanvas ours(size, size);
        TGradientTable& table = ours.Renderer.GradientTable(ptFill);
        for (int i = 0; i < 256; ++i)
            table[i] = {static_cast<uint16_t>(i * 128), 0, 0, 255 * 128};
        ours.Renderer.SetRadialGradient(g.Cx, g.Cy, g.R, g.Focal, g.Stretch, ptFill);
        ours.Renderer.MoveTo(0, 0);
        ours.Renderer.LineTo(size, 0);
        ours.Renderer.LineTo(size, size);
        ours.Renderer.LineTo(0, size);
        ours.Renderer.Draw(rdFill);
        const auto agg = AggFocalRadialIndices(g.Cx, g.Cy, g.R, g.Focal, g.Stretch, size, size);
        double sum = 0.0;
        int32_t worst = 0;
        for (size_t i = 0; i < agg.size(); ++i) {
            const int32_t diff = std::abs(int32_t(ours.Pixels[i] & 255) - int32_t(agg[i]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        std::printf("  focal %.2f stretch %.1f: mean %.3f entries, max %d\n", g.Focal, g.Stretch, sum / agg.size(), worst);
        EXPECT_LE(sum / agg.size(), 0.5);
        EXPECT_LE(worst, 2);
    }
#endif
}

// Under a transform (turned, scaled unevenly, moved by fractions), fills and centred strokes of
// open curves (flat ends) against AGG's.
TEST(VectorCoverageOracle, TransformedFillsAndOpenStrokesMatchAgg) {
    SKIP_WITHOUT_AGG();
#ifdef QUILLON_HAVE_AGG
    TAffine m = TAffine::Rotation(0.3);
    m.Scale(1.7, 0.8);
    m.Translate(40.3, 20.6);
    for (const TOracleCase& c : Shapes()) {
        if (c.Size > 100)
            continue;
        SCOPED_TRACE(c.Name);
        const int32_t size = c.Size * 2 + 20;
        TPixelCanvas ours(size, size);
        c.Build(ours.Renderer.Path());
        ours.Renderer.SetTransform(m);
        ours.Renderer.SetFillColour(0xFFFFFFFF);
        ours.Renderer.Draw(rdFill);
        const auto agg = AggFill(ours.Renderer.Path(), m, size, size);
        const TCoverageDiff d = CompareCoverage(ours.Coverage(), agg, size);
        Report("transformed fill " + c.Name, d);
        EXPECT_LE(d.MeanOverEdges, 2.0);
        EXPECT_LE(d.Max, 8);
    }
    struct TStroke {
        const char* Name;
        double Width;
        std::function<void(TVectorPath&)> Build;
    };
    const TStroke strokes[] = {
        {"cubic S", 2.0,
         [](TVectorPath& p) {
             p.MoveTo(10.5, 70.2);
             p.CubicTo(30, 5, 70, 120, 90.3, 20.7);
         }},
        {"quadratic arch", 1.3,
         [](TVectorPath& p) {
             p.MoveTo(8, 80);
             p.QuadTo(50, -20, 92.5, 80.5);
         }},
        {"polyline", 3.0,
         [](TVectorPath& p) {
             p.MoveTo(10, 10);
             p.LineTo(80.5, 30.25);
             p.LineTo(20, 60);
             p.LineTo(85, 88);
         }},
    };
    for (const TStroke& s : strokes) {
        SCOPED_TRACE(s.Name);
        TPixelCanvas ours(100, 100);
        s.Build(ours.Renderer.Path());
        ours.Renderer.SetBandColour(0xFFFFFFFF);
        ours.Renderer.SetLineWidth(s.Width);
        ours.Renderer.Draw(rdBand);
        const auto agg = AggStroke(ours.Renderer.Path(), TAffine(), s.Width, agg::round_join, 100, 100);
        const TCoverageDiff d = CompareCoverage(ours.Coverage(), agg, 100);
        Report(std::string("stroke ") + s.Name, d);
        EXPECT_LE(d.MeanOverEdges, 2.0);
        if (d.Max > 8) {
            const TBandTruth truth(ours.Renderer.Path(), -s.Width / 2, s.Width / 2);
            EXPECT_LE(MaxAfterArbitration(ours.Coverage(), agg, 100, truth), 8);
        }
    }
#endif
}

} // namespace
} // namespace quillon::test
