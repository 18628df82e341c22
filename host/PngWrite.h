// A PNG writer for the host's snapshots: 8-bit RGB rows, top row first, with the pixel
// density (pHYs) of the PPI the picture was made at. The image data goes into stored
// (uncompressed) deflate blocks, so the host needs no compressor; any PNG reader takes it.
// Plain function; any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace quillon::host {

// rgb holds width x height x 3 bytes; answers the file's bytes (empty for an empty image or a
// size that does not match).
std::vector<uint8_t> EncodeRgbPng(const std::vector<uint8_t>& rgb, int32_t width, int32_t height, int32_t ppi);

} // namespace quillon::host
