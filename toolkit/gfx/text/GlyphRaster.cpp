// Sections: 1. images  2. the shape  3. coverage filters  4. the rasteriser
#include "toolkit/gfx/text/GlyphRaster.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/vector/CoverageRenderer.h"
#include "toolkit/gfx/core/PortableMath.h"

namespace quillon::toolkit::gfx {

namespace {

// ---- 1. images --------------------------------------------------------------------------
// An image with room: Width x Height bytes at (Left, Top) from the glyph origin.
void Reset(TGlyphImage& image, int left, int top, int width, int height) {
    image.Left = left;
    image.Top = top;
    image.Width = width;
    image.Height = height;
    image.Coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

uint8_t& At(TGlyphImage& image, int x, int y) {
    return image.Coverage[static_cast<size_t>(y) * static_cast<size_t>(image.Width) + static_cast<size_t>(x)];
}

// Cuts an image to the rows and columns that have coverage (nothing left: an empty image),
// in place: the kept rows move forwards within the same storage, which keeps its capacity.
void Trim(TGlyphImage& image) {
    const int w = image.Width, h = image.Height;
    auto row = [&](int y) { return image.Coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(w); };
    auto empty = [&](int y) {
        const uint8_t* r = row(y);
        for (int x = 0; x < w; ++x)
            if (r[x] != 0)
                return false;
        return true;
    };
    int y0 = 0, y1 = h - 1;
    while (y0 < h && empty(y0))
        ++y0;
    if (y0 == h) {
        image.Left = image.Top = image.Width = image.Height = 0;
        image.Coverage.clear();
        return;
    }
    while (empty(y1))
        --y1;
    int x0 = w, x1 = -1;
    for (int y = y0; y <= y1; ++y) {
        const uint8_t* r = row(y);
        for (int x = 0; x < x0; ++x)
            if (r[x] != 0) {
                x0 = x;
                break;
            }
        for (int x = w - 1; x > x1; --x)
            if (r[x] != 0) {
                x1 = x;
                break;
            }
    }
    if (x0 == 0 && y0 == 0 && x1 == w - 1 && y1 == h - 1)
        return;
    const int cw = x1 - x0 + 1, ch = y1 - y0 + 1;
    for (int y = 0; y < ch; ++y)
        std::memmove(image.Coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(cw), row(y0 + y) + x0,
                     static_cast<size_t>(cw));
    image.Coverage.resize(static_cast<size_t>(cw) * static_cast<size_t>(ch));
    image.Left += x0;
    image.Top += y0;
    image.Width = cw;
    image.Height = ch;
}

// A copy with `pad` empty pixels more on every side.
TGlyphImage Padded(const TGlyphImage& image, int pad) {
    TGlyphImage out;
    Reset(out, image.Left - pad, image.Top - pad, image.Width + 2 * pad, image.Height + 2 * pad);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
            At(out, x + pad, y + pad) =
                image.Coverage[static_cast<size_t>(y) * static_cast<size_t>(image.Width) + static_cast<size_t>(x)];
    return out;
}

// ---- 2. the shape -----------------------------------------------------------------------
void AddOutline(TVectorPath& path, const TGlyphOutline& outline) {
    size_t p = 0;
    const std::vector<TOutlinePoint>& pts = outline.Points;
    for (TOutlineVerb verb : outline.Verbs) {
        const size_t need = static_cast<size_t>(PointsPerVerb(verb));
        if (p + need > pts.size())
            return;
        switch (verb) {
        case TOutlineVerb::MoveTo: path.MoveTo(pts[p].X, pts[p].Y); break;
        case TOutlineVerb::LineTo: path.LineTo(pts[p].X, pts[p].Y); break;
        case TOutlineVerb::QuadTo: path.QuadTo(pts[p].X, pts[p].Y, pts[p + 1].X, pts[p + 1].Y); break;
        case TOutlineVerb::CubicTo:
            path.CubicTo(pts[p].X, pts[p].Y, pts[p + 1].X, pts[p + 1].Y, pts[p + 2].X, pts[p + 2].Y);
            break;
        case TOutlineVerb::Close: path.Close(); break;
        }
        p += need;
    }
}

double Clamp(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// How far the shape grows: sideways and up and down (negative: shrinks), and the band.
struct TGrowth {
    double Band = 0;      // the band's distance, drawn with the outline (growth on every side)
    double Sideways = 0;  // the rows' widening beyond the band
    double CutBand = 0;   // a band inside the outline cut away afterwards (thinning)
    double Reach = 0;     // how far the ink may leave the outline's box
};

TGrowth GrowthOf(const TRasterShape& shape) {
    TGrowth g;
    const double w = std::isfinite(shape.Weight) ? Clamp(shape.Weight, -64.0, 64.0) : 0.0;
    const double aspect = std::isfinite(shape.WeightAspect) ? Clamp(shape.WeightAspect, 0.0, 1.0) : 0.0;
    if (shape.HeavyOutline) {
        g.Band = w > 0 ? w : 0.0;
    } else if (w > 0) {
        g.Band = w * 0.5 * aspect;
        g.Sideways = w * 0.5 - g.Band;
    } else if (w < 0) {
        g.Sideways = w * 0.5;
        g.CutBand = -w * 0.5 * aspect;
    }
    g.Reach = g.Band + (g.Sideways > 0 ? g.Sideways : 0.0);
    return g;
}

// ---- 3. coverage filters ----------------------------------------------------------------
struct TGammaTable {
    double Gamma = 1.0;
    uint8_t Values[256];
};

const uint8_t* GammaFor(double sharpness) {
    static TGammaTable table{0.0, {}};
    if (table.Gamma != sharpness) {
        table.Gamma = sharpness;
        for (int i = 0; i < 256; ++i)
            table.Values[i] =
                static_cast<uint8_t>(platform::RoundHalfEven(255.0 * PowF64(i / 255.0, sharpness)));
    }
    return table.Values;
}

void ApplyTable(TGlyphImage& image, const uint8_t* table) {
    for (uint8_t& c : image.Coverage)
        c = table[c];
}

void Sharpen(TGlyphImage& image) {
    for (uint8_t& c : image.Coverage) {
        const int v = 128 + (static_cast<int>(c) - 128) * 5 / 4;
        c = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
}

// The [1 2 1] x [1 2 1] / 16 blur, rounded, over an image with at least a pixel of room.
void Blur(TGlyphImage& image) {
    const int w = image.Width, h = image.Height;
    std::vector<uint16_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    auto in = [&](int x, int y) -> int {
        return x < 0 || x >= w ? 0 : image.Coverage[static_cast<size_t>(y) * w + static_cast<size_t>(x)];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rows[static_cast<size_t>(y) * w + static_cast<size_t>(x)] =
                static_cast<uint16_t>(in(x - 1, y) + 2 * in(x, y) + in(x + 1, y));
    auto row = [&](int x, int y) -> int { return y < 0 || y >= h ? 0 : rows[static_cast<size_t>(y) * w + static_cast<size_t>(x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            At(image, x, y) = static_cast<uint8_t>((row(x, y - 1) + 2 * row(x, y) + row(x, y + 1) + 8) >> 4);
}

// Each pixel the largest of its 3 x 3 neighbourhood.
void Grow(TGlyphImage& image) {
    const TGlyphImage source = image;
    const int w = image.Width, h = image.Height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t m = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                        continue;
                    const uint8_t v = source.Coverage[static_cast<size_t>(sy) * w + static_cast<size_t>(sx)];
                    m = v > m ? v : m;
                }
            At(image, x, y) = m;
        }
}

// The shadows' and glows' images; FilterReach below follows what they do.
constexpr int ShadowBlurs = 2, ShadowOffset = 1, GlowGrowth = 1, GlowBlurs = 1;

void MakeEffect(const TGlyphImage& glyph, TQFFilter filter, TGlyphImage& effect) {
    effect = TGlyphImage{};
    if (glyph.Coverage.empty())
        return;
    switch (filter) {
    case TQFFilter::QFF_LightShadow:
    case TQFFilter::QFF_StrongShadow:
        effect = Padded(glyph, ShadowBlurs);
        for (int i = 0; i < ShadowBlurs; ++i)
            Blur(effect);
        effect.Left += ShadowOffset;
        effect.Top += ShadowOffset;
        break;
    case TQFFilter::QFF_Glow:
    case TQFFilter::QFF_OutGlow:
        effect = Padded(glyph, GlowGrowth + GlowBlurs);
        for (int i = 0; i < GlowGrowth; ++i)
            Grow(effect);
        for (int i = 0; i < GlowBlurs; ++i)
            Blur(effect);
        break;
    default: return;
    }
    Trim(effect);
}

TCoverageRenderer& Renderer() {
    static TCoverageRenderer renderer;
    return renderer;
}

std::vector<int>& SumsScratch() {
    static std::vector<int> sums;
    return sums;
}

TGlyphImage& NarrowScratch() {
    static TGlyphImage narrow;
    return narrow;
}

} // namespace

TFilterReach FilterReach(TQFFilter filter) {
    switch (filter) {
    case TQFFilter::QFF_Smoother:
    case TQFFilter::QFF_Blur: return {1, 1, 1, 1};
    case TQFFilter::QFF_LightShadow:
    case TQFFilter::QFF_StrongShadow: {
        const int before = ShadowBlurs - ShadowOffset, after = ShadowBlurs + ShadowOffset;
        return {before > 0 ? before : 0, before > 0 ? before : 0, after, after};
    }
    case TQFFilter::QFF_Glow:
    case TQFFilter::QFF_OutGlow: {
        const int r = GlowGrowth + GlowBlurs;
        return {r, r, r, r};
    }
    default: return {};
    }
}

// ---- 4. the rasteriser ------------------------------------------------------------------
namespace {

// The image's frame: the outline's box with room for the growth, a pixel of antialiasing
// and a pixel for the blurs; false for an outline that gets no image.
bool Frame(const TGlyphOutline& outline, const TGrowth& growth, double& left, double& top, double& right,
           double& bottom) {
    const TOutlineBounds box = outline.ControlBounds();
    if (box.Empty || !std::isfinite(box.Left) || !std::isfinite(box.Top) || !std::isfinite(box.Right) ||
        !std::isfinite(box.Bottom))
        return false;
    const double reach = growth.Reach + 2.0;
    left = std::floor(box.Left - reach), top = std::floor(box.Top - reach);
    right = std::ceil(box.Right + reach), bottom = std::ceil(box.Bottom + reach);
    return right - left <= MaxGlyphSide && bottom - top <= MaxGlyphSide && left > -1e6 && top > -1e6;
}

// How far a flattened glyph curve may stray (pixels of the image drawn): coarser than the
// renderer's own, which serves large shapes; the chords balance the area they cut off and add
// (VectorFlatten.h), so at text sizes the coverage does not show it.
constexpr double GlyphTolerance = 1.0 / 12.0;

// Draws the outline grown as asked into image through the transform; sideways counts the
// rows' widening in the image's own pixels.
void DrawShape(const TGlyphOutline& outline, const TGrowth& growth, const TAffine& transform, double sideways,
               TGlyphImage& image) {
    TCoverageRenderer& r = Renderer();
    r.Attach(image.Coverage.data(), image.Width, image.Height, image.Width);
    r.SetTransform(transform);
    r.SetFlattenTolerance(GlyphTolerance, 0.0);
    r.BeginPath();
    AddOutline(r.Path(), outline);
    r.SetLineJoin(TLineJoin::Round);
    r.SetFillRule(TFillRule::NonZero);
    r.SetEmbolden(sideways);
    if (growth.Band > 0) {
        r.SetBandWidth(growth.Band, growth.Band);
        r.Draw(rdFillAndBand, TCoverageMode::cmAdd);
    } else {
        r.Draw(rdFill, TCoverageMode::cmAdd);
    }
    if (growth.CutBand > 0) {
        r.SetEmbolden(0);
        r.SetBandWidth(0, growth.CutBand);
        r.Draw(rdBand, TCoverageMode::cmSubtract);
    }
    r.SetEmbolden(0);
    r.Detach();
}

// Sharpness, the filter and the effect image, then the cut to the covered pixels (which an
// image going straight to MakeGlyphMask does without: the mask keeps covered pixels alone).
enum class TCut : uint8_t { Cut, Uncut };
void Finish(const TRasterShape& shape, TGlyphImage& glyph, TGlyphImage& effect, TCut cut = TCut::Cut) {
    const double sharpness = std::isfinite(shape.Sharpness) ? Clamp(shape.Sharpness, 0.1, 10.0) : 1.0;
    if (sharpness != 1.0)
        ApplyTable(glyph, GammaFor(sharpness));
    switch (shape.Filter) {
    case TQFFilter::QFF_Sharper: Sharpen(glyph); break;
    case TQFFilter::QFF_Blur: Blur(glyph); break;
    case TQFFilter::QFF_Smoother: {
        const std::vector<uint8_t> sharp = glyph.Coverage;
        Blur(glyph);
        for (size_t i = 0; i < sharp.size(); ++i)
            glyph.Coverage[i] = static_cast<uint8_t>((sharp[i] + glyph.Coverage[i] + 1) >> 1);
        break;
    }
    default: break;
    }
    MakeEffect(glyph, shape.Filter, effect);
    if (cut == TCut::Cut)
        Trim(glyph);
}

} // namespace

void RasterizeGlyph(const TGlyphOutline& outline, const TRasterShape& shape, TGlyphImage& glyph,
                    TGlyphImage& effect) {
    glyph = TGlyphImage{};
    effect = TGlyphImage{};
    const TGrowth growth = GrowthOf(shape);
    double left = 0, top = 0, right = 0, bottom = 0;
    if (!Frame(outline, growth, left, top, right, bottom))
        return;
    Reset(glyph, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top));
    DrawShape(outline, growth, TAffine::Translation(-left, -top), growth.Sideways, glyph);
    Finish(shape, glyph, effect);
}

bool RasterizeGlyphPhases(const TGlyphOutline& outline, const TRasterShape& shape, int count, TGlyphImage* glyphs,
                          TGlyphImage* effects) {
    const TGrowth growth = GrowthOf(shape);
    if (shape.HeavyOutline || growth.Band > 0 || growth.CutBand > 0 || (count != 2 && count != 4))
        return false;
    for (int i = 0; i < count; ++i)
        for (TGlyphImage* image : {&glyphs[i], &effects[i]}) {
            image->Left = image->Top = image->Width = image->Height = 0;
            image->Coverage.clear();
        }
    double left = 0, top = 0, right = 0, bottom = 0;
    if (!Frame(outline, growth, left, top, right, bottom))
        return true;
    const int width = static_cast<int>(right - left), height = static_cast<int>(bottom - top);
    // Narrow columns: x to count (x - left); the frame's margin holds the moves.
    TGlyphImage& narrow = NarrowScratch();
    Reset(narrow, 0, 0, count * width, height);
    DrawShape(outline, growth, TAffine{static_cast<double>(count), 0.0, 0.0, 1.0, -count * left, -top},
              count * growth.Sideways, narrow);
    // Each row's running sums of the narrow columns; a pixel moved right by phase / count of
    // a pixel covers the count columns from count x - phase.
    std::vector<int>& sums = SumsScratch();
    sums.resize(static_cast<size_t>(count * width + 1));
    for (int phase = 0; phase < count; ++phase) { // every pixel is written below
        TGlyphImage& glyph = glyphs[phase];
        glyph.Left = static_cast<int>(left);
        glyph.Top = static_cast<int>(top);
        glyph.Width = width;
        glyph.Height = height;
        glyph.Coverage.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    }
    // The sums are never negative, so the rounded division by count (2 or 4) is a shift.
    const int shift = count == 4 ? 2 : 1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* n = &At(narrow, 0, y);
        sums[0] = 0;
        for (int i = 0; i < count * width; ++i)
            sums[static_cast<size_t>(i) + 1] = sums[static_cast<size_t>(i)] + n[i];
        for (int phase = 0; phase < count; ++phase) {
            uint8_t* out = &At(glyphs[phase], 0, y);
            out[0] = static_cast<uint8_t>((sums[static_cast<size_t>(count - phase)] + count / 2) >> shift);
            for (int x = 1; x < width; ++x) {
                const size_t from = static_cast<size_t>(count * x - phase);
                out[x] = static_cast<uint8_t>((sums[from + static_cast<size_t>(count)] - sums[from] + count / 2) >> shift);
            }
        }
    }
    for (int phase = 0; phase < count; ++phase)
        Finish(shape, glyphs[phase], effects[phase], TCut::Uncut);
    return true;
}

} // namespace quillon::toolkit::gfx
