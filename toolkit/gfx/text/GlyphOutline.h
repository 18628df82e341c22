// Glyph outlines as the text engine hands them to the renderer.
//
// A TGlyphOutline is a plain list of drawing verbs with their points, in pixels, x to the
// right and y downwards, relative to the glyph's pen position on the baseline. Contours
// start with MoveTo and may end with Close (an open contour is closed implicitly, as a
// non-zero fill does). Quadratic verbs carry one control point and an end point, cubic
// verbs two control points and an end point. The renderer binds to this by one loop over
// Verbs, taking PointsPerVerb(verb) points each time.
//
// Rules: a value type, no sharing; built by the font faces and the glyph cache on the UI
// thread, read by the rasteriser. Floats only, as the renderer's geometry is single
// precision; every operation here uses basic arithmetic only, so the same font and
// settings give the same bits on every compiler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillon::toolkit::gfx {

enum class TOutlineVerb : uint8_t { MoveTo, LineTo, QuadTo, CubicTo, Close };

struct TOutlinePoint {
    float X = 0;
    float Y = 0;
    bool operator==(const TOutlinePoint&) const = default;
};

struct TOutlineBounds {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty = true;
};

constexpr int PointsPerVerb(TOutlineVerb verb) {
    switch (verb) {
    case TOutlineVerb::MoveTo:
    case TOutlineVerb::LineTo:
        return 1;
    case TOutlineVerb::QuadTo:
        return 2;
    case TOutlineVerb::CubicTo:
        return 3;
    case TOutlineVerb::Close:
        return 0;
    }
    return 0;
}

class TGlyphOutline {
public:
    std::vector<TOutlineVerb> Verbs;
    std::vector<TOutlinePoint> Points;

    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    void QuadTo(float cx, float cy, float x, float y);
    void CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    void Close();

    bool IsEmpty() const { return Verbs.empty(); }
    void Clear();

    // Appends another outline moved by (dx, dy).
    void Append(const TGlyphOutline& other, float dx, float dy);

    // The box of every point, control points included (a curve never leaves the hull of its
    // points, so this encloses the ink; it may be a little larger than the tight box).
    TOutlineBounds ControlBounds() const;

    // One verb per line: "M 1 2", "L 3 4", "Q 1 2 3 4", "C 1 2 3 4 5 6", "Z", coordinates
    // with up to four decimals, so tests can compare outlines as readable text.
    std::string ToText() const;

    bool operator==(const TGlyphOutline&) const = default;
};

} // namespace quillon::toolkit::gfx
