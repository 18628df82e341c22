// TDIB: copies and blends between bitmaps, and the editor snapshot's conversion.
#include <algorithm>
#include <cstring>
#include <vector>

#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/bitmaps/DIBBlend.h"
#include "toolkit/gfx/bitmaps/DIBConvert.h"

namespace quillon::toolkit::gfx {

namespace {

// A transfer after clipping: the source area in source bitmap coordinates and the
// destination's top-left pixel in destination drawing coordinates.
struct TTransfer {
    int32_t SrcX = 0, SrcY = 0, Width = 0, Height = 0;
    // These leave out the destination's origin: PixelAddress takes them as they are, while
    // CopyBytesTo adds Origin itself before it calls Row.
    int32_t DestX = 0, DestY = 0;
};

// Clips twice and carries each cut over to the other side. With origin 0, a src spanning x -2 to 6
// drawn at x = 5 loses two columns, so x becomes 7; a destination clip starting at 8 then gives
// SrcX = 1, DestX = 8 and Width = 5. A false result means there is nothing to transfer, and t must
// not be used.
bool ClipTransfer(const TDIB& source, const TDIB& dest, int32_t x, int32_t y, const TRect& src, TTransfer& t) {
    if (source.Empty() || dest.Empty()) return false;
    const TRect s = src.Moved(source.Origin().X, source.Origin().Y);
    TRect cut = CommonPart(s, {0, 0, source.Width(), source.Height()});
    // Columns and rows cut off the left and top of the source move the destination by the same
    // amount, so the remaining pixels land where they would have without clipping.
    x += cut.Left - s.Left;
    y += cut.Top - s.Top;
    const TRect d = TRect::FromSize(x, y, cut.Width(), cut.Height());
    const TRect dc = CommonPart(d, dest.ClipRect());
    if (cut.IsEmpty() || dc.IsEmpty()) return false;
    t.SrcX = cut.Left + (dc.Left - d.Left);
    t.SrcY = cut.Top + (dc.Top - d.Top);
    t.Width = dc.Width();
    t.Height = dc.Height();
    t.DestX = dc.Left;
    t.DestY = dc.Top;
    return true;
}

// Source rows may alias destination rows when a bitmap copies onto itself (or onto a
// bitmap sharing its image before the destination unshared): copy them out first.
struct TSourceRows {
    const TDIB& Source;
    const TDIB& Dest;
    // Held by reference, like the two bitmaps, so the transfer must outlive this object.
    const TTransfer& T;
    std::vector<uint8_t> Copy;
    int32_t Bpp;

