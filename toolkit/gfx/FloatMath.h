// Transcendental functions of our own for everything whose bits reach pixels.
//
// The C libraries of the two platforms round exp, log, pow and sin differently in the last
// bit, and a last bit is enough to move a weight across a rounding boundary. These use only
// +, -, *, / and exact scaling (ldexp, frexp), in a fixed order, so every compiler that
// keeps IEEE double arithmetic without contraction gives the same bits. Accuracy is a few
// units in the last place, far below what an 8-bit channel can show. Pure functions, any
// thread.
#pragma once

namespace quillon::toolkit::gfx {

// e^x. Overflows to +inf above about 709.78, underflows to 0 below about -745.
double ExpD(double x);
// The natural logarithm; -inf for 0, NaN for negative arguments and NaN.
double LogD(double x);
// base^x for base > 0 (1 for x = 0, base for x = 1, the square root for x = 0.5);
// 0 for base 0 and x > 0; NaN for negative bases.
double PowD(double base, double x);
// sin(pi * x) and cos(pi * x): the argument in half turns, exact at every multiple of 1/2.
double SinPiD(double x);
double CosPiD(double x);

} // namespace quillon::toolkit::gfx
