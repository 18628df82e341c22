#include "toolkit/windows/forms/WPControlForm.h"

namespace quillon::toolkit::windows {

using namespace platform;

TWPControlForm::TWPControlForm(TComponent* owner) : TWPControl(owner) { SetPaintRoot(true); }

void TWPControlForm::PlaceIntoWindow(TNativeHandle window) {
    if (!window) return;
    if (!FPlaced) {
        FHome = Parent();
        if (FHome) FHome->FreeNotification(this);
        FPlaced = true;
    }
    SetParent(nullptr);
    SetParentWindow(window);
    SetVisible(true);
}

void TWPControlForm::ReturnToForm() {
    if (!FPlaced) return;
    FPlaced = false;
    SetVisible(false);
    SetParentWindow(0);
    if (FHome) {
        FHome->RemoveFreeNotification(this);
        SetParent(FHome);
        SetVisible(true);
    }
    FHome = nullptr;
}

void TWPControlForm::Notification(TComponent* component, TOperation operation) {
    TWPControl::Notification(component, operation);
    if (operation == opRemove && component == FHome) FHome = nullptr;
}

} // namespace quillon::toolkit::windows
