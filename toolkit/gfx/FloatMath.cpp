#include "toolkit/gfx/FloatMath.h"

#include <cmath>
#include <limits>

namespace quillon::toolkit::gfx {

namespace {

constexpr double Ln2Hi = 6.93147180369123816490e-01; // ln 2 with its low 32 bits zero
constexpr double Ln2Lo = 1.90821492927058770002e-10; // ln 2 - Ln2Hi
constexpr double InvLn2 = 1.44269504088896338700e+00;
constexpr double Pi = 3.14159265358979311600e+00;

// sin(pi * x) and cos(pi * x) for |x| <= 0.5, by their Taylor series in t = pi * x up to
// the term below 2^-60 of the first (t^23 / 23! and t^22 / 22!), evaluated by Horner's rule.
double SinPiKernel(double x) {
    const double t = Pi * x;
    const double t2 = t * t;
    // Coefficients 1/(2k+1)! for k = 11 down to 1, with alternating signs folded in.
    static constexpr double C[] = {
        1.0 / 25852016738884976640000.0, 1.0 / 51090942171709440000.0, 1.0 / 121645100408832000.0,
        1.0 / 355687428096000.0,         1.0 / 1307674368000.0,        1.0 / 6227020800.0,
        1.0 / 39916800.0,                1.0 / 362880.0,               1.0 / 5040.0,
        1.0 / 120.0,                     1.0 / 6.0};
    double s = C[0];
    for (int i = 1; i < 11; ++i) s = C[i] - t2 * s;
    return t - t * t2 * s;
}

double CosPiKernel(double x) {
    const double t = Pi * x;
    const double t2 = t * t;
    static constexpr double C[] = {
        1.0 / 1124000727777607680000.0, 1.0 / 2432902008176640000.0, 1.0 / 6402373705728000.0,
        1.0 / 20922789888000.0,         1.0 / 87178291200.0,         1.0 / 479001600.0,
        1.0 / 3628800.0,                1.0 / 40320.0,               1.0 / 720.0,
        1.0 / 24.0,                     0.5};
    double c = C[0];
    for (int i = 1; i < 11; ++i) c = C[i] - t2 * c;
    return 1.0 - t2 * c;
}

} // namespace

double ExpD(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.782712893384) return std::numeric_limits<double>::infinity();
    if (x < -745.1332191019412) return 0.0;
    const double k = std::floor(x * InvLn2 + 0.5);
    const double r = (x - k * Ln2Hi) - k * Ln2Lo; // |r| <= ln2 / 2
    // e^r by its Taylor series to r^14 / 14!, enough for |r| <= 0.3466.
    double p = 1.0 / 87178291200.0;
    p = 1.0 / 6227020800.0 + r * p;
    p = 1.0 / 479001600.0 + r * p;
    p = 1.0 / 39916800.0 + r * p;
    p = 1.0 / 3628800.0 + r * p;
    p = 1.0 / 362880.0 + r * p;
    p = 1.0 / 40320.0 + r * p;
    p = 1.0 / 5040.0 + r * p;
    p = 1.0 / 720.0 + r * p;
    p = 1.0 / 120.0 + r * p;
    p = 1.0 / 24.0 + r * p;
    p = 1.0 / 6.0 + r * p;
    p = 0.5 + r * p;
    p = 1.0 + r * p;
    p = 1.0 + r * p;
    return std::ldexp(p, static_cast<int>(k));
}

double LogD(double x) {
    if (std::isnan(x) || x < 0.0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(x, &e); // x = m * 2^e, 0.5 <= m < 1
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        e -= 1;
    }
    // log(m) = 2 atanh(s) with s = (m - 1) / (m + 1), |s| <= 0.1716.
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double q = 1.0 / 23.0;
    q = 1.0 / 21.0 + s2 * q;
    q = 1.0 / 19.0 + s2 * q;
    q = 1.0 / 17.0 + s2 * q;
    q = 1.0 / 15.0 + s2 * q;
    q = 1.0 / 13.0 + s2 * q;
    q = 1.0 / 11.0 + s2 * q;
    q = 1.0 / 9.0 + s2 * q;
    q = 1.0 / 7.0 + s2 * q;
    q = 1.0 / 5.0 + s2 * q;
    q = 1.0 / 3.0 + s2 * q;
    q = 1.0 + s2 * q;
    const double de = static_cast<double>(e);
    return de * Ln2Hi + (2.0 * s * q + de * Ln2Lo);
}

double PowD(double base, double x) {
    if (x == 0.0) return 1.0;
    if (x == 1.0) return base;
    if (std::isnan(base) || std::isnan(x) || base < 0.0) return std::numeric_limits<double>::quiet_NaN();
    if (base == 0.0) return x > 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
    if (x == 0.5) return std::sqrt(base);
    if (base == 1.0) return 1.0;
    return ExpD(x * LogD(base));
}

double SinPiD(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    // Reduce to [-1, 1) half turns (exact: fmod and the subtraction of 2 are exact).
    double r = std::fmod(x, 2.0);
    if (r >= 1.0) r -= 2.0;
    if (r < -1.0) r += 2.0;
    // sin(pi r) = sin(pi (1 - r)) folds [0.5, 1) and (-1, -0.5] onto [-0.5, 0.5].
    if (r > 0.5) r = 1.0 - r;
    else if (r < -0.5) r = -1.0 - r;
    if (r == 0.5) return 1.0;
    if (r == -0.5) return -1.0;
    return SinPiKernel(r);
}

double CosPiD(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    double r = std::fabs(std::fmod(x, 2.0)); // cos is even
    if (r > 1.0) r = 2.0 - r;                // [0, 1]
    if (r == 0.5) return 0.0;
    if (r < 0.5) return CosPiKernel(r);
    return -CosPiKernel(1.0 - r);
}

} // namespace quillon::toolkit::gfx
