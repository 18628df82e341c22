/*
 * Turns an integer into a caption, lets the user change it by stepping or typing, and paints it
 * with a frame and two chevrons. Steps and typed digits both go through SetValueEx, which lets the
 * base class take the value and then rebuilds the caption with RefreshText; Paint draws that
 * caption and makes no text itself. FTyped gathers the digits of one press and is emptied by
 * MouseDown and SetPressed. FSlantOffset is worked out on a font change and read when painting.
 */
#include "toolkit/controls/digits/VectorDigiWheel.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "platform/system/Rounding.h"
#include "platform/window/Screen.h"
#include "platform/window/WinControl.h"
#include "toolkit/controls/frames/BtnFramePainter.h"
#include "toolkit/controls/frames/Chevron.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::toolkit::controls {

using platform::TColor;
using platform::TMessage;
using gfx::TRectF;

TVectorDigiWheel::TVectorDigiWheel(platform::TComponent* owner) : TCustomWheel(owner) {
    SetCursor(platform::crSizeNS);
    // A digit wheel steps from its edges whether it was loaded or made in code.
    SetOptions(Options() | wwIncMode);
    // OnGetText cannot be assigned yet, so this first caption is the plain number or the null
    // sign.
    RefreshText();
}

// Properties.

void TVectorDigiWheel::SetNullValue(int32_t value) {
    if (value == FNullValue) return;
    FNullValue = value;
    // The caption may have to switch between sign and number although the value stays. With
    // Value() at -1, moving the null value from -1 to 0 turns the dots into "-1".
    RefreshText();
}

void TVectorDigiWheel::SetStyle(TVectorDigiWheelStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Invalidate();
}

void TVectorDigiWheel::SetArrowStyle(TVectorDigiWheelArrowStyle value) {
    if (value == FArrowStyle) return;
    FArrowStyle = value;
    Invalidate();
}

void TVectorDigiWheel::SetBorderStyleEx(TQuickBorderStyleEx value) {
    if (value == FBorderStyleEx) return;
    FBorderStyleEx = value;
    Invalidate();
}

void TVectorDigiWheel::SetTextAlign(TTextAlign value) {
    if (value == FTextAlign) return;
    FTextAlign = value;
    Invalidate();
}

void TVectorDigiWheel::SetArrowGutter(int32_t value) {
    // Clamped before the comparison, so a negative width counts as 0 and causes no repaint when
    // the gutter is 0 already.
    value = std::max(0, value);
    if (value == FArrowGutter) return;
    FArrowGutter = value;
    Invalidate();
}

void TVectorDigiWheel::SetVectorOptions(TVectorDigiOptions value) {
    if (value == FVectorOptions) return;
    FVectorOptions = value;
    Invalidate();
}

void TVectorDigiWheel::SetCorner(int32_t index, TBtnCornerStyle value) {
    // The range test must stay in front: it keeps a bad index from reaching the array, and such a
    // call is ignored.
    if (index < 0 || index > 3 || FCorners[size_t(index)] == value) return;
    FCorners[size_t(index)] = value;
    Invalidate();
}

void TVectorDigiWheel::SetAllCorners(TBtnCornerStyle value) {
    for (int32_t i = 0; i < 4; ++i) SetCorner(i, value);
}

// The value and its text.

void TVectorDigiWheel::RefreshText() {
    // OnGetText runs last and gets the finished text by reference, so it can replace the null sign
    // as well as a number. Its result becomes the caption, which Paint draws for any value but the
    // null one.
    std::u16string text;
    if (Value() == FNullValue) {
        text.assign(1, NullCaption);
    } else {
        for (char c : std::to_string(Value())) text.push_back(char16_t(c));
    }
    if (OnGetText) OnGetText(*this, Value(), text);
    SetCaption(text);
    Invalidate();
}

void TVectorDigiWheel::SetValueEx(int32_t value, bool notify) {
    // The base class goes first because RefreshText reads Value(), not the argument, and so shows
    // what the base class really stored.
    TCustomWheel::SetValueEx(value, notify);
    RefreshText();
}

void TVectorDigiWheel::SetPressed(bool pressed) {
    // With wwNoPress the call ends here and FTyped is left alone, which is why MouseDown empties
    // it too.
    if (pressed == Pressed() || HasOption(wwNoPress)) return;
    TCustomWheel::SetPressed(pressed);
    Invalidate();
    FTyped.clear();
}

int32_t TVectorDigiWheel::RepeatInterval(bool first) { return first ? 240 : 60; }

