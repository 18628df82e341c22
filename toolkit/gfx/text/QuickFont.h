// TQuickFont: how a control describes its text face.
//
// A font file, a pixel height and the shape modifiers, plus the spacing values and the
// colour passed with each text operation. The font object that measures and draws comes
// from the font cache (FontCache.h) for the file and the 36-byte parameter block; every
// change of a setting marks the font Dirty and the next operation that needs the object
// acquires a new one (the colour and the spacing values need none). Controls choose their
// style by setting Name to a preset name ("P_Normal", in any case): the preset's settings
// are copied, the colour kept.
//
// Weight is given for the font's weight height: a preset's own height (as the preset table
// gives both), the height a platform font converts to, else 16 px, the default. The font
// object gets Weight x Height / WeightHeight, so emboldening grows with the text: a font
// scaled to twice its height, as controls are at 192 PPI, is as heavy as at 96 PPI, and at
// its weight height it is exactly Weight. Assigning copies the weight height; nothing else
// changes it.
//
// Defaults: Name "arial", file FontFolders()[0] + "arial.ttf", Size 12 (Height 16),
// Aspect 1, Weight 0, WeightAspect 0, Italic 0, Sharpness 1, QFF_Default, QFH_Default,
// XSpacing 0, YSpacing 1, MaxXSpacing 8, YOffset 0, TabWidth 0, Color -1. A font made for a control
// (TQuickFontStart::ForControl) starts with an empty Name: not yet set.
//
// Rules: owned by its control (or by the preset list); UI thread only. OnChange belongs to
// the owner and is called after every change (Changed, and the colour and spacing
// setters). Float settings ignore values that are not finite.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/gfx/text/TextFlags.h"
#include "toolkit/gfx/text/TextParams.h"

namespace quillon::toolkit::gfx {

class TFontObject;
class TTextGeometry;
struct TRectD;

// A platform font as the window framework describes it, for AssignFromFont.
struct TPlatformFont {
    std::string Name = "Tahoma";
    int Size = 8;     // points
    int Height = -11; // pixels; negative counts the character height, as the platform does
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int32_t Color = 0; // colour value, red in the low byte
};

struct TTextSize {
    int Width = 0;
    int Height = 0;
};

struct TTextSizeF {
    double Width = 0;
    double Height = 0;
};

enum class TQuickFontStart { Defaults, ForControl };
enum class TKeepLeft { No, Yes };

class TQuickFont {
public:
    explicit TQuickFont(TQuickFontStart start = TQuickFontStart::Defaults);
    ~TQuickFont();
    TQuickFont(const TQuickFont&) = delete;
    TQuickFont& operator=(const TQuickFont&) = delete;

    // Published properties.
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);
    float Height() const { return FParams.Height; }
    void SetHeight(float value);
    float Size() const;
    void SetSize(float points);
    float Aspect() const { return FParams.Aspect; }
    void SetAspect(float value);
    float Weight() const { return FParams.Weight; }
    void SetWeight(float value);
    // The height Weight is given for, and the emboldening the font object gets (pixels).
    float WeightHeight() const { return FWeightHeight; }
    float ScaledWeight() const;
    float WeightAspect() const { return FParams.WeightAspect; }
    void SetWeightAspect(float value);
    float Italic() const { return FParams.Italic; }
    void SetItalic(float value);
    float Sharpness() const { return FParams.Sharpness; }
    void SetSharpness(float value);
    TQFFilter Filter() const { return FParams.Filter; }
    void SetFilter(TQFFilter value);
    TQFHinting Hinting() const { return FParams.Hinting; }
    void SetHinting(TQFHinting value);
    double XSpacing() const { return FXSpacing; }
    void SetXSpacing(double value);
    double YSpacing() const { return FYSpacing; }
    void SetYSpacing(double value);
    double MaxXSpacing() const { return FMaxXSpacing; }
    void SetMaxXSpacing(double value);
    double YOffset() const { return FYOffset; }
    void SetYOffset(double value);
    // The distance of tab stops in pixels; 0 (the default) is eight spaces of this font.
    // Measuring, drawing and LayOut all take it, so they agree. Negative values count as 0.
    double TabWidth() const { return FTabWidth; }
    void SetTabWidth(double value);
    int32_t Color() const { return FColor; }
    void SetColor(int32_t value);
    std::function<void(TQuickFont&)> OnChange;

