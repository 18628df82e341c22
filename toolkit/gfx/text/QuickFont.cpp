/*
 * Keeps a font's settings and turns them into measurements and text layouts. Setters that alter
 * the glyphs go through Changed, which marks the font Dirty, and FontObject then fetches a
 * matching object from TFontCache at the next use. Measure, MeasureWrapped and LayOut each fill a
 * TTextParams record with the text, flags and spacing and run it through that object's Text, so
 * they share one layout engine. SetName ties in the presets and the installed fonts, and
 * AssignFromFont builds on it to convert a platform font.
 */
#include "toolkit/gfx/text/QuickFont.h"

#include <cmath>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/text/FontCache.h"
#include "toolkit/gfx/text/FontFolders.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/gfx/core/Rect.h"
#include "toolkit/gfx/text/FontPresets.h"
#include "toolkit/gfx/text/InstalledFonts.h"
#include "toolkit/gfx/text/TextGeometry.h"

namespace quillon::toolkit::gfx {

namespace {

// The zero-terminated copy the record needs, kept between calls (UI thread only) so that
// measuring allocates nothing once the longest text has been seen.
const char16_t* Terminated(std::u16string_view text) {
    // The pointer holds only until the next call, which overwrites the buffer, so a text must be
    // used up before another is passed in.
    static std::u16string buffer;
    buffer.assign(text.data(), text.size());
    return buffer.c_str();
}

// The sign is dropped, as platform heights may be negative: -11 gives 11, 0 gives 1 and 5000 gives
// 1000.
float ClampHeight(float value) {
    float h = value < 0 ? -value : value;
    if (h < 1) h = 1;
    if (h > 1000) h = 1000;
    return h;
}

} // namespace

// A font made for a control loses only the name; file, height and the rest stay at the defaults,
// so it can measure at once.
TQuickFont::TQuickFont(TQuickFontStart start) {
    ResetToDefaults();
    if (start == TQuickFontStart::ForControl)
        FName.clear();
}

TQuickFont::~TQuickFont() = default;

void TQuickFont::ResetToDefaults() {
    FName = "arial";
    const std::vector<std::string>& folders = FontFolders();
    // Without any font folder the bare file name remains.
    FFileName = (folders.empty() ? std::string() : folders[0]) + "arial.ttf";
    FParams = TFontParams{};
    // 12 points at 4/3 pixels each make 16. The weight height takes the same value, so
    // ScaledWeight starts with a factor of 1.
    FParams.Height = ClampHeight(12.0f * 4.0f / 3.0f);
    FWeightHeight = FParams.Height;
    FXSpacing = 0;
    FYSpacing = 1;
    FMaxXSpacing = 8.0;
    FYOffset = 0;
    FTabWidth = 0;
    FColor = -1;
    FDirty = true;
}

// Dirty is set before the call, so an owner that measures inside OnChange already gets an object
// for the new settings.
void TQuickFont::Changed() {
    FDirty = true;
    if (OnChange)
        OnChange(*this);
}

// An unchanged value returns early, which keeps the current font object and spares the owner a
// needless OnChange.
void TQuickFont::SetFloat(float& field, float value) {
    if (!std::isfinite(value) || field == value)
        return;
    field = value;
    Changed();
}

// Tested before clamping, because ClampHeight would turn infinity into 1000 and SetFloat would
// then accept it.
void TQuickFont::SetHeight(float value) {
    if (!std::isfinite(value))
        return;
    SetFloat(FParams.Height, ClampHeight(value));
}

// Derived from the clamped height, so it may differ from what SetSize was given: SetSize(0) stores
// 1 pixel and reads back as 0.75.
float TQuickFont::Size() const {
    return FParams.Height / (4.0f / 3.0f);
}

void TQuickFont::SetSize(float points) {
    if (!std::isfinite(points))
        return;
    SetFloat(FParams.Height, ClampHeight(points * 4.0f / 3.0f));
}

void TQuickFont::SetAspect(float value) { SetFloat(FParams.Aspect, value); }
void TQuickFont::SetWeight(float value) { SetFloat(FParams.Weight, value); }
void TQuickFont::SetItalic(float value) { SetFloat(FParams.Italic, value); }
void TQuickFont::SetSharpness(float value) { SetFloat(FParams.Sharpness, value); }

// Weight 0.5 given for 16 pixels becomes 1.0 at 32. Equal heights skip the arithmetic, so the
// value stays exact. The division is sound because weight heights come from clamped heights, which
// are at least 1.
float TQuickFont::ScaledWeight() const {
    return FParams.Height == FWeightHeight ? FParams.Weight : FParams.Weight * (FParams.Height / FWeightHeight);
}

void TQuickFont::SetWeightAspect(float value) {
    SetFloat(FParams.WeightAspect, value < 0 ? 0.0f : value);
}

void TQuickFont::SetFilter(TQFFilter value) {
    if (FParams.Filter == value)
        return;
    FParams.Filter = value;
    Changed();
}

void TQuickFont::SetHinting(TQFHinting value) {
    if (FParams.Hinting == value)
        return;
    FParams.Hinting = value;
    Changed();
}

void TQuickFont::SetOptionFlags(int32_t value) {
    if (FParams.OptionFlags == value)
        return;
    FParams.OptionFlags = value;
    Changed();
}

// The spacing values travel with each text operation, so like the colour they need no
// new font object: the owner hears of them, nothing is marked Dirty.
namespace {
// Tells the setters whether anything changed, so that OnChange is called only then.
bool SetSpacing(double& field, double value) {
    if (!std::isfinite(value) || field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void TQuickFont::SetXSpacing(double value) {
    if (SetSpacing(FXSpacing, value) && OnChange) OnChange(*this);
}
void TQuickFont::SetYSpacing(double value) {
    if (SetSpacing(FYSpacing, value) && OnChange) OnChange(*this);
}
void TQuickFont::SetMaxXSpacing(double value) {
    if (SetSpacing(FMaxXSpacing, value) && OnChange) OnChange(*this);
}
void TQuickFont::SetYOffset(double value) {
    if (SetSpacing(FYOffset, value) && OnChange) OnChange(*this);
}
// Negative values become 0 before the comparison, so setting -5 on a font that has 0 reports no
// change.
void TQuickFont::SetTabWidth(double value) {
    if (SetSpacing(FTabWidth, value > 0 ? value : 0.0) && OnChange) OnChange(*this);
}

void TQuickFont::SetColor(int32_t value) {
    if (FColor == value)
        return;
    FColor = value;
    if (OnChange)
        OnChange(*this);
}

// Compares resolved paths, so two spellings that resolve to the same file count as no change. The
// name is left alone.
void TQuickFont::SetFileName(const std::string& fileName) {
    const std::string path = ResolveFontFile(fileName);
    if (path == FFileName)
        return;
    FFileName = path;
    Changed();
}

// Tries three meanings in turn: a preset, whose settings are copied; an installed face, looked up
// without style flags; and last the value itself as a font file.
void TQuickFont::SetName(const std::string& value) {
    if (const TQuickFont* preset = FontPresets().Find(value)) {
        if (preset != this)
            Assign(*preset);
        // Name has already come over with Assign, in the preset's own spelling.
        return;
    }
    std::string file = value;
    if (std::optional<std::string> installed = FindFontFile(value, 0))
        file = *installed;
    const std::string path = ResolveFontFile(file);
    if (path != FFileName) {
        FFileName = path;
        Changed();
    }
    FName = value;
}

bool TQuickFont::StoresHeight() const {
    return FontPresets().Find(FName) == nullptr;
}

// The weight height travels along, so ScaledWeight gives the same result as in the source. Colour
// and OnChange stay with this font, and its object is not shared directly but fetched again at the
// next use.
void TQuickFont::Assign(const TQuickFont& source) {
    if (&source == this)
        return;
    FName = source.FName;
    FFileName = source.FFileName;
    FParams = source.FParams;
    FWeightHeight = source.FWeightHeight;
    FXSpacing = source.FXSpacing;
    FYSpacing = source.FYSpacing;
    FTabWidth = source.FTabWidth;
    FMaxXSpacing = source.FMaxXSpacing;
    FYOffset = source.FYOffset;
    Changed();
}

void TQuickFont::AssignWithColor(const TQuickFont& source) {
    // Set before Assign, so the OnChange raised there already sees the new colour.
    FColor = source.FColor;
    Assign(source);
}

// Starts from the defaults so that nothing of the earlier settings survives, then takes over the
// platform font and finally maps common face and height pairs to presets.
void TQuickFont::AssignFromFont(const TPlatformFont& font) {
    ResetToDefaults();
    SetName(font.Name);
    SetSize(static_cast<float>(font.Size));
    // Height has the last word over the size: 8 points give about 10.67 pixels, then -11 sets 11.
    SetHeight(static_cast<float>(font.Height));
    if (font.Bold)
        SetWeight(0.33333334f);
    else
        SetAspect(0.96f);
    if (font.Italic)
        SetItalic(0.5f);
    // Read before any preset is applied, since a preset brings its own height. The presets found
    // below also replace the weight, aspect and italic set above.
    const float h = Height();
    const std::string& face = font.Name;
    // The bold case must come first, as height 9 also satisfies the next test. The defaults of
    // TPlatformFont, Tahoma at 11 pixels, fall through to P_Normal.
    if (face == "Tahoma" && h == 9 && font.Bold) {
        SetName("P_SmallBold");
    } else if (face == "Tahoma" && h <= 10) {
        SetName("P_Small");
    } else if ((face == "Tahoma" && h <= 12) || face == "MS Sans Serif") {
        SetName("P_Normal");
    } else if (face == "Arial" && h <= 12 && font.Bold) {
        SetName("P_NormalBold");
    } else {
        if (face == "Segoe UI")
            SetName("segoeui");
        // Reached only by fonts that matched no preset above: Arial at 12 pixels without bold ends
        // up at 13.
        if (h == 10)
            SetHeight(9);
        else if (h == 12)
            SetHeight(13);
        // The platform font's height is the one its boldness is meant for.
        if (FWeightHeight != Height()) {
            // Without this a bold font of 24 pixels that is no preset would get 0.333 x 24 / 16 =
            // 0.5 instead of 0.333. The scaled weight changes here although no parameter does,
            // hence Changed.
            FWeightHeight = Height();
            Changed();
        }
    }
    // Presets leave the colour alone, so it is set from the platform font whichever branch ran.
    SetColor(font.Color);
}

// Swaps red and blue and makes the result opaque: 0x00332211 becomes 0xFF112233.
uint32_t TQuickFont::ColorARGB() const {
    const uint32_t c = static_cast<uint32_t>(FColor);
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The reference stays good only until the font is changed and this is called again, because the
// old object is let go before the new one is fetched.
TFontObject& TQuickFont::FontObject() {
    if (FDirty || !FFontObject) {
        FFontObject.reset();
        // A copy, so that the object gets the scaled weight while Weight() keeps returning the
        // value that was set.
        TFontParams params = FParams;
        params.Weight = ScaledWeight();
        FFontObject = TFontCache::Instance().AcquireFont(FFileName, params);
        FDirty = false;
    }
    return *FFontObject;
}

int TQuickFont::LineHeight() {
    TFontMetricsRecord metrics;
    FontObject().Metrics(metrics);
    // Spacing is applied before rounding: a line height of 15 with YSpacing 1.2 gives 18.
    return platform::RoundHalfEven(static_cast<double>(metrics.LineHeight) * FYSpacing);
}

TTextSizeF TQuickFont::Measure(std::u16string_view text, TTextFlags flags, double& left) {
    if (!(flags & tfBoundsMask))
        flags |= tfLayoutBounds;
    if (flags & tfSingleLine)
        flags |= tfOneLine; // read as drawn: one line
    flags &= ~static_cast<TTextFlags>(tfMeasureClears);
    flags |= tfMeasure;
    TTextParams record;
    record.Left = 0;
    record.Top = 0;
    // A rectangle of 1048576 pixels each way leaves the text room, and Text writes the measured
    // box back into the record.
    record.Right = 1048576;
    record.Bottom = 1048576;
    record.Text = Terminated(text);
    record.Flags = flags;
    record.XSpacing = FXSpacing;
    record.YSpacing = FYSpacing;
    record.MaxXSpacing = FMaxXSpacing;
    FontObject().Text(record, nullptr, ObjectOptions({}));
    left = record.Left;
    // The width is the box's right edge, counted from 0; left goes out separately so that
    // MeasureTextF can choose whether to subtract it.
    return {record.Right, record.Bottom - record.Top};
}

TTextOptions TQuickFont::ObjectOptions(const TTextOptions& options) const {
    TTextOptions o = options;
    // LayOut has already cut the text at From, so passing it on would skip those characters twice.
    o.From = 0;
    if (!(o.TabWidth > 0))
        o.TabWidth = FTabWidth;
    return o;
}

TTextSizeF TQuickFont::MeasureWrapped(std::u16string_view text, double maxWidth, TTextFlags flags) {
    if (!(flags & (tfWordBreak | tfCharBreak)))
        flags |= tfWordBreak;
    // Kept: how the text is read and broken. Cleared: what places it in the rectangle.
    flags &= ~static_cast<TTextFlags>(tfHAlignMask | tfVCenter | tfVCenterUpper | tfEllipsisMask | tfKeepInside |
                                      tfFillWidth | tfFillLetters | tfSingleLine | tfOneLine | tfMeasure |
                                      tfBoundsMask | tfClip);
    flags |= tfLayoutBounds;
    TTextParams record;
    record.Left = 0;
    record.Top = 0;
    // A width that is not finite or not positive counts as 0, and a huge one is capped at the size
    // Measure uses.
    record.Right = std::isfinite(maxWidth) && maxWidth > 0 ? (maxWidth < 1048576 ? maxWidth : 1048576) : 0;
    record.Bottom = 1048576;
    record.Text = Terminated(text);
    record.Flags = flags;
    record.XSpacing = FXSpacing;
    record.YSpacing = FYSpacing;
    record.MaxXSpacing = FMaxXSpacing;
    FontObject().Text(record, nullptr, ObjectOptions({}));
    return {record.Right - record.Left, record.Bottom - record.Top};
}

void TQuickFont::LayOut(std::u16string_view text, const TRectD& rect, TTextFlags flags, TTextGeometry& out) {
    LayOut(text, rect, flags, out, TTextOptions{});
}

void TQuickFont::LayOut(std::u16string_view text, const TRectD& rect, TTextFlags flags, TTextGeometry& out,
                        const TTextOptions& options) {
    // Limited to the text's length, where substr is still valid: From 9 in a text of 5 lays out an
    // empty text.
    const uint32_t from = options.From < text.size() ? options.From : static_cast<uint32_t>(text.size());
    // DrawTextF's record with its target at the drawing origin: the target's corner is a
    // whole pixel, so the layout moves with it by whole pixels and these are its numbers.
    TTextParams record;
    record.Left = rect.Left;
    record.Right = rect.Right;
    // Both edges move by the offset, so the height available to the text stays the same.
    record.Top = rect.Top + FYOffset;
    record.Bottom = rect.Bottom + FYOffset;
    record.Text = Terminated(text.substr(from));
    record.Flags = flags & ~static_cast<TTextFlags>(tfBoundsMask);
    record.XSpacing = FXSpacing;
    record.YSpacing = FYSpacing;
    record.MaxXSpacing = FMaxXSpacing;
    TTextOptions o = ObjectOptions(options);
    o.Selection = {};
    TFontObject& object = FontObject();
    object.Text(record, &out.Layout, o);
    out.From = from;
    for (TLaidLine& line : out.Layout.Lines) {
        // Text saw only the cut string, so line indices are moved back to the caller's text: with
        // From 3, a line starting at 0 reports 3.
        line.First += from;
        line.Last += from;
    }
    const double yFactor = std::isfinite(FYSpacing) ? FYSpacing : 1.0;
    out.LineHeight = object.LayoutMetrics().LineHeight;
    // Left unrounded, unlike LineHeight().
    out.LineAdvance = out.LineHeight * yFactor;
}

TTextSize TQuickFont::MeasureText(std::u16string_view text, TTextFlags flags) {
    double left = 0;
    const TTextSizeF size = Measure(text, flags, left);
    // The added half pushes fractional widths up, so 10.2 gives 11 rather than 10; the height is
    // rounded plainly.
    return {platform::RoundHalfEven(size.Width + 0.5), platform::RoundHalfEven(size.Height)};
}

TTextSizeF TQuickFont::MeasureTextF(std::u16string_view text, TTextFlags flags, TKeepLeft keepLeft) {
    double left = 0;
    TTextSizeF size = Measure(text, flags, left);
    // A box from 3 to 40 is 37 wide by default and 40 with TKeepLeft::Yes.
    if (keepLeft == TKeepLeft::No)
        size.Width -= left;
    return size;
}

// An upright font returns before any font object is fetched. Otherwise the offset grows with the
// cap height and is negative for a small positive Italic.
double TQuickFont::ItalicOffset() {
    if (FParams.Italic == 0)
        return 0;
    TFontMetricsRecord metrics;
    FontObject().Metrics(metrics);
    return -static_cast<double>(metrics.CapHeight) * TanF64(FParams.Italic) / (2 * PiF64);
}

// Takes ownership; font must not be null, as it is read at once. The weight height is settled
// before the move, after which the pointer is empty, and Changed makes the next use fetch an
// object with the new scaled weight.
void TQuickFont::RegisterPreset(std::unique_ptr<TQuickFont> font) {
    if (font->FWeightHeight != font->FParams.Height) {
        font->FWeightHeight = font->FParams.Height;
        font->Changed();
    }
    FontPresets().Register(std::move(font));
}

} // namespace quillon::toolkit::gfx
