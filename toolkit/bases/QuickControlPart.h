// TQuickControlPart: what the toolkit's control bases share, composed into each of them as
// one member (TQuickGraphicControl for windowless controls, TQuickWinControl and its
// TQuickCustomControl for windowed ones), so its rules are written once:
//   - the quick flags, and the copy of them the canvas keeps for the paint machinery;
//   - the canvas (TQuickControlCanvasEx), made here and handed to the control, which owns it;
//   - the quick font (TControlQuickFont), with its steps on loading, scaling and parent fonts;
//   - the disabled-look fade on the shared animation timer (QuickFade.h);
//   - marking the control through its parent's paint list.
// The bases keep what differs: which flags change the control's style and paint list, their
// messages, and moving and ordering.
//
// Owned by its control, which it outlives by nothing. User-interface thread only.
#pragma once

#include <memory>

#include "platform/window/Control.h"
#include "toolkit/bases/ControlQuickFont.h"
#include "toolkit/bases/QuickControlCanvasEx.h"
#include "toolkit/bases/QuickFlags.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/runtime/SharedAnimTimer.h"

namespace quillon::toolkit::gfx {

class TQuickControlPart {
public:
    TQuickControlPart(platform::TControl& owner, TQuickFlags flags) : FOwner(owner), FFlags(flags) {}
    TQuickControlPart(const TQuickControlPart&) = delete;
    TQuickControlPart& operator=(const TQuickControlPart&) = delete;

    // The canvas for the control's SetCanvas; its constructor calls this once.
    std::unique_ptr<TQuickControlCanvasEx> MakeCanvas();
    TQuickControlCanvasEx& Canvas() const { return *FCanvas; }
    const TDispMetrics& Metrics() const { return FCanvas->Metrics(); }

    TQuickFlags Flags() const { return FFlags; }
    bool Has(TQuickFlags bits) const { return (FFlags & bits) == bits; }
    // Keeps the new flags (the canvas's copy too) and answers the bits that changed.
    TQuickFlags StoreFlags(TQuickFlags flags);

    TControlQuickFont& Font() { return FFont; }
    const TControlQuickFont& Font() const { return FFont; }
    // The font takes the value's settings and the control repaints.
    void AssignFont(const TQuickFont& value);

    // The disabled-look fade (0 normal .. 1 faded; negative on the way back). The control
    // names its frame task (its AnimateFade) and says whether it may animate now; without
    // animation the look changes at once.
    float FadeLevel() const { return FFadeLevel; }
    void SetFadedLook(bool faded, bool mayAnimate, const TAnimTask& frame);
    // One frame: the level moves on, the task leaves the timer at the end.
    void StepFade(const TAnimTask& frame);
    // Whether the control is where a fade can be seen: loaded, visible, and its parent's
    // window shown.
    bool CanAnimateNow() const;

    // Marks part of the control (its coordinates; by default the outside rectangle), clipped
    // to the outside rectangle, through its parent's paint list. Nothing without a parent or
    // while hidden.
    void InvalidateThroughParentList() const;
    void InvalidateThroughParentList(const platform::TRect& part) const;

    // Whether a paint alpha moving from old to alpha changes its class of opacity (opaque,
    // translucent, invisible), which changes what the control hides.
    static bool OpacityClassChanges(int32_t old, int32_t alpha) {
        return (old >= 256) != (alpha >= 256) || (old <= 0) != (alpha <= 0);
    }

private:
    platform::TControl& FOwner;
    TQuickFlags FFlags;
    TQuickControlCanvasEx* FCanvas = nullptr;
    TControlQuickFont FFont{FOwner};
    float FFadeLevel = 0;
};

} // namespace quillon::toolkit::gfx
