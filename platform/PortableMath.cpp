#include "platform/PortableMath.h"

#include <cmath>
#include <limits>

#include "platform/Rounding.h"

namespace quillon::platform {

double ExpF64(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.782712893384) return std::numeric_limits<double>::infinity();
    if (x < -745.1332191019412) return 0.0;
    // x = k ln 2 + r with |r| <= ln 2 / 2; ln 2 is split so that k x ln2Hi is exact.
    constexpr double ln2Hi = 6.93147180369123816490e-01;
    constexpr double ln2Lo = 1.90821492927058770002e-10;
    constexpr double invLn2 = 1.44269504088896338700e+00;
    const double k = RoundHalfEvenF64(x * invLn2);
    const double r = (x - k * ln2Hi) - k * ln2Lo;
    // The Taylor series of e^r; 14 terms leave an error below 1e-17 for |r| <= 0.347.
    double sum = 1.0;
    for (int n = 14; n >= 1; --n) sum = 1.0 + sum * r / n;
    return std::ldexp(sum, static_cast<int>(k));
}

} // namespace quillon::platform
