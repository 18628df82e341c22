// Paints: the span stage of the vector renderer. A paint says what colour each pixel of a shape
// gets before coverage and compositing: one colour, or a linear or radial gradient through a
// 256-entry table.
//
// TVectorPaint is what a caller sets (kept by the renderer for the fill and for the band).
// Before drawing, the renderer turns it into a TPreparedPaint for the transform in force: the
// colour premultiplied, the gradient table reduced to 8-bit premultiplied colours, and the
// gradient geometry folded into a map from pixel centres to the table index.
//
// Gradient table. 256 entries of four 16-bit channels (blue, green, red, alpha), each the
// channel value times 128, premultiplied (no colour channel above the alpha; a larger one is
// clamped to it when the table is used). Entry 0 is the colour at the gradient's start (the
// first point of a linear gradient, the centre of a radial one), entry 255 at its end; beyond
// the ends the end colours continue. Pixel (x, y) is sampled at its centre (x + 0.5, y + 0.5)
// and takes entry floor(256 t), limited to 0..255, where t is
//   linear: the projection of the point on the line from (x1, y1) to (x2, y2), 0 at the first
//           point and 1 at the second;
//   radial: sqrt(((x - cx) / (r * stretch))^2 + ((y - cy) / r)^2), so the gradient's
//           ellipse has the radius r vertically and r * stretch horizontally;
//   focal radial (focal f not 0): the focal point F lies on the horizontal axis at
//           (cx + f * r * stretch, cy), and t is SVG's: the distance from F to the point over
//           the distance from F to the ellipse along the same ray, 0 at F and 1 on the
//           ellipse. f is limited to -0.99..0.99 so that F stays inside the ellipse. In the
//           gradient's unit circle, with (u, v) the point and (f, 0) the focal point, t is
//           (f (u - f) + sqrt((u - f)^2 + (1 - f^2) v^2)) / (1 - f^2).
// A gradient without extent (equal points, radius or stretch not above 0) paints entry 255.
//
// Span generation works in single precision with the same operations in the scalar and the
// SSE2 version, so both give the same indices.
//
// Single-threaded, like the renderer.
#pragma once

#include <array>
#include <cstdint>

#include "toolkit/gfx/core/Affine.h"

namespace quillon::toolkit::gfx {

struct TGradientEntry {
    uint16_t B = 0, G = 0, R = 0, A = 0;
    bool operator==(const TGradientEntry&) const = default;
};

using TGradientTable = std::array<TGradientEntry, 256>;

enum class TPaintKind : uint8_t { Solid, Linear, Radial };

struct TVectorPaint {
    TPaintKind Kind = TPaintKind::Solid;
    uint32_t Colour = 0xFF000000; // $AARRGGBB, straight alpha
    // Linear: from (X1, Y1) to (X2, Y2). Radial: centre (X1, Y1), radius Radius, Stretch, and
    // the focal point's offset Focal as a fraction of the horizontal radius.
    double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
    double Radius = 0.0, Stretch = 1.0, Focal = 0.0;
    TGradientTable Table{};
    // Bumped whenever Table may have changed, so the prepared table is rebuilt only then.
    uint32_t TableVersion = 1;
};

// The table as 8-bit premultiplied colours $AARRGGBB: each channel (v + 64) >> 7, at most 255,
// colour channels at most the alpha. Answers whether every entry is opaque.
bool ConvertGradientTable(const TGradientTable& table, uint32_t* out);

class TPreparedPaint {
public:
    // Prepares paint for drawing with transform m (user to pixel coordinates).
    void Prepare(const TVectorPaint& paint, const TAffine& m);

    TPaintKind Kind() const { return FKind; }
    uint32_t Colour() const { return FColour; }
    // Whether every colour the paint can give is opaque.
    bool Opaque() const { return FOpaque; }
    // The premultiplied colours of n pixels of row y from x on (gradients only).
    void Generate(int32_t x, int32_t y, int32_t n, uint32_t* out) const;

private:
    void PrepareTable(const TVectorPaint& paint);

    TPaintKind FKind = TPaintKind::Solid;
    uint32_t FColour = 0;
    bool FOpaque = true;
    bool FTableOpaque = true;
    // Index (times 256 of t) as affine functions of the pixel centre: linear t = Ax x + Ay y + Ac;
    // radial u and v likewise, t = FFocal u + sqrt(u^2 + v^2) (u and v scaled and u moved so
    // that the focal form takes this shape too).
    double FAx = 0, FAy = 0, FAc = 0, FBx = 0, FBy = 0, FBc = 0;
    float FFocal = 0.0f;
    bool FDegenerate = false;
    bool FSimd = false; // the SIMD level at Prepare allows SSE2
    const TVectorPaint* FTableSource = nullptr;
    uint32_t FTableVersion = 0;
    std::array<uint32_t, 256> FLut{};
};

} // namespace quillon::toolkit::gfx
