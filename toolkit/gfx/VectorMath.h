// Transcendental functions of our own for everything whose bits reach pixels.
//
// The C libraries of the platforms we build for (glibc, the MinGW runtime) round exp, log, pow,
// sin and cos differently in the last bits, so a gradient ramp or a rotated shape drawn with
// them would differ by a level here and there between Linux and Windows. These versions use
// only +, -, *, / and exactly rounded library operations (sqrt, floor, ldexp, frexp), in a
// fixed order, so both builds give the same bits. They are accurate to a few units in the
// last place of a double, which is far more than any pixel needs.
//
// Pure functions: no state, any thread.
#pragma once

namespace quillon::toolkit::gfx {

constexpr double PiF64 = 3.14159265358979323846;

// e^x. Overflows to +infinity above about 709.78 and gives 0 below about -745; NaN passes.
double ExpF64(double x);

// The natural logarithm; -infinity for 0, NaN for negative numbers and NaN.
double LogF64(double x);

// x^y for x > 0 through exp(y log x); 0 for x = 0 and y > 0, 1 for y = 0, NaN for x < 0.
double PowF64(double x, double y);

// Sine and cosine of one angle (radians) at once. Arguments beyond about 1e9 lose accuracy
// (the reduction uses a two-part pi/2), which no drawing comes near.
void SinCosF64(double angle, double& sine, double& cosine);

} // namespace quillon::toolkit::gfx
