#include "toolkit/windows/forms/UnpaintedWPForm.h"

namespace quillon::toolkit::windows {

using namespace platform;

TUnpaintedWPForm::TUnpaintedWPForm(TComponent* owner) : TCustomWPForm(owner) {}

TUnpaintedWPForm::~TUnpaintedWPForm() {
    // Only the listening ends: nothing is laid out again in a form that goes.
    if (FCaptionBarControl) FCaptionBarControl->RemoveFreeNotification(this);
}

void TUnpaintedWPForm::SetCaptionBar(TFormCaptionBar* bar) {
    if (bar == FCaptionBar) return;
    if (FCaptionBarControl) FCaptionBarControl->RemoveFreeNotification(this);
    FCaptionBar = bar;
    FCaptionBarControl = bar ? &bar->BarControl() : nullptr;
    if (FCaptionBarControl) FCaptionBarControl->FreeNotification(this);
    NCBorderChanged();
}

void TUnpaintedWPForm::Notification(TComponent* component, TOperation operation) {
    TCustomWPForm::Notification(component, operation);
    // The bar's own class is gone by now: only the pointers are dropped.
    if (operation == opRemove && FCaptionBarControl && component == FCaptionBarControl) {
        FCaptionBar = nullptr;
        FCaptionBarControl = nullptr;
    }
}

} // namespace quillon::toolkit::windows
