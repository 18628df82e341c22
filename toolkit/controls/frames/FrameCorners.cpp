/*
 * Turns four corner styles and a rectangle into three results: an outline record, a content
 * rectangle and the straight span of an edge. The outline takes its radii from CornerShape and
 * then moves sides in for the inward styles, and both the renderer path and the edge span are read
 * from that record. The content rectangle goes separately through IntrusionOf and needs no display
 * metrics, so a style whose curve changes may need its intrusion changed as well. Nothing is
 * stored between calls.
 */
#include "toolkit/controls/frames/FrameCorners.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::toolkit::controls {

using gfx::TRectF;
using gfx::TStyledCorner;

namespace {

// Shared by the inward arrow's radius in CornerShape and its inset in IntrusionOf, which keeps the
// content clear of the notch.
constexpr float ArrowInFactor = 0.37091717720031736f;
constexpr float ArrowOutFactor = 0.824260393778483f;
constexpr float SkewFactor = 0.6590990320875273f;
constexpr float AltSkewFactor = 0.7121320427833697f;
// Too small for a float of magnitude 512 or more to hold, so on such coordinates the nudge rounds
// away.
constexpr float Nudge = 1.0f / 65536.0f;

float Round(float v) { return platform::RoundHalfEvenF32(v); }

// The parameters take kind before tension, while the record stores tension first.
TStyledCorner Corner(float rx, float ry, uint8_t kind, float tension) { return {rx, ry, tension, kind}; }

// One corner's shape on a rectangle of half sizes a and b.
TStyledCorner CornerShape(TBtnCornerStyle style, float a, float b, const gfx::TDispMetrics& metrics) {
    // Radii built from the smaller half let two corners meet in the middle of a side but not
    // overlap.
    const float m = std::min(a, b);
    const float w = 2 * a, h = 2 * b;
    const float s = metrics.Scale;
    const float one = float(metrics.ScaleInt(1));
    switch (style) {
    case BC_Square: return Corner(0, 0, 0, 1);
    case BC_Rounded_Light: return Corner(s / 3, s / 3, 1, 1);
    case BC_Rounded_Medium: return Corner(3.5f * s, 3.5f * s, 1, 1);
    case BC_Rounded_Full:
    case BC_Rounded_Full_MoreRoom: return Corner(m, m, 1, 1);
    case BC_Rounded_Full_H: return Corner(b, b, 1, 1);
    case BC_Rounded_Full_V: return Corner(a, a, 1, 1);
    case BC_Rounded_Rel_Light: return Corner(m / 16, m / 16, 1, 1);
    case BC_Balloon_Light: return Corner(m / 3, m / 3, 1, 0);
    case BC_Balloon_Medium: return Corner(2 * m / 3, 2 * m / 3, 1, 0);
    case BC_Balloon_Full: return Corner(a, b, 1, 0.5f);
    case BC_CRT: return Corner(a, b, 1, 0);
    case BC_Pad_Soft: return Corner(m - one, m - one, 12, 0.92f);
    case BC_Pad_Light: return Corner(m - one, m - one, 13, 0.92f);
    case BC_Pad_Medium: return Corner(m - one, m - one, 13, 0.84f);
    case BC_Pad_Full: return Corner(m - one, m - one, 13, 0.76f);
    case BC_Pad_Cut: return Corner(0.4f * m, 0.4f * m, 12, 1.0f / 3);
    case BC_Bulge_H: return Corner(float(metrics.ScaleInt(4)), m, 1, 2.0f / 3);
    case BC_Bulge_V: return Corner(m, float(metrics.ScaleInt(4)), 1, 2.0f / 3);
    // The cap at a matters on narrow frames: 60 x 24 gives rx 8 (two thirds of b = 12), while 10 x
    // 24 gives 5 instead of 8, so the left and right curves can't cross.
    case BC_Drop_H: return Corner(std::min(2 * b / 3, a), b, 1, 1);
    case BC_Drop_V: return Corner(a, std::min(2 * a / 3, b), 1, 1);
    case BC_Bean: return Corner(a, b, 1, 0.15f);
    case BC_Bean_H: return Corner(std::min(2 * b / 3, a), b, 1, 0.15f);
    case BC_Bean_V: return Corner(a, std::min(2 * a / 3, b), 1, 0.15f);
    case BC_Bean_Alt_H: return Corner(std::min(m, metrics.ScaleF(11)), std::min(b, metrics.ScaleF(11)), 1, 0.15f);
    case BC_Cushion_Light_H: return Corner(std::min(0.4f * b, a), b, 1, 0);
    case BC_Cushion_Medium_H: return Corner(std::min(0.5f * b, a), b, 1, 0.1f);
    // The negative radius marks an inward corner; BuildFrameCorners takes its magnitude to move
    // the side.
    case BC_Drop_In_H: return Corner(-std::min(2 * b / 3, a), b, 1, 1);
    // For b = 12, 4.45 rounds to 4 and the radius becomes -3.85.
    case BC_Arrow_In_H: return Corner(Round(-ArrowInFactor * b) + 0.15f, b, 4, 0.45f);
    case BC_Arrow_In_V: return Corner(a, Round(-ArrowInFactor * a) + 0.15f, 5, 0.45f);
    case BC_Arrow_Out_H: return Corner(Round(ArrowOutFactor * b), b, 2, 0.225f);
    case BC_Arrow_Out_V: return Corner(a, Round(ArrowOutFactor * a), 3, 0.225f);
    // Skews are sized from the full height, not the half: a height of 20 gives rx 13.18 and ry 20.
    case BC_Skew_H: return Corner(SkewFactor * h, h, 8, 0.3f);
    case BC_Skew_V: return Corner(w, SkewFactor * w, 9, 0.3f);
    case BC_AltSkew_H: return Corner(AltSkewFactor * h, h, 10, 0.3f);
    case BC_AltSkew_V: return Corner(w, AltSkewFactor * w, 11, 0.3f);
    case BC_SharpSkew_H: return Corner(h / 2, h, 0, 1);
    case BC_SharpSkew_V: return Corner(w, w / 2, 0, 1);
    }
    return Corner(0, 0, 0, 1); // a value beyond the list: square
}

struct TIntrusion {
    float Across = 0; // into the left or right side
    float Down = 0;   // into the top or bottom side
};

// Estimates the room a corner takes, chosen by style and not derived from its radii:
// BC_Rounded_Full and BC_Rounded_Full_MoreRoom share one curve, yet at m = 12 they take 3 and 1.2.
TIntrusion IntrusionOf(TBtnCornerStyle style, float a, float b) {
    const float m = std::min(a, b);
    switch (style) {
    case BC_Rounded_Full: return {m / 4, m / 4};
    case BC_Rounded_Full_MoreRoom: return {m / 10, m / 10};
    // Not a mirror of the vertical pair below: a half size of 12 gives up 3 across here but 4 down
    // there.
    case BC_Rounded_Full_H:
    case BC_Arrow_Out_H: return {b / 4, 0};
    case BC_Rounded_Full_V:
    case BC_Arrow_Out_V: return {0, a / 3};
    case BC_Drop_H: return {m / 6, 0};
    case BC_Drop_V: return {0, m / 6};
    case BC_Drop_In_H: return {2 * m / 3, 0};
    // Rounded like the radius but without its 0.15, so at b = 12 the content moves in 4 and the
    // side 3.85.
    case BC_Arrow_In_H: return {Round(ArrowInFactor * b), 0};
    case BC_Arrow_In_V: return {0, Round(ArrowInFactor * a)};
    case BC_Skew_H:
    case BC_AltSkew_H:
    case BC_SharpSkew_H: return {0.3f * 2 * b, 0};
    case BC_Skew_V:
    case BC_AltSkew_V:
    case BC_SharpSkew_V: return {0, 0.3f * 2 * a};
    default: return {};
    }
}

// BC_Arrow_In_V is absent because it moves the top or bottom, which BuildFrameCorners handles in
// its own branch.
bool MovesSideAcross(TBtnCornerStyle style) { return style == BC_Drop_In_H || style == BC_Arrow_In_H; }

} // namespace

