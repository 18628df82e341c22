// TDIB: storage, clip and origin, the per-pixel routines and the rectangle operations.
#include "toolkit/gfx/bitmaps/DIB.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/bitmaps/DIBBlend.h"
#include "toolkit/gfx/bitmaps/DIBConvert.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::toolkit::gfx {

namespace {

// Masking keeps the result in 0..3 for negative v too: -1 gives 3, where the % operator would give
// -1 and index outside a pattern.
inline int32_t Mod4(int32_t v) { return v & 3; }

inline uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline uint8_t Sat(int32_t v) { return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// One pixel of `bpp` bytes (3 or 4) under the four modes; `k` is the channel of BlendChannel.
inline void PlotBytes(uint8_t* p, int32_t bpp, uint32_t colour, TBlendMode mode, int32_t k) {
    switch (mode) {
    case BlendNormal:
        for (int32_t i = 0; i < bpp; ++i) p[i] = uint8_t(colour >> (8 * i));
        break;
    case BlendAdd:
        for (int32_t i = 0; i < bpp; ++i) p[i] = Sat(p[i] + int32_t((colour >> (8 * i)) & 0xFF));
        break;
    case BlendSubtract:
        for (int32_t i = 0; i < bpp; ++i) p[i] = Sat(p[i] - int32_t((colour >> (8 * i)) & 0xFF));
        break;
    case BlendChannel:
        p[k] = uint8_t(colour >> (8 * k));
        break;
    }
}

// Moves a pixel towards the colour by d/256, with d in 1..256. In BlendNormal 100 towards 200 at d
// = 128 gives 150; a falling value is rounded down by the shift, so 200 towards 100 at d = 1 gives
// 199.
inline void CoverBytes(uint8_t* p, int32_t bpp, uint32_t colour, int32_t d, TBlendMode mode, int32_t k) {
    switch (mode) {
    case BlendNormal:
        for (int32_t i = 0; i < bpp; ++i) p[i] = uint8_t(p[i] + (((int32_t((colour >> (8 * i)) & 0xFF) - p[i]) * d) >> 8));
        break;
    case BlendAdd:
        for (int32_t i = 0; i < bpp; ++i) p[i] = Sat(p[i] + ((int32_t((colour >> (8 * i)) & 0xFF) * d) >> 8));
        break;
    case BlendSubtract:
        for (int32_t i = 0; i < bpp; ++i) p[i] = Sat(p[i] - ((int32_t((colour >> (8 * i)) & 0xFF) * d) >> 8));
        break;
    case BlendChannel:
        // Adding 255 rounds the subtracted amount up, which gives the same byte as rounding the
        // added amount down in BlendNormal: 200 towards 100 at d = 1 gives 199 here too.
        p[k] = Sat(p[k] - ((d * (p[k] - int32_t((colour >> (8 * k)) & 0xFF)) + 255) >> 8));
        break;
    }
}

// A run of n pixels filled at alpha 1..256 in a mode.
void FillSpan(uint8_t* p, int32_t n, int32_t bpp, uint32_t colour, int32_t a, TBlendMode mode, int32_t k) {
    if (n <= 0) return;
    // Only whole 32-bit pixels go to the kernels. 24-bit rows, and BlendChannel at either depth,
    // take the byte loop below because they must leave neighbouring bytes alone.
    if (bpp == 4 && mode != BlendChannel) {
        uint32_t* row = reinterpret_cast<uint32_t*>(p);
        const TBlendKernels& kernels = Kernels();
        if (mode == BlendNormal) {
            if (a >= 256) kernels.FillCopy(row, n, colour);
            else kernels.FillNormal(row, n, colour, a);
        } else if (mode == BlendAdd) {
            kernels.FillAdd(row, n, colour, a);
        } else {
            kernels.FillSubtract(row, n, colour, a);
        }
        return;
    }
    // The two shares add up to 256, so the blend cannot leave 0..255: 100 under 200 at a = 64
    // gives (100 * 192 + 200 * 64) >> 8 = 125.
    const int32_t inv = 256 - a;
    for (int32_t x = 0; x < n; ++x, p += bpp) {
        switch (mode) {
        case BlendNormal:
            for (int32_t i = 0; i < bpp; ++i) p[i] = uint8_t((p[i] * inv + int32_t((colour >> (8 * i)) & 0xFF) * a) >> 8);
            break;
        case BlendAdd:
            for (int32_t i = 0; i < bpp; ++i) p[i] = Sat(p[i] + ((int32_t((colour >> (8 * i)) & 0xFF) * a) >> 8));
            break;
        case BlendSubtract:
            for (int32_t i = 0; i < bpp; ++i) p[i] = Sat(p[i] - ((int32_t((colour >> (8 * i)) & 0xFF) * a) >> 8));
            break;
        case BlendChannel:
            p[k] = uint8_t((p[k] * inv + int32_t((colour >> (8 * k)) & 0xFF) * a) >> 8);
            break;
        }
    }
}

} // namespace

// ---- per-pixel routines ---------------------------------------------------------------------

struct TDIBPixelRoutines {
    // Coordinates count from the origin and are not checked here; PixelAt tests the bitmap's
    // bounds and PlotPixel the clip before they get this far.
    static uint8_t* At(const TDIB& dib, int32_t x, int32_t y) {
        return dib.RowAt(y + dib.FOrigin.Y) + intptr_t(x + dib.FOrigin.X) * dib.BytesPerPixel();
    }
    static uint32_t Read32(const TDIB& dib, int32_t x, int32_t y) { return Load32(At(dib, x, y)); }
    static uint32_t Read24(const TDIB& dib, int32_t x, int32_t y) {
        const uint8_t* p = At(dib, x, y);
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    }
    static uint32_t ReadOther(const TDIB& dib, int32_t x, int32_t y) {
        return ReadConvertedPixel(dib.Image(), x + dib.FOrigin.X, y + dib.FOrigin.Y);
    }
    // Depth and mode are template arguments, so each pair has its own routine and the choice is
    // made once, in Choose, not per pixel. The channel is still read from the bitmap on each call.
    template <int Bpp, TBlendMode Mode>
    static void Plot(TDIB& dib, int32_t x, int32_t y, uint32_t colour) {
        PlotBytes(At(dib, x, y), Bpp, colour, Mode, dib.FChannel);
    }
    template <int Bpp, TBlendMode Mode>
    static void Cover(TDIB& dib, int32_t x, int32_t y, uint32_t colour, int32_t d) {
        CoverBytes(At(dib, x, y), Bpp, colour, d, Mode, dib.FChannel);
    }
    // Stand in at depths that cannot be drawn on, so the plot pointers can be called at any depth.
    static void PlotNone(TDIB&, int32_t, int32_t, uint32_t) {}
    static void CoverNone(TDIB&, int32_t, int32_t, uint32_t, int32_t) {}

