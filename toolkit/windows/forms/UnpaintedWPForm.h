// TUnpaintedWPForm: a toolkit form that keeps a caption bar (FormCaptionBar.h) and the
// keyboard focus handling of the framework's form (the focus goes to the active control, else
// to the first control in tab order; Tab moves it).
//
// The caption bar registers itself with SetCaptionBar; the form places it by its margins
// (the frame offsets: offset 1, offset 2, offset 1, 0, or the maximised offsets while the
// window is maximised), takes its bottom as the caption height, and forgets it when its
// control is freed. Owned by its owner component. User-interface thread only.
#pragma once

#include "toolkit/windows/forms/CustomWPForm.h"
#include "toolkit/windows/forms/FormCaptionBar.h"

namespace quillon::toolkit::windows {

class TUnpaintedWPForm : public TCustomWPForm {
public:
    explicit TUnpaintedWPForm(platform::TComponent* owner = nullptr);
    ~TUnpaintedWPForm() override;

    TFormCaptionBar* CaptionBar() const { return FCaptionBar; }
    // nullptr unregisters the bar.
    void SetCaptionBar(TFormCaptionBar* bar);

protected:
    platform::TControl* CaptionBarControl() const override { return FCaptionBarControl; }
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

private:
    TFormCaptionBar* FCaptionBar = nullptr;
    platform::TControl* FCaptionBarControl = nullptr;
};

} // namespace quillon::toolkit::windows
