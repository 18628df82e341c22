/*
 * Loads the frame's outline into a bitmap's renderer and asks that renderer about the point,
 * either on the caller's bitmap or on one borrowed for the call.
 */
#include "toolkit/controls/frames/FrameHitTest.h"

#include "toolkit/controls/frames/FrameCorners.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/bitmaps/ScratchPool.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::toolkit::controls {

bool FrameHitTest(const TBtnFrameDesc& desc, gfx::TDIB& dib, double x, double y) {
    const gfx::TRectF& r = desc.Rect;
    // The negated test also rejects a NaN edge, for which every comparison is false.
    if (!(r.Right > r.Left && r.Bottom > r.Top)) return false;
    AddFramePath(dib, BuildFrameCorners(desc));
    return dib.Renderer().PointInPath(x, y);
}

bool FrameHitTestScratch(const TBtnFrameDesc& desc, int32_t width, int32_t height, double x, double y) {
    gfx::TDIB* dib = gfx::GetScratchDIB(width, height);
    const bool inside = FrameHitTest(desc, *dib, x, y);
    gfx::ReleaseScratchDIB(dib);
    return inside;
}

} // namespace quillon::toolkit::controls
