/*
 * Runs a form that draws and measures its own border. A frame style yields borders and offsets;
 * UpdateNCBorder picks the border for the window state, and NCBorderChanged turns it into padding,
 * caption bar margins and a shift of the unaligned children. WndProc drives the rest: hit tests
 * and WM_SIZING consult the border and FMinMax, WM_WINDOWPOSCHANGED refreshes the border, and
 * showing the form adopts the metrics, which may rescale it and apply the style again.
 * FClientOrigin has to match where the children stand, because each shift is worked out from it.
 */
#include "toolkit/windows/forms/CustomWPForm.h"

#include <algorithm>
#include <vector>

#include "platform/system/Rounding.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowManager.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/controls/buttons/SysCommands.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/windows/forms/ChildFormSnap.h"
#include "toolkit/windows/forms/FrameStyles.h"
#include "toolkit/windows/forms/ResizeHitTest.h"

namespace quillon::toolkit::windows {

using namespace platform;
using gfx::TDIB;

TCustomWPForm::TCustomWPForm(TComponent* owner) : TForm(owner) {
    SetCanvas(FPart.MakeCanvas());
    SetControlStyle(gfx::StyleForQuickFlags(ControlStyle() | csOpaque | csAcceptsControls, QuickFlags()));
}

TCustomWPForm::~TCustomWPForm() = default;

void TCustomWPForm::SetQuickFlags(gfx::TQuickFlags flags) {
    const gfx::TQuickFlags changed = FPart.StoreFlags(flags);
    SetControlStyle(gfx::StyleForQuickFlags(ControlStyle(), flags));
    if (changed) gfx::InvalidatePaintList(this);
    Invalidate();
}

void TCustomWPForm::SetOptions(TWPControlOptions options) {
    if (options == FOptions) return;
    // The XOR leaves the bit set only when wpNoMaximizedBorder flipped, the one option here that
    // feeds into the frame style. Passing false keeps the size limits of a fixed-size style as
    // they are.
    const bool border = (options ^ FOptions) & wpNoMaximizedBorder;
    FOptions = options;
    if (border && FFrameStyle >= 0) ApplyFrameStyle(false);
    Invalidate();
}

// Frames.

void TCustomWPForm::SetFrameStyle(int32_t index) {
    // An index outside the table falls back to style 0, so from here on FFrameStyle is a valid
    // index; a negative value marks a form without a style.
    FFrameStyle = index >= 0 && index < FrameStyleCount ? index : 0;
    ApplyFrameStyle(true);
}

// With fixSize a style that is not resizable pins both limits to the current size; without it the
// earlier limits stay. Resizable styles reset the limits either way.
void TCustomWPForm::ApplyFrameStyle(bool fixSize) {
    const double scale = Metrics().Scale;
    const TAppliedFrameStyle a = windows::ApplyFrameStyle(FrameStyle(FFrameStyle), scale, HasOption(wpNoMaximizedBorder));
    FWindowBorder = a.WindowBorder;
    FOffsets = a.Offsets;
    FAltBorder = a.AlternativeBorder;
    FMaxOffsets = a.MaximizedOffsets;
    FStyleResizable = a.Resizable;
    if (a.Resizable) {
        const int32_t most = RoundHalfEven(TMinMax::Unlimited * scale);
        FMinMax = {{0, 0}, {most, most}};
    } else if (fixSize) {
        FMinMax = {{Width(), Height()}, {Width(), Height()}};
    }
    UpdateNCBorder();
    // Called even if UpdateNCBorder has just done so, because the offsets can change while the
    // border stays equal. A second run moves no child: FClientOrigin is already up to date, so the
    // difference is zero.
    NCBorderChanged();
}

void TCustomWPForm::SetWindowBorder(const platform::TRect& border) {
    if (border == FWindowBorder) return;
    FWindowBorder = border;
    UpdateNCBorder();
}

void TCustomWPForm::UpdateNCBorder() {
    // Any state but wsNormal, minimised included, takes the alternative border.
    const platform::TRect border = WindowState() == wsNormal ? FWindowBorder : FAltBorder;
    if (border == FNCBorder) return;
    FNCBorder = border;
    NCBorderChanged();
}

void TCustomWPForm::NCBorderChanged() {
    TControl* bar = CaptionBarControl();
    const platform::TPoint offsets = OffsetsInUse();
    if (bar) {
        bar->Margins().SetBounds(offsets.X, offsets.Y, offsets.X, 0);
        bar->SetAlignWithMargins(true);
    }
    Padding().SetBounds(FNCBorder.Left, FNCBorder.Top, FNCBorder.Right, FNCBorder.Bottom);
    const platform::TPoint origin{FNCBorder.Left, FNCBorder.Top + (bar ? offsets.Y : 0)};
    // Unaligned children are not placed by the padding, so they are shifted by hand. If the origin
    // goes from (4, 30) to (6, 33), each moves by (2, 3) and keeps its distance from the border.
    const platform::TPoint d = origin - FClientOrigin;
    FClientOrigin = origin;
    if (d.X == 0 && d.Y == 0) return;
    std::vector<TControl*> children;
    for (int32_t i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Align() == alNone && Controls(i) != bar) children.push_back(Controls(i));
    for (TControl* c : children) c->SetBounds(c->Left() + d.X, c->Top() + d.Y, c->Width(), c->Height());
}

// Sizes.

void TCustomWPForm::SetMinMax(const TMinMax& limits) {
    FMinMax = limits;
    // std::clamp needs its lower bound not above the upper one; the inner max guarantees that, and
    // the minimum wins when the limits cross.
    const int32_t w = std::clamp(Width(), limits.Min.X, std::max(limits.Min.X, limits.Max.X));
    const int32_t h = std::clamp(Height(), limits.Min.Y, std::max(limits.Min.Y, limits.Max.Y));
    if (w != Width() || h != Height()) SetBounds(Left(), Top(), w, h);
}

// A step of 1 means no snapping on that axis, and smaller values are raised to it.
void TCustomWPForm::SetSizingSnap(platform::TPoint steps) { FSizingSnap = {std::max(1, steps.X), std::max(1, steps.Y)}; }

bool TCustomWPForm::Resizable() const {
    if (Maximized() || !FStyleResizable) return false;
    if (Parent() && Align() != alNone) return false;
    // A captionized form has its height fixed by the caption, so only a free width still makes it
    // resizable.
    return !FMinMax.WidthFixed() || (!FMinMax.HeightFixed() && !FCaptionized);
}

intptr_t TCustomWPForm::ResizeHitTest(platform::TPoint p) const {
    // The window manager sizes top-level windows only: a form inside another window has no
    // zones, so its border takes presses as client area rather than swallowing them.
    if (!Resizable() || Parent()) return HTCLIENT;
    return ResizeZoneAt(p, {FNCBorder, {Width(), Height()}, !FMinMax.WidthFixed(), !FMinMax.HeightFixed() && !FCaptionized});
}

void TCustomWPForm::ConstrainSizing(uintptr_t edge, platform::TRect& r) const {
    auto fit = [](int32_t size, int32_t step, int32_t least, int32_t most) {
        // Rounds to the nearest step: with step 10, 127 gives 132 / 10 * 10 = 130 and 124 gives
        // 120. The clamp comes afterwards, so the limits win over the grid.
        if (step > 1) size = (size + step / 2) / step * step;
        return std::clamp(size, least, std::max(least, most));
    };
    const int32_t w = fit(r.Width(), FSizingSnap.X, FMinMax.Min.X, FMinMax.Max.X);
    const int32_t h = fit(r.Height(), FSizingSnap.Y, FMinMax.Min.Y, FMinMax.Max.Y);
    const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    // The edge opposite the dragged one stays fixed; otherwise a snapped size would make the
    // window creep while its left or top edge is pulled.
    if (left) r.Left = r.Right - w; else r.Right = r.Left + w;
    if (top) r.Top = r.Bottom - h; else r.Bottom = r.Top + h;
}

// An explicit size wins; otherwise the height ends just below the caption bar plus the bottom
// border, or is the two borders alone without a bar.
int32_t TCustomWPForm::CaptionSize() const {
    if (FCaptionSize > 0) return FCaptionSize;
    if (TControl* bar = CaptionBarControl()) return bar->BoundsRect().Bottom + FNCBorder.Bottom;
    return FNCBorder.Top + FNCBorder.Bottom;
}

void TCustomWPForm::SetCaptionized(bool on) {
    if (on == FCaptionized) return;
    if (on) {
        // The height must be saved before SetBounds shrinks it, as it is what expanding restores.
        // The width is taken afresh both ways, so a width changed meanwhile survives.
        FFullHeight = Height();
        FCaptionized = true;
        SetBounds(Left(), Top(), Width(), CaptionSize());
    } else {
        FCaptionized = false;
        SetBounds(Left(), Top(), Width(), FFullHeight);
    }
}

void TCustomWPForm::SetMaximized(bool on) {
    if (on == Maximized()) return;
    // The state change moves and shows the window in one go; the paint pass comes after it,
    // so nothing is painted in between.
    SetWindowState(on ? wsMaximized : wsNormal);
    UpdateNCBorder();
}

// Metrics.

void TCustomWPForm::AdoptMetrics() {
    const gfx::TDispMetrics& m = FMetricsKind == fmMain ? gfx::MainMetrics() : gfx::PopupMetrics();
    // The same record at the PPI the form is laid out for: nothing to do. A record whose PPI
    // changed since (the display's did) is adopted again, from the PPI the form has now.
    if (&QuickCanvas().Metrics() == &m && m.PPI == FLayoutPPI) return;
    gfx::SetMetrics(*this, m);
    const int32_t was = FLayoutPPI;
    FLayoutPPI = m.PPI;
    // A form laid out at 96 PPI that adopts 144 is scaled by 144 / 96, that is 1.5 times.
    if (m.PPI != was) ScaleBy(m.PPI, was);
    if (FFrameStyle >= 0) ApplyFrameStyle(false);
    Invalidate();
}

void TCustomWPForm::ChangeScale(int32_t m, int32_t d) {
    TForm::ChangeScale(m, d);
    // The children moved with the scale, their offset from the border included.
    FClientOrigin = {MulDiv(FClientOrigin.X, m, d), MulDiv(FClientOrigin.Y, m, d)};
    // A fixed-size style is pinned again to the scaled size, since the old limits would describe
    // the size before scaling.
    if (FFrameStyle >= 0 && !FStyleResizable) FMinMax = {{Width(), Height()}, {Width(), Height()}};
    if (FCaptionSize > 0) FCaptionSize = MulDiv(FCaptionSize, m, d);
}

// Moving.

void TCustomWPForm::StartMove() {
    if (!HandleAllocated() || Maximized()) return;
    // Poses as a press on a title bar, so the window manager runs its usual move. The message
    // passes through WndProc, which records HTCAPTION as the pressed zone.
    Perform(WM_NCLBUTTONDOWN, static_cast<uintptr_t>(HTCAPTION), PointToLParam(Screen().CursorPos()));
}

void TCustomWPForm::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    TForm::MouseDown(button, shift, x, y);
    // The second press of a double click starts no move.
    if (button == mbLeft && HasOption(wpMovable) && !HasOption(wpNoMoveFromClient) && !(shift & ssDouble)) StartMove();
}

