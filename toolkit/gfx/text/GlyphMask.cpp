/*
 * Turns a glyph's coverage image into a compact mask and blends such masks onto 32-bit pixels.
 * MakeGlyphMask trims blank edges and stores one run of coverage per row, padded to an even
 * length. DrawGlyphMask sends a mask that fits inside the target to a scalar or SSE2 loop, and
 * clips the others row by row. On every path coverage goes through a 256-entry table, such as the
 * one TextGamma picks for the text colour. The padding, the mask's Reach and the SSE2 loop depend
 * on one another and have to change together.
 */
#include "toolkit/gfx/text/GlyphMask.h"

#include <cstring>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/gfx/text/GlyphCache.h"
#include "toolkit/gfx/vector/VectorBlend.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QUILLON_HAVE_SSE2 1
#endif

namespace quillon::toolkit::gfx {

TGlyphMask MakeGlyphMask(const TGlyphImage& image) {
    TGlyphMask mask;
    // The width limit comes from First and Count, which are stored in 16 bits. The size check
    // keeps the row reads below within Coverage.
    if (image.Width <= 0 || image.Height <= 0 || image.Width > 0xFFFF ||
        image.Coverage.size() != static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height))
        return mask;
    // Rows without coverage above and below are left out.
    const size_t width = static_cast<size_t>(image.Width);
    auto empty = [&](size_t y) {
        const uint8_t* row = image.Coverage.data() + y * width;
        for (size_t x = 0; x < width; ++x)
            if (row[x] != 0)
                return false;
        return true;
    };
    size_t top = 0, bottom = static_cast<size_t>(image.Height);
    while (top < bottom && empty(top))
        ++top;
    while (bottom > top && empty(bottom - 1))
        --bottom;
    if (top == bottom)
        return mask;
    mask.Left = image.Left;
    // Top moves down by the blank rows dropped, so the glyph stays in place: an image Top of -10
    // with two blank rows gives -8.
    mask.Top = image.Top + static_cast<int>(top);
    mask.Width = image.Width;
    mask.Rows.resize(bottom - top);
    size_t total = 0;
    for (size_t y = 0; y < mask.Rows.size(); ++y) {
        const uint8_t* row = image.Coverage.data() + (top + y) * width;
        size_t first = 0, end = width;
        while (first < end && row[first] == 0)
            ++first;
        while (end > first && row[end - 1] == 0)
            --end;
        TMaskRow& r = mask.Rows[y];
        // A blank row between inked ones stays in the mask with First and Count 0, because the
        // drawing loops step down one line per entry in Rows.
        r.First = static_cast<uint16_t>(end > first ? first : 0);
        r.Count = static_cast<uint16_t>(end - first);
        r.Offset = static_cast<uint32_t>(total);
        // Rounds up to an even count, 5 to 6 and 6 to 6, to match the pixels WholeSse2 writes for
        // a row.
        const size_t padded = (static_cast<size_t>(r.Count) + 1) & ~size_t{1};
        total += padded;
        // Reach is the furthest column a row touches, padding included, so it can exceed Width by
        // one. A run of 5 starting at column 2 gives 8.
        if (r.Count > 0 && static_cast<int>(first + padded) > mask.Reach)
            mask.Reach = static_cast<int>(first + padded);
    }
    if (mask.Reach == 0)
        return TGlyphMask{};
    // Zero-filled so that the padding byte after an odd run has coverage 0; the copy below writes
    // only the real Count bytes.
    mask.Covers.assign(total, 0);
    for (size_t y = 0; y < mask.Rows.size(); ++y) {
        const TMaskRow& r = mask.Rows[y];
        std::memcpy(mask.Covers.data() + r.Offset, image.Coverage.data() + (top + y) * width + r.First, r.Count);
    }
    return mask;
}

namespace {

constexpr int GammaSteps = 16;
constexpr double DarkTextPower = 1.0 / 1.43;

struct TGammaTables {
    uint8_t Values[GammaSteps][256];
    TGammaTables() {
        for (int step = 0; step < GammaSteps; ++step) {
            // The power runs from about 0.70 for the darkest text to 1 for the lightest. Coverage
            // 64 becomes 97 at step 0 and stays 64 at step 15.
            const double power = DarkTextPower + (1.0 - DarkTextPower) * step / (GammaSteps - 1);
            for (int c = 0; c < 256; ++c)
                Values[step][c] = static_cast<uint8_t>(platform::RoundHalfEven(255.0 * PowF64(c / 255.0, power)));
            // The ends are pinned: a table must map 0 to 0, or the padding pixels in WholeSse2
            // would be tinted, and full coverage must stay full.
            Values[step][0] = 0;
            Values[step][255] = 255;
        }
    }
};

// Stands in for a null gamma, so the drawing loops can look up every coverage byte without a test.
const uint8_t* Identity() {
    static const struct TIdentity {
        uint8_t Values[256];
        TIdentity() {
            for (int c = 0; c < 256; ++c)
                Values[c] = static_cast<uint8_t>(c);
        }
    } identity;
    return identity.Values;
}

} // namespace

