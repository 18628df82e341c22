// The frame painter's own artwork: the bodies of the pad styles and the arrow box of
// FS_DistinctArrow. Called by DrawBtnFrame (BtnFramePainter.cpp) in its body step, with the
// frame's outline already set as the renderer's path; nothing else calls these.
//
//   FS_Pad        a drum pad: a domed body (a radial brightness gradient lit from above),
//                 a glow of ExtraColor rising from the middle with the level and the flash,
//                 and a rim whose width follows the pad's size and thins as it is pressed.
//   FS_Pad2Color  a two-colour pad: the body runs from ExtraColor in the middle to Color at
//                 the edges (a radial gradient, each end shaded by its own factor), under a
//                 soft highlight at the top, inside a slate rim.
//   FS_DistinctArrow  a box at the right end (about a square of the content height, at most
//                 a third of the width) shaded apart from the body and parted from it by a
//                 dark line; the caller draws its drop-down arrow inside.
// User-interface thread, like the bitmap.
#pragma once

#include "platform/window/Color.h"
#include "toolkit/controls/frames/FrameCorners.h"

namespace quillon::toolkit::gfx {
class TDIB;
}

namespace quillon::toolkit::controls {

// What the body step knows when the artwork is drawn.
struct TFrameArtwork {
    platform::TColor C{0};   // the base colour, opaque
    float F = 0;             // its shading factor
    float Level = 0;
    float Flash = 0;
    float W = 0;             // the rim (body band) width
    float I = 0, J = 0, M = 0;
    gfx::TRectF Shape;       // the outline's rectangle (the frame inset by w + D)
    gfx::TRectF Content;     // the content rectangle
    TFrameCornerGeometry Geometry;
    const TBtnFrameDesc* Desc = nullptr;
};

// The band width of FS_Pad for a frame of this size and level.
float PadBandWidth(const gfx::TRectF& rect, float level, float u);
// The bottom offset M of FS_Pad's rim (the border contrast follows it).
float PadShade(float level, float f);

void DrawPadBody(gfx::TDIB& dib, const TFrameArtwork& art);
void DrawPad2ColorBody(gfx::TDIB& dib, const TFrameArtwork& art);
// The arrow box; the outline is the renderer's path again afterwards.
void DrawArrowBox(gfx::TDIB& dib, const TFrameArtwork& art);

} // namespace quillon::toolkit::controls
