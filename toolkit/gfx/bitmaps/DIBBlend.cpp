/*
 * Applies colours and source pixels to rows of 32-bit pixels: fills, fills weighted per pixel,
 * blends, mixes and premultiplication. Plain loops define the arithmetic and its rounding; the
 * SSE2 routines reach the same bytes four pixels at a time, with Run feeding rows and their short
 * tails to a kernel body. Two constant tables gather the routines, and Kernels answers the one
 * chosen when the program is built. Nothing is kept between calls and nothing is clipped or
 * range-checked: callers pass valid rows, with alphas and weights in 0..256. A change of rounding
 * in one set has to be repeated in the other.
 */
#include "toolkit/gfx/bitmaps/DIBBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillon::toolkit::gfx {

namespace {

// Byte i counted from the low end of the pixel value, so 3 is the alpha: Byte(0x80402010, 3) is
// 0x80.
inline uint32_t Byte(uint32_t v, int i) { return (v >> (8 * i)) & 0xFF; }

// ---- scalar reference -------------------------------------------------------------------

void FillCopyScalar(uint32_t* row, int32_t n, uint32_t colour) {
    for (int32_t x = 0; x < n; ++x) row[x] = colour;
}

// A weighted mean whose weights add up to 256, rounded down. Alpha 256 gives exactly the colour
// and 0 exactly the old pixel. Example: old 100, colour 200, alpha 64 gives (100 * 192 + 200 * 64)
// >> 8 = 125.
void FillNormalScalar(uint32_t* row, int32_t n, uint32_t colour, int32_t alpha) {
    // Needs alpha <= 256: a larger one would wrap to a huge unsigned factor.
    const uint32_t inv = uint32_t(256 - alpha);
    for (int32_t x = 0; x < n; ++x) {
        uint32_t out = 0;
        for (int i = 0; i < 4; ++i) out |= ((Byte(row[x], i) * inv + Byte(colour, i) * uint32_t(alpha)) >> 8) << (8 * i);
        row[x] = out;
    }
}

void FillAddScalar(uint32_t* row, int32_t n, uint32_t colour, int32_t alpha) {
    for (int32_t x = 0; x < n; ++x) {
        uint32_t out = 0;
        for (int i = 0; i < 4; ++i) {
            // The scaled colour is rounded down before the sum, not after it, which lets AddBytes
            // work it out once for a whole row.
            const uint32_t v = Byte(row[x], i) + ((Byte(colour, i) * uint32_t(alpha)) >> 8);
            // Without the cap a sum above 255 would carry into the next channel when the bytes are
            // put together.
            out |= (v > 255 ? 255 : v) << (8 * i);
        }
        row[x] = out;
    }
}

void FillSubtractScalar(uint32_t* row, int32_t n, uint32_t colour, int32_t alpha) {
    for (int32_t x = 0; x < n; ++x) {
        uint32_t out = 0;
        for (int i = 0; i < 4; ++i) {
            // Signed, because the difference may fall below zero: old 10, colour 100, alpha 128
            // gives 10 - 50 = -40, stored as 0.
            const int32_t v = int32_t(Byte(row[x], i)) - int32_t((Byte(colour, i) * uint32_t(alpha)) >> 8);
            out |= uint32_t(v < 0 ? 0 : v) << (8 * i);
        }
        row[x] = out;
    }
}

void CoverNormalScalar(uint32_t* row, int32_t n, uint32_t colour, const uint16_t* weights) {
    for (int32_t x = 0; x < n; ++x) {
        const int32_t w = weights[x];
        if (w <= 0) continue;
        uint32_t out = 0;
        for (int i = 0; i < 4; ++i) {
            const int32_t p = int32_t(Byte(row[x], i));
            // The shift of a negative product rounds down, not towards zero: old 200, colour 100,
            // weight 64 gives 200 + (-6400 >> 8) = 175, and old 10, colour 9, weight 1 gives 9.
            // This equals (p * (256 - w) + c * w) >> 8, the form that CoverNormalSse2 uses.
            out |= uint32_t(p + (((int32_t(Byte(colour, i)) - p) * w) >> 8)) << (8 * i);
        }
        row[x] = out;
    }
}

void CoverAddScalar(uint32_t* row, int32_t n, uint32_t colour, const uint16_t* weights) {
    // Each pixel is a fill of length 1 with its weight as the alpha, so covered and plain fills
    // round alike.
    for (int32_t x = 0; x < n; ++x)
        if (weights[x] > 0) FillAddScalar(row + x, 1, colour, weights[x]);
}

void CoverSubtractScalar(uint32_t* row, int32_t n, uint32_t colour, const uint16_t* weights) {
    for (int32_t x = 0; x < n; ++x)
        if (weights[x] > 0) FillSubtractScalar(row + x, 1, colour, weights[x]);
}

// Premultiplied "over": the source is added as it stands and the destination is scaled by what the
// source alpha leaves.
void BlendOverScalar(uint32_t* dst, const uint32_t* src, int32_t n) {
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t s = src[x], d = dst[x];
        // An opaque source gives 0 here, so the destination drops out completely.
        const uint32_t inv = 255 - (s >> 24);
        uint32_t out = 0;
        for (int i = 0; i < 4; ++i) {
            // The + 1 makes a fully transparent source leave the destination exact: for d = 100,
            // (101 * 255) >> 8 = 100, and for d = 255, (256 * 255) >> 8 = 255. Without it each
            // such blend would darken non-zero bytes by one.
            const uint32_t v = Byte(s, i) + (((Byte(d, i) + 1) * inv) >> 8);
            // The cap matters for sources whose colour bytes exceed their alpha; properly
            // premultiplied ones stay within 255.
            out |= (v > 255 ? 255 : v) << (8 * i);
        }
        dst[x] = out;
    }
}

