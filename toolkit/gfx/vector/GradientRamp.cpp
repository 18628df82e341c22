#include "toolkit/gfx/vector/GradientRamp.h"

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "toolkit/gfx/core/PortableMath.h"

namespace quillon::toolkit::gfx {

namespace {

double Clamp255(double v) {
    return v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v);
}

// v * 128 to the nearest integer, halves to even, within 0 .. 255 * 128.
uint16_t Entry(double premultiplied) {
    double v = premultiplied * 128.0;
    v = v > 0.0 ? (v < 255.0 * 128.0 ? v : 255.0 * 128.0) : 0.0;
    // v + 0.5 is exact at these magnitudes, so truncating it rounds halves up; a half that went
    // up to an odd number goes back down.
    int32_t r = static_cast<int32_t>(v + 0.5);
    if (static_cast<double>(r) - v == 0.5 && (r & 1) != 0)
        --r;
    return static_cast<uint16_t>(r);
}

bool Integral(double v) {
    return v == static_cast<double>(static_cast<int64_t>(v));
}

// A straight ramp between colours of whole channel values, stepped in 32.32 fixed point. Entry
// i of n holds round(128 (X0 (n - 1) + (X1 - X0) i) / (S (n - 1))), X the premultiplied channel
// times S (255 for colour channels, 1 for alpha). No such value is ever a half (256 does not
// divide (n - 1) times an odd number for n <= 256), and none comes nearer to a half than
// 1 / (2 * 255 * 255); the fixed-point steps stray less than 1e-7 over the whole table, so they
// round every entry as the exact value does, and as the general path's formula does.
void FillStraightRamp(TGradientTable& table, int32_t first, int32_t count, int32_t lo, int32_t hi,
                      const TRampColour& from, const TRampColour& to) {
    constexpr double One = 4294967296.0; // 2^32
    const double m = count > 1 ? count - 1 : 1;
    int64_t v[4], step[4];
    const double fa = from.A, ta = to.A;
    const double x0[4] = {from.B * fa, from.G * fa, from.R * fa, fa};
    const double x1[4] = {to.B * ta, to.G * ta, to.R * ta, ta};
    for (int c = 0; c < 4; ++c) {
        const double scale = c == 3 ? 1.0 : 255.0;
        // 128 X / S + 1/2 at entry lo, and 128 (X1 - X0) / (S m) per entry.
        const double slope = count > 1 ? 128.0 * (x1[c] - x0[c]) / (scale * m) : 0.0;
        const double start = 128.0 * x0[c] / scale + 0.5 + slope * lo;
        v[c] = static_cast<int64_t>(start * One + 0.5);
        step[c] = static_cast<int64_t>(slope * One + (slope < 0 ? -0.5 : 0.5));
    }
    // Entry lo + k holds v + k step in wrapping 64-bit arithmetic, the same bits as adding the
    // step k times. It is computed from k rather than carried in four running sums on purpose:
    // GCC 12's loop vectorizer (at -O3) miscompiles four 64-bit sums stored together as 16-bit
    // fields, keeping two of them and writing those into all four channels (the alpha took
    // the green's values, the red the blue's). The loop has no undefined behaviour; it is a
    // compiler fault, and the index is the one running value here.
    const uint64_t vb = static_cast<uint64_t>(v[0]), vg = static_cast<uint64_t>(v[1]);
    const uint64_t vr = static_cast<uint64_t>(v[2]), va = static_cast<uint64_t>(v[3]);
    const uint64_t sb = static_cast<uint64_t>(step[0]), sg = static_cast<uint64_t>(step[1]);
    const uint64_t sr = static_cast<uint64_t>(step[2]), sa = static_cast<uint64_t>(step[3]);
#if defined(__SSE2__) || defined(_M_X64)
    // The same sums four channels at a time: running 64-bit sums in two registers, whose high
    // halves (each below 2^15 here) are the entries.
    // Two entries per step: the sums of entry i and of entry i + 1, each advanced by two steps.
    const __m128i sbg = _mm_set_epi64x(static_cast<int64_t>(sg), static_cast<int64_t>(sb));
    const __m128i sra = _mm_set_epi64x(static_cast<int64_t>(sa), static_cast<int64_t>(sr));
    __m128i bg = _mm_set_epi64x(static_cast<int64_t>(vg), static_cast<int64_t>(vb));
    __m128i ra = _mm_set_epi64x(static_cast<int64_t>(va), static_cast<int64_t>(vr));
    __m128i bg1 = _mm_add_epi64(bg, sbg);
    __m128i ra1 = _mm_add_epi64(ra, sra);
    const __m128i sbg2 = _mm_add_epi64(sbg, sbg);
    const __m128i sra2 = _mm_add_epi64(sra, sra);
    auto high = [](__m128i a, __m128i b) {
        return _mm_unpacklo_epi64(_mm_shuffle_epi32(a, _MM_SHUFFLE(3, 1, 3, 1)),
                                  _mm_shuffle_epi32(b, _MM_SHUFFLE(3, 1, 3, 1)));
    };
    int32_t i = lo;
    for (; i + 2 <= hi; i += 2) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&table[static_cast<size_t>(first + i)]),
                         _mm_packs_epi32(high(bg, ra), high(bg1, ra1)));
        bg = _mm_add_epi64(bg, sbg2);
        ra = _mm_add_epi64(ra, sra2);
        bg1 = _mm_add_epi64(bg1, sbg2);
        ra1 = _mm_add_epi64(ra1, sra2);
    }
    if (i < hi) {
        const __m128i last = high(bg, ra);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&table[static_cast<size_t>(first + i)]),
                         _mm_packs_epi32(last, last));
    }
    return;
