// The touch and pen hardware of the machine, detected once before the touch engine starts
// from the digitizer facts the platform backend reports.
//
// TouchCapability: 2 with integrated touch in slate mode, else 1 with a pen or on a Tablet
// PC, else 0. MaxTouches: the system's maximum number of touch points, raised to 2 when
// TouchCapability is 2 and the system reports fewer than 1. Touch windows can be registered
// only when the platform has every function for touch input. User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/window/Backend.h"

namespace quillon::toolkit::gfx {

struct TTouchHardware {
    bool IntegratedTouch = false; // digitizer bit $01
    bool Pen = false;             // digitizer bits $04 or $08
    bool TabletPC = false;
    bool SlateMode = false;
    bool Docked = false;
    int32_t TouchCapability = 0;
    int32_t MaxTouches = 0;
    bool TouchWindows = false;    // registering touch windows is possible

    static TTouchHardware FromFacts(const platform::TDigitizerFacts& facts);
};

// Detects again from the current backend and keeps the result.
const TTouchHardware& DetectTouchHardware();
// What the last detection found (nothing detected before the first: all false and 0).
const TTouchHardware& TouchHardware();

} // namespace quillon::toolkit::gfx
