// The classic faces of the buttons' bitmap styles (FS_Gol3D .. FS_GolFlatOld): our own
// artwork, drawn with plain fills, gradients and bevel lines so that each style reads as its
// name says at any scale. FS_Bitmap and FS_Transparent have no face. A free function of the
// bitmap; user-interface thread, like the bitmap.
#pragma once

#include "platform/window/Color.h"
#include "platform/window/Rect.h"
#include "toolkit/controls/frames/BtnFrameDesc.h"

namespace quillon::toolkit::gfx {
class TDIB;
}

namespace quillon::toolkit::controls {

// Draws the face of style for the state (down, the hover level 0..1) over rect in colour;
// unit is the pixel unit of the bevel lines.
void DrawClassicFace(gfx::TDIB& dib, const platform::TRect& rect, TBtnFrameStyle style, platform::TColor colour,
                     bool down, double level, int32_t unit);

} // namespace quillon::toolkit::controls
