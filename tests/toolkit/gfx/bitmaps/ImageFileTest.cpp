// BMP, PNG and TGA: round trips through each format, every PNG colour type and interlacing
// against an independent encoder, RLE bitmaps, and the exact failure texts.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/system/File.h"
#include "toolkit/gfx/bitmaps/BmpFile.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/bitmaps/PngFile.h"
#include "toolkit/gfx/bitmaps/TgaFile.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;
using TBytes = std::vector<uint8_t>;

// A 32-bit bitmap of random opaque or translucent pixels (fixed seed).
TDIB RandomDIB(int32_t w, int32_t h, int32_t bits, uint32_t seed, bool opaque = true) {
    std::mt19937 random(seed);
    TDIB dib = TDIB::CreateSized(w, h, bits);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) dib.PlotPixel(x, y, uint32_t(random()) | (opaque ? 0xFF000000u : 0));
    return dib;
}

void ExpectSamePixels(const TDIB& a, const TDIB& b, uint32_t mask = 0xFFFFFFFF) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
            ASSERT_EQ(a.PixelAt(x, y) & mask, b.PixelAt(x, y) & mask) << x << "," << y;
}

// ---- an independent PNG encoder for the reader's tests ------------------------------------

void Put32(TBytes& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

void Chunk(TBytes& out, const char* type, const TBytes& body, bool goodCrc = true) {
    Put32(out, uint32_t(body.size()));
    TBytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    Put32(out, uint32_t(crc32(0, typed.data(), uInt(typed.size()))) ^ (goodCrc ? 0u : 1u));
}

// Samples of an image, row by row, each row a list of channel values at `depth` bits.
using TSampleRows = std::vector<std::vector<uint32_t>>;

TBytes PackRow(const std::vector<uint32_t>& samples, int depth) {
    TBytes out;
    if (depth == 16) {
        for (uint32_t s : samples) out.insert(out.end(), {uint8_t(s >> 8), uint8_t(s)});
        return out;
    }
    if (depth == 8) {
        for (uint32_t s : samples) out.push_back(uint8_t(s));
        return out;
    }
    uint32_t acc = 0;
    int bits = 0;
    for (uint32_t s : samples) {
        acc = (acc << depth) | s;
        bits += depth;
        if (bits == 8) {
            out.push_back(uint8_t(acc));
            acc = 0;
            bits = 0;
        }
    }
    if (bits) out.push_back(uint8_t(acc << (8 - bits)));
    return out;
}

struct TPngShape {
    uint32_t Width = 1, Height = 1;
    uint8_t Depth = 8, Type = 2;
    bool Interlace = false;
    TBytes Palette = {}; // PLTE body
    int32_t PixelsPerMetre = 0;
    bool GoodCrc = true;
    uint8_t Filter = 0;
};

// Rows of filter type Filter (only 0 and 1 are used), interlaced as Adam7 when asked.
TBytes EncodePng(const TPngShape& shape, const TSampleRows& rows, int channels) {
    TBytes raw;
    auto addPass = [&](uint32_t x0, uint32_t y0, uint32_t dx, uint32_t dy) {
        for (uint32_t y = y0; y < shape.Height; y += dy) {
            std::vector<uint32_t> samples;
            for (uint32_t x = x0; x < shape.Width; x += dx)
                for (int c = 0; c < channels; ++c) samples.push_back(rows[y][x * uint32_t(channels) + uint32_t(c)]);
            if (samples.empty()) continue;
            TBytes packed = PackRow(samples, shape.Depth);
            if (shape.Filter == 1) {
                const size_t bpp = std::max<size_t>(1, size_t(channels * shape.Depth / 8));
                for (size_t i = packed.size(); i-- > bpp;) packed[i] = uint8_t(packed[i] - packed[i - bpp]);
            }
            raw.push_back(shape.Filter);
            raw.insert(raw.end(), packed.begin(), packed.end());
        }
    };
    if (shape.Interlace) {
        const uint32_t p[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& q : p) addPass(q[0], q[1], q[2], q[3]);
    } else {
        addPass(0, 0, 1, 1);
    }
    uLongf size = compressBound(uLong(raw.size()));
    TBytes packed(size);
    compress(packed.data(), &size, raw.data(), uLong(raw.size()));
    packed.resize(size);
    TBytes out = {137, 80, 78, 71, 13, 10, 26, 10};
    TBytes header;
    Put32(header, shape.Width);
    Put32(header, shape.Height);
    header.insert(header.end(), {shape.Depth, shape.Type, 0, 0, uint8_t(shape.Interlace ? 1 : 0)});
    Chunk(out, "IHDR", header);
    if (!shape.Palette.empty()) Chunk(out, "PLTE", shape.Palette);
    if (shape.PixelsPerMetre) {
        TBytes phys;
        Put32(phys, uint32_t(shape.PixelsPerMetre));
        Put32(phys, uint32_t(shape.PixelsPerMetre));
        phys.push_back(1);
        Chunk(out, "pHYs", phys);
    }
    // Split the data over two IDAT chunks, as writers may.
    const size_t half = packed.size() / 2;
    Chunk(out, "IDAT", TBytes(packed.begin(), packed.begin() + long(half)), shape.GoodCrc);
    Chunk(out, "IDAT", TBytes(packed.begin() + long(half), packed.end()));
    Chunk(out, "IEND", {});
    return out;
}

// ---- PNG -----------------------------------------------------------------------------------

TEST(PngFile, EveryColourTypeAndDepthDecodes) {
    const uint32_t w = 11, h = 7;
    std::mt19937 random(5);
    struct TCase {
        uint8_t Type, Depth;
    };
    const TCase cases[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1}, {3, 2},
                           {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
    for (const TCase& c : cases)
        for (bool interlace : {false, true})
            for (uint8_t filter : {uint8_t(0), uint8_t(1)}) {
                const int channels = c.Type == 0 || c.Type == 3 ? 1 : c.Type == 2 ? 3 : c.Type == 4 ? 2 : 4;
                const uint32_t max = (1u << c.Depth) - 1;
                TSampleRows rows(h);
                std::vector<uint32_t> expected(w * h); // $AARRGGBB, alpha 255 unless native
                TBytes palette;
                for (int i = 0; i < 256; ++i) palette.insert(palette.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
                for (uint32_t y = 0; y < h; ++y)
                    for (uint32_t x = 0; x < w; ++x) {
                        std::vector<uint32_t> s(static_cast<size_t>(channels), 0u);
                        for (uint32_t& v : s) v = uint32_t(random()) & max;
                        if (c.Type == 3) s[0] %= std::min<uint32_t>(max + 1, 256);
                        rows[y].insert(rows[y].end(), s.begin(), s.end());
                        auto to8 = [&](uint32_t v) { return c.Depth == 16 ? v >> 8 : c.Depth < 8 ? v * 255 / max : v; };
                        uint32_t r, g, b, a = 255;
                        if (c.Type == 0 || c.Type == 4) r = g = b = to8(s[0]);
                        else if (c.Type == 3) r = s[0], g = 255 - s[0], b = (s[0] * 7) & 0xFF;
                        else r = to8(s[0]), g = to8(s[1]), b = to8(s[2]);
                        if (c.Type == 6 && c.Depth == 8) a = s[3];
                        expected[y * w + x] = (a << 24) | (r << 16) | (g << 8) | b;
                    }
                TPngShape shape{w, h, c.Depth, c.Type, interlace, c.Type == 3 ? palette : TBytes{}, 0, true, filter};
                const TBytes file = EncodePng(shape, rows, channels);
                const TImageReadResult read = ReadPngFile(file, {.Premultiply = false});
                ASSERT_EQ(read.Error, "") << int(c.Type) << "/" << int(c.Depth);
                const bool native = c.Type == 6 && c.Depth == 8;
                ASSERT_EQ(read.Image->BitCount(), native ? 32 : 24);
                TDIB dib;
                dib.AssignImage(read.Image);
                for (uint32_t y = 0; y < h; ++y)
                    for (uint32_t x = 0; x < w; ++x)
                        ASSERT_EQ(dib.PixelAt(int32_t(x), int32_t(y)), native ? expected[y * w + x] : expected[y * w + x] & 0xFFFFFF)
                            << int(c.Type) << "/" << int(c.Depth) << " interlace " << interlace << " at " << x << "," << y;
            }
}

TEST(PngFile, RoundTripsAndPremultiplyOnLoad) {
    const TDIB src = RandomDIB(13, 9, 32, 1);
    const TBytes rgb = WritePngFile(src.Image(), 96);
    const TImageReadResult back = ReadPngFile(rgb);
    ASSERT_EQ(back.Error, "");
    EXPECT_EQ(back.Image->BitCount(), 24);
    TDIB dib;
    dib.AssignImage(back.Image);
    ExpectSamePixels(src, dib, 0xFFFFFF);
    TDIB flat = TDIB::CreateSized(64, 64);
    flat.FillRect({0, 0, 64, 64}, 0xFF336699);
    const TBytes level0 = WritePngFile(flat.Image(), 96, {.Uncompressed = true});
    EXPECT_GT(level0.size(), 64u * 64u * 3u);
    EXPECT_LT(WritePngFile(flat.Image(), 96).size(), 500u);
    EXPECT_EQ(ReadPngFile(level0).Error, "");

    // RGBA keeps the bytes exactly when nothing is premultiplied on the way in.
    const TDIB translucent = RandomDIB(13, 9, 32, 2, false);
    const TBytes rgba = WritePngFile(translucent.Image(), 96, {.KeepAlpha = true});
    TDIB raw;
    raw.AssignImage(ReadPngFile(rgba, {.Premultiply = false}).Image);
    ExpectSamePixels(translucent, raw);
    // With premultiplication each colour becomes round(c * a / 255).
    TDIB pre;
    pre.AssignImage(ReadPngFile(rgba).Image);
    TDIB expected = raw;
    expected.Premultiply({0, 0, 13, 9});
    ExpectSamePixels(expected, pre);
}

TEST(PngFile, PixelsPerInch) {
    const TSampleRows rows(1, std::vector<uint32_t>{1, 2, 3});
    const struct {
        int32_t PixelsPerMetre, PPI;
    } cases[] = {{0, 96}, {3780, 96}, {5906, 150}, {1000, 96}, {11811, 300}};
    for (const auto& c : cases) {
        TPngShape shape{1, 1, 8, 2};
        shape.PixelsPerMetre = c.PixelsPerMetre;
        EXPECT_EQ(ReadPngFile(EncodePng(shape, rows, 3)).PPI, c.PPI) << c.PixelsPerMetre;
    }
    // The writer stores max(96, PPI) as pixels per metre.
    const TDIB dib = TDIB::CreateSized(2, 2);
    EXPECT_EQ(ReadPngFile(WritePngFile(dib.Image(), 144)).PPI, 144);
    EXPECT_EQ(ReadPngFile(WritePngFile(dib.Image(), 50)).PPI, 96);
}

TEST(PngFile, Failures) {
    const TSampleRows rows(2, std::vector<uint32_t>(6, 7));
    const TBytes good = EncodePng({2, 2, 8, 2}, rows, 3);
    ASSERT_EQ(ReadPngFile(good).Error, "");
    TBytes badSignature = good;
    badSignature[1] = 'Q';
    TBytes badCrc = EncodePng({2, 2, 8, 2, false, {}, 0, false}, rows, 3);
    TBytes cut(good.begin(), good.begin() + 40);
    TBytes badFilter = EncodePng({2, 2, 8, 2, false, {}, 0, true, 7}, rows, 3);
    TBytes depth = EncodePng({2, 2, 8, 2}, rows, 3);
    depth[24] = 3; // the bit depth byte of IHDR
    const std::pair<TBytes, const char*> cases[] = {
        {{}, "PNG is invalid"},        {badSignature, "PNG is invalid"}, {badCrc, "PNG is invalid"},
        {cut, "PNG is invalid"},       {badFilter, "PNG is invalid"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(ReadPngFile(bytes).Error, text);
    EXPECT_EQ(ReadPngFile(badCrc, {.Premultiply = true, .CheckCrc = false}).Error, "");
    EXPECT_EQ(ReadPngFile(depth, {.Premultiply = true, .CheckCrc = false}).Error, "PNG is invalid");
    // A header claiming a huge image is refused before anything is inflated.
    TBytes huge = {137, 80, 78, 71, 13, 10, 26, 10};
    TBytes header;
    Put32(header, 100000);
    Put32(header, 100000);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(huge, "IHDR", header);
    Chunk(huge, "IEND", {});
    EXPECT_EQ(ReadPngFile(huge).Error, "DIB cannot be made");
}

// ---- BMP -----------------------------------------------------------------------------------

TEST(BmpFile, RoundTripsEveryDepth) {
    for (int32_t bits : {1, 4, 8, 16, 24, 32}) {
        TDIB src = RandomDIB(13, 5, 32, uint32_t(bits));
        src.SetBitCount(bits);
        const TBytes bytes = src.SaveToStream();
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        uint32_t fileSize;
        std::memcpy(&fileSize, bytes.data() + 2, 4);
        EXPECT_EQ(fileSize, bytes.size());
        TDIB back;
        ASSERT_EQ(back.LoadFromStream(bytes).Error, "") << bits;
        EXPECT_EQ(back.BitCount(), bits);
        EXPECT_TRUE(back.IsMemoryImage());
        ExpectSamePixels(src, back);
        TDIB clip;
        ASSERT_EQ(clip.LoadFromClipboardFormat(src.SaveToClipboardFormat()).Error, "");
        ExpectSamePixels(src, clip);
    }
    EXPECT_TRUE(TDIB().SaveToStream().empty());
    TDIB untouched = TDIB::CreateSized(2, 2);
    EXPECT_TRUE(untouched.LoadFromStream({}).Ok()); // an empty stream loads nothing
    EXPECT_EQ(untouched.Width(), 2);
}

// A bitmap file from its parts; `height` negative for top-down rows.
TBytes BmpFile(uint32_t headerSize, int32_t width, int32_t height, uint16_t bits, uint32_t compression,
               const TBytes& extra, const TBytes& pixels, uint32_t colours = 0) {
    TBytes h;
    auto le = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) h.push_back(uint8_t(v >> (8 * i)));
    };
    le(headerSize, 4);
    if (headerSize == 12) {
        le(uint32_t(width), 2);
        le(uint32_t(height), 2);
        le(1, 2);
        le(bits, 2);
    } else {
        le(uint32_t(width), 4);
        le(uint32_t(height), 4);
        le(1, 2);
        le(bits, 2);
        le(compression, 4);
        le(uint32_t(pixels.size()), 4);
        le(0, 4);
        le(0, 4);
        le(colours, 4);
        le(0, 4);
        while (h.size() < headerSize) h.push_back(0);
    }
    h.insert(h.end(), extra.begin(), extra.end());
    TBytes file = {'B', 'M'};
    const uint32_t size = uint32_t(14 + h.size() + pixels.size()), offset = uint32_t(14 + h.size());
    for (int i = 0; i < 4; ++i) file.push_back(uint8_t(size >> (8 * i)));
    file.insert(file.end(), 4, 0);
    for (int i = 0; i < 4; ++i) file.push_back(uint8_t(offset >> (8 * i)));
    file.insert(file.end(), h.begin(), h.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

TEST(BmpFile, HeadersRowOrderAndBitFields) {
    // Core header, 3-byte colour entries, 2 x 2 at 8 bits, bottom-up rows padded to 4 bytes.
    TBytes table;
    for (int i = 0; i < 256; ++i) table.insert(table.end(), {uint8_t(i), uint8_t(i / 2), 0});
    TDIB core;
    ASSERT_EQ(core.LoadFromStream(BmpFile(12, 2, 2, 8, 0, table, {1, 2, 0, 0, 3, 4, 0, 0})).Error, "");
    EXPECT_EQ(core.PixelAt(0, 1), 0x000001u); // the bottom row comes first in the file

    EXPECT_EQ(core.PixelAt(1, 0) & 0xFFFFFF, 0x000204u);

    // Top-down 24-bit with a negative height.
    TDIB top;
    ASSERT_EQ(top.LoadFromStream(BmpFile(40, 1, -2, 24, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0})).Error, "");
    EXPECT_EQ(top.PixelAt(0, 0), 0x030201u);
    EXPECT_EQ(top.PixelAt(0, 1), 0x060504u);

    // 16 bits with 5-6-5 masks.
    TBytes masks = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
    TDIB b565;
    ASSERT_EQ(b565.LoadFromStream(BmpFile(40, 1, 1, 16, 3, masks, {0x00, 0xF8, 0, 0})).Error, "");
    EXPECT_EQ(b565.PixelAt(0, 0), 0xFF0000u); // pure red
    b565.SetBitCount(32);
    EXPECT_EQ(b565.PixelAt(0, 0), 0xFFFF0000u);

    // 32 bits with red in the low byte are repacked to blue, green, red and opaque.
    TBytes rgba = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0};
    TDIB repacked;
    ASSERT_EQ(repacked.LoadFromStream(BmpFile(40, 1, 1, 32, 3, rgba, {0x11, 0x22, 0x33, 0x44})).Error, "");
    EXPECT_EQ(repacked.PixelAt(0, 0), 0xFF112233u);
}

TEST(BmpFile, RleIsDecodedOnFirstUse) {
    // RLE8, 6 x 3 bottom-up: row 0 (bottom) a run of 4 x 7 then an absolute run 1 2 3 (padded),
    // end of line; row 1 a delta of (2, 1) to row 2 column 2... then 2 x 9, end of bitmap.
    const TBytes rle8 = {4, 7, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 1, 2, 9, 0, 1};
    TBytes grey;
    for (int i = 0; i < 256; ++i) grey.insert(grey.end(), {uint8_t(i), uint8_t(i), uint8_t(i), 0});
    TDIB dib;
    ASSERT_EQ(dib.LoadFromStream(BmpFile(40, 6, 3, 8, 1, grey, rle8)).Error, "");
    EXPECT_TRUE(dib.Image().IsCompressed());
    EXPECT_EQ(dib.Width(), 6);
    // A grey table: index i is i, i, i.
    const uint8_t bottom[6] = {7, 7, 7, 7, 1, 2};
    for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(dib.PixelAt(x, 2) & 0xFF, bottom[x]) << x;
    EXPECT_FALSE(dib.Image().IsCompressed());
    // The delta skips from (0, row 1) to (2, row 2): row 2 from the bottom is the top row.
    EXPECT_EQ(dib.PixelAt(2, 0) & 0xFF, 9u);
    EXPECT_EQ(dib.PixelAt(3, 0) & 0xFF, 9u);
    EXPECT_EQ(dib.PixelAt(4, 0) & 0xFF, 0u);
    EXPECT_EQ(dib.PixelAt(0, 1) & 0xFF, 0u);

    // RLE4: a run of 5 alternating nibbles 1, 2 and an absolute run of 3 nibbles 4 5 6.
    const TBytes rle4 = {5, 0x12, 0, 3, 0x45, 0x60, 0, 1};
    TDIB four;
    ASSERT_EQ(four.LoadFromStream(BmpFile(40, 8, 1, 4, 2, TBytes(grey.begin(), grey.begin() + 64), rle4)).Error, "");
    const uint8_t row[8] = {1, 2, 1, 2, 1, 4, 5, 6};
    for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(four.PixelAt(x, 0) & 0xFF, row[x]) << x;

    // Runs that reach past the image are cut; data that ends early leaves zeros.
    TDIB cut;
    ASSERT_EQ(cut.LoadFromStream(BmpFile(40, 2, 2, 8, 1, grey, {200, 5, 0, 0, 3})).Error, "");
    EXPECT_EQ(cut.PixelAt(1, 1) & 0xFF, 5u);
    EXPECT_EQ(cut.PixelAt(0, 0) & 0xFF, 0u);
}

// The indexes of an 8-bit or 4-bit image with a grey table, top row first, rows separated
// by '|', '.' for 0.
std::string IndexRows(TDIB& dib) {
    std::string text;
    for (int32_t y = 0; y < dib.Height(); ++y) {
        if (y > 0) text += '|';
        for (int32_t x = 0; x < dib.Width(); ++x) {
            const uint32_t index = dib.PixelAt(x, y) & 0xFF;
            text += index == 0 ? '.' : "0123456789ABCDEF"[index & 0xF];
        }
    }
    return text;
}

TEST(BmpFile, RlePositionsStayInsideTheImage) {
    TBytes grey;
    for (int i = 0; i < 256; ++i) grey.insert(grey.end(), {uint8_t(i), uint8_t(i), uint8_t(i), 0});
    struct {
        const char* what;
        uint16_t bits;
        TBytes rle;
        const char* rows; // 4 x 3, top row first
    } cases[] = {
        {"a delta past the edge", 8, {1, 3, 0, 2, 200, 0, 2, 9, 0, 0, 1, 5, 0, 1}, "....|5...|3..."},
        {"a delta past the top ends the image", 8, {0, 2, 1, 200, 1, 9, 0, 0, 1, 5}, "....|....|...."},
        {"a delta up two rows", 8, {0, 2, 1, 2, 2, 4}, ".44.|....|...."},
        {"an absolute run is cut at the edge", 8, {0, 5, 1, 2, 3, 4, 5, 0, 0, 0, 1, 6}, "....|6...|1234"},
        {"an end of line on the top row", 8, {1, 1, 0, 0, 1, 2, 0, 0, 1, 3, 0, 0, 1, 4}, "3...|2...|1..."},
        {"end of bitmap", 8, {1, 1, 0, 1, 1, 2}, "....|....|1..."},
        {"RLE4", 4, {0, 2, 3, 0, 4, 0x12, 0, 0, 0, 3, 0x45, 0x60, 0, 2, 250, 0, 1, 0x77}, "....|456.|...1"},
    };
    for (const auto& c : cases) {
        TDIB dib;
        ASSERT_EQ(dib.LoadFromStream(BmpFile(40, 4, 3, c.bits, c.bits == 8 ? 1 : 2, grey, c.rle)).Error, "")
            << c.what;
        EXPECT_EQ(IndexRows(dib), c.rows) << c.what;
    }

    // Deltas that add up to 2^32 - 8 columns on an 8 x 8 image, then a run of one pixel. A
    // column summed in 32 bits would come round to -8, the first pixel of the row above, and
    // the run would land there (a larger image puts it before the pixels); the column stops
    // at the right edge instead and the run is dropped.
    constexpr size_t deltas = 16843008; // x 255, then 248 more
    TBytes file = BmpFile(40, 8, 8, 8, 1, grey, {});
    const size_t start = file.size();
    file.resize(start + 4 * deltas + 8, 0);
    for (size_t i = 0; i < deltas; ++i) {
        file[start + 4 * i + 1] = 2;
        file[start + 4 * i + 2] = 255;
    }
    const uint8_t tail[] = {0, 2, 248, 0, 1, 0x77, 0, 1};
    std::memcpy(file.data() + start + 4 * deltas, tail, sizeof tail);
    const std::string empty = "........|........|........|........|........|........|........|........";
    for (uint16_t bits : {8, 4}) {
        file[28] = uint8_t(bits);
        file[30] = bits == 8 ? 1 : 2;
        TDIB dib;
        ASSERT_EQ(dib.LoadFromStream(file).Error, "") << bits;
        EXPECT_EQ(IndexRows(dib), empty) << bits;
    }
}

TEST(BmpFile, Failures) {
    const TBytes pixels(8, 0);
    TBytes notBM = BmpFile(40, 1, 1, 24, 0, {}, pixels);
    notBM[0] = 'X';
    TBytes cut = BmpFile(40, 4, 4, 24, 0, {}, pixels);
    const std::pair<TBytes, const char*> cases[] = {
        {notBM, "DIB is invalid"},
        {TBytes{'B', 'M', 1, 2}, "DIB is invalid"},
        {BmpFile(108, 1, 1, 24, 0, {}, pixels), "DIB is invalid"}, // V4 header
        {BmpFile(40, 1, 1, 24, 4, {}, pixels), "DIB is invalid"},  // JPEG compression
        {BmpFile(40, 1, 1, 7, 0, {}, pixels), "DIB is invalid"},
        {BmpFile(40, 0, 1, 24, 0, {}, pixels), "DIB is invalid"},
        {cut, "DIB is invalid"}, // pixel data cut short
        {BmpFile(40, 100000, 100000, 32, 0, {}, pixels), "DIB cannot be made"},
        {BmpFile(40, 100000, 100000, 8, 1, {}, pixels), "DIB cannot be made"},
    };
    for (const auto& [bytes, text] : cases) {
        TDIB dib = TDIB::CreateSized(3, 3);
        EXPECT_EQ(dib.LoadFromStream(bytes).Error, text);
        EXPECT_EQ(dib.Width(), 3); // a failed load changes nothing
    }
}

// ---- TGA -----------------------------------------------------------------------------------

TEST(TgaFile, RoundTripsAndTypes) {
    for (int32_t bits : {24, 32}) {
        const TDIB src = RandomDIB(7, 5, bits, 9, false);
        const TBytes bytes = WriteTgaFile(src.Image());
        ASSERT_EQ(bytes.size(), 18u + 7 * 5 * size_t(bits / 8));
        const TImageReadResult read = ReadTgaFile(bytes);
        ASSERT_EQ(read.Error, "");
        TDIB back;
        back.AssignImage(read.Image);
        ExpectSamePixels(src, back);
    }
    // Type 10 (RLE): the right size, pixels not read (one packet of 12 pixels 0x55555555).
    TBytes rle(18 + 5, 0x55);
    std::memset(rle.data(), 0, 18);
    rle[18] = 0x80 | 11;
    rle[2] = 10;
    rle[12] = 4;
    rle[14] = 3;
    rle[16] = 32;
    const TImageReadResult r = ReadTgaFile(rle);
    ASSERT_EQ(r.Error, "");
    EXPECT_EQ(r.Image->Width(), 4);
    EXPECT_EQ(r.Image->Height(), 3);
    EXPECT_EQ(r.Image->Pixels()[0], 0);

    // An identification field is skipped; 16 bits are 5-5-5.
    TBytes id = {3, 0,  2, 0,   0,   0,   0,    0,    0,    0,    0,    0,    2,    0,   2,
                 0, 16, 0, 'a', 'b', 'c', 0x00, 0x7C, 0x1F, 0x00, 0xE0, 0x03, 0xFF, 0x7F};
    TDIB sixteen;
    sixteen.AssignImage(ReadTgaFile(id).Image);
    EXPECT_EQ(sixteen.BitCount(), 16);
    EXPECT_EQ(sixteen.PixelAt(0, 1), 0xFF0000u); // the bottom row comes first
    EXPECT_EQ(sixteen.PixelAt(1, 1), 0x0000FFu);
    EXPECT_EQ(sixteen.PixelAt(0, 0), 0x00FF00u);
    EXPECT_EQ(sixteen.PixelAt(1, 0), 0xFFFFFFu);

    EXPECT_EQ(ReadTgaFile(TBytes(17, 0)).Error, "DIB is invalid");
    TBytes huge(18, 0);
    huge[2] = 2;
    huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;
    huge[16] = 32;
    EXPECT_EQ(ReadTgaFile(huge).Error, "DIB cannot be made");
    TBytes zero(18, 0);
    zero[2] = 2;
    EXPECT_EQ(ReadTgaFile(zero).Image, nullptr);
    EXPECT_EQ(ReadTgaFile(zero).Error, "");
}

// A 3 x 2 TGA file of a type and depth, whole: an identification field of 2 bytes, for the
// colour-mapped types (1, 9) a map of two 24-bit entries, then the pixels: 6 values, or
// for the run-length types (9, 10, 11) a packet of 3 repeated pixels and one of 3 values.
TBytes TgaFile(uint8_t type, uint8_t depth) {
    const size_t bpp = depth == 15 || depth == 16 ? 2 : depth == 24 ? 3 : depth == 32 ? 4 : 1;
    TBytes file(18, 0);
    file[0] = 2;
    file[2] = type;
    file[12] = 3;
    file[14] = 2;
    file[16] = depth;
    file.insert(file.end(), {'i', 'd'});
    if (type == 1 || type == 9) {
        file[1] = 1;
        file[5] = 2;
        file[7] = 24;
        file.insert(file.end(), {1, 2, 3, 4, 5, 6});
    }
    uint8_t value = 0x10;
    auto values = [&](size_t n) {
        for (size_t i = 0; i < n * bpp; ++i) file.push_back(value++);
    };
    if (type < 8) {
        values(6);
    } else {
        file.push_back(0x80 | 2);
        values(1);
        file.push_back(2);
        values(3);
    }
    return file;
}

TEST(TgaFile, PixelsCutShortAreInvalid) {
    const std::pair<uint8_t, uint8_t> kinds[] = {
        {2, 8},  {2, 15},  {2, 16},  {2, 24},  {2, 32},  {1, 8}, {3, 8},
        {10, 8}, {10, 15}, {10, 16}, {10, 24}, {10, 32}, {9, 8}, {11, 8},
    };
    for (const auto& [type, depth] : kinds) {
        const std::string kind = "type " + std::to_string(type) + ", " + std::to_string(depth) + " bits";
        const TBytes whole = TgaFile(type, depth);
        const TImageReadResult read = ReadTgaFile(whole);
        ASSERT_EQ(read.Error, "") << kind;
        EXPECT_EQ(read.Image->Width(), 3) << kind;
        EXPECT_EQ(read.Image->Height(), 2) << kind;
        if (type == 2) { // the last value in the file is the top row's last pixel
            const size_t bpp = size_t(read.Image->BitCount() / 8);
            EXPECT_EQ(std::memcmp(read.Image->Row(0) + 2 * bpp, whole.data() + whole.size() - bpp, bpp), 0)
                << kind;
        }
        // Cut after the header, inside the identification field or the colour map, at the
        // first pixel, inside it, half-way and one byte short.
        const size_t pixelsAt = 20 + (type == 1 || type == 9 ? 6 : 0);
        for (size_t cut : {size_t(18), size_t(19), pixelsAt - 1, pixelsAt, pixelsAt + 1,
                           (pixelsAt + whole.size()) / 2, whole.size() - 1}) {
            const TImageReadResult r = ReadTgaFile(std::span(whole.data(), cut));
            EXPECT_EQ(r.Error, "DIB is invalid") << kind << ", cut at " << cut;
            EXPECT_EQ(r.Image, nullptr) << kind << ", cut at " << cut;
        }
    }
}

// ---- files through TDIB --------------------------------------------------------------------

TEST(DIBFiles, LoadAndSaveByExtension) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quillon-dib-files";
    std::filesystem::create_directories(dir);
    TDIB src = RandomDIB(9, 4, 32, 3);
    src.SetPPI(120);
    ASSERT_TRUE(src.SaveToFile(dir / "a.Png").Ok());
    ASSERT_TRUE(src.SaveToFile(dir / "a.bmp").Ok());
    ASSERT_TRUE(src.SaveToFile(dir / "a.tga").Ok()); // every other name is a bitmap file
    TDIB png, bmp, tga;
    ASSERT_EQ(png.LoadFromFile(dir / "a.Png").Error, "");
    EXPECT_EQ(png.PPI(), 120);
    EXPECT_TRUE(png.IsMemoryImage());
    ExpectSamePixels(src, png, 0xFFFFFF);
    ASSERT_EQ(bmp.LoadFromFile(dir / "a.bmp").Error, "");
    ExpectSamePixels(src, bmp);
    {
        std::ifstream in(dir / "a.tga", std::ios::binary);
        EXPECT_EQ(in.get(), 'B');
        EXPECT_EQ(in.get(), 'M');
    }
    {
        std::ofstream out(dir / "b.TGA", std::ios::binary);
        const TBytes bytes = WriteTgaFile(src.Image());
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ASSERT_EQ(tga.LoadFromFile(dir / "b.TGA").Error, "");
    ExpectSamePixels(src, tga);
    EXPECT_EQ(png.LoadFromFile(dir / "a.gif").Error, "Unknown picture file extension (.gif)");
    EXPECT_EQ(png.LoadFromFile(dir / "missing.png").Error,
              "Cannot open file \"" + platform::PathToUtf8(dir / "missing.png") + "\": no such file");
    const std::filesystem::path tooLong = dir / (std::string(300, 'n') + ".png");
    EXPECT_EQ(png.LoadFromFile(tooLong).Error,
              "Cannot open file \"" + platform::PathToUtf8(tooLong) + "\": the name is too long");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace quillon::test
