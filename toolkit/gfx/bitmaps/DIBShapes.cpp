// TDIB: the antialiased rasterisers of simple shapes (discs, rings, fractional rectangles,
// thick lines, glows).
//
// Each shape computes a weight 0..256 for every pixel of its bounding box, row by row, and
// hands the row to PlotRowCoverage, which applies the colour in the current blend mode
// (weight 256 gives the colour itself, 0 leaves the pixel). Coverage is single-precision
// float arithmetic in a fixed order and weights are rounded to the nearest integer with
// halves to even; the only transcendental functions are our own (PortableMath.h), so every
// compiler gives the same weights. Row buffers live on the stack: a shape allocates nothing.
#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/bitmaps/CoverageRows.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/EdgeGamma.h"
#include "toolkit/gfx/core/PortableMath.h"

namespace quillon::toolkit::gfx {

namespace {

constexpr int32_t Chunk = 256; // pixels per row buffer

// N(v): the nearest integer, halves to even, of a float; inline for the pixel range (per
// row it runs several times), the platform's rounding beyond it.
inline int32_t N(float v) {
    if (!(v > -1.0e9f && v < 1.0e9f)) return platform::RoundHalfEven(double(v));
    int32_t w = int32_t(v); // towards zero; exact where v is whole
    if (float(w) > v) --w;  // the floor
    const float fraction = v - float(w); // exact: w and v are within one unit
    if (fraction > 0.5f || (fraction == 0.5f && (w & 1))) ++w;
    return w;
}

inline uint16_t Weight(float v) { return RoundWeight(v); }

// The box (N(cx - e) + 1, N(cy - e) + 1, N(cx + e), N(cy + e)) cut to the clip.
TRect RoundBox(float left, float top, float right, float bottom, const TRect& clip) {
    return CommonPart(TRect{N(left) + 1, N(top) + 1, N(right), N(bottom)}, clip);
}

// Calls weightOf(x, y) for every pixel of the box and plots the rows.
template <class F>
void PlotBox(TDIB& dib, const TRect& box, uint32_t colour, F weightOf) {
    uint16_t weights[Chunk];
    for (int32_t y = box.Top; y < box.Bottom; ++y) {
        for (int32_t x0 = box.Left; x0 < box.Right; x0 += Chunk) {
            const int32_t n = std::min(Chunk, box.Right - x0);
            bool any = false;
            for (int32_t i = 0; i < n; ++i) {
                weights[i] = weightOf(x0 + i, y);
                any |= weights[i] != 0;
            }
            if (any) dib.PlotRowCoverage(x0, y, weights, n, colour);
        }
    }
}

// The coverage of the disc and ring rule for one pixel (the patterned ring's radial part).
float CircleCoverage(const TCircleRule& rule, float dy2, float dx2) {
    float k = std::min(1.0f, (rule.R2 - dy2 - dx2) * rule.K);
    if (k <= 0.0f) return 0.0f;
    if (rule.Ring) {
        const float ki = std::min(1.0f, (dx2 + dy2 - rule.H2) * rule.KH);
        k = ki > 0.0f ? k * ki : 0.0f;
    }
    return k;
}

inline float Sq(float v) { return v * v; }

} // namespace

void TDIB::FillCircle(float cx, float cy, float inner, float radius, uint32_t colour, float alpha) {
    if (!(radius > 0.0f) || !(alpha > 0.0f) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius) ||
        !PrepareDraw())
        return;
    const float e = radius + 0.5f;
    const TRect box = RoundBox(cx - e, cy - e, cx + e, cy + e, FClipRect);
    if (box.IsEmpty()) return;
    const TCircleRule cov(inner, radius, alpha);
    uint16_t weights[Chunk];
    if (inner != 0.0f && inner * 1.25f <= radius) {
        // Per-pixel method: every pixel of the box.
        for (int32_t y = box.Top; y < box.Bottom; ++y) {
            const float dy2 = Sq(float(y) - cy);
            for (int32_t x0 = box.Left; x0 < box.Right; x0 += Chunk) {
                const int32_t n = std::min(Chunk, box.Right - x0);
                CircleRowWeights(cov, cx, dy2, x0, n, weights);
                CoverRow(x0, y, weights, n, colour);
            }
        }
        return;
    }
    // Span method: coverage at the edges only, the inside of a disc filled at once. A small
    // box puts the inside into the row buffer with the solid weight and plots each row once
    // (the same bytes as a fill in every mode but BlendChannel, whose fill rounds
    // differently); larger discs fill the inside with FillRect, which is faster per pixel.
    const float ri = cov.Ring ? std::max(inner - 1.0f, 1.0f / 1024.0f) : radius - 1.0f;
    const float ri2 = ri * ri;
    const int32_t solid = N(alpha * 256.0f);
    const int32_t mid = std::min(box.Right, std::max(box.Left, N(cx)));
    const bool oneRow = box.Width() <= 64 && FBlendMode != BlendChannel;
    auto edge = [&](int32_t from, int32_t to, int32_t y, float dy2) {
        for (int32_t x0 = from; x0 < to; x0 += Chunk) {
            const int32_t n = std::min(Chunk, to - x0);
            CircleRowWeights(cov, cx, dy2, x0, n, weights);
            CoverRow(x0, y, weights, n, colour);
        }
    };
    for (int32_t y = box.Top; y < box.Bottom; ++y) {
        const float dy2 = Sq(float(y) - cy);
        const float xo = std::sqrt(std::max(0.0f, cov.R2 - dy2)) + 0.5f;
        const float xi = std::sqrt(std::max(0.0f, ri2 - dy2)) - 0.5f;
        const int32_t leftFrom = std::max(box.Left, N(cx - xo));
        const int32_t leftTo = std::min(mid, N(cx - xi) + 1);
        const int32_t rightFrom = std::max(mid, N(cx + xi));
        const int32_t rightTo = std::min(box.Right, N(cx + xo) + 1);
        const int32_t insideFrom = std::max(leftTo, box.Left), insideTo = std::min(rightFrom, box.Right);
        const bool inside = !cov.Ring && insideFrom < insideTo;
        if (oneRow) {
            const int32_t from = leftFrom < leftTo ? leftFrom : inside ? insideFrom : rightFrom;
            const int32_t to = rightFrom < rightTo ? rightTo : inside ? insideTo : leftTo;
            if (from >= to) continue;
            std::fill(weights, weights + (to - from), uint16_t(0));
            if (leftFrom < leftTo) CircleRowWeights(cov, cx, dy2, leftFrom, leftTo - leftFrom, weights + (leftFrom - from));
            if (inside) std::fill(weights + (insideFrom - from), weights + (insideTo - from), uint16_t(solid));
            if (rightFrom < rightTo)
                CircleRowWeights(cov, cx, dy2, rightFrom, rightTo - rightFrom, weights + (rightFrom - from));
            CoverRow(from, y, weights, to - from, colour);
            continue;
        }
        edge(leftFrom, leftTo, y, dy2);
        edge(rightFrom, rightTo, y, dy2);
        if (inside) FillPrepared({insideFrom, y, insideTo, y + 1}, colour, solid);
    }
}

