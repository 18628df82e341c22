/*
 * Composes, inverts and measures 2-D affine transforms; Then holds the matrix product, and Rotate,
 * Scale and PreMultiply all go through it.
 */
#include "toolkit/gfx/core/Affine.h"

#include <cmath>

#include "toolkit/gfx/core/PortableMath.h"

namespace quillon::toolkit::gfx {

TAffine TAffine::Rotation(double angle) {
    double s = 0.0;
    double c = 1.0;
    SinCosF64(angle, s, c);
    return {c, s, -s, c, 0.0, 0.0};
}

void TAffine::Then(const TAffine& n) {
    // Without this copy, B would be computed from the A just overwritten.
    const TAffine m = *this;
    A = n.A * m.A + n.C * m.B;
    B = n.B * m.A + n.D * m.B;
    C = n.A * m.C + n.C * m.D;
    D = n.B * m.C + n.D * m.D;
    E = n.A * m.E + n.C * m.F + n.E;
    F = n.B * m.E + n.D * m.F + n.F;
}

void TAffine::PreMultiply(const TAffine& first) {
    TAffine r = first;
    r.Then(*this);
    *this = r;
}

TAffine TAffine::Inverted() const {
    const double det = Determinant();
    if (det == 0.0 || !std::isfinite(det))
        return {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    const double inv = 1.0 / det;
    TAffine r;
    r.A = D * inv;
    r.B = -B * inv;
    r.C = -C * inv;
    r.D = A * inv;
    // The offset is carried back through the inverted linear part: a scale of 2 with E = 10 gives
    // A = 0.5 and E = -5.
    r.E = -(r.A * E + r.C * F);
    r.F = -(r.B * E + r.D * F);
    return r;
}

double TAffine::MaxScale() const {
    // The larger singular value of [A C; B D]: sqrt((p + sqrt(p^2 - 4 det^2)) / 2), p the sum of
    // the squared entries.
    const double p = A * A + B * B + C * C + D * D;
    const double det = Determinant();
    // Scales 3 and 2 give p = 13, det = 6, q = 25 and a result of 3. Rounding can leave q just
    // below 0 when both scales are equal, hence the floor at 0.
    const double q = p * p - 4.0 * det * det;
    return std::sqrt((p + std::sqrt(q > 0.0 ? q : 0.0)) * 0.5);
}

} // namespace quillon::toolkit::gfx
