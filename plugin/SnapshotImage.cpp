/*
 * Copies the image row by row, writing the rows in reverse order and dropping the top byte of each
 * pixel.
 */
#include "plugin/SnapshotImage.h"

#include <cstddef>

namespace quillon::plugin {

void WriteSnapshotImage(const uint32_t* src, int32_t width, int32_t height, uint8_t* dst) {
    if (width <= 0 || height <= 0) return;
    const size_t w = static_cast<size_t>(width);
    const size_t rowBytes = w * 3;
    for (int32_t y = 0; y < height; ++y) {
        // With height 3, source row 0 lands in row 2 of dst and source row 2 at its start.
        uint8_t* row = dst + static_cast<size_t>(height - 1 - y) * rowBytes;
        const uint32_t* pixel = src + static_cast<size_t>(y) * w;
        for (size_t x = 0; x < w; ++x) {
            row[x * 3 + 0] = static_cast<uint8_t>(pixel[x]);       // blue
            row[x * 3 + 1] = static_cast<uint8_t>(pixel[x] >> 8);  // green
            row[x * 3 + 2] = static_cast<uint8_t>(pixel[x] >> 16); // red
        }
    }
}

} // namespace quillon::plugin
