// TDIB: the toolkit's bitmap, on which every control draws.
//
// Index: [storage] sharing, sizes and depths; [clip] drawing origin and clip rectangle;
// [pixels] blend modes and per-pixel routines; [fills] rectangle fills, frames, gradients
// and pixel operations; [shapes] the antialiased rasterisers (DIBShapes.cpp); [transfer]
// copies, blends and resampling between bitmaps (DIBTransfer.cpp, DIBStretch.cpp);
// [devices] presentation through platform/; [files] BMP, PNG and TGA (DIBFiles.cpp);
// [text] text in a TQuickFont (DIBText.cpp); [renderer] the vector renderer bound to the
// pixels.
//
// Rules:
//   - Ownership. A TDIB always refers to a TDIBSharedImage. Copying a TDIB (construction or
//     assignment) shares the image: the pixels are copied only when one of the two writes
//     (copy-on-write through Unshare, which every writing operation, and every writable
//     Bits, ScanLine or PixelAddress, calls first, and so does the bound renderer before it
//     draws). A copy takes every setting but the renderer. A wrapping bitmap
//     (CreateWrapping) draws straight into memory that someone else owns and frees.
//   - Pixels. Rows are top-down; a 32-bit pixel is blue, green, red, alpha in memory, and a
//     pixel colour argument is $AARRGGBB in the same byte order (a plain colour has alpha 0;
//     pass $FF on top for an opaque result). 24-bit pixels are blue, green, red. 1-, 4-, 8- and
//     16-bit bitmaps exist for loading and conversion only: drawing operations ignore them.
//   - Coordinates. Every drawing operation takes drawing coordinates: drawing (x, y) is the
//     pixel (x + origin.x, y + origin.y). ClipRect is kept in drawing coordinates, so
//     MoveOrigin(dx, dy) moves it by (-dx, -dy) and it stays on the same pixels. No operation
//     writes outside ClipRect, which never reaches outside the bitmap's pixels.
//   - Alpha arguments run 0..256: 256 or more is opaque, 0 or less draws nothing. Empty
//     rectangles and empty clips draw nothing. Shape alphas are floats 0..1.
//   - Changing the image (size, depth, assignment, loading) resets ClipRect to the whole
//     bitmap and attaches the renderer to the new pixels.
//   - Thread: the user-interface thread only; a bitmap is not shared between threads.
//   - Failures: making pixels that cannot be made throws TDIBError("DIB cannot be made");
//     loading and saving answer a TDIBResult.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/window/DeviceContext.h"
#include "toolkit/gfx/bitmaps/DIBError.h"
#include "toolkit/gfx/bitmaps/DIBSharedImage.h"
#include "toolkit/gfx/core/Rect.h"
#include "toolkit/gfx/vector/RendererTarget.h"

namespace quillon::toolkit::gfx {

class TQuickFont;
struct TTextOptions;
class TVectorRenderer;

// How fills and pixel plots apply a colour.
enum TBlendMode : uint8_t { BlendNormal = 0, BlendAdd = 1, BlendSubtract = 2, BlendChannel = 3 };

enum class TCopyPixels : uint8_t { No, Yes };

// Corners of FillRoundRect that are rounded (the others stay square).
enum TCorners : uint8_t {
    crNone = 0,
    crTopLeft = 1,
    crTopRight = 2,
    crBottomLeft = 4,
    crBottomRight = 8,
    crAll = 15,
};

// GradientRect flags: the ramp runs from the row above the rectangle to the row below it
// (instead of from its first row to its last), the ramp is squared, the caller's dither
// phase is kept (instead of starting at the rectangle's top-left corner).
enum : int32_t { grOutsideEnds = 1, grSquared = 2, grKeepDither = 4 };

// FillPattern kinds: checkerboard of colours 1 and 2, or diagonal stripes 1, 3, 2, 3.
enum : int32_t { fpChecker = 0, fpStripes = 1 };

// Extend modes: the new border takes the colour, or replicates the edge pixels.
enum : int32_t { exColour = 0, exReplicate = 1 };

// StretchTo interpolation: one method plus modifiers. The border modifiers copy the source
// area into a temporary bitmap with 3 pixels of zero or replicated border first, so edges
// fade out or stay sharp. Reads never leave the source rectangle, so the cell-edge modifier
// (which Rescale adds so that cells of a strip do not bleed into each other) needs nothing
// further.
enum : int32_t {
    InterNearest = 1,
    InterSuper = 8,
    InterLanczos = 16,
    InterZeroBorder = 0x10000,
    InterReplicateBorder = 0x20000,
    InterCellEdge = 0x40000000,
};

// Patterned ring fill kinds (FillPatternRing).
enum : int32_t { rpWave = 0, rpSegments = 1 };

class TDIB : private TRendererTarget {
public:
    // Per-pixel routines of the current blend mode, in drawing coordinates (no clipping).
    using TReadPixel = uint32_t (*)(const TDIB& dib, int32_t x, int32_t y);
    using TPlotPixel = void (*)(TDIB& dib, int32_t x, int32_t y, uint32_t colour);
    using TPlotPixelCoverage = void (*)(TDIB& dib, int32_t x, int32_t y, uint32_t colour, int32_t coverage);