void TVectorDigiWheel::StepBy(int32_t steps) {
    if (steps == 0) return;
    const int32_t n = std::abs(steps);
    // Less than a notch still moves by one, so small steps are not lost; larger ones divide and
    // drop the remainder. With NotchSteps at 8, 4 steps give 1, 16 give 2 and 20 give 2.
    const int64_t by = n < NotchSteps ? 1 : n / NotchSteps;
    // The sum is made in 64 bits so that a step up from INT32_MAX stays there after the clamp
    // instead of overflowing.
    const int64_t target = int64_t(Value()) + (steps < 0 ? -by : by);
    SetValueEx(int32_t(std::clamp<int64_t>(target, INT32_MIN, INT32_MAX)), true);
}

// 0.0275 of the font's size counted in half points (1.5 x the pixel height): for the 18-pixel
// digit font dots 1.5 pixels wide, 5 apart, as heavy as the digits' strokes. Counted in whole
// points the dots would be under a pixel wide and all but vanish at 96 PPI.
double TVectorDigiWheel::NullDotHalfSize(gfx::TQuickFont& font) { return 0.0275 * 2 * font.Size(); }

// Typing.

void TVectorDigiWheel::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) {
    // Each press starts a new number, with or without a pressed look.
    FTyped.clear();
    TCustomWheel::MouseDown(button, shift, x, y);
}

// Reads the whole string again after each digit, so typing 1, 2, 5 in one press sets 1, then 12,
// then 125. Leading zeros do no harm: "007" gives 7. The caller passes '0' to '9' only, which
// makes the narrowing to char lossless.
void TVectorDigiWheel::TypeDigit(char16_t digit) {
    FTyped.push_back(digit);
    std::string digits(FTyped.begin(), FTyped.end());
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number too large for int32_t, such as 99999999999, fails here and gives DefaultValue().
    // The digits stay in FTyped, so further ones in the same press fail too.
    if (error != std::errc() || end != digits.data() + digits.size()) value = DefaultValue();
    SetValueEx(value, true);
}

// Loading and scaling.

void TVectorDigiWheel::Loaded() {
    TCustomWheel::Loaded();
    // At design time the cursor is left as it is.
    if (!(ComponentState() & platform::csDesigning)) SetCursor(LoadedCursor);
    // Loading may have replaced the options set in the constructor, so the flag is added again.
    SetOptions(Options() | wwIncMode);
    RefreshText();
}

void TVectorDigiWheel::ChangeScale(int32_t m, int32_t d) {
    TCustomWheel::ChangeScale(m, d);
    // The gutter is kept in device pixels and follows the scale: 9 at 192/96 becomes 18. The test
    // on d keeps a zero divisor away from MulDiv.
    if (d != 0 && m != d) FArrowGutter = platform::MulDiv(FArrowGutter, m, d);
}

void TVectorDigiWheel::WndProc(TMessage& m) {
    switch (m.Msg) {
    case platform::CM_DIALOGCHAR: {
        const auto ch = static_cast<char16_t>(m.WParam);
        // Digits are taken only while the wheel is in a state above wsIdle. Result 1 marks the
        // message as handled, and the base class does not see it; any other character goes on to
        // the base class.
        if (InteractionState() > wsIdle && ch >= u'0' && ch <= u'9') {
            TypeDigit(ch);
            m.Result = 1;
            return;
        }
        TCustomWheel::WndProc(m);
        return;
    }
    case platform::CM_FONTCHANGED:
        // The base class handles the change first, so the slant is read from the font as it stands
        // afterwards. Without a named font the offset is 0.
        TCustomWheel::WndProc(m);
        FSlantOffset = HasQuickFont() && !QuickFont().Name().empty() ? float(QuickFont().ItalicOffset()) : 0.0f;
        Invalidate();
        return;
    default: TCustomWheel::WndProc(m); return;
    }
}

// Painting.

gfx::TTextFlags TVectorDigiWheel::TextFlags() const {
    gfx::TTextFlags f = gfx::tfSingleLine;
    f |= (FVectorOptions & vdVCenterUpper) ? gfx::tfVCenterUpper : gfx::tfVCenter;
    if (FTextAlign == ttaRight)
        f |= gfx::tfRight;
    else if (FTextAlign == ttaCenter)
        f |= gfx::tfCenter;
    return f;
}

