#include "toolkit/windows/forms/ChildVectorForm.h"

namespace quillon::toolkit::windows {

using namespace platform;

TChildVectorForm::TChildVectorForm(TComponent* owner, TWinControl* parent) : TVectorForm(owner) {
    SetNoActivate(true);
    if (parent) SetParent(parent);
}

bool TChildVectorForm::IsActiveNow() const {
    if (!Parent()) return Active();
    const TForm* host = GetParentForm(const_cast<TWinControl*>(Parent()));
    return host && host->Active();
}

} // namespace quillon::toolkit::windows