void BlendOverScaledScalar(uint32_t* dst, const uint32_t* src, int32_t n, int32_t alpha) {
    for (int32_t x = 0; x < n; ++x) {
        uint32_t s = 0;
        // Alpha is scaled together with the colours, so the pixel stays premultiplied and the
        // destination keeps the matching larger share. Example: alpha 128 turns an opaque 255 into
        // 127, which leaves the destination a factor of 128.
        for (int i = 0; i < 4; ++i) s |= ((Byte(src[x], i) * uint32_t(alpha)) >> 8) << (8 * i);
        BlendOverScalar(dst + x, &s, 1);
    }
}

// Moves each byte, alpha included, by m / 256 of the way from destination to source; the source
// alpha has no influence on the weight. m = 256 copies the source.
void BlendMixScalar(uint32_t* dst, const uint32_t* src, int32_t n, int32_t m) {
    for (int32_t x = 0; x < n; ++x) {
        uint32_t out = 0;
        for (int i = 0; i < 4; ++i) {
            const int32_t d = int32_t(Byte(dst[x], i));
            int32_t v = d + (((int32_t(Byte(src[x], i)) - d) * m) >> 8);
            v = v < 0 ? 0 : (v > 255 ? 255 : v);
            out |= uint32_t(v) << (8 * i);
        }
        dst[x] = out;
    }
}

void PremultiplyScalar(uint32_t* row, int32_t n) {
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t a = row[x] >> 24;
        uint32_t out = a << 24;
        for (int i = 0; i < 3; ++i) {
            // With the next line this is c * a / 255 rounded to nearest, without a division.
            // Example: c = 200, a = 128 gives t = 25728, then (25728 + 100) >> 8 = 100, where the
            // quotient is 100.39.
            const uint32_t t = Byte(row[x], i) * a + 128;
            out |= ((t + (t >> 8)) >> 8) << (8 * i);
        }
        row[x] = out;
    }
}

// Entries are matched by position, and several share a signature, so exchanging two of them would
// still compile and draw wrongly. The Sse2 table lists its routines in the same order.
constexpr TBlendKernels Scalar = {
    FillCopyScalar,      FillNormalScalar, FillAddScalar,   FillSubtractScalar,    CoverNormalScalar, CoverAddScalar,
    CoverSubtractScalar, BlendOverScalar, BlendOverScaledScalar, BlendMixScalar,    PremultiplyScalar,
};

// ---- SSE2 ---------------------------------------------------------------------------------

#if defined(__SSE2__)

