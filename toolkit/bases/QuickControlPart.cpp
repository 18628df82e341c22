/*
 * Holds what toolkit controls share: the link to their canvas, the option flags, the font, the
 * fade and invalidation through the parent. MakeCanvas must run before StoreFlags, which writes
 * through the canvas pointer. A fade starts in SetFadedLook and advances by StepFade until its
 * animation task is removed.
 */
#include "toolkit/bases/QuickControlPart.h"

#include "platform/window/WinControl.h"
#include "platform/window/WindowManager.h"
#include "toolkit/bases/QuickFade.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/runtime/Animation.h"

namespace quillon::toolkit::gfx {

using namespace platform;

// The caller receives ownership; FCanvas only observes, so it is valid only while the caller keeps
// the canvas.
std::unique_ptr<TQuickControlCanvasEx> TQuickControlPart::MakeCanvas() {
    auto canvas = std::make_unique<TQuickControlCanvasEx>(&FOwner);
    FCanvas = canvas.get();
    FCanvas->SetPaintFlags(FFlags);
    return canvas;
}

TQuickFlags TQuickControlPart::StoreFlags(TQuickFlags flags) {
    // Exclusive or leaves just the bits that differ: 0110 to 0011 returns 0101.
    const TQuickFlags changed = FFlags ^ flags;
    FFlags = flags;
    FCanvas->SetPaintFlags(flags);
    return changed;
}

void TQuickControlPart::AssignFont(const TQuickFont& value) {
    FFont.Get().Assign(value);
    FOwner.Invalidate();
}

bool TQuickControlPart::CanAnimateNow() const {
    const TWinControl* p = FOwner.Parent();
    return !FOwner.Loading() && FOwner.Visible() && p && p->HandleAllocated() &&
           WindowManager().IsVisible(p->HandleIfAllocated());
}

void TQuickControlPart::SetFadedLook(bool faded, bool mayAnimate, const TAnimTask& frame) {
    if (mayAnimate && StartFadeLevel(FFadeLevel, faded)) {
        AddAnimTask(frame, true);
        return;
    }
    // Without animation the level jumps to its end, and the task of a fade still running is
    // removed below.
    if (!mayAnimate) FFadeLevel = faded ? 1.0f : 0.0f;
    FOwner.SetPaintAlpha(FadeAlpha(FFadeLevel));
    RemoveAnimTask(frame);
}

void TQuickControlPart::StepFade(const TAnimTask& frame) {
    if (StepFadeLevel(FFadeLevel)) RemoveAnimTask(frame);
    FOwner.SetPaintAlpha(FadeAlpha(FFadeLevel));
}

void TQuickControlPart::InvalidateThroughParentList() const {
    platform::TRect outside;
    FOwner.GetRect_Outside(outside);
    if (FOwner.Visible() && FOwner.Parent())
        InvalidateThroughList(*FOwner.Parent(), FOwner, outside.Moved(FOwner.Left(), FOwner.Top()));
}

void TQuickControlPart::InvalidateThroughParentList(const platform::TRect& r) const {
    platform::TRect outside;
    FOwner.GetRect_Outside(outside);
    // Clipped to the control's outside rectangle, then moved into the parent's coordinates; an
    // empty overlap invalidates nothing.
    const platform::TRect part = Intersection(r, outside);
    if (FOwner.Visible() && FOwner.Parent() && !part.IsEmpty())
        InvalidateThroughList(*FOwner.Parent(), FOwner, part.Moved(FOwner.Left(), FOwner.Top()));
}

} // namespace quillon::toolkit::gfx
