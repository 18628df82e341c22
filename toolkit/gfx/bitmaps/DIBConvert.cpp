/*
 * Decodes pixels of the supported depths into 32-bit values and packs them again at another depth.
 * Pixel does the decoding for both public readers: ReadConvertedPixel puts range checks in front
 * of it, while ReadRow32 adds opaque alpha and leaves the checks to its caller. ConvertImage pulls
 * each source row through ReadRow32 into one reused buffer, then packs it into the new image,
 * asking Nearest for a table index at 8 bits and fewer.
 */
#include "toolkit/gfx/bitmaps/DIBConvert.h"

#include <cstring>
#include <vector>

namespace quillon::toolkit::gfx {

namespace {

// Scales a masked field to 0..255, rounding down: in a five-bit field 31 gives 255 and 16 gives 16
// * 255 / 31 = 131. A zero mask has to leave early, since max would then be a zero divisor.
uint32_t Expand(uint32_t v, uint32_t mask, int32_t shift) {
    if (mask == 0) return 0;
    const uint32_t max = mask >> shift;
    return ((v & mask) >> shift) * 255 / max;
}

uint32_t Pixel(const TDIBSharedImage& image, const uint8_t* row, int32_t x) {
    switch (image.BitCount()) {
    case 32: {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        return v;
    }
    case 24:
        return uint32_t(row[3 * x]) | (uint32_t(row[3 * x + 1]) << 8) | (uint32_t(row[3 * x + 2]) << 16);
    case 16: {
        const uint32_t v = uint32_t(row[2 * x]) | (uint32_t(row[2 * x + 1]) << 8);
        const TPixelMasks& m = image.Masks();
        return Expand(v, m.Blue, m.BlueShift) | (Expand(v, m.Green, m.GreenShift) << 8) |
               (Expand(v, m.Red, m.RedShift) << 16);
    }
    case 8:
        return image.ColourTable()[row[x]] & 0x00FFFFFF;
    case 4:
        // Even x sits in the high nibble, odd x in the low one.
        return image.ColourTable()[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF] & 0x00FFFFFF;
    case 1:
        // The leftmost pixel is the top bit: x = 10 reads byte 1, shifted right by 5.
        return image.ColourTable()[(row[x >> 3] >> (7 - (x & 7))) & 1] & 0x00FFFFFF;
    default:
        return 0;
    }
}

int32_t Nearest(const TDIBSharedImage& target, uint32_t colour) {
    int32_t best = 0;
    int64_t bestDistance = INT64_MAX;
    for (int32_t i = 0; i < target.ColourCount(); ++i) {
        const uint32_t c = target.ColourTable()[size_t(i)];
        int64_t d = 0;
        for (int k = 0; k < 3; ++k) {
            const int64_t diff = int64_t((c >> (8 * k)) & 0xFF) - int64_t((colour >> (8 * k)) & 0xFF);
            d += diff * diff;
        }
        // Strictly less, so the lowest index wins a tie; with an empty table the result stays 0.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

uint32_t ReadConvertedPixel(const TDIBSharedImage& image, int32_t x, int32_t y) {
    if (image.IsEmpty() || x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return 0;
    if (!image.Pixels()) return 0;
    return Pixel(image, image.Row(y), x);
}

void ReadRow32(const TDIBSharedImage& image, int32_t y, int32_t x, int32_t n, uint32_t* out) {
    const uint8_t* row = image.Row(y);
    const uint32_t alpha = image.BitCount() == 32 ? 0 : 0xFF000000u;
    for (int32_t i = 0; i < n; ++i) out[i] = Pixel(image, row, x + i) | alpha;
}

std::shared_ptr<TDIBSharedImage> ConvertImage(const TDIBSharedImage& image, int32_t bits) {
    std::shared_ptr<TDIBSharedImage> out = TDIBSharedImage::Make(image.Width(), image.Height(), bits, TImageKind::MemoryImage);
    const int32_t w = image.Width();
    std::vector<uint32_t> row(size_t(w), 0);
    // Indexed targets remember the index of the last colour, which most rows repeat.
    uint32_t lastColour = 0xFFFFFFFFu;
    int32_t lastIndex = 0;
    for (int32_t y = 0; y < image.Height(); ++y) {
        ReadRow32(image, y, 0, w, row.data());
        uint8_t* p = out->Row(y);
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t c = row[size_t(x)];
            switch (bits) {
            case 32: std::memcpy(p + 4 * x, &c, 4); break;
            case 24:
                p[3 * x] = uint8_t(c);
                p[3 * x + 1] = uint8_t(c >> 8);
                p[3 * x + 2] = uint8_t(c >> 16);
                break;
            case 16: {
                // Keeps the top five bits of each channel, so 200 becomes 25; alpha is dropped.
                const uint32_t v = ((c >> 3) & 0x1F) | (((c >> 11) & 0x1F) << 5) | (((c >> 19) & 0x1F) << 10);
                p[2 * x] = uint8_t(v);
                p[2 * x + 1] = uint8_t(v >> 8);
                break;
            }
            default: {
                // The start value has its top byte set and so equals no masked colour, which makes
                // the first pixel run the search.
                if ((c & 0x00FFFFFF) != lastColour) {
                    lastColour = c & 0x00FFFFFF;
                    lastIndex = Nearest(*out, lastColour);
                }
                // Pixels of 4 and 1 bits share a byte, so each index is ORed in; this relies on
                // the new image's pixels starting at zero.
                if (bits == 8) p[x] = uint8_t(lastIndex);
                else if (bits == 4) p[x >> 1] = uint8_t(p[x >> 1] | (lastIndex << ((x & 1) ? 0 : 4)));
                else p[x >> 3] = uint8_t(p[x >> 3] | (lastIndex << (7 - (x & 7))));
                break;
            }
            }
        }
    }
    return out;
}

} // namespace quillon::toolkit::gfx