#endif
    for (int32_t i = lo; i < hi; ++i) {
        const uint64_t k = static_cast<uint64_t>(i - lo);
        table[static_cast<size_t>(first + i)] = {
            static_cast<uint16_t>((vb + sb * k) >> 32), static_cast<uint16_t>((vg + sg * k) >> 32),
            static_cast<uint16_t>((vr + sr * k) >> 32), static_cast<uint16_t>((va + sa * k) >> 32)};
    }
}

} // namespace

namespace {

// The reshaping with e^(4d) - 1 computed once per ramp.
double Reshape(double x, double d, int32_t flags, double expDenominator) {
    if ((flags & rfExponential) != 0) {
        if (std::fabs(d) > 1e-9)
            x = (ExpF64(4.0 * d * x) - 1.0) / expDenominator;
    } else if (d >= 0.0) {
        x = x + d * (x * x * x - x);
    } else {
        const double y = 1.0 - x;
        x = 1.0 - (y + -d * (y * y * y - y));
    }
    if ((flags & rfSmoothed) != 0) {
        const double s = x * (2.0 - x);
        x = s * s;
    }
    return x;
}

} // namespace

double ReshapeRampPosition(double x, double d, int32_t flags) {
    return Reshape(x, d, flags, ExpF64(4.0 * d) - 1.0);
}

TRampColour TRampColour::FromColour(uint32_t c) {
    return {static_cast<double>(c & 255), static_cast<double>((c >> 8) & 255), static_cast<double>((c >> 16) & 255),
            static_cast<double>(c >> 24)};
}

void FillRamp(TGradientTable& table, int32_t first, int32_t count, const TRampColour& from, const TRampColour& to,
              double curvature, int32_t flags) {
    // The ramp keeps its length; entries that fall outside the table are left out.
    const int32_t lo = first < 0 ? -first : 0;
    const int32_t hi = first + count > 256 ? 256 - first : count;
    if (count <= 0 || hi <= lo)
        return;
    if (curvature == 0.0 && (flags & rfSmoothed) == 0 && Integral(from.B) && Integral(from.G) &&
        Integral(from.R) && Integral(from.A) && Integral(to.B) && Integral(to.G) && Integral(to.R) &&
        Integral(to.A)) {
        FillStraightRamp(table, first, count, lo, hi, from, to);
        return;
    }
    // Premultiplied ends.
    const double fa = from.A / 255.0, ta = to.A / 255.0;
    const double f[4] = {from.B * fa, from.G * fa, from.R * fa, from.A};
    const double t[4] = {to.B * ta, to.G * ta, to.R * ta, to.A};
    const double step = count > 1 ? 1.0 / (count - 1) : 0.0;
    const double expDenominator = ExpF64(4.0 * curvature) - 1.0;
    for (int32_t i = lo; i < hi; ++i) {
        const double x = Reshape(i * step, curvature, flags, expDenominator);
        TGradientEntry& e = table[static_cast<size_t>(first + i)];
        e.B = Entry(f[0] + (t[0] - f[0]) * x);
        e.G = Entry(f[1] + (t[1] - f[1]) * x);
        e.R = Entry(f[2] + (t[2] - f[2]) * x);
        e.A = Entry(f[3] + (t[3] - f[3]) * x);
    }
}

void SetGradientRamp(TVectorRenderer& renderer, uint32_t a, uint32_t b, double curvature, int32_t flags,
                     TPaintTarget which) {
    FillRamp(renderer.GradientTable(which), 0, 256, TRampColour::FromColour(a), TRampColour::FromColour(b), curvature,
             flags);
}

void SetGradientRamp3(TVectorRenderer& renderer, uint32_t a, uint32_t b, uint32_t c, int32_t split,
                      double curvature1, double curvature2, int32_t flags, TPaintTarget which) {
    split = split < 0 ? 0 : (split > 256 ? 256 : split);
    TGradientTable& table = renderer.GradientTable(which);
    FillRamp(table, 0, split, TRampColour::FromColour(a), TRampColour::FromColour(b), curvature1, flags);
    FillRamp(table, split, 256 - split, TRampColour::FromColour(b), TRampColour::FromColour(c), curvature2, flags);
}

void SetBrightnessRamp(TVectorRenderer& renderer, uint32_t colour, double p, double q, double curvature,
                       int32_t flags, TPaintTarget which) {
    const TRampColour base = TRampColour::FromColour(colour);
    const TRampColour from{Clamp255(base.B + p), Clamp255(base.G + p), Clamp255(base.R + p), base.A};
    const TRampColour to{Clamp255(base.B + q), Clamp255(base.G + q), Clamp255(base.R + q), base.A};
    FillRamp(renderer.GradientTable(which), 0, 256, from, to, curvature, flags);
}

} // namespace quillon::toolkit::gfx
