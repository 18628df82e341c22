/*
 * Paints a form's background, top light and frame in colours that follow its animated levels.
 * Activation, sizing and showing lead to StartLevels, which registers AnimateLevels as an
 * animation task unless the levels are already at rest. Each run steps FLevels and invalidates
 * what depends on the changed level; Paint then reads the levels afresh. The task removes itself
 * once the goals are reached, so a later change of goal has to go through StartLevels again.
 */
#include "toolkit/windows/forms/VectorForm.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "platform/window/Messages.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/vector/GradientRamp.h"
#include "toolkit/gfx/vector/VectorRenderer.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/runtime/SharedSettings.h"
#include "toolkit/windows/forms/ResizeHitTest.h"

namespace quillon::toolkit::windows {

using namespace platform;
using gfx::TDIB;

namespace {

// The window's children that are vector forms, at any depth.
template <class F>
void ForEachChildVectorForm(TWinControl& parent, F&& f) {
    for (int32_t i = 0; i < parent.ControlCount(); ++i) {
        TWinControl* w = parent.Controls(i)->AsWinControl();
        if (!w) continue;
        if (auto* form = dynamic_cast<TVectorForm*>(w)) f(*form);
        // The search goes on inside a vector form too, so forms nested in one another are all
        // visited.
        ForEachChildVectorForm(*w, f);
    }
}

} // namespace

TVectorForm::TVectorForm(TComponent* owner) : TUnpaintedWPForm(owner) { SetQuickFlag(gfx::qfPerRectPaint, true); }

// The animation task holds a pointer to this form and must not outlive it.
TVectorForm::~TVectorForm() { gfx::RemoveAnimTasksOf(this); }

void TVectorForm::SetStyle(TVectorFormStyle style) {
    if (style == FStyle) return;
    FStyle = style;
    Invalidate();
}

// Colours.

int32_t TVectorForm::FrameWidth() const {
    // A zero top border also occurs in a normally shown window whose style has no border, so the
    // test does not depend on the window state.
    if (NCBorder().Top == 0 && HasOption(wpNoMaximizedBorder)) return 0;
    return Metrics().ThinLineWidth;
}

TColor TVectorForm::GetBackColor() {
    // An active form (level 1) shows Color unshifted; level 0.5 shifts it by 2 and level 0 by 4.
    return gfx::ShiftColour(Color(), -RoundHalfEven((FLevels.Activation - 1) * 4));
}

TColor TVectorForm::FrameColour(TColor b) {
    // The weights add up to 65536, so the sum is a brightness times 65536 and the shift is about
    // 76/256 of that brightness. White gives -75, a grey of 128 gives -38, and black stays as it
    // is.
    const int64_t weighted = 19595 * int64_t(gfx::RedOf(b)) + 38470 * int64_t(gfx::GreenOf(b)) + 7471 * int64_t(gfx::BlueOf(b));
    return gfx::ShiftColour(b, static_cast<int32_t>(-(76 * weighted) / (int64_t(1) << 24)));
}

TColor TVectorForm::GlowColour(TColor colour) {
    gfx::THSL hsl = gfx::ColourToHSL(colour);
    hsl.S = 0.7;
    // Only a floor: a lighter colour keeps its lightness, while a dark one is raised to 0.9 and
    // still glows in its own hue.
    hsl.L = std::max(hsl.L, 0.9);
    return gfx::HSLToColour(hsl);
}

TColor TVectorForm::SweepColour(TColor colour) {
    gfx::THSL hsl = gfx::ColourToHSL(colour);
    hsl.S = 0.8;
    hsl.L = std::max(hsl.L, 0.8);
    return gfx::HSLToColour(hsl);
}

// Focus levels.

TFocusGoals TVectorForm::Goals() const {
    return {IsActiveNow(), SizingNow(), !HasOption(wpNoFocusAnim), gfx::SharedSettings().FancyAnimations};
}

void TVectorForm::StartLevels() {
    // Without this test a task would be registered for nothing whenever the form is already where
    // its goals want it.
    if (FLevels.AtRest(Goals())) return;
    gfx::AddAnimTask(gfx::TAnimTask::Of<&TVectorForm::AnimateLevels>(this), HasOption(wpNoFocusAnim));
}

void TVectorForm::AnimateLevels() {
    // Taken once, so that the step and the test for rest below judge by the same goals.
    const TFocusGoals goals = Goals();
    const uint32_t changed = FLevels.Step(goals, gfx::AnimFrameTime(), &gfx::FadeFactor);
    // A change of activation repaints the whole form, which covers the frame as well; sizing and
    // sweep touch the frame alone.
    if (changed & flActivation) ActivationChanged();
    else if (changed) InvalidateFrameBands();
    if (FLevels.AtRest(goals)) gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TVectorForm::AnimateLevels>(this));
}

