// Elementary functions that give the same bits on every compiler and library.
//
// The C library's exp differs between platforms in the last bits, and anything whose bits
// reach pixels or output must not. These use only +, -, x, / and exact scaling by powers of
// two, which IEEE 754 fixes; the build forbids fused multiply-add contraction. Accuracy is
// within a few units in the last place. Thread-safe; no state.
#pragma once

namespace quillon::platform {

// e^x. NaN passes through; large arguments give +inf, very negative ones 0.
double ExpF64(double x);

// ln(0.01), the natural logarithm of one percent.
constexpr double LnOnePercent = -4.605170185988091368;

} // namespace quillon::platform