// The result refers to the description's own metrics when set, so it is valid only as long as they
// are.
const gfx::TDispMetrics& MetricsOf(const TBtnFrameDesc& desc) {
    return desc.Metrics ? *desc.Metrics : gfx::UnscaledMetrics();
}

TFrameCornerGeometry BuildFrameCorners(const TBtnCorners& corners, const TRectF& rect, const gfx::TDispMetrics& metrics) {
    // An empty or inverted rectangle shapes its corners as a point would.
    const float a = std::max(0.0f, (rect.Right - rect.Left) / 2), b = std::max(0.0f, (rect.Bottom - rect.Top) / 2);
    TFrameCornerGeometry g;
    g.Left = rect.Left;
    g.Top = rect.Top;
    g.Right = rect.Right;
    g.Bottom = rect.Bottom;
    // All radii come from the full rectangle, before any side moves; measuring again afterwards
    // would shrink them.
    for (size_t i = 0; i < 4; ++i) g.Corners[i] = CornerShape(corners[i], a, b, metrics);
    // Inward corners take their side in, so the shape keeps the rectangle's outer extent.
    // Corners 0 and 3 are on the left, 0 and 1 at the top.
    for (size_t i = 0; i < 4; ++i) {
        const bool left = i == 0 || i == 3, top = i < 2;
        if (MovesSideAcross(corners[i])) {
            const float r = std::fabs(g.Corners[i].RadiusX);
            // The larger of a side's two intrusions wins, they don't add up, and one inward corner
            // is enough to move the whole side. With BC_Drop_In_H on 60 x 24 at the origin, Left
            // becomes 8 and Right 52.
            if (left) g.Left = std::max(g.Left, rect.Left + r);
            else g.Right = std::min(g.Right, rect.Right - r);
        } else if (corners[i] == BC_Arrow_In_V) {
            const float r = std::fabs(g.Corners[i].RadiusY);
            if (top) g.Top = std::max(g.Top, rect.Top + r);
            else g.Bottom = std::min(g.Bottom, rect.Bottom - r);
        }
    }
    return g;
}