    // [storage] An empty bitmap sharing the process-wide empty image; PPI 96.
    TDIB();
    TDIB(const TDIB& other);
    TDIB(TDIB&& other) noexcept;
    TDIB& operator=(const TDIB& other);
    TDIB& operator=(TDIB&& other) noexcept;
    virtual ~TDIB();

    // A new zeroed image; widths and heights below 1 become 1. Bits: 1, 4, 8, 16, 24 or 32.
    static TDIB CreateSized(int32_t width, int32_t height, int32_t bits = 32,
                            TImageKind kind = TImageKind::DIBSection);
    // A bitmap over pixels it does not own: `pixels` is the top row, rows lie `stride` bytes
    // apart (negative for bottom-up memory). The memory must outlive every write.
    static TDIB CreateWrapping(uint8_t* pixels, int32_t width, int32_t height, int32_t stride, int32_t bits);
    // Same size, bit count and storage kind as the source, pixels copied when asked.
    static TDIB CreateCopy(const TDIB& source, TCopyPixels copy);

    // Replaces the image when anything differs (a width or height below 1 empties the
    // bitmap); the colour table stays.
    void SetSize(int32_t width, int32_t height, int32_t bits);
    // Keep the other dimension and the bit count (8 bits for an empty bitmap); 0 or less empties.
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    // Converts the pixels to another depth; 0 or less empties.
    void SetBitCount(int32_t bits);
    // Back to the shared empty image.
    void Clear();
    // A private image before writing (copy-on-write); decodes RLE data. Keeps the storage
    // kind, or takes the one given.
    void Unshare();
    void Unshare(TImageKind kind);
    void ToDIBSection();
    void ToMemoryImage();

    bool Empty() const { return FImage->IsEmpty(); }
    int32_t Width() const { return FImage->Width(); }
    int32_t Height() const { return FImage->Height(); }
    int32_t BitCount() const { return FImage->BitCount(); }
    int32_t BytesPerPixel() const { return (FImage->BitCount() + 7) / 8; }
    int32_t Stride() const { return FImage->Stride(); }
    TImageKind Kind() const { return FImage->Kind(); }
    bool IsMemoryImage() const { return FImage->IsMemoryImage(); }
    bool IsWrapping() const { return FImage->IsExternal(); }
    // Whether another bitmap holds the same image.
    bool IsShared() const { return FImage.use_count() > 1; }
    const TDIBSharedImage& Image() const { return *FImage; }
    const std::shared_ptr<TDIBSharedImage>& SharedImage() const { return FImage; }
    const TPixelMasks& Masks() const { return FImage->Masks(); }
    void SetColourTable(const uint32_t* colours, int32_t count);

