#include "toolkit/controls/wheel/PointerRelocation.h"

namespace quillon::toolkit::controls {

TPointerRelocation::TPointerRelocation() = default;
TPointerRelocation::~TPointerRelocation() = default;

bool TPointerRelocation::Begin(platform::TControl&, platform::TPoint, platform::TShiftState) { return false; }
platform::TPoint TPointerRelocation::Read() { return {}; }
void TPointerRelocation::End(const platform::TControl&) {}
void TPointerRelocation::Notification(platform::TComponent* component, platform::TOperation operation) {
    TComponent::Notification(component, operation);
}
bool TPointerRelocation::GetPos(platform::TPoint&) { return false; }
bool TPointerRelocation::SetPos(platform::TPoint) { return false; }
void TPointerRelocation::Abandon() {}

TPointerRelocation& PointerRelocation() {
    static TPointerRelocation service;
    return service;
}

} // namespace quillon::toolkit::controls
