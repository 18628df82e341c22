/*
 * Copies a push button's Down state into its value and caption whenever it differs from the state
 * last reported.
 */
#include "toolkit/controls/buttons/QuickBtn.h"

namespace quillon::toolkit::controls {

TQuickBtn::TQuickBtn(platform::TComponent* owner) : TCustomQuickBtn(owner) {}

void TQuickBtn::SetStayDown(bool on) { SetOptions2(on ? Options2() | tbStayDown : Options2() & ~tbStayDown); }

void TQuickBtn::SetDown(bool value) {
    TCustomQuickBtn::SetDown(value);
    // Down, not the argument, counts after the inherited step.
    const int32_t state = Down() ? 1 : 0;
    if (state == FReportedState) return;
    StoreValue(state);
    RefreshTextFor(state);
}

} // namespace quillon::toolkit::controls
