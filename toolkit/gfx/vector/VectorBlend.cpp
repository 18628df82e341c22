/*
 * Blends premultiplied colours into 32-bit pixels, one horizontal run per call. A public routine
 * reads the process-wide level and hands its arguments unchanged to the scalar or the SSE2 version
 * of the same name. The SSE2 versions widen bytes to 16-bit lanes, work on four pixels per step
 * and leave the last one to three to the scalar arithmetic. Both versions must round identically,
 * so a change to BlendPixel has to be repeated in Blend2 and in the SSE2 SolidConst, which carries
 * its own copy of the formula.
 */
#include "toolkit/gfx/vector/VectorBlend.h"

#include <atomic>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QUILLON_HAVE_SSE2 1
#endif

namespace quillon::toolkit::gfx {

namespace {

// Relaxed order is enough: the level guards no other data and both versions write the same pixels,
// so a thread that sees a change late differs in speed, not in output.
std::atomic<TSimdLevel> ActiveLevel{SupportedSimdLevel()};

bool UseSse2() {
    return ActiveLevel.load(std::memory_order_relaxed) >= TSimdLevel::Sse2;
}

} // namespace

// The answer is fixed at compile time by the macro that also decides whether namespace sse2
// exists, so the Sse2 level cannot select routines that were not built.
TSimdLevel SupportedSimdLevel() {
#ifdef QUILLON_HAVE_SSE2
    return TSimdLevel::Sse2;
#else
    return TSimdLevel::Scalar;
#endif
}

TSimdLevel ActiveSimdLevel() {
    return ActiveLevel.load(std::memory_order_relaxed);
}

void SetSimdLevel(TSimdLevel level) {
    // Clamping relies on the enumerators standing in rising order of capability.
    ActiveLevel.store(level > SupportedSimdLevel() ? SupportedSimdLevel() : level, std::memory_order_relaxed);
}

// Scales blue, green and red by alpha with the rounding the blenders use. For 0x80FF0000 alpha is
// 128, red becomes Div255(255 * 128) = 128, and the result is 0x80800000. Alpha 0 gives 0 whatever
// the channels hold.
uint32_t PremultiplyColour(uint32_t colour) {
    const uint32_t a = colour >> 24;
    if (a == 255)
        return colour;
    // Alpha is copied as it is and the loop stops before bits 24 to 31; multiplying alpha by
    // itself would make the pixel too transparent.
    uint32_t out = a << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= blend::Div255(((colour >> shift) & 255) * a) << shift;
    return out;
}

namespace blend {

namespace scalar {

void Fill(uint32_t* dst, int32_t n, uint32_t colour) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = colour;
}

void SolidConst(uint32_t* dst, int32_t n, uint32_t colour, uint32_t c) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = BlendPixel(dst[i], colour, c);
}

void SolidCovers(uint32_t* dst, int32_t n, uint32_t colour, const uint8_t* covers) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = BlendPixel(dst[i], colour, covers[i]);
}

void ColoursConst(uint32_t* dst, int32_t n, const uint32_t* src, uint32_t c) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = BlendPixel(dst[i], src[i], c);
}

void ColoursCovers(uint32_t* dst, int32_t n, const uint32_t* src, const uint8_t* covers) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = BlendPixel(dst[i], src[i], covers[i]);
}

} // namespace scalar

#ifdef QUILLON_HAVE_SSE2
namespace sse2 {

// Two pixels in 16-bit lanes: d (destination), s (source), c (coverage in every lane of a
// pixel). The exact arithmetic of BlendPixel: mulhi by 257 of (v + 128) is (v + 128 + ((v +
// 128) >> 8)) >> 8 for every v that occurs.
inline __m128i Blend2(__m128i d, __m128i s, __m128i c) {
    const __m128i k128 = _mm_set1_epi16(128);
    const __m128i k255 = _mm_set1_epi16(255);
    const __m128i k257 = _mm_set1_epi16(257);
    // 0xFF picks lane 3, the alpha, for all four lanes of a pixel; the low and high shuffles do
    // this for one pixel each.
    const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    // The largest value here, 255 * 255 + 128 = 65153, still fits an unsigned lane, hence the
    // unsigned mulhi.
    const __m128i ca = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(sa, c), k128), k257);
    const __m128i inv = _mm_sub_epi16(k255, ca);
    // With a premultiplied source the sum stays at or below 65280. A channel above its alpha could
    // wrap the lane: s = 255 with alpha 0 at full coverage over d = 255 would need 130050.
    const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, c), _mm_mullo_epi16(d, inv)), k128);
    return _mm_mulhi_epu16(t, k257);
}

// The coverage of four pixels, each repeated over its four lanes, for pixels 0-1 and 2-3.
inline void Covers4(const uint8_t* covers, __m128i& lo, __m128i& hi) {
    int32_t word;
    // The copy avoids any alignment demand on covers. It reads exactly four bytes, so callers must
    // have four covers left.
    std::memcpy(&word, covers, 4);
    __m128i c = _mm_cvtsi32_si128(word);
    // Bytes a b c d become aabbccdd here and aaaabbbbccccdddd on the next line, ready to be
    // widened with zeros.
    c = _mm_unpacklo_epi8(c, c);
    c = _mm_unpacklo_epi16(c, c);
    const __m128i zero = _mm_setzero_si128();
    lo = _mm_unpacklo_epi8(c, zero);
    hi = _mm_unpackhi_epi8(c, zero);
}

