/*
 * Paints spans in two stages. The first reduces the colour table to 32-bit premultiplied colours
 * and folds the inverted transform and the gradient geometry into a few coefficients. The second
 * evaluates them once at the start of a span, steps along x in single precision and looks each
 * result up in the table. The geometry is scaled by 256 in advance, so a computed value is a table
 * index once clamped and truncated. Preparation must come first and be repeated when the paint or
 * the transform changes, since spans read just the stored results.
 */
#include "toolkit/gfx/vector/VectorPaint.h"

#include <algorithm>
#include <cmath>

#include "toolkit/gfx/vector/VectorBlend.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
// Says just that the intrinsics compile; whether the SSE2 loops run is still decided at run time
// from ActiveSimdLevel.
#define QUILLON_HAVE_SSE2 1
#endif

namespace quillon::toolkit::gfx {

namespace {

// Clamps before the cast, because converting a float outside the int32_t range is undefined. With
// negatives gone, truncation equals floor: 127.9 gives 127, -3 gives 0 and 300 gives 255.
inline int32_t IndexOf(float t) {
    // The same comparisons as the SSE2 max/min, so NaN gives 0 in both.
    t = t > 0.0f ? t : 0.0f;
    t = t < 255.0f ? t : 255.0f;
    return static_cast<int32_t>(t);
}

void LinearScalar(const uint32_t* lut, float base, float step, int32_t n, uint32_t* out) {
    // Each position is computed from k, not by adding step repeatedly, so rounding errors do not
    // build up along a long span.
    for (int32_t k = 0; k < n; ++k)
        out[k] = lut[IndexOf(base + static_cast<float>(k) * step)];
}

void RadialScalar(const uint32_t* lut, float bu, float su, float bv, float sv, int32_t n, uint32_t* out) {
    for (int32_t k = 0; k < n; ++k) {
        const float fk = static_cast<float>(k);
        const float u = bu + fk * su;
        const float v = bv + fk * sv;
        out[k] = lut[IndexOf(std::sqrt(u * u + v * v))];
    }
}

// The focal form: t = f u + sqrt(u^2 + v^2).
void FocalScalar(const uint32_t* lut, float f, float bu, float su, float bv, float sv, int32_t n, uint32_t* out) {
    for (int32_t k = 0; k < n; ++k) {
        const float fk = static_cast<float>(k);
        const float u = bu + fk * su;
        const float v = bv + fk * sv;
        out[k] = lut[IndexOf(f * u + std::sqrt(u * u + v * v))];
    }
}

#ifdef QUILLON_HAVE_SSE2
inline void Lookup4(const uint32_t* lut, __m128 t, uint32_t* out) {
    // The operand order matters: _mm_max_ps returns its second operand when either is NaN, so the
    // zero must come second for NaN to end as index 0.
    t = _mm_min_ps(_mm_max_ps(t, _mm_setzero_ps()), _mm_set1_ps(255.0f));
    alignas(16) int32_t idx[4];
    // The truncating conversion is needed here; the rounding one would turn 127.6 into 128.
    _mm_store_si128(reinterpret_cast<__m128i*>(idx), _mm_cvttps_epi32(t));
    out[0] = lut[idx[0]];
    out[1] = lut[idx[1]];
    out[2] = lut[idx[2]];
    out[3] = lut[idx[3]];
}

void LinearSse2(const uint32_t* lut, float base, float step, int32_t n, uint32_t* out) {
    const __m128 vb = _mm_set1_ps(base);
    const __m128 vs = _mm_set1_ps(step);
    // Four consecutive pixel offsets, kept as integers so that they stay exact while each pass
    // adds four.
    __m128i k = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i four = _mm_set1_epi32(4);
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        Lookup4(lut, _mm_add_ps(vb, _mm_mul_ps(_mm_cvtepi32_ps(k), vs)), out + i);
        k = _mm_add_epi32(k, four);
    }
    // The last 0 to 3 pixels, with i carrying on from the vector loop: for n = 10 two groups cover
    // 0 to 7 and this loop takes 8 and 9.
    for (; i < n; ++i)
        out[i] = lut[IndexOf(base + static_cast<float>(i) * step)];
}

void RadialSse2(const uint32_t* lut, float bu, float su, float bv, float sv, int32_t n, uint32_t* out) {
    const __m128 vbu = _mm_set1_ps(bu);
    const __m128 vsu = _mm_set1_ps(su);
    const __m128 vbv = _mm_set1_ps(bv);
    const __m128 vsv = _mm_set1_ps(sv);
    __m128i k = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i four = _mm_set1_epi32(4);
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128 fk = _mm_cvtepi32_ps(k);
        const __m128 u = _mm_add_ps(vbu, _mm_mul_ps(fk, vsu));
        const __m128 v = _mm_add_ps(vbv, _mm_mul_ps(fk, vsv));
        Lookup4(lut, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(u, u), _mm_mul_ps(v, v))), out + i);
        k = _mm_add_epi32(k, four);
    }
    // The remainder keeps the full offset i in the formula, so it continues the span without a new
    // base.
    for (; i < n; ++i) {
        const float fk = static_cast<float>(i);
        const float u = bu + fk * su;
        const float v = bv + fk * sv;
        out[i] = lut[IndexOf(std::sqrt(u * u + v * v))];
    }
}

