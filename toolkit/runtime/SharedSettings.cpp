/*
 * Reads the user's settings and turns them into the scales of the metrics records.
 * StartDisplayMetrics resets the metrics, asks the monitor, applies the screen's PPI when the
 * process is PPI-aware, and then lets LoadSharedSettings apply the stored values over that. Both
 * paths go through ApplyPPISettings, which resolves fallbacks, clips and notifies. Settings,
 * hooks, the warning and the monitor's PPI live in one function-local static record.
 */
#include "toolkit/runtime/SharedSettings.h"

#include <algorithm>
#include <vector>

#include "platform/window/Backend.h"
#include "platform/system/SettingsStore.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::toolkit::gfx {
namespace {

struct TState {
    TSharedSettings Settings;
    TSharedSettingsHooks Hooks;
    std::string Warning;
    std::optional<int32_t> MonitorTruePPI;
};

TState& State() {
    static TState state;
    return state;
}

int32_t Read(const char16_t* name, int32_t fallback) {
    return platform::UserSettings().ReadInt(SharedSettingsKey, name).value_or(fallback);
}

// The raw per-monitor PPI of monitor 0.
std::optional<int32_t> AskMonitorTruePPI() {
    const std::vector<platform::TMonitorFacts> monitors = platform::Backend().Monitors();
    if (monitors.empty()) return std::nullopt;
    const platform::TMonitorFacts& m = monitors.front();
    if (m.RawPPIX <= 0 || m.RawPPIY <= 0) return std::nullopt;
    const int64_t sum = int64_t{m.RawPPIX} + m.RawPPIY;
    // 144 and 144 give 144, 96 and 97 give 96, and 500 and 500 are held to 400. The sum is taken
    // in 64 bits so that large reports cannot overflow.
    return static_cast<int32_t>(std::min<int64_t>(sum > 193 ? sum / 2 : 96, 400));
}

} // namespace

TSharedSettings& SharedSettings() { return State().Settings; }
TSharedSettingsHooks& SharedSettingsHooks() { return State().Hooks; }
const std::string& PPIWarning() { return State().Warning; }
std::optional<int32_t> PrimaryMonitorTruePPI() { return State().MonitorTruePPI; }

void SetInputDevice(int32_t type, bool keepCursors) {
    TState& s = State();
    // Compared before the new type is stored, or the change would be lost.
    const bool changed = s.Settings.InputDeviceType != type;
    s.Settings.InputDeviceType = type;
    // Hooks may be unset, and calling an empty std::function throws, so each is tested first.
    if (changed && !keepCursors && s.Hooks.RebuildCursors) s.Hooks.RebuildCursors();
    if (s.Hooks.RefreshPopupDefaults) s.Hooks.RefreshPopupDefaults();
}

void ApplyPPISettings(int32_t main, int32_t popups, int32_t toolbars, int32_t rounded, int32_t truePPI) {
    TState& s = State();
    // Main is settled first because the popup and toolbar values fall back to it.
    if (main < 96) main = std::max(96, platform::Backend().ScreenPPI());
    if (popups < 96) popups = main;
    if (toolbars < 96) toolbars = main;

    // The interface must fit the desktop: 512 design pixels at most of its height.
    const int64_t limit = int64_t{platform::Backend().Desktop().Height()} * 96 / 512;
    s.Warning.clear();
    for (int32_t* ppi : {&main, &popups, &toolbars}) {
        // A desktop 1080 high gives a limit of 1080 * 96 / 512 = 202, so a value of 240 becomes
        // 202 and one of 192 stays.
        if (*ppi > limit) {
            *ppi = static_cast<int32_t>(limit);
            s.Warning = PPIClipWarning;
        }
    }
    // This follows the clipping, so a fallback to main uses the lowered value.
    if (truePPI < 96) truePPI = s.MonitorTruePPI.value_or(main);

    MainMetrics().SetPPI(main, truePPI);
    PopupMetrics().SetPPI(popups, truePPI);
    ToolbarMetrics().SetPPI(toolbars, truePPI);
    const int64_t base = rounded >= 96 ? rounded : main;
    // Rounds to the nearest multiple of 96, halves upward: 143 gives 96 and 144 gives 192. The
    // 64-bit base keeps the addition from overflowing.
    RoundedMetrics().SetPPI(static_cast<int32_t>(std::min<int64_t>((base + 48) / 96 * 96, INT32_MAX)), truePPI);

    // The type is unchanged here, so this call serves to refresh the popup defaults for the new
    // scale.
    SetInputDevice(s.Settings.InputDeviceType, true);
    if (s.Hooks.FreeScratchBitmaps) s.Hooks.FreeScratchBitmaps();
}

void LoadSharedSettings() {
    TSharedSettings& settings = State().Settings;
    // A fresh record supplies the fallbacks, so a second load does not take earlier values as
    // defaults.
    const TSharedSettings defaults;
    SetInputDevice(Read(u"Input device type", defaults.InputDeviceType), true);
    settings.FancyAnimations = Read(u"Fancy animations", defaults.FancyAnimations);
    SetSmoothingFactor(Read(u"Smoothing factor", defaults.SmoothingFactor));
    settings.MenuTransparency = Read(u"Menu transparency", 1) != 0;
    settings.MainPPI = Read(u"Main PPI", defaults.MainPPI);
    settings.PopupsPPI = Read(u"Popups PPI", defaults.PopupsPPI);
    settings.ToolbarsPPI = Read(u"Toolbars PPI", defaults.ToolbarsPPI);
    settings.CursorsPPI = Read(u"Cursors PPI", defaults.CursorsPPI);
    settings.RoundedPPI = Read(u"Rounded PPI", defaults.RoundedPPI);
    settings.TruePPI = Read(u"True PPI", defaults.TruePPI);
    settings.PPIFlags = Read(u"PPI flags", defaults.PPIFlags);
    ApplyPPISettings(settings.MainPPI, settings.PopupsPPI, settings.ToolbarsPPI, settings.RoundedPPI,
                     settings.TruePPI);
}

int32_t ReadHighVisibility() { return Read(u"High Visibility", 0); }

void StartDisplayMetrics() {
    ResetDispMetrics();
    TState& s = State();
    // Must come before ApplyPPISettings, which falls back to this value for the true PPI.
    s.MonitorTruePPI = AskMonitorTruePPI();
    if (platform::Backend().PPIAware()) {
        const int32_t screen = platform::Backend().ScreenPPI();
        ApplyPPISettings(screen, screen, screen, screen, screen);
    }
    LoadSharedSettings();
}

void StopDisplayMetrics() {
    ResetDispMetrics();
    TState& s = State();
    // The hooks are left in place; only the settings, warning and monitor value are reset.
    s.Settings = TSharedSettings{};
    s.Warning.clear();
    s.MonitorTruePPI.reset();
}

} // namespace quillon::toolkit::gfx
