/*
 * Gives the windowed base its fade and its touch hit testing, by handing the fade to the shared
 * part and answering one message before the inherited WndProc sees it.
 */
#include "toolkit/bases/QuickCustomControl.h"

#include "platform/window/WindowManager.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/bases/QuickFade.h"
#include "toolkit/bases/TouchEngine.h"

namespace quillon::toolkit::gfx {

using namespace platform;

TQuickCustomControl::TQuickCustomControl(TComponent* owner) : TQuickWinControl(owner) {}

TQuickCustomControl::~TQuickCustomControl() { RemoveAnimTasksOf(this); }

void TQuickCustomControl::SetFadedLook(bool faded) {
    Part().SetFadedLook(faded, Part().CanAnimateNow() && AllowsAnimation(), FadeFrame());
}

void TQuickCustomControl::AnimateFade() { Part().StepFade(FadeFrame()); }

void TQuickCustomControl::WndProc(TMessage& m) {
    // A null LParam has no input to read, so such a message falls through to the inherited
    // handler.
    if (m.Msg == WM_TOUCHHITTESTING && m.LParam) {
        m.Result = TouchHitTest(*this, *reinterpret_cast<const TTouchHitTestingInput*>(m.LParam));
        return;
    }
    TQuickWinControl::WndProc(m);
}

} // namespace quillon::toolkit::gfx
