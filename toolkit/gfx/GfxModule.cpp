#include "toolkit/gfx/GfxModule.h"

#include <cstdlib>

#include "platform/Backend.h"
#include "platform/MainLoop.h"
#include "platform/Screen.h"
#include "toolkit/gfx/Animation.h"
#include "toolkit/gfx/DIBSharedImage.h"
#include "toolkit/gfx/DispMetrics.h"
#include "toolkit/gfx/FontCache.h"
#include "toolkit/gfx/FontFolders.h"
#include "toolkit/gfx/FontPresets.h"
#include "toolkit/gfx/GlyphCursors.h"
#include "toolkit/gfx/InstalledFonts.h"
#include "toolkit/gfx/QuickTimer.h"
#include "toolkit/gfx/ScratchPool.h"
#include "toolkit/gfx/SharedSettings.h"
#include "toolkit/gfx/SharedTimer.h"
#include "toolkit/gfx/TouchEngine.h"
#include "toolkit/gfx/TouchHardware.h"

namespace quillon::toolkit::gfx {

void PrepareGfx() {
    // Function-local statics are destroyed in the reverse order of their making: made here,
    // they outlive whatever the caller makes afterwards, and StopGfx can still use them from
    // the destructor of an object made before this call.
    platform::MainLoop();
    platform::Backend();
    (void)AnimInterval();
    (void)MainMetrics();
    (void)SharedSettings();
    (void)TouchHardware();
    (void)ScratchPool();
    (void)TDIBSharedImage::Empty();
    // What the stop's fonts and cursors use.
    (void)platform::Screen();
    (void)FontPresets();
    (void)FontFolders();
    (void)InstalledFonts();
    (void)UIFaceFallbacks();
    (void)TFontCache::Instance();
    (void)GlyphCursors();
}

void StartGfx() {
    PrepareGfx();
    SetAnimInterval(std::abs(FramePeriod(0)));
    // A new display scale frees the scratch bitmaps; a caller may have hooked its own first.
    TSharedSettingsHooks& hooks = SharedSettingsHooks();
    if (!hooks.FreeScratchBitmaps) hooks.FreeScratchBitmaps = FreeScratchPool;
    StartDisplayMetrics();
    SetUpFonts(SystemFontEnvironment());
    MakeGlyphCursors();
    if (!hooks.RebuildCursors) hooks.RebuildCursors = MakeGlyphCursors;
    DetectTouchHardware();
}

void StopGfx() {
    FreeTouchEngine();
    SharedSettingsHooks().RebuildCursors = nullptr;
    FreeGlyphCursors();
    TearDownFonts();
    StopAnimation();
    FreeSharedTimer();
    DestroyTimerWindow();
    StopDisplayMetrics();
    FreeScratchPool();
}

} // namespace quillon::toolkit::gfx
