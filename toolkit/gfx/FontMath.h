// Arithmetic for text whose bits must not depend on the compiler or its math library.
//
// Layout and glyph geometry reach pixels and measured widths, so they use only the basic
// IEEE operations (with contraction off, as the whole build is). The few transcendental
// values text needs (the tangent of the italic slant) come from the series below, which
// are the same on every compiler and platform. Pure functions, any thread.
#pragma once

namespace quillon::toolkit::gfx {

// sin and cos for |x| <= pi/4 by their Taylor series, accurate to about 1e-16 there.
inline double FontSinSmall(double x) {
    const double x2 = x * x;
    double term = x, sum = x;
    for (int n = 1; n <= 9; ++n) {
        term = -term * x2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

inline double FontCosSmall(double x) {
    const double x2 = x * x;
    double term = 1.0, sum = 1.0;
    for (int n = 1; n <= 9; ++n) {
        term = -term * x2 / static_cast<double>((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

// tan(x) for any finite x of moderate size (|x| < 1e6); the result near the poles is as
// large as the reduced argument makes it, never a division by zero.
inline double FontTan(double x) {
    if (!(x == x) || x > 1e6 || x < -1e6)
        return 0.0;
    // pi/2 in two parts so the reduction keeps its precision.
    constexpr double halfPiHigh = 1.5707963267341256;
    constexpr double halfPiLow = 6.077100506506192e-11;
    const double q = x / 1.5707963267948966;
    const double k = q >= 0 ? static_cast<double>(static_cast<long long>(q + 0.5))
                            : -static_cast<double>(static_cast<long long>(-q + 0.5));
    const double r = (x - k * halfPiHigh) - k * halfPiLow;
    const double s = FontSinSmall(r), c = FontCosSmall(r);
    const bool odd = (static_cast<long long>(k < 0 ? -k : k) & 1) != 0;
    if (odd)
        return s == 0.0 ? -1e300 : -c / s;
    return s / c;
}

constexpr double FontPi = 3.14159265358979323846;

} // namespace quillon::toolkit::gfx
