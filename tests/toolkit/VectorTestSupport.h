// Small helpers of the vector renderer's tests: a pixel buffer with a renderer bound to it, the
// coverage it holds after drawing opaque white on transparent black, comparison figures, and
// an image dump for looking at results (only when QUILLON_TEST_IMAGES names a folder).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "toolkit/gfx/VectorRenderer.h"

namespace quillon::test {

struct TPixelCanvas {
    int32_t Width;
    int32_t Height;
    std::vector<uint32_t> Pixels;
    toolkit::gfx::TVectorRenderer Renderer;

    TPixelCanvas(int32_t w, int32_t h, uint32_t fill = 0) : Width(w), Height(h), Pixels(size_t(w) * h, fill) {
        Renderer.Attach(reinterpret_cast<uint8_t*>(Pixels.data()), w, h, w * 4);
    }
    uint32_t At(int32_t x, int32_t y) const { return Pixels[size_t(y) * Width + x]; }
    // The blue channel of every pixel: the coverage after drawing $FFFFFFFF on zero pixels.
    std::vector<uint8_t> Coverage() const {
        std::vector<uint8_t> c(Pixels.size());
        for (size_t i = 0; i < c.size(); ++i)
            c[i] = static_cast<uint8_t>(Pixels[i] & 255);
        return c;
    }
};

struct TCoverageDiff {
    double MeanOverEdges = 0.0; // mean |difference| over pixels partly covered in either image
    int32_t Max = 0;
    int32_t MaxX = -1, MaxY = -1;
    int32_t EdgePixels = 0;
};

inline TCoverageDiff CompareCoverage(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int32_t width) {
    TCoverageDiff d;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        const bool edge = (a[i] != 0 && a[i] != 255) || (b[i] != 0 && b[i] != 255);
        const int32_t diff = std::abs(int32_t(a[i]) - int32_t(b[i]));
        if (edge) {
            sum += diff;
            ++d.EdgePixels;
        }
        if (diff > d.Max) {
            d.Max = diff;
            d.MaxX = static_cast<int32_t>(i % width);
            d.MaxY = static_cast<int32_t>(i / width);
        }
    }
    d.MeanOverEdges = d.EdgePixels ? sum / d.EdgePixels : 0.0;
    return d;
}

namespace png_detail {
inline uint32_t Crc(const uint8_t* p, size_t n, uint32_t crc = 0xFFFFFFFFu) {
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}
inline void Be32(std::string& s, uint32_t v) {
    for (int k = 3; k >= 0; --k)
        s += static_cast<char>((v >> (8 * k)) & 255);
}
inline void Chunk(std::string& out, const char* type, const std::string& data) {
    Be32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    Be32(out, Crc(reinterpret_cast<const uint8_t*>(body.data()), body.size()) ^ 0xFFFFFFFFu);
}
} // namespace png_detail

// Writes pixels (BGRA, premultiplied) composed over white as an RGB PNG with stored (not
// compressed) deflate blocks, under $QUILLON_TEST_IMAGES/name.png; nothing without that folder.
inline void DumpImage(const std::string& name, const std::vector<uint32_t>& px, int32_t w, int32_t h) {
    const char* dir = std::getenv("QUILLON_TEST_IMAGES");
    if (!dir || !*dir)
        return;
    std::string raw;
    for (int32_t y = 0; y < h; ++y) {
        raw += '\0';
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t p = px[size_t(y) * w + x];
            const uint32_t a = p >> 24;
            for (int shift : {16, 8, 0})
                raw += static_cast<char>(((p >> shift) & 255) + (255 - a));
        }
    }
    std::string z = "\x78\x01";
    uint32_t s1 = 1, s2 = 0;
    for (unsigned char c : raw) {
        s1 = (s1 + c) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    for (size_t pos = 0; pos < raw.size() || pos == 0; pos += 65535) {
        const size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        z += static_cast<char>(pos + n >= raw.size() ? 1 : 0);
        z += static_cast<char>(n & 255);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 255);
        z += static_cast<char>((~n >> 8) & 255);
        z.append(raw, pos, n);
        if (pos + n >= raw.size())
            break;
    }
    png_detail::Be32(z, (s2 << 16) | s1);
    std::string file = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    png_detail::Be32(ihdr, static_cast<uint32_t>(w));
    png_detail::Be32(ihdr, static_cast<uint32_t>(h));
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    png_detail::Chunk(file, "IHDR", ihdr);
    png_detail::Chunk(file, "IDAT", z);
    png_detail::Chunk(file, "IEND", "");
    std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary) << file;
}

} // namespace quillon::test