    template <int Bpp>
    static void Choose(TDIB& dib) {
        switch (dib.FBlendMode) {
        case BlendNormal: dib.FPlotPixel = Plot<Bpp, BlendNormal>; dib.FPlotPixelCoverage = Cover<Bpp, BlendNormal>; break;
        case BlendAdd: dib.FPlotPixel = Plot<Bpp, BlendAdd>; dib.FPlotPixelCoverage = Cover<Bpp, BlendAdd>; break;
        case BlendSubtract: dib.FPlotPixel = Plot<Bpp, BlendSubtract>; dib.FPlotPixelCoverage = Cover<Bpp, BlendSubtract>; break;
        case BlendChannel: dib.FPlotPixel = Plot<Bpp, BlendChannel>; dib.FPlotPixelCoverage = Cover<Bpp, BlendChannel>; break;
        }
    }
};

// Picks the read and plot routines for the current depth and blend mode. It must run again after
// either changes: a 32-bit routine left on a 24-bit image would step four bytes per pixel and run
// past the row.
void TDIB::ApplyBlendMode() {
    const int32_t bits = FImage->BitCount();
    if (bits == 32) {
        FReadPixel = TDIBPixelRoutines::Read32;
        TDIBPixelRoutines::Choose<4>(*this);
    } else if (bits == 24) {
        FReadPixel = TDIBPixelRoutines::Read24;
        TDIBPixelRoutines::Choose<3>(*this);
    } else {
        FReadPixel = TDIBPixelRoutines::ReadOther;
        FPlotPixel = TDIBPixelRoutines::PlotNone;
        FPlotPixelCoverage = TDIBPixelRoutines::CoverNone;
    }
}

// ---- [storage] ------------------------------------------------------------------------------

TDIB::TDIB() : FImage(TDIBSharedImage::Empty()) { ApplyBlendMode(); }

// Shares the image instead of copying pixels; the first write through either bitmap makes the copy
// in Unshare. The renderer is not taken along, since it is tied to one bitmap, and the new one
// creates its own on demand.
TDIB::TDIB(const TDIB& other)
    : FImage(other.FImage), FOrigin(other.FOrigin), FPPI(other.FPPI), FBlendMode(other.FBlendMode),
      FChannel(other.FChannel), FPremultiplyOnLoad(other.FPremultiplyOnLoad), FDitherX(other.FDitherX),
      FDitherY(other.FDitherY), FClipRect(other.FClipRect), FTrimOffset(other.FTrimOffset) {
    ApplyBlendMode();
}

// Takes the image and the renderer. The source is left on the shared empty image, not on a null
// pointer, because the other methods use FImage without testing it. The renderer still aims at the
// old object until SetTarget points it here.
TDIB::TDIB(TDIB&& other) noexcept
    : FImage(std::move(other.FImage)), FRenderer(std::move(other.FRenderer)), FOrigin(other.FOrigin),
      FPPI(other.FPPI), FBlendMode(other.FBlendMode), FChannel(other.FChannel),
      FPremultiplyOnLoad(other.FPremultiplyOnLoad), FDitherX(other.FDitherX), FDitherY(other.FDitherY),
      FClipRect(other.FClipRect), FTrimOffset(other.FTrimOffset) {
    other.FImage = TDIBSharedImage::Empty();
    other.FClipRect = {};
    other.ApplyBlendMode();
    ApplyBlendMode();
    if (FRenderer) FRenderer->SetTarget(this);
}

// Unlike the copy constructor, this resets the clip to the whole bitmap, through ImageChanged. The
// origin and blend mode have to be set before that call, which reads both. A renderer already
// owned is kept and attached to the new pixels.
TDIB& TDIB::operator=(const TDIB& other) {
    if (this == &other) return *this;
    FImage = other.FImage;
    FOrigin = other.FOrigin;
    FPPI = other.FPPI;
    FBlendMode = other.FBlendMode;
    FChannel = other.FChannel;
    FPremultiplyOnLoad = other.FPremultiplyOnLoad;
    FDitherX = other.FDitherX;
    FDitherY = other.FDitherY;
    FTrimOffset = other.FTrimOffset;
    ImageChanged();
    NotifyOrigin();
    return *this;
}

TDIB& TDIB::operator=(TDIB&& other) noexcept {
    if (this == &other) return *this;
    FImage = std::move(other.FImage);
    FRenderer = std::move(other.FRenderer);
    FOrigin = other.FOrigin;
    FPPI = other.FPPI;
    FBlendMode = other.FBlendMode;
    FChannel = other.FChannel;
    FPremultiplyOnLoad = other.FPremultiplyOnLoad;
    FDitherX = other.FDitherX;
    FDitherY = other.FDitherY;
    FClipRect = other.FClipRect;
    FTrimOffset = other.FTrimOffset;
    // The source needs its empty image back before ApplyBlendMode, which reads the depth from
    // FImage.
    other.FImage = TDIBSharedImage::Empty();
    other.FClipRect = {};
    other.ApplyBlendMode();
    ApplyBlendMode();
    if (FRenderer) FRenderer->SetTarget(this);
    return *this;
}

TDIB::~TDIB() = default;

TDIB TDIB::CreateSized(int32_t width, int32_t height, int32_t bits, TImageKind kind) {
    TDIB dib;
    dib.AssignImage(TDIBSharedImage::Make(std::max(1, width), std::max(1, height), bits, kind));
    return dib;
}

// Makes a bitmap over memory that already exists. The stride may be negative, so its size is
// compared, and in 64 bits because negating the smallest 32-bit value would overflow. A row of 3
// pixels at 24 bits needs 9 bytes, so a stride of 8 is refused.
TDIB TDIB::CreateWrapping(uint8_t* pixels, int32_t width, int32_t height, int32_t stride, int32_t bits) {
    const bool drawable = bits == 24 || bits == 32;
    const int64_t rowBytes = (int64_t(width) * bits + 7) / 8;
    if (!pixels || !drawable || width < 1 || height < 1 || (stride < 0 ? -int64_t(stride) : stride) < rowBytes)
        throw TDIBError(CannotBeMadeText("DIB"));
    // 32-bit rows are read as whole words.
    if (bits == 32 && (reinterpret_cast<uintptr_t>(pixels) % 4 != 0 || stride % 4 != 0))
        throw TDIBError(CannotBeMadeText("DIB"));
    TDIB dib;
    dib.AssignImage(TDIBSharedImage::Wrap(pixels, width, height, stride, bits));
    return dib;
}

// Unlike the copy constructor, this gives the result an image of its own at once, and leaves
// origin, clip, blend mode and dither at their defaults. An empty source gives an empty bitmap.
TDIB TDIB::CreateCopy(const TDIB& source, TCopyPixels copy) {
    TDIB dib;
    dib.FPPI = source.FPPI;
    dib.FPremultiplyOnLoad = source.FPremultiplyOnLoad;
    if (!source.Empty()) dib.AssignImage(source.FImage->Clone(copy == TCopyPixels::Yes));
    return dib;
}

void TDIB::AssignImage(std::shared_ptr<TDIBSharedImage> image) {
    // A null image becomes the shared empty one, which keeps FImage usable without a test
    // everywhere else.
    FImage = image ? std::move(image) : TDIBSharedImage::Empty();
    ImageChanged();
}

// Brings everything derived from FImage up to date after it is replaced: first the pixel routines,
// then the renderer's pixel address, then the clip. The old clip may reach beyond a smaller new
// image, so skipping the reset would let drawing run outside it.
void TDIB::ImageChanged() {
    ApplyBlendMode();
    // ResetClip passes the clip box on.
    if (FRenderer) AttachRenderer();
    ResetClip();
}

// Gives the bitmap a new image unless size and depth already match, in which case the pixels stay.
// Old pixels are not carried over. A size below 1 empties the bitmap.
void TDIB::SetSize(int32_t width, int32_t height, int32_t bits) {
    if (width < 1 || height < 1) {
        Clear();
        return;
    }
    if (width == Width() && height == Height() && bits == BitCount()) return;
    const std::array<uint32_t, 256> table = FImage->ColourTable();
    const int32_t count = FImage->ColourCount();
    // A colour table survives a change between depths of up to 8 bits, cut to what the new depth
    // can index: 256 entries going to 4 bits keep the first 16.
    const bool keepTable = !Empty() && bits <= 8 && BitCount() <= 8 && count > 0;
    std::shared_ptr<TDIBSharedImage> image = TDIBSharedImage::Make(width, height, bits, Empty() ? TImageKind::DIBSection : Kind());
    if (keepTable) image->SetColourTable(table.data(), std::min(count, 1 << bits));
    AssignImage(std::move(image));
}

void TDIB::SetWidth(int32_t width) { SetSize(width, Height(), Empty() ? 8 : BitCount()); }
void TDIB::SetHeight(int32_t height) { SetSize(Width(), height, Empty() ? 8 : BitCount()); }

void TDIB::SetBitCount(int32_t bits) {
    if (bits <= 0) {
        Clear();
        return;
    }
    if (Empty() || bits == BitCount()) return;
    // Run-length data has to be expanded first, so that the conversion reads plain rows.
    FImage->DecodeRle();
    AssignImage(ConvertImage(*FImage, bits));
}

void TDIB::Clear() {
    // A bitmap already on the shared empty image returns early, with its clip and renderer left as
    // they are.
    if (FImage == TDIBSharedImage::Empty()) return;
    AssignImage(TDIBSharedImage::Empty());
}

void TDIB::Unshare() { Unshare(Kind()); }

// Makes sure that writes touch no other bitmap's pixels. A sole owner keeps its image, with the
// kind changed in place if the memory is its own; a shared image is cloned. Pixel addresses
// fetched before this call may belong to the shared image, so take them afterwards.
void TDIB::Unshare(TImageKind kind) {
    if (Empty()) return;
    FImage->DecodeRle();
    if (FImage.use_count() == 1 && FImage->Kind() == kind) return;
    if (FImage.use_count() == 1 && !FImage->IsExternal()) {
        FImage->SetKind(kind);
        return;
    }
    if (FImage.use_count() == 1) return; // a sole wrapper writes straight into its buffer
    std::shared_ptr<TDIBSharedImage> copy = FImage->Clone(true);
    copy->SetKind(kind);
    FImage = std::move(copy);
    // The clone lives at another address, and without this the renderer would go on drawing into
    // the image the others still use.
    if (FRenderer) AttachRenderer();
}

void TDIB::ToDIBSection() { Unshare(TImageKind::DIBSection); }
void TDIB::ToMemoryImage() { Unshare(TImageKind::MemoryImage); }

void TDIB::SetColourTable(const uint32_t* colours, int32_t count) {
    if (Empty()) return;
    // The table belongs to the image, so without this the other bitmaps sharing it would change
    // colours too.
    Unshare();
    FImage->SetColourTable(colours, count);
}

const uint8_t* TDIB::Bits() const {
    FImage->DecodeRle();
    return FImage->Pixels();
}

// Asking for writable bits copies a shared image even if nothing is written afterwards. Code that
// only reads should go through a const reference, which picks the overload above.
uint8_t* TDIB::Bits() {
    Unshare();
    return FImage->Pixels();
}

// Row and column count from the origin, so negative y is valid down to -FOrigin.Y. Below 8 bits
// BitCount() / 8 is 0 and the address is the start of the row, whatever the X origin.
const uint8_t* TDIB::ScanLine(int32_t y) const {
    return Bits() + intptr_t(y + FOrigin.Y) * Stride() + intptr_t(FOrigin.X) * (BitCount() / 8);
}

uint8_t* TDIB::ScanLine(int32_t y) {
    return Bits() + intptr_t(y + FOrigin.Y) * Stride() + intptr_t(FOrigin.X) * (BitCount() / 8);
}

const uint8_t* TDIB::PixelAddress(int32_t x, int32_t y) const { return ScanLine(y) + intptr_t(x) * (BitCount() / 8); }
uint8_t* TDIB::PixelAddress(int32_t x, int32_t y) { return ScanLine(y) + intptr_t(x) * (BitCount() / 8); }

// Gate for the drawing methods: it refuses empty bitmaps and depths other than 24 and 32, and
// unshares the image. Pixel addresses must be taken after it. Callers mostly test the clip first,
// so a call that would draw nothing does not copy a shared image.
bool TDIB::PrepareDraw() {
    if (Empty() || (BitCount() != 24 && BitCount() != 32)) return false;
    Unshare();
    return true;
}

// ---- [clip] ---------------------------------------------------------------------------------

void TDIB::NotifyClip() {
    if (!FRenderer) return;
    // The renderer takes its clip in bitmap coordinates: with the origin at (10, 20), a clip from
    // (-10, -20) to (90, 80) is passed on as (0, 0) to (100, 100).
    const TRect box = FClipRect.Moved(FOrigin.X, FOrigin.Y);
    FRenderer->SetClipBox(box.Left, box.Top, box.Right, box.Bottom);
}

void TDIB::ResetRendererState() {
    if (!FRenderer) return;
    FRenderer->ResetDrawingState();
    // The translation to the origin is put back here, so that renderer coordinates keep matching
    // those of the bitmap's own methods.
    NotifyOrigin();
}

void TDIB::NotifyOrigin() {
    if (!FRenderer) return;
    // Clearing first makes the translation replace the previous one; otherwise successive moves
    // would add up.
    FRenderer->ResetTransformations();
    FRenderer->Translate(FOrigin.X, FOrigin.Y);
}

void TDIB::MoveOrigin(int32_t dx, int32_t dy) {
    FOrigin.X += dx;
    FOrigin.Y += dy;
    // The clip shifts the other way and so keeps covering the same pixels: after a move by 10, a
    // clip of 0..100 reads -10..90. Its place in bitmap coordinates is unchanged, so the
    // renderer's clip box needs no update.
    FClipRect = FClipRect.Moved(-dx, -dy);
    NotifyOrigin();
}

// Replaces the clip, cut to the bitmap. The fills index rows without further checks, so this cut
// is what keeps them inside the pixel memory.
void TDIB::SetClipRect(const TRect& rect) {
    const TRect bitmap = TRect{0, 0, Width(), Height()}.Moved(-FOrigin.X, -FOrigin.Y);
    FClipRect = CommonPart(rect, bitmap);
    // An empty result is collapsed to zero width and height, so that its far edges cannot lie
    // before the near ones.
    if (FClipRect.IsEmpty()) FClipRect = {FClipRect.Left, FClipRect.Top, FClipRect.Left, FClipRect.Top};
    NotifyClip();
}

// Works on its two arguments and not on the current clip; a caller wanting to narrow that clip
// passes it, or a saved copy, as one of them.
bool TDIB::IntersectClip(const TRect& rect, const TRect& with) {
    SetClipRect(CommonPart(rect, with));
    return !FClipRect.IsEmpty();
}

void TDIB::ResetClip() { SetClipRect(TRect{0, 0, Width(), Height()}.Moved(-FOrigin.X, -FOrigin.Y)); }

// Cuts rect in place, so it is changed even when the answer is false. Callers that still need the
// full rectangle pass a copy.
bool TDIB::ClipRectangle(TRect& rect) const {
    rect = CommonPart(rect, FClipRect);
    return !rect.IsEmpty();
}

bool TDIB::TouchesClip(const TRect& rect) const { return !CommonPart(rect, FClipRect).IsEmpty(); }

bool TDIB::CoversClip(const TRect& rect) const {
    return rect.Left <= FClipRect.Left && rect.Top <= FClipRect.Top && rect.Right >= FClipRect.Right &&
           rect.Bottom >= FClipRect.Bottom;
}

void TDIB::SetDitherOffset(int32_t x, int32_t y) {
    FDitherX = Mod4(x);
    FDitherY = Mod4(y);
}

// ---- [pixels] -------------------------------------------------------------------------------

void TDIB::SetBlendMode(TBlendMode mode) {
    // Values above BlendChannel fall back to BlendNormal, since Choose has no default case and
    // would leave the old routines in place.
    FBlendMode = mode > BlendChannel ? BlendNormal : mode;
    ApplyBlendMode();
}

// Reads anywhere in the bitmap, regardless of the clip. Outside it the answer is 0, which a caller
// cannot tell from a pixel that holds 0.
uint32_t TDIB::PixelAt(int32_t x, int32_t y) const {
    if (Empty()) return 0;
    const int32_t bx = x + FOrigin.X, by = y + FOrigin.Y;
    if (bx < 0 || by < 0 || bx >= Width() || by >= Height()) return 0;
    FImage->DecodeRle();
    return FReadPixel(*this, x, y);
}

void TDIB::PlotPixel(int32_t x, int32_t y, uint32_t colour) {
    if (!FClipRect.Contains({x, y}) || !PrepareDraw()) return;
    FPlotPixel(*this, x, y, colour);
}

void TDIB::PlotPixelCoverage(int32_t x, int32_t y, uint32_t colour, int32_t coverage) {
    if (coverage <= 0 || !FClipRect.Contains({x, y}) || !PrepareDraw()) return;
    FPlotPixelCoverage(*this, x, y, colour, std::min(coverage, 256));
}

void TDIB::PlotRowCoverage(int32_t x, int32_t y, const uint16_t* weights, int32_t n, uint32_t colour) {
    // Only the row is tested here; CoverRow trims the run at the left and right.
    if (y < FClipRect.Top || y >= FClipRect.Bottom || !PrepareDraw()) return;
    CoverRow(x, y, weights, n, colour);
}

// Expects a row inside the clip and a bitmap that has passed PrepareDraw, as PlotRowCoverage sees
// to.
void TDIB::CoverRow(int32_t x, int32_t y, const uint16_t* weights, int32_t n, uint32_t colour) {
    const int32_t from = std::max(x, FClipRect.Left);
    const int32_t to = std::min(x + n, FClipRect.Right);
    if (from >= to) return;
    // Weights are skipped together with their pixels: a run starting at x = -3 under a clip
    // starting at 0 begins with the fourth weight.
    weights += from - x;
    uint8_t* p = At(from, y);
    const int32_t count = to - from;
    if (BitCount() == 32 && FBlendMode != BlendChannel) {
        uint32_t* row = reinterpret_cast<uint32_t*>(p);
        const TBlendKernels& kernels = Kernels();
        if (FBlendMode == BlendNormal) kernels.CoverNormal(row, count, colour, weights);
        else if (FBlendMode == BlendAdd) kernels.CoverAdd(row, count, colour, weights);
        else kernels.CoverSubtract(row, count, colour, weights);
        return;
    }
    const int32_t bpp = BytesPerPixel();
    for (int32_t i = 0; i < count; ++i, p += bpp)
        if (weights[i] > 0) CoverBytes(p, bpp, colour, std::min<int32_t>(weights[i], 256), FBlendMode, FChannel);
}

// ---- [fills] --------------------------------------------------------------------------------

void TDIB::FillRect(const TRect& rect, uint32_t colour, int32_t alpha) {
    TRect r = rect;
    if (alpha <= 0 || !ClipRectangle(r) || !PrepareDraw()) return;
    FillPrepared(r, colour, alpha);
}

// FillRect without PrepareDraw, for callers that have already made that call and fill many
// rectangles. The clip still applies.
void TDIB::FillPrepared(const TRect& rect, uint32_t colour, int32_t alpha) {
    TRect r = rect;
    if (alpha <= 0 || !ClipRectangle(r)) return;
    const int32_t a = std::min(alpha, 256);
    const int32_t bpp = BytesPerPixel();
    for (int32_t y = r.Top; y < r.Bottom; ++y) FillSpan(At(r.Left, y), r.Width(), bpp, colour, a, FBlendMode, FChannel);
}

// The four strips do not overlap, so a translucent border is blended once per pixel. For a height
// of 10 and a width of 2 the strips take rows 0..2 and 8..10, and the sides 2..8. At width 6 the
// top ends at 6, the bottom starts there, and the sides vanish.
void TDIB::FrameRect(const TRect& rect, uint32_t colour, int32_t alpha, int32_t width) {
    if (width <= 0 || rect.IsEmpty()) return;
    const int32_t topEnd = std::min(rect.Bottom, rect.Top + width);
    const int32_t bottomStart = std::max(topEnd, rect.Bottom - width);
    FillRect({rect.Left, rect.Top, rect.Right, topEnd}, colour, alpha);
    FillRect({rect.Left, bottomStart, rect.Right, rect.Bottom}, colour, alpha);
    const int32_t leftEnd = std::min(rect.Right, rect.Left + width);
    const int32_t rightStart = std::max(leftEnd, rect.Right - width);
    FillRect({rect.Left, topEnd, leftEnd, bottomStart}, colour, alpha);
    FillRect({rightStart, topEnd, rect.Right, bottomStart}, colour, alpha);
}

void TDIB::Frame3D(const TRect& rect, uint32_t light, uint32_t dark, int32_t alpha) {
    if (rect.IsEmpty()) return;
    const int32_t l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    // The top right and bottom left corners go to the dark lines. For a rectangle of at least two
    // pixels each way no pixel is drawn twice, which matters when alpha is below 256.
    FillRect({l, t, r - 1, t + 1}, light, alpha);
    FillRect({l, t + 1, l + 1, b - 1}, light, alpha);
    FillRect({l, b - 1, r, b}, dark, alpha);
    FillRect({r - 1, t, r, b - 1}, dark, alpha);
}

void TDIB::FrameAndFill(const TRect& rect, uint32_t border, uint32_t fill, int32_t alpha, int32_t width) {
    FrameRect(rect, border, alpha, width);
    // A negative width counts as 0: FrameRect draws nothing and the fill takes the whole
    // rectangle.
    const int32_t w = std::max(0, width);
    FillRect(rect.Inflated(-w, -w), fill, alpha);
}

void TDIB::FillRoundRect(const TRect& rect, int32_t radius, uint32_t colour, int32_t alpha256, uint8_t corners) {
    if (rect.IsEmpty() || alpha256 <= 0) return;
    // Half the shorter side is the limit, so that the corner squares cannot overlap: a 10 by 6
    // rectangle with radius 8 gets 3.
    const int32_t r = std::min(std::max(0, radius), std::min(rect.Width(), rect.Height()) / 2);
    const int32_t l = rect.Left, t = rect.Top, rt = rect.Right, b = rect.Bottom;
    FillRect({l, t + r, rt, b - r}, colour, alpha256);
    FillRect({l + r, t, rt - r, t + r}, colour, alpha256);
    FillRect({l + r, b - r, rt - r, b}, colour, alpha256);
    if (r == 0) return;
    struct TCorner {
        uint8_t Flag;
        TRect Square;
        float Cx, Cy;
        TRect Fill;
    };
    // The centres make left and right corners mirror images. With r = 4, the left square 0..3 has
    // its centre at 4, and the right square 16..19 of a 20 wide rectangle has it at 15, so both
    // hold distances 1 to 4.
    const TCorner all[4] = {
        {crTopLeft, {l, t, l + r, t + r}, float(l + r), float(t + r), {l, t, l + 2 * r, t + 2 * r}},
        {crTopRight, {rt - r, t, rt, t + r}, float(rt - r - 1), float(t + r), {rt - 2 * r, t, rt, t + 2 * r}},
        {crBottomLeft, {l, b - r, l + r, b}, float(l + r), float(b - r - 1), {l, b - 2 * r, l + 2 * r, b}},
        {crBottomRight, {rt - r, b - r, rt, b}, float(rt - r - 1), float(b - r - 1), {rt - 2 * r, b - 2 * r, rt, b}},
    };
    // Each corner is drawn under a clip cut to its own square, because the circle and the Fill
    // rectangle both reach beyond it and would blend over the bands above. The saved clip is put
    // back after each corner, for the renderer as well.
    const TRect saved = FClipRect;
    for (const TCorner& c : all) {
        if (IntersectClip(c.Square, saved)) {
            if (corners & c.Flag) FillCircle(c.Cx, c.Cy, 0.0f, float(r + 1), colour, float(alpha256) / 256.0f);
            else FillRect(c.Fill, colour, alpha256);
        }
        FClipRect = saved;
        NotifyClip();
    }
}

// Blends from top to bottom colour with ordered dithering. The dither repeats every four pixels,
// so each row computes four pixels and then repeats them. Unless grKeepDither is set, the pattern
// is anchored to the rectangle's corner and reset at the end, even when nothing was drawn.
void TDIB::GradientRect(const TRect& rect, uint32_t top, uint32_t bottom, int32_t alpha, int32_t flags) {
    if (!(flags & grKeepDither)) SetDitherOffset(rect.Left, rect.Top);
    TRect r = rect;
    if (alpha > 0 && ClipRectangle(r) && PrepareDraw() && FBlendMode != BlendChannel) {
        // Double precision: in single precision v - 0.4999999701976776 would round to a tie
        // at the top of the range and an opaque 255 would come out as 254.
        static constexpr double D[4] = {0.25, 0.0, 0.75, 0.5};
        const int32_t a = std::min(alpha, 256);
        const int32_t bpp = BytesPerPixel();
        const int32_t height = rect.Height();
        for (int32_t y = r.Top; y < r.Bottom; ++y) {
            // Measured from rect, not from the clipped r, so a partial redraw gives the same
            // colours. Normally the first row has t = 0 and the last 1; with grOutsideEnds the
            // pure colours lie one row outside, so three rows get 1/4, 2/4 and 3/4. The max avoids
            // dividing by zero.
            double t = (flags & grOutsideEnds) ? double(y - (rect.Top - 1)) / double(std::max(1, height + 1))
                                               : double(y - rect.Top) / double(std::max(1, height - 1));
            if (flags & grSquared) t = t * t;
            uint8_t pattern[4][4] = {};
            for (int32_t i = 0; i < bpp; ++i) {
                const double ct = double((top >> (8 * i)) & 0xFF), cb = double((bottom >> (8 * i)) & 0xFF);
                const double c = ct + (cb - ct) * t;
                // Adding i shifts the dither by a row from one channel to the next, so the
                // channels do not all step up at the same pixels.
                const int32_t e = Mod4(i + y - FDitherY);
                // D and e together give 16 thresholds from 0 to 0.9375. Subtracting just under a
                // half makes rounding to nearest act as rounding down after the threshold is
                // added: 100.5 becomes 101 at the eight thresholds from 0.5 up and 100 at the
                // others.
                const double base = c * double(a) / 256.0 + double(e) * 0.0625 - 0.4999999701976776;
                for (int32_t j = 0; j < 4; ++j) {
                    const double v = base + D[Mod4(j + r.Left + 2 * e - FDitherX)];
                    pattern[j][i] = Sat(platform::RoundHalfEven(v));
                }
            }
            uint8_t* p = At(r.Left, y);
            for (int32_t x = 0; x < r.Width(); ++x, p += bpp) {
                const uint8_t* q = pattern[x & 3];
                for (int32_t i = 0; i < bpp; ++i) {
                    switch (FBlendMode) {
                    // The pattern already carries alpha, so only the old pixel is scaled here: at
                    // alpha 128 a colour of 200 is stored as 100, and over an old value of 100 it
                    // gives 50 + 100 = 150.
                    case BlendNormal: p[i] = a >= 256 ? q[i] : Sat(((p[i] * (256 - a)) >> 8) + q[i]); break;
                    case BlendAdd: p[i] = Sat(p[i] + q[i]); break;
                    default: p[i] = Sat(p[i] - q[i]); break;
                    }
                }
            }
        }
    }
    if (!(flags & grKeepDither)) ResetDither();
}

void TDIB::FillPattern(const TRect& rect, uint32_t colour1, uint32_t colour2, uint32_t colour3, int32_t kind) {
    TRect r = rect;
    if (!ClipRectangle(r) || FBlendMode == BlendChannel || !PrepareDraw()) return;
    // Indexed by x - y, so pixels along a falling diagonal share a colour. Stripes run colour1,
    // colour3, colour2, colour3; the other kinds alternate colour1 and colour2, which makes a
    // chequerboard.
    const uint32_t pattern[4] = {colour1, kind == fpStripes ? colour3 : colour2, kind == fpStripes ? colour2 : colour1,
                                 kind == fpStripes ? colour3 : colour2};
    const int32_t bpp = BytesPerPixel();
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
        uint8_t* p = At(r.Left, y);
        for (int32_t x = r.Left; x < r.Right; ++x, p += bpp)
            PlotBytes(p, bpp, pattern[Mod4(x - y + FDitherY - FDitherX)], FBlendMode, FChannel);
    }
}

