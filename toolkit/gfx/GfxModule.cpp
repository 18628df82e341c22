#include "toolkit/gfx/GfxModule.h"

#include <cstdlib>

#include "platform/Backend.h"
#include "platform/MainLoop.h"
#include "toolkit/gfx/Animation.h"
#include "toolkit/gfx/FontPresets.h"
#include "toolkit/gfx/GlyphCursors.h"
#include "toolkit/gfx/QuickTimer.h"
#include "toolkit/gfx/SharedSettings.h"
#include "toolkit/gfx/SharedTimer.h"
#include "toolkit/gfx/TouchHardware.h"

namespace quillon::toolkit::gfx {

void StartGfx() {
    // Made now, so that module-wide objects made later are destroyed before them.
    platform::MainLoop();
    platform::Backend();
    SetAnimInterval(std::abs(FramePeriod(0)));
    StartDisplayMetrics();
    SetUpFonts(SystemFontEnvironment());
    MakeGlyphCursors();
    SharedSettingsHooks().RebuildCursors = MakeGlyphCursors;
    DetectTouchHardware();
}

void StopGfx() {
    SharedSettingsHooks().RebuildCursors = nullptr;
    FreeGlyphCursors();
    TearDownFonts();
    StopAnimation();
    FreeSharedTimer();
    DestroyTimerWindow();
    StopDisplayMetrics();
}

} // namespace quillon::toolkit::gfx
