// Glyph rasterising: the renderer's coverage target held against its 32-bit path, the
// band and the sideways emboldening as exact geometry, and what each shape setting does to
// a glyph's coverage image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "toolkit/gfx/vector/CoverageRenderer.h"
#include "toolkit/gfx/text/GlyphRaster.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

constexpr int W = 48, H = 40;

// A few shapes of the kinds glyphs are made of: straight, curved, with a hole.
void Shape(TVectorPath& path, int which) {
    path.Clear();
    switch (which) {
    case 0: // a slanted quad
        path.MoveTo(5.3, 4.1);
        path.LineTo(30.7, 7.6);
        path.LineTo(40.2, 33.3);
        path.LineTo(9.9, 28.4);
        path.Close();
        break;
    case 1: // an "o": two ellipses, the inner one the other way round
        path.AddEllipse(24.4, 20.2, 15.3, 13.1, 1);
        path.AddEllipse(24.4, 20.2, 9.7, 7.6, 0);
        break;
    case 2: // curves of both kinds
        path.MoveTo(4.2, 34.5);
        path.QuadTo(10.1, 2.2, 24.3, 8.8);
        path.CubicTo(34.4, 12.5, 47.1, 30.2, 30.6, 36.9);
        path.Close();
        break;
    }
}

std::vector<uint8_t> Mask(int which, int mode, double bandOuter = 0.5, double bandWidth = 1.0, double embolden = 0) {
    std::vector<uint8_t> mask(W * H, 0);
    TCoverageRenderer r;
    r.Attach(mask.data(), W, H, W);
    Shape(r.Path(), which);
    r.SetBandWidth(bandOuter, bandWidth);
    r.SetEmbolden(embolden);
    r.Draw(mode, TCoverageMode::cmAdd);
    return mask;
}

TEST(CoverageRenderer, MaskIsTheAlphaOfAnOpaqueColourOnTransparentBlack) {
    for (int which = 0; which < 3; ++which)
        for (int mode : {rdFill, rdBand}) {
            std::vector<uint32_t> pixels(W * H, 0);
            TVectorRenderer v;
            v.Attach(reinterpret_cast<uint8_t*>(pixels.data()), W, H, W * 4);
            Shape(v.Path(), which);
            v.SetFillColour(0xFFFFFFFF);
            v.SetBandColour(0xFFFFFFFF);
            v.SetLineWidth(1.5);
            v.Draw(mode);
            const std::vector<uint8_t> mask = Mask(which, mode, 0.75, 1.5);
            int covered = 0;
            for (int i = 0; i < W * H; ++i) {
                ASSERT_EQ(mask[i], pixels[i] >> 24) << "shape " << which << " mode " << mode << " pixel " << i;
                covered += mask[i] != 0;
            }
            EXPECT_GT(covered, 40);
        }
}

TEST(CoverageRenderer, CombiningModesAndClip) {
    std::vector<uint8_t> mask(W * H, 200);
    TCoverageRenderer r;
    r.Attach(mask.data(), W, H, W);
    r.Path().MoveTo(10, 10);
    r.Path().LineTo(20, 10);
    r.Path().LineTo(20, 20);
    r.Path().LineTo(10, 20);
    r.Draw(rdFill, TCoverageMode::cmAdd);
    EXPECT_EQ(mask[15 * W + 15], 255) << "adding saturates";
    r.Draw(rdFill, TCoverageMode::cmSubtract);
    EXPECT_EQ(mask[15 * W + 15], 0) << "subtracting stops at 0";
    EXPECT_EQ(mask[5 * W + 5], 200) << "outside the shape nothing changes";
    r.Draw(rdFill, TCoverageMode::cmMax);
    EXPECT_EQ(mask[15 * W + 15], 255);
    r.SetClipBox(0, 0, 15, H);
    r.Draw(rdFill, TCoverageMode::cmSubtract);
    EXPECT_EQ(mask[15 * W + 14], 0);
    EXPECT_EQ(mask[15 * W + 15], 255) << "nothing beyond the clip";
    r.Detach();
    r.Draw(rdFill, TCoverageMode::cmAdd); // detached: nothing, no crash
}