// Layout and painting.

void TCustomWPForm::Resize() {
    const platform::TPoint size{Width(), Height()};
    // No earlier size is known on the first call, so there is nothing to follow yet. FLastSize is
    // kept even without wpSnapChildren, so the option can be turned on later and start from the
    // right size.
    if (HasOption(wpSnapChildren) && FLastSize.X > 0 && FLastSize.Y > 0) SnapChildForms(*this, FLastSize, size);
    FLastSize = size;
    gfx::InvalidatePaintList(this);
    TForm::Resize();
}

void TCustomWPForm::AlignControls(TControl* control, platform::TRect& rect) {
    // The list stays locked while the base class moves the children and is invalidated once at the
    // end.
    gfx::LockPaintList(this);
    TForm::AlignControls(control, rect);
    gfx::UnlockPaintList(this);
    gfx::InvalidatePaintList(this);
}

void TCustomWPForm::WindowCreated() {
    TForm::WindowCreated();
    const THandle h = HandleIfAllocated();
    // With WS_CLIPCHILDREN the system would cut the children's areas out of whatever is drawn
    // through this window.
    WindowManager().SetStyle(h, WindowManager().Style(h) & ~WS_CLIPCHILDREN);
    gfx::UpdatePaintedThrough(*this);
}

void TCustomWPForm::PaintTo(TDeviceContext& dc, int32_t x, int32_t y) { gfx::PaintCopy(*this, dc, x, y); }