    // The top row of the pixels (not moved by the origin); the writable form unshares first.
    const uint8_t* Bits() const;
    uint8_t* Bits();
    // Addresses in drawing coordinates, for rows and pixels inside the bitmap.
    const uint8_t* ScanLine(int32_t y) const;
    uint8_t* ScanLine(int32_t y);
    const uint8_t* PixelAddress(int32_t x, int32_t y) const;
    uint8_t* PixelAddress(int32_t x, int32_t y);

    int32_t PPI() const { return FPPI; }
    void SetPPI(int32_t ppi) { FPPI = ppi; }
    bool PremultiplyOnLoad() const { return FPremultiplyOnLoad; }
    void SetPremultiplyOnLoad(bool on) { FPremultiplyOnLoad = on; }
    // What Trim cut on the left and top, added up over every Trim.
    TPoint TrimOffset() const { return FTrimOffset; }

    // [clip]
    TPoint Origin() const { return FOrigin; }
    void MoveOrigin(int32_t dx, int32_t dy);
    const TRect& ClipRect() const { return FClipRect; }
    // Any rectangle; it is cut to the bitmap.
    void SetClipRect(const TRect& rect);
    // ClipRect := rect intersected with `with` (and the bitmap); answers whether it has pixels.
    bool IntersectClip(const TRect& rect, const TRect& with);
    bool ClipTo(const TRect& rect) { return IntersectClip(rect, FClipRect); }
    bool IsClipEmpty() const { return FClipRect.IsEmpty(); }
    void ResetClip();
    // Cuts a rectangle to ClipRect; answers whether anything is left.
    bool ClipRectangle(TRect& rect) const;
    bool TouchesClip(const TRect& rect) const;
    bool CoversClip(const TRect& rect) const;
    void SetDitherOffset(int32_t x, int32_t y);
    void ResetDither() { SetDitherOffset(0, 0); }
    int32_t DitherX() const { return FDitherX; }
    int32_t DitherY() const { return FDitherY; }

    // [pixels]
    TBlendMode BlendMode() const { return FBlendMode; }
    void SetBlendMode(TBlendMode mode);
    // The channel that BlendChannel writes: 0 blue, 1 green, 2 red.
    int32_t Channel() const { return FChannel; }
    void SetChannel(int32_t channel) { FChannel = channel < 0 ? 0 : (channel > 2 ? 2 : channel); }
    // The current mode's routines. PixelAt answers 0 outside the bitmap; the plots ignore
    // points outside ClipRect. Without coverage: normal writes the colour, add and subtract
    // saturate with the full colour, channel writes its channel. With coverage d (0..256):
    // normal p + (c - p) * d div 256 on all bytes, add and subtract with c * d div 256,
    // channel p - (d * (p - c) + 255) div 256 (all divisions round down).
    uint32_t PixelAt(int32_t x, int32_t y) const;
    void PlotPixel(int32_t x, int32_t y, uint32_t colour);
    void PlotPixelCoverage(int32_t x, int32_t y, uint32_t colour, int32_t coverage);
    // n weights (0..256) from drawing (x, y) rightwards, plotted like PlotPixelCoverage.
    void PlotRowCoverage(int32_t x, int32_t y, const uint16_t* weights, int32_t n, uint32_t colour);

