#include "toolkit/bases/GfxModule.h"

#include <cstdlib>

#include "platform/window/Backend.h"
#include "platform/system/MainLoop.h"
#include "platform/window/Screen.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/bitmaps/DIBSharedImage.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/gfx/text/FontCache.h"
#include "toolkit/gfx/text/FontFallbacks.h"
#include "toolkit/gfx/text/FontFolders.h"
#include "toolkit/gfx/text/FontPresets.h"
#include "toolkit/bases/GlyphCursors.h"
#include "toolkit/gfx/text/InstalledFonts.h"
#include "toolkit/runtime/QuickTimer.h"
#include "toolkit/gfx/bitmaps/ScratchPool.h"
#include "toolkit/runtime/SharedSettings.h"
#include "toolkit/runtime/SharedTimer.h"
#include "toolkit/bases/TouchEngine.h"
#include "toolkit/runtime/TouchHardware.h"

namespace quillon::toolkit::gfx {
namespace {

// Finer pixels get a gamma above 1, which thins the antialiased edges to what they look like
// on an ordinary screen: 192 / (TruePPI x 2/3) once TruePPI x 2/3 exceeds 96.
double RendererGammaOfTheDisplay() {
    const double truePPI = double(MainMetrics().TruePPI) * 2.0 / 3.0;
    return truePPI > 96.0 ? 192.0 / truePPI : 1.0;
}

} // namespace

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
    (void)FallbackChain(TFontRole::Sans);
    (void)FallbackCandidates(TFontRole::Sans);
    TDIB::SetRendererGammaSource(RendererGammaOfTheDisplay);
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
