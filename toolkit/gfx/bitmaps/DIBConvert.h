// Conversions between pixel depths, for loading and for copies from indexed or 16-bit
// bitmaps. Indexed pixels go through the colour table, 16-bit pixels through their masks;
// conversion to 8 bits and fewer picks the nearest colour of the default colour table of
// that depth (black and white, the 16 standard colours, a grey ramp). Pure functions of
// the image; UI thread like the images.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/gfx/bitmaps/DIBSharedImage.h"

namespace quillon::toolkit::gfx {

// The pixel at bitmap (x, y) as $AARRGGBB; only 32-bit pixels have a non-zero alpha.
uint32_t ReadConvertedPixel(const TDIBSharedImage& image, int32_t x, int32_t y);
// n pixels of row y from column x as 32-bit pixels; pixels without alpha become opaque.
void ReadRow32(const TDIBSharedImage& image, int32_t y, int32_t x, int32_t n, uint32_t* out);
// A new memory image of the same size at another depth.
std::shared_ptr<TDIBSharedImage> ConvertImage(const TDIBSharedImage& image, int32_t bits);

} // namespace quillon::toolkit::gfx
