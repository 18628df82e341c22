/*
 * Turns one row of a disc or ring into 16-bit coverage weights. The constructor folds both edges
 * and the alpha into constants once, so each pixel costs multiplications and comparisons, with no
 * square root or division. The scalar loop and the SSE2 loop then take the same steps: squared
 * distance, outer factor, inner factor for a ring, alpha, rounding. The build target decides which
 * loop CircleRowWeights runs, and the functions share no state beyond their arguments.
 */
#include "toolkit/gfx/bitmaps/CoverageRows.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillon::toolkit::gfx {

TCircleRule::TCircleRule(float inner, float radius, float alpha)
    : R2(radius * radius), K(0.5f / radius), Ring(inner > 1.0f), W(alpha * 256.0f) {
    if (Ring) {
        // The inner edge sits one unit inside inner, and the floor of 1/1024 keeps 0.5 / h finite.
        // With inner 5, h is 4, H2 is 16 and KH is 0.125, so a squared distance of 16 gives 0 and
        // one of 24 gives full coverage.
        const float h = std::max(inner - 1.0f, 1.0f / 1024.0f);
        H2 = h * h;
        KH = 0.5f / h;
    }
}

void CircleRowWeightsScalar(const TCircleRule& rule, float cx, float dy2, int32_t x0, int32_t n, uint16_t* out) {
    const float outer = rule.R2 - dy2;
    for (int32_t i = 0; i < n; ++i) {
        const float dx = float(x0 + i) - cx;
        const float dx2 = dx * dx;
        float k = std::min(1.0f, (outer - dx2) * rule.K);
        if (rule.Ring) {
            const float ki = std::min(1.0f, (dx2 + dy2 - rule.H2) * rule.KH);
            // Both factors are tested before the product, as two negative ones would multiply to a
            // positive weight.
            k = (k > 0.0f && ki > 0.0f) ? k * ki : 0.0f;
        }
        out[i] = RoundWeight(k * rule.W);
    }
}

#if defined(__SSE2__)

namespace {

// RoundWeight on four floats, mode-free: truncate, then step up past the half (ties to even).
inline __m128i RoundWeights(__m128 v) {
    const __m128 zero = _mm_setzero_ps();
    // max returns its second operand when v is NaN, so the clamp leaves only 0 to 256 and the
    // truncation below is the floor.
    const __m128 clamped = _mm_min_ps(_mm_max_ps(v, zero), _mm_set1_ps(256.0f));
    const __m128i w = _mm_cvttps_epi32(clamped);
    const __m128 fraction = _mm_sub_ps(clamped, _mm_cvtepi32_ps(w));
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128i odd = _mm_and_si128(w, _mm_set1_epi32(1));
    // 2.5 has an even floor and stays 2, while 3.5 has an odd one and becomes 4.
    const __m128 tieUp = _mm_and_ps(_mm_cmpeq_ps(fraction, half), _mm_castsi128_ps(_mm_cmpeq_epi32(odd, _mm_set1_epi32(1))));
    const __m128 up = _mm_or_ps(_mm_cmpgt_ps(fraction, half), tieUp);
    // up is all ones (-1 as an integer) where the weight rounds up.
    __m128i r = _mm_sub_epi32(w, _mm_castps_si128(up));
    // Not positive (and NaN) gives 0.
    return _mm_and_si128(r, _mm_castps_si128(_mm_cmpgt_ps(v, zero)));
}

void CircleRowWeightsSse2Impl(const TCircleRule& rule, float cx, float dy2, int32_t x0, int32_t n, uint16_t* out) {
    const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
    const __m128 outer = _mm_set1_ps(rule.R2 - dy2), k = _mm_set1_ps(rule.K);
    const __m128 vdy2 = _mm_set1_ps(dy2), h2 = _mm_set1_ps(rule.H2), kh = _mm_set1_ps(rule.KH);
    const __m128 w = _mm_set1_ps(rule.W), vcx = _mm_set1_ps(cx);
    const __m128i step = _mm_set_epi32(3, 2, 1, 0);
    // Whole groups of four; the last group is computed whole and stored in part.
    for (int32_t i = 0; i < n; i += 4) {
        const __m128 x = _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x0 + i), step));
        const __m128 dx = _mm_sub_ps(x, vcx);
        const __m128 dx2 = _mm_mul_ps(dx, dx);
        // std::min(1, v) is v < 1 ? v : 1, which is minps(v, 1).
        __m128 cov = _mm_min_ps(_mm_mul_ps(_mm_sub_ps(outer, dx2), k), one);
        if (rule.Ring) {
            const __m128 ki = _mm_min_ps(_mm_mul_ps(_mm_sub_ps(_mm_add_ps(dx2, vdy2), h2), kh), one);
            const __m128 both = _mm_and_ps(_mm_cmpgt_ps(cov, zero), _mm_cmpgt_ps(ki, zero));
            cov = _mm_and_ps(_mm_mul_ps(cov, ki), both);
        }
        const __m128i r = RoundWeights(_mm_mul_ps(cov, w));
        // Four 32-bit weights of at most 256 to 16 bits (signed pack is exact here).
        const __m128i packed = _mm_packs_epi32(r, r);
        if (i + 4 <= n) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), packed);
        } else {
            // The tail goes through a buffer to keep writes inside out: for n = 6 the second group
            // starts at 4, and only last[0] and last[1] are copied.
            uint16_t last[8];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(last), packed);
            for (int32_t k = 0; k < n - i; ++k) out[i + k] = last[k];
        }
    }
}

} // namespace

TCircleRowWeights CircleRowWeightsSse2() { return CircleRowWeightsSse2Impl; }

void CircleRowWeights(const TCircleRule& rule, float cx, float dy2, int32_t x0, int32_t n, uint16_t* out) {
    CircleRowWeightsSse2Impl(rule, cx, dy2, x0, n, out);
}

#else

TCircleRowWeights CircleRowWeightsSse2() { return nullptr; }

void CircleRowWeights(const TCircleRule& rule, float cx, float dy2, int32_t x0, int32_t n, uint16_t* out) {
    CircleRowWeightsScalar(rule, cx, dy2, x0, n, out);
}

#endif

} // namespace quillon::toolkit::gfx
