// TFormCaptionBar: what a toolkit form needs of its caption bar, so that the forms do not
// depend on the bar's class (the caption bar is a control of this layer built on buttons, and
// comes after the forms).
//
// The bar registers itself with its form (TUnpaintedWPForm::SetCaptionBar) when it is made;
// the form listens for the freeing of BarControl() and forgets the bar then. The form places
// the bar with BarControl()'s margins (the frame offsets, see TCustomWPForm::SetFrameStyle),
// passes every change of its activation level (1 active, 0 inactive, the values between while
// a vector form's focus glides), and uses the bar's height as its caption height.
//
// Implemented by the caption bar; owned by the form as any of its controls. User-interface
// thread only.
#pragma once

#include "platform/window/Control.h"

namespace quillon::toolkit::windows {

class TFormCaptionBar {
public:
    // The control that is the bar (a child of the form).
    virtual platform::TControl& BarControl() = 0;
    // The form's activation level, 0..1.
    virtual void SetActivation(double level) = 0;

protected:
    ~TFormCaptionBar() = default;
};

} // namespace quillon::toolkit::windows
