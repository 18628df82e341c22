/*
 * Keeps the limits and the default of an integer selector and relays its notifications, leaving
 * the storing of a value to the subclass's SetValueEx.
 */
#include "toolkit/controls/wheel/CustomSelector.h"

namespace quillon::toolkit::controls {

TCustomSelector::TCustomSelector(platform::TComponent* owner) : TQuickGraphicControl(owner) {}

void TCustomSelector::SetDefaultValue(int32_t value) { FDefaultValue = value; }

void TCustomSelector::SetLimit(int32_t index, int32_t value) {
    if (index == 0)
        FMin = value;
    else
        FMax = value;
    // Widening Max to double first keeps the difference of distant limits, such as -2147483648 and
    // 2147483647, from overflowing int32.
    FInvRange = FMax > FMin ? 1.0 / (static_cast<double>(FMax) - FMin) : 0.0;
}

void TCustomSelector::SetHighVisibility(THighVisibilityMode value) {
    if (value == FHighVisibility) return;
    FHighVisibility = value;
    Invalidate();
}

void TCustomSelector::ResetToDefault() {
    if (!HasDefault()) return;
    // Setting comes first, so OnChange precedes OnRelease.
    SetValueEx(FDefaultValue, true);
    DoRelease();
}

void TCustomSelector::Change() {
    if (OnChange) OnChange(*this);
}

void TCustomSelector::DoRelease() {
    if (OnRelease) OnRelease(*this);
}

int32_t TCustomSelector::ClampValue(int32_t value) const {
    if (value < FMin) value = FMin;
    if (value > FMax) value = FMax;
    return value;
}

} // namespace quillon::toolkit::controls