void TDIB::ScaleColours(const TRect& rect, double factor) {
    TRect r = rect;
    if (!ClipRectangle(r) || !PrepareDraw()) return;
    // The factor becomes a count of 256ths, so 0.5 is 128, and a negative one turns everything to
    // 0. At 32 bits the fourth byte is scaled with the rest.
    int64_t m = platform::RoundHalfEven64(factor * 256.0);
    if (m < 0) m = 0;
    if (BitCount() == 32) {
        if (m <= 256) {
            // Darkening, the glass forms' case: two channels per 32-bit multiply (255 x 256
            // stays inside 16 bits), the same bytes as the channel loop below and several
            // times faster on a large window.
            const uint32_t f = uint32_t(m);
            for (int32_t y = r.Top; y < r.Bottom; ++y) {
                uint32_t* p = reinterpret_cast<uint32_t*>(At(r.Left, y));
                for (int32_t x = 0; x < r.Width(); ++x) {
                    const uint32_t v = p[x];
                    // The second pair of bytes is shifted down before the multiply, which leaves
                    // its results in the upper halves, where they belong, so the mask alone
                    // finishes it.
                    p[x] = (((v & 0x00FF00FFu) * f >> 8) & 0x00FF00FFu) | (((v >> 8) & 0x00FF00FFu) * f & 0xFF00FF00u);
                }
            }
            return;
        }
        // In 32-bit lanes (255 x m fits for any m below 2^23), which the compiler vectorises.
        const uint32_t m32 = uint32_t(std::min<int64_t>(m, int64_t(1) << 22));
        for (int32_t y = r.Top; y < r.Bottom; ++y) {
            uint8_t* p = At(r.Left, y);
            // The cap on m32 changes no result: at 2^22 a byte of 1 already gives 16384 and is
            // limited to 255.
            for (int32_t x = 0; x < r.Width() * 4; ++x) p[x] = uint8_t(std::min<uint32_t>(255, (p[x] * m32) >> 8));
        }
        return;
    }
    // 24 bits: a multiplier of at most 255 with a scale shift, rounding halves to even.
    int32_t shift = 8;
    // Each halving is made up for by one shift less: factor 1.5 starts as 384 and becomes 192 with
    // shift 7, so 100 gives 19200 >> 7 = 150. Very large factors take the shift below zero.
    while (m > 255) {
        m /= 2;
        --shift;
    }
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
        uint8_t* p = At(r.Left, y);
        for (int32_t x = 0; x < r.Width() * 3; ++x) {
            int64_t v = p[x] * m;
            if (shift > 0) {
                const int64_t half = int64_t(1) << (shift - 1);
                const int64_t q = v >> shift, rest = v & ((int64_t(1) << shift) - 1);
                // With a factor of 0.5, 3 gives 1.5 and rounds to 2, while 1 gives 0.5 and rounds
                // to 0.
                v = q + ((rest > half || (rest == half && (q & 1))) ? 1 : 0);
            } else {
                // m is at least 128 here, so one left shift takes any nonzero byte past 255;
                // limiting the shift to 16 only prevents overflow.
                v <<= std::min(-shift, 16);
            }
            p[x] = uint8_t(std::min<int64_t>(255, v));
        }
    }
}