    TSourceRows(const TDIB& source, const TDIB& dest, const TTransfer& t)
        : Source(source), Dest(dest), T(t), Bpp(source.BitCount() / 8) {
        // The test compares the pixel pointers as they are now, so construct this after the
        // destination has been prepared or unshared; by then a bitmap that got its own pixels
        // needs no copy.
        if (source.Image().Pixels() == dest.Image().Pixels()) {
            const size_t rowBytes = size_t(t.Width) * size_t(Bpp);
            Copy.resize(rowBytes * size_t(t.Height));
            // Copy already has its full size here, so Row must be told to read the bitmap;
            // otherwise it would return the still empty buffer and copy it onto itself.
            for (int32_t y = 0; y < t.Height; ++y)
                std::memcpy(Copy.data() + size_t(y) * rowBytes, Row(y, true), rowBytes);
        }
    }
    const uint8_t* Row(int32_t y, bool direct = false) const {
        if (!direct && !Copy.empty()) return Copy.data() + size_t(y) * size_t(T.Width) * size_t(Bpp);
        return Source.Image().Row(T.SrcY + y) + size_t(T.SrcX) * size_t(Bpp);
    }
};

} // namespace

void TDIB::CopyTo(TDIB& dest, int32_t x, int32_t y, const TRect& src) const {
    TTransfer t;
    // Clipping comes first, so a transfer with no visible pixels leaves the destination
    // unprepared.
    if (!ClipTransfer(*this, dest, x, y, src, t) || !dest.PrepareDraw()) return;
    FImage->DecodeRle();
    // The destination's depth is read after PrepareDraw. The branches below write either 24 or 32
    // bits, so PrepareDraw has to leave one of these.
    const int32_t sb = BitCount(), db = dest.BitCount();
    if (sb == 32 || sb == 24) {
        const TSourceRows rows(*this, dest, t);
        for (int32_t j = 0; j < t.Height; ++j) {
            const uint8_t* s = rows.Row(j);
            uint8_t* d = dest.PixelAddress(t.DestX, t.DestY + j);
            if (sb == db) {
                // Equal depths move whole rows, and at 32 bits the source's alpha bytes replace
                // the destination's.
                std::memmove(d, s, size_t(t.Width) * size_t(sb / 8));
            } else if (sb == 32) { // 32 -> 24: alpha dropped
                for (int32_t i = 0; i < t.Width; ++i) std::memcpy(d + 3 * i, s + 4 * i, 3);
            } else { // 24 -> 32: colour copied, the area made opaque
                for (int32_t i = 0; i < t.Width; ++i) {
                    std::memcpy(d + 4 * i, s + 3 * i, 3);
                    // The source has no fourth byte to give; without this the destination would
                    // keep its old alpha under the new colour.
                    d[4 * i + 3] = 255;
                }
            }
        }
        return;
    }
    // Indexed and 16-bit sources are converted (and are opaque).
    std::vector<uint32_t> row(size_t(t.Width));
    for (int32_t j = 0; j < t.Height; ++j) {
        ReadRow32(*FImage, t.SrcY + j, t.SrcX, t.Width, row.data());
        uint8_t* d = dest.PixelAddress(t.DestX, t.DestY + j);
        // Takes the first db / 8 bytes of each 32-bit value: a 24-bit destination gets the three
        // colour bytes, a 32-bit one the fourth as well.
        for (int32_t i = 0; i < t.Width; ++i) std::memcpy(d + size_t(i) * size_t(db / 8), &row[size_t(i)], size_t(db / 8));
    }
}

// Moves the stored bytes without converting them, so 8-bit indices stay indices and the colour
// tables are not consulted. Depths must match and be at least 8 bits, since smaller pixels have no
// byte address of their own.
void TDIB::CopyBytesTo(TDIB& dest, int32_t x, int32_t y, const TRect& src, int32_t) const {
    TTransfer t;
    if (BitCount() != dest.BitCount() || BitCount() < 8) return;
    if (!ClipTransfer(*this, dest, x, y, src, t)) return;
    dest.Unshare();
    FImage->DecodeRle();
    const TSourceRows rows(*this, dest, t);
    const int32_t bpp = BitCount() / 8;
    // Image().Row counts from the bitmap's own corner, so the origin is added back to the drawing
    // coordinates here.
    for (int32_t j = 0; j < t.Height; ++j)
        std::memmove(dest.Image().Row(t.DestY + dest.Origin().Y + j) + size_t(t.DestX + dest.Origin().X) * size_t(bpp),
                     rows.Row(j), size_t(t.Width) * size_t(bpp));
}

// The sign and size of alpha choose the kernel: 0 draws nothing, 1 to 255 blends over with the
// source scaled, 256 and above blends over unscaled, and a negative value mixes with weight
// -alpha, capped at 256. So -128 mixes with 128, and -300 with 256.
void TDIB::BlendTo(TDIB& dest, int32_t x, int32_t y, const TRect& src, int32_t alpha) const {
    TTransfer t;
    if (alpha == 0 || (BitCount() != 32 && BitCount() != 24)) return;
    if (!ClipTransfer(*this, dest, x, y, src, t) || !dest.PrepareDraw()) return;
    const TSourceRows rows(*this, dest, t);
    const TBlendKernels& kernels = Kernels();
    const int32_t m = std::min(256, -alpha);
    std::vector<uint32_t> s(size_t(t.Width)), d(size_t(t.Width));
    // When both sides have 32 bits the kernels work straight on the bitmap rows; otherwise both
    // rows pass through the s and d buffers and the result is written back.
    const bool direct = BitCount() == 32 && dest.BitCount() == 32;
    for (int32_t j = 0; j < t.Height; ++j) {
        uint8_t* out = dest.PixelAddress(t.DestX, t.DestY + j);
        const uint32_t* srow;
        uint32_t* drow;
        if (direct) {
            srow = reinterpret_cast<const uint32_t*>(rows.Row(j));
            drow = reinterpret_cast<uint32_t*>(out);
        } else {
            // 24-bit sides are widened: a 24-bit source is opaque, a 24-bit destination's
            // fourth byte is thrown away again.
            const uint8_t* in = rows.Row(j);
            for (int32_t i = 0; i < t.Width; ++i) {
                // The top byte is preset to 255 because a 24-bit source overwrites just the lower
                // three; a 32-bit source replaces it with its own alpha.
                uint32_t v = 0xFF000000u;
                std::memcpy(&v, in + size_t(i) * size_t(BitCount() / 8), size_t(BitCount() / 8));
                s[size_t(i)] = v;
                uint32_t w = 0;
                std::memcpy(&w, out + size_t(i) * size_t(dest.BitCount() / 8), size_t(dest.BitCount() / 8));
                d[size_t(i)] = w;
            }
            srow = s.data();
            drow = d.data();
        }
        if (alpha >= 256) kernels.BlendOver(drow, srow, t.Width);
        else if (alpha > 0) kernels.BlendOverScaled(drow, srow, t.Width, alpha);
        else kernels.BlendMix(drow, srow, t.Width, m);
        if (!direct)
            for (int32_t i = 0; i < t.Width; ++i)
                std::memcpy(out + size_t(i) * size_t(dest.BitCount() / 8), &d[size_t(i)], size_t(dest.BitCount() / 8));
    }
}

// Weights the source by alpha / 255 without looking at its own alpha channel. Zero or less draws
// nothing, and values above 255 count as 255.
void TDIB::BlendConstTo(TDIB& dest, int32_t x, int32_t y, const TRect& src, int32_t alpha) const {
    TTransfer t;
    if (alpha <= 0 || BitCount() != dest.BitCount() || (BitCount() != 32 && BitCount() != 24)) return;
    if (!ClipTransfer(*this, dest, x, y, src, t) || !dest.PrepareDraw()) return;
    const int32_t a = std::min(255, alpha);
    const TSourceRows rows(*this, dest, t);
    const size_t bytes = size_t(t.Width) * size_t(BitCount() / 8);
    for (int32_t j = 0; j < t.Height; ++j) {
        const uint8_t* s = rows.Row(j);
        uint8_t* d = dest.PixelAddress(t.DestX, t.DestY + j);
        // Adding 127 rounds to nearest: s = 200, d = 100, a = 128 gives (25600 + 12700 + 127) /
        // 255 = 150. At a = 255 the result is exactly s. In 32-bit bitmaps the alpha byte is mixed
        // like the colours.
        for (size_t i = 0; i < bytes; ++i) d[i] = uint8_t((s[i] * a + d[i] * (255 - a) + 127) / 255);
    }
}

// The caller's memory must hold width * 3 * height bytes. A smaller bitmap fills the top left
// part, and the remaining bytes keep their values.
void TDIB::CopyToBottomUp24(uint8_t* pixels, int32_t width, int32_t height) const {
    if (!pixels || width < 1 || height < 1 || Empty()) return;
    const int32_t w = std::min(width, Width()), h = std::min(height, Height());
    const int32_t rowBytes = width * 3;
    // The host's memory seen as a bottom-up 24-bit bitmap with unpadded rows.
    TDIB target = CreateWrapping(pixels + size_t(height - 1) * size_t(rowBytes), width, height, -rowBytes, 24);
    // A copy is used so that its origin can be cleared, making {0, 0, w, h} count from the
    // bitmap's corner, while this object keeps its own.
    TDIB source = *this;
    source.FOrigin = {};
    source.ResetClip();
    source.CopyTo(target, 0, 0, {0, 0, w, h});
}

} // namespace quillon::toolkit::gfx