void TVectorDigiWheel::Paint() {
    gfx::TDIB* target = QuickCanvas().TargetDIB();
    if (!target) return;
    gfx::TDIB& dib = *target;
    const gfx::TDispMetrics& metrics = Metrics();
    const double u = metrics.LineWidthF;
    // The bound matters below, where the level scales positions, colours and widths.
    const double level = std::clamp(double(EffectLevel()), 0.0, 1.0);
    gfx::TQuickFont& font = QuickFont();
    const TColor fontColour = gfx::FromPixelColour(font.ColorARGB());

    // The frame, and the text rectangle inside it.
    TRectF text{0, 0, float(Width()), float(Height())};
    if (FStyle != VDWS_Transparent) {
        TColor colour = Color();
        if (Pressed())
            colour = gfx::ShiftColour(colour, gfx::Luminance(fontColour) < gfx::Luminance(colour) ? 20 : -16);
        TBtnFrameDesc frame;
        frame.Color = colour;
        frame.BackColor = Parent() ? Parent()->Color() : Color();
        frame.Level = Pressed() ? 1.0f : 0.0f;
        frame.Glow = FStyle == VDWS_Simple ? 0.0f : float(level);
        frame.Rect = text;
        frame.Corners = FCorners;
        frame.Style = FS_DigiWheel;
        frame.BorderStyleEx = FBorderStyleEx;
        frame.Metrics = &metrics;
        DrawBtnFrame(frame, dib);
        // DrawBtnFrame has replaced the rectangle with the content area, and everything below is
        // laid out inside it. A transparent wheel skips this and keeps the full client area.
        text = frame.Rect;
    }

    // The arrow strip and its chevrons.
    if (FArrowStyle != VDWA_None) {
        const TRectF inner{float(text.Left + u), float(text.Top + u), float(text.Right - u), float(text.Bottom - u)};
        const double w = FArrowGutter;
        double stripLeft;
        if (FTextAlign == ttaLeft) {
            stripLeft = inner.Left;
            text.Left = float(inner.Left + w);
        } else {
            stripLeft = inner.Right - w;
            // Centred text may run 3 scaled pixels into the strip.
            text.Right = float(stripLeft + (FTextAlign == ttaCenter ? metrics.ScaleF(3) : 0.0f));
        }
        const double d = double(inner.Bottom) - inner.Top;
        const double x = stripLeft + (w - 1) / 2 + 0.5;
        // Distance of each chevron from its edge; it shrinks as the level rises, so the two part.
        // For d = 18 it goes from 6 at level 0 to 6 - 3 = 3 at level 1.
        const double reach = platform::RoundHalfEven(d / 3) - level * platform::RoundHalfEven(0.15 * d);
        const double upper = inner.Top + reach + 0.5, lower = inner.Bottom - reach - 0.5;
        const int32_t lower30 = 30 + platform::RoundHalfEven(30 * level);
        const uint32_t colour = gfx::ToPixelColour(gfx::ShiftColour(fontColour, -lower30));
        gfx::TVectorRenderer& r = dib.Renderer();
        if (FArrowStyle == VDWA_Default) {
            FillChevron(r, x, upper, 0.6 * w, ChevronUp, 2 * level / 3, colour);
            FillChevron(r, x, lower, 0.6 * w, ChevronDown, 2 * level / 3, colour);
        } else {
            // The stroke grows from 0.6 to 1 line width but is never thinner than 0.8 pixels: with
            // u = 1 it stays at 0.8 up to level 0.5.
            const double width = std::max(u * (0.4 * level + 0.6), 0.8);
            const double turn = level * ChevronUp;
            StrokeChevron(r, x, upper, 0.4 * w, ChevronRight + turn, width, colour);
            StrokeChevron(r, x, lower, 0.4 * w, ChevronLeft + turn, width, colour);
        }
    } else {
        text.Left += metrics.ScaleF(3);
        text.Right -= metrics.ScaleF(3);
    }

    // The text's place: the font's slant, and a nudge away from the arrows as the effect rises.
    double shift = FSlantOffset;
    if (level > 0) shift += (FTextAlign == ttaRight ? -0.4 : 0.4) * u * level;
    text.Left = float(text.Left + shift);
    text.Right = float(text.Right + shift);

    // The handler takes the place of the dots and the caption only; frame and chevrons are already
    // drawn, and the rectangle includes the shift above.
    if (OnPaint) {
        OnPaint(*this, text);
        return;
    }
    if (Value() == FNullValue) {
        // Three round dots instead of "⋯", on the text rectangle's vertical centre.
        const double s = NullDotHalfSize(font);
        const double spacing = platform::RoundHalfEven(7 * s);
        const double cy = (double(text.Top) + text.Bottom) / 2;
        // Centre of the rightmost dot; the others follow to the left. With s = 0.74 the spacing is
        // 5, and the centres lie about 2, 7 and 12 pixels in from the edge.
        const double right = double(text.Right) - (s + 1.25);
        gfx::TVectorRenderer& r = dib.Renderer();
        r.BeginPath();
        for (int32_t i = 0; i < 3; ++i) r.AddEllipse(right - i * spacing, cy, s, s, 1);
        r.SetFillColour((font.ColorARGB() & 0x00FFFFFFu) | (148u << 24));
        r.Draw(gfx::rdFill);
        return;
    }
    gfx::TRectD box{text.Left, text.Top, text.Right, text.Bottom};
    dib.DrawTextF(font, Caption(), box, TextFlags(), font.ColorARGB(), 256);
}

} // namespace quillon::toolkit::controls