inline __m128i Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
// Load and Store use the unaligned forms because a row may start at any pixel and Run's padded
// arrays promise no 16-byte alignment.
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Runs a body of exactly four pixels over a row; the last one to three pixels go through
// the same body on a padded copy, so short rows (small shapes) stay on the vector path.
template <class F>
inline void Run(uint32_t* dst, const uint32_t* src, const uint16_t* weights, int32_t n, F body) {
    int32_t x = 0;
    // A null src or weights is passed on as null rather than offset; the bodies of kernels without
    // that input ignore it.
    for (; x + 4 <= n; x += 4) body(dst + x, src ? src + x : nullptr, weights ? weights + x : nullptr);
    // Also the way out for n <= 0, so the tail below has 1 to 3 pixels. Example: n = 7 runs the
    // body once on the row and leaves k = 3.
    if (x >= n) return;
    const int32_t k = n - x;
    // The zeros fill the unused places; as padding weights they let AllZero still skip a tail that
    // has no coverage.
    uint32_t d4[4] = {}, s4[4] = {};
    uint16_t w4[4] = {};
    // At most three pixels, copied one by one: a library copy would cost more than the work.
    auto in = [k](auto* to, const auto* from) {
        switch (k) {
        case 3: to[2] = from[2]; [[fallthrough]];
        case 2: to[1] = from[1]; [[fallthrough]];
        default: to[0] = from[0];
        }
    };
    in(d4, dst + x);
    if (src) in(s4, src + x);
    if (weights) in(w4, weights + x);
    body(d4, src ? s4 : nullptr, weights ? w4 : nullptr);
    // Writes back just the k real pixels, so memory past the end of the row is neither read nor
    // changed.
    in(dst + x, static_cast<const uint32_t*>(d4));
}

// The colour's four bytes in the 16-bit lanes of both pixels of a half register.
inline __m128i Colour16(uint32_t colour) {
    return _mm_unpacklo_epi8(_mm_set1_epi32(int32_t(colour)), _mm_setzero_si128());
}

// Each pixel's alpha lane copied to its four lanes.
inline __m128i Alpha16(__m128i v16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

void FillCopySse2(uint32_t* row, int32_t n, uint32_t colour) {
    const __m128i c = _mm_set1_epi32(int32_t(colour));
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        Store(row + x, c);
        Store(row + x + 4, c);
    }
    for (; x + 4 <= n; x += 4) Store(row + x, c);
    // The 0 to 3 pixels left over. A copy never reads the row, so it needs no padded tail through
    // Run.
    FillCopyScalar(row + x, n - x, colour);
}

void FillNormalSse2(uint32_t* row, int32_t n, uint32_t colour, int32_t alpha) {
    const __m128i zero = _mm_setzero_si128();
    // Computed once per row. The products reach 255 * 256 = 65280, which fits a lane when read as
    // unsigned.
    const __m128i ca = _mm_mullo_epi16(Colour16(colour), _mm_set1_epi16(int16_t(alpha)));
    const __m128i inv = _mm_set1_epi16(int16_t(256 - alpha));
    Run(row, nullptr, nullptr, n, [&](uint32_t* d, const uint32_t*, const uint16_t*) {
        const __m128i v = Load(d);
        __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
        // The two products together also stay within 65280. The shift must be the logical one: an
        // arithmetic shift would take sums from 32768 up as negative.
        lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, inv), ca), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, inv), ca), 8);
        Store(d, _mm_packus_epi16(lo, hi));
    });
}

// The colour times alpha / 256 as bytes, repeated for four pixels. Colour16 holds two pixels, so
// packing the register with itself fills all sixteen bytes.
__m128i AddBytes(uint32_t colour, int32_t alpha) {
    const __m128i ca = _mm_srli_epi16(_mm_mullo_epi16(Colour16(colour), _mm_set1_epi16(int16_t(alpha))), 8);
    return _mm_packus_epi16(ca, ca);
}

void FillAddSse2(uint32_t* row, int32_t n, uint32_t colour, int32_t alpha) {
    const __m128i add = AddBytes(colour, alpha);
    Run(row, nullptr, nullptr, n, [&](uint32_t* d, const uint32_t*, const uint16_t*) { Store(d, _mm_adds_epu8(Load(d), add)); });
}

