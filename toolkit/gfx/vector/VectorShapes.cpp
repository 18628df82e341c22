/*
 * Adds compound drawing to a caller's vector renderer: turning or scaling about a point, a rimmed
 * disc and an arrow glyph. Both transform functions go through one helper that rewrites the
 * renderer's transform, so all later drawing is affected until the caller sets it back. The shape
 * functions begin a path of their own, replacing the current one.
 */
#include "toolkit/gfx/vector/VectorShapes.h"

#include <cmath>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::toolkit::gfx {

namespace {

constexpr double AntialiasAllowance = 0.70710678118;

// The point is moved to the origin, the operation applied there and the result moved back, so (x,
// y) itself lands on (x + dx, y + dy).
void AboutPoint(TVectorRenderer& renderer, double x, double y, const TAffine& operation, double dx, double dy) {
    TAffine local = TAffine::Translation(-x, -y);
    local.Then(operation);
    local.Translate(x + dx, y + dy);
    TAffine m = renderer.Transform();
    m.PreMultiply(local);
    renderer.SetTransform(m);
}

} // namespace

void RotateAbout(TVectorRenderer& renderer, double x, double y, double angle, double dx, double dy) {
    AboutPoint(renderer, x, y, TAffine::Rotation(angle), dx, dy);
}

void ScaleAbout(TVectorRenderer& renderer, double x, double y, double sx, double sy, double dx, double dy) {
    AboutPoint(renderer, x, y, TAffine::Scaling(sx, sy), dx, dy);
}

void DrawRingOutline(TVectorRenderer& renderer, double cx, double cy, double r, double w) {
    renderer.BeginPath();
    renderer.AddEllipse(cx, cy, r + w, r + w, 1);
    renderer.AddEllipse(cx, cy, r - AntialiasAllowance, r - AntialiasAllowance, 0);
    // The ring has to come before the disc, whose fill then covers the overlap at the seam.
    renderer.Draw(rdRingOutline);
    renderer.BeginPath();
    renderer.AddEllipse(cx, cy, r, r, 1);
    renderer.Draw(rdFill);
}

void DrawArrow(TVectorRenderer& renderer, double x, double y, double size, double stretch, double tip, double angle,
               uint32_t colour, int32_t flags) {
    double v = 0.0;
    double g = 0.0;
    if ((flags & afHalfSize) != 0) {
        v = size * 0.5;
        g = -v * 0.5;
    } else {
        const int32_t n = platform::RoundHalfEven(size + 1.0) / 2;
        v = n;
        // The integer division is needed: n = 5 spans -2.5 to 2.5 and n = 4 spans -1.5 to 2.5, so
        // once place adds 0.5 both ends are whole offsets from y.
        g = -0.5 - (n - 1) / 2;
    }
    if (!(v > 0.0))
        return;
    const double h = v * stretch;
    const bool outline = (flags & afOutline) != 0;

    // The glyph pointing down, in (across, along) = screen (x, y) before turning.
    const double turn = angle - 1.5 * PiF64;
    // Pointing down skips the sine and cosine, so no rounding error moves the ends off the pixel
    // edges.
    const bool turned = angle != 1.5 * PiF64;
    double s = 0.0, c = 1.0;
    if (turned)
        SinCosF64(turn, s, c);
    auto place = [&](double across, double along, double& px, double& py) {
        // A counter-clockwise turn on the screen by `turn`.
        px = turned ? across * c + along * s : across;
        py = turned ? -across * s + along * c : along;
        px += x + 0.5;
        py += y + 0.5;
    };
    double ax, ay, bx, by, tx, ty, c1x, c1y, c2x, c2y, c3x, c3y, c4x, c4y;
    place(-h, g, ax, ay);                    // base corner, first side
    place(-h * 0.5, g + v * 0.5, c1x, c1y);  // the side's middle
    place(-h * 0.12, g + v, c2x, c2y);       // rounding into the tip
    place(0.0, g + v, tx, ty);               // the tip
    place(h * 0.12, g + v, c3x, c3y);
    place(h * 0.5, g + v * 0.5, c4x, c4y);
    place(h, g, bx, by);                     // base corner, second side

    renderer.BeginPath();
    renderer.MoveTo(ax, ay);
    renderer.CubicCurveTo(c1x, c1y, c2x, c2y, tx, ty);
    renderer.CubicCurveTo(c3x, c3y, c4x, c4y, bx, by);
    // When outlining, tip is a line width, so only a filled arrow is notched. The curve reaches
    // half way to its control point: v = 5 and tip = 0.5 put the control 2.5 in and the notch 1.25
    // deep.
    if (!outline && tip != 0.0) {
        double qx, qy;
        place(0.0, g + v * tip, qx, qy);
        renderer.QuadCurveTo(qx, qy, ax, ay);
    }
    renderer.ClosePolygon();

    if (outline) {
        if ((flags & afKeepPaint) == 0)
            renderer.SetBandColour(colour);
        renderer.SetLineWidth(tip);
        renderer.Draw(rdBand);
        return;
    }
    if ((flags & afKeepPaint) == 0)
        renderer.SetFillColour(colour);
    renderer.SetLineJoin(1);
    renderer.Draw(rdFill);
    renderer.SetLineJoin(2);
}

} // namespace quillon::toolkit::gfx
