// A font object: one font face at one set of settings, able to measure and draw text.
//
// It is what TQuickFont acquires from the font cache (FontCache.h) for its file and its
// 36-byte parameter block, and it has the three operations of the toolkit's text
// interface: release (dropping the shared pointer), Text (one TTextParams record: draws
// when given pixels, otherwise measures; writes bounds back when the flags ask), and
// Metrics. Everything about how glyphs are shaped lives here:
//   - Height is the em in pixels, Aspect stretches horizontally, Italic slants by
//     tan(Italic) / pi pixels per pixel of height (ItalicShear).
//   - Hinting QFH_Default, QFH_Light and QFH_LCD: the light vertical hinting of our own.
//     Baselines and line starts sit on whole pixels, ascent and descent are whole pixels,
//     and each glyph's horizontal edges and stems go to whole rows within the font's
//     alignment zones (VerticalHinter.h); nothing moves horizontally. QFH_Internal
//     keeps the outline as drawn (glyph fonts are drawn on their grid) with whole-pixel
//     baselines and line starts; QFH_None places everything where it falls.
//   - OptionFlags qfoGlyphFont: the line is one em, the baseline at its bottom, no
//     kerning; qfoSymbolMap: characters missing from the font are tried at U+F000 + code.
//   - Weight, WeightAspect, Sharpness and Filter act when glyphs are rasterised
//     (GlyphCache.h).
//   - Fallback faces (FontFallbacks.h): a character the face lacks is taken from the first
//     fallback face that has it, at the same Height and Aspect, hinted by that face's own
//     vertical hinter; layout, measuring and drawing use that glyph and its advance. Its glyph number
//     carries the face in its top byte (0 for the own face, FallbackGlyph), so the layout
//     and the glyph cache tell the faces apart without knowing of them; there is no
//     kerning between glyphs of two faces. A fallback face is read on the first character
//     that needs it, and the face that serves each character is kept, so a character costs
//     one look-up after its first. Private-use and control characters never fall back.
// A font object without a face (its file could not be read) measures every text as empty
// with the line height of its Height, and draws nothing.
//
// Rules: shared between the TQuickFonts of the same file and settings (the cache hands out
// std::shared_ptr); UI thread only. Drawing costs no rasterising for glyphs already in the
// cache. Text is at most MaxTextLength UTF-16 units; the rest of a longer text is ignored.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/gfx/text/FontFace.h"
#include "toolkit/gfx/text/GlyphCache.h"
#include "toolkit/gfx/text/TextLayout.h"
#include "toolkit/gfx/text/TextParams.h"
#include "toolkit/gfx/text/VerticalHinter.h"

namespace quillon::toolkit::gfx {

class TFontObject final : public TLayoutFont {
public:
    static constexpr size_t MaxTextLength = 1u << 20;

    // A fallback face: given, or read from its file (through the font cache) when first needed.
    struct TFallback {
        std::string File;
        std::shared_ptr<const TFontFace> Face;
    };
    static constexpr int FaceShift = 24;
    static constexpr uint32_t MaxFallbacks = 254;
    static uint32_t FallbackGlyph(uint32_t fallback, uint32_t glyph) { return ((fallback + 1) << FaceShift) | glyph; }

    TFontObject(std::shared_ptr<const TFontFace> face, const TFontParams& params,
                std::vector<TFallback> fallbacks = {});
    TFontObject(const TFontObject&) = delete; // its glyph cache calls back into it
    TFontObject& operator=(const TFontObject&) = delete;

    // Measures or draws one record. With layout given it also receives the layout, caret
    // positions included (the text edit's come this way). Of the options it takes Start (the
    // display codes in force where the record's text begins), the selection (indices into
    // the record's text) and the tab width (0: eight spaces); From is its callers' business.
    void Text(TTextParams& record, TTextLayout* layout = nullptr, const TTextOptions& options = {});
    void Metrics(TFontMetricsRecord& out) const;

    const TFontParams& Params() const { return FParams; }
    const TFontFace* Face() const { return FFace.get(); }
    TGlyphCache& Cache() { return FCache; }
    double ItalicShear() const { return FShear; }