    // Not published: the engine's option bits (TextParams.h) and the file actually used.
    int32_t OptionFlags() const { return FParams.OptionFlags; }
    void SetOptionFlags(int32_t value);
    const std::string& FileName() const { return FFileName; }
    // Sets the file through ResolveFontFile, as the presets name theirs.
    void SetFileName(const std::string& fileName);
    const TFontParams& Params() const { return FParams; }
    bool Dirty() const { return FDirty; }
    // Height goes into component streams only when Name is not a preset name.
    bool StoresHeight() const;

    void Assign(const TQuickFont& source);
    void AssignWithColor(const TQuickFont& source);
    void AssignFromFont(const TPlatformFont& font);
    void Changed();
    // Back to the defaults of creation (Name "arial"), marked Dirty, without OnChange.
    void ResetToDefaults();

    // Color as $FFRRGGBB, the byte order of bitmaps; -1 (none) gives white.
    uint32_t ColorARGB() const;
    int LineHeight();
    TTextSize MeasureText(std::u16string_view text, TTextFlags flags = 0);
    TTextSizeF MeasureTextF(std::u16string_view text, TTextFlags flags = 0, TKeepLeft keepLeft = TKeepLeft::No);
    // The box of a text broken into lines of at most maxWidth, as DrawTextF lays it out in a
    // rectangle that wide (tfWordBreak, else tfCharBreak, is added unless either is given):
    // the widest line's width (its letter spacing after the last glyph included, as
    // MeasureTextF) and the lines' height. What places text in a rectangle (alignment,
    // centring, ellipses, keep-inside, fill width) is left out; "&" and display codes are
    // read as given. MeasureText and MeasureTextF never break lines.
    TTextSizeF MeasureWrapped(std::u16string_view text, double maxWidth, TTextFlags flags = 0);
    // Lays the text out exactly as DrawTextF draws it in rect with flags and options (From,
    // Start, tab width; the selection changes nothing here) and fills out, in drawing
    // coordinates (TextGeometry.h).
    void LayOut(std::u16string_view text, const TRectD& rect, TTextFlags flags, TTextGeometry& out,
                const TTextOptions& options);
    void LayOut(std::u16string_view text, const TRectD& rect, TTextFlags flags, TTextGeometry& out);
    // The options a text operation of this font passes to its font object: From applied by
    // the caller, the tab width filled in from TabWidth when the options leave it 0.
    TTextOptions ObjectOptions(const TTextOptions& options) const;
    double ItalicOffset();

    // The font object for the current settings, acquired when Dirty. Never null.
    TFontObject& FontObject();

    // Adds the font to the presets, replacing (and freeing) one of the same name; its height
    // becomes its weight height.
    static void RegisterPreset(std::unique_ptr<TQuickFont> font);
    // Sets the name alone, as the preset table names its fonts.
    void SetPresetName(const std::string& name) { FName = name; }

private:
    TTextSizeF Measure(std::u16string_view text, TTextFlags flags, double& left);
    void SetFloat(float& field, float value);

    std::shared_ptr<TFontObject> FFontObject;
    bool FDirty = true;
    std::string FName;
    std::string FFileName;
    TFontParams FParams;
    float FWeightHeight = 16;
    double FXSpacing = 0;
    double FYSpacing = 1;
    double FMaxXSpacing = 8.0;
    double FYOffset = 0;
    double FTabWidth = 0;
    int32_t FColor = -1;
};

} // namespace quillon::toolkit::gfx