const uint8_t* TextGamma(uint32_t rgb) {
    static const TGammaTables tables;
    // The weights add up to 256, so luma stays within 0..255; the alpha byte is ignored. Below it
    // is rounded to the nearest step: a grey of 128 gives (1920 + 127) / 255 = 8, and white gives
    // 15.
    const uint32_t luma = (((rgb >> 16) & 0xFF) * 77 + ((rgb >> 8) & 0xFF) * 150 + (rgb & 0xFF) * 29) >> 8;
    return tables.Values[(luma * (GammaSteps - 1) + 127) / 255];
}

namespace {

// The mask wholly inside the target, its top-left pixel at line.
void WholeScalar(uint8_t* line, int stride, const TGlyphMask& mask, uint32_t colour, const uint8_t* g) {
    const uint8_t* covers = mask.Covers.data();
    for (const TMaskRow& r : mask.Rows) {
        uint32_t* d = reinterpret_cast<uint32_t*>(line) + r.First;
        const uint8_t* c = covers + r.Offset;
        // Stops at Count and leaves the padding alone, as one pixel at a time needs none.
        for (int i = 0; i < r.Count; ++i)
            d[i] = blend::BlendPixel(d[i], colour, g[c[i]]);
        line += stride;
    }
}

#ifdef QUILLON_HAVE_SSE2
// Four pixels at a time, the last one or two of a row two at a time, padding included
// (coverage 0 writes every pixel back as it was). The arithmetic is blend::BlendPixel's in
// 16-bit lanes, two pixels to a register: mulhi by 257 of (v + 128) is
// (v + 128 + ((v + 128) >> 8)) >> 8 for every v that occurs. An opaque colour has the alpha
// sa = 255, and (255 c) / 255 is exactly c, so its inverse alpha is 255 - c.
template <bool Opaque>
void WholeSse2(uint8_t* line, int stride, const TGlyphMask& mask, uint32_t colour, const uint8_t* g) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i k128 = _mm_set1_epi16(128);
    const __m128i k255 = _mm_set1_epi16(255);
    const __m128i k257 = _mm_set1_epi16(257);
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int32_t>(colour)), zero);
    // Copies the alpha lane of each pixel over its four lanes, so that one multiply scales all
    // channels.
    const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    // d' = (s c + d (255 - (sa c) / 255)) / 255; 255 - x is x ^ 255 for x <= 255.
    auto blend2 = [&](__m128i d, __m128i c) {
        __m128i inv;
        if constexpr (Opaque)
            inv = _mm_xor_si128(c, k255);
        else
            inv = _mm_xor_si128(_mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(sa, c), k128), k257), k255);
        // The colour enters as s c, with no factor sa, so its channels are taken as already
        // multiplied by alpha. For an opaque colour the sum is at most 255 x 255 + 128 = 65153,
        // which fits an unsigned 16-bit lane.
        const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, c), _mm_mullo_epi16(d, inv)), k128);
        return _mm_mulhi_epu16(t, k257);
    };
    const uint8_t* covers = mask.Covers.data();
    for (const TMaskRow& r : mask.Rows) {
        uint32_t* d = reinterpret_cast<uint32_t*>(line) + r.First;
        const uint8_t* c = covers + r.Offset;
        int n = r.Count;
        // Three leftover pixels also take the four-wide step, which then covers the padding pixel.
        // A run of 7 is done as 4 + 4 and a run of 5 as 4 + 2, never past the padded length.
        for (; n > 2; n -= 4, d += 4, c += 4) {
            const int32_t word = static_cast<int32_t>(uint32_t{g[c[0]]} | uint32_t{g[c[1]]} << 8 |
                                                      uint32_t{g[c[2]]} << 16 | uint32_t{g[c[3]]} << 24);
            // Each pixel's coverage in its four lanes: pixels 0-1 in lo, 2-3 in hi.
            const __m128i cv = _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero);
            // 0x50 doubles lanes 0 and 1, and the second shuffle doubles those pairs, giving c0
            // four times and then c1 four times. 0xFA does the same for c2 and c3.
            const __m128i clo = _mm_shuffle_epi32(_mm_shufflelo_epi16(cv, 0x50), 0x50);
            const __m128i chi = _mm_shuffle_epi32(_mm_shufflelo_epi16(cv, 0xFA), 0x50);
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
            const __m128i lo = blend2(_mm_unpacklo_epi8(px, zero), clo);
            const __m128i hi = blend2(_mm_unpackhi_epi8(px, zero), chi);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
        }
        if (n > 0) { // the last one or two pixels of the row
            const int32_t pair = static_cast<int32_t>(uint32_t{g[c[0]]} | uint32_t{g[c[1]]} << 8);
            const __m128i cv = _mm_unpacklo_epi8(_mm_cvtsi32_si128(pair), zero);
            const __m128i clo = _mm_shuffle_epi32(_mm_shufflelo_epi16(cv, 0x50), 0x50);
            // Loads and stores just 8 bytes: a 16-byte access here could run past the Reach that
            // DrawGlyphMask checked.
            const __m128i px = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d));
            const __m128i lo = blend2(_mm_unpacklo_epi8(px, zero), clo);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, zero));
        }
        line += stride;
    }
}
#endif

} // namespace

