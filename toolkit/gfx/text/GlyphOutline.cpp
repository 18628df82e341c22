/*
 * Keeps two parallel lists in step: a verb method appends its verb and exactly as many points as
 * PointsPerVerb gives for it. Readers such as ToText rely on that, walking Points with one running
 * index and no stored offsets. Append and ControlBounds work on the raw points, so they treat
 * control points and end points alike.
 */
#include "toolkit/gfx/text/GlyphOutline.h"

#include <string>

#include "platform/system/Rounding.h"

namespace quillon::toolkit::gfx {

void TGlyphOutline::MoveTo(float x, float y) {
    Verbs.push_back(TOutlineVerb::MoveTo);
    Points.push_back({x, y});
}

void TGlyphOutline::LineTo(float x, float y) {
    Verbs.push_back(TOutlineVerb::LineTo);
    Points.push_back({x, y});
}

void TGlyphOutline::QuadTo(float cx, float cy, float x, float y) {
    Verbs.push_back(TOutlineVerb::QuadTo);
    Points.push_back({cx, cy});
    Points.push_back({x, y});
}

void TGlyphOutline::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    Verbs.push_back(TOutlineVerb::CubicTo);
    Points.push_back({c1x, c1y});
    Points.push_back({c2x, c2y});
    Points.push_back({x, y});
}

void TGlyphOutline::Close() {
    Verbs.push_back(TOutlineVerb::Close);
}

void TGlyphOutline::Clear() {
    Verbs.clear();
    Points.clear();
}

// The other outline must not be this one, as a vector cannot insert its own range into itself.
// Verbs carry no coordinates, so they are copied as they are and only the points move.
void TGlyphOutline::Append(const TGlyphOutline& other, float dx, float dy) {
    Verbs.insert(Verbs.end(), other.Verbs.begin(), other.Verbs.end());
    Points.reserve(Points.size() + other.Points.size());
    for (const TOutlinePoint& p : other.Points)
        Points.push_back({p.X + dx, p.Y + dy});
}

TOutlineBounds TGlyphOutline::ControlBounds() const {
    TOutlineBounds b;
    for (const TOutlinePoint& p : Points) {
        // The first point sets all four sides; starting from the default zeros would stretch the
        // box to the origin.
        if (b.Empty) {
            b = {p.X, p.Y, p.X, p.Y, false};
            continue;
        }
        if (p.X < b.Left) b.Left = p.X;
        if (p.X > b.Right) b.Right = p.X;
        if (p.Y < b.Top) b.Top = p.Y;
        if (p.Y > b.Bottom) b.Bottom = p.Y;
    }
    return b;
}

namespace {

// Works in whole ten-thousandths: 0.05 becomes 500, whole part 0 and fraction "0500", written as "
// 0.05".
void AppendNumber(std::string& out, float v) {
    // Written by hand rather than by printf, whose decimal point follows the locale.
    long long units = platform::RoundHalfEven64(static_cast<double>(v) * 10000.0);
    out += ' ';
    // The sign is written first, since -0.5 has whole part 0 and would lose it.
    if (units < 0) {
        out += '-';
        units = -units;
    }
    out += std::to_string(units / 10000);
    long long fraction = units % 10000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        out += '.';
        out += digits;
    }
}

} // namespace

std::string TGlyphOutline::ToText() const {
    std::string out;
    size_t p = 0;
    for (TOutlineVerb verb : Verbs) {
        // Indexed by the verb's value, so the letters must keep the order of TOutlineVerb.
        static const char letters[] = {'M', 'L', 'Q', 'C', 'Z'};
        out += letters[static_cast<int>(verb)];
        for (int i = 0; i < PointsPerVerb(verb) && p < Points.size(); ++i, ++p) {
            AppendNumber(out, Points[p].X);
            AppendNumber(out, Points[p].Y);
        }
        out += '\n';
    }
    return out;
}

} // namespace quillon::toolkit::gfx
