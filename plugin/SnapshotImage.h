// The editor snapshot's pixel format: a 32-bit top-down image (4 bytes blue, green, red,
// alpha per pixel) becomes the host's 24-bit bottom-up image, rows of exactly width x 3
// bytes without padding, the top row last. Pure; any thread.
#pragma once

#include <cstdint>

namespace quillon::plugin {

void WriteSnapshotImage(const uint32_t* topDownBgra, int32_t width, int32_t height, uint8_t* bottomUpBgr);

} // namespace quillon::plugin