    // TLayoutFont
    const TLayoutMetrics& LayoutMetrics() const override { return FLayout; }
    uint32_t GlyphFor(char32_t ch) const override;
    double GlyphAdvance(uint32_t glyph) const override;
    double GlyphKerning(uint32_t left, uint32_t right) const override;
    TLayoutGlyph LayoutGlyph(char32_t ch) const override;

    // The glyph's outline in pixels for an origin at (phaseX, phaseY) quarter pixels.
    void MakeOutline(const TGlyphKey& key, TGlyphOutline& out) const;
    // The glyph key and the whole-pixel origin of a glyph drawn at (x, baseline): x to the
    // nearest quarter pixel (half pixel for hinted text up to HalfPixelsUpTo).
    TGlyphKey KeyFor(uint32_t glyph, double x, double baseline, bool heavy, int& originX, int& originY) const;

    // The face a glyph number comes from (null when it cannot be read).
    const TFontFace* FaceOf(uint32_t glyph) const;

private:
    // The hinted outlines at phase (0, 0), shared by the font objects of one face at one
    // geometry (height, aspect, italic, hinting): the settings that differ between them
    // (weight, sharpness, filter) act when rasterising, so P_Normal and P_NormalBold
    // decode and hint each glyph once between them, and the fallback faces' tables serve
    // every font object that falls back to them at that geometry.
    struct TShapeTable;
    static std::shared_ptr<TShapeTable> ShapeTableFor(const std::shared_ptr<const TFontFace>& face, double scaleX,
                                                      double scaleY, double shear, bool hinted);
    // A face, its scales at this object's settings and its table of hinted outlines (with
    // the face's vertical hinter); slot 0 is the own face, slot n the fallback n - 1.
    struct TSlot {
        std::shared_ptr<const TFontFace> Face;
        std::string File;
        bool Loaded = true;
        double ScaleX = 1, ScaleY = 1;
        std::shared_ptr<TShapeTable> Shapes;
    };
    void Scale(TSlot& slot) const;
    const TSlot* SlotOf(uint32_t glyph) const;
    // The glyph's outline in pixels at phase (0, 0), y down, hinted by its face's hinter:
    // decoded and hinted once per glyph, whatever number of phases it is drawn at.
    const TGlyphOutline& Shape(uint32_t glyph) const;
    void Draw(const TTextParams& record, const TTextLayout& layout, const TTextSelection& selection);

    // What layout asks again and again, kept: the glyphs of the common characters with their
    // advances, and kerning pairs in a small two-way table indexed by a hash of the pair (a
    // miss asks the face).
    static constexpr char32_t CommonLow = 0x250, CommonHigh = 0x2000, CommonHighEnd = 0x2080;
    static constexpr uint32_t NoGlyph = 0xFFFFFFFFu;
    static constexpr int KerningBits = 12;
    static constexpr size_t KerningSlots = size_t{1} << KerningBits;
    struct TKerningSlot {
        uint64_t Key = ~uint64_t{0};
        double Value = 0;
    };
    uint32_t FaceGlyph(char32_t ch) const;
    uint32_t FallbackFor(char32_t ch) const;
    // Characters outside the common table, with the glyph that serves them (bounded).
    static constexpr size_t MaxKeptCharacters = 4096;
    mutable std::unordered_map<char32_t, TLayoutGlyph> FOther;
    // The slot of a common character, or SIZE_MAX; its entry, filled on first use.
    static size_t CommonSlot(char32_t ch);
    const TLayoutGlyph& Common(size_t slot) const;
    mutable std::vector<TLayoutGlyph> FCommon;
    mutable std::vector<TKerningSlot> FKerning;
    TTextLayout FScratch;

    std::shared_ptr<const TFontFace> FFace;
    TFontParams FParams;
    TLayoutMetrics FLayout;
    double FEm = 16, FAspect = 1, FShear = 0;
    mutable std::vector<TSlot> FSlots;
    // Up to this height (pixels: the toolkit's text presets and its digit wheel) hinted text
    // is placed to half pixels sideways rather than quarters. With its rows hinted the
    // quarter positions show little beyond stems that differ from letter to letter, and a
    // cold draw rasterises half as many images, both from one drawing (GlyphCache.h).
    static constexpr double HalfPixelsUpTo = 20;
    bool FHalfPixels = false;
    TGlyphCache FCache;
};

} // namespace quillon::toolkit::gfx
