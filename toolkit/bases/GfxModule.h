// The start and stop of the graphics foundation, once per loaded module.
//
// StartGfx, in order: the animation interval from the display's frame period, the scratch
// pool's hook on the shared settings (FreeScratchBitmaps frees the pool when the display
// scale changes, unless the caller set that hook already), the display metrics and the
// shared settings (SharedSettings.h, in their start-up order), the fonts (SetUpFonts with the
// system's fonts, FontPresets.h), the cursor glyphs (GlyphCursors.h, installed in the
// framework's cursor table and rebuilt by the settings' RebuildCursors hook, unless the
// caller set that hook already), and the touch hardware. StopGfx undoes it: the cursors and
// the cursor font go, the presets and font lists are freed, the shared animation timer is
// given back, the shared delay timer freed, the hidden timer window destroyed, the metrics
// and settings go back to their defaults, and the scratch bitmaps are freed. Timers of the toolkit must not outlive StopGfx. StopGfx
// without StartGfx does no harm.
//
// StartGfx reads the shared settings from the platform's store (the registry on Windows) and
// asks the backend about the screen, so it must not run under the Windows loader lock: the
// plugin runs it when its first instance is made, once per load, and StopGfx at its unload
// when it was started; tests run them around each case.
//
// PrepareGfx only makes the process-wide objects that StartGfx and StopGfx use (the default
// event loop, the backend, the animation state, the metrics records, the settings record, the
// touch hardware record, the scratch pool and the empty image): it reads nothing, asks
// nothing, starts no thread and makes no window, so it may run under the loader lock. A
// caller whose StopGfx runs from a static destructor (the plugin's unload) calls it before
// making that static's owner done, so those objects outlive it. StartGfx calls it too.
//
// Before StartGfx the caller installs the event loop (platform/system/MainLoop.h) and the backend
// (platform/window/Backend.h) it wants; both must stay until after StopGfx. User-interface thread.
#pragma once

namespace quillon::toolkit::gfx {

void PrepareGfx();
void StartGfx();
void StopGfx();

} // namespace quillon::toolkit::gfx