void TDIB::MakeOpaque(const TRect& rect) {
    TRect r = rect;
    if (BitCount() != 32 || !ClipRectangle(r) || !PrepareDraw()) return;
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
        uint8_t* p = At(r.Left, y);
        for (int32_t x = 0; x < r.Width(); ++x) p[4 * x + 3] = 255;
    }
}

void TDIB::Premultiply(const TRect& rect) {
    TRect r = rect;
    if (BitCount() != 32 || !ClipRectangle(r) || !PrepareDraw()) return;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
        Kernels().Premultiply(reinterpret_cast<uint32_t*>(At(r.Left, y)), r.Width());
}

void TDIB::Unpremultiply(const TRect& rect) {
    TRect r = rect;
    if (BitCount() != 32 || !ClipRectangle(r) || !PrepareDraw()) return;
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
        uint8_t* p = At(r.Left, y);
        for (int32_t x = 0; x < r.Width(); ++x, p += 4) {
            const int32_t a = p[3];
            // Alpha 0 would divide by zero, and 255 would leave the colours as they are.
            if (a == 0 || a == 255) continue;
            // The limit is for colour bytes above their alpha: 200 at alpha 100 would come out as
            // 510. Otherwise the division rounds down, so 64 at alpha 128 gives 127.
            for (int i = 0; i < 3; ++i) p[i] = uint8_t(std::min(255, p[i] * 255 / a));
        }
    }
}

