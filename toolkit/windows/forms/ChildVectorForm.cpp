/*
 * Makes a vector form that refuses activation and, inside a parent, reports the activation of its
 * host form instead.
 */
#include "toolkit/windows/forms/ChildVectorForm.h"

namespace quillon::toolkit::windows {

using namespace platform;

TChildVectorForm::TChildVectorForm(TComponent* owner, TWinControl* parent) : TVectorForm(owner) {
    SetNoActivate(true);
    if (parent) SetParent(parent);
}

bool TChildVectorForm::IsActiveNow() const {
    if (!Parent()) return TVectorForm::IsActiveNow();
    const TForm* host = GetParentForm(const_cast<TWinControl*>(Parent()));
    if (auto* vector = dynamic_cast<const TVectorForm*>(host)) return vector->IsActiveNow();
    // A host of another kind gives its plain Active state; no host means inactive.
    return host && host->Active();
}

} // namespace quillon::toolkit::windows
