// Gradient ramps: the toolkit's ways of filling a renderer gradient table (256 entries, see
// VectorPaint.h) before a linear or radial gradient paint for the band or the fill uses it.
//
// A ramp runs from one colour to another over its entries; entry i of n sits at position
// x = i / (n - 1), which the curvature d reshapes before the colours are mixed:
//   d >= 0:                x + d (x^3 - x)
//   d < 0:                 1 - g(1 - x)   with g(y) = y + |d| (y^3 - y)
//   rfExponential:         (e^(4 d x) - 1) / (e^(4 d) - 1)   (x itself for d = 0)
//   rfSmoothed, after the above:   (x (2 - x))^2
// Colours are $AARRGGBB with straight alpha; the table holds them premultiplied and mixed as
// premultiplied values (so a ramp into a transparent colour fades without darkening), each
// channel times 128, rounded to the nearest integer (halves to even).
//
// The exponential uses our own e^x, so the tables are the same bits on every platform.
// Functions over the caller's renderer; UI thread, like the renderer.
#pragma once

#include <cstdint>

#include "toolkit/gfx/vector/VectorPaint.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::toolkit::gfx {

// Ramp flags: bit 0 the exponential curve, bit 1 the smoothing that follows it.
enum TRampFlags : int32_t { rfExponential = 1, rfSmoothed = 2 };

// The reshaped position of x (0..1) for a curvature and flags.
double ReshapeRampPosition(double x, double curvature, int32_t flags);

// A colour of a ramp end, channels 0..255 as reals (straight alpha), so brightness shifts
// keep their fractions.
struct TRampColour {
    double B = 0, G = 0, R = 0, A = 255;
    static TRampColour FromColour(uint32_t colour);
};

// Entries first .. first + count - 1 from one colour to another (entries of the ramp that fall
// outside the table are left out; the ramp keeps its length).
void FillRamp(TGradientTable& table, int32_t first, int32_t count, const TRampColour& from, const TRampColour& to,
              double curvature, int32_t flags);

// All 256 entries from colour a to colour b.
void SetGradientRamp(TVectorRenderer& renderer, uint32_t a, uint32_t b, double curvature, int32_t flags,
                     TPaintTarget which);
// The first split entries (0..256) from a to b with curvature1, the rest from b to c with
// curvature2; each part runs all the way from its first colour to its last.
void SetGradientRamp3(TVectorRenderer& renderer, uint32_t a, uint32_t b, uint32_t c, int32_t split,
                      double curvature1, double curvature2, int32_t flags, TPaintTarget which);
// All 256 entries from the colour brightened by p to the colour brightened by q: p and q are
// added to red, green and blue, each end saturated to 0..255; alpha stays.
void SetBrightnessRamp(TVectorRenderer& renderer, uint32_t colour, double p, double q, double curvature,
                       int32_t flags, TPaintTarget which);

} // namespace quillon::toolkit::gfx