TEST(CoverageRenderer, FillAndBandMakeOneShapeWithoutSeams) {
    // A rectangle and its band with miter joins are exactly the larger rectangle.
    auto rect = [](TVectorPath& p, double l, double t, double rr, double b) {
        p.Clear();
        p.MoveTo(l, t);
        p.LineTo(rr, t);
        p.LineTo(rr, b);
        p.LineTo(l, b);
        p.Close();
    };
    std::vector<uint8_t> grown(W * H, 0), larger(W * H, 0);
    TCoverageRenderer r;
    r.Attach(grown.data(), W, H, W);
    rect(r.Path(), 10.3, 8.6, 30.55, 25.2);
    r.SetLineJoin(TLineJoin::Miter);
    r.SetBandWidth(0.75, 0.75);
    r.Draw(rdFillAndBand, TCoverageMode::cmAdd);
    r.Attach(larger.data(), W, H, W);
    rect(r.Path(), 9.55, 7.85, 31.3, 25.95);
    r.Draw(rdFill, TCoverageMode::cmAdd);
    for (int i = 0; i < W * H; ++i)
        ASSERT_NEAR(grown[i], larger[i], 1) << "pixel " << i;

    // Sideways emboldening widens every row exactly, and only the rows.
    std::vector<uint8_t> wide(W * H, 0), wider(W * H, 0);
    r.Attach(wide.data(), W, H, W);
    rect(r.Path(), 10.3, 8.6, 30.55, 25.2);
    r.SetEmbolden(1.25);
    r.Draw(rdFill, TCoverageMode::cmAdd);
    r.SetEmbolden(0);
    r.Attach(wider.data(), W, H, W);
    rect(r.Path(), 9.05, 8.6, 31.8, 25.2);
    r.Draw(rdFill, TCoverageMode::cmAdd);
    EXPECT_EQ(wide, wider);
    // The same with the paths running the other way round.
    auto reversed = [](TVectorPath& p, double l, double t, double rr, double b) {
        p.Clear();
        p.MoveTo(l, t);
        p.LineTo(l, b);
        p.LineTo(rr, b);
        p.LineTo(rr, t);
        p.Close();
    };
    std::fill(wide.begin(), wide.end(), 0);
    std::fill(wider.begin(), wider.end(), 0);
    r.Attach(wide.data(), W, H, W);
    reversed(r.Path(), 10.3, 8.6, 30.55, 25.2);
    r.SetEmbolden(1.25);
    r.Draw(rdFill, TCoverageMode::cmAdd);
    r.SetEmbolden(0);
    r.Attach(wider.data(), W, H, W);
    reversed(r.Path(), 9.05, 8.6, 31.8, 25.2);
    r.Draw(rdFill, TCoverageMode::cmAdd);
    EXPECT_EQ(wide, wider);
}

// A glyph-like outline in pixels, y down from the baseline: an "n" of two stems and an arch.
TGlyphOutline Glyph() {
    TGlyphOutline o;
    o.MoveTo(1.0f, 0.0f);
    o.LineTo(1.0f, -6.0f);
    o.LineTo(2.0f, -6.0f);
    o.CubicTo(3.0f, -7.0f, 6.0f, -7.0f, 6.0f, -5.0f);
    o.LineTo(6.0f, 0.0f);
    o.LineTo(5.0f, 0.0f);
    o.LineTo(5.0f, -5.0f);
    o.CubicTo(5.0f, -6.0f, 2.0f, -6.0f, 2.0f, -5.0f);
    o.LineTo(2.0f, 0.0f);
    o.Close();
    return o;
}

struct TInk {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    long Sum = 0;
};

TInk InkOf(const TGlyphImage& image) {
    TInk ink{image.Left, image.Top, image.Left + image.Width, image.Top + image.Height, 0};
    for (uint8_t c : image.Coverage)
        ink.Sum += c;
    return ink;
}

TGlyphImage Rasterized(TRasterShape shape, TGlyphImage* effect = nullptr) {
    TGlyphImage glyph, fx;
    RasterizeGlyph(Glyph(), shape, glyph, fx);
    if (effect)
        *effect = fx;
    return glyph;
}