void TDIB::FillCircleLCD(float cx, float cy, float inner, float radius, uint32_t colour, float alpha) {
    const int32_t channel = FChannel;
    SetBlendMode(BlendChannel);
    static constexpr float Offsets[3] = {-1.0f / 3.0f, 0.0f, 1.0f / 3.0f};
    for (int32_t k = 0; k < 3; ++k) {
        FChannel = k;
        FillCircle(cx + Offsets[k], cy, inner, radius, colour, alpha);
    }
    FChannel = channel;
    SetBlendMode(BlendNormal);
}

void TDIB::FillRectF(const TRectF& rect, uint32_t colour, int32_t alpha256, int32_t gamma) {
    if (alpha256 <= 0 || !(rect.Right > rect.Left) || !(rect.Bottom > rect.Top) || !PrepareDraw()) return;
    // Each edge to 1/256 pixel, taken down: pixel n div 256, fraction n mod 256.
    auto edge = [](float v, int32_t& pixel, int32_t& fraction) {
        const double n = std::clamp<double>(double(v) * 256.0 - 0.4999999701976776, -1073741824.0, 1073741824.0);
        const int32_t q = platform::RoundHalfEven(n);
        pixel = q >> 8;
        fraction = q & 255;
    };
    int32_t L, T, R, B, fL, fT, fR, fB;
    edge(rect.Left, L, fL);
    edge(rect.Top, T, fT);
    edge(rect.Right, R, fR);
    edge(rect.Bottom, B, fB);
    int32_t cL = 255 - fL, cT = 255 - fT, cR = fR, cB = fB;
    if (R < L + 1) {
        cL = (cL + cR) & 255;
        cR = 0;
    }
    if (B < T + 1) {
        cT = (cT + cB) & 255;
        cB = 0;
    }
    FillPrepared({L + 1, T + 1, R, B}, colour, alpha256);
    const std::array<int32_t, 257>& G = EdgeGammaTable(gamma);
    const int32_t a = std::min(alpha256, 256);
    auto weight = [&](int32_t c) { return G[size_t(c)] * a / 256; };
    const TRect clip = FClipRect;
    const bool topInside = T >= clip.Top && T < clip.Bottom;
    const bool bottomInside = B >= clip.Top && B < clip.Bottom;
    auto corner = [&](int32_t x, int32_t y, int32_t w) {
        const uint16_t one = uint16_t(std::min(w, 256));
        if (one > 0) CoverRow(x, y, &one, 1, colour);
    };
    auto column = [&](int32_t x, int32_t c) {
        if (x < clip.Left || x >= clip.Right) return;
        FillPrepared({x, T + 1, x + 1, B}, colour, weight(c));
        if (topInside) corner(x, T, weight((c * cT) >> 8));
        if (bottomInside) corner(x, B, weight((c * cB) >> 8));
    };
    column(L, cL);
    column(R, cR);
    if (topInside) FillPrepared({L + 1, T, R, T + 1}, colour, weight(cT));
    if (bottomInside) FillPrepared({L + 1, B, R, B + 1}, colour, weight(cB));
}

