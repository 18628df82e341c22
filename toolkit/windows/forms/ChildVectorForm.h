// TChildVectorForm: a vector form living inside another window (a panel or a form of ours):
// it takes no activation of its own, and its activation level follows the window it lives
// in (its top form's activation, which that form passes down when it changes). Without a
// parent it is a top-level vector form that takes no activation. Inside another window it has
// no sizing zones (the window manager sizes top-level windows only), so presses on its border
// reach it as client presses. Owned by its owner component. User-interface thread only.
#pragma once

#include "toolkit/windows/forms/VectorForm.h"

namespace quillon::toolkit::windows {

class TChildVectorForm : public TVectorForm {
public:
    explicit TChildVectorForm(platform::TComponent* owner = nullptr, platform::TWinControl* parent = nullptr);

protected:
    bool IsActiveNow() const override;
};

} // namespace quillon::toolkit::windows
