#include "toolkit/gfx/GfxModule.h"

#include <cstdlib>

#include "platform/Backend.h"
#include "platform/MainLoop.h"
#include "toolkit/gfx/Animation.h"
#include "toolkit/gfx/QuickTimer.h"
#include "toolkit/gfx/SharedSettings.h"
#include "toolkit/gfx/SharedTimer.h"
#include "toolkit/gfx/TouchEngine.h"
#include "toolkit/gfx/TouchHardware.h"

namespace quillon::toolkit::gfx {

void StartGfx() {
    // Made now, so that module-wide objects made later are destroyed before them.
    platform::MainLoop();
    platform::Backend();
    SetAnimInterval(std::abs(FramePeriod(0)));
    StartDisplayMetrics();
    DetectTouchHardware();
}

void StopGfx() {
    FreeTouchEngine();
    StopAnimation();
    FreeSharedTimer();
    DestroyTimerWindow();
    StopDisplayMetrics();
}

} // namespace quillon::toolkit::gfx