// Averages a box around each pixel using sliding sums, so the time hardly depends on the mask
// size. The anchor is the mask cell that lies on the pixel. Cells beyond the clipped rectangle
// repeat its edge pixel, so nothing outside it is read.
void TDIB::BoxBlur(const TRect& rect, TSize mask, TPoint anchor) {
    TRect r = rect;
    if (mask.Cx < 1 || mask.Cy < 1 || !ClipRectangle(r) || !PrepareDraw()) return;
    mask.Cx = std::min(mask.Cx, MaxBoxMask);
    mask.Cy = std::min(mask.Cy, MaxBoxMask);
    anchor.X = std::clamp(anchor.X, 0, mask.Cx - 1);
    anchor.Y = std::clamp(anchor.Y, 0, mask.Cy - 1);
    const int32_t bpp = BytesPerPixel();
    const int32_t w = r.Width(), h = r.Height();
    // Horizontal sums of every row first, then the vertical sums of those: one division.
    std::vector<uint32_t> rows(size_t(w) * size_t(h) * size_t(bpp));
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* p = At(r.Left, r.Top + y);
        uint32_t* out = rows.data() + size_t(y) * size_t(w) * size_t(bpp);
        for (int32_t c = 0; c < bpp; ++c) {
            uint32_t sum = 0;
            auto at = [&](int32_t x) { return uint32_t(p[size_t(std::clamp(x, 0, w - 1)) * size_t(bpp) + size_t(c)]); };
            // The window for x = 0: with a mask of 3 and anchor 1 it takes columns -1, 0 and 1,
            // and -1 repeats column 0.
            for (int32_t i = 0; i < mask.Cx; ++i) sum += at(i - anchor.X);
            for (int32_t x = 0; x < w; ++x) {
                out[size_t(x) * size_t(bpp) + size_t(c)] = sum;
                // Moves the window one pixel by adding the entering column and dropping the
                // leaving one; in that example the first step adds column 2 and drops -1. The
                // difference may wrap as unsigned, but the sum comes out right.
                sum += at(x + 1 - anchor.X + mask.Cx - 1) - at(x - anchor.X);
            }
        }
    }
    const uint32_t n = uint32_t(mask.Cx) * uint32_t(mask.Cy);
    const size_t rowLen = size_t(w) * size_t(bpp);
    std::vector<uint32_t> sums(rowLen, 0);
    auto rowAt = [&](int32_t y) { return rows.data() + size_t(std::clamp(y, 0, h - 1)) * rowLen; };
    for (int32_t j = 0; j < mask.Cy; ++j) {
        const uint32_t* src = rowAt(j - anchor.Y);
        for (size_t i = 0; i < rowLen; ++i) sums[i] += src[i];
    }
    for (int32_t y = 0; y < h; ++y) {
        // Writing over the pixels is possible now because the vertical pass reads only the stored
        // row sums.
        uint8_t* p = At(r.Left, r.Top + y);
        // Half of n is added to round to nearest: a sum of 905 over 9 cells gives 909 / 9 = 101.
        for (size_t i = 0; i < rowLen; ++i) p[i] = uint8_t((sums[i] + n / 2) / n);
        const uint32_t* add = rowAt(y + 1 - anchor.Y + mask.Cy - 1);
        const uint32_t* sub = rowAt(y - anchor.Y);
        for (size_t i = 0; i < rowLen; ++i) sums[i] += add[i] - sub[i];
    }
}