TFrameCornerGeometry BuildFrameCorners(const TBtnFrameDesc& desc) {
    return BuildFrameCorners(desc.Corners, desc.Rect, MetricsOf(desc));
}

void AddFramePath(gfx::TDIB& dib, const TFrameCornerGeometry& geometry) {
    gfx::AddStyledRectPath(dib.Renderer(), geometry);
}

TRectF FrameContentRect(const TBtnCorners& corners, const TRectF& rect) {
    const float a = std::max(0.0f, (rect.Right - rect.Left) / 2), b = std::max(0.0f, (rect.Bottom - rect.Top) / 2);
    TIntrusion in[4];
    for (size_t i = 0; i < 4; ++i) in[i] = IntrusionOf(corners[i], a, b);
    // Nothing is clamped: an empty rectangle without intrusions can come back with Right slightly
    // below Left, so callers must accept a negative size.
    return {rect.Left + std::max(in[0].Across, in[3].Across) + Nudge,
            rect.Top + std::max(in[0].Down, in[1].Down) + Nudge,
            rect.Right - std::max(in[1].Across, in[2].Across) - Nudge,
            rect.Bottom - std::max(in[2].Down, in[3].Down) - Nudge};
}

TRectF FrameContentRect(const TBtnFrameDesc& desc) { return FrameContentRect(desc.Corners, desc.Rect); }

// Works on desc.Rect, so call it before DrawBtnFrame replaces that with the content rectangle.
TFrameSpan FrameEdgeSpan(const TBtnFrameDesc& desc, TFrameEdge edge) {
    const TFrameCornerGeometry g = BuildFrameCorners(desc);
    // How much of a corner's radius the span gives up.
    auto share = [&](size_t i, float radius) {
        // Beans give up nothing, so their span runs the full side; BC_Arrow_Out_H at b = 10 has
        // radius 8 and gives up 6.8.
        switch (desc.Corners[i]) {
        case BC_Bean:
        case BC_Bean_H:
        case BC_Bean_V:
        case BC_Bean_Alt_H: return 0.0f;
        case BC_Arrow_Out_H: return 0.85f * radius;
        default: return radius;
        }
    };
    // A full round frame of 60 x 24 at the origin gives 12 to 48. For inward corners the negative
    // radius cancels the side's move, so the span starts again at the outer rectangle: 8 - 8 = 0.
    if (edge == feBottom) return {g.Left + share(3, g.Corners[3].RadiusX), g.Right - share(2, g.Corners[2].RadiusX)};
    return {g.Top + share(1, g.Corners[1].RadiusY), g.Bottom - share(2, g.Corners[2].RadiusY)};
}

} // namespace quillon::toolkit::controls
