// TCustomQuickBtn's painting: the frame or classic face, the glyph, the caption and the
// drop-down arrow, in that order (CustomQuickBtn.h).
#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "platform/window/WinControl.h"
#include "toolkit/controls/buttons/ClassicFaces.h"
#include "toolkit/controls/buttons/CustomQuickBtn.h"
#include "toolkit/controls/frames/BtnFramePainter.h"
#include "toolkit/controls/frames/Chevron.h"
#include "toolkit/controls/frames/FrameCorners.h"
#include "toolkit/controls/frames/FrameShading.h"
#include "toolkit/controls/labels/ClassicBorder.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/gfx/text/TextFlags.h"
#include "toolkit/gfx/vector/VectorRenderer.h"
#include "toolkit/runtime/SharedSettings.h"

namespace quillon::toolkit::controls {

using platform::TColor;
using gfx::TRectF;

namespace {

// Depends on the order of the enumerators: any style placed at or before FS_GolFlatOld takes the
// classic path in painting, layout, disabled captions and the arrow alike.
bool IsClassic(TBtnFrameStyle s) { return s <= FS_GolFlatOld; }
bool IsTransparentStyle(TBtnFrameStyle s) { return s == FS_Transparent || s == FS_VectorTransparent; }

// c pushed away from base by the factor on every channel.
TColor PushAway(TColor c, TColor base, double factor) {
    const auto ch = [&](uint32_t a, uint32_t b) {
        // With factor 1.375 a channel of 200 over a base of 100 becomes 237.5, rounded to 238; 250
        // over 100 would reach 306 and is clamped to 255. A channel equal to its base does not
        // move.
        return uint32_t(std::clamp(platform::RoundHalfEven(double(b) + (double(a) - double(b)) * factor), 0, 255));
    };
    return gfx::MakeColour(ch(gfx::RedOf(c), gfx::RedOf(base)), ch(gfx::GreenOf(c), gfx::GreenOf(base)),
                           ch(gfx::BlueOf(c), gfx::BlueOf(base)));
}

TColor Opaque(TColor c) { return TColor(platform::ColorBits(c) & 0x00FFFFFFu); }

// Each edge is rounded separately, halves going to the even number, so a size may change by a
// pixel: 0.5 to 3.5 becomes 0 to 4.
TRectF RoundRect(const TRectF& r) {
    return {float(platform::RoundHalfEven(r.Left)), float(platform::RoundHalfEven(r.Top)),
            float(platform::RoundHalfEven(r.Right)), float(platform::RoundHalfEven(r.Bottom))};
}

} // namespace

TBtnFrameDesc TCustomQuickBtn::FrameDesc() const {
    TBtnFrameDesc d;
    // The painter's level: 1 is the held-down look. A hover effect lifts the body styles half
    // way there (the outline styles, which fade in with the level, all the way), so that
    // hovered and held down read apart.
    const double effect = double(FEffectLevel) / FXFull;
    const bool fades = IsOutlineFrameStyle(FStyle) || FStyle == FS_SoberPlainFadeIn;
    float level;
    // Without an effect the level jumps with Down. With a hover effect Down wins outright, and a
    // fully risen hover gives 0.5 on a body style or 1 on a fading one. With a press effect Down
    // is not read here, so the look follows the animated level alone.
    if (FFXType == FX_None)
        level = FDown ? 1.0f : 0.0f;
    else if (FFXWhen == FX_OnOver)
        level = FDown ? 1.0f : float(fades ? effect : 0.5 * effect);
    else
        level = float(effect);
    const TColor back = Parent() ? Parent()->Color() : Color();
    d.Color = Color();
    d.BackColor = IsOutlineFrameStyle(FStyle) ? FExtraColor : back;
    d.ExtraColor = FExtraColor;
    d.Level = level;
    d.Flash = FPressFlash;
    d.Rect = {0, 0, float(Width()), float(Height())};
    d.Corners = FCorners;
    d.Style = FStyle;
    d.BorderStyleEx = HasOption(tbBorder) ? FBorderStyleEx : TQuickBorderStyleEx(0);
    // The description keeps a pointer to the control's own metrics, so it must not outlive the
    // control.
    d.Metrics = &Metrics();
    return d;
}

// Works in layers: the font colour is the start, the style may replace or blend it by the effect
// level, and the highlight is applied last to that result. Paint, the arrow and OnPaintCaption
// share this colour; fading for a disabled button is left to the drawing code.
TColor TCustomQuickBtn::CaptionColour() {
    const TColor font = Opaque(gfx::FromPixelColour(QuickFont().ColorARGB()));
    const TColor colour = Opaque(Color());
    const double level = double(FEffectLevel) / FXFull;
    TColor c = font;
    switch (FStyle) {
    case FS_SoberOutlineSwitch:
        if (FDown) c = colour;
        break;
    case FS_Pad:
    case FS_TitleBar:
    case FS_Pad2Color:
    case FS_SoberOutlineColor:
    case FS_SoberOutlineTransparent:
    case FS_SoberOutlineFill: {
        const bool pad = FStyle == FS_Pad || FStyle == FS_TitleBar || FStyle == FS_Pad2Color;
        const TColor target = pad ? gfx::ShiftColour(colour, -68) : colour;
        double l = level;
        // A toggle that is down keeps the full blend after the pointer has left and the hover
        // level has fallen back to 0.
        if (!pad && HasOption2(tbStayDown) && FFXWhen == FX_OnOver && FDown) l = 1;
        if (HasOption(tbLightenCaption))
            c = gfx::ShiftColour(font, platform::RoundHalfEven(32 * l));
        else
            c = Opaque(gfx::BlendColour(target, font, platform::RoundHalfEven(256 * l)));
        break;
    }
    default: break;
    }
    // Narrower than the pad test in the switch: FS_TitleBar is not included, so a title-bar button
    // with an arrow is still highlighted while down.
    const bool pad = FStyle == FS_Pad || FStyle == FS_Pad2Color;
    const bool highlight = (HasOption(tbHighlight) && (FDown || (HasOption(tbOnOver) && FHovered))) ||
                           (HasOption(tbDownArrow) && FDown && !pad);
    if (highlight) {
        // An extra colour of 0 counts as not set, and the caption is then pushed away from the
        // button colour instead.
        const bool extraSet = FExtraColor != TColor{0} && !platform::IsNoColor(FExtraColor);
        c = IsTransparentStyle(FStyle) && extraSet ? Opaque(FExtraColor) : PushAway(c, colour, 1.375);
    }
    return c;
}

// Computes the layout without touching the canvas, so it can be called outside Paint. It reads the
// same frame description as the drawing, which keeps the two in step.
gfx::TRectF TCustomQuickBtn::ContentRect() const {
    TRectF r{0, 0, float(Width()), float(Height())};
    if (IsClassic(FStyle)) {
        const float b = float(BorderWidth());
        r = {b, b, r.Right - b, r.Bottom - b};
    } else if (IsVectorFrameStyle(FStyle) && !HasOption(tbNoAutoMargins)) {
        // The painter's content rectangle (its step 5), without drawing.
        const TBtnFrameDesc d = FrameDesc();
        const TFrameShading sh = FrameShading(d);
        // When the shading reports nothing to draw, the whole client area stays as content.
        if (!sh.Skip) {
            // The corners are fitted on a rectangle one unit further in than the border; that unit
            // is given back on every side afterwards.
            const float in = sh.U + float(FrameBorder(d, sh).D);
            const TRectF inset{sh.Frame.Left + in, sh.Frame.Top + in, sh.Frame.Right - in, sh.Frame.Bottom - in};
            const TRectF c = FrameContentRect(d.Corners, inset);
            r = {c.Left - sh.U, c.Top - sh.U, c.Right + sh.U, c.Bottom + sh.U};
        }
    }
    // Both opposite edges move together, so the content shifts without changing size. The integer
    // division gives 1 pixel down for a line width of 1 or 2, and 2 for 3; the sideways step stays
    // at 1 pixel at any scale.
    if (HasOption(tbShowPressed) && FDown) {
        const int32_t u = Metrics().LineWidth;
        const float dy = float((u + 1) / 2);
        const bool right = IsClassic(FStyle) || FStyle == FS_DistinctArrow || FStyle == FS_ColorBtn || FStyle == FS_Pad2Color;
        r.Top += dy;
        r.Bottom += dy;
        if (right) {
            r.Left += 1;
            r.Right += 1;
        }
    }
    return RoundRect(r);
}

void TCustomQuickBtn::PaintClassic(gfx::TDIB& dib, TRectF& content) {
    platform::TRect r{0, 0, Width(), Height()};
    const int32_t b = BorderWidth();
    if (b > 0) {
        const TColor back = Parent() ? Parent()->Color() : Color();
        TQuickBorderStyle style = BorderStyleFromEx(FBorderStyleEx);
        // A positive width with no usable style still needs a border, so the width decides: 1
        // gives a single line, anything wider a double one.
        if (style == bsUnknown || style == TQuickBorderStyle::bsNone) style = b == 1 ? bsSingle : bsDouble;
        // The bevel is shaded from the parent's colour, not the button's, because the border sits
        // against the parent's surface.
        DrawClassicBorder(dib, r, style, BevelColoursOf(back, 86));
        r = r.Inflated(-b, -b);
    }
    // These two styles get the border at most and no face, so what is already on the canvas stays
    // visible.
    if (FStyle != FS_Bitmap && FStyle != FS_Transparent)
        DrawClassicFace(dib, r, FStyle, Color(), FDown, double(FEffectLevel) / FXFull, Metrics().LineWidth);
    content = {float(r.Left), float(r.Top), float(r.Right), float(r.Bottom)};
}

void TCustomQuickBtn::Paint() {
    gfx::TDIB* target = QuickCanvas().TargetDIB();
    // Without a canvas nothing runs, OnPaint included.
    if (!target) return;
    gfx::TDIB& dib = *target;
    TRectF content{0, 0, float(Width()), float(Height())};
    if (IsClassic(FStyle)) {
        PaintClassic(dib, content);
    } else if (IsVectorFrameStyle(FStyle)) {
        TBtnFrameDesc d = FrameDesc();
        DrawBtnFrame(d, dib);
        if (!HasOption(tbNoAutoMargins)) content = d.Rect;
    }
    if (FStyle == FS_Bitmap) {
        // The bitmap style is its glyph alone.
        DrawGlyph(content);
        if (OnPaint) OnPaint(*this);
        return;
    }
    // Replaces the rectangle left by the frame step, since this one also carries the pressed
    // shift. The bitmap style has already returned, so its glyph does not move when pressed.
    content = ContentRect();
    // Must come before the glyph and the caption: it shortens the content by reference, and both
    // are placed in what remains.
    PaintArrow(dib, content);
    // The glyph's place by TextAlign, inset by Spacing; the caption beside it.
    const TRectF inner{content.Left + FSpacing, content.Top + FSpacing, content.Right - FSpacing,
                       content.Bottom - FSpacing};
    const platform::TPoint size = GlyphExtent();
    const bool hasGlyph = size.X > 0 && size.Y > 0;
    TRectF glyph{};
    if (hasGlyph) {
        const float gw = float(size.X), gh = float(size.Y);
        // Rounded down to a whole pixel so that an odd remainder does not put the bitmap between
        // two pixels.
        const float midY = std::floor((inner.Top + inner.Bottom - gh) / 2);
        const float midX = std::floor((inner.Left + inner.Right - gw) / 2);
        float x = midX, y = midY;
        const bool caption = !Caption().empty();
        switch (FTextAlign) {
        case ttaLeft:
        case ttaBitmapLeft: x = inner.Left; break;
        case ttaRight:
        case ttaBitmapRight: x = inner.Right - gw; break;
        case ttaTop:
            y = inner.Top;
            break;
        case ttaBottom:
            y = inner.Bottom - gh;
            break;
        // Unlike ttaTop, which pins the glyph to the edge in any case, the bitmap alignments
        // centre it when there is no caption to make room for.
        case ttaBitmapTop: y = caption ? inner.Top : midY; break;
        case ttaBitmapBottom: y = caption ? inner.Bottom - gh : midY; break;
        case ttaCenter:
            if (caption) {
                const float textW = float(QuickFont().MeasureText(Caption(), gfx::tfSingleLine).Width);
                // Glyph, gap and text are centred as one group. With an inner width of 100, a 16
                // pixel glyph, spacing 2 and text of 40, the glyph starts at 21 and the text at
                // 39, leaving 21 on both sides. Text of 120 would give -19, so the next line holds
                // the glyph at the left edge.
                x = std::floor((inner.Left + inner.Right - gw - FSpacing - textW) / 2);
                x = std::max(x, inner.Left);
            }
            break;
        }
        glyph = {x, y, x + gw, y + gh};
        DrawGlyph(glyph);
    }
    PaintCaption(dib, content, glyph, hasGlyph);
    if (OnPaint) OnPaint(*this);
}

platform::TPoint TCustomQuickBtn::GlyphExtent() { return {FGlyphWidth, FGlyphHeight}; }

void TCustomQuickBtn::PaintCaption(gfx::TDIB& dib, const TRectF& content, const TRectF& glyph, bool hasGlyph) {
    // An assigned handler runs even for an empty caption, since it may draw something of its own.
    if (Caption().empty() && !OnPaintCaption) return;
    TRectF r{content.Left + FSpacing, content.Top, content.Right - FSpacing, content.Bottom};
    // With tbTextFillWidth the caption keeps the full width and may run across the glyph.
    if (hasGlyph && !HasOption(tbTextFillWidth)) {
        switch (FTextAlign) {
        case ttaLeft:
        case ttaBitmapLeft:
        case ttaCenter: r.Left = glyph.Right + FSpacing; break;
        case ttaRight:
        case ttaBitmapRight: r.Right = glyph.Left - FSpacing; break;
        case ttaTop:
        case ttaBitmapTop: r.Top = glyph.Bottom; break;
        case ttaBottom:
        case ttaBitmapBottom: r.Bottom = glyph.Top; break;
        }
    }
    // Only alignments with the glyph beside the text qualify; with the glyph above or below, its
    // height would put the caption on top of it.
    if (hasGlyph && HasOption(tbTextCenterGlyph) && FTextAlign != ttaTop && FTextAlign != ttaBottom &&
        FTextAlign != ttaBitmapTop && FTextAlign != ttaBitmapBottom) {
        r.Top = glyph.Top;
        r.Bottom = glyph.Bottom;
    }
    const TColor colour = CaptionColour();
    if (OnPaintCaption) {
        OnPaintCaption(*this, r, colour);
        return;
    }
    gfx::TTextFlags flags = gfx::tfSingleLine;
    flags |= HasOption(tbTextCenterUpper) ? gfx::tfVCenterUpper : gfx::tfVCenter;
    // A one-character caption is a pictogram: it is never shortened to an ellipsis.
    if (Caption().size() > 1) flags |= HasOption(tbTextMidEllipsis) ? gfx::tfPathEllipsis : gfx::tfEndEllipsis;
    switch (FTextAlign) {
    case ttaLeft:
    case ttaBitmapLeft: flags |= hasGlyph ? gfx::tfLeft : gfx::tfLeft; break;
    case ttaRight: flags |= gfx::tfRight; break;
    case ttaBitmapRight: flags |= gfx::tfLeft; break;
    default: flags |= gfx::tfCenter; break;
    }
    // Paint has already centred the pair, so the text must start right after the glyph. In the
    // example there, centring 40 pixels of text again in the remaining 61 would open a gap of
    // about 10.
    if (FTextAlign == ttaCenter && hasGlyph) flags = (flags & ~gfx::tfHAlignMask) | gfx::tfLeft;
    gfx::TQuickFont& font = QuickFont();
    const bool disabled = !Enabled() || ShowDisabled();
    gfx::TRectD box{r.Left, r.Top, r.Right, r.Bottom};
    if (disabled && IsClassic(FStyle)) {
        // Engraved in the face: a raised copy of the face colour a little down and right,
        // under a lowered one.
        const TColor face = Opaque(Color());
        const int32_t lum = int32_t(gfx::Luminance(face));
        // Grows with the line width, so the engraving stays visible when scaled: about 0.83 pixels
        // for a width of 1 and 1.33 for 2.
        const double off = 1.0 / 3 + 0.5 * Metrics().LineWidth;
        gfx::TRectD lifted{box.Left + off, box.Top + off, box.Right + off, box.Bottom + off};
        // The lifted copy goes first so that the darker text covers it and leaves just a rim. A
        // face luminance of 192 gives shifts of +45 and -72.
        dib.DrawTextF(font, Caption(), lifted, flags, gfx::ToPixelColour(gfx::ShiftColour(face, lum * 60 / 256)), 256);
        dib.DrawTextF(font, Caption(), box, flags, gfx::ToPixelColour(gfx::ShiftColour(face, -lum * 96 / 256)), 256);
        return;
    }
    dib.DrawTextF(font, Caption(), box, flags, gfx::ToPixelColour(colour), disabled ? 100 : 256);
}

// The drop-down arrow at the right end of the content; the content ends before it.
void TCustomQuickBtn::PaintArrow(gfx::TDIB& dib, TRectF& content) {
    if (!HasOption(tbDownArrow)) return;
    const gfx::TDispMetrics& m = Metrics();
    const bool disabled = !Enabled() || ShowDisabled();
    const double level = double(FEffectLevel) / FXFull;
    const TColor colour = CaptionColour();
    gfx::TVectorRenderer& r = dib.Renderer();
    if (IsClassic(FStyle)) {
        const double size = m.ScaleF(Height() >= m.ScaleF(24) ? 8.0f : 6.0f);
        const double x = content.Right - FSpacing - size / 2;
        const double y = (content.Top + content.Bottom) / 2;
        FillChevron(r, x, y, size, ChevronDown, 0, gfx::ToPixelColour(colour, disabled ? 112 : 255));
        // Spacing is kept on both sides of the arrow: with the right edge at 100, spacing 2 and
        // size 8, the centre is at 94 and the content ends at 88. The classic arrow neither turns
        // nor reacts to the flash.
        content.Right = float(x - size / 2 - FSpacing);
        return;
    }
    const double fontHeight = QuickFont().Height();
    // The arrow shrinks by up to a tenth as the effect rises. The content's new right edge is
    // derived from this size, so the caption area widens slightly with it.
    const double size = std::min(fontHeight + 1, double(m.ScaleF(9))) * (1 - 0.1 * level);
    const bool animate = gfx::SharedSettings().FancyAnimations >= 1 && FTextAlign != ttaBitmapTop;
    double angle = ChevronDown;
    // Otherwise the arrow keeps pointing down whatever the popup side; the turn follows the effect
    // level, so it reverses as the effect falls.
    if (animate) {
        if (FPopupAlign == Popup_Right)
            angle = ChevronDown + level * ChevronUp;
        else if (FPopupAlign == Popup_Top)
            angle = level * ChevronUp;
        else
            angle = -level * ChevronUp;
    }
    // The flash falls from 1 to 0, and this is 0 at both ends and largest at 0.5 (half of the
    // scaled 3.3), so the arrow moves out and back once per press.
    const double push = (0.5 - std::fabs(FPressFlash - 0.5)) * m.ScaleF(3.3f);
    const double boxRight = content.Right - FSpacing;
    double x = boxRight - size / 2;
    double y = std::floor((content.Top + content.Bottom) / 2) + 0.5;
    if (FPopupAlign == Popup_Right)
        x += push;
    else
        y += push;
    // Runs from 112 at rest to 244 at the full level. Multiplying before dividing keeps the steps
    // in between, which integer division would otherwise lose.
    const int32_t alpha = disabled ? 112 : 112 + FEffectLevel * 132 / FXFull;
    StrokeChevron(r, x, y, size, angle, std::max(1.0, 1.35 * m.LineWidthF), gfx::ToPixelColour(colour, uint32_t(alpha)));
    content.Right = float(boxRight - size - FSpacing);
}

// The glyph cell for the state; FX_Blend cross-fades the normal and down cells by the effect
// level, FX_HRasterBlend reveals the down cell line by line.
void TCustomQuickBtn::DrawGlyph(const TRectF& rect) {
    gfx::TDIB* target = QuickCanvas().TargetDIB();
    const gfx::TDIBmp* strip = GlyphStrip();
    if (!target || !strip || strip->Empty()) return;
    const int32_t x = platform::RoundHalfEven(rect.Left), y = platform::RoundHalfEven(rect.Top);
    const bool disabled = !Enabled() || ShowDisabled();
    int32_t cell = FKVIndex;
    // A disabled button without a cell of its own falls through to the down or hover cell.
    if (disabled && DisabledGlyphOffset() > 0)
        cell += DisabledGlyphOffset();
    else if (FDown && FFXType != FX_Blend && FFXType != FX_HRasterBlend)
        cell += DownGlyphOffset();
    else if (FHovered && HoverGlyphOffset() > 0 && FFXType != FX_Blend)
        cell += HoverGlyphOffset();
    const platform::TRect src = strip->CellRect(cell);
    strip->BlendTo(*target, x, y, src, 256);
    if (disabled || (FFXType != FX_Blend && FFXType != FX_HRasterBlend) || DownGlyphOffset() == 0) return;
    const platform::TRect down = strip->CellRect(FKVIndex + DownGlyphOffset());
    // 12288 / 48 is 256, full opacity; a level below 48 gives 0 and ends both effects early.
    const int32_t opacity = FEffectLevel / 48;
    if (opacity <= 0) return;
    if (FFXType == FX_Blend) {
        strip->BlendTo(*target, x, y, down, std::min(opacity, 256));
        return;
    }
    // Line by line: exp(sin(v) x ln 3) - 1 over the rows, scaled by the level.
    const int32_t rows = down.Height();
    for (int32_t row = 0; row < rows; ++row) {
        // Spreads the rows from -pi/2 at the top to +pi/2 at the bottom; the max avoids dividing
        // by zero for a one-row cell.
        const double v = 3.14159265358979 * (double(row) / std::max(1, rows - 1) - 0.5);
        const double shape = std::exp(std::sin(v) * std::log(3.0)) - 1; // 0 .. 2
        // The shape is about -0.67 in the first row, 0 in the middle and 2 in the last, so the
        // reveal runs downwards. The top row is opaque from a third of the full level and the
        // middle from half; the last row only begins at half and is complete at the top level.
        const double a = std::clamp(double(FEffectLevel) / FXFull * 2 - shape / 2, 0.0, 1.0);
        const int32_t alpha = platform::RoundHalfEven(256 * a);
        if (alpha > 0) strip->BlendTo(*target, x, y + row, {down.Left, down.Top + row, down.Right, down.Top + row + 1}, alpha);
    }
}

} // namespace quillon::toolkit::controls