void DrawGlyphMask(const TMaskTarget& target, const TGlyphMask& mask, int x, int y, uint32_t colour,
                   const uint8_t* gamma) {
    if (mask.Empty() || (colour >> 24) == 0 || !target.Pixels)
        return;
    const uint8_t* g = gamma ? gamma : Identity();
    // Widened to 64 bits before adding, so that extreme positions cannot overflow int.
    const int64_t left = int64_t{x} + mask.Left, top = int64_t{y} + mask.Top;
    const int64_t rows = mask.Height();
    const ptrdiff_t stride = target.Stride;
    // Tests Reach and not Width, since WholeSse2 also writes the padding pixels. In a target 100
    // wide, a mask with Reach 8 takes the fast path at left 92 and the clipped one at 93.
    if (left >= 0 && left + mask.Reach <= target.Width && top >= 0 && top + rows <= target.Height) {
        uint8_t* line = target.Pixels + static_cast<ptrdiff_t>(top) * stride + static_cast<ptrdiff_t>(left) * 4;
#ifdef QUILLON_HAVE_SSE2
        if (ActiveSimdLevel() >= TSimdLevel::Sse2) {
            if ((colour >> 24) == 255)
                WholeSse2<true>(line, target.Stride, mask, colour, g);
            else
                WholeSse2<false>(line, target.Stride, mask, colour, g);
            return;
        }
#endif
        WholeScalar(line, target.Stride, mask, colour, g);
        return;
    }
    // Cut by the target's edges: each row's covered run within the target's columns.
    const int64_t c0 = left < 0 ? -left : 0;
    const int64_t c1 = target.Width - left;
    const int64_t r0 = top < 0 ? -top : 0;
    const int64_t r1 = top + rows > target.Height ? target.Height - top : rows;
    if (c1 <= c0 || r1 <= r0)
        return;
    const uint8_t* covers = mask.Covers.data();
    for (int64_t row = r0; row < r1; ++row) {
        const TMaskRow& r = mask.Rows[static_cast<size_t>(row)];
        const int64_t from = r.First > c0 ? r.First : c0;
        // Uses Count without the padding, so nothing is written beyond the real run.
        const int64_t to = r.First + r.Count < c1 ? r.First + r.Count : c1;
        if (to <= from)
            continue;
        uint32_t* line = reinterpret_cast<uint32_t*>(target.Pixels + static_cast<ptrdiff_t>(top + row) * stride);
        const uint8_t* c = covers + r.Offset + (from - r.First);
        uint8_t looked[256];
        // Works in pieces that fit the stack buffer: a run of 600 is drawn as 256, 256 and 88.
        for (int64_t at = from; at < to; at += 256) {
            const int32_t n = static_cast<int32_t>(to - at < 256 ? to - at : 256);
            for (int32_t i = 0; i < n; ++i)
                looked[i] = g[c[at - from + i]];
            // left may be negative, but at is never below c0, so left + at stays at 0 or more.
            blend::SolidCovers(line + (left + at), n, colour, looked);
        }
    }
}

} // namespace quillon::toolkit::gfx
