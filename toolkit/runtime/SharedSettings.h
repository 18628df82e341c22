// The user settings shared by the maker's products, and applying them to the display
// metrics.
//
// The settings are integer values of the key SharedSettingsKey in the platform's settings
// store (platform/system/SettingsStore.h): the registry below the current user on Windows, a text
// file elsewhere. A missing or malformed value gives its default. They are read once at
// start-up (StartDisplayMetrics, which the toolkit's start runs) and kept in the
// process-wide TSharedSettings record, which the controls read.
//
// Start-up order, once per process: the five metrics records and UnscaledMetrics at 96 PPI;
// unless the process is not PPI-aware, ApplyPPISettings with the screen's PPI for all five
// arguments; then LoadSharedSettings, which applies the input device (keeping the cursors),
// the animation level, the smoothing time, the menu transparency, and the PPI values through
// ApplyPPISettings. "High Visibility" is read on its own by the value controls
// (ReadHighVisibility).
//
// What other parts of the toolkit do when the settings change (rebuilding the cursor
// glyphs, refreshing the popup-menu defaults, freeing the scratch bitmaps whose sizes no
// longer fit) hangs on TSharedSettingsHooks, which those parts set when they start.
//
// User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quillon::toolkit::gfx {

inline constexpr char16_t SharedSettingsKey[] = u"Software\\Korvamo\\Shared\\General";

// Stored when the PPI values had to be lowered to fit the desktop; shown by a settings user
// interface (this system has none).
inline constexpr char PPIClipWarning[] = "The GUI scaling factor has been clipped for safety on this desktop.";

struct TSharedSettings {
    int32_t InputDeviceType = 0;  // "Input device type": 0 mouse, 1 touch
    int32_t FancyAnimations = 2;  // "Fancy animations": the animation level
    int32_t SmoothingFactor = 128; // "Smoothing factor": smoothing time of gliding values
    bool MenuTransparency = true; // "Menu transparency": popup menus may be translucent
    int32_t MainPPI = 0;          // "Main PPI": below 96 means the screen's PPI
    int32_t PopupsPPI = 0;        // "Popups PPI": below 96 means MainPPI
    int32_t ToolbarsPPI = 0;      // "Toolbars PPI": below 96 means MainPPI
    int32_t CursorsPPI = 0;       // "Cursors PPI": 95 or less means the system cursor size
    int32_t RoundedPPI = 0;       // "Rounded PPI": below 96 means MainPPI
    int32_t TruePPI = 0;          // "True PPI": below 96 means the monitor's physical PPI
    int32_t PPIFlags = 1;         // "PPI flags": bit 0 set, line widths scale fully
};

// The process-wide record; defaults until LoadSharedSettings.
TSharedSettings& SharedSettings();

struct TSharedSettingsHooks {
    std::function<void()> RebuildCursors;        // the cursor glyphs, for a new input device
    std::function<void()> RefreshPopupDefaults;  // the default popup-menu appearance
    std::function<void()> FreeScratchBitmaps;    // the scratch bitmaps, for a new scale
};
TSharedSettingsHooks& SharedSettingsHooks();

// Reads the values above from the store and applies them (see the start-up order).
void LoadSharedSettings();
// "High Visibility": non-zero turns on the value controls' high-visibility look.
int32_t ReadHighVisibility();

// Fills MainMetrics, PopupMetrics, ToolbarMetrics and RoundedMetrics: values below 96 take
// the screen's PPI or main, values above desktop height x 96 div 512 are lowered to it (with
// the warning), and a true PPI below 96 takes the primary monitor's physical PPI or main.
// Then the input device is applied again (keeping the cursors) and the scratch bitmaps go.
void ApplyPPISettings(int32_t main, int32_t popups, int32_t toolbars, int32_t rounded, int32_t truePPI);

// The warning of the last ApplyPPISettings, empty when nothing was clipped.
const std::string& PPIWarning();

// Stores the input device type; when it changed and keepCursors is false the cursor glyphs
// are rebuilt. The popup-menu defaults are refreshed either way.
void SetInputDevice(int32_t type, bool keepCursors);

// The primary monitor's physical PPI as asked at start-up: (x + y) div 2 when x + y is above
// 193, else 96, at most 400; nothing when the monitor does not report it.
std::optional<int32_t> PrimaryMonitorTruePPI();

// The start-up order above, and its undoing (every record and setting back to its default).
void StartDisplayMetrics();
void StopDisplayMetrics();

} // namespace quillon::toolkit::gfx
