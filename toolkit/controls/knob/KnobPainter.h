// The vector knob's paint, in six steps (each layer in its own unit):
//   1. colours: the fill blended towards the pressed fill by the effect level (not while the
//      value rests on a pause), opaque, then OnAdjustParams; the rail and its dark (k = -80);
//      shown disabled, the lit colour is the rail dark and the pointer one third opaque;
//   2. pause marks (KnobPauseMarks.cpp), when the pause mark mode is 1 or 2;
//   3. the rail (KnobRail.cpp);
//   4. the gear: outline, shadow, body (KnobGear.cpp);
//   5. the cap and its shadow (KnobCap.cpp);
//   6. the pointer (KnobPointer.cpp).
// PaintKnob draws into a bitmap whose origin is the control's top-left; MeasureKnob runs the
// same steps drawing nothing and answers the rectangle they cover (control coordinates,
// whole pixels, at least the control's bounds): the knob's outside rectangle.
//
// A repaint allocates nothing once the bitmap's renderer has drawn the knob once. Called by
// TVectorWheel's paint and by whoever draws a knob look (a gallery, a benchmark); user-
// interface thread only.
#pragma once

#include "toolkit/controls/knob/KnobLook.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Rect.h"

namespace quillon::toolkit::controls {

void PaintKnob(gfx::TDIB& dib, const TKnobLook& look, const TKnobScene& scene);
gfx::TRect MeasureKnob(const TKnobLook& look, const TKnobScene& scene);

} // namespace quillon::toolkit::controls
