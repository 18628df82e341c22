#include "toolkit/bases/QuickCustomControl.h"

#include "platform/window/WindowManager.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/bases/QuickFade.h"
#include "toolkit/bases/TouchEngine.h"

namespace quillon::toolkit::gfx {

using namespace platform;

TQuickCustomControl::TQuickCustomControl(TComponent* owner) : TQuickWinControl(owner) {}

TQuickCustomControl::~TQuickCustomControl() { RemoveAnimTasksOf(this); }

bool TQuickCustomControl::CanAnimateNow() const {
    const TWinControl* p = Parent();
    return !Loading() && Visible() && p && p->HandleAllocated() && WindowManager().IsVisible(p->HandleIfAllocated()) &&
           AllowsAnimation();
}

void TQuickCustomControl::SetFadedLook(bool faded) {
    const TAnimTask task{&RunAnimateFade, this};
    if (!CanAnimateNow() || !StartFadeLevel(FFadeLevel, faded)) {
        if (!CanAnimateNow()) FFadeLevel = faded ? 1.0f : 0.0f;
        SetPaintAlpha(FadeAlpha(FFadeLevel));
        RemoveAnimTask(task);
        return;
    }
    AddAnimTask(task, true);
}

void TQuickCustomControl::AnimateFade() {
    if (StepFadeLevel(FFadeLevel)) RemoveAnimTask({&RunAnimateFade, this});
    SetPaintAlpha(FadeAlpha(FFadeLevel));
}

void TQuickCustomControl::WndProc(TMessage& m) {
    if (m.Msg == WM_TOUCHHITTESTING && m.LParam) {
        m.Result = TouchHitTest(*this, *reinterpret_cast<const TTouchHitTestingInput*>(m.LParam));
        return;
    }
    TQuickWinControl::WndProc(m);
}

} // namespace quillon::toolkit::gfx