TEST(GlyphRaster, ImagesAreCutToTheirInk) {
    const TGlyphImage plain = Rasterized({});
    EXPECT_EQ(plain.Left, 1);
    EXPECT_EQ(plain.Top, -7);
    EXPECT_EQ(plain.Width, 5);
    EXPECT_EQ(plain.Height, 7);
    EXPECT_EQ(plain.Coverage[6 * 5 + 0], 255) << "the left stem's foot is whole";
}

TEST(GlyphRaster, WeightWidensWithoutHeightUnlessItsAspectSaysSo) {
    const TInk plain = InkOf(Rasterized({}));
    TRasterShape bold;
    bold.Weight = 1.0f;
    const TInk wide = InkOf(Rasterized(bold));
    EXPECT_EQ(wide.Top, plain.Top);
    EXPECT_EQ(wide.Bottom, plain.Bottom) << "WeightAspect 0 keeps the baseline and the x-height";
    EXPECT_LT(wide.Left, plain.Left);
    EXPECT_GT(wide.Right, plain.Right);
    // Two stems widened by 0.5 px on each side: 2 px of ink more on every row of them.
    EXPECT_GT(wide.Sum, plain.Sum + 255 * 10);

    bold.WeightAspect = 1.0f;
    const TInk round = InkOf(Rasterized(bold));
    EXPECT_EQ(round.Bottom, plain.Bottom + 1) << "grows below the baseline too";
    EXPECT_GT(round.Sum, wide.Sum);

    TRasterShape thin;
    thin.Weight = -0.5f;
    EXPECT_LT(InkOf(Rasterized(thin)).Sum, plain.Sum);

    TRasterShape heavy;
    heavy.Weight = 1.25f;
    heavy.HeavyOutline = true;
    const TInk outline = InkOf(Rasterized(heavy));
    EXPECT_EQ(outline.Left, plain.Left - 2);
    EXPECT_EQ(outline.Bottom, plain.Bottom + 2) << "the heavy outline grows by the whole weight everywhere";
}

TEST(GlyphRaster, SharpnessIsTheGammaOfTheCoverage) {
    TRasterShape sharp;
    sharp.Sharpness = 2.0f;
    const TGlyphImage a = Rasterized({}), b = Rasterized(sharp);
    ASSERT_EQ(a.Coverage.size(), b.Coverage.size());
    for (size_t i = 0; i < a.Coverage.size(); ++i) {
        const double expected = 255.0 * (a.Coverage[i] / 255.0) * (a.Coverage[i] / 255.0);
        EXPECT_NEAR(b.Coverage[i], expected, 0.5 + 1e-9) << i;
    }
}

TEST(GlyphRaster, SoftEffectsFillTheEffectImage) {
    TGlyphImage effect;
    Rasterized({}, &effect);
    EXPECT_TRUE(effect.Coverage.empty());
    for (TQFFilter f : {TQFFilter::QFF_LightShadow, TQFFilter::QFF_StrongShadow, TQFFilter::QFF_Glow,
                        TQFFilter::QFF_OutGlow}) {
        TRasterShape shape;
        shape.Filter = f;
        const TGlyphImage glyph = Rasterized(shape, &effect);
        ASSERT_FALSE(effect.Coverage.empty());
        EXPECT_EQ(effect.Coverage.size(), static_cast<size_t>(effect.Width * effect.Height));
        const bool shadow = f == TQFFilter::QFF_LightShadow || f == TQFFilter::QFF_StrongShadow;
        // Shadows fall one pixel right and down and spread two; glows spread two around.
        EXPECT_EQ(effect.Left, glyph.Left + (shadow ? -1 : -2));
        EXPECT_EQ(effect.Left + effect.Width, glyph.Left + glyph.Width + (shadow ? 3 : 2));
        EXPECT_EQ(effect.Top, glyph.Top + (shadow ? -1 : -2));
    }
    TRasterShape blur;
    blur.Filter = TQFFilter::QFF_Blur;
    EXPECT_GT(Rasterized(blur).Width, Rasterized({}).Width);
}

