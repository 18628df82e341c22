// Truevision TGA files.
//
// Reading takes the image type (byte 2), width and height (16-bit little-endian at 12 and
// 14), bits per pixel (16) and the descriptor (17, whose origin bits are not applied), and
// sizes the image to width x height: 16 bits for 15 and 16, 24, 32, and 8 for anything else
// (one byte per pixel, grey colour table). A width or height of 0 gives no image. Only type
// 2 (uncompressed true colour) has its pixels read: the rows after the header, the image
// identification field and any colour map are read in file order from the bottom row
// upwards. Other types (RLE type 10, colour-mapped, grey) give an image of the right size
// whose pixels are zero. Images over MaxLoadPixels are "DIB cannot be made". "DIB is
// invalid": a header shorter than 18 bytes, and a file of a type with pixels that does not
// hold them all: types 1, 2 and 3 need width x height values after the identification field
// and colour map, types 9, 10 and 11 run-length packets that add up to as many (their
// pixels are still not read). Bytes per value: 2 for 15 and 16 bits, 3, 4, else 1.
//
// Writing: type 2, no identification field or colour map, 24 bits (32 with an 8-bit alpha
// descriptor for 32-bit images), rows bottom-up. Only 24- and 32-bit images are written.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/gfx/bitmaps/ImageFile.h"

namespace quillon::toolkit::gfx {

TImageReadResult ReadTgaFile(std::span<const uint8_t> bytes);
std::vector<uint8_t> WriteTgaFile(const TDIBSharedImage& image);

} // namespace quillon::toolkit::gfx
