/*
 * Builds shapes in one path and then either paints them or measures them. Callers begin a path,
 * add contours and finish with a fill or stroke call; that call sets the paint if a renderer is
 * bound, and DrawFill or DrawBand then chooses between drawing and growing the extent. Both modes
 * share the path-building code, so a measured shape has the same points as a painted one.
 */
#include "toolkit/controls/knob/KnobCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/gfx/vector/GradientRamp.h"

namespace quillon::toolkit::controls {

using namespace toolkit::gfx;

namespace {

// The brightness ramps a knob paints with are few and the same from frame to frame (the
// gear's, the cap's two): the last eight are kept, so a repaint copies its tables instead of
// mixing 256 entries each. User-interface thread only, like the painting.
struct TCachedRamp {
    uint32_t Colour = 0;
    double P = 0, Q = 0, Curvature = 0;
    // Without this flag, a request whose values are all zero would match an entry not yet filled.
    bool Used = false;
    TGradientTable Table{};
};

// Looks the ramp up by exact equality of its values and copies the table into the chosen paint. On
// a miss the renderer mixes it in place and the result is copied back over the oldest entry; a hit
// does not renew an entry's turn.
void BrightnessRamp(TVectorRenderer& renderer, uint32_t colour, double p, double q, double curvature,
                    TPaintTarget which) {
    static std::array<TCachedRamp, 8> cache;
    static size_t next = 0;
    for (TCachedRamp& entry : cache)
        if (entry.Used && entry.Colour == colour && entry.P == p && entry.Q == q && entry.Curvature == curvature) {
            renderer.GradientTable(which) = entry.Table;
            return;
        }
    SetBrightnessRamp(renderer, colour, p, q, curvature, 0, which);
    TCachedRamp& entry = cache[next];
    next = (next + 1) % cache.size();
    entry = {colour, p, q, curvature, true, renderer.GradientTable(which)};
}

// Opacity outside 0..1 is limited before scaling; 0.6 becomes alpha 153.
uint32_t PixelOf(TColor colour, double opacity) {
    const double a = std::clamp(opacity, 0.0, 1.0) * 255.0;
    return ToPixelColour(colour, uint32_t(std::lround(a)));
}

} // namespace

// While measuring, FPath points at this object's own FOwnPath, so a copied canvas would still
// build into the source's path.
TKnobCanvas::TKnobCanvas(TDIB* dib) : FDib(dib), FPath(&FOwnPath) {
    if (FDib) {
        FRenderer = &FDib->Renderer();
        FPath = &FRenderer->Path();
    }
}

void TKnobCanvas::Point(double cx, double cy, double a, double r, double& x, double& y) {
    double s = 0, c = 1;
    SinCosF64(a, s, c);
    x = cx + r * c;
    y = cy - r * s;
}

void TKnobCanvas::Arc(double cx, double cy, double r, double a0, double a1, bool moveFirst) {
    const double span = a1 - a0;
    // Splits the arc into pieces of at most a quarter turn: 2 radians give two pieces, a zero span
    // one. The small subtraction keeps rounding from adding a piece to an exact multiple of a
    // quarter turn.
    const int32_t pieces = std::max(1, int32_t(std::ceil(std::fabs(span) / (PiF64 / 2) - 1e-9)));
    const double step = span / pieces;
    // Handle length of the cubic as a fraction of the radius, about 0.5523 for a quarter turn. A
    // clockwise span makes step and k negative, which turns the handles round, so one formula
    // serves both directions.
    const double k = 4.0 / 3.0 * TanF64(step / 4);
    double x = 0, y = 0;
    Point(cx, cy, a0, r, x, y);
    if (moveFirst)
        MoveTo(x, y);
    else
        LineTo(x, y);
    double a = a0;
    for (int32_t i = 0; i < pieces; ++i) {
        double s0 = 0, c0 = 1, s1 = 0, c1 = 1;
        SinCosF64(a, s0, c0);
        SinCosF64(a + step, s1, c1);
        // Tangents of a counter-clockwise circle in y-down coordinates: d/da (cos a, -sin a).
        const double x0 = cx + r * c0, y0 = cy - r * s0, x3 = cx + r * c1, y3 = cy - r * s1;
        FPath->CubicTo(x0 - k * r * s0, y0 - k * r * c0, x3 + k * r * s1, y3 + k * r * c1, x3, y3);
        a += step;
    }
}

// The inner arc runs backwards and is joined by a line, making one closed contour.
void TKnobCanvas::Sector(double cx, double cy, double r0, double r1, double a0, double a1) {
    Arc(cx, cy, r1, a0, a1, true);
    Arc(cx, cy, r0, a1, a0, false);
    Close();
}

void TKnobCanvas::Radial(double cx, double cy, double a, double r0, double r1) {
    double x = 0, y = 0;
    Point(cx, cy, a, r0, x, y);
    MoveTo(x, y);
    Point(cx, cy, a, r1, x, y);
    LineTo(x, y);
}

void TKnobCanvas::Extend(double reach) {
    const auto& points = FPath->Points();
    if (points.empty()) return;
    double l = points[0].X, t = points[0].Y, r = l, b = t;
    for (const TPathPoint& p : points) {
        l = std::min(l, p.X);
        r = std::max(r, p.X);
        t = std::min(t, p.Y);
        b = std::max(b, p.Y);
    }
    // Coverage is exact: nothing is drawn beyond the shape itself (a curve stays inside its
    // points' hull, a band within half its width of its path).
    l -= reach;
    t -= reach;
    r += reach;
    b += reach;
    // The initial zeros are no real extent; merging with them would stretch a first shape at
    // 10..20 back to 0. An extent without area is likewise replaced.
    if (!HasExtent()) {
        Left = l, Top = t, Right = r, Bottom = b;
        return;
    }
    Left = std::min(Left, l);
    Top = std::min(Top, t);
    Right = std::max(Right, r);
    Bottom = std::max(Bottom, b);
}

void TKnobCanvas::DrawFill() {
    if (Measuring())
        Extend(0);
    else
        FRenderer->Draw(rdFill);
}

void TKnobCanvas::DrawBand(double width) {
    if (Measuring()) {
        Extend(width * 0.5);
        return;
    }
    FRenderer->SetLineWidth(width);
    FRenderer->Draw(rdBand);
}

// Measuring ignores colour and opacity, so a fully transparent shape still grows the extent.
void TKnobCanvas::Fill(TColor colour, double opacity) {
    if (FRenderer) FRenderer->SetFillColour(PixelOf(colour, opacity));
    DrawFill();
}

void TKnobCanvas::Stroke(double width, TColor colour, double opacity) {
    if (FRenderer) FRenderer->SetBandColour(PixelOf(colour, opacity));
    DrawBand(width);
}

void TKnobCanvas::FillLinear(TColor colour, double p, double q, double curvature, double x1, double y1, double x2,
                             double y2) {
    if (FRenderer) {
        BrightnessRamp(*FRenderer, ToPixelColour(colour), p, q, curvature, ptFill);
        FRenderer->SetLinearGradient(x1, y1, x2, y2, ptFill);
    }
    DrawFill();
}

void TKnobCanvas::FillRadial(TColor colour, double p, double q, double curvature, double cx, double cy, double r) {
    if (FRenderer) {
        BrightnessRamp(*FRenderer, ToPixelColour(colour), p, q, curvature, ptFill);
        FRenderer->SetRadialGradient(cx, cy, r, 0, 1, ptFill);
    }
    DrawFill();
}

void TKnobCanvas::FillLinear3(TColor a, TColor b, TColor c, double x1, double y1, double x2, double y2) {
    if (FRenderer) {
        // This ramp bypasses the cache and is mixed again on each painting call.
        SetGradientRamp3(*FRenderer, ToPixelColour(a), ToPixelColour(b), ToPixelColour(c), 128, 0, 0, 0, ptFill);
        FRenderer->SetLinearGradient(x1, y1, x2, y2, ptFill);
    }
    DrawFill();
}

void TKnobCanvas::StrokeLinear(double width, TColor colour, double p, double q, double curvature, double x1, double y1,
                               double x2, double y2) {
    if (FRenderer) {
        // The cache key leaves out the target, so a table first mixed for a fill also serves a
        // band.
        BrightnessRamp(*FRenderer, ToPixelColour(colour), p, q, curvature, ptBand);
        FRenderer->SetLinearGradient(x1, y1, x2, y2, ptBand);
    }
    DrawBand(width);
}

} // namespace quillon::toolkit::controls
