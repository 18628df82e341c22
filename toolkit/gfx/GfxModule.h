// The start and stop of the graphics foundation, once per loaded module.
//
// StartGfx, in order: the animation interval from the display's frame period, the display
// metrics and the shared settings (SharedSettings.h, in their start-up order), the fonts
// (SetUpFonts with the system's fonts, FontPresets.h), the cursor glyphs (GlyphCursors.h,
// rebuilt from then on by the settings' RebuildCursors hook), and the touch hardware.
// StopGfx undoes it: the cursors and the cursor font go, the presets and font lists are
// freed, the shared animation timer is given back, the shared delay timer freed, the hidden
// timer window destroyed, and the metrics and settings go back to their defaults. Timers of
// the toolkit must not outlive StopGfx.
//
// Before StartGfx the caller installs the event loop (platform/MainLoop.h) and the backend
// (platform/Backend.h) it wants; both must stay until after StopGfx. The plugin runs these
// from its library load and unload; tests run them around each case. User-interface thread.
#pragma once

namespace quillon::toolkit::gfx {

void StartGfx();
void StopGfx();

} // namespace quillon::toolkit::gfx