void TVectorForm::ActivationChanged() {
    Invalidate();
    if (TFormCaptionBar* bar = CaptionBar()) bar->SetActivation(FLevels.Activation);
    // Children are given the background of the current level, not the final one, so they keep pace
    // with the form during the glide.
    NotifyControls(CM_PARENTCOLORCHANGED, 1, static_cast<intptr_t>(ColorBits(GetBackColor())));
    if (OnFocusFX) OnFocusFX(*this);
}

void TVectorForm::FocusStateChanged() { StartLevels(); }

void TVectorForm::Activated(bool active) {
    // The message tells it first: the window manager's record of the active window may still
    // name the other window while it is sent.
    FActive = active;
    TUnpaintedWPForm::Activated(active);
    FocusStateChanged();
    // The window system activates top-level windows, so nested forms are told from here to compare
    // their levels with their goals again.
    ForEachChildVectorForm(*this, [](TVectorForm& child) { child.FocusStateChanged(); });
}

void TVectorForm::SizingChanged() { StartLevels(); }

bool TVectorForm::ShowsSizeGrip() const {
    if (Maximized() || (MinMax().WidthFixed() && MinMax().HeightFixed())) return false;
    const platform::TRect& nc = NCBorder();
    return nc.Left || nc.Top || nc.Right || nc.Bottom;
}

double TVectorForm::SizeGripLeg() const {
    // Zero or less when the border is no wider than the frame; PaintFrame then draws no grip.
    // Borders of 6 and a frame of 1 give 5, growing to 7.5 at full Sizing if the bottom right
    // corner was pressed last.
    double e = std::min(NCBorder().Right, NCBorder().Bottom) - FrameWidth();
    if (LastSizingZone() == HTBOTTOMRIGHT) e *= 1 + FLevels.Sizing / 2;
    return e;
}

void TVectorForm::InvalidateFrameBands() {
    const int32_t w = Width(), h = Height(), d = FrameWidth();
    int32_t far = d;
    // The grip reaches inwards past the thin frame, so the right and bottom bands take the width
    // of the resizing border.
    if (Resizable()) far = std::max({d, NCBorder().Right, NCBorder().Bottom});
    InvalidateRect({0, 0, w, d});
    InvalidateRect({0, 0, d, h});
    InvalidateRect({0, h - far, w, h});
    InvalidateRect({w - far, 0, w, h});
    // The size grip, at most 1.5 times its legs, stays within the two bands at the corner.
}

void TVectorForm::WndProc(TMessage& m) {
    if (m.Msg == CM_VISIBLECHANGED && Visible()) {
        TUnpaintedWPForm::WndProc(m);
        // A sweep still running is left to finish, so showing the form again does not make the
        // light jump back.
        if (gfx::SharedSettings().FancyAnimations > 2 && !Maximized() && !HasOption(wpNoBorderAnimOnShow) &&
            NCBorder().Top > 0 && !FLevels.SweepRunning())
            FLevels.RestartSweep();
        // Comes after the restart: the reset sweep is what keeps AtRest from ending the call
        // early.
        StartLevels();
        return;
    }
    TUnpaintedWPForm::WndProc(m);
}

// Painting.

void TVectorForm::Paint() {
    TDIB* target = QuickCanvas().TargetDIB();
    if (!target) return;
    TDIB& t = *target;
    const int32_t w = Width(), h = Height(), d = FrameWidth();
    const TColor back = GetBackColor();
    const platform::TRect inner{d, d, w - d, h - d};

    // 1. The background.
    t.FillRect(inner, gfx::ToPixelColour(back));

    // 2. The top light: a soft lightening below the middle of the top edge.
    if (FStyle == fsSober && d > 0 && (NCBorder().Top != 0 || Parent()) && inner.Width() > 0) {
        // The clip and the blend mode are put back afterwards, since the frame and OnPaint draw on
        // the same target.
        const platform::TRect saved = t.ClipRect();
        if (t.ClipTo({inner.Left, inner.Top, inner.Right, inner.Top + d})) {
            const gfx::TBlendMode mode = t.BlendMode();
            t.SetBlendMode(gfx::BlendAdd);
            const float radius = static_cast<float>(inner.Width());
            t.GlowEllipse((inner.Left + inner.Right) / 2.0f, static_cast<float>(inner.Top), radius,
                          static_cast<float>(Metrics().LineWidth) / radius, 0xFF0C0C0C, 1.0f, 1.0f);
            t.SetBlendMode(mode);
        }
        t.SetClipRect(saved);
    }

    // 3. The frame.
    if (d > 0 && !inner.Covers(t.ClipRect())) PaintFrame(t, back, d);

    // 4. The form's own painting.
    if (OnPaint) OnPaint(*this, t);
}

