// Bitmap files (.BMP) and packed device-independent bitmaps (the clipboard format 8 and the
// stored "DIB" property: the same without the 14-byte file header).
//
// Reading accepts the core header (12 bytes: 16-bit width and height, 3-byte colour
// entries) and the info header (40 bytes); any other header size is "DIB is invalid", and
// so is a file that does not begin with "BM", a compression other than 0..3, a bit count
// other than 1, 4, 8, 16, 24 and 32, a zero size, and a header, colour table or pixel data
// cut short. Compression 3 reads three 32-bit colour masks (16-bit images keep them,
// 32-bit images are repacked to blue, green, red, alpha); 16-bit images are otherwise
// 5-5-5. The colour count is the header's used-colour count, or 2^bits up to 8 bits when
// that is 0, at most 256. RLE8 and RLE4 data is kept compressed and decoded on first use.
// Pixels start at the file header's pixel offset when it points inside the file, else right
// after the colour table. Images over MaxLoadPixels are "DIB cannot be made".
//
// Writing: file header ("BM", file size, two zero words, pixel offset), the info header (52
// bytes with masks for 16 bits) with a negative height (top-down rows), the colour table
// for up to 8 bits, the pixels. An empty image writes nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/gfx/bitmaps/ImageFile.h"

namespace quillon::toolkit::gfx {

TImageReadResult ReadBmpFile(std::span<const uint8_t> bytes);
TImageReadResult ReadPackedDIB(std::span<const uint8_t> bytes);
std::vector<uint8_t> WriteBmpFile(const TDIBSharedImage& image);
std::vector<uint8_t> WritePackedDIB(const TDIBSharedImage& image);

} // namespace quillon::toolkit::gfx
