// TKnobCanvas: what the knob's layers draw through. Bound to a bitmap it draws with the
// bitmap's vector renderer; bound to nothing it is the measuring pass: every shape is built
// as usual but only grows the outside rectangle by its extent (the path's points, grown by
// half the band's width), so the measured rectangle covers
// exactly what a paint draws.
//
// Shapes are in the control's coordinates (the renderer's edge coordinates: pixel (x, y)
// covers x..x + 1). Colours are colour values (red in the low byte) with an opacity 0..1.
// Angles follow KnobGeometry.h.
//
// Drawing allocates nothing once the renderer has drawn the knob's largest shape. Made for
// one paint on the stack; user-interface thread only.
#pragma once

#include <cstdint>

#include "platform/window/Color.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/vector/VectorPath.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::toolkit::controls {

using platform::TColor;

class TKnobCanvas {
public:
    // dib null: the measuring pass.
    explicit TKnobCanvas(gfx::TDIB* dib);

    bool Measuring() const { return FDib == nullptr; }
    // The measured extent so far (control coordinates, may be empty).
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool HasExtent() const { return Right > Left && Bottom > Top; }

    // The path.
    void BeginPath() { FPath->Clear(); }
    void MoveTo(double x, double y) { FPath->MoveTo(x, y); }
    void LineTo(double x, double y) { FPath->LineTo(x, y); }
    void QuadTo(double x1, double y1, double x, double y) { FPath->QuadTo(x1, y1, x, y); }
    void Close() { FPath->Close(); }
    void Circle(double cx, double cy, double r) { FPath->AddEllipse(cx, cy, r, r, 1); }
    // Circle drawn the other way round (a hole inside a circle under the non-zero rule).
    void CircleReversed(double cx, double cy, double r) { FPath->AddEllipse(cx, cy, r, r, 0); }
    // A circular arc at radius r from angle a0 to a1 (either way round), joined to the open
    // subpath by a line, or starting one when moveFirst is set.
    void Arc(double cx, double cy, double r, double a0, double a1, bool moveFirst);
    // The ring sector between radii r0 < r1 from angle a0 to a1, closed.
    void Sector(double cx, double cy, double r0, double r1, double a0, double a1);
    // A radial segment at angle a from radius r0 to r1.
    void Radial(double cx, double cy, double a, double r0, double r1);

    // Drawing the path.
    void Fill(TColor colour, double opacity = 1);
    void Stroke(double width, TColor colour, double opacity = 1);
    // The fill paint as a gradient from the colour brightened by p to it brightened by q (each
    // an amount added to red, green and blue), along a line or outwards from a centre.
    void FillLinear(TColor colour, double p, double q, double curvature, double x1, double y1, double x2, double y2);
    void FillRadial(TColor colour, double p, double q, double curvature, double cx, double cy, double r);
    // A linear fill through three colours, the middle one half-way.
    void FillLinear3(TColor a, TColor b, TColor c, double x1, double y1, double x2, double y2);
    void StrokeLinear(double width, TColor colour, double p, double q, double curvature, double x1, double y1,
                      double x2, double y2);

    // The point at angle a, radius r from (cx, cy).
    static void Point(double cx, double cy, double a, double r, double& x, double& y);

private:
    void Extend(double reach);
    void DrawFill();
    void DrawBand(double width);

    gfx::TDIB* FDib;
    gfx::TVectorRenderer* FRenderer = nullptr;
    gfx::TVectorPath FOwnPath;
    gfx::TVectorPath* FPath;
};

} // namespace quillon::toolkit::controls
