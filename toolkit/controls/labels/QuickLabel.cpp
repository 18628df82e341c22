/*
 * Lays out, measures and paints a one-caption label. Property setters store a value, refresh the
 * derived text flags and then invalidate and resize; AutoSize measures the caption, moves the
 * bounds and ends by recomputing the covered area. TextRect is shared by that computation and by
 * Paint, so the area announced to the paint machinery matches where the text lands. FTextFlags and
 * FSlantOffset are caches and have to be current before AutoSize runs.
 */
#include "toolkit/controls/labels/QuickLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/text/QuickFont.h"

namespace quillon::toolkit::controls {

using platform::TColor;
using platform::TMessage;
using platform::TRect;
using gfx::TRectD;

namespace {

// How far a free side of the text rectangle is opened: farther than any caption reaches.
constexpr double Open = 1 << 20;

} // namespace

TQuickLabel::TQuickLabel(platform::TComponent* owner) : TQuickGraphicControl(owner) {
    SetBounds(Left(), Top(), 64, 16);
    UpdateTextFlags();
    UpdateOutsideRect();
}

// Properties.

void TQuickLabel::SetStyle(TQuickLabelStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Invalidate();
}

void TQuickLabel::SetOptions(TQuickLabelOptions value) {
    if (value == FOptions) return;
    FOptions = value;
    // Both flag sets are rebuilt before AutoSize, which measures with FTextFlags and reports the
    // covered area through TextRect.
    UpdateFlagsFromOptions();
    UpdateTextFlags();
    Invalidate();
    AutoSize();
}

void TQuickLabel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    UpdateTextFlags();
    Invalidate();
    AutoSize();
}

