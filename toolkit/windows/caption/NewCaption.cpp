#include "toolkit/windows/caption/NewCaption.h"

#include <cmath>

#include "platform/system/Rounding.h"
#include "platform/window/Messages.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowManager.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/windows/forms/UnpaintedWPForm.h"

namespace quillon::toolkit::windows {

using namespace platform;

namespace {

int32_t ScaleWhole(int32_t v, int32_t m, int32_t d) { return static_cast<int32_t>(int64_t(v) * m / d); }

} // namespace

TNewCaption::TNewCaption(TComponent* owner) : TQuickCustomControl(owner) {
    SetQuickFlags(QuickFlags() | gfx::qfNoFlicker | gfx::qfDIBOnly);
    SetBounds(0, 0, Width(), 20);
    SetAlign(alTop);
    if (auto* form = dynamic_cast<TForm*>(owner)) SetCaption(form->Caption());
    QuickFont().SetName("P_TitleBar");
    if (auto* form = dynamic_cast<TUnpaintedWPForm*>(owner)) form->SetCaptionBar(this);
    UpdateColours();
}

TForm* TNewCaption::OwnerForm() const {
    if (auto* form = dynamic_cast<TForm*>(Owner())) return form;
    return GetParentForm(const_cast<TNewCaption*>(this), false);
}

// Colours and activation.

TColor TNewCaption::Blend(TColor a, TColor b, int32_t t) { return gfx::BlendColour(a, b, t); }

void TNewCaption::SetActivation(double level) {
    FActivation = level;
    if (FStyle == CS_Sober) {
        SetPaintAlpha(RoundHalfEven(std::fabs(level) * 128) + 128);
        if (HasOption(NC_NoTextAnim)) return;
    } else {
        const int32_t t = RoundHalfEven(level * 256);
        if (FStyle == CS_Normal) SetColor(Blend(FActiveColor, FInactiveColor, t));
        QuickFont().SetColor(ColorValue(Blend(FTextActiveColor, FTextInactiveColor, t)));
    }
    Invalidate();
}

void TNewCaption::UpdateColours() {
    if (FStyle == CS_Sober) {
        QuickFont().SetColor(ColorValue(FTextActiveColor));
        return;
    }
    const TForm* form = OwnerForm();
    SetActivation(form && form->Active() ? 1 : 0);
}

void TNewCaption::SetActiveColor(TColor value) {
    FActiveColor = value;
    UpdateColours();
}

void TNewCaption::SetInactiveColor(TColor value) {
    FInactiveColor = value;
    UpdateColours();
}

void TNewCaption::SetTextActiveColor(TColor value) {
    FTextActiveColor = value;
    UpdateColours();
}

void TNewCaption::SetTextInactiveColor(TColor value) {
    FTextInactiveColor = value;
    UpdateColours();
}

void TNewCaption::SetOptions(TNewCaptionOptions value) {
    if (value == FOptions) return;
    FOptions = value;
    Invalidate();
}

void TNewCaption::SetStyle(TNewCaptionStyle value) {
    if (value == FStyle) return;
    const bool wasSober = FStyle == CS_Sober;
    FStyle = value;
    if (value == CS_Sober) {
        if (const TForm* form = OwnerForm()) FActiveColor = FInactiveColor = form->Color();
    } else if (wasSober) {
        // The opacity belongs to the sober style alone.
        SetPaintAlpha(256);
    }
    // Only the normal style covers its rectangle.
    SetQuickFlag(gfx::qfTransparent, value != CS_Normal);
    UpdateColours();
    Invalidate();
}

// Geometry.

void TNewCaption::SetTextLeft(int32_t value) {
    if (value == FTextLeft) return;
    FTextLeft = value;
    Invalidate();
}

void TNewCaption::SetTextTop(int32_t value) {
    if (value == FTextTop) return;
    FTextTop = value;
    Invalidate();
}

void TNewCaption::SetTextRightGap(int32_t value) {
    if (value == FTextRightGap) return;
    FTextRightGap = value;
    Invalidate();
}

gfx::TRectD TNewCaption::TitleRect() {
    const int32_t bottom = (FTextTop + Height()) | 1;
    gfx::TRectD r{double(FTextLeft), double(FTextTop), double(Width() - FTextRightGap), double(bottom)};
    if ((FStyle == CS_Sober || FStyle == CS_SoberAlt) && !HasOption(NC_NoTextAnim)) {
        const double slide = (FActivation - 1) * QuickFont().Height() * TitleSlide;
        r.Left += slide;
        r.Right += slide;
    }
    return r;
}

TRect TNewCaption::TitleBand() {
    // A sober title slides left of TextLeft while the form is inactive: the band follows it,
    // or the start of the old title would stay on the screen.
    const double left = std::fmin(double(FTextLeft), TitleRect().Left);
    return {static_cast<int32_t>(std::floor(left)) - 1, 0, Width() - FTextRightGap + 1, Height()};
}

void TNewCaption::ChangeScale(int32_t m, int32_t d) {
    if (d != 0 && m != d) {
        FTextLeft = ScaleWhole(FTextLeft, m, d);
        FTextTop = ScaleWhole(FTextTop, m, d);
        FTextRightGap = ScaleWhole(FTextRightGap, m, d);
    }
    TQuickCustomControl::ChangeScale(m, d);
}

// Loading.

void TNewCaption::Loaded() {
    if (QuickFont().Name().empty()) {
        QuickFont().SetName("P_TitleBar");
        SetParentFont(false);
    }
    TQuickCustomControl::Loaded();
    // Touch: pan and two-finger tap, no gesture options, press-and-hold.
    SetTabletOptions(toPressAndHold);
    UpdateColours();
}

// Painting.

void TNewCaption::Paint() {
    gfx::TDIB* target = QuickCanvas().TargetDIB();
    if (!target) return;
    if (FStyle != CS_OwnerDraw) {
        if (FStyle == CS_Normal) target->FillRect({0, 0, Width(), Height()}, gfx::ToPixelColour(Color()));
        if (!Caption().empty()) {
            gfx::TQuickFont& font = QuickFont();
            gfx::TRectD title = TitleRect();
            target->DrawTextF(font, Caption(), title, TitleFlags, font.ColorARGB(), TitleAlpha);
        }
    }
    if (OnPaint) OnPaint(*this, *target);
}

void TNewCaption::WndProc(TMessage& m) {
    switch (m.Msg) {
    case CM_TEXTCHANGED:
        // The framework's handling would repaint the whole control: only the window's text
        // is taken from it.
        if (HandleAllocated()) WindowManager().SetText(HandleIfAllocated(), Caption());
        if (Showing() && Parent() && Parent()->Visible())
            InvalidateRect(TitleBand());
        else
            Invalidate();
        return;
    case CM_FONTCHANGED:
        TQuickCustomControl::WndProc(m);
        Invalidate();
        return;
    default: TQuickCustomControl::WndProc(m); return;
    }
}

// Mouse.

void TNewCaption::ToggleMaximized(TForm& form) {
    if (auto* toolkitForm = dynamic_cast<TCustomWPForm*>(&form)) {
        const TMinMax& limits = toolkitForm->MinMax();
        if (limits.Max.X < TMinMax::Unlimited || limits.Max.Y < TMinMax::Unlimited) return;
        toolkitForm->SetMaximized(!toolkitForm->Maximized());
        return;
    }
    form.SetWindowState(form.WindowState() == wsMaximized ? wsNormal : wsMaximized);
}

void TNewCaption::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    TQuickCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    TForm* form = OwnerForm();
    if (!form) return;
    if (shift & ssDouble) {
        ToggleMaximized(*form);
        return;
    }
    if (!FEasyMove) return;
    if (auto* toolkitForm = dynamic_cast<TCustomWPForm*>(form)) {
        toolkitForm->StartMove();
        return;
    }
    if (form->WindowState() == wsMaximized) return;
    FFollowing = true;
    FFollowFrom = Screen().CursorPos();
    FFollowStart = {form->Left(), form->Top()};
}

void TNewCaption::MouseMove(TShiftState shift, int32_t x, int32_t y) {
    TQuickCustomControl::MouseMove(shift, x, y);
    if (!FFollowing) return;
    TForm* form = OwnerForm();
    if (!form) return;
    const TPoint d = Screen().CursorPos() - FFollowFrom;
    form->SetBounds(FFollowStart.X + d.X, FFollowStart.Y + d.Y, form->Width(), form->Height());
}

void TNewCaption::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    if (button == mbLeft) FFollowing = false;
    TQuickCustomControl::MouseUp(button, shift, x, y);
}

void TNewCaption::CaptureLost() {
    FFollowing = false;
    TQuickCustomControl::CaptureLost();
}

} // namespace quillon::toolkit::windows
