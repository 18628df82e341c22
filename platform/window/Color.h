// Colour values of the window framework: 32-bit integers with red in the low byte, then
// green and blue (so 0x3B3731 is red 0x31, green 0x37, blue 0x3B). clNone, and -1 as the
// toolkit writes it, mean no colour. Plain values; any thread.
#pragma once

#include <cstdint>

namespace quillon::platform {

using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clGray = 0x808080;
// The face colour controls start with: a light neutral grey.
constexpr TColor clBtnFace = 0xF0F0F0;
// The text colour fonts start with.
constexpr TColor clWindowText = 0x000000;
constexpr TColor clNone = 0x1FFFFFFF;

constexpr bool IsNoColor(TColor c) { return c == clNone || c == -1; }

} // namespace quillon::platform
