// The corner geometry of vector frames: the outline a frame style is painted along, the
// content rectangle inside it, and the straight parts of its edges.
//
// BuildFrameCorners turns a rectangle and four corner styles into a shape record
// (gfx::TStyledRectShape: the rectangle and each corner's radii, tension and curve kind, in
// the order top-left, top-right, bottom-right, bottom-left); AddFramePath sets a bitmap's
// renderer path to its outline (curve kinds 0..13, gfx/vector/StyledRect.h). With a, b half
// the rectangle's width and height, m = min(a, b), W and H its width and height and s the
// display scale:
//
//   corner style                 rx                        ry                        kind  tension
//   BC_Square                    0                         0                         0     1
//   BC_Rounded_Light             s/3                       s/3                       1     1
//   BC_Rounded_Medium            3.5 s                     3.5 s                     1     1
//   BC_Rounded_Full(_MoreRoom)   m                         m                         1     1
//   BC_Rounded_Full_H / _V       b / a                     b / a                     1     1
//   BC_Rounded_Rel_Light         m/16                      m/16                      1     1
//   BC_Balloon_Light / _Medium   m/3 / 2m/3                the same                  1     0
//   BC_Balloon_Full              a                         b                         1     0.5
//   BC_CRT                       a                         b                         1     0
//   BC_Pad_Soft/Light/Medium/Full m - ScaleInt(1)          the same                  12/13 0.92/0.92/0.84/0.76
//   BC_Pad_Cut                   0.4 m                     0.4 m                     12    1/3
//   BC_Bulge_H / _V              ScaleInt(4) / m           m / ScaleInt(4)           1     2/3
//   BC_Drop_H / _V               min(2b/3, a) / a          b / min(2a/3, b)          1     1
//   BC_Bean, _H, _V              as CRT, Drop_H, Drop_V                              1     0.15
//   BC_Bean_Alt_H                min(m, ScaleF(11))        min(b, ScaleF(11))        1     0.15
//   BC_Cushion_Light_H / _Medium min(0.4 b, a) / min(0.5 b, a)   b                   1     0 / 0.1
//   BC_Drop_In_H                 -min(2b/3, a)             b                         1     1
//   BC_Arrow_In_H / _V           round(-0.37091717720031736 b) + 0.15, b (mirrored)  4/5   0.45
//   BC_Arrow_Out_H / _V          round(0.824260393778483 b), b (mirrored)            2/3   0.225
//   BC_Skew_H / _V               0.6590990320875273 H, H (mirrored)                  8/9   0.3
//   BC_AltSkew_H / _V            0.7121320427833697 H, H (mirrored)                  10/11 0.3
//   BC_SharpSkew_H / _V          H/2, H (mirrored)                                   0     1
// The inward corners move their side in by their radius, so the shape keeps the rectangle's
// outer extent (BC_Drop_In_H and BC_Arrow_In_H the left or right side, BC_Arrow_In_V the top
// or bottom).
//
// Pure functions (AddFramePath writes only the renderer's path); user-interface thread for
// the bitmap, any thread otherwise. Nothing is kept between calls.
#pragma once

#include <cstdint>

#include "toolkit/controls/frames/BtnFrameDesc.h"
#include "toolkit/gfx/vector/StyledRect.h"

namespace quillon::toolkit::gfx {
class TDIB;
}

namespace quillon::toolkit::controls {

using TFrameCornerGeometry = gfx::TStyledRectShape;

// The geometry of the corners on a rectangle.
TFrameCornerGeometry BuildFrameCorners(const TBtnCorners& corners, const gfx::TRectF& rect,
                                       const gfx::TDispMetrics& metrics);
// The same on the description's rectangle as it stands.
TFrameCornerGeometry BuildFrameCorners(const TBtnFrameDesc& desc);

// Replaces the bitmap's renderer path with the outline of the geometry.
void AddFramePath(gfx::TDIB& dib, const TFrameCornerGeometry& geometry);

// The rectangle reduced by what its corners take of it: each side moves in by the larger
// intrusion of its two corners, plus 1/65536 (a, b half the rectangle's size, m their minimum):
//   BC_Rounded_Full m/4 both ways, BC_Rounded_Full_MoreRoom m/10 both ways;
//   BC_Rounded_Full_H and BC_Arrow_Out_H b/4 across, BC_Rounded_Full_V and BC_Arrow_Out_V
//   a/3 down; BC_Drop_H m/6 across, BC_Drop_V m/6 down; BC_Drop_In_H 2m/3 across;
//   BC_Arrow_In_H round(0.37091717720031736 b) across, BC_Arrow_In_V the same of a down;
//   the skews 0.3 of the height across (_H) or 0.3 of the width down (_V); others nothing.
gfx::TRectF FrameContentRect(const TBtnCorners& corners, const gfx::TRectF& rect);
gfx::TRectF FrameContentRect(const TBtnFrameDesc& desc);

// The straight part of an edge between its corner curves, for anchoring drop-down menus.
enum TFrameEdge : uint8_t { feBottom, feRight };
struct TFrameSpan {
    float Start = 0.0f;
    float End = 0.0f;
    bool operator==(const TFrameSpan&) const = default;
};
// On the description's rectangle as given: the bottom edge from left + rx of the bottom-left
// corner to right - rx of the bottom-right one, the right edge from top + ry of the top-right
// corner to bottom - ry of the bottom-right one. The beans count no radius, BC_Arrow_Out_H
// 0.85 of its own.
TFrameSpan FrameEdgeSpan(const TBtnFrameDesc& desc, TFrameEdge edge);

} // namespace quillon::toolkit::controls