// Cuts off border rows and columns whose pixels are zero in all four bytes. The cut at the left
// and top is added to FTrimOffset, so repeated trims add up. A bitmap that is zero throughout ends
// up empty, as Extend is then asked for a width of 0.
void TDIB::Trim() {
    if (BitCount() != 32 || Empty()) return;
    const int32_t w = Width(), h = Height();
    auto rowZero = [&](int32_t y) {
        const uint8_t* p = RowAt(y);
        for (int32_t i = 0; i < w * 4; ++i)
            if (p[i]) return false;
        return true;
    };
    auto colZero = [&](int32_t x, int32_t top, int32_t bottom) {
        for (int32_t y = top; y < bottom; ++y)
            if (Load32(RowAt(y) + 4 * x)) return false;
        return true;
    };
    // Must come before the scans, which read rows directly.
    FImage->DecodeRle();
    int32_t top = 0, bottom = h, left = 0, right = w;
    while (top < bottom && rowZero(top)) ++top;
    while (bottom > top && rowZero(bottom - 1)) --bottom;
    while (left < right && colZero(left, top, bottom)) ++left;
    while (right > left && colZero(right - 1, top, bottom)) --right;
    if (top == 0 && left == 0 && bottom == h && right == w) return;
    FTrimOffset.X += left;
    FTrimOffset.Y += top;
    // Negative margins crop: with left = 10 and right = 90 in a width of 100, both margins are -10
    // and 80 columns remain.
    Extend({-left, -top, right - w, bottom - h}, exColour, 0);
}