void Fill(uint32_t* dst, int32_t n, uint32_t colour) {
    const __m128i v = _mm_set1_epi32(static_cast<int32_t>(colour));
    int32_t i = 0;
    // Stores are unaligned because a run may begin at any pixel. After the blocks of eight at most
    // one block of four remains, then up to three single pixels.
    for (; i + 8 <= n; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), v);
    }
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
    for (; i < n; ++i)
        dst[i] = colour;
}

void SolidConst(uint32_t* dst, int32_t n, uint32_t colour, uint32_t c) {
    const __m128i zero = _mm_setzero_si128();
    // Holds the colour twice in 16-bit lanes, so the same register serves both halves of a block.
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int32_t>(colour)), zero);
    const __m128i cv = _mm_set1_epi16(static_cast<int16_t>(c));
    // With one source and one coverage, s * c + 128 and the inverse alpha are the same for
    // every pixel: d = (sc + d * inv) / 255.
    const __m128i k128 = _mm_set1_epi16(128);
    const __m128i k257 = _mm_set1_epi16(257);
    const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i ca = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(sa, cv), k128), k257);
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), ca);
    // The rounding 128 is already included, so the loop just adds d * inv. Opaque white at
    // coverage 128 gives inv = 127 and sc = 32768: over black the result is 128, over white (32768
    // + 32385) it is 255.
    const __m128i sc = _mm_add_epi16(_mm_mullo_epi16(s, cv), k128);
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = _mm_mulhi_epu16(_mm_add_epi16(sc, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv)), k257);
        const __m128i hi = _mm_mulhi_epu16(_mm_add_epi16(sc, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inv)), k257);
        // Packing lo before hi restores the pixel order. Its saturation has nothing to cut, as the
        // lanes hold at most 255.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    // The tail gives the same bits as the blocks, so a pixel's result does not depend on where it
    // falls in the run.
    for (; i < n; ++i)
        dst[i] = BlendPixel(dst[i], colour, c);
}

void SolidCovers(uint32_t* dst, int32_t n, uint32_t colour, const uint8_t* covers) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int32_t>(colour)), zero);
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i clo, chi;
        // Covers are not tested for 0 or 255. At 0 the inverse alpha is 255 and d * 255 / 255
        // rounds back to d, so uncovered pixels are rewritten unchanged.
        Covers4(covers + i, clo, chi);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = Blend2(_mm_unpacklo_epi8(d, zero), s, clo);
        const __m128i hi = Blend2(_mm_unpackhi_epi8(d, zero), s, chi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i)
        dst[i] = BlendPixel(dst[i], colour, covers[i]);
}

void ColoursConst(uint32_t* dst, int32_t n, const uint32_t* src, uint32_t c) {
    const __m128i zero = _mm_setzero_si128();
    // The coverage is spread over all lanes once, since it holds for the whole run; the sources
    // change per pixel and are widened inside the loop.
    const __m128i cv = _mm_set1_epi16(static_cast<int16_t>(c));
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i lo = Blend2(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), cv);
        const __m128i hi = Blend2(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), cv);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i)
        dst[i] = BlendPixel(dst[i], src[i], c);
}

void ColoursCovers(uint32_t* dst, int32_t n, const uint32_t* src, const uint8_t* covers) {
    const __m128i zero = _mm_setzero_si128();
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i clo, chi;
        Covers4(covers + i, clo, chi);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // The low halves of d and s hold pixels 0 and 1, which is what clo covers; chi belongs to
        // the high halves. Mixing them would shift the coverage by two pixels.
        const __m128i lo = Blend2(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), clo);
        const __m128i hi = Blend2(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), chi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i)
        dst[i] = BlendPixel(dst[i], src[i], covers[i]);
}

} // namespace sse2
// Expands to a bare if/else whose last semicolon comes from the caller. Keep it as a statement of
// its own: under an unbraced outer if, a following else would bind wrongly. The level is read on
// each use, so a switch takes effect from the next call.
#define QUILLON_DISPATCH(name, ...)          \
    if (UseSse2())                            \
        sse2::name(__VA_ARGS__);              \
    else                                      \
        scalar::name(__VA_ARGS__)
#else
// Without SSE2 the level is not consulted at all.
#define QUILLON_DISPATCH(name, ...) scalar::name(__VA_ARGS__)
#endif

void Fill(uint32_t* dst, int32_t n, uint32_t colour) {
    QUILLON_DISPATCH(Fill, dst, n, colour);
}
// coverage must stay within 0..255, as the lane arithmetic has no room for more. A count of zero
// or less writes nothing, here and in the other routines.
void SolidConst(uint32_t* dst, int32_t n, uint32_t colour, uint32_t coverage) {
    QUILLON_DISPATCH(SolidConst, dst, n, colour, coverage);
}
void SolidCovers(uint32_t* dst, int32_t n, uint32_t colour, const uint8_t* covers) {
    QUILLON_DISPATCH(SolidCovers, dst, n, colour, covers);
}
void ColoursConst(uint32_t* dst, int32_t n, const uint32_t* src, uint32_t coverage) {
    QUILLON_DISPATCH(ColoursConst, dst, n, src, coverage);
}
void ColoursCovers(uint32_t* dst, int32_t n, const uint32_t* src, const uint8_t* covers) {
    QUILLON_DISPATCH(ColoursCovers, dst, n, src, covers);
}

#undef QUILLON_DISPATCH

} // namespace blend
} // namespace quillon::toolkit::gfx
