/*
 * Presents the scroll bar's double values as whole numbers and forces the options that fit, with a
 * variant that sets touch options of its own.
 */
#include "toolkit/controls/scrollers/NumBar.h"

#include <algorithm>

#include "platform/system/Rounding.h"

namespace quillon::toolkit::controls {

TNumBar::TNumBar(platform::TComponent* owner) : TQuickScroller(owner) { SetOptions(Options()); }

// Clamping before rounding makes a value such as 3e9 come out as 2147483647 instead of
// overflowing.
int32_t TNumBar::Round(double v) { return platform::RoundHalfEven(std::clamp(v, -2147483648.0, 2147483647.0)); }

TNumBar* TNumBar::LinkedNumBar() const { return dynamic_cast<TNumBar*>(LinkedScroller()); }

void TNumBar::SetOptions(TNumBarOptions options) { TQuickScroller::SetOptions((options | nbInteger) & ~nbCanSelect); }

TQuickScrollBoxScroller::TQuickScrollBoxScroller(platform::TComponent* owner) : TNumBar(owner) {
    SetTabletOptions(platform::toTouchUIForceOff | toFlickFallbackKeys);
}

} // namespace quillon::toolkit::controls
