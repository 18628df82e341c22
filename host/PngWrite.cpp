/*
 * Builds a PNG in memory as a run of chunks, which Chunk frames with length, type and CRC.
 * EncodeRgbPng checks the size first, then appends signature, header, density, image data and end
 * mark, in an order PNG readers rely on. The pixels are wrapped twice on the way: a filter byte
 * goes before each row, then the rows go into a zlib stream.
 */
#include "host/PngWrite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace quillon::host {
namespace {

// The table is built on the first call. The result is the running value without the final
// inversion, which Chunk applies.
uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, but the CRC covers type and data, so start is taken after the
// length is written.
void Chunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

} // namespace

std::vector<uint8_t> EncodeRgbPng(const std::vector<uint8_t>& rgb, int32_t width, int32_t height, int32_t ppi) {
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3) return {};
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    std::vector<uint8_t> header;
    Put32(header, uint32_t(width));
    Put32(header, uint32_t(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter choice, no interlace
    Chunk(png, "IHDR", header);

    // Pixels per metre, the same in both directions; unit 1 = metre.
    const auto perMetre = static_cast<uint32_t>(std::lround(ppi / 0.0254));
    // At 96 PPI perMetre is 96 / 0.0254 = 3779.5, rounded to 3780.
    std::vector<uint8_t> density;
    Put32(density, perMetre);
    Put32(density, perMetre);
    density.push_back(1);
    Chunk(png, "pHYs", density);

    // Each row starts with filter 0; the rows go into stored blocks of at most 65535 bytes,
    // after the zlib header and before the Adler-32 of the rows.
    std::vector<uint8_t> rows;
    rows.reserve(size_t(height) * (size_t(width) * 3 + 1));
    const size_t stride = size_t(width) * 3;
    for (int32_t y = 0; y < height; ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), rgb.begin() + std::ptrdiff_t(size_t(y) * stride), rgb.begin() + std::ptrdiff_t(size_t(y + 1) * stride));
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // A block is a last-block flag, its length low byte first, the inverted length, then the
    // bytes. 70000 bytes make blocks of 65535 and 4465, the second flagged 1.
    for (size_t at = 0; at < rows.size();) {
        const size_t n = std::min<size_t>(65535, rows.size() - at);
        const bool last = at + n == rows.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n & 0xFF));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n & 0xFF));
        z.push_back(uint8_t((~n >> 8) & 0xFF));
        z.insert(z.end(), rows.begin() + std::ptrdiff_t(at), rows.begin() + std::ptrdiff_t(at + n));
        at += n;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t byte : rows) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, b << 16 | a);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

} // namespace quillon::host