void FillSubtractSse2(uint32_t* row, int32_t n, uint32_t colour, int32_t alpha) {
    const __m128i sub = AddBytes(colour, alpha);
    Run(row, nullptr, nullptr, n, [&](uint32_t* d, const uint32_t*, const uint16_t*) { Store(d, _mm_subs_epu8(Load(d), sub)); });
}

// Four weights as two registers of per-pixel lanes: [w0 x4, w1 x4] and [w2 x4, w3 x4].
inline void Weights16(const uint16_t* w, __m128i& lo, __m128i& hi) {
    // Reads exactly the 8 bytes of four weights, which is all that Run's padded array holds.
    const __m128i four = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w));
    const __m128i pairs = _mm_unpacklo_epi16(four, four);
    lo = _mm_unpacklo_epi32(pairs, pairs);
    hi = _mm_unpackhi_epi32(pairs, pairs);
}

// Lets the cover kernels leave four uncovered pixels without reading or writing them. The copy
// into an integer avoids assumptions about the alignment of the weights.
inline bool AllZero(const uint16_t* w) {
    uint64_t bits;
    std::memcpy(&bits, w, 8);
    return bits == 0;
}

void CoverNormalSse2(uint32_t* row, int32_t n, uint32_t colour, const uint16_t* weights) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c16 = Colour16(colour);
    const __m128i full = _mm_set1_epi16(256);
    Run(row, nullptr, weights, n, [&](uint32_t* d, const uint32_t*, const uint16_t* w) {
        if (AllZero(w)) return;
        __m128i wlo, whi;
        Weights16(w, wlo, whi);
        const __m128i v = Load(d);
        __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
        // A zero weight in a mixed group gives p * 256 >> 8 = p, so single uncovered pixels need
        // no test. Weights above 256 would make the first factor negative and spoil the lane.
        lo = _mm_add_epi16(_mm_mullo_epi16(lo, _mm_sub_epi16(full, wlo)), _mm_mullo_epi16(c16, wlo));
        hi = _mm_add_epi16(_mm_mullo_epi16(hi, _mm_sub_epi16(full, whi)), _mm_mullo_epi16(c16, whi));
        Store(d, _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
    });
}

// One body for both modes, with the choice between them fixed at compile time. The scaled colour
// is rounded down before it is added or taken away, as in the scalar fills.
template <bool Add>
void CoverAddSubSse2(uint32_t* row, int32_t n, uint32_t colour, const uint16_t* weights) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c16 = Colour16(colour);
    Run(row, nullptr, weights, n, [&](uint32_t* d, const uint32_t*, const uint16_t* w) {
        if (AllZero(w)) return;
        __m128i wlo, whi;
        Weights16(w, wlo, whi);
        const __m128i v = Load(d);
        __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
        const __m128i alo = _mm_srli_epi16(_mm_mullo_epi16(c16, wlo), 8);
        const __m128i ahi = _mm_srli_epi16(_mm_mullo_epi16(c16, whi), 8);
        // Results stay within -255..510, so the signed pack saturates to 0..255.
        lo = Add ? _mm_add_epi16(lo, alo) : _mm_sub_epi16(lo, alo);
        hi = Add ? _mm_add_epi16(hi, ahi) : _mm_sub_epi16(hi, ahi);
        Store(d, _mm_packus_epi16(lo, hi));
    });
}

// (d + 1) * (255 - sA) div 256 for one half register; at most 255, so it packs to bytes.
inline __m128i OverTerm(__m128i d16, __m128i s16) {
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), Alpha16(s16));
    // The largest product is 256 * 255 = 65280, so the low 16 bits hold all of it and a logical
    // shift is needed.
    return _mm_srli_epi16(_mm_mullo_epi16(_mm_add_epi16(d16, _mm_set1_epi16(1)), inv), 8);
}