// Builds a new image with each side moved out by its margin, or in where the margin is negative,
// and leaves the origin unchanged. Depths below 8 bits are ignored, as pixels are copied in whole
// bytes. A result without rows or columns empties the bitmap.
void TDIB::Extend(const TRect& margins, int32_t mode, uint32_t colour) {
    if (Empty() || BitCount() < 8) return;
    const int64_t nw = int64_t(Width()) + margins.Left + margins.Right;
    const int64_t nh = int64_t(Height()) + margins.Top + margins.Bottom;
    if (nw < 1 || nh < 1) {
        Clear();
        return;
    }
    if (nw > INT32_MAX || nh > INT32_MAX) throw TDIBError(CannotBeMadeText("DIB"));
    FImage->DecodeRle();
    std::shared_ptr<TDIBSharedImage> image = TDIBSharedImage::Make(int32_t(nw), int32_t(nh), BitCount(), Kind());
    image->SetColourTable(FImage->ColourTable().data(), FImage->ColourCount());
    image->SetMasks(FImage->Masks());
    const int32_t bpp = BytesPerPixel();
    const int32_t w = Width(), h = Height();
    uint8_t fill[4];
    // Pixels take as many of these bytes as they have, lowest first, so at 8 bits the low byte of
    // colour is the table index.
    for (int i = 0; i < 4; ++i) fill[i] = uint8_t(colour >> (8 * i));
    for (int32_t y = 0; y < int32_t(nh); ++y) {
        uint8_t* out = image->Row(y);
        const int32_t sy = y - margins.Top;
        const bool rowInside = sy >= 0 && sy < h;
        for (int32_t x = 0; x < int32_t(nw); ++x, out += bpp) {
            const int32_t sx = x - margins.Left;
            if (rowInside && sx >= 0 && sx < w) {
                std::memcpy(out, RowAt(sy) + size_t(sx) * size_t(bpp), size_t(bpp));
            } else if (mode == exReplicate) {
                // Clamping both coordinates picks the nearest edge pixel, so the corner areas
                // repeat the corner pixels.
                std::memcpy(out, RowAt(std::clamp(sy, 0, h - 1)) + size_t(std::clamp(sx, 0, w - 1)) * size_t(bpp),
                            size_t(bpp));
            } else {
                std::memcpy(out, fill, size_t(bpp));
            }
        }
    }
    AssignImage(std::move(image));
}

