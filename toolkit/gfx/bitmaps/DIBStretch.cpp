// TDIB::StretchTo: resampled scaling with nearest neighbour, super-sampling and Lanczos.
//
// Geometry: pixels are unit squares, pixel x covering [x, x + 1) with its centre at
// x + 0.5. Destination x maps to source u = (x - xShift) / xFactor (drawing coordinates of
// both bitmaps), so a destination pixel's centre samples the source at
// (x + 0.5 - xShift) / xFactor. A destination pixel is written only when that point lies in
// the source rectangle; every read stays inside the source rectangle (edge pixels repeat).
//
// Filters, separable, per axis: nearest takes the source pixel under the centre;
// super-sampling averages the source pixels under the destination pixel's footprint,
// weighted by overlap; Lanczos uses the 3-lobed Lanczos window, widened by 1 / factor when
// shrinking so it does not alias. Weights are quantised to 14-bit integers per destination
// pixel (each set sums to exactly 16384) and the rest of the arithmetic is integer, so
// every compiler gives the same bytes; the sine comes from PortableMath.h.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/PortableMath.h"

namespace quillon::toolkit::gfx {

namespace {

constexpr int32_t WeightBits = 14;
constexpr int32_t WeightOne = 1 << WeightBits;

enum class TFilter { Nearest, Super, Lanczos };

// The contributions to each destination pixel along one axis, in source bitmap indexes.
struct TAxis {
    int32_t First = 0; // first destination index written
    int32_t Count = 0; // destination pixels written
    std::vector<int32_t> Offset; // Count + 1 offsets into Index / Weight
    std::vector<int32_t> Index;
    std::vector<int32_t> Weight;
    int32_t SrcMin = 0, SrcMax = 0; // source indexes read, inclusive
};

double Lanczos3(double t) {
    if (t == 0.0) return 1.0;
    if (t <= -3.0 || t >= 3.0) return 0.0;
    // sinc(t) * sinc(t / 3) = 3 sin(pi t) sin(pi t / 3) / (pi^2 t^2)
    constexpr double Pi2 = 9.8696044010893586188;
    return 3.0 * SinPiF64(t) * SinPiF64(t / 3.0) / (Pi2 * t * t);
}

void Quantise(std::vector<double>& w, std::vector<int32_t>& out) {
    double sum = 0;
    for (double v : w) sum += v;
    if (sum == 0) sum = 1;
    int32_t total = 0;
    size_t largest = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        const int32_t q = int32_t(std::floor(w[i] / sum * WeightOne + 0.5));
        out.push_back(q);
        total += q;
        if (std::fabs(w[i]) > std::fabs(w[largest])) largest = i;
    }
    out[out.size() - w.size() + largest] += WeightOne - total;
}

// dest pixels [d0, d1) (drawing coordinates) against source [s0, s1) (drawing coordinates,
// `origin` added for bitmap indexes).
TAxis BuildAxis(int32_t d0, int32_t d1, int32_t s0, int32_t s1, int32_t origin, double factor, double shift,
                TFilter filter) {
    TAxis axis;
    axis.SrcMin = INT32_MAX;
    axis.SrcMax = INT32_MIN;
    // The destination pixels whose centre maps into [s0, s1).
    int32_t first = d1, last = d0 - 1;
    for (int32_t x = d0; x < d1; ++x) {
        const double u = (double(x) + 0.5 - shift) / factor;
        if (u >= double(s0) && u < double(s1)) {
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    if (last < first) return axis;
    axis.First = first;
    axis.Count = last - first + 1;
    axis.Offset.push_back(0);
    // A window wider than the source only folds more taps onto its edge pixels: stop there,
    // so an absurd shrink factor cannot make the loops below run for ever.
    const double scale = std::min(std::max(1.0, 1.0 / factor), double(s1 - s0) + 1.0);
    std::vector<double> w;
    for (int32_t x = first; x <= last; ++x) {
        w.clear();
        int32_t from = 0;
        const double u = (double(x) + 0.5 - shift) / factor;
        if (filter == TFilter::Nearest) {
            from = std::clamp(int32_t(std::floor(u)), s0, s1 - 1);
            w.push_back(1.0);
        } else if (filter == TFilter::Super) {
            const double a = std::max(double(s0), (double(x) - shift) / factor);
            const double b = std::min(double(s1), (double(x) + 1.0 - shift) / factor);
            from = std::clamp(int32_t(std::floor(a)), s0, s1 - 1);
            const int32_t to = std::clamp(int32_t(std::ceil(b)) - 1, from, s1 - 1);
            for (int32_t i = from; i <= to; ++i)
                w.push_back(std::max(0.0, std::min(b, double(i + 1)) - std::max(a, double(i))));
            if (b <= a) w.assign(1, 1.0);
        } else {
            const int32_t lo = int32_t(std::floor(u - 3.0 * scale));
            const int32_t hi = int32_t(std::ceil(u + 3.0 * scale));
            // Taps outside the source rectangle read its edge pixel: fold them onto it.
            from = std::clamp(lo, s0, s1 - 1);
            const int32_t to = std::clamp(hi, s0, s1 - 1);
            w.assign(size_t(to - from + 1), 0.0);
            for (int32_t i = lo; i <= hi; ++i)
                w[size_t(std::clamp(i, s0, s1 - 1) - from)] += Lanczos3((double(i) + 0.5 - u) / scale);
        }
        Quantise(w, axis.Weight);
        for (size_t i = 0; i < w.size(); ++i) axis.Index.push_back(from + int32_t(i) + origin);
        axis.SrcMin = std::min(axis.SrcMin, from + origin);
        axis.SrcMax = std::max(axis.SrcMax, from + int32_t(w.size()) - 1 + origin);
        axis.Offset.push_back(int32_t(axis.Weight.size()));
    }
    return axis;
}

TFilter FilterOf(int32_t interpolation) {
    switch (interpolation & 0xFFFF) {
    case InterNearest: return TFilter::Nearest;
    case InterSuper: return TFilter::Super;
    default: return TFilter::Lanczos;
    }
}

// The separable filter: a horizontal pass over every source row read, kept at 8 bits more
// than a byte, then a vertical pass rounded back to bytes. Both passes are integer: weights
// sum to 2^14, so the vertical sums stay within 32 bits (|weights| sum to below 1.3).
template <int Bpp, class TRow>
void Filter(const TAxis& ax, const TAxis& ay, TRow srcRow, TDIB& dest) {
    const int32_t rows = ay.SrcMax - ay.SrcMin + 1;
    const size_t rowLen = size_t(ax.Count) * Bpp;
    std::vector<int32_t> h(size_t(rows) * rowLen);
    for (int32_t r = 0; r < rows; ++r) {
        const uint8_t* s = srcRow(ay.SrcMin + r);
        int32_t* out = h.data() + size_t(r) * rowLen;
        for (int32_t i = 0; i < ax.Count; ++i) {
            int32_t acc[Bpp] = {};
            for (int32_t k = ax.Offset[size_t(i)]; k < ax.Offset[size_t(i) + 1]; ++k) {
                const int32_t w = ax.Weight[size_t(k)];
                const uint8_t* p = s + size_t(ax.Index[size_t(k)]) * Bpp;
                for (int c = 0; c < Bpp; ++c) acc[c] += w * int32_t(p[c]);
            }
            for (int c = 0; c < Bpp; ++c) out[size_t(i) * Bpp + size_t(c)] = (acc[c] + (1 << 5)) >> 6;
        }
    }
    std::vector<int32_t> acc(rowLen);
    for (int32_t j = 0; j < ay.Count; ++j) {
        std::fill(acc.begin(), acc.end(), 0);
        for (int32_t k = ay.Offset[size_t(j)]; k < ay.Offset[size_t(j) + 1]; ++k) {
            const int32_t w = ay.Weight[size_t(k)];
            const int32_t* in = h.data() + size_t(ay.Index[size_t(k)] - ay.SrcMin) * rowLen;
            for (size_t i = 0; i < rowLen; ++i) acc[i] += w * in[i];
        }
        uint8_t* d = dest.PixelAddress(ax.First, ay.First + j);
        constexpr int32_t Shift = WeightBits + 8, Half = 1 << (Shift - 1);
        for (size_t i = 0; i < rowLen; ++i) d[i] = uint8_t(std::clamp((acc[i] + Half) >> Shift, 0, 255));
    }
}

} // namespace

void TDIB::StretchTo(TDIB& dest, const TRect& destRect, const TRect& srcRect, double xFactor, double yFactor,
                     double xShift, double yShift, int32_t interpolation) const {
    const int32_t bits = BitCount();
    if (bits != dest.BitCount() || (bits != 8 && bits != 24 && bits != 32)) return;
    if (!(xFactor > 0) || !(yFactor > 0) || !std::isfinite(xFactor) || !std::isfinite(yFactor) ||
        !std::isfinite(xShift) || !std::isfinite(yShift))
        return;
    // The source rectangle cut to the bitmap, in drawing coordinates.
    const TRect src = CommonPart(srcRect, TRect{0, 0, Width(), Height()}.Moved(-FOrigin.X, -FOrigin.Y));
    TRect dst = destRect;
    if (src.IsEmpty() || !dest.ClipRectangle(dst)) return;

    if (interpolation & (InterZeroBorder | InterReplicateBorder)) {
        // A copy of the area with 3 pixels of border, the shifts moved so nothing moves.
        TDIB framed = CreateSized(src.Width() + 6, src.Height() + 6, bits, TImageKind::MemoryImage);
        CopyBytesTo(framed, 3, 3, src);
        if (interpolation & InterReplicateBorder) {
            TDIB inner = CreateSized(src.Width(), src.Height(), bits, TImageKind::MemoryImage);
            CopyBytesTo(inner, 0, 0, src);
            inner.Extend({3, 3, 3, 3}, exReplicate, 0);
            framed = inner;
        }
        framed.StretchTo(dest, destRect, {0, 0, framed.Width(), framed.Height()}, xFactor, yFactor,
                         xShift + (src.Left - 3) * xFactor, yShift + (src.Top - 3) * yFactor,
                         interpolation & ~(InterZeroBorder | InterReplicateBorder));
        return;
    }

    const TFilter filter = FilterOf(interpolation);
    const TAxis ax = BuildAxis(dst.Left, dst.Right, src.Left, src.Right, FOrigin.X, xFactor, xShift, filter);
    const TAxis ay = BuildAxis(dst.Top, dst.Bottom, src.Top, src.Bottom, FOrigin.Y, yFactor, yShift, filter);
    if (ax.Count == 0 || ay.Count == 0 || !dest.PrepareDraw()) return;
    FImage->DecodeRle();
    const int32_t bpp = bits / 8;
    // A copy of the source rows read when the destination shares the pixels.
    const bool alias = FImage->Pixels() == dest.Image().Pixels();
    std::vector<uint8_t> saved;
    if (alias) saved.assign(FImage->Pixels(), FImage->Pixels() + FImage->SizeBytes());
    auto srcRow = [&](int32_t y) -> const uint8_t* {
        return alias ? saved.data() + intptr_t(y) * Stride() : FImage->Row(y);
    };

    if (filter == TFilter::Nearest) {
        for (int32_t j = 0; j < ay.Count; ++j) {
            const uint8_t* s = srcRow(ay.Index[size_t(j)]);
            uint8_t* d = dest.PixelAddress(ax.First, ay.First + j);
            for (int32_t i = 0; i < ax.Count; ++i)
                std::memcpy(d + size_t(i) * size_t(bpp), s + size_t(ax.Index[size_t(i)]) * size_t(bpp), size_t(bpp));
        }
        return;
    }

    switch (bpp) {
    case 4: Filter<4>(ax, ay, srcRow, dest); break;
    case 3: Filter<3>(ax, ay, srcRow, dest); break;
    default: Filter<1>(ax, ay, srcRow, dest); break;
    }
}

} // namespace quillon::toolkit::gfx