    // [fills] (24- and 32-bit bitmaps)
    void FillRect(const TRect& rect, uint32_t colour, int32_t alpha = 256);
    // Top and bottom bands of `width` rows, then the left and right bands between them;
    // bands never overlap.
    void FrameRect(const TRect& rect, uint32_t colour, int32_t alpha = 256, int32_t width = 1);
    void Frame3D(const TRect& rect, uint32_t light, uint32_t dark, int32_t alpha = 256);
    void FrameAndFill(const TRect& rect, uint32_t border, uint32_t fill, int32_t alpha = 256, int32_t width = 1);
    void FillRoundRect(const TRect& rect, int32_t radius, uint32_t colour, int32_t alpha256 = 256,
                       uint8_t corners = crAll);
    // Vertical gradient with an ordered dither; BlendChannel draws nothing.
    void GradientRect(const TRect& rect, uint32_t top, uint32_t bottom, int32_t alpha = 256, int32_t flags = 0);
    void FillPattern(const TRect& rect, uint32_t colour1, uint32_t colour2, uint32_t colour3, int32_t kind);
    // Every channel times factor, saturating: on 32 bits alpha too, so a premultiplied
    // bitmap fades as a whole (a popup window's opacity); the multiplier is the nearest
    // integer to factor x 256, the product rounded down. 24-bit bitmaps scale with a
    // multiplier of at most 255 and a shift, rounding halves to even.
    void ScaleColours(const TRect& rect, double factor);
    void MakeOpaque(const TRect& rect);
    void Premultiply(const TRect& rect);
    void Unpremultiply(const TRect& rect);
    // Each pixel becomes the rounded mean of the mask (width x height pixels, the pixel at
    // `anchor` inside it) over the rectangle's old pixels; reads beyond the rectangle take
    // its nearest edge pixel. Masks are at most MaxBoxMask a side and the anchor lies in the
    // mask. Works with 4 bytes of sums per channel of every pixel of the rectangle.
    static constexpr int32_t MaxBoxMask = 4096;
    void BoxBlur(const TRect& rect, TSize mask, TPoint anchor);
    // 32-bit only: removes rows and columns of zero pixels on all four sides.
    void Trim();
    // Grows by the margins (negative margins crop); the new border takes `colour`
    // (exColour) or the nearest edge pixel (exReplicate).
    void Extend(const TRect& margins, int32_t mode, uint32_t colour);

    // [shapes] (DIBShapes.cpp; 24- and 32-bit bitmaps; floats in drawing coordinates, pixel
    // (x, y) sampled at its integer coordinates)
    void FillCircle(float cx, float cy, float inner, float radius, uint32_t colour, float alpha);
    void FillCircleLCD(float cx, float cy, float inner, float radius, uint32_t colour, float alpha);
    void FillRectF(const TRectF& rect, uint32_t colour, int32_t alpha256 = 256, int32_t gamma = 0);
    // caps: bits 8..15 and 24..31 move the start and the end inwards by that fraction (/255)
    // of hw; the ends are round.
    void DrawLineAA(float x1, float y1, float x2, float y2, float hw, uint32_t colour, float alpha,
                    uint32_t caps = 0);
    void GlowRing(float cx, float cy, float inner, float radius, uint32_t colour, float alpha, float curve);
    void FadeRing(float cx, float cy, float inner, float radius, uint32_t colour, float alpha, bool sharp);
    void GlowEllipse(float cx, float cy, float radius, float aspect, uint32_t colour, float alpha, float curve);
    // A ring (or disc, inner <= 1) whose opacity varies with the angle: `repeats` periods
    // around the circle, the middle of a lit period `phase` turns (0..1) clockwise from the
    // right. The radial edges are those of FillCircle.
    // rpWave: (1 + cos) / 2 lobes; rpSegments: equal lit and dark segments with antialiased
    // sides.
    void FillPatternRing(float cx, float cy, float inner, float radius, uint32_t colour, float alpha,
                         int32_t kind, int32_t repeats, float phase);

