// Small helpers of the vector renderer's tests: a pixel buffer with a renderer bound to it, the
// coverage it holds after drawing opaque white on transparent black, comparison figures, PNG
// files of results (golden images, and dumps for looking at them when QUILLON_TEST_IMAGES names a
// folder).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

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
inline void Be32(std::string& s, uint32_t v) {
    for (int k = 3; k >= 0; --k)
        s += static_cast<char>((v >> (8 * k)) & 255);
}
inline uint32_t ReadBe32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k)
        v = v << 8 | static_cast<unsigned char>(s[at + k]);
    return v;
}
inline void Chunk(std::string& out, const char* type, const std::string& data) {
    Be32(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    Be32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}
} // namespace png_detail

// Pixels (BGRA, premultiplied) composed over white, as the bytes of an RGB PNG.
inline std::string EncodePng(const std::vector<uint32_t>& px, int32_t w, int32_t h) {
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
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string z(size, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    z.resize(size);
    std::string file = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    png_detail::Be32(ihdr, static_cast<uint32_t>(w));
    png_detail::Be32(ihdr, static_cast<uint32_t>(h));
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    png_detail::Chunk(file, "IHDR", ihdr);
    png_detail::Chunk(file, "IDAT", z);
    png_detail::Chunk(file, "IEND", "");
    return file;
}

// The RGB rows of a PNG written by EncodePng (filter bytes dropped); empty when it is not one.
inline std::vector<uint8_t> DecodeOwnPng(const std::string& file, int32_t& w, int32_t& h) {
    w = h = 0;
    if (file.size() < 33 || file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return {};
    std::string z;
    for (size_t at = 8; at + 8 <= file.size();) {
        const uint32_t n = png_detail::ReadBe32(file, at);
        const std::string type = file.substr(at + 4, 4);
        if (at + 12 + n > file.size())
            return {};
        if (type == "IHDR") {
            w = static_cast<int32_t>(png_detail::ReadBe32(file, at + 8));
            h = static_cast<int32_t>(png_detail::ReadBe32(file, at + 12));
        } else if (type == "IDAT") {
            z += file.substr(at + 8, n);
        }
        at += 12 + n;
    }
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096)
        return {};
    std::vector<uint8_t> raw(size_t(w * 3 + 1) * h);
    uLongf size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(z.data()), static_cast<uLong>(z.size())) != Z_OK ||
        size != raw.size())
        return {};
    std::vector<uint8_t> rgb;
    for (int32_t y = 0; y < h; ++y)
        rgb.insert(rgb.end(), raw.begin() + y * (w * 3 + 1) + 1, raw.begin() + (y + 1) * (w * 3 + 1));
    return rgb;
}

// Writes the image under $QUILLON_TEST_IMAGES/name.png, for looking at; nothing without it.
inline void DumpImage(const std::string& name, const std::vector<uint32_t>& px, int32_t w, int32_t h) {
    const char* dir = std::getenv("QUILLON_TEST_IMAGES");
    if (!dir || !*dir)
        return;
    std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary) << EncodePng(px, w, h);
}

} // namespace quillon::test