TEST(GlyphRaster, OutlinesThatCannotBeDrawnGiveEmptyImages) {
    TGlyphImage glyph, effect;
    RasterizeGlyph(TGlyphOutline{}, {}, glyph, effect);
    EXPECT_TRUE(glyph.Coverage.empty());
    TGlyphOutline huge;
    huge.MoveTo(0, 0);
    huge.LineTo(1e7f, 0);
    huge.LineTo(1e7f, 1e7f);
    RasterizeGlyph(huge, {}, glyph, effect);
    EXPECT_TRUE(glyph.Coverage.empty());
    TGlyphOutline nan;
    nan.MoveTo(0, 0);
    nan.LineTo(std::numeric_limits<float>::quiet_NaN(), 3);
    nan.LineTo(3, 3);
    RasterizeGlyph(nan, {}, glyph, effect); // the renderer drops what is not finite
    EXPECT_EQ(glyph.Coverage.size(), static_cast<size_t>(glyph.Width * glyph.Height));
    TRasterShape wild;
    wild.Weight = std::numeric_limits<float>::infinity();
    wild.Sharpness = -3;
    RasterizeGlyph(Glyph(), wild, glyph, effect);
    EXPECT_EQ(glyph.Coverage.size(), static_cast<size_t>(glyph.Width * glyph.Height));
}

} // namespace
} // namespace quillon::test

namespace quillon::test {
namespace {

// The pixel of an image at (x, y) from the glyph origin (0 outside it).
int CoverageAt(const TGlyphImage& image, int x, int y) {
    const int cx = x - image.Left, cy = y - image.Top;
    if (cx < 0 || cy < 0 || cx >= image.Width || cy >= image.Height)
        return 0;
    return image.Coverage[static_cast<size_t>(cy) * static_cast<size_t>(image.Width) + static_cast<size_t>(cx)];
}

TEST(GlyphRaster, AllPositionsFromOneDrawingMatchEachDrawnAlone) {
    // Each position made from the narrow columns of one drawing gives the coverage of the
    // outline moved and drawn on its own, to the rounding of the means and of the flattened
    // curves (a few levels; the sharpening filters raise the differences with the contrast).
    TGlyphOutline outline = Glyph();
    outline.Append(Glyph(), 7.3f, 0.4f); // curves and edges off the pixel grid
    struct TCase {
        TRasterShape Shape;
        const char* What;
        int Levels; // the largest difference allowed
    };
    TRasterShape bold, sharp;
    bold.Weight = 0.7f;
    sharp.Sharpness = 1.5f;
    sharp.Filter = TQFFilter::QFF_Sharper;
    for (const TCase& c : {TCase{{}, "plain", 4}, TCase{bold, "emboldened", 4}, TCase{sharp, "sharpened", 8}})
        for (int count : {2, 4}) {
            TGlyphImage glyphs[4], effects[4];
            ASSERT_TRUE(RasterizeGlyphPhases(outline, c.Shape, count, glyphs, effects)) << c.What;
            for (int phase = 0; phase < count; ++phase) {
                TGlyphOutline moved;
                moved.Append(outline, static_cast<float>(phase) / static_cast<float>(count), 0);
                TGlyphImage alone, fx;
                RasterizeGlyph(moved, c.Shape, alone, fx);
                int worst = 0;
                long sumPhases = 0, sumAlone = 0;
                for (int y = -12; y < 6; ++y)
                    for (int x = -4; x < 20; ++x) {
                        const int a = CoverageAt(glyphs[phase], x, y), b = CoverageAt(alone, x, y);
                        worst = std::max(worst, std::abs(a - b));
                        sumPhases += a;
                        sumAlone += b;
                    }
                EXPECT_LE(worst, c.Levels) << c.What << ", " << phase << " of " << count;
                EXPECT_NEAR(static_cast<double>(sumPhases), static_cast<double>(sumAlone), 0.01 * sumAlone)
                    << c.What << ", " << phase << " of " << count;
            }
        }
    // A band (WeightAspect) does not scale sideways alone: those shapes are drawn one by one.
    TRasterShape banded;
    banded.Weight = 1;
    banded.WeightAspect = 1;
    TGlyphImage glyphs[2], effects[2];
    EXPECT_FALSE(RasterizeGlyphPhases(outline, banded, 2, glyphs, effects));
}

} // namespace
} // namespace quillon::test