void FocalSse2(const uint32_t* lut, float f, float bu, float su, float bv, float sv, int32_t n, uint32_t* out) {
    const __m128 vf = _mm_set1_ps(f);
    const __m128 vbu = _mm_set1_ps(bu);
    const __m128 vsu = _mm_set1_ps(su);
    const __m128 vbv = _mm_set1_ps(bv);
    const __m128 vsv = _mm_set1_ps(sv);
    __m128i k = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i four = _mm_set1_epi32(4);
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128 fk = _mm_cvtepi32_ps(k);
        const __m128 u = _mm_add_ps(vbu, _mm_mul_ps(fk, vsu));
        const __m128 v = _mm_add_ps(vbv, _mm_mul_ps(fk, vsv));
        const __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(u, u), _mm_mul_ps(v, v)));
        Lookup4(lut, _mm_add_ps(_mm_mul_ps(vf, u), d), out + i);
        k = _mm_add_epi32(k, four);
    }
    if (i < n)
        FocalScalar(lut, f, bu + static_cast<float>(i) * su, su, bv + static_cast<float>(i) * sv, sv, n - i, out + i);
}
#endif

} // namespace

namespace {

// An entry's channel in 8 bits: (v + 64) >> 7, at most 255.
inline uint32_t Level(uint16_t v) {
    // Widened to 32 bits first, so adding 64 cannot wrap. 32640 (255 * 128) gives 255, while 65535
    // gives 512 and is cut to 255.
    const uint32_t l = (static_cast<uint32_t>(v) + 64) >> 7;
    return l > 255 ? 255 : l;
}

bool ConvertScalar(const TGradientTable& table, uint32_t* out) {
    uint32_t alphas = 255;
    for (size_t i = 0; i < 256; ++i) {
        const TGradientEntry& e = table[i];
        const uint32_t a = Level(e.A);
        // The clamp to alpha compares the values after rounding to 8 bits, so the packed colour is
        // premultiplied exactly.
        auto channel = [a](uint16_t v) { return Level(v) < a ? Level(v) : a; };
        out[i] = channel(e.B) | channel(e.G) << 8 | channel(e.R) << 16 | a << 24;
        // The AND stays 255 only while each alpha is 255, as any smaller value has a bit clear:
        // one 254 drops bit 0 for good.
        alphas &= a;
    }
    return alphas == 255;
}

#ifdef QUILLON_HAVE_SSE2
// Converts four entries per pass, two to a register, with rounding, clamping and the opacity test
// done on 16-bit lanes.
bool ConvertSse2(const TGradientTable& table, uint32_t* out) {
    static_assert(sizeof(TGradientEntry) == 8, "entries are four 16-bit channels");
    const __m128i k64 = _mm_set1_epi16(64);
    const __m128i k255 = _mm_set1_epi16(255);
    __m128i alphas = _mm_set1_epi16(-1);
    for (size_t i = 0; i < 256; i += 4) {
        __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&table[i]));
        __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&table[i + 2]));
        // Saturating, so entries above 65471 give 255 as the scalar version does.
        lo = _mm_min_epi16(_mm_srli_epi16(_mm_adds_epu16(lo, k64), 7), k255);
        // The signed minimum is valid because a lane is at most 65535 >> 7 = 511 after the shift,
        // so none looks negative.
        hi = _mm_min_epi16(_mm_srli_epi16(_mm_adds_epu16(hi, k64), 7), k255);
        // Alpha is the fourth lane of an entry. Selector 0xFF copies it over the four lanes of its
        // half, so one minimum limits blue, green and red and leaves alpha itself unchanged.
        const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF);
        const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF);
        lo = _mm_min_epi16(lo, alo);
        hi = _mm_min_epi16(hi, ahi);
        alphas = _mm_and_si128(alphas, _mm_and_si128(alo, ahi));
        // The lanes are at most 255, so packing loses nothing, and the order blue, green, red,
        // alpha in memory reads as $AARRGGBB in a little-endian word.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    // Opaque when every alpha lane holds 255.
    return _mm_movemask_epi8(_mm_cmpeq_epi16(alphas, k255)) == 0xFFFF;
}
#endif

} // namespace