    // [transfer] (DIBTransfer.cpp, DIBStretch.cpp). `src` is in this bitmap's drawing
    // coordinates and is cut to its pixels; (x, y) is in the destination's; the
    // destination's ClipRect cuts both together.
    // 32->32 and 24->24 copy, 32->24 drops alpha, 24->32 copies colour and makes the area
    // opaque; indexed and 16-bit sources are converted.
    void CopyTo(TDIB& dest, int32_t x, int32_t y, const TRect& src) const;
    // Raw bytes of bitmaps of the same depth (else nothing); the mode is a cache hint.
    void CopyBytesTo(TDIB& dest, int32_t x, int32_t y, const TRect& src, int32_t mode = 0) const;
    // alpha >= 256: premultiplied "over"; 1..255: source scaled by alpha / 256, then "over";
    // -1..-256: constant mix by -alpha / 256 ignoring the source alpha (below -256 as -256);
    // 0: nothing. 32-bit sources (24-bit ones count as opaque) onto 24- or 32-bit bitmaps.
    void BlendTo(TDIB& dest, int32_t x, int32_t y, const TRect& src, int32_t alpha) const;
    // Constant-alpha composition of bitmaps of the same depth, alpha capped at 255:
    // d := (s * a + d * (255 - a) + 127) div 255 on every byte.
    void BlendConstTo(TDIB& dest, int32_t x, int32_t y, const TRect& src, int32_t alpha) const;
    // Resampled scaling: destination pixel (x, y) of destRect (its centre x + 0.5) takes the
    // source at ((x + 0.5 - xShift) / xFactor, ...) inside srcRect; destination pixels whose
    // centre maps outside srcRect are left alone. 8-, 24- and 32-bit bitmaps of one depth.
    void StretchTo(TDIB& dest, const TRect& destRect, const TRect& srcRect, double xFactor, double yFactor,
                   double xShift, double yShift, int32_t interpolation) const;
    // The editor snapshot: the top-left width x height pixels as 24-bit blue, green, red into
    // `pixels`, bottom-up, rows of exactly width * 3 bytes. The area must lie in the bitmap.
    void CopyToBottomUp24(uint8_t* pixels, int32_t width, int32_t height) const;

    // [devices] Drawing into the window framework's device context: (x, y) and rect are the
    // context's logical coordinates, and its clip region cuts every pixel. DrawToDC copies
    // (24-bit sources come out opaque); AlphaDrawToDC blends as BlendTo does with alpha 1..255
    // (negative: constant mix ignoring the source's alpha); Draw stretches the whole bitmap
    // into rect with super-sampling when shrinking and Lanczos when growing.
    void DrawToDC(platform::TDeviceContext& dc, int32_t x, int32_t y, const TRect& src) const;
    void AlphaDrawToDC(platform::TDeviceContext& dc, int32_t x, int32_t y, const TRect& src, int32_t alpha) const;
    void Draw(platform::TDeviceContext& dc, const TRect& rect) const;

    // [files] (DIBFiles.cpp) By upper-cased extension: .BMP, .PNG, .TGA; saving writes PNG
    // for .PNG and a bitmap file for every other name. Loaded images are memory images.
    TDIBResult LoadFromFile(const std::filesystem::path& path);
    TDIBResult SaveToFile(const std::filesystem::path& path) const;
    // The bitmap file format (a 14-byte header beginning with "BM"); an empty stream loads
    // nothing, an empty bitmap saves nothing.
    TDIBResult LoadFromStream(std::span<const uint8_t> bytes);
    std::vector<uint8_t> SaveToStream() const;
    // The platform's device-independent bitmap clipboard format (8) and the stored "DIB"
    // property: header, colour table and pixels without the file header.
    TDIBResult LoadFromClipboardFormat(std::span<const uint8_t> bytes);
    std::vector<uint8_t> SaveToClipboardFormat() const;
    // Takes the image of a reader (resets the clip, tells the renderer).
    void AssignImage(std::shared_ptr<TDIBSharedImage> image);

    // [text] (DIBText.cpp) Draws text in the font's font object into the rectangle (drawing
    // coordinates) with the text flags (TextFlags.h), colour $AARRGGBB in the pixels' byte
    // order (TQuickFont::ColorARGB) and alpha 0..256. tfClip clips to the rectangle (edges
    // to the nearest integers) as well as to ClipRect; the font's YOffset moves the text
    // down. With tfLayoutBounds or tfInkBounds the rectangle comes back as the bounds (each
    // edge to the nearest integer in DrawText), and alpha 0 then only measures; a rectangle
    // clipped away comes back as zeros. Only 32-bit bitmaps get pixels.
    void DrawText(TQuickFont& font, std::u16string_view text, TRect& rect, uint32_t flags, uint32_t colour,
                  int32_t alpha = 256);
    void DrawTextF(TQuickFont& font, std::u16string_view text, TRectD& rect, uint32_t flags, uint32_t colour,
                   int32_t alpha = 256);
    // The same with the options of TextParams.h: drawing from unit options.From on with the
    // display codes options.Start (rect's top being that unit's line top), a selection drawn
    // in its own colours on its own background in the same pass, the tab width.
    // TQuickFont::LayOut gives the carets and lines of what this draws.
    void DrawText(TQuickFont& font, std::u16string_view text, TRect& rect, uint32_t flags, uint32_t colour,
                  int32_t alpha, const TTextOptions& options);
    void DrawTextF(TQuickFont& font, std::u16string_view text, TRectD& rect, uint32_t flags, uint32_t colour,
                   int32_t alpha, const TTextOptions& options);

