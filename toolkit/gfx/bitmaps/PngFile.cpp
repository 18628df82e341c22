/*
 * Decodes PNG bytes into a bitmap image and encodes 24 or 32-bit images as PNG, with zlib doing
 * the compression and checksums. Reading walks the chunks first, gathering header, palette,
 * resolution and compressed data; it then computes the filtered size from the header, inflates
 * that much, and unfilters and expands the rows pass by pass. Writing filters row by row,
 * compresses the whole and wraps it in chunks. Both directions use the same Paeth predictor, and
 * no state is kept between calls.
 */
#include "toolkit/gfx/bitmaps/PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/bitmaps/DIBBlend.h"
#include "toolkit/gfx/bitmaps/DIBError.h"

namespace quillon::toolkit::gfx {

namespace {

constexpr uint8_t Signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

TImageReadResult Invalid() { return TImageReadResult::Failure(PngInvalidText); }

struct THeader {
    uint32_t Width = 0, Height = 0;
    uint8_t Depth = 0, Type = 0, Interlace = 0;
    // Colour types are grey (0), RGB (2), palette (3), grey with alpha (4) and RGBA (6). Other
    // values would count as 4 channels here, but ValidDepth refuses them before the size is used.
    int32_t Channels() const { return Type == 0 ? 1 : Type == 2 ? 3 : Type == 3 ? 1 : Type == 4 ? 2 : 4; }
    int32_t BitsPerPixel() const { return Channels() * Depth; }
    // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    int64_t RowBytes(int64_t w) const { return (w * BitsPerPixel() + 7) / 8; }
};

bool ValidDepth(uint8_t type, uint8_t depth) {
    switch (type) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

// The seven Adam7 passes: start and step in x and y; one pass covering everything without
// interlacing.
struct TPass {
    int32_t X0, Y0, Dx, Dy;
};
constexpr TPass Adam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
constexpr TPass Whole = {0, 0, 1, 1};

// Counts the positions start, start + step and so on below full. With full 10, start 4 and step 8
// that is (6 + 7) / 8 = 1; with full 4 the pass is empty.
int64_t PassSize(int64_t full, int32_t start, int32_t step) { return full > start ? (full - start + step - 1) / step : 0; }

// Picks whichever of left (a), above (b) and above left (c) is closest to a + b - c. For 10, 20,
// 10 the estimate is 20, so b wins. Ties go to a, then b; the format fixes this order, and
// changing it would garble decoded rows.
uint8_t Paeth(int32_t a, int32_t b, int32_t c) {
    const int32_t p = a + b - c;
    const int32_t pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    if (pb <= pc) return uint8_t(b);
    return uint8_t(c);
}

// Undoes the filter of one row in place; `prior` is the previous row of the pass (zeros first).
bool Unfilter(uint8_t type, uint8_t* row, const uint8_t* prior, size_t n, size_t bpp) {
    switch (type) {
    case 0: return true;
    case 1:
        // Runs upwards because the byte bpp places back must already be restored. The first pixel
        // has no left neighbour and stays as it is. Sums wrap modulo 256.
        for (size_t i = bpp; i < n; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (size_t i = 0; i < n; ++i) row[i] = uint8_t(row[i] + prior[i]);
        return true;
    case 3:
        // The two neighbours are added as int before halving, so 200 and 100 average to 150
        // without losing the carry.
        for (size_t i = 0; i < n; ++i) row[i] = uint8_t(row[i] + ((i >= bpp ? row[i - bpp] : 0) + prior[i]) / 2);
        return true;
    case 4:
        for (size_t i = 0; i < n; ++i)
            row[i] = uint8_t(row[i] + Paeth(i >= bpp ? row[i - bpp] : 0, prior[i], i >= bpp ? prior[i - bpp] : 0));
        return true;
    default: return false;
    }
}

// Sample i of a row of `depth`-bit samples.
inline uint32_t Sample(const uint8_t* row, int64_t i, uint8_t depth) {
    switch (depth) {
    // 16-bit samples are stored with the high byte first.
    case 16: return (uint32_t(row[2 * i]) << 8) | row[2 * i + 1];
    case 8: return row[i];
    default: {
        const int64_t bit = i * depth;
        // Small samples are packed from the high bits down. At depth 2, sample 5 starts at bit 10:
        // byte 1, shifted right by 8 - 2 - 2 = 4, masked with 3.
        return (row[bit >> 3] >> (8 - depth - (bit & 7))) & ((1u << depth) - 1);
    }
    }
}

// Inflates exactly `expected` bytes (fewer is a failure, more is ignored).
bool Inflate(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t expected) {
    out.assign(expected, 0);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(in.data());
    size_t fed = 0, made = 0;
    int rc = Z_OK;
    // zlib counts in 32-bit units, so both sides go in pieces.
    while (made < expected && rc == Z_OK) {
        // The next piece is handed over once zlib has used up the last one; fed counts what it has
        // been given in total.
        if (z.avail_in == 0 && fed < in.size()) {
            z.next_in = const_cast<Bytef*>(in.data() + fed);
            z.avail_in = uInt(std::min<size_t>(in.size() - fed, 1u << 30));
            fed += z.avail_in;
        }
        z.next_out = out.data() + made;
        z.avail_out = uInt(std::min<size_t>(expected - made, 1u << 30));
        const uInt before = z.avail_out;
        rc = inflate(&z, Z_NO_FLUSH);
        made += before - z.avail_out;
        // No progress with the input used up means the data is truncated, so the loop ends with
        // made below expected. With input left, the same code is not fatal and the loop goes on.
        if (rc == Z_BUF_ERROR && z.avail_in == 0 && fed >= in.size()) break;
        if (rc == Z_BUF_ERROR) rc = Z_OK;
    }
    inflateEnd(&z);
    return made == expected;
}

} // namespace

TImageReadResult ReadPngFile(std::span<const uint8_t> bytes, const TPngReadOptions& options) {
    const uint8_t* b = bytes.data();
    const size_t size = bytes.size();
    if (size < 8 || std::memcmp(b, Signature, 8) != 0) return Invalid();
    THeader h;
    bool haveHeader = false;
    uint32_t palette[256] = {};
    uint32_t paletteCount = 0;
    int32_t ppi = 96;
    std::vector<uint8_t> data;
    size_t pos = 8;
    bool ended = false;
    while (!ended) {
        // 12 bytes are the least a chunk takes: length, type and CRC of 4 each. pos does not pass
        // size, so the subtraction cannot wrap.
        if (size - pos < 12) {
            if (haveHeader) break; // no end chunk: the data decides
            return Invalid();
        }
        const uint32_t length = ReadBE32(b + pos);
        // Compared by subtraction, because adding 12 to a length near the 32-bit limit could
        // overflow where size_t has 32 bits.
        if (length > size - pos - 12) return Invalid();
        const uint8_t* type = b + pos + 4;
        const uint8_t* body = b + pos + 8;
        // The CRC covers the type and the body but not the length field, hence length + 4 from
        // type.
        if (options.CheckCrc && uint32_t(crc32(crc32(0, nullptr, 0), type, length + 4)) != ReadBE32(body + length))
            return Invalid();
        pos += 12 + size_t(length);
        const bool isHeader = std::memcmp(type, "IHDR", 4) == 0;
        if (haveHeader == isHeader) return Invalid(); // a second header, or a chunk before it
        if (isHeader) {
            if (length != 13) return Invalid();
            h.Width = ReadBE32(body);
            h.Height = ReadBE32(body + 4);
            h.Depth = body[8];
            h.Type = body[9];
            h.Interlace = body[12];
            if (h.Width == 0 || h.Height == 0 || h.Width > 0x7FFFFFFFu || h.Height > 0x7FFFFFFFu ||
                !ValidDepth(h.Type, h.Depth) || body[10] != 0 || body[11] != 0 || h.Interlace > 1)
                return Invalid();
            // Both sides are below 2^31 here, so the 64-bit product cannot overflow. The check
            // comes before the allocations that depend on the size.
            if (int64_t(h.Width) * int64_t(h.Height) > MaxLoadPixels)
                return TImageReadResult::Failure(CannotBeMadeText("DIB"));
            haveHeader = true;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            // Entries are three bytes each and 256 at most, which is what palette holds.
            if (length % 3 != 0 || length > 768) return Invalid();
            paletteCount = length / 3;
            for (uint32_t i = 0; i < paletteCount; ++i)
                palette[i] = uint32_t(body[3 * i + 2]) | (uint32_t(body[3 * i + 1]) << 8) | (uint32_t(body[3 * i]) << 16);
        } else if (std::memcmp(type, "pHYs", 4) == 0) {
            // Unit 1 means pixels per metre, and the horizontal value is the one used: 11811 gives
            // 300 PPI. Lower results are raised to 96.
            if (length == 9 && body[8] == 1)
                ppi = std::max(96, platform::RoundHalfEven(double(ReadBE32(body)) / 39.37007874015748));
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The IDAT chunks form one zlib stream that may be split anywhere, so their bodies are
            // joined before inflating.
            data.insert(data.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if ((type[0] & 0x20) == 0) {
            // Bit 0x20 of the first letter, its lower case, marks a chunk that a reader may skip.
            // tRNS is one of these, so its transparency is not applied.
            return Invalid(); // an unknown critical chunk
        }
    }
    if (h.Type == 3 && paletteCount == 0) return Invalid();

    // The passes and the size of the filtered data they make.
    const TPass* passes = h.Interlace ? Adam7 : &Whole;
    const int32_t passCount = h.Interlace ? 7 : 1;
    int64_t expected = 0;
    for (int32_t p = 0; p < passCount; ++p) {
        const int64_t pw = PassSize(h.Width, passes[p].X0, passes[p].Dx);
        const int64_t ph = PassSize(h.Height, passes[p].Y0, passes[p].Dy);
        // Each row is preceded by a byte naming its filter, hence the 1. Empty passes have no rows
        // and no filter bytes: a 1 x 1 interlaced image in 8-bit grey expects 2 bytes.
        if (pw > 0 && ph > 0) expected += ph * (1 + h.RowBytes(pw));
    }
    std::vector<uint8_t> raw;
    if (!Inflate(data, raw, size_t(expected))) return Invalid();
    // The compressed bytes are released before the image is made, to keep peak memory down.
    data.clear();
    data.shrink_to_fit();

    // 8-bit RGBA is the one format that keeps its alpha. Grey with alpha and 16-bit RGBA become
    // 24-bit images like the rest.
    const bool native = h.Type == 6 && h.Depth == 8;
    std::shared_ptr<TDIBSharedImage> image;
    try {
        image = TDIBSharedImage::Make(int32_t(h.Width), int32_t(h.Height), native ? 32 : 24, TImageKind::MemoryImage);
    } catch (const TDIBError& e) {
        return TImageReadResult::Failure(e.what());
    }
    // Filters work on bytes, so pixels smaller than a byte use the previous byte as their left
    // neighbour.
    const size_t bpp = size_t(std::max(1, h.BitsPerPixel() / 8));
    const uint32_t maxSample = (1u << std::min<uint8_t>(h.Depth, 8)) - 1;
    size_t at = 0;
    std::vector<uint8_t> prior;
    for (int32_t p = 0; p < passCount; ++p) {
        const TPass& pass = passes[p];
        const int64_t pw = PassSize(h.Width, pass.X0, pass.Dx);
        const int64_t ph = PassSize(h.Height, pass.Y0, pass.Dy);
        if (pw == 0 || ph == 0) continue;
        const size_t rowBytes = size_t(h.RowBytes(pw));
        // Filtering starts afresh in each pass, so its first row must see zeros above it and not
        // the last row of the pass before.
        prior.assign(rowBytes, 0);
        for (int64_t j = 0; j < ph; ++j) {
            uint8_t* row = raw.data() + at + 1;
            if (!Unfilter(raw[at], row, prior.data(), rowBytes, bpp)) return Invalid();
            // The restored row is kept, since the next row's filter refers to unfiltered bytes.
            std::memcpy(prior.data(), row, rowBytes);
            at += 1 + rowBytes;
            uint8_t* out = image->Row(int32_t(pass.Y0 + j * pass.Dy));
            for (int64_t i = 0; i < pw; ++i) {
                const int64_t x = pass.X0 + i * pass.Dx;
                uint32_t r, g, bl, a = 255;
                // Of a 16-bit sample the high byte is kept: 0x1234 becomes 0x12.
                const uint8_t shift = h.Depth == 16 ? 8 : 0;
                switch (h.Type) {
                case 0: r = g = bl = Sample(row, i, h.Depth) >> shift; break;
                case 4:
                    r = g = bl = Sample(row, 2 * i, h.Depth) >> shift;
                    break;
                case 3: {
                    const uint32_t index = Sample(row, i, h.Depth);
                    // An index beyond the palette gives black; the file is not refused for it.
                    const uint32_t c = index < paletteCount ? palette[index] : 0;
                    bl = c & 0xFF;
                    g = (c >> 8) & 0xFF;
                    r = c >> 16;
                    break;
                }
                default: { // 2 and 6
                    const int64_t k = h.Type == 2 ? 3 * i : 4 * i;
                    r = Sample(row, k, h.Depth) >> shift;
                    g = Sample(row, k + 1, h.Depth) >> shift;
                    bl = Sample(row, k + 2, h.Depth) >> shift;
                    if (h.Type == 6) a = Sample(row, k + 3, h.Depth) >> shift;
                    break;
                }
                }
                // Stretches small grey samples to the full range: at depth 2, the value 2 becomes
                // 2 * 255 / 3 = 170. Palette indices are excluded, as they have already been
                // turned into colours.
                if (h.Depth < 8 && h.Type == 0) r = g = bl = r * 255 / maxSample;
                if (native) {
                    uint8_t* q = out + 4 * x;
                    // The image stores blue first, the reverse of PNG's order.
                    q[0] = uint8_t(bl);
                    q[1] = uint8_t(g);
                    q[2] = uint8_t(r);
                    q[3] = uint8_t(a);
                } else {
                    uint8_t* q = out + 3 * x;
                    q[0] = uint8_t(bl);
                    q[1] = uint8_t(g);
                    q[2] = uint8_t(r);
                }
            }
        }
    }
    // Done once after the last pass. Interlaced passes return to the same rows, so multiplying
    // whole rows inside the loop would apply alpha repeatedly to earlier pixels.
    if (native && options.Premultiply)
        for (int32_t y = 0; y < image->Height(); ++y)
            Kernels().Premultiply(reinterpret_cast<uint32_t*>(image->Row(y)), image->Width());
    TImageReadResult result;
    result.Image = std::move(image);
    result.PPI = ppi;
    return result;
}

namespace {

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* body, size_t length) {
    PutBE32(out, uint32_t(length));
    // An index and not a pointer, because the inserts below may move the buffer. The CRC runs from
    // here, so it takes in the type but not the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (length) out.insert(out.end(), body, body + length);
    PutBE32(out, uint32_t(crc32(crc32(0, nullptr, 0), out.data() + start, uInt(length + 4))));
}

} // namespace

// Returns an empty vector when the source is empty, has another depth, or cannot be compressed.
// Resolutions below 96 are written as 96.
std::vector<uint8_t> WritePngFile(const TDIBSharedImage& source, int32_t ppi, const TPngWriteOptions& options) {
    if (source.IsEmpty() || (source.BitCount() != 24 && source.BitCount() != 32)) return {};
    const_cast<TDIBSharedImage&>(source).DecodeRle();
    const bool alpha = options.KeepAlpha && source.BitCount() == 32;
    const size_t channels = alpha ? 4 : 3;
    const size_t w = size_t(source.Width()), hgt = size_t(source.Height());
    const size_t rowBytes = w * channels;
    // Source and output steps can differ: a 32-bit image written without alpha reads 4 bytes and
    // writes 3 per pixel.
    const size_t sbpp = size_t(source.BitCount() / 8);
    // Each row with the filter of the five that gives the smallest sum of magnitudes.
    std::vector<uint8_t> filtered((rowBytes + 1) * hgt);
    std::vector<uint8_t> cur(rowBytes), prev(rowBytes, 0), trial(rowBytes), best(rowBytes);
    for (size_t y = 0; y < hgt; ++y) {
        const uint8_t* in = source.Row(int32_t(y));
        for (size_t x = 0; x < w; ++x) {
            cur[x * channels] = in[x * sbpp + 2];
            cur[x * channels + 1] = in[x * sbpp + 1];
            cur[x * channels + 2] = in[x * sbpp];
            if (alpha) cur[x * channels + 3] = in[x * sbpp + 3];
        }
        uint64_t bestSum = UINT64_MAX;
        uint8_t bestType = 0;
        for (uint8_t type = 0; type < 5; ++type) {
            uint64_t sum = 0;
            for (size_t i = 0; i < rowBytes; ++i) {
                // Predictions come from the unfiltered bytes in cur and prev, which are the values
                // the reader will have restored by then; this is why the result goes to trial.
                const int32_t a = i >= channels ? cur[i - channels] : 0;
                const int32_t b = prev[i];
                const int32_t c = i >= channels ? prev[i - channels] : 0;
                int32_t predictor = 0;
                switch (type) {
                case 1: predictor = a; break;
                case 2: predictor = b; break;
                case 3: predictor = (a + b) / 2; break;
                case 4: predictor = Paeth(a, b, c); break;
                default: break;
                }
                // The difference wraps modulo 256, and the reader's addition undoes it: 5 - 250 is
                // stored as 11, and 250 + 11 wraps back to 5.
                trial[i] = uint8_t(cur[i] - predictor);
                // Read as signed, so a byte of 250 counts as 6, a small step down.
                sum += uint64_t(std::abs(int32_t(int8_t(trial[i]))));
            }
            // The strict comparison keeps the lower filter number on a tie. Type 0 beats the
            // starting maximum, so best is filled for each row.
            if (sum < bestSum) {
                bestSum = sum;
                bestType = type;
                best.swap(trial);
            }
        }
        uint8_t* out = filtered.data() + y * (rowBytes + 1);
        out[0] = bestType;
        std::memcpy(out + 1, best.data(), rowBytes);
        // Must come after the filters were tried: the unfiltered row becomes the row above for the
        // next one.
        prev.swap(cur);
        cur.assign(rowBytes, 0);
    }
    // packedSize goes in as the buffer's capacity and comes back as the bytes used, which the
    // resize then cuts to.
    uLongf packedSize = compressBound(uLong(filtered.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, filtered.data(), uLong(filtered.size()),
                  options.Uncompressed ? 0 : Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<uint8_t> out(Signature, Signature + 8);
    std::vector<uint8_t> header;
    PutBE32(header, uint32_t(w));
    PutBE32(header, uint32_t(hgt));
    // Depth 8, colour type 6 or 2, then compression method, filter method and no interlacing.
    header.insert(header.end(), {8, uint8_t(alpha ? 6 : 2), 0, 0, 0});
    PutChunk(out, "IHDR", header.data(), header.size());
    std::vector<uint8_t> phys;
    // PNG's four-byte numbers stop at 2^31 - 1.
    const uint32_t ppm = uint32_t(
        std::min<int64_t>(INT32_MAX, platform::RoundHalfEven64(double(std::max(96, ppi)) * 39.37007874015748)));
    // Both axes get the same value, and the 1 after them says per metre. 96 PPI becomes 3780,
    // which the reader turns back into 96.
    PutBE32(phys, ppm);
    PutBE32(phys, ppm);
    phys.push_back(1);
    PutChunk(out, "pHYs", phys.data(), phys.size());
    PutChunk(out, "IDAT", packed.data(), packed.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace quillon::toolkit::gfx
