// Golden images: a bitmap compared byte for byte with tests/golden/<name>.png.
//
// 32-bit bitmaps are stored as 8-bit RGBA PNGs holding the bitmap's bytes exactly
// (premultiplied, not unpremultiplied), 24-bit ones as RGB. The comparison decodes the
// golden and compares every byte, so zlib's choices never matter, only pixels.
//
// Goldens are rewritten only on purpose: with QUILLON_UPDATE_GOLDENS=1 in the environment
// the check writes the bitmap as the new golden and passes (README, "Golden images"). On a
// mismatch the bitmap is written beside the build's test run as <name>.actual.png so it can
// be looked at, and the failure names the first differing pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/bitmaps/PngFile.h"

namespace quillon::test {

inline std::filesystem::path GoldenPath(const std::string& name) {
    return std::filesystem::path(QUILLON_SOURCE_DIR) / "tests" / "golden" / (name + ".png");
}

inline bool WriteGoldenFile(const std::filesystem::path& path, const toolkit::gfx::TDIB& dib) {
    const std::vector<uint8_t> bytes = toolkit::gfx::WritePngFile(dib.Image(), 96, {.KeepAlpha = true});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return out && out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline ::testing::AssertionResult MatchesGolden(const toolkit::gfx::TDIB& dib, const std::string& name) {
    using namespace toolkit::gfx;
    if (dib.BitCount() != 24 && dib.BitCount() != 32)
        return ::testing::AssertionFailure() << "golden images hold 24- or 32-bit bitmaps";
    const std::filesystem::path path = GoldenPath(name);
    const char* update = std::getenv("QUILLON_UPDATE_GOLDENS");
    if (update && std::string(update) == "1") {
        if (!WriteGoldenFile(path, dib)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure() << "no golden " << path
                                             << " (make it with QUILLON_UPDATE_GOLDENS=1, then look at it)";
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const TImageReadResult read = ReadPngFile(bytes, {.Premultiply = false});
    if (!read.Error.empty()) return ::testing::AssertionFailure() << path << ": " << read.Error;
    TDIB golden;
    golden.AssignImage(read.Image);
    const std::filesystem::path actual = std::filesystem::current_path() / (name + ".actual.png");
    auto fail = [&](const std::string& what) {
        WriteGoldenFile(actual, dib);
        return ::testing::AssertionFailure() << name << ": " << what << "; the bitmap is in " << actual;
    };
    if (golden.Width() != dib.Width() || golden.Height() != dib.Height())
        return fail("size " + std::to_string(dib.Width()) + "x" + std::to_string(dib.Height()) + ", golden " +
                    std::to_string(golden.Width()) + "x" + std::to_string(golden.Height()));
    const uint32_t mask = dib.BitCount() == 32 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    int64_t differing = 0;
    std::ostringstream first;
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x) {
            const uint32_t a = dib.PixelAt(x, y) & mask, b = golden.PixelAt(x, y) & mask;
            if (a == b) continue;
            if (differing++ == 0) first << "first at (" << x << ", " << y << "): " << std::hex << a << " instead of " << b;
        }
    if (differing) return fail(std::to_string(differing) + " pixels differ, " + first.str());
    return ::testing::AssertionSuccess();
}

} // namespace quillon::test