bool ConvertGradientTable(const TGradientTable& table, uint32_t* out) {
#ifdef QUILLON_HAVE_SSE2
    if (ActiveSimdLevel() >= TSimdLevel::Sse2)
        return ConvertSse2(table, out);
#endif
    return ConvertScalar(table, out);
}

// Keeps the converted table while the same paint object carries the same version, so code that
// writes Table must also change TableVersion. The null source at construction makes the first call
// convert. FTableOpaque is stored because a skipped conversion cannot report it again.
void TPreparedPaint::PrepareTable(const TVectorPaint& paint) {
    if (FTableSource == &paint && FTableVersion == paint.TableVersion)
        return;
    FTableSource = &paint;
    FTableVersion = paint.TableVersion;
    FTableOpaque = ConvertGradientTable(paint.Table, FLut.data());
}

void TPreparedPaint::Prepare(const TVectorPaint& paint, const TAffine& m) {
    FKind = paint.Kind;
    // A solid paint returns before the gradient state is touched, so the converted table survives
    // for a later gradient.
    if (FKind == TPaintKind::Solid) {
        FColour = PremultiplyColour(paint.Colour);
        FOpaque = (paint.Colour >> 24) == 255;
        return;
    }
    PrepareTable(paint);
    FOpaque = FTableOpaque;
    FSimd = ActiveSimdLevel() >= TSimdLevel::Sse2;
    const TAffine inv = m.Inverted();
    // A singular transform cannot be inverted. The coefficients are still computed below, but
    // Generate tests this flag before it reads them.
    FDegenerate = m.Determinant() == 0.0;
    FAx = FAy = FAc = FBx = FBy = FBc = 0.0;
    FFocal = 0.0f;
    if (FKind == TPaintKind::Linear) {
        const double vx = paint.X2 - paint.X1;
        const double vy = paint.Y2 - paint.Y1;
        const double len2 = vx * vx + vy * vy;
        // Written as a negated comparison so that a NaN length is caught together with zero.
        if (!(len2 > 0.0) || !std::isfinite(len2)) {
            FDegenerate = true;
        } else {
            // The projection is (p - p1) . v / |v|^2, with p the inverse-mapped pixel. Under the
            // identity, a line from (0, 0) to (100, 0) gives k = 0.0256 and FAx = 2.56, so the
            // centre 50.5 maps to 129.28 and takes entry 129.
            const double k = 256.0 / len2;
            FAx = (inv.A * vx + inv.B * vy) * k;
            FAy = (inv.C * vx + inv.D * vy) * k;
            FAc = ((inv.E - paint.X1) * vx + (inv.F - paint.Y1) * vy) * k;
        }
    } else {
        const double ry = paint.Radius;
        const double rx = paint.Radius * paint.Stretch;
        if (!(rx > 0.0) || !(ry > 0.0) || !std::isfinite(rx) || !std::isfinite(ry)) {
            FDegenerate = true;
        } else {
            // Dividing by each radius turns the ellipse into a circle of radius 256. With radius
            // 10 and stretch 2, ku is 12.8 and kv 25.6, so a point 10 to the right of the centre
            // gives u = 128, halfway out.
            const double ku = 256.0 / rx;
            const double kv = 256.0 / ry;
            FAx = inv.A * ku;
            FAy = inv.C * ku;
            FAc = (inv.E - paint.X1) * ku;
            FBx = inv.B * kv;
            FBy = inv.D * kv;
            FBc = (inv.F - paint.Y1) * kv;
            // NaN is tested first because std::clamp would pass it through. The limit also keeps 1
            // - f^2 at about 0.0199 or more, so the division below stays finite.
            const double f = std::isnan(paint.Focal) ? 0.0 : std::clamp(paint.Focal, -0.99, 0.99);
            FFocal = static_cast<float>(f);
            if (FFocal != 0.0f) {
                // With a = 1 / (1 - f^2), u' = a (u - 256 f) and v' = sqrt(a) v give
                // t = f u' + sqrt(u'^2 + v'^2), the focal form in 256ths.
                const double ff = static_cast<double>(FFocal);
                // Built from the float value that Generate will use, so both sides agree on f. For
                // f = 0.5, a is 4/3 and the ellipse's centre gets u' = -170.67, so t = -85.33 +
                // 170.67 = 85.33, a third of 256: the centre is 0.5 from the focal point and the
                // edge on that ray 1.5.
                const double a = 1.0 / (1.0 - ff * ff);
                const double ra = std::sqrt(a);
                FAx *= a;
                FAy *= a;
                FAc = (FAc - 256.0 * ff) * a;
                FBx *= ra;
                FBy *= ra;
                FBc *= ra;
            }
        }
    }
    // Needs the table already converted; the end colour then fills whole spans.
    if (FDegenerate)
        FColour = FLut[255];
}

