/*
 * Derives touch abilities from the backend's digitizer facts and keeps the result in a static
 * record, which holds its defaults until DetectTouchHardware fills it.
 */
#include "toolkit/runtime/TouchHardware.h"

namespace quillon::toolkit::gfx {
namespace {
TTouchHardware& Detected() {
    static TTouchHardware hardware;
    return hardware;
}
} // namespace

TTouchHardware TTouchHardware::FromFacts(const platform::TDigitizerFacts& facts) {
    TTouchHardware h;
    if (facts.Capabilities != 0) {
        h.IntegratedTouch = (facts.Capabilities & 0x01) != 0;
        h.Pen = (facts.Capabilities & 0x0C) != 0;
    }
    h.TabletPC = facts.TabletPC != 0;
    h.SlateMode = facts.ConvertibleSlateMode == 0;
    h.Docked = facts.SystemDocked != 0;
    // Capabilities 0x05 sets both IntegratedTouch and Pen: with ConvertibleSlateMode 0 the result
    // is 2, with 1 it is 1.
    if (h.IntegratedTouch && h.SlateMode)
        h.TouchCapability = 2;
    else if (h.Pen || h.TabletPC)
        h.TouchCapability = 1;
    h.MaxTouches = facts.MaxTouches;
    // Full touch without a usable contact count is taken as two contacts.
    if (h.TouchCapability == 2 && h.MaxTouches < 1) h.MaxTouches = 2;
    h.TouchWindows = facts.TouchInput;
    return h;
}

const TTouchHardware& DetectTouchHardware() {
    Detected() = TTouchHardware::FromFacts(platform::Backend().Digitizer());
    return Detected();
}

const TTouchHardware& TouchHardware() { return Detected(); }

} // namespace quillon::toolkit::gfx
