#include "toolkit/gfx/core/PortableMath.h"

#include <cmath>
#include <limits>

namespace quillon::toolkit::gfx {

namespace {

constexpr double Ln2Hi = 6.93147180369123816490e-01; // exact in 32 bits, so k * Ln2Hi is exact
constexpr double Ln2Lo = 1.90821492927058770002e-10;
constexpr double InvLn2 = 1.44269504088896338700e+00;
constexpr double Sqrt2 = 1.41421356237309504880;
constexpr double PiOver2Hi = 1.57079632673412561417e+00; // pi/2 in two parts for the reduction
constexpr double PiOver2Lo = 6.07710050650619224932e-11;
constexpr double TwoOverPi = 6.36619772367581382433e-01;

// Nearest integer as a double, ties away from zero; only for moderate magnitudes.
double NearestF64(double x) {
    return x >= 0.0 ? std::floor(x + 0.5) : -std::floor(-x + 0.5);
}

// sin r and cos r for |r| <= pi/4 by their Taylor series (terms up to r^19 and r^18).
void SinCosKernel(double r, double& s, double& c) {
    const double r2 = r * r;
    double ps = 1.0 / 121645100408832000.0; // 1/19!
    ps = ps * -r2 + 1.0 / 355687428096000.0;
    ps = ps * -r2 + 1.0 / 1307674368000.0;
    ps = ps * -r2 + 1.0 / 6227020800.0;
    ps = ps * -r2 + 1.0 / 39916800.0;
    ps = ps * -r2 + 1.0 / 362880.0;
    ps = ps * -r2 + 1.0 / 5040.0;
    ps = ps * -r2 + 1.0 / 120.0;
    ps = ps * -r2 + 1.0 / 6.0;
    s = r - r * r2 * ps;
    double pc = 1.0 / 6402373705728000.0; // 1/18!
    pc = pc * -r2 + 1.0 / 20922789888000.0;
    pc = pc * -r2 + 1.0 / 87178291200.0;
    pc = pc * -r2 + 1.0 / 479001600.0;
    pc = pc * -r2 + 1.0 / 3628800.0;
    pc = pc * -r2 + 1.0 / 40320.0;
    pc = pc * -r2 + 1.0 / 720.0;
    pc = pc * -r2 + 1.0 / 24.0;
    pc = pc * -r2 + 0.5;
    c = 1.0 - r2 * pc;
}

// sin and cos of k quarter turns plus the angle whose sine and cosine are s and c.
void InQuadrant(double k, double s, double c, double& sine, double& cosine) {
    // k mod 4, taken from the double without overflow for moderate angles.
    const double q = k - 4.0 * std::floor(k * 0.25);
    switch (static_cast<int>(q)) {
    case 0: sine = s; cosine = c; break;
    case 1: sine = c; cosine = -s; break;
    case 2: sine = -s; cosine = -c; break;
    default: sine = -c; cosine = s; break;
    }
}

// sin(pi x) and cos(pi x). Half turns reduce exactly: x mod 2 is exact, and so is taking
// k quarter turns off it (the two are within a factor of two of each other), which leaves
// |r| <= 1/4 half turn, i.e. at most pi/4 for the kernel. At a multiple of 1/2, r is 0 and
// the kernel gives exactly 0 and 1.
void SinCosPi(double x, double& sine, double& cosine) {
    if (!std::isfinite(x)) {
        sine = cosine = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    const double turns = std::fmod(x, 2.0);
    const double k = NearestF64(turns * 2.0);
    const double r = turns - k * 0.5;
    double s = 0.0;
    double c = 0.0;
    SinCosKernel(PiF64 * r, s, c);
    InQuadrant(k, s, c, sine, cosine);
}

} // namespace

double ExpF64(double x) {
    if (std::isnan(x))
        return x;
    if (x > 709.782712893384)
        return std::numeric_limits<double>::infinity();
    if (x < -745.1332191019412)
        return 0.0;
    // e^x = 2^k * e^r with |r| <= ln2 / 2; the series of e^r to r^14 is exact to 1e-17.
    const double k = NearestF64(x * InvLn2);
    const double r = (x - k * Ln2Hi) - k * Ln2Lo;
    double p = 1.0 / 87178291200.0; // 1/14!
    p = p * r + 1.0 / 6227020800.0;
    p = p * r + 1.0 / 479001600.0;
    p = p * r + 1.0 / 39916800.0;
    p = p * r + 1.0 / 3628800.0;
    p = p * r + 1.0 / 362880.0;
    p = p * r + 1.0 / 40320.0;
    p = p * r + 1.0 / 5040.0;
    p = p * r + 1.0 / 720.0;
    p = p * r + 1.0 / 120.0;
    p = p * r + 1.0 / 24.0;
    p = p * r + 1.0 / 6.0;
    p = p * r + 0.5;
    p = p * r + 1.0;
    p = p * r + 1.0;
    return std::ldexp(p, static_cast<int>(k));
}

double LogF64(double x) {
    if (std::isnan(x) || x < 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0)
        return -std::numeric_limits<double>::infinity();
    if (std::isinf(x))
        return x;
    // x = m * 2^e with m in [sqrt(1/2), sqrt(2)); log m = 2 atanh s with s = (m - 1) / (m + 1),
    // |s| <= 0.1716, whose odd series to s^25 is exact to 1e-20.
    int e = 0;
    double m = std::frexp(x, &e); // m in [0.5, 1)
    if (m < Sqrt2 * 0.5) {
        m *= 2.0;
        --e;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double p = 1.0 / 25.0;
    for (int k = 23; k >= 3; k -= 2)
        p = p * s2 + 1.0 / k;
    const double logM = 2.0 * (s + s * s2 * p);
    return e * Ln2Hi + (logM + e * Ln2Lo);
}

double PowF64(double x, double y) {
    if (y == 0.0)
        return 1.0;
    if (std::isnan(x) || std::isnan(y) || x < 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0)
        return y > 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
    if (x == 1.0 || y == 1.0)
        return x;
    if (y == 0.5)
        return std::sqrt(x);
    return ExpF64(y * LogF64(x));
}

void SinCosF64(double angle, double& sine, double& cosine) {
    if (!std::isfinite(angle)) {
        sine = cosine = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    const double k = NearestF64(angle * TwoOverPi);
    const double r = (angle - k * PiOver2Hi) - k * PiOver2Lo;
    double s = 0.0;
    double c = 0.0;
    SinCosKernel(r, s, c);
    InQuadrant(k, s, c, sine, cosine);
}

double SinPiF64(double x) {
    double s = 0.0, c = 0.0;
    SinCosPi(x, s, c);
    return s;
}

double CosPiF64(double x) {
    double s = 0.0, c = 0.0;
    SinCosPi(x, s, c);
    return c;
}

double TanF64(double x) {
    if (!(x == x) || x > 1e6 || x < -1e6)
        return 0.0;
    double s = 0.0, c = 0.0;
    SinCosF64(x, s, c);
    if (c == 0.0) // only where the reduced angle is exactly a pole
        return s > 0.0 ? 1e300 : -1e300;
    return s / c;
}

} // namespace quillon::toolkit::gfx