void TPreparedPaint::Generate(int32_t x, int32_t y, int32_t n, uint32_t* out) const {
    if (FDegenerate) {
        for (int32_t i = 0; i < n; ++i)
            out[i] = FColour;
        return;
    }
    // The start is evaluated in double and narrowed afterwards, so large coordinates that cancel
    // against the constant term lose little precision.
    const double px = x + 0.5;
    const double py = y + 0.5;
    const float bu = static_cast<float>(FAx * px + FAy * py + FAc);
    // Along a row only x changes, by one per pixel, so the x coefficient is the step and the y
    // term is already part of the start.
    const float su = static_cast<float>(FAx);
#ifdef QUILLON_HAVE_SSE2
    const bool simd = FSimd;
#endif
    if (FKind == TPaintKind::Linear) {
#ifdef QUILLON_HAVE_SSE2
        if (simd) {
            LinearSse2(FLut.data(), bu, su, n, out);
            return;
        }
#endif
        LinearScalar(FLut.data(), bu, su, n, out);
        return;
    }
    const float bv = static_cast<float>(FBx * px + FBy * py + FBc);
    const float sv = static_cast<float>(FBx);
    // A focal offset of zero would give the same t through the focal form; the plain radial loop
    // saves the extra multiply and add.
    if (FFocal != 0.0f) {
#ifdef QUILLON_HAVE_SSE2
        if (simd) {
            FocalSse2(FLut.data(), FFocal, bu, su, bv, sv, n, out);
            return;
        }
#endif
        FocalScalar(FLut.data(), FFocal, bu, su, bv, sv, n, out);
        return;
    }
#ifdef QUILLON_HAVE_SSE2
    if (simd) {
        RadialSse2(FLut.data(), bu, su, bv, sv, n, out);
        return;
    }
#endif
    RadialScalar(FLut.data(), bu, su, bv, sv, n, out);
}

} // namespace quillon::toolkit::gfx
