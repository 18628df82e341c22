// TAffine: the 2-D affine transform of the vector renderer, from path (user) coordinates to
// pixel coordinates.
//
//   x' = A * x + C * y + E
//   y' = B * x + D * y + F
//
// Translate, Rotate and Scale act after what the transform already does (in pixel space), as a
// renderer's transform stack does: after Translate(ox, oy) a following Rotate(a) turns the
// drawing about the pixel origin, not about (ox, oy). PreMultiply puts a transform before
// it (in user space) instead. Angles are radians; a positive angle turns clockwise on the
// screen (y grows downwards). Doubles throughout, no fused operations, our own sine and
// cosine, so both platforms map every point to the same bits.
//
// A plain value; any thread.
#pragma once

namespace quillon::toolkit::gfx {

struct TAffine {
    double A = 1.0, B = 0.0, C = 0.0, D = 1.0, E = 0.0, F = 0.0;

    static TAffine Translation(double dx, double dy) { return {1.0, 0.0, 0.0, 1.0, dx, dy}; }
    static TAffine Scaling(double sx, double sy) { return {sx, 0.0, 0.0, sy, 0.0, 0.0}; }
    static TAffine Rotation(double angle);

    void Reset() { *this = TAffine(); }
    void Translate(double dx, double dy) {
        E += dx;
        F += dy;
    }
    void Rotate(double angle) { Then(Rotation(angle)); }
    void Scale(double sx, double sy) { Then(Scaling(sx, sy)); }

    // This transform followed by next.
    void Then(const TAffine& next);
    // first followed by this transform.
    void PreMultiply(const TAffine& first);

    void Apply(double& x, double& y) const {
        const double tx = A * x + C * y + E;
        y = B * x + D * y + F;
        x = tx;
    }
    void ApplyLinear(double& x, double& y) const {
        const double tx = A * x + C * y;
        y = B * x + D * y;
        x = tx;
    }

    double Determinant() const { return A * D - B * C; }
    // The inverse; a singular transform inverts to one that maps everything to 0.
    TAffine Inverted() const;
    // The largest factor by which the transform stretches a length (the larger singular value).
    double MaxScale() const;
    bool IsIdentity() const { return A == 1.0 && B == 0.0 && C == 0.0 && D == 1.0 && E == 0.0 && F == 0.0; }

    bool operator==(const TAffine&) const = default;
};

} // namespace quillon::toolkit::gfx
