// Colour operations shared by the bitmap and the frame painters.
//
// A colour value (TColor, platform/window/Color.h) is 32 bits with red in the low byte, then
// green, blue and an alpha byte on top (3880753 = $3B3731: red $31, green $37, blue $3B). The bitmap's drawing operations
// take pixel colours instead, $AARRGGBB with blue in the low byte as the pixels lie in
// memory; ToPixelColour turns one into the other. Every operation here works per channel,
// saturating at 0 and 255. Pure functions, any thread.
#pragma once

#include <cstdint>

#include "platform/window/Color.h"

namespace quillon::toolkit::gfx {

using platform::TColor;

constexpr uint32_t RedOf(TColor c) { return platform::ColorBits(c) & 0xFF; }
constexpr uint32_t GreenOf(TColor c) { return (platform::ColorBits(c) >> 8) & 0xFF; }
constexpr uint32_t BlueOf(TColor c) { return (platform::ColorBits(c) >> 16) & 0xFF; }
constexpr uint32_t AlphaOf(TColor c) { return platform::ColorBits(c) >> 24; }
constexpr TColor MakeColour(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha = 0) {
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16) | ((alpha & 0xFF) << 24));
}

// A colour value as a pixel colour: red and blue swapped into the bitmap's byte order and
// the given alpha byte on top.
constexpr uint32_t ToPixelColour(TColor c, uint32_t alpha = 255) {
    return BlueOf(c) | (GreenOf(c) << 8) | (RedOf(c) << 16) | ((alpha & 0xFF) << 24);
}
// A pixel colour as a colour value (alpha byte kept).
constexpr TColor FromPixelColour(uint32_t p) {
    return static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16) | (p & 0xFF000000u));
}

// (19595 red + 38470 green + 7471 blue) div 65536: 0 for black, 255 for white.
uint32_t Luminance(TColor c);
// k added to red, green and blue; alpha kept.
TColor ShiftColour(TColor c, int32_t k);
// Every channel, alpha too, multiplied by f / 256 (f = 256 keeps the colour).
TColor ScaleColour(TColor c, int32_t f);
// b + (a - b) * t div 256 for every channel, alpha too: t = 256 gives a, t = 0 gives b.
// The division truncates towards zero.
TColor BlendColour(TColor a, TColor b, int32_t t);

// The frame painters' shading factor 3.85 * (0.299 red + 0.587 green + 0.114 blue) / 256,
// from 0 for black to about 3.85 for white.
float ShadingFactor(TColor c);
// The frame painters' border luminance 4899 red + 9617 green + 1868 blue (weights summing
// to 16384).
int32_t BorderLuminance(TColor c);

// Hue, saturation and lightness, each 0..1, of the standard HSL model (hue 0 red, 1/3
// green, 2/3 blue; grey has hue 0 and saturation 0).
struct THSL {
    double H = 0;
    double S = 0;
    double L = 0;
};
THSL ColourToHSL(TColor c);
// Channels are rounded to the nearest integer (halves to even); the hue wraps, saturation
// and lightness are clamped to 0..1. The alpha byte of the result is `alpha`.
TColor HSLToColour(const THSL& hsl, uint32_t alpha = 0);

} // namespace quillon::toolkit::gfx