void TDIB::DrawLineAA(float x1, float y1, float x2, float y2, float hw, uint32_t colour, float alpha, uint32_t caps) {
    if (!(hw > 0.0f) || !(alpha > 0.0f) || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) ||
        !std::isfinite(y2) || !std::isfinite(hw) || !PrepareDraw())
        return;
    if (caps != 0) {
        const float dx = x2 - x1, dy = y2 - y1;
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len > 0.0f) {
            const uint32_t startIn = (caps >> 8) & 0xFF, endIn = (caps >> 24) & 0xFF;
            const float ux = dx / len, uy = dy / len;
            if (startIn != 0) {
                const float m = std::min(len / 2.0f, hw * float(startIn) / 255.0f);
                x1 += ux * m;
                y1 += uy * m;
            }
            if (endIn != 0) {
                const float m = std::min(len / 2.0f, hw * float(endIn) / 255.0f);
                x2 -= ux * m;
                y2 -= uy * m;
            }
        }
    }
    const float g = hw + 0.5f;
    const TRect box = RoundBox(std::min(x1, x2) - g, std::min(y1, y2) - g, std::max(x1, x2) + g,
                               std::max(y1, y2) + g, FClipRect);
    if (box.IsEmpty()) return;
    const float dx = x2 - x1, dy = y2 - y1;
    const float len2 = dx * dx + dy * dy;
    const float W = alpha * 256.0f;
    const bool horizontal = std::fabs(dy) <= 1.0f / 65536.0f;
    float L = 0, s = 0;
    if (!horizontal) {
        // hw / |sin theta| with |sin theta| = |dy| / length.
        L = hw * std::sqrt(len2) / std::fabs(dy);
        s = dx / dy;
    }
    uint16_t weights[Chunk];
    for (int32_t y = box.Top; y < box.Bottom; ++y) {
        int32_t from = box.Left, to = box.Right;
        if (!horizontal) {
            const float start = x1 - L + (float(y) - y1) * s + 0.5f;
            const float span = 2.0f * L - 1.0f;
            if (!std::isfinite(start) || !std::isfinite(span)) continue;
            // The candidates of the row: N(start) and the N(span) + 2 pixels from there.
            const int32_t first = N(std::clamp(start, -1.0e9f, 1.0e9f));
            from = std::max(from, first);
            to = int32_t(std::min<int64_t>(to, int64_t(first) + N(std::min(span, 1.0e9f)) + 2));
        }
        const float py = float(y);
        for (int32_t x0 = from; x0 < to; x0 += Chunk) {
            const int32_t n = std::min(Chunk, to - x0);
            for (int32_t i = 0; i < n; ++i) {
                const float vx = float(x0 + i) - x1, vy = py - y1;
                float d2;
                const float t = len2 > 0.0f ? (vx * dx + vy * dy) / len2 : 0.0f;
                if (t <= 0.0f) {
                    d2 = vx * vx + vy * vy;
                } else if (t >= 1.0f) {
                    const float ex = float(x0 + i) - x2, ey = py - y2;
                    d2 = ex * ex + ey * ey;
                } else {
                    const float qx = vx - t * dx, qy = vy - t * dy;
                    d2 = qx * qx + qy * qy;
                }
                weights[i] = Weight(std::min(W, (hw - std::sqrt(d2)) * W));
            }
            PlotRowCoverage(x0, y, weights, n, colour);
        }
    }
}

void TDIB::GlowRing(float cx, float cy, float inner, float radius, uint32_t colour, float alpha, float curve) {
    const float h = radius - inner;
    if (!(h > 0.0f) || !(alpha > 0.0f) || !(curve > -1.0f) || !std::isfinite(radius) || !PrepareDraw()) return;
    const float e = radius + 0.5f;
    const TRect box = RoundBox(cx - e, cy - e, cx + e, cy + e, FClipRect);
    if (box.IsEmpty()) return;
    const double lnBase = LogF64(double(curve) + 1.0);
    const float W = alpha * 256.0f;
    PlotBox(*this, box, colour, [&](int32_t x, int32_t y) {
        const float d = std::sqrt(Sq(float(x) - cx) + Sq(float(y) - cy));
        const float ci = std::min(1.0f, d - (inner - 1.0f));
        if (ci <= 0.0f) return uint16_t(0);
        const float t = 1.0f - (d - inner) / h;
        float profile = curve == 0.0f ? t : float((ExpF64(double(t) * lnBase) - 1.0) / double(curve));
        profile = std::min(1.0f, profile);
        return Weight(ci * profile * W);
    });
}