void TQuickLabel::SetLayout(TTextLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TQuickLabel::UpdateFlagsFromOptions() {
    gfx::TQuickFlags flags = QuickFlags();
    // The two options work in opposite senses: loTransparent sets its flag, while loNoClicks
    // clears qfSolid. Other quick flags pass through unchanged.
    flags = HasOption(loTransparent) ? flags | gfx::qfTransparent : flags & ~gfx::qfTransparent;
    flags = HasOption(loNoClicks) ? flags & ~gfx::qfSolid : flags | gfx::qfSolid;
    SetQuickFlags(flags);
}

void TQuickLabel::UpdateTextFlags() {
    using namespace gfx;
    // This overwrites the stored alignment, so with loHCenter set SetAlignment ends up at taCenter
    // again, and clearing the option later leaves the label centred.
    if (HasOption(loHCenter)) FAlignment = taCenter;
    TTextFlags f = FAlignment == taRightJustify ? tfRight : FAlignment == taCenter ? tfCenter : tfLeft;
    f |= HasOption(loWordWrap) ? tfWordBreak : tfSingleLine;
    if (HasOption(loEndEllipsis)) f |= tfEndEllipsis;
    if (HasOption(loPathEllipsis)) f |= tfPathEllipsis;
    if (HasOption(loVCenterUpper))
        f |= tfVCenterUpper;
    else if (HasOption(loVCenter))
        f |= tfVCenter;
    // Centred text has no side to be held against, so the flag is left out for it.
    if (HasOption(loKeepInside) && FAlignment != taCenter) f |= tfKeepInside;
    FTextFlags = f;
}

// Size and the outside rectangle.

void TQuickLabel::AutoSize() {
    // While loading or rescaling, bounds and font may be only partly updated; Loaded and
    // ChangeScale call again once they are settled.
    if (Loading() || FScaling) return;
    if (Sizes() && HasQuickFont() && !QuickFont().Name().empty()) {
        // The size is that of the caption on a single line, whatever the wrap, ellipsis or
        // centring flags say; just tfKeepInside is carried over.
        const gfx::TTextFlags measure = gfx::tfSingleLine | (FTextFlags & gfx::tfKeepInside);
        const gfx::TTextSize size = QuickFont().MeasureText(Caption(), measure);
        const int32_t width = size.Width;
        int32_t height = HasOption(loAutoSize) ? size.Height : Height();
        if (HasOption(loAutoSize) && HasOption(loShowDisabled)) ++height;
        int32_t left = Left();
        // Keeps the anchored side in place. With Left 100 and Width 64, a caption 40 wide gives
        // Left 124 when right-aligned, so the right edge stays at 164, and 112 when centred.
        if (FAlignment == taRightJustify)
            left = Left() + Width() - width;
        else if (FAlignment == taCenter)
            left = Left() + (Width() - width) / 2;
        if (left != Left() || width != Width() || height != Height()) SetBounds(left, Top(), width, height);
    }
    // SetBounds is skipped when the size comes out the same, yet a new caption or font may still
    // cover a different area.
    UpdateOutsideRect();
}

TRectD TQuickLabel::TextRect(bool openVertically) const {
    TRectD r{0, 0, double(Width()), double(Height())};
    if (Sizes()) {
        // A side is opened when the text may grow that way. Centred text opens both by the same
        // amount, which leaves the middle of the box where it was.
        if (FAlignment != taRightJustify) r.Right += Open;
        if (FAlignment != taLeftJustify) r.Left -= Open;
        // Vertical centring needs the same symmetry, so top and bottom open together; otherwise
        // the top stays as the anchor and the bottom alone opens.
        if (openVertically && (FTextFlags & (gfx::tfVCenter | gfx::tfVCenterUpper))) {
            r.Top -= Open;
            r.Bottom += Open;
        } else if (openVertically) {
            r.Bottom += Open;
        }
    }
    if (HasOption(loShowDisabled)) r.Bottom -= 1;
    // Only the top edge moves, so the box's top rises by a pixel but its middle by half a pixel.
    if (!HasOption(loNoMoveUp)) r.Top -= 1;
    r.Left += FSlantOffset;
    r.Right += FSlantOffset;
    return r;
}

// The area the caption covers: its layout box and its ink (glyphs reach past their advances),
// with the highlight copy of the embossed look, rounded outwards.
void TQuickLabel::UpdateOutsideRect() {
    TRect outside{0, 0, Width(), Height()};
    if (Sizes() && !Caption().empty() && HasQuickFont() && !QuickFont().Name().empty()) {
        gfx::TDIB measure;
        const TRectD open = TextRect(true);
        // DrawTextF writes its answer into the rectangle it is given, so each measurement starts
        // from its own copy of the open box.
        TRectD layout = open, ink = open;
        measure.DrawTextF(QuickFont(), Caption(), layout, FTextFlags | gfx::tfLayoutBounds, 0, 0);
        measure.DrawTextF(QuickFont(), Caption(), ink, FTextFlags | gfx::tfInkBounds, 0, 0);
        double left = layout.Left, top = layout.Top, right = layout.Right, bottom = layout.Bottom;
        // A caption without ink, such as spaces, gives an empty ink box, which must not pull the
        // union towards it.
        if (ink.Right > ink.Left && ink.Bottom > ink.Top) {
            left = std::min(left, ink.Left);
            top = std::min(top, ink.Top);
            right = std::max(right, ink.Right);
            bottom = std::max(bottom, ink.Bottom);
        }
        // Rounding outwards keeps partly covered pixels in: -0.3 becomes -1 and 40.2 becomes 41.
        outside = {int32_t(std::floor(left)), int32_t(std::floor(top)), int32_t(std::ceil(right)),
                   int32_t(std::ceil(bottom))};
        if (HasOption(loShowDisabled)) {
            // The highlight copy lies 2/3 pixel right and 1 down, so one extra pixel on each of
            // those sides holds it.
            outside.Right += 1;
            outside.Bottom += 1;
        }
        if (!HasOption(loTransparent)) outside = platform::UnionBounds(outside, TRect{0, 0, Width(), Height()});
    }
    if (outside == FOutsideRect) return;
    const TRect old = FOutsideRect;
    // The new area is stored before the notification because GetRect_Outside answers from this
    // field; the old one is passed along so that both can be marked.
    FOutsideRect = outside;
    OutsideRectChanged(old);
}

void TQuickLabel::GetRect_Outside(TRect& r) { r = FOutsideRect; }

// The rounded corners are not covered: what lies below shows there.
void TQuickLabel::GetRect_Opacity(TRect& r) {
    TQuickGraphicControl::GetRect_Opacity(r);
    if (r.IsEmpty() || FStyle == QL_Square) return;
    // Full-width bands as high as the corner radius are cut off. With LineWidth 1 and height 16,
    // QL_Rounded leaves rows 4 to 12; at height 6 the clamps make the result empty rather than
    // inverted.
    const int32_t radius = (FStyle == QL_RoundedSubtle ? 2 : 4) * Metrics().LineWidth;
    if (FStyle != QL_RoundedBottom) r.Top = std::min(r.Bottom, r.Top + radius);
    if (FStyle != QL_RoundedTop) r.Bottom = std::max(r.Top, r.Bottom - radius);
}

void TQuickLabel::Resize() {
    TQuickGraphicControl::Resize();
    UpdateOutsideRect();
}

void TQuickLabel::Loaded() {
    TQuickGraphicControl::Loaded();
    UpdateFlagsFromOptions();
    UpdateTextFlags();
    AutoSize();
}

void TQuickLabel::ChangeScale(int32_t m, int32_t d) {
    // The base class may change bounds and font one after the other, and sizing after each step
    // would work from a mix of old and new scale.
    FScaling = true;
    TQuickGraphicControl::ChangeScale(m, d);
    FScaling = false;
    AutoSize();
}

void TQuickLabel::WndProc(TMessage& m) {
    switch (m.Msg) {
    case platform::CM_FONTCHANGED:
        TQuickGraphicControl::WndProc(m);
        // The base handler has run by now, so the font is the new one. The slant must be stored
        // before AutoSize, since TextRect shifts the box by it.
        FSlantOffset = HasQuickFont() && !QuickFont().Name().empty() ? float(QuickFont().ItalicOffset()) : 0.0f;
        Invalidate();
        AutoSize();
        return;
    case platform::CM_TEXTCHANGED:
        TQuickGraphicControl::WndProc(m);
        Invalidate();
        AutoSize();
        return;
    default: TQuickGraphicControl::WndProc(m); return;
    }
}

// Painting.

TColor TQuickLabel::HighlightOf(TColor background) {
    // The shift grows with the background's luminance: at 128 the highlight is 30 lighter and the
    // shadow below 43 darker. On black both shifts are 0.
    return gfx::ShiftColour(background, platform::RoundHalfEven(60.0 * gfx::Luminance(background) / 256));
}

TColor TQuickLabel::ShadowOf(TColor background) {
    return gfx::ShiftColour(background, -platform::RoundHalfEven(86.0 * gfx::Luminance(background) / 256));
}

// An opaque label's own colour; behind a transparent one, its parent's.
TColor TQuickLabel::BackgroundColour() {
    if (HasOption(loTransparent)) {
        const TColor back = GetBackColor();
        // If no back colour can be given, the label's own Color is used although it is not
        // painted.
        if (back != NoBackColor) return back;
    }
    return Color();
}

void TQuickLabel::Paint() {
    gfx::TDIB* target = QuickCanvas().TargetDIB();
    if (!target) return;
    gfx::TDIB& dib = *target;
    if (!HasOption(loTransparent)) {
        const uint32_t fill = gfx::ToPixelColour(Color());
        const TRect all{0, 0, Width(), Height()};
        const int32_t u = Metrics().LineWidth;
        switch (FStyle) {
        case QL_Square: dib.FillRect(all, fill); break;
        case QL_Rounded: dib.FillRoundRect(all, 4 * u, fill, 256, gfx::crAll); break;
        case QL_RoundedTop: dib.FillRoundRect(all, 4 * u, fill, 256, gfx::crTopLeft | gfx::crTopRight); break;
        case QL_RoundedBottom:
            dib.FillRoundRect(all, 4 * u, fill, 256, gfx::crBottomLeft | gfx::crBottomRight);
            break;
        case QL_RoundedSubtle: dib.FillRoundRect(all, 2 * u, fill, 256, gfx::crAll); break;
        }
    }
    if (Caption().empty()) return;
    gfx::TQuickFont& font = QuickFont();
    // The box is opened sideways but not vertically here, so the text is placed within the label's
    // real height.
    TRectD box = TextRect(false);
    uint32_t colour = font.ColorARGB();
    if (HasOption(loShowDisabled)) {
        const TColor background = BackgroundColour();
        // The highlight is drawn first so that the shadow-coloured caption covers it, leaving a
        // light rim at the lower right.
        TRectD lit{box.Left + 2.0 / 3.0, box.Top + 1, box.Right + 2.0 / 3.0, box.Bottom + 1};
        dib.DrawTextF(font, Caption(), lit, FTextFlags, gfx::ToPixelColour(HighlightOf(background)), TextDrawMode);
        colour = gfx::ToPixelColour(ShadowOf(background));
    }
    dib.DrawTextF(font, Caption(), box, FTextFlags, colour, TextDrawMode);
}

} // namespace quillon::toolkit::controls
