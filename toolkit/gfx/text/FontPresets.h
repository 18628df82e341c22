// The named font presets and the font setup of toolkit start.
//
// SetUpFonts runs once when the toolkit starts (after the display metrics): it fills
// FontFolders (the system fonts folder, then "Artwork/Fonts" of the shared data folder),
// the installed fonts, the font cache's fallback file (the shared folder's
// OpenSans-Regular.ttf), the fallback chains of FontFallbacks.h, the presets and the UI
// face fallbacks. The presets are built in
// this order, each from the defaults with its name and settings ("segoe" meaning that
// segoeui.ttf is in the system fonts folder; a copied preset starts as an assignment from
// the one it copies and keeps its file):
//
//   preset            height  file (segoe / without)          other settings
//   P_SmallBold       9       segoeui / OpenSans-Regular      Weight 0.65, XSpacing 0.65
//   P_Small           9       segoeui / OpenSans-Regular      Weight 0.1, XSpacing 0.1 / 0.3
//   P_Tiny            7       segoeui / tahoma                Sharpness 1.5, Aspect 0.8,
//                                                             Weight 1 / 0.7, XSpacing 2 / 1.7
//   P_Tiny2           copy of P_Tiny                          Aspect 0.9
//   P_Normal          11      segoeui / OpenSans-Regular      without: Weight -0.075, Aspect 0.96
//   P_NormalLight     copy of P_Normal; segoeuisl when that file is in the system folder,
//                     otherwise Weight -0.2, XSpacing -0.2
//   P_NormalBold      11      segoeui / OpenSans-Regular      Weight 0.5, XSpacing 0.5;
//                                                             without also Aspect 0.96
//   P_Large           copy of P_Normal, height 13
//   P_LargeBold       copy of P_NormalBold, height 13
//   P_TitleBar        11      as P_NormalBold
//   P_LargeTitleBar   copy of P_TitleBar, height 13
//   P_DigitWheel      18      OpenSans-CondLight              Weight 0.2, XSpacing 0.2
//   P_Monospaced      11      consola / lucon, or without that file the first face of
//                             the monospaced fallback chain (FontFallbacks.h)
//   P_KVGlyphs        16      KVGlyphsEx.kvfont               OptionFlags or $20,
//                                                             QFF_Sharper, QFH_Internal
//   P_WebSymbols      16      WebSymbols-Regular.otf          OptionFlags or $120,
//                                                             QFF_Sharper, QFH_Internal
//
// TearDownFonts (toolkit unload) frees the presets and forgets the lists.
//
// Rules: UI thread; the presets live from SetUpFonts to TearDownFonts and are only read
// in between (controls copy their settings, never hold them).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/system/SystemFonts.h"
#include "toolkit/gfx/text/QuickFont.h"

namespace quillon::toolkit::gfx {

class TFontPresets {
public:
    // Names compared without regard to ASCII case; null when there is no such preset.
    const TQuickFont* Find(const std::string& name) const;
    void Register(std::unique_ptr<TQuickFont> font);
    void Clear() { FFonts.clear(); }
    const std::vector<std::unique_ptr<TQuickFont>>& Fonts() const { return FFonts; }

private:
    std::vector<std::unique_ptr<TQuickFont>> FFonts;
};

TFontPresets& FontPresets();

// What the font setup reads from the system; tests pass a made-up one.
struct TFontEnvironment {
    std::string SystemFontsFolder;
    std::string SharedDataFolder;
    std::vector<platform::TSystemFontEntry> Entries;
};
TFontEnvironment SystemFontEnvironment();

// The faces and file base for text the platform draws, and the ellipsis of digit wheels.
struct TUIFaceFallbacks {
    std::string Faces[4] = {"Arial", "Tahoma", "Trebuchet MS", "Calibri"};
    std::string FileBase = "arial";
    char16_t DigitWheelEllipsis = 0x22EF;
};
const TUIFaceFallbacks& UIFaceFallbacks();

void SetUpFonts(const TFontEnvironment& environment);
void TearDownFonts();

} // namespace quillon::toolkit::gfx