void TDIB::FadeRing(float cx, float cy, float inner, float radius, uint32_t colour, float alpha, bool sharp) {
    const float width = radius - inner;
    if (!(width > 0.0f) || !(alpha > 0.0f) || !std::isfinite(radius) || !PrepareDraw()) return;
    const float h = radius + 0.5f;
    const TRect box = RoundBox(cx - h, cy - h, cx + h, cy + h, FClipRect);
    if (box.IsEmpty()) return;
    const float W = alpha * 256.0f;
    PlotBox(*this, box, colour, [&](int32_t x, int32_t y) {
        const float d = std::sqrt(Sq(float(x) - cx) + Sq(float(y) - cy));
        const float edge = std::min(1.0f, radius - d);
        // Inside the inner radius the ramp stays at 0 (also when it is raised to a power).
        float t = std::max(0.0f, (d - inner) / width);
        if (sharp) t = (t * t) * (t * t);
        return Weight(t * edge * W);
    });
}

void TDIB::GlowEllipse(float cx, float cy, float radius, float aspect, uint32_t colour, float alpha, float curve) {
    if (!(radius > 0.0f) || !(aspect > 0.0f) || !(alpha > 0.0f) || !(curve > -1.0f) || !std::isfinite(radius) ||
        !std::isfinite(aspect) || !PrepareDraw())
        return;
    const float ry = radius * aspect;
    const TRect box = RoundBox(cx - radius - 0.5f, cy - ry - 0.5f, cx + radius + 0.5f, cy + ry + 0.5f, FClipRect);
    if (box.IsEmpty()) return;
    const double lnBase = curve != 0.0f ? LogF64(double(curve) + 1.0) : 0.0;
    const float W = alpha * 256.0f;
    PlotBox(*this, box, colour, [&](int32_t x, int32_t y) {
        const float s = std::sqrt(Sq(float(x) - cx) + Sq((float(y) - cy) / aspect)) / radius;
        float p = curve != 0.0f ? float((ExpF64(double(1.0f - s) * lnBase) - 1.0) / double(curve)) : 1.0f - s;
        p = std::min(1.0f, p);
        return Weight(p * W);
    });
}

void TDIB::FillPatternRing(float cx, float cy, float inner, float radius, uint32_t colour, float alpha, int32_t kind,
                           int32_t repeats, float phase) {
    if (!(radius > 0.0f) || !(alpha > 0.0f) || !std::isfinite(radius) || !std::isfinite(phase) || !PrepareDraw())
        return;
    const float e = radius + 0.5f;
    const TRect box = RoundBox(cx - e, cy - e, cx + e, cy + e, FClipRect);
    if (box.IsEmpty()) return;
    const TCircleRule cov(inner, radius, alpha);
    const int32_t n = std::clamp(repeats, 0, 4096);
    // The pattern at angle a is Re(e^(i n (a - 2 pi phase))); the phase as a unit complex number.
    const double pc = CosPiF64(2.0 * double(n) * double(phase)), ps = -SinPiF64(2.0 * double(n) * double(phase));
    PlotBox(*this, box, colour, [&](int32_t x, int32_t y) {
        const float dx = float(x) - cx, dy = float(y) - cy;
        const float radial = CircleCoverage(cov, dy * dy, dx * dx);
        if (radial <= 0.0f) return uint16_t(0);
        const double d = std::sqrt(double(dx) * dx + double(dy) * dy);
        float angular = 1.0f;
        if (n > 0) {
            double c = 0.0;
            if (d > 0.0) {
                // (dx + i dy)^n / d^n by repeated squaring: cos and sin of n a without trigonometry.
                double zr = dx / d, zi = dy / d, rr = 1.0, ri = 0.0;
                for (int32_t k = n; k > 0; k >>= 1) {
                    if (k & 1) {
                        const double t = rr * zr - ri * zi;
                        ri = rr * zi + ri * zr;
                        rr = t;
                    }
                    const double t = zr * zr - zi * zi;
                    zi = 2.0 * zr * zi;
                    zr = t;
                }
                c = rr * pc - ri * ps;
            }
            if (kind == rpSegments) {
                // Near a side of a segment c changes by n per radian, so c * d / n is the
                // distance to that side in pixels.
                angular = float(std::clamp(0.5 + c * d / double(n), 0.0, 1.0));
            } else {
                angular = float((1.0 + c) * 0.5);
            }
        }
        return Weight(radial * angular * cov.W);
    });
}

} // namespace quillon::toolkit::gfx