void TCustomWPForm::Paint() {
    TDIB* target = QuickCanvas().TargetDIB();
    if (target && HasOption(wpPlainBackground)) target->FillRect({0, 0, Width(), Height()}, gfx::ToPixelColour(Color()));
}

void TCustomWPForm::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_PAINT:
        if (m.WParam) gfx::PaintControl(*this, *reinterpret_cast<TDeviceContext*>(m.WParam), reinterpret_cast<TDIB*>(m.LParam));
        m.Result = 0;
        return;
    // A nonzero result reports the background as erased; the drawing is left to WM_PAINT.
    case WM_ERASEBKGND: m.Result = 1; return;
    case WM_NCHITTEST: {
        // Without qfSolid the mouse passes through to what lies beneath the form.
        if (!HasQuickFlag(gfx::qfSolid)) {
            m.Result = HTTRANSPARENT;
            return;
        }
        const platform::TPoint p = LParamToPoint(m.LParam);
        m.Result = ResizeHitTest(HandleAllocated() ? WindowManager().ScreenToClient(HandleIfAllocated(), p) : p);
        return;
    }
    case WM_NCLBUTTONDOWN:
        // Must be set before the base call, because WM_ENTERSIZEMOVE reads it while the press is
        // being handled, and cleared afterwards so that a later loop is not mistaken for a sizing.
        FPressZone = static_cast<intptr_t>(m.WParam);
        if (IsSizingZone(FPressZone)) FLastSizingZone = FPressZone;
        TForm::WndProc(m);
        FPressZone = 0;
        return;
    case WM_ENTERSIZEMOVE:
        TForm::WndProc(m);
        // Only a sizing started by a press in one of the form's zones counts; a move does not.
        if (IsSizingZone(FPressZone) && !FSizingNow) {
            FSizingNow = true;
            SizingChanged();
        }
        return;
    case WM_EXITSIZEMOVE:
        TForm::WndProc(m);
        // FSizingNow pairs the calls: SizingChanged runs at the end only if it ran at the start.
        if (FSizingNow) {
            FSizingNow = false;
            SizingChanged();
        }
        return;
    case WM_SIZING:
        // The proposed rectangle is corrected in place, and the result 1 tells the sender that the
        // message was handled.
        if (m.LParam) ConstrainSizing(m.WParam, *reinterpret_cast<platform::TRect*>(m.LParam));
        m.Result = 1;
        return;
    case WM_WINDOWPOSCHANGED: {
        TForm::WndProc(m);
        // Catches state changes that did not come through SetMaximized.
        UpdateNCBorder();
        const platform::TPoint place{Left(), Top()};
        // A pure change of size does not fire OnMove, but sizing from the left or top edge does,
        // as it moves the corner.
        if (place != FLastPlace) {
            FLastPlace = place;
            if (OnMove) OnMove(*this);
        }
        return;
    }
    case CM_CONTROLCHANGE: {
        TForm::WndProc(m);
        auto* child = reinterpret_cast<TControl*>(m.WParam);
        // Only an inserted child takes over the metrics. Forms are passed over; those of this
        // class adopt theirs when shown.
        if (m.LParam && child && !dynamic_cast<TForm*>(child)) gfx::SetMetrics(*child, Metrics());
        gfx::InvalidatePaintList(this);
        return;
    }
    // The low four bits of the parameter are used by the system itself, so they are masked off
    // before comparing.
    case WM_SYSCOMMAND:
        // The window commands of the caption bar's buttons (SysCommands.h).
        switch (m.WParam & 0xFFF0) {
        case controls::SC_MAXIMIZE: SetMaximized(true); return;
        case controls::SC_RESTORE: SetMaximized(false); return;
        case controls::SC_MINIMIZE: SetWindowState(platform::wsMinimized); return;
        case controls::SC_CAPTIONIZE: SetCaptionized(!Captionized()); return;
        default: TForm::WndProc(m); return;
        }
    case CM_VISIBLECHANGED:
        // Comes before the base call so that the form has its final scale when the base class
        // reacts to its being shown.
        if (Visible()) AdoptMetrics();
        TForm::WndProc(m);
        gfx::InvalidatePaintList(this);
        return;
    default: TForm::WndProc(m); return;
    }
}

} // namespace quillon::toolkit::windows
