// The system commands a TSysBtn sends its owner form as WM_SYSCOMMAND (wparam the command).
// The values are the window system's; SC_CAPTIONIZE is the toolkit's own (collapse to the
// caption and back), with lparam ScNoAnimation for a change without animation. A form that
// does not know a command ignores it. Plain values; any thread.
#pragma once

#include <cstdint>

namespace quillon::toolkit::controls {

constexpr uintptr_t SC_MINIMIZE = 0xF020;
constexpr uintptr_t SC_MAXIMIZE = 0xF030;
constexpr uintptr_t SC_CLOSE = 0xF060;
constexpr uintptr_t SC_RESTORE = 0xF120;
constexpr uintptr_t SC_CONTEXTHELP = 0xF180;
constexpr uintptr_t SC_CAPTIONIZE = 0xF1F0;
constexpr intptr_t ScNoAnimation = 1;

} // namespace quillon::toolkit::controls
