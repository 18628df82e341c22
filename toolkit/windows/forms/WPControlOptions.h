// The option set of the toolkit's containers and forms (TWPControl, TCustomWPForm): one bit
// per option, in the order the form resources store them (bits 0..12). Plain values; any thread.
#pragma once

#include <cstdint>

namespace quillon::toolkit::windows {

using TWPControlOptions = uint16_t;

// The background is one fill of the colour (no wallpaper look of the system).
constexpr TWPControlOptions wpPlainBackground = 1 << 0;
// Sizing repaints through the paint buffer.
constexpr TWPControlOptions wpNoFlickerSizing = 1 << 1;
// The wheel goes to the control holding the mouse capture.
constexpr TWPControlOptions wpWheelOnCapture = 1 << 2;
// Child forms touching the right or bottom edge follow it when the container is sized
// (ChildFormSnap.h).
constexpr TWPControlOptions wpSnapChildren = 1 << 3;
// No light sweep round the frame when the form is shown.
constexpr TWPControlOptions wpNoBorderAnimOnShow = 1 << 4;
// The activation level follows the activation at once instead of gliding.
constexpr TWPControlOptions wpNoFocusAnim = 1 << 5;
// The window's glass frame is not extended into the client area.
constexpr TWPControlOptions wpNoGlass = 1 << 6;
// No blur behind a translucent window.
constexpr TWPControlOptions wpNoBlur = 1 << 7;
// A maximised form draws no frame and keeps no extra border.
constexpr TWPControlOptions wpNoMaximizedBorder = 1 << 8;
// A child form touching both the left and the right edge is stretched with the container
// rather than moved (ChildFormSnap.h).
constexpr TWPControlOptions wpSnapHResize = 1 << 9;
// The same for the top and the bottom edge.
constexpr TWPControlOptions wpSnapVResize = 1 << 10;
// A press on the form's own background moves the window.
constexpr TWPControlOptions wpMovable = 1 << 11;
// ... but not a press on its client area (only the caption bar moves it).
constexpr TWPControlOptions wpNoMoveFromClient = 1 << 12;

// What a container starts with, and what a form starts with.
constexpr TWPControlOptions wpControlDefaults = 0;
constexpr TWPControlOptions wpFormDefaults = wpPlainBackground | wpMovable;

} // namespace quillon::toolkit::windows