    // [renderer] The vector renderer bound to this bitmap, made on its first use and owned by
    // the bitmap (freed with it; a copy of the bitmap has none of its own until asked). On
    // creation its antialiasing gamma is what the gamma source answers (1 without one; the
    // toolkit's start-up installs one that follows the display metrics); the bitmap then keeps
    // it bound, now and after every change:
    //   - the image (size, depth, assignment, loading, unsharing): the pixels are attached
    //     again (32-bit images only; at other depths it draws nothing);
    //   - the clip: its clip box is ClipRect moved by the origin;
    //   - the origin: its transformations are reset and translated by the origin, so
    //     whatever was set on it before is gone.
    // Before it draws, the bitmap unshares its image, so a copy's pixels never change.
    // Drawing goes straight into the pixels, premultiplied "over", whatever the blend mode.
    TVectorRenderer& Renderer();
    // Puts the renderer, if it has one, back in its resting drawing state, translated by the
    // origin (a new paint starts from there: nothing one control set carries over to the next).
    void ResetRendererState();
    // Where every bitmap's new renderer takes its antialiasing gamma from: a function the
    // graphics start-up installs, so bitmaps need not know the display metrics. Any thread.
    using TRendererGammaSource = double (*)();
    static void SetRendererGammaSource(TRendererGammaSource source);
    bool HasRenderer() const { return FRenderer != nullptr; }

protected:
    // Whether drawing is possible at all (24 or 32 bits, pixels there), after unsharing.
    bool PrepareDraw();
    void ImageChanged();
    void NotifyClip();
    // The renderer onto the current pixels, with its clip box; its transform stays.
    void AttachRenderer();
    void NotifyOrigin();
    // Row y (bitmap coordinates) of the current image, decoded.
    uint8_t* RowAt(int32_t y) const { return FImage->Row(y); }
    // The pixel at drawing (x, y) of a prepared image, without unsharing again.
    uint8_t* At(int32_t x, int32_t y) const {
        return FImage->Row(y + FOrigin.Y) + intptr_t(x + FOrigin.X) * ((FImage->BitCount() + 7) / 8);
    }

    std::shared_ptr<TDIBSharedImage> FImage;

private:
    friend struct TDIBPixelRoutines;
    // PlotRowCoverage for a prepared image and a row inside the clip (columns are cut).
    void CoverRow(int32_t x, int32_t y, const uint16_t* weights, int32_t n, uint32_t colour);
    // FillRect for a prepared image (the rectangle is cut to the clip; alpha <= 0 is nothing).
    void FillPrepared(const TRect& rect, uint32_t colour, int32_t alpha);
    friend class TScratchPool;
    void ApplyBlendMode();
    void BeforeRendererWrites() override;

    std::unique_ptr<TVectorRenderer> FRenderer;
    TPoint FOrigin;
    int32_t FPPI = 96;
    TBlendMode FBlendMode = BlendNormal;
    int32_t FChannel = 0;
    bool FPremultiplyOnLoad = true;
    int32_t FDitherX = 0;
    int32_t FDitherY = 0;
    TRect FClipRect;
    TPoint FTrimOffset;
    TReadPixel FReadPixel = nullptr;
    TPlotPixel FPlotPixel = nullptr;
    TPlotPixelCoverage FPlotPixelCoverage = nullptr;
};

} // namespace quillon::toolkit::gfx
