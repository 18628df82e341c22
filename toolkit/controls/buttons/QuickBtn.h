// TQuickBtn: the general push button as form files use it. A toggle by default (tbStayDown);
// with Options2 [] it is momentary. Its Value follows Down (0 or 1), and OnGetText may give
// each state its own caption. Owned by its owner component; user-interface thread only.
#pragma once

#include "toolkit/controls/buttons/CustomQuickBtn.h"

namespace quillon::toolkit::controls {

class TQuickBtn : public TCustomQuickBtn {
public:
    explicit TQuickBtn(platform::TComponent* owner = nullptr);

    // The view of tbStayDown.
    bool StayDown() const { return HasOption2(tbStayDown); }
    void SetStayDown(bool on);

    // After the inherited step: when Down differs from the state last reported, Value becomes
    // Down and OnGetText may replace the caption.
    void SetDown(bool value) override;
};

} // namespace quillon::toolkit::controls
