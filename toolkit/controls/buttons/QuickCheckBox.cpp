/*
 * Lays a button out as a check box and copies its checked state into its value and caption.
 */
#include "toolkit/controls/buttons/QuickCheckBox.h"

namespace quillon::toolkit::controls {

TQuickCheckBox::TQuickCheckBox(platform::TComponent* owner) : TCustomQuickBtn(owner) {
    SetStyle(FS_Plain);
    SetSpacing(4);
    SetTextAlign(ttaBitmapRight);
    SetPopupAlign(Popup_Normal);
}

void TQuickCheckBox::SetDown(bool value) {
    TCustomQuickBtn::SetDown(value);
    const int32_t state = Down() ? 1 : 0;
    // A state already reported ends here and leaves the caption alone.
    if (state == FReportedState) return;
    StoreValue(state);
    RefreshTextFor(state);
}

} // namespace quillon::toolkit::controls
