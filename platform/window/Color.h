// Colour values: 32 bits with red in the low byte, then green and blue (so 0x3B3731 is red
// 0x31, green 0x37, blue 0x3B), and for the toolkit's colour operations an alpha byte on top.
// clNone, and -1 as the toolkit writes it, mean no colour. Plain values; any thread.
//
// A colour is a type of its own, not a number: pixel values ($AARRGGBB with blue in the low
// byte, as bitmaps hold them: TPixel) use the other channel order, so passing one where the
// other belongs does not compile. TColor{0x3B3731} makes one from its number, ColorValue
// gives the number back, and OpaquePixel (PixelBuffer.h) or the toolkit's ToPixelColour
// turn one into a pixel.
#pragma once

#include <cstdint>

namespace quillon::platform {

enum class TColor : int32_t {};
// A pixel value, $AARRGGBB (blue in the low byte), as bitmaps and drawing calls take it.
using TPixel = uint32_t;

constexpr int32_t ColorValue(TColor c) { return static_cast<int32_t>(c); }
constexpr uint32_t ColorBits(TColor c) { return static_cast<uint32_t>(c); }

constexpr TColor clBlack{0x000000};
constexpr TColor clWhite{0xFFFFFF};
constexpr TColor clRed{0x0000FF};
constexpr TColor clLime{0x00FF00};
constexpr TColor clBlue{0xFF0000};
constexpr TColor clGray{0x808080};
// The face colour controls start with: a light neutral grey.
constexpr TColor clBtnFace{0xF0F0F0};
// The text colour fonts start with.
constexpr TColor clWindowText{0x000000};
constexpr TColor clNone{0x1FFFFFFF};

constexpr bool IsNoColor(TColor c) { return c == clNone || ColorValue(c) == -1; }

} // namespace quillon::platform
