// TQuickCustomControl: a windowed toolkit control with a canvas of its own, the base of the
// toolkit's windowed controls that draw themselves (panels, forms' content, edits).
//
// To TQuickWinControl it adds the disabled-look fade (FadeLevel, SetFadedLook, AnimateFade,
// as TQuickGraphicControl has it: QuickFade.h) and touch hit testing (WM_TOUCHHITTESTING:
// the best of itself and its windowless children that are touch targets, TouchEngine.h).
// The destructor takes it off the shared animation timer before the canvas goes.
//
// Owned by its owner component. User-interface thread only.
#pragma once

#include "toolkit/bases/QuickWinControl.h"

namespace quillon::toolkit::gfx {

class TQuickCustomControl : public TQuickWinControl {
public:
    explicit TQuickCustomControl(platform::TComponent* owner = nullptr);
    ~TQuickCustomControl() override;

    float FadeLevel() const { return Part().FadeLevel(); }
    void SetFadedLook(bool faded);

    void WndProc(platform::TMessage& message) override;

protected:
    // One frame of the fade.
    virtual void AnimateFade();
    // Whether the control lets its fade animate (else the look changes at once).
    virtual bool AllowsAnimation() const { return true; }

private:
    static void RunAnimateFade(void* self) { static_cast<TQuickCustomControl*>(self)->AnimateFade(); }
    TAnimTask FadeFrame() { return {&RunAnimateFade, this}; }
};

} // namespace quillon::toolkit::gfx
