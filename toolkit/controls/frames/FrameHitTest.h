// The precise hit test of framed controls: whether a point lies inside the frame's outline,
// so that a click beside a rounded or slanted end passes to what lies behind.
//
// The corner geometry is built on the description's rectangle as given (not inset by the
// border), set as the bitmap renderer's path, and the point tested against it by the
// renderer's point-in-path test. Buttons call it from their hit test with the description
// they paint with, built on the client rectangle; FrameHitTestScratch borrows a scratch
// bitmap of the control's size from the pool for the one query and gives it back.
// User-interface thread (the bitmap and the pool are unsynchronised).
#pragma once

#include <cstdint>

#include "toolkit/controls/frames/BtnFrameDesc.h"

namespace quillon::toolkit::gfx {
class TDIB;
}

namespace quillon::toolkit::controls {

// Whether (x, y), in the rectangle's coordinates, lies inside the outline. Sets the renderer's
// path of the bitmap to the outline.
bool FrameHitTest(const TBtnFrameDesc& desc, gfx::TDIB& dib, double x, double y);
// The same on a scratch bitmap of width x height pixels from the pool.
bool FrameHitTestScratch(const TBtnFrameDesc& desc, int32_t width, int32_t height, double x, double y);

} // namespace quillon::toolkit::controls