void TVectorForm::PaintFrame(TDIB& t, TColor back, int32_t d) {
    const int32_t w = Width(), h = Height();
    const TColor frame = FrameColour(back);
    // At rest a plain rectangle is enough; the renderer is used only while a gradient is needed.
    if (FLevels.Sizing == 0 && !FLevels.SweepRunning()) {
        t.FrameRect({0, 0, w, h}, gfx::ToPixelColour(frame), 256, d);
        return;
    }
    t.ResetRendererState();
    gfx::TVectorRenderer& r = t.Renderer();
    r.BeginPath();
    // The ring: the outline clockwise, the inset rectangle the other way round.
    r.MoveTo(0, 0);
    r.LineTo(w, 0);
    r.LineTo(w, h);
    r.LineTo(0, h);
    r.ClosePolygon();
    r.MoveTo(d, d);
    r.LineTo(d, h - d);
    r.LineTo(w - d, h - d);
    r.LineTo(w - d, d);
    r.ClosePolygon();
    if (ShowsSizeGrip()) {
        const double e = SizeGripLeg();
        if (e > 0) {
            // This triangle joins the ring's path and takes the same paint. It runs the way the
            // inset does, so the winding inside it is 1 - 1 - 1 = -1 and it is filled although it
            // lies in the hole.
            r.MoveTo(w - d - e, h - d);
            r.LineTo(w - d, h - d);
            r.LineTo(w - d, h - d - e);
            r.ClosePolygon();
        }
    }
    if (FLevels.Sizing > 0) {
        // The last zone is still known after the button is released, so the glow fades out where
        // it appeared.
        const intptr_t zone = LastSizingZone();
        const bool left = zone == HTLEFT || zone == HTTOPLEFT || zone == HTBOTTOMLEFT;
        const bool right = zone == HTRIGHT || zone == HTTOPRIGHT || zone == HTBOTTOMRIGHT;
        const bool top = zone == HTTOP || zone == HTTOPLEFT || zone == HTTOPRIGHT;
        const bool bottom = zone == HTBOTTOM || zone == HTBOTTOMLEFT || zone == HTBOTTOMRIGHT;
        // The centre sits on the pressed side or corner: HTTOP gives (w / 2, 0), HTBOTTOMRIGHT
        // gives (w, h).
        const double cx = left ? 0 : right ? w : w / 2.0;
        const double cy = top ? 0 : bottom ? h : h / 2.0;
        const bool corner = (left || right) && (top || bottom);
        // A height of 600 gives a radius of 700 from a corner and 400 from a side.
        const double radius = h * (corner ? 7.0 / 6.0 : 2.0 / 3.0);
        r.SetRadialGradient(cx, cy, radius, 0, h > 0 ? double(w) / h : 1, gfx::ptFill);
        // The weight runs from 0 to 256 with Sizing, so the glow grows and fades with the level
        // instead of switching.
        const TColor centre = gfx::BlendColour(GlowColour(Color()), frame, RoundHalfEven(FLevels.Sizing * 256));
        gfx::SetGradientRamp(r, gfx::ToPixelColour(centre), gfx::ToPixelColour(frame), -0.5,
                             gfx::rfExponential | gfx::rfSmoothed, gfx::ptFill);
    } else {
        r.SetFillColour(gfx::ToPixelColour(frame));
    }
    r.Draw(gfx::rdFill);
    if (FLevels.SweepRunning()) {
        const double s = FLevels.Sweep, c = 2 * s - 1;
        // The gradient travels along the diagonal: from (-w, -h) to (0, 0) at s = 0, across the
        // whole form at 0.5, and from (w, h) outwards at 1. The light thus enters at the top left
        // and leaves at the bottom right.
        r.SetLinearGradient(c * w, c * h, c * w + w, c * h + h, gfx::ptFill);
        // The light dims on its way: the factor is 256 at the start, 192 halfway and 128 at the
        // end.
        const TColor sweep = gfx::ScaleColour(SweepColour(Color()), RoundHalfEven((1 - s / 2) * 256));
        const uint32_t light = gfx::ToPixelColour(sweep);
        // Both ends are the light with its top byte cleared and the full light stands between
        // them, which makes a band rather than an edge.
        gfx::SetGradientRamp3(r, light & 0x00FFFFFF, light, light & 0x00FFFFFF, 128, 0, 0, gfx::rfExponential, gfx::ptFill);
        // No new path was begun, so the sweep is laid over the ring and grip just filled.
        r.Draw(gfx::rdFill);
    }
}

} // namespace quillon::toolkit::windows
