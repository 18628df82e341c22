/*
 * Turns positions and times into displayed positions and speeds by arithmetic alone. The free
 * functions depend on nothing but their arguments, while the two structs carry state between
 * calls. A glide computes its coefficient first, then takes one Step per frame until Settled finds
 * both stages near the target. A drag feeds its positions to Record, and Velocity reads those
 * samples at the release.
 */
#include "toolkit/controls/scrollers/ScrollerMotion.h"

#include <algorithm>
#include <cmath>

#include "toolkit/gfx/core/PortableMath.h"

namespace quillon::toolkit::controls {

namespace {
constexpr double HalfPi = 1.5707963267948966;
constexpr double SixthPi = 0.52359877559829887;
constexpr double Sqrt3 = 1.7320508075688772;
constexpr double TanTwelfthPi = 0.26794919243112270;
} // namespace

double PortableArctan(double x) {
    if (std::isnan(x)) return x;
    const bool negative = x < 0;
    double a = negative ? -x : x;
    double offset = 0;
    bool complement = false;
    if (a > 1) {
        if (std::isinf(a)) return negative ? -HalfPi : HalfPi;
        a = 1 / a;
        complement = true;
    }
    if (a > TanTwelfthPi) {
        // Uses arctan(a) = pi/6 + arctan((a sqrt3 - 1) / (a + sqrt3)). For a = 1 the fraction is
        // 0.268, or tan(pi/12), and pi/6 + pi/12 gives pi/4.
        a = (a * Sqrt3 - 1) / (a + Sqrt3);
        offset = SixthPi;
    }
    // |a| <= tan(pi/12) ~ 0.268: 12 terms bring the error below 1e-17.
    const double a2 = a * a;
    double term = a, sum = 0;
    for (int32_t k = 0; k < 12; ++k) {
        sum += term / double(2 * k + 1) * ((k & 1) ? -1.0 : 1.0);
        term *= a2;
    }
    double r = sum + offset;
    if (complement) r = HalfPi - r;
    return negative ? -r : r;
}

double ElasticShown(double v, double lo, double hi, double moveMin, double moveMax) {
    v = std::clamp(v, lo, std::max(lo, hi));
    if (v < moveMin) {
        const double m = moveMin - lo;
        if (m > 0) return moveMin - PortableArctan(4 * (moveMin - v) / m) * 0.125 * m;
    } else if (v > moveMax) {
        const double m = hi - moveMax;
        if (m > 0) return moveMax + PortableArctan(4 * (v - moveMax) / m) * 0.125 * m;
    }
    return v;
}

double TGlideStages::Coefficient(int32_t smoothingTime, int32_t smoothingFactor, int32_t frameInterval, int32_t frames) {
    const double tau = std::max(1.0, std::fabs(double(smoothingTime)) * smoothingFactor / (256.0 * std::max(1, frameInterval)));
    return 1 - gfx::ExpF64(-5.0 * std::max(1, frames) / tau);
}

double TGlideStages::Step(double target, double k) {
    Stage1 += (target - Stage1) * k;
    // Stage2 follows the Stage1 just updated: from 0 towards 1 with k = 0.5, the first step gives
    // 0.5 and 0.25.
    Stage2 += (Stage1 - Stage2) * k;
    return Stage2;
}

bool TGlideStages::Settled(double target, double threshold) const {
    return std::fabs(Stage1 - target) < threshold && std::fabs(Stage2 - target) < threshold;
}

void TVelocitySamples::Record(double pos, int64_t now) {
    if (HasLatest && now - LatestTime < SampleSpacingMs) return;
    if (HasLatest) {
        EarlierPos = LatestPos;
        EarlierTime = LatestTime;
        HasEarlier = true;
    }
    LatestPos = pos;
    LatestTime = now;
    HasLatest = true;
}

double TVelocitySamples::Velocity(double pos, int64_t now, int32_t frameInterval) const {
    if (!HasLatest) return 0;
    const double from = HasEarlier ? EarlierPos : LatestPos;
    const int64_t since = HasEarlier ? EarlierTime : LatestTime;
    const double t = double(std::max<int64_t>(now - since, SampleSpacingMs));
    double tp = t - 50;
    // Up to 50 ms the divisor is the plain time; beyond that it grows quadratically. At t = 100,
    // t' becomes 250 + 100 = 350 and the divisor 400, a quarter of the plain speed.
    if (tp > 0) tp = tp * tp / 10 + 2 * tp;
    return (pos - from) / (tp + 50) * frameInterval;
}

} // namespace quillon::toolkit::controls