void BlendOverSse2(uint32_t* dst, const uint32_t* src, int32_t n) {
    const __m128i zero = _mm_setzero_si128();
    Run(dst, src, nullptr, n, [&](uint32_t* dp, const uint32_t* sp, const uint16_t*) {
        const __m128i s = Load(sp), d = Load(dp);
        const __m128i lo = OverTerm(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
        const __m128i hi = OverTerm(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
        // The saturating byte add does the work of the scalar cap at 255.
        Store(dp, _mm_adds_epu8(s, _mm_packus_epi16(lo, hi)));
    });
}

void BlendOverScaledSse2(uint32_t* dst, const uint32_t* src, int32_t n, int32_t alpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_set1_epi16(int16_t(alpha));
    Run(dst, src, nullptr, n, [&](uint32_t* dp, const uint32_t* sp, const uint16_t*) {
        const __m128i s = Load(sp), d = Load(dp);
        // The scaled source stays in 16-bit lanes because OverTerm must take its alpha from the
        // scaled value, not from the original one.
        const __m128i slo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), a), 8);
        const __m128i shi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), a), 8);
        const __m128i lo = OverTerm(_mm_unpacklo_epi8(d, zero), slo);
        const __m128i hi = OverTerm(_mm_unpackhi_epi8(d, zero), shi);
        Store(dp, _mm_adds_epu8(_mm_packus_epi16(slo, shi), _mm_packus_epi16(lo, hi)));
    });
}

void BlendMixSse2(uint32_t* dst, const uint32_t* src, int32_t n, int32_t m) {
    const __m128i zero = _mm_setzero_si128();
    // A 16-bit high multiply of (s - d) * 16 by m * 16 is exactly ((s - d) * m) div 256.
    const __m128i m16 = _mm_set1_epi16(int16_t(m << 4));
    Run(dst, src, nullptr, n, [&](uint32_t* dp, const uint32_t* sp, const uint16_t*) {
        const __m128i s = Load(sp), d = Load(dp);
        const __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
        const __m128i difflo = _mm_slli_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(s, zero), dlo), 4);
        const __m128i diffhi = _mm_slli_epi16(_mm_sub_epi16(_mm_unpackhi_epi8(s, zero), dhi), 4);
        // The low half of a plain (s - d) * m would not do: it reaches 65280 either way, beyond a
        // signed lane. Here the factors stay within 4080 and 4096, and the high half rounds down
        // like the scalar shift.
        const __m128i lo = _mm_add_epi16(dlo, _mm_mulhi_epi16(difflo, m16));
        const __m128i hi = _mm_add_epi16(dhi, _mm_mulhi_epi16(diffhi, m16));
        Store(dp, _mm_packus_epi16(lo, hi));
    });
}

inline __m128i Premultiply16(__m128i v16) {
    // Colour lanes multiply by alpha, the alpha lane by 255 (which keeps it).
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i f = _mm_or_si128(_mm_andnot_si128(alphaLane, Alpha16(v16)), _mm_and_si128(alphaLane, _mm_set1_epi16(255)));
    // The same rounding as PremultiplyScalar. At most 255 * 255 + 128 = 65153, and adding its high
    // byte gives 65407, so no lane overflows.
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(v16, f), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

void PremultiplySse2(uint32_t* row, int32_t n) {
    const __m128i zero = _mm_setzero_si128();
    Run(row, nullptr, nullptr, n, [&](uint32_t* d, const uint32_t*, const uint16_t*) {
        const __m128i v = Load(d);
        Store(d, _mm_packus_epi16(Premultiply16(_mm_unpacklo_epi8(v, zero)), Premultiply16(_mm_unpackhi_epi8(v, zero))));
    });
}

constexpr TBlendKernels Sse2 = {
    FillCopySse2,           FillNormalSse2,         FillAddSse2,   FillSubtractSse2, CoverNormalSse2, CoverAddSubSse2<true>,
    CoverAddSubSse2<false>, BlendOverSse2, BlendOverScaledSse2, BlendMixSse2, PremultiplySse2,
};

#endif

} // namespace

const TBlendKernels& ScalarKernels() { return Scalar; }

// Null in a build without SSE2, so a caller has to test the answer before using the table.
const TBlendKernels* Sse2Kernels() {
#if defined(__SSE2__)
    return &Sse2;
#else
    return nullptr;
#endif
}

// The choice is made by the build's target and not by asking the processor at run time. The table
// is a constant that lives as long as the program, so the reference may be kept.
const TBlendKernels& Kernels() {
#if defined(__SSE2__)
    return Sse2;
#else
    return Scalar;
#endif
}

} // namespace quillon::toolkit::gfx
