/*
 * Records drawing commands and their points in two parallel lists, the points without any marker
 * of their own, so a reader must walk both in step. The current point, the subpath's start and an
 * open flag are updated with each command and decide where an implied subpath begins. Ellipses are
 * built from the same public calls as other shapes, and the text form replays the two lists in
 * order.
 */
#include "toolkit/gfx/vector/VectorPath.h"

#include <cmath>
#include <cstdio>

#include "platform/system/Rounding.h"

namespace quillon::toolkit::gfx {

namespace {

// The eight points at multiples of 45 degrees on the unit circle, and the tangent length of
// a cubic arc over 45 degrees: 4/3 tan(pi/16).
constexpr double Diag = 0.70710678118654752440;
constexpr double ArcK = 0.26521648983954400922;
// Nine entries for eight arcs: the last repeats the first, so arc k can read k + 1 without
// wrapping and the final arc ends exactly on the start point.
constexpr double UnitCos[9] = {1.0, Diag, 0.0, -Diag, -1.0, -Diag, 0.0, Diag, 1.0};
constexpr double UnitSin[9] = {0.0, Diag, 1.0, Diag, 0.0, -Diag, -1.0, -Diag, 0.0};

} // namespace

void TVectorPath::Clear() {
    FCommands.clear();
    FPoints.clear();
    FCurrent = {};
    FStart = {};
    FOpen = false;
}

// Must run before a segment is appended, so that the implied MoveTo precedes it. After MoveTo(10,
// 20), a line and Close, LineTo(5, 5) first records a MoveTo to (10, 20).
void TVectorPath::EnsureOpen() {
    if (!FOpen)
        MoveTo(FCurrent.X, FCurrent.Y);
}

void TVectorPath::MoveTo(double x, double y) {
    FCommands.push_back(TPathCommand::MoveTo);
    FPoints.push_back({x, y});
    FCurrent = FStart = {x, y};
    FOpen = true;
}

void TVectorPath::LineTo(double x, double y) {
    EnsureOpen();
    FCommands.push_back(TPathCommand::LineTo);
    FPoints.push_back({x, y});
    FCurrent = {x, y};
}

void TVectorPath::QuadTo(double x1, double y1, double x, double y) {
    EnsureOpen();
    FCommands.push_back(TPathCommand::QuadTo);
    FPoints.push_back({x1, y1});
    FPoints.push_back({x, y});
    FCurrent = {x, y};
}

void TVectorPath::CubicTo(double x1, double y1, double x2, double y2, double x, double y) {
    EnsureOpen();
    FCommands.push_back(TPathCommand::CubicTo);
    FPoints.push_back({x1, y1});
    FPoints.push_back({x2, y2});
    FPoints.push_back({x, y});
    FCurrent = {x, y};
}

void TVectorPath::Close() {
    // Without an open subpath nothing is recorded, so a repeated Close adds no second command.
    if (!FOpen)
        return;
    FCommands.push_back(TPathCommand::Close);
    FCurrent = FStart;
    FOpen = false;
}

void TVectorPath::AddEllipse(double cx, double cy, double rx, double ry, int direction) {
    // The negated comparisons also reject NaN radii.
    if (!(rx > 0.0) || !(ry > 0.0))
        return;
    // Clockwise on the screen means y grows while x falls from the start: the sine is
    // taken positive downwards for direction 1.
    const double sy = direction == 0 ? -ry : ry;
    // Begins a new subpath even when one is open, which then stays unclosed. Afterwards the
    // current point is this start.
    MoveTo(cx + rx, cy);
    for (int k = 0; k < 8; ++k) {
        const double x0 = cx + rx * UnitCos[k];
        const double y0 = cy + sy * UnitSin[k];
        const double x1 = cx + rx * UnitCos[k + 1];
        const double y1 = cy + sy * UnitSin[k + 1];
        // Tangents at both ends: d/dt (rx cos t, sy sin t) = (-rx sin t, sy cos t).
        CubicTo(x0 - ArcK * rx * UnitSin[k], y0 + ArcK * sy * UnitCos[k],
                x1 + ArcK * rx * UnitSin[k + 1], y1 - ArcK * sy * UnitCos[k + 1], x1, y1);
    }
    Close();
}

std::string PathNumberText(double v) {
    if (!std::isfinite(v))
        return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    // Works on an integer count of ten-thousandths, so rounding carries into the whole part by
    // itself: 1.99996 becomes 20000 and prints as 2.
    const int64_t scaled = platform::RoundHalfEven64(v * 10000.0);
    const bool negative = scaled < 0;
    // Adding 1 before negating keeps the most negative int64_t from overflowing.
    const uint64_t magnitude = negative ? static_cast<uint64_t>(-(scaled + 1)) + 1 : static_cast<uint64_t>(scaled);
    std::string text = std::to_string(magnitude / 10000);
    uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        char digits[5];
        // The zero padding keeps the place value: 0.05 is 500 ten-thousandths, so the digits are
        // 0500, trimmed to 05.
        std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(fraction));
        std::string f = digits;
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        text += "." + f;
    }
    // The sign comes from the rounded value, so -0.00001 prints as 0.
    return negative && magnitude != 0 ? "-" + text : text;
}

std::string TVectorPath::ToText() const {
    std::string text;
    // The next unread point. Each case must consume exactly the number its command stored, or
    // later commands would print the wrong coordinates.
    size_t p = 0;
    auto point = [&](const TPathPoint& pt) {
        text += ' ';
        text += PathNumberText(pt.X);
        text += ' ';
        text += PathNumberText(pt.Y);
    };
    for (const TPathCommand c : FCommands) {
        if (!text.empty())
            text += ' ';
        switch (c) {
        case TPathCommand::MoveTo: text += 'M'; point(FPoints[p++]); break;
        case TPathCommand::LineTo: text += 'L'; point(FPoints[p++]); break;
        case TPathCommand::QuadTo:
            text += 'Q';
            point(FPoints[p++]);
            point(FPoints[p++]);
            break;
        case TPathCommand::CubicTo:
            text += 'C';
            point(FPoints[p++]);
            point(FPoints[p++]);
            point(FPoints[p++]);
            break;
        case TPathCommand::Close: text += 'Z'; break;
        }
    }
    return text;
}

} // namespace quillon::toolkit::gfx
