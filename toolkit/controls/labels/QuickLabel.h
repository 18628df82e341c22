// TQuickLabel: the toolkit's windowless text label.
//
// It draws its Caption with its QuickFont into the paint buffer of its parent, on a filled or
// rounded background in Color unless loTransparent, and can size itself to its text
// (loAutoSize, loAutoWidth) keeping the side its Alignment anchors: the left edge for
// taLeftJustify, the right edge for taRightJustify, the centre for taCenter. An auto-sized
// label may draw its text beyond its bounds; GetRect_Outside answers the area the text covers
// (with the bounds for an opaque label), so the paint machinery paints and marks all of it:
// when that area changes the old and the new one are marked.
//
// The text flags follow Options and Alignment (UpdateTextFlags); loTransparent and loNoClicks
// are views of qfTransparent and of the absence of qfSolid. Auto-size runs at the end of
// loading and after every change of Options, Alignment, Caption and font, not while loading
// and not during a rescale (it runs once after it).
//
// Paint, in order: the background (unless loTransparent); the text rectangle (opened on the
// free sides of an auto-sized label, one pixel shorter with loShowDisabled, one pixel higher
// unless loNoMoveUp, moved by the font's slant offset); with loShowDisabled the embossed look
// (a highlight copy offset by (2/3, 1) pixel under the caption in a shadow colour); the
// caption in the font's colour at alpha 272.
//
// Owned by its owner component. User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/window/Rect.h"
#include "toolkit/bases/QuickGraphicControl.h"
#include "toolkit/gfx/core/Rect.h"
#include "toolkit/gfx/text/TextFlags.h"

namespace quillon::toolkit::controls {

enum class TQuickLabelStyle : uint8_t { QL_Square, QL_Rounded, QL_RoundedTop, QL_RoundedBottom, QL_RoundedSubtle };
using enum TQuickLabelStyle;

enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;

// Stored and repainted; the vertical placement comes from Options.
enum class TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };
using enum TTextLayout;

// The label's option set, bit 0 first.
using TQuickLabelOptions = uint16_t;
constexpr TQuickLabelOptions loAutoSize = 0x0001;     // width and height follow the text
constexpr TQuickLabelOptions loAutoWidth = 0x0002;    // width follows the text, height stays
constexpr TQuickLabelOptions loKeepInside = 0x0004;   // the text stays inside the width (not when centred)
constexpr TQuickLabelOptions loVCenter = 0x0008;      // centred on the line height
constexpr TQuickLabelOptions loVCenterUpper = 0x0010; // centred on the capital height (wins over loVCenter)
constexpr TQuickLabelOptions loWordWrap = 0x0020;
constexpr TQuickLabelOptions loEndEllipsis = 0x0040;
constexpr TQuickLabelOptions loPathEllipsis = 0x0080;
constexpr TQuickLabelOptions loTransparent = 0x0100;  // no background; transparent for the paint machinery
constexpr TQuickLabelOptions loNoFlicker = 0x0200;    // stored only
constexpr TQuickLabelOptions loNoClicks = 0x0400;     // not hit by the mouse: clicks reach what lies below
constexpr TQuickLabelOptions loShowDisabled = 0x0800; // embossed disabled look, one pixel taller
constexpr TQuickLabelOptions loNoMoveUp = 0x1000;     // the text is not raised by one pixel
constexpr TQuickLabelOptions loHCenter = 0x2000;      // forces Alignment to taCenter

class TQuickLabel : public gfx::TQuickGraphicControl {
public:
    explicit TQuickLabel(platform::TComponent* owner = nullptr);

    TQuickLabelStyle Style() const { return FStyle; }
    void SetStyle(TQuickLabelStyle value);
    TQuickLabelOptions Options() const { return FOptions; }
    void SetOptions(TQuickLabelOptions value);
    bool HasOption(TQuickLabelOptions bits) const { return (FOptions & bits) == bits; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);

    // The flags the caption is drawn with, and the alpha it is drawn at.
    gfx::TTextFlags TextFlags() const { return FTextFlags; }
    static constexpr int32_t TextDrawMode = 272;
    float SlantOffset() const { return FSlantOffset; }

    void GetRect_Outside(platform::TRect& r) override;
    void GetRect_Opacity(platform::TRect& r) override;
    void ChangeScale(int32_t m, int32_t d) override;
    void WndProc(platform::TMessage& message) override;
    void Paint() override;

    // The embossed look's colours for a background (colour values, red in the low byte).
    static platform::TColor HighlightOf(platform::TColor background);
    static platform::TColor ShadowOf(platform::TColor background);

protected:
    void Loaded() override;
    void Resize() override;

private:
    bool Sizes() const { return (FOptions & (loAutoSize | loAutoWidth)) != 0; }
    void UpdateTextFlags();
    void UpdateFlagsFromOptions();
    void AutoSize();
    void UpdateOutsideRect();
    // Where the caption is laid out (control coordinates), as Paint draws it.
    gfx::TRectD TextRect(bool openVertically) const;
    platform::TColor BackgroundColour();

    TQuickLabelStyle FStyle = QL_Square;
    gfx::TTextFlags FTextFlags = 0;
    platform::TRect FOutsideRect;
    float FSlantOffset = 0;
    TQuickLabelOptions FOptions = loAutoSize;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FScaling = false;
};

} // namespace quillon::toolkit::controls
