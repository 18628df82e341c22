// TCustomSelector: the base of every windowless control that holds one integer value chosen
// from a range (wheels, knobs, digit wheels, buttons, drop-down selectors).
//
// It owns the value model: Min, Max, Value and DefaultValue (NoDefault, the largest int32,
// means there is none), the inverse range 1 / (Max - Min) (0 when Max <= Min) kept for
// drawing, and the two notifications. OnChange fires after a value change made through an
// operation that asks for notification (SetValueEx(v, true)); assigning Value from code
// (SetValue) never fires it. OnRelease fires when a user interaction ends (the subclasses say
// when). Neither carries the value: handlers read Value().
//
// Setting Min or Max (SetLimit) does not bring Value back into the range; the next value set
// is clamped. A Max below Min makes every value clamp to Max.
//
// Virtual operations, in slot order: SetDefaultValue, SetLimit, SetHighVisibility,
// SetValueEx (the subclass stores the value), ResetToDefault. Owned by its owner component;
// user-interface thread only.
#pragma once

#include <cstdint>

#include "platform/window/Control.h"
#include "toolkit/bases/QuickGraphicControl.h"

namespace quillon::toolkit::controls {

// How buttons draw their high-visibility look.
enum THighVisibilityMode : uint8_t { HV_Off, HV_Always, HV_OnDown };

class TCustomSelector : public gfx::TQuickGraphicControl {
public:
    // DefaultValue's "no default".
    static constexpr int32_t NoDefault = 2147483647;

    explicit TCustomSelector(platform::TComponent* owner = nullptr);

    platform::TNotifyEvent OnChange;
    platform::TNotifyEvent OnRelease;

    int32_t Min() const { return FMin; }
    int32_t Max() const { return FMax; }
    int32_t Value() const { return FValue; }
    int32_t DefaultValue() const { return FDefaultValue; }
    bool HasDefault() const { return FDefaultValue != NoDefault; }
    THighVisibilityMode HighVisibility() const { return FHighVisibility; }
    // 1 / (Max - Min), or 0 when Max <= Min.
    double InvRange() const { return FInvRange; }

    void SetMin(int32_t value) { SetLimit(0, value); }
    void SetMax(int32_t value) { SetLimit(1, value); }
    // Assigning from code: SetValueEx(value, false), so OnChange never fires.
    void SetValue(int32_t value) { SetValueEx(value, false); }

    // Virtual operations, in slot order.
    virtual void SetDefaultValue(int32_t value);
    // Index 0 sets Min, 1 sets Max; recomputes the inverse range; Value is left as it is.
    virtual void SetLimit(int32_t index, int32_t value);
    virtual void SetHighVisibility(THighVisibilityMode value);
    // Sets the value, firing OnChange when notify is set and the value changed.
    virtual void SetValueEx(int32_t value, bool notify) = 0;
    // With a default: SetValueEx(DefaultValue, true), then OnRelease. Without one, nothing.
    virtual void ResetToDefault();

protected:
    void Change();
    void DoRelease();
    // Stores the value without any notification or display work (for SetValueEx).
    void StoreValue(int32_t value) { FValue = value; }
    // value clamped to [Min, Max]; Max wins when Max < Min.
    int32_t ClampValue(int32_t value) const;

private:
    int32_t FMin = 0;
    int32_t FMax = 0;
    int32_t FValue = 0;
    int32_t FDefaultValue = NoDefault;
    THighVisibilityMode FHighVisibility = HV_OnDown;
    double FInvRange = 0;
};

} // namespace quillon::toolkit::controls
