// Rounding to the nearest integer with halves going to the even neighbour, whatever the
// thread's floating-point rounding mode is (a host may change it). std::floor is exact in
// every mode, and so is x - floor(x) for the magnitudes we round, so the decision below
// depends on nothing but the value. Thread-safe; no state.
#pragma once

#include <cmath>
#include <cstdint>

namespace quillon::platform {

// The nearest integral value to x, ties to even, as a double. NaN and infinities pass through.
inline double RoundHalfEvenF64(double x) {
    if (!std::isfinite(x) || std::fabs(x) >= 4503599627370496.0) // 2^52: already integral
        return x;
    const double down = std::floor(x);
    const double fraction = x - down;
    if (fraction > 0.5)
        return down + 1.0;
    if (fraction < 0.5)
        return down;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

inline float RoundHalfEvenF32(float x) {
    return static_cast<float>(RoundHalfEvenF64(static_cast<double>(x)));
}

// The nearest integer to x, ties to even, saturated to the int32 range; NaN gives 0.
inline int32_t RoundHalfEven(double x) {
    if (std::isnan(x))
        return 0;
    const double r = RoundHalfEvenF64(x);
    if (r >= 2147483647.0)
        return INT32_MAX;
    if (r <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(r);
}

// The same for 64-bit results, saturated to the int64 range.
inline int64_t RoundHalfEven64(double x) {
    if (std::isnan(x))
        return 0;
    const double r = RoundHalfEvenF64(x);
    if (r >= 9223372036854775807.0)
        return INT64_MAX;
    if (r <= -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<int64_t>(r);
}

// a x b / c in 64-bit arithmetic, rounded to the nearest integer with halves away from zero
// (the window system's MulDiv, by which the framework scales sizes and fonts), saturated to
// the int32 range; c = 0 gives -1.
inline int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0)
        return -1;
    int64_t n = int64_t(a) * int64_t(b);
    int64_t d = c;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const int64_t q = n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
    if (q > INT32_MAX)
        return INT32_MAX;
    if (q < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(q);
}

} // namespace quillon::platform