// ---- [devices] ------------------------------------------------------------------------------

namespace {

// Runs draw once per rectangle of the device context's clip, with a bitmap over the
// context's pixels whose origin is the context's and whose clip is that rectangle.
template <typename TDraw>
void ForEachClipRect(platform::TDeviceContext& dc, TDraw draw) {
    const platform::TPixelBuffer& buffer = dc.Buffer();
    if (buffer.IsEmpty() || dc.ClipEmpty()) return;
    // The wrapper is the sole holder of its image, so Unshare leaves it on the context's pixels.
    // draw must not keep a copy of target: a second holder would make the next write clone the
    // image, and the drawing would miss the context.
    TDIB target = TDIB::CreateWrapping(buffer.Bits, buffer.Width, buffer.Height, buffer.Stride, 32);
    target.MoveOrigin(dc.Origin().X, dc.Origin().Y);
    for (const platform::TRect& r : dc.Clip().Rects()) {
        // The clip rectangles are in buffer coordinates, while SetClipRect counts from the origin.
        target.SetClipRect(r.Moved(-dc.Origin().X, -dc.Origin().Y));
        if (!target.IsClipEmpty()) draw(target);
    }
}

} // namespace

void TDIB::DrawToDC(platform::TDeviceContext& dc, int32_t x, int32_t y, const TRect& src) const {
    if (Empty() || src.IsEmpty()) return;
    ForEachClipRect(dc, [&](TDIB& target) { CopyTo(target, x, y, src); });
}

void TDIB::AlphaDrawToDC(platform::TDeviceContext& dc, int32_t x, int32_t y, const TRect& src, int32_t alpha) const {
    if (Empty() || alpha == 0 || src.IsEmpty()) return;
    // The sign is kept, so -300 becomes -255; only 0 skips the drawing.
    const int32_t a = std::clamp(alpha, -255, 255);
    ForEachClipRect(dc, [&](TDIB& target) { BlendTo(target, x, y, src, a); });
}

void TDIB::Draw(platform::TDeviceContext& dc, const TRect& rect) const {
    if (Empty() || rect.IsEmpty()) return;
    const double xFactor = double(rect.Width()) / Width();
    const double yFactor = double(rect.Height()) / Height();
    // Shrinking in either direction selects InterSuper; InterLanczos is used only when neither
    // side gets smaller.
    const int32_t interpolation = xFactor < 1.0 || yFactor < 1.0 ? InterSuper : InterLanczos;
    const TRect whole{-Origin().X, -Origin().Y, Width() - Origin().X, Height() - Origin().Y};
    ForEachClipRect(dc, [&](TDIB& target) {
        // Destination rect.Left maps to the bitmap's left edge, -Origin().X in its coordinates.
        StretchTo(target, rect, whole, xFactor, yFactor, rect.Left + Origin().X * xFactor,
                  rect.Top + Origin().Y * yFactor, interpolation);
    });
}

// ---- [renderer] -----------------------------------------------------------------------------

namespace {
// Shared by all bitmaps. The release store and acquire load let one thread set it while another
// creates a renderer.
std::atomic<TDIB::TRendererGammaSource> GRendererGammaSource{nullptr};
} // namespace

// Applies to renderers created from now on; Renderer() asks the source once, at creation, and
// existing ones keep their gamma.
void TDIB::SetRendererGammaSource(TRendererGammaSource source) {
    GRendererGammaSource.store(source, std::memory_order_release);
}

// Creates the renderer on first use, then gives it its target, gamma, pixels, clip box and origin.
// It may be attached to an image other bitmaps share, since no copy is made here.
TVectorRenderer& TDIB::Renderer() {
    if (FRenderer) return *FRenderer;
    FRenderer = std::make_unique<TVectorRenderer>();
    FRenderer->SetTarget(this);
    if (const TRendererGammaSource source = GRendererGammaSource.load(std::memory_order_acquire)) {
        const double gamma = source();
        if (gamma != 1.0) FRenderer->SetGamma(gamma);
    }
    AttachRenderer();
    NotifyOrigin();
    return *FRenderer;
}

// Needs an existing renderer. Only non-empty 32-bit images are attached; for others the renderer
// is detached, so that it does not keep the address of an image that was replaced.
void TDIB::AttachRenderer() {
    if (BitCount() == 32 && !Empty())
        FRenderer->Attach(FImage->Pixels(), Width(), Height(), Stride());
    else
        FRenderer->Detach();
    NotifyClip();
}

// If the image is shared, Unshare clones it and attaches the renderer to the clone, so its writes
// do not show in the other bitmaps.
void TDIB::BeforeRendererWrites() { Unshare(); }

} // namespace quillon::toolkit::gfx
