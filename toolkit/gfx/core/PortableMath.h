// The toolkit's own elementary functions: everything whose bits reach pixels or timing uses
// these, never the C library's.
//
// The C libraries of the platforms we build for (glibc, the MinGW runtime) round exp, log, pow,
// sin and cos differently in the last bits, and a last bit is enough to move a weight across a
// rounding boundary: a gradient ramp, a glow, a rotated shape or an animation step would differ
// by a level here and there between Linux and Windows. These versions use only +, -, *, / and
// exactly rounded library operations (sqrt, floor, fmod, ldexp, frexp), in a fixed order, and
// the build forbids fused multiply-add contraction, so every compiler gives the same bits. They
// are accurate to about two units in the last place of a double, far more than any pixel needs.
//
// Users: the bitmap's shapes, edge gamma tables and resampling kernels, the vector renderer's
// transforms, antialiasing gamma, ramps and arrows, the animation factors and the italic slant
// of text.
//
// Pure functions: no state, any thread.
#pragma once

namespace quillon::toolkit::gfx {

constexpr double PiF64 = 3.14159265358979323846;

// ln(0.01), the natural logarithm of one percent (the animations' exponential approach).
constexpr double LnOnePercent = -4.605170185988091368;

// e^x. Overflows to +infinity above about 709.78 and gives 0 below about -745; NaN passes.
double ExpF64(double x);

// The natural logarithm; -infinity for 0, NaN for negative numbers and NaN.
double LogF64(double x);

// x^y for x >= 0: exactly 1 for y = 0, x for y = 1 and the correctly rounded square root for
// y = 0.5, else through exp(y log x); 0 for x = 0 and y > 0, +infinity for x = 0 and y < 0;
// NaN for x < 0 and NaN arguments.
double PowF64(double x, double y);

// Sine and cosine of one angle (radians) at once. Arguments beyond about 1e9 lose accuracy
// (the reduction uses a two-part pi/2), which no drawing comes near.
void SinCosF64(double angle, double& sine, double& cosine);

// sin(pi x) and cos(pi x): the argument in half turns, reduced exactly, so the results are
// exact (0 or +-1) at every multiple of 1/2. NaN for infinite and NaN arguments.
double SinPiF64(double x);
double CosPiF64(double x);

// tan(x) for finite |x| < 1e6 (0 beyond and for NaN); near a pole the result is as large as the
// reduced argument makes it, never a division by zero. Text's italic slant uses it.
double TanF64(double x);

} // namespace quillon::toolkit::gfx
