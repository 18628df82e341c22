// Sections: 1. metrics and hinting  2. glyphs  3. the text operation  4. drawing
#include "toolkit/gfx/text/FontObject.h"

#include <cmath>
#include <cstring>

#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/gfx/text/FontCache.h"
#include "toolkit/gfx/text/GlyphMask.h"
#include "toolkit/gfx/vector/VectorBlend.h"

namespace quillon::toolkit::gfx {

namespace {

// Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2, so the rounding is the same on
// both sides of zero and a shift by whole pixels never changes it.
double Snap(double v) {
    return std::floor(v + 0.5);
}

// Positions far outside any bitmap are not drawn or boxed (and never turned into ints).
bool Placeable(double x, double y) {
    // A NaN fails these comparisons, so it is refused too. Anything accepted fits an int with room
    // to spare, which the casts in KeyFor, FillBox and Draw rely on.
    return x > -1e8 && x < 1e8 && y > -1e8 && y < 1e8;
}

// QFH_Internal is left out here, yet the constructor still snaps its line metrics, because that
// test asks only for something other than QFH_None.
bool Hinted(TQFHinting h) {
    return h == TQFHinting::QFH_Default || h == TQFHinting::QFH_Light || h == TQFHinting::QFH_LCD;
}

float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Replaces NaN and infinite settings by neutral numbers before they reach the rasteriser; the
// filter is passed on as it is.
TRasterShape ShapeOf(const TFontParams& p) {
    TRasterShape s;
    s.Weight = Finite(p.Weight, 0);
    s.WeightAspect = Finite(p.WeightAspect, 0);
    s.Sharpness = Finite(p.Sharpness, 1);
    s.Filter = p.Filter;
    return s;
}

} // namespace

// ---- 1. metrics and hinting -------------------------------------------------------------
struct TFontObject::TShapeTable {
    // Face, the scales, Shear and Hinted are the key that ShapeTableFor compares. Holding the face
    // by shared pointer keeps its address from being reused while the table lives, so comparing
    // pointers is enough.
    std::shared_ptr<const TFontFace> Face;
    double ScaleX = 1, ScaleY = 1, Shear = 0;
    bool Hinted = false;
    TVerticalHinter Hinter;
    std::unordered_map<uint32_t, TGlyphOutline> Outlines;
};

// The cache gets a callback that captures this, so the object must stay where it was built. FEm,
// FAspect and FShear have to be set before the first Scale call, which reads them, and the slots
// must be filled before the line metrics are derived from slot 0.
TFontObject::TFontObject(std::shared_ptr<const TFontFace> face, const TFontParams& params,
                         std::vector<TFallback> fallbacks)
    : FFace(std::move(face)), FParams(params),
      FCache([this](const TGlyphKey& key, TGlyphOutline& out) { MakeOutline(key, out); }, ShapeOf(params)) {
    // A height that is not finite becomes 16, and the result is then held to 1..1000. The em
    // therefore stays positive for the scales and underline sizes computed from it.
    double em = Finite(params.Height, 16);
    if (em < 1) em = 1;
    if (em > 1000) em = 1000;
    double aspect = Finite(params.Aspect, 1);
    if (aspect < 0.01) aspect = 0.01;
    if (aspect > 100) aspect = 100;
    FEm = em;
    FAspect = aspect;
    const double italic = Finite(params.Italic, 0);
    // For example, Italic 0.5 gives 0.546 / 3.142 = 0.174, so a point 10 pixels above the baseline
    // moves 1.74 pixels to the right.
    FShear = italic == 0 ? 0.0 : TanF64(italic) / PiF64;
    // Written as a negated range test so that a NaN also ends up upright, as does a slant of 4 or
    // more either way.
    if (!(FShear > -4 && FShear < 4))
        FShear = 0;
    const bool snapped = params.Hinting != TQFHinting::QFH_None;
    const bool glyphFont = (params.OptionFlags & qfoGlyphFont) != 0;
    TFaceMetrics m;
    if (FFace)
        m = FFace->Metrics();
    // Slot 0 is made even without a face, so a slot count of 1 means that there are no fallbacks,
    // which LayoutGlyph and FallbackFor test for.
    FSlots.emplace_back();
    FSlots[0].Face = FFace;
    Scale(FSlots[0]);
    // Fallbacks serve a face that has some characters; a glyph font's characters are its own.
    if (FFace && !glyphFont)
        for (TFallback& fallback : fallbacks) {
            // The count includes slot 0, so at most 254 fallbacks are added and the highest slot
            // is 254. The top byte 0xFF stays free, which keeps NoGlyph from ever naming a real
            // slot.
            if (FSlots.size() > MaxFallbacks)
                break;
            TSlot slot;
            slot.Face = std::move(fallback.Face);
            slot.File = std::move(fallback.File);
            // A fallback given only by file stays unloaded and unscaled here; FallbackFor reads it
            // when a character first gets that far.
            slot.Loaded = slot.Face != nullptr;
            if (slot.Loaded)
                Scale(slot);
            FSlots.push_back(std::move(slot));
        }
    // Taken only after the fallbacks are added, since growing the vector could move slot 0 and
    // leave the reference dangling.
    const TSlot& own = FSlots[0];
    const double scaleY = own.ScaleY;
    // The face's descent is negated to give a distance below the baseline. With 2000 units per em
    // and an em of 20 the scale is 0.01, so an ascent of 1800 becomes 18 and a descent of -400
    // becomes 4.
    double ascent = m.Ascent * scaleY, descent = -m.Descent * scaleY, gap = m.LineGap * scaleY;
    if (glyphFont) {
        ascent = em;
        descent = 0;
        gap = 0;
    }
    // The cap height: on its whole row when the own face is hinted, never below the hinted
    // x-height.
    double cap = m.CapHeight * scaleY;
    // Each part is rounded before the sum, so the baseline and the line height are both whole:
    // 14.5, 3.5 and 0.5 become 15, 4 and 1, a line of 20.
    if (snapped) {
        ascent = Snap(ascent);
        descent = Snap(descent);
        gap = Snap(gap);
    }
    // Without a face Scale leaves no shape table, so the hinter has to be optional here.
    const TVerticalHinter* hinter = own.Shapes ? &own.Shapes->Hinter : nullptr;
    if (hinter && hinter->Active()) {
        cap = Snap(cap);
        if (cap < hinter->XHeight()) cap = hinter->XHeight();
    }
    FHalfPixels = Hinted(params.Hinting) && !glyphFont && em <= HalfPixelsUpTo;
    FCache.SetHalfPixels(FHalfPixels);
    FLayout.Em = em;
    FLayout.Ascent = ascent;
    FLayout.LineHeight = ascent + descent + gap;
    if (FLayout.LineHeight < 1)
        FLayout.LineHeight = 1;
    FLayout.CapHeight = glyphFont ? em : cap;
    // Snapped underlines keep at least one pixel of offset and thickness. An em of 16 gives 1.6,
    // hence 2, and 1.14, hence 1; an em of 4 gives 0.4, which would round to 0 and is raised to 1.
    FLayout.UnderlineOffset = snapped ? (Snap(em * 0.1) < 1 ? 1 : Snap(em * 0.1)) : em * 0.1;
    FLayout.UnderlineThickness = snapped ? (Snap(em / 14) < 1 ? 1 : Snap(em / 14)) : em / 14;
    FLayout.SnapBaseline = snapped;
    FLayout.SnapLineStart = snapped;
    FLayout.Kerning = !glyphFont;
}

// A face's scales at this object's Height and Aspect, and its table of hinted outlines at
// them, this object's slant and hinting.
void TFontObject::Scale(TSlot& slot) const {
    TFaceMetrics m;
    if (slot.Face)
        m = slot.Face->Metrics();
    slot.ScaleY = FEm / m.UnitsPerEm;
    slot.ScaleX = slot.ScaleY * FAspect;
    slot.Shapes.reset();
    if (!slot.Face)
        return;
    const bool glyphFont = (FParams.OptionFlags & qfoGlyphFont) != 0;
    // Hinting also needs a face that reports both an x-height and a cap height; otherwise the slot
    // gets a table of plainly scaled outlines.
    const bool hinted = Hinted(FParams.Hinting) && !glyphFont && m.XHeight > 0 && m.CapHeight > 0;
    slot.Shapes = ShapeTableFor(slot.Face, slot.ScaleX, slot.ScaleY, FShear, hinted);
}

void TFontObject::Metrics(TFontMetricsRecord& out) const {
    out = TFontMetricsRecord{};
    // With QFH_None the ascent may be fractional; the reported baseline is still rounded to a
    // whole row, while Ascent keeps its fraction.
    out.Baseline = static_cast<int32_t>(Snap(FLayout.Ascent));
    out.LineHeight = static_cast<float>(FLayout.LineHeight);
    out.Ascent = static_cast<float>(FLayout.Ascent);
    out.CapHeight = static_cast<float>(FLayout.CapHeight);
}

// ---- 2. glyphs --------------------------------------------------------------------------
size_t TFontObject::CommonSlot(char32_t ch) {
    // Two ranges are packed into one index: codes below 0x250 map to themselves and U+2000..U+207F
    // follow directly, so U+2014 lands in slot 0x264. Common holds the inverse of this mapping,
    // and the two must change together.
    if (ch < CommonLow)
        return ch;
    if (ch >= CommonHigh && ch < CommonHighEnd)
        return CommonLow + (ch - CommonHigh);
    return SIZE_MAX;
}

const TLayoutGlyph& TFontObject::Common(size_t slot) const {
    // Allocated once, at 592 + 128 = 720 entries, and not resized afterwards, so references handed
    // out stay good.
    if (FCommon.empty())
        FCommon.assign(CommonLow + (CommonHighEnd - CommonHigh), TLayoutGlyph{NoGlyph, 0.0});
    TLayoutGlyph& entry = FCommon[slot];
    // NoGlyph marks an entry not yet asked for. Glyph 0, the missing glyph, is a real answer and
    // is kept like the others.
    if (entry.Glyph == NoGlyph) {
        const char32_t ch = slot < CommonLow ? static_cast<char32_t>(slot) : static_cast<char32_t>(CommonHigh + (slot - CommonLow));
        entry.Glyph = FaceGlyph(ch);
        entry.Advance = GlyphAdvance(entry.Glyph);
    }
    return entry;
}

uint32_t TFontObject::GlyphFor(char32_t ch) const {
    return LayoutGlyph(ch).Glyph;
}

TLayoutGlyph TFontObject::LayoutGlyph(char32_t ch) const {
    const size_t slot = CommonSlot(ch);
    if (slot != SIZE_MAX)
        return Common(slot);
    // With no fallbacks there is no search over faces to save, so the answer is not stored.
    if (FSlots.size() == 1) {
        const uint32_t glyph = FaceGlyph(ch);
        return {glyph, GlyphAdvance(glyph)};
    }
    if (const auto kept = FOther.find(ch); kept != FOther.end())
        return kept->second;
    const uint32_t glyph = FaceGlyph(ch);
    const TLayoutGlyph entry{glyph, GlyphAdvance(glyph)};
    // A full map is emptied as a whole rather than entry by entry; the characters still in use are
    // simply looked up again. The entry is a local copy, so clearing does not touch it.
    if (FOther.size() >= MaxKeptCharacters)
        FOther.clear();
    FOther.emplace(ch, entry);
    return entry;
}

uint32_t TFontObject::FaceGlyph(char32_t ch) const {
    if (!FFace)
        return 0;
    uint32_t glyph = FFace->GlyphIndex(ch);
    // With the symbol option a missing character such as 0x41 is tried again at 0xF041, before the
    // fallback faces are asked.
    if (glyph == 0 && (FParams.OptionFlags & qfoSymbolMap) && ch < 0x100)
        glyph = FFace->GlyphIndex(0xF000 + ch);
    // A glyph number of 2^24 or more would run into the top byte that names the slot, so it is
    // treated as missing.
    if (glyph == 0 || glyph >= (1u << FaceShift))
        glyph = FallbackFor(ch);
    return glyph;
}

// The first fallback face's glyph for a character, or 0 (the own face's missing glyph).
uint32_t TFontObject::FallbackFor(char32_t ch) const {
    // Control codes, private-use codes and values beyond Unicode get the missing glyph at once, so
    // they never cause a fallback file to be read.
    const bool control = ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
    const bool privateUse = (ch >= 0xE000 && ch < 0xF900) || ch >= 0xF0000;
    if (FSlots.size() == 1 || control || privateUse || ch > 0x10FFFF)
        return 0;
    for (size_t i = 1; i < FSlots.size(); ++i) {
        TSlot& slot = FSlots[i];
        if (!slot.Loaded) {
            // Set before the read, so a file that yields no face is tried once and then skipped by
            // the null test below. Scale must follow the read, because the scales depend on the
            // face's units per em.
            slot.Loaded = true;
            slot.Face = TFontCache::Instance().AcquireFace(slot.File);
            Scale(slot);
        }
        if (!slot.Face)
            continue;
        const uint32_t glyph = slot.Face->GlyphIndex(ch);
        // FallbackGlyph adds the one back, so the top byte equals the slot index: glyph 0x25 from
        // slot 2 becomes 0x02000025, which SlotOf takes apart again.
        if (glyph != 0 && glyph < (1u << FaceShift))
            return FallbackGlyph(static_cast<uint32_t>(i - 1), glyph);
    }
    return 0;
}

const TFontObject::TSlot* TFontObject::SlotOf(uint32_t glyph) const {
    const size_t slot = glyph >> FaceShift;
    // Both a top byte beyond the slots and a slot without a face give null; callers turn that into
    // a zero advance, no kerning or an empty outline.
    return slot < FSlots.size() && FSlots[slot].Face ? &FSlots[slot] : nullptr;
}

const TFontFace* TFontObject::FaceOf(uint32_t glyph) const {
    const TSlot* slot = SlotOf(glyph);
    return slot ? slot->Face.get() : nullptr;
}

double TFontObject::GlyphAdvance(uint32_t glyph) const {
    const TSlot* slot = SlotOf(glyph);
    return slot ? slot->Face->Advance(glyph & ((1u << FaceShift) - 1)) * slot->ScaleX : 0.0;
}

double TFontObject::GlyphKerning(uint32_t left, uint32_t right) const {
    if (!FFace)
        return 0.0;
    // Fresh slots carry a key of all ones, which only a pair of two NoGlyph numbers could match,
    // so an unused slot does not pass for a stored pair.
    if (FKerning.empty())
        FKerning.resize(KerningSlots);
    const uint64_t key = (uint64_t{left} << 32) | right;
    // Sets of two slots, chosen by the top bits of a multiplicative hash of the pair; the
    // pair last asked for goes first, the other stays second.
    const uint32_t hash = (left * 0x9E3779B1u + right) * 0x85EBCA77u;
    // The top 12 bits pick one of 4096 slots and clearing the lowest bit moves to the start of its
    // set: 0x7A5 becomes 0x7A4, and the set is 0x7A4 and 0x7A5.
    TKerningSlot* set = FKerning.data() + ((hash >> (32 - KerningBits)) & ~uint32_t{1});
    if (set[0].Key == key)
        return set[0].Value;
    // Saved before slot 0 is overwritten. On a hit in the second slot the two trade places; on a
    // miss the older second pair is dropped.
    const TKerningSlot first = set[0];
    if (set[1].Key == key) {
        set[0] = set[1];
    } else {
        // Glyphs of two faces do not kern.
        const TSlot* slot = SlotOf(left);
        const uint32_t mask = (1u << FaceShift) - 1;
        const bool kerns = slot && (left >> FaceShift) == (right >> FaceShift);
        // A zero is stored as well, so pairs without kerning do not go back to the face while they
        // stay in the table.
        set[0] = {key, kerns ? slot->Face->Kerning(left & mask, right & mask) * slot->ScaleX : 0.0};
    }
    set[1] = first;
    return set[0].Value;
}

std::shared_ptr<TFontObject::TShapeTable> TFontObject::ShapeTableFor(const std::shared_ptr<const TFontFace>& face,
                                                                     double scaleX, double scaleY, double shear,
                                                                     bool hinted) {
    // The tables in use, found by their geometry (UI thread only); a table lives as long as
    // a font object holds it.
    static std::vector<std::weak_ptr<TShapeTable>> tables;
    // The list holds weak pointers only, so entries whose last font object has gone are swept out
    // here before the search.
    std::erase_if(tables, [](const std::weak_ptr<TShapeTable>& t) { return t.expired(); });
    for (const std::weak_ptr<TShapeTable>& weak : tables) {
        std::shared_ptr<TShapeTable> t = weak.lock();
        // The doubles are compared exactly: equal settings go through the same arithmetic and give
        // equal bits, and a near match must not share outlines hinted for another size.
        if (t && t->Face == face && t->ScaleX == scaleX && t->ScaleY == scaleY && t->Shear == shear &&
            t->Hinted == hinted)
            return t;
    }
    auto table = std::make_shared<TShapeTable>();
    table->Face = face;
    table->ScaleX = scaleX;
    table->ScaleY = scaleY;
    table->Shear = shear;
    table->Hinted = hinted;
    if (hinted && face)
        table->Hinter = TVerticalHinter(*face, scaleY);
    tables.push_back(table);
    return table;
}

const TGlyphOutline& TFontObject::Shape(uint32_t glyph) const {
    // The glyph's face from the top bits of its number, its glyph in that face below them.
    const TSlot* slot = SlotOf(glyph);
    static const TGlyphOutline none;
    if (!slot || !slot->Shapes)
        return none;
    const uint32_t faceGlyph = glyph & ((1u << FaceShift) - 1);
    const TShapeTable& table = *slot->Shapes;
    std::unordered_map<uint32_t, TGlyphOutline>& shapes = slot->Shapes->Outlines;
    auto found = shapes.find(faceGlyph);
    if (found != shapes.end())
        return found->second;
    // Clearing invalidates references returned earlier, also those handed to other font objects
    // sharing this table. A caller has to finish with one result before asking for the next, as
    // MakeOutline does by copying.
    if (shapes.size() >= TGlyphCache::MaxEntries)
        shapes.clear();
    // The entry is made before decoding, so a glyph whose outline cannot be read stays in the
    // table as an empty one and is not decoded again.
    TGlyphOutline& out = shapes[faceGlyph];
    // Working storage kept from glyph to glyph (UI thread only).
    static TGlyphOutline units;
    static std::vector<double> ups;
    if (!slot->Face->Outline(faceGlyph, units))
        return out;
    if (table.Hinter.Active()) {
        table.Hinter.Hint(units, ups);
    } else {
        ups.resize(units.Points.size());
        for (size_t i = 0; i < ups.size(); ++i)
            ups[i] = units.Points[i].Y * slot->ScaleY;
    }
    out.Verbs = units.Verbs;
    out.Points.resize(units.Points.size());
    for (size_t i = 0; i < ups.size(); ++i) {
        // The slant uses the height after hinting, so points moved to the same row shift sideways
        // by the same amount. FShear equals the table's own Shear, which is what allows the result
        // to be shared.
        const double x = units.Points[i].X * slot->ScaleX + ups[i] * FShear;
        // Heights above the baseline are positive until here; the sign is flipped because pixel
        // rows count downwards.
        out.Points[i] = {static_cast<float>(x), static_cast<float>(-ups[i])};
    }
    return out;
}

void TFontObject::MakeOutline(const TGlyphKey& key, TGlyphOutline& out) const {
    out.Clear();
    const TGlyphOutline& shape = Shape(key.Glyph);
    out.Verbs = shape.Verbs;
    // The phase is added to the finished shape, so the four sideways positions reuse one decoding
    // and hinting.
    const float dx = key.PhaseX * 0.25f, dy = key.PhaseY * 0.25f;
    out.Points.resize(shape.Points.size());
    for (size_t i = 0; i < shape.Points.size(); ++i)
        out.Points[i] = {shape.Points[i].X + dx, shape.Points[i].Y + dy};
}

TGlyphKey TFontObject::KeyFor(uint32_t glyph, double x, double baseline, bool heavy, int& originX,
                              int& originY) const {
    TGlyphKey key;
    key.Glyph = glyph;
    key.Heavy = heavy;
    // Quarter pixels, rounded down from a half quarter on (positions are Placeable, so the
    // quarters fit 64 bits); the whole pixels are their floor division by 4.
    auto quarters = [](double v) {
        // The cast truncates toward zero, so negative values need the step down. For -0.3, q is
        // -0.7, the cast gives 0 and the correction gives -1, a quarter pixel left of the origin.
        const double q = v * 4 + 0.5;
        int64_t whole = static_cast<int64_t>(q);
        if (static_cast<double>(whole) > q)
            --whole;
        return whole;
    };
    // Small hinted text goes to half pixels sideways: two images a glyph instead of four.
    const int64_t qx = FHalfPixels ? 2 * quarters(x * 0.5) : quarters(x), qy = quarters(baseline);
    // The low two bits are the phase, also for negatives: -1 has phase 3 and origin (-1 - 3) / 4 =
    // -1, which is -0.25 again. With half pixels x = 5.3 gives 2 * 11 = 22 quarters, so phase 2 at
    // origin 5, or 5.5.
    key.PhaseX = static_cast<uint8_t>(qx & 3);
    key.PhaseY = static_cast<uint8_t>(qy & 3);
    originX = static_cast<int>((qx - (qx & 3)) / 4);
    originY = static_cast<int>((qy - (qy & 3)) / 4);
    return key;
}

// ---- 3. the text operation --------------------------------------------------------------
void TFontObject::Text(TTextParams& record, TTextLayout* layoutOut, const TTextOptions& options) {
    // The text ends at the first zero unit or at the limit, whichever comes first, and a null
    // pointer counts as empty text.
    size_t length = 0;
    if (record.Text)
        while (length < MaxTextLength && record.Text[length] != 0)
            ++length;
    TLayoutRequest request;
    request.Text = std::u16string_view(record.Text ? record.Text : u"", length);
    request.Flags = record.Flags;
    request.Left = record.Left;
    request.Top = record.Top;
    request.Right = record.Right;
    request.Bottom = record.Bottom;
    request.XSpacing = record.XSpacing;
    request.YSpacing = std::isfinite(record.YSpacing) ? record.YSpacing : 1.0;
    request.MaxXSpacing = record.MaxXSpacing;
    request.Start = options.Start;
    request.TabWidth = options.TabWidth;
    const bool drawing = record.Pixels && record.Alpha > 0;
    const bool selection = drawing && !options.Selection.Empty() && options.Selection.From < length;
    // FillSelection takes its edges from the carets, so they are requested for a drawn selection
    // even when the caller wants no layout back.
    request.CaretPositions = layoutOut != nullptr || selection;
    TTextLayout& layout = layoutOut ? *layoutOut : FScratch;
    LayOutText(*this, request, layout);
    const bool heavy = (record.Flags & tfHeavyOutline) != 0;
    if (drawing)
        Draw(record, layout, selection ? options.Selection : TTextSelection{});
    // If both bounds flags are set, the ink box wins.
    if (record.Flags & tfInkBounds) {
        bool any = false;
        double l = 0, t = 0, r = 0, b = 0;
        for (const TLaidGlyph& g : layout.Glyphs) {
            if (!Placeable(g.X, g.Baseline))
                continue;
            int ox = 0, oy = 0;
            const TGlyphKey key = KeyFor(g.Glyph, g.X, g.Baseline, heavy, ox, oy);
            const TOutlineBounds ink = FCache.Find(key).Ink;
            if (ink.Empty)
                continue;
            // The ink box is relative to the glyph's whole-pixel origin and already includes the
            // phase, so adding ox and oy gives the place where Draw puts the same key.
            const double gl = ox + static_cast<double>(ink.Left), gt = oy + static_cast<double>(ink.Top);
            const double gr = ox + static_cast<double>(ink.Right), gb = oy + static_cast<double>(ink.Bottom);
            if (!any || gl < l) l = gl;
            if (!any || gt < t) t = gt;
            if (!any || gr > r) r = gr;
            if (!any || gb > b) b = gb;
            any = true;
        }
        // Text without ink, such as spaces alone, reports an empty box at the layout's top left
        // corner.
        if (!any)
            l = r = layout.Left, t = b = layout.Top;
        record.Left = l;
        record.Top = t;
        record.Right = r;
        record.Bottom = b;
    } else if (record.Flags & tfLayoutBounds) {
        record.Left = layout.Left;
        record.Top = layout.Top;
        record.Right = layout.Right;
        record.Bottom = layout.Bottom;
    }
}

// ---- 4. drawing -------------------------------------------------------------------------
namespace {

// Colour (blue in the low byte) at alpha256 (0..256), premultiplied as the renderer's
// compositing takes it.
uint32_t SourceColour(uint32_t r, uint32_t g, uint32_t b, uint32_t alpha256) {
    // Maps 0..256 onto 0..255 with rounding: 256 gives 65408 >> 8 = 255, and 128 gives 128.
    const uint32_t a = (alpha256 * 255 + 128) >> 8;
    return PremultiplyColour((a << 24) | (r << 16) | (g << 8) | b);
}

// The premultiplied colours of one draw, made once for each alpha the display codes ask for.
class TColours {
public:
    TColours(uint32_t r, uint32_t g, uint32_t b) : R(r), G(g), B(b) {}
    uint32_t For(uint32_t alpha256) {
        // Only the latest alpha is remembered, which suits runs of glyphs at one alpha; a return
        // to an earlier one computes the colour again.
        if (alpha256 != FAlpha) {
            FAlpha = alpha256;
            FColour = SourceColour(R, G, B, alpha256);
        }
        return FColour;
    }

private:
    uint32_t R, G, B;
    // The starting alpha lies outside 0..256, so the first request always computes a colour.
    uint32_t FAlpha = 0xFFFFFFFFu, FColour = 0;
};

// The share of the pixel [p, p + 1) that [from, to) covers, 0..1.
double Overlap(int p, double from, double to) {
    // For pixel 3 and a span from 3.25 to 10 this gives 4 - 3.25 = 0.75; a span that misses the
    // pixel gives 0.
    const double l = from > p ? from : p, r = to < p + 1 ? to : p + 1;
    return r > l ? r - l : 0.0;
}

// Colour over the box [x0, x1) x [y0, y1) of the target, its edge pixels at the share of
// them the box covers: the selection's edges are carets, fractional unless hinted.
void FillBox(const TMaskTarget& target, double x0, double y0, double x1, double y1, uint32_t colour) {
    if (!(x1 > x0 && y1 > y0) || !Placeable(x0, y0) || !Placeable(x1, y1) || (colour >> 24) == 0)
        return;
    const double cl = x0 > 0 ? x0 : 0, cr = x1 < target.Width ? x1 : target.Width;
    const double ct = y0 > 0 ? y0 : 0, cb = y1 < target.Height ? y1 : target.Height;
    if (!(cr > cl && cb > ct))
        return;
    // A span from 2.25 to 5.5 touches columns 2 to 5: column 2 at 0.75, column 5 at 0.5, and 3 and
    // 4 at the row's share alone.
    const int c0 = static_cast<int>(std::floor(cl)), c1 = static_cast<int>(std::ceil(cr));
    const int r0 = static_cast<int>(std::floor(ct)), r1 = static_cast<int>(std::ceil(cb));
    auto cover = [](double share) { return static_cast<uint32_t>(share * 255 + 0.5); };
    for (int row = r0; row < r1; ++row) {
        const double vy = Overlap(row, y0, y1);
        uint32_t* line = reinterpret_cast<uint32_t*>(target.Pixels + static_cast<ptrdiff_t>(row) * target.Stride);
        // The two edge columns at their shares, the columns between at the row's.
        for (int col : {c0, c1 - 1}) {
            const uint32_t c = cover(Overlap(col, x0, x1) * vy);
            if (c > 0)
                blend::SolidConst(line + col, 1, colour, c);
            // A box within a single column would otherwise be blended twice, which shows when the
            // colour is translucent.
            if (c1 - 1 == c0)
                break;
        }
        if (c1 - c0 > 2 && cover(vy) > 0)
            blend::SolidConst(line + c0 + 1, c1 - c0 - 2, colour, cover(vy));
    }
}

// The selection's background: on each line, from the caret of its first selected unit to the
// caret after its last (the line's end when the run goes on to the next line), one line high.
void FillSelection(const TMaskTarget& target, int32_t alpha, const TTextLayout& layout,
                   const TTextSelection& selection, double lineHeight) {
    const uint32_t r = (selection.Background >> 16) & 0xFF, g = (selection.Background >> 8) & 0xFF;
    const uint32_t b = selection.Background & 0xFF;
    // The cast needs a positive alpha, which Text ensures by drawing only above 0. Alpha 256 with
    // a background alpha byte of 128 gives 128.
    const uint32_t a = static_cast<uint32_t>(alpha > 256 ? 256 : alpha) * (selection.Background >> 24) / 255;
    const uint32_t colour = SourceColour(r, g, b, a);
    const size_t n = layout.Carets.size();
    for (size_t li = 0; li < layout.Lines.size(); ++li) {
        const TLaidLine& line = layout.Lines[li];
        // Cuts the selection to this line's units; both ranges exclude their end, so an empty
        // intersection is skipped.
        const uint32_t from = selection.From > line.First ? selection.From : line.First;
        const uint32_t to = selection.To < line.Last ? selection.To : line.Last;
        if (from >= to || from >= n)
            continue;
        const double x0 = layout.Carets[from].X;
        const double x1 = to < line.Last && to < n && layout.Carets[to].Line == li ? layout.Carets[to].X : line.End;
        // The edges are put in order first, because FillBox draws nothing for a reversed box.
        FillBox(target, x0 < x1 ? x0 : x1, line.Top, x0 < x1 ? x1 : x0, line.Top + lineHeight, colour);
    }
}

} // namespace

void TFontObject::Draw(const TTextParams& record, const TTextLayout& layout, const TTextSelection& selection) {
    if (record.Width <= 0 || record.Height <= 0 || record.Stride < record.Width * 4)
        return;
    const TMaskTarget target{record.Pixels, record.Stride, record.Width, record.Height};
    const uint32_t r = (record.Color >> 16) & 0xFF, g = (record.Color >> 8) & 0xFF, b = record.Color & 0xFF;
    // Alpha runs 0..256; the colour's own alpha byte scales it.
    const uint32_t alpha = static_cast<uint32_t>(record.Alpha > 256 ? 256 : record.Alpha) * (record.Color >> 24) / 255;
    const bool heavy = (record.Flags & tfHeavyOutline) != 0;
    const TEffectTone tone = EffectTone(FParams.Filter);
    uint32_t er = 0, eg = 0, eb = 0;
    if (tone == TEffectTone::TextColour) {
        er = r, eg = g, eb = b;
    } else if (tone == TEffectTone::Opposite) {
        // The weights add up to 256, so luma stays within 0..255. Pure red gives 76 and gets a
        // white effect; yellow gives 226 and gets a black one.
        const uint32_t luma = (r * 77 + g * 150 + b * 29) >> 8;
        er = eg = eb = luma < 128 ? 255 : 0;
    }
    const uint32_t effectShare = static_cast<uint32_t>(EffectAlpha256(FParams.Filter));
    TColours text(r, g, b), effect(er, eg, eb);
    // The selection: its own text colour (and effect tone) and gamma, its background under
    // it all.
    const bool selecting = !selection.Empty();
    const uint32_t sr = (selection.Colour >> 16) & 0xFF, sg = (selection.Colour >> 8) & 0xFF,
                   sb = selection.Colour & 0xFF;
    const uint32_t selAlpha = static_cast<uint32_t>(record.Alpha > 256 ? 256 : record.Alpha) * (selection.Colour >> 24) / 255;
    // Starts from the ordinary effect colour, so a selection changes it only for the tones derived
    // from the text colour.
    uint32_t ser = er, seg = eg, seb = eb;
    if (tone == TEffectTone::TextColour) {
        ser = sr, seg = sg, seb = sb;
    } else if (tone == TEffectTone::Opposite) {
        const uint32_t luma = (sr * 77 + sg * 150 + sb * 29) >> 8;
        ser = seg = seb = luma < 128 ? 255 : 0;
    }
    TColours selText(sr, sg, sb), selEffect(ser, seg, seb);
    const uint8_t* gamma = TextGamma(record.Color);
    const uint8_t* selGamma = selecting ? TextGamma(selection.Colour) : gamma;
    if (selecting)
        FillSelection(target, record.Alpha, layout, selection, FLayout.LineHeight);
    auto selected = [&](uint32_t source) { return selecting && source >= selection.From && source < selection.To; };
    for (const TLaidGlyph& laid : layout.Glyphs) {
        if (!Placeable(laid.X, laid.Baseline))
            continue;
        int ox = 0, oy = 0;
        const TGlyphKey key = KeyFor(laid.Glyph, laid.X, laid.Baseline, heavy, ox, oy);
        // The entry belongs to the cache, so it is used up within this pass before the next glyph
        // is requested.
        const TGlyphEntry& entry = FCache.FindRasterized(key);
        const bool inSelection = selected(laid.Source);
        // Alpha16 counts sixteenths: an alpha of 200 with Alpha16 at 8 gives 100.
        const uint32_t a = (inSelection ? selAlpha : alpha) * static_cast<uint32_t>(laid.Alpha16) / 16;
        // The effect goes down before the glyph's own image, so the text lies on top of it.
        if (tone != TEffectTone::None)
            DrawGlyphMask(target, entry.Effect, ox, oy,
                          (inSelection ? selEffect : effect).For(a * effectShare / 256));
        DrawGlyphMask(target, entry.Image, ox, oy, (inSelection ? selText : text).For(a),
                      inSelection ? selGamma : gamma);
    }
    // Underlines: whole-pixel bars at full coverage.
    for (const TUnderline& u : layout.Underlines) {
        if (!Placeable(u.Left, u.Top) || !Placeable(u.Right, u.Thickness))
            continue;
        const int x0 = static_cast<int>(Snap(u.Left)), x1 = static_cast<int>(Snap(u.Right));
        const int y0 = static_cast<int>(Snap(u.Top));
        const int h = static_cast<int>(Snap(u.Thickness)) < 1 ? 1 : static_cast<int>(Snap(u.Thickness));
        if (x1 <= x0 || x1 - x0 > 1 << 16)
            continue;
        const bool inSelection = selected(u.Source);
        const uint32_t colour =
            (inSelection ? selText : text).For((inSelection ? selAlpha : alpha) * static_cast<uint32_t>(u.Alpha16) / 16);
        // Clipped to the bitmap before any pointer is formed. A bar wholly above or below it
        // leaves r1 at or below r0, so the row loop does not run.
        const int c0 = x0 < 0 ? 0 : x0, c1 = x1 > record.Width ? record.Width : x1;
        const int r0 = y0 < 0 ? 0 : y0, r1 = y0 + h > record.Height ? record.Height : y0 + h;
        if (c1 <= c0 || (colour >> 24) == 0)
            continue;
        for (int row = r0; row < r1; ++row) {
            uint32_t* line = reinterpret_cast<uint32_t*>(record.Pixels + static_cast<ptrdiff_t>(row) * record.Stride);
            blend::SolidConst(line + c0, c1 - c0, colour, 255);
        }
    }
}

} // namespace quillon::toolkit::gfx
