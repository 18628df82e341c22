#include "toolkit/controls/frames/Chevron.h"

#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/gfx/vector/VectorRenderer.h"
#include "toolkit/gfx/vector/VectorShapes.h"

namespace quillon::toolkit::controls {

namespace {

// A point given along the chevron's axis and across it, on the screen.
struct TFrame {
    double X, Y, DirX, DirY, PerpX, PerpY;
    void Place(double along, double across, double& px, double& py) const {
        px = X + along * DirX + across * PerpX;
        py = Y + along * DirY + across * PerpY;
    }
};

TFrame FrameFor(double x, double y, double angle) {
    double s = 0, c = 1;
    if (angle != 0.0) gfx::SinCosF64(angle, s, c);
    // Screen y grows downwards: the axis is (cos, -sin), across it (sin, cos).
    return {x, y, c, -s, s, c};
}

} // namespace

void StrokeChevron(gfx::TVectorRenderer& renderer, double x, double y, double size, double angle, double lineWidth,
                   uint32_t colour) {
    if (!(size > 0.0) || !(lineWidth > 0.0)) return;
    const TFrame f = FrameFor(x, y, angle);
    const double end = -0.25 * size, half = 0.5 * size, tip = 0.25 * size;
    // The arms' control points: their middles pushed outwards (away from the inside of the
    // bracket) by 0.08 size along the normal of (0.5, 0.5).
    const double bow = 0.08 * size * 0.70710678118654752;
    double ax, ay, c1x, c1y, tx, ty, c2x, c2y, bx, by;
    f.Place(end, -half, ax, ay);
    f.Place(bow, -0.25 * size - bow, c1x, c1y);
    f.Place(tip, 0.0, tx, ty);
    f.Place(bow, 0.25 * size + bow, c2x, c2y);
    f.Place(end, half, bx, by);

    renderer.SetLineJoin(2);
    renderer.SetBandColour(colour);
    renderer.SetLineWidth(lineWidth);
    renderer.BeginPath();
    renderer.MoveTo(ax, ay);
    renderer.QuadCurveTo(c1x, c1y, tx, ty);
    renderer.QuadCurveTo(c2x, c2y, bx, by);
    renderer.Draw(gfx::rdBand);
    // Round ends: the band ends flat at the open path's ends.
    renderer.SetFillColour(colour);
    renderer.BeginPath();
    renderer.AddEllipse(ax, ay, 0.5 * lineWidth, 0.5 * lineWidth, 1);
    renderer.AddEllipse(bx, by, 0.5 * lineWidth, 0.5 * lineWidth, 1);
    renderer.Draw(gfx::rdFill);
}

void FillChevron(gfx::TVectorRenderer& renderer, double x, double y, double size, double angle, double rounding,
                 uint32_t colour) {
    if (!(size > 0.0)) return;
    // DrawArrow centres its glyph on the pixel whose top-left is (x, y), with the half-size
    // flag on the size given: the depth size / 2, the base size tall.
    gfx::DrawArrow(renderer, x - 0.5, y - 0.5, size, 1.0, rounding, angle, colour, gfx::afHalfSize);
}

} // namespace quillon::toolkit::controls
