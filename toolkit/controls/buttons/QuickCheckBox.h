// TQuickCheckBox: a button laid out as a check box: the mark (the glyph) on the right of the
// caption's ttaBitmapRight layout, FS_Plain, a toggle; Checked is Down. Its Value follows
// Down and OnGetText may give each state its own caption, as TQuickBtn's. Owned by its owner
// component; user-interface thread only.
#pragma once

#include "toolkit/controls/buttons/CustomQuickBtn.h"

namespace quillon::toolkit::controls {

class TQuickCheckBox : public TCustomQuickBtn {
public:
    explicit TQuickCheckBox(platform::TComponent* owner = nullptr);

    bool Checked() const { return Down(); }
    void SetChecked(bool value) { SetDown(value); }

    void SetDown(bool value) override;

protected:
    // Disabling a check box keeps its check: Checked is what the program reads.
    bool KeepsDownWhenDisabled() const override { return true; }
};

} // namespace quillon::toolkit::controls
