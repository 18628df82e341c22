/*
 * Keeps a windowless control's place, flags, opacity and visibility in step with its paint root's
 * list. Changes to what covers what drop the list with InvalidatePaintList and mark the screen
 * with InvalidateOutside, which does not need a valid list; the list is rebuilt when next used.
 * Fade, font and canvas work goes to FPart, and the hot rectangle is recomputed after changes to
 * size, margins or qfHotMargins.
 */
#include "toolkit/bases/QuickGraphicControl.h"

#include "platform/window/Application.h"
#include "platform/window/Screen.h"
#include "platform/window/WinControl.h"
#include "platform/window/WindowManager.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/bases/QuickFade.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/bases/QuickWinControl.h"

namespace quillon::toolkit::gfx {

using namespace platform;

TQuickGraphicControl::TQuickGraphicControl(TComponent* owner) : TControl(owner) {
    SetCanvas(FPart.MakeCanvas());
    SetControlStyle(ControlStyle() | csOpaque);
}

TQuickGraphicControl::~TQuickGraphicControl() {
    // The fade task holds a raw pointer to this control, so it must not stay on the timer.
    RemoveAnimTasksOf(this);
    // The parent marks the bounds it leaves; what the control painted beyond them is known
    // only to the list now.
    if (Visible()) InvalidateListedArea(*this);
    // List entries hold raw control pointers too. PaintByList tests Valid before it reads each
    // entry, so a control freed during a paint is not touched again.
    InvalidatePaintList(this);
}

void TQuickGraphicControl::SetQuickFlags(TQuickFlags flags) {
    const TQuickFlags changed = FPart.StoreFlags(flags);
    uint32_t style = StyleForQuickFlags(ControlStyle(), flags);
    // Painting nothing of its own, it covers nothing: the parent paints under it.
    if (flags & qfNoSelfPaint) style &= ~csOpaque;
    SetControlStyle(style);
    if (changed & qfHotMargins) UpdateHotRect();
    if (changed & (qfTransparent | qfNoSelfPaint)) {
        InvalidatePaintList(this);
        InvalidateOutside();
    }
}

TColor TQuickGraphicControl::GetBackColor() { return Parent() ? Parent()->GetBackColor() : NoBackColor; }

// The fade.

void TQuickGraphicControl::SetFadedLook(bool faded) {
    FPart.SetFadedLook(faded, FPart.CanAnimateNow() && AllowsAnimation(), FadeFrame());
}

void TQuickGraphicControl::AnimateFade() { FPart.StepFade(FadeFrame()); }

// The hot rectangle.

void TQuickGraphicControl::UpdateHotRect() {
    // With margins of 4 left and right and 2 top and bottom, a 100 x 20 control gets {-4, -2, 104,
    // 22}.
    if (HasQuickFlag(qfHotMargins))
        FHotRect = {-Margins().Left(), -Margins().Top(), Width() + Margins().Right(), Height() + Margins().Bottom()};
    else
        FHotRect = {0, 0, Width(), Height()};
}

void TQuickGraphicControl::RequestAlign() {
    TControl::RequestAlign();
    UpdateHotRect();
}

void TQuickGraphicControl::MarginsChanged() {
    TControl::MarginsChanged();
    UpdateHotRect();
}

// Fonts.

void TQuickGraphicControl::Loaded() {
    TControl::Loaded();
    UpdateHotRect();
    FPart.Font().Loaded();
}

void TQuickGraphicControl::ChangeScale(int32_t m, int32_t d) {
    FPart.Font().ChangeScale(m, d);
    TControl::ChangeScale(m, d);
    UpdateHotRect();
}

// Place, order and painting.

void TQuickGraphicControl::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    // The old parent marks only the bounds the control leaves.
    if (Visible()) InvalidateOutside();
    // Parent() still leads to the old root here; the second call, after the move, reaches the new
    // one.
    InvalidatePaintList(this);
    TControl::SetParent(parent);
    InvalidatePaintList(this);
}

void TQuickGraphicControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (left == Left() && top == Top() && width == Width() && height == Height()) return;
    // The old area must be marked before the bounds change, because the outside rectangle is
    // placed by Left and Top.
    if (Visible()) InvalidateOutside();
    UpdateBoundsRect(platform::TRect::FromSize(left, top, width, height));
    // MoveControl sets csAligning while the parent's alignment is disabled, so bounds set that way
    // leave the anchor rules alone.
    if (!(ControlState() & csAligning)) UpdateAnchorRules();
    TWindowPos pos{0, BoundsRect(), SWP_NOZORDER | SWP_NOACTIVATE};
    // The message passes a pointer to a local, valid only during this call.
    Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<intptr_t>(&pos));
    RequestAlign();
    InvalidatePaintList(this);
    if (Visible()) InvalidateOutside();
    if (!Loading()) Resize();
}

void TQuickGraphicControl::SetZOrder(bool topMost) {
    TControl::SetZOrder(topMost);
    InvalidatePaintList(this);
    if (Visible()) InvalidateOutside();
}

void TQuickGraphicControl::Invalidate() { FPart.InvalidateThroughParentList(); }

void TQuickGraphicControl::InvalidateRect(const platform::TRect& r) { FPart.InvalidateThroughParentList(r); }

void TQuickGraphicControl::InvalidateOutside() { gfx::InvalidateOutside(*this); }

void TQuickGraphicControl::OutsideRectChanged(const platform::TRect& oldOutside) {
    gfx::OutsideRectChanged(*this, oldOutside);
}

void TQuickGraphicControl::SetPaintAlpha(int32_t alpha) {
    if (alpha == FPaintAlpha) return;
    // Compared before FPaintAlpha is overwritten. Going from 256 to 200 crosses a class and may
    // drop the list; 200 to 150 does not and only repaints.
    const bool crossed = TQuickControlPart::OpacityClassChanges(FPaintAlpha, alpha);
    FPaintAlpha = alpha;
    // What this control hides changes with its class of opacity.
    if (crossed && (HasStyle(csOpaque) || HasStyle(csAcceptsControls))) InvalidatePaintList(this);
    InvalidateOutside();
}

// Messages.

void TQuickGraphicControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_PAINT:
        // PaintPlain sends the context in WParam and the bitmap in LParam. Without a context
        // nothing is painted, and the message still ends here.
        if (m.WParam)
            PaintStandalone(*this, *reinterpret_cast<TDeviceContext*>(m.WParam), reinterpret_cast<TDIB*>(m.LParam));
        return;
    case CM_HITTEST: m.Result = HasQuickFlag(qfSolid) ? 1 : 0; return;
    case CM_DESIGNHITTEST:
        // At height 40 the limit is 10: a Y of 11 hits, a Y of 10 does not.
        m.Result = HasQuickFlag(qfDesignHitLower) && LParamToPoint(m.LParam).Y > Height() / 4 ? 1 : 0;
        return;
    case WM_WINDOWPOSCHANGED:
        TControl::WndProc(m);
        UpdateHotRect();
        return;
    case CM_CURSORCHANGED: {
        const bool holds = CaptureControl() == this;
        const bool under = !WindowManager().Capture() && Application().MouseControl() == this;
        // A screen-wide cursor other than crDefault takes precedence, so the control's own is
        // applied only without one.
        if ((holds || under) && Screen().Cursor() == crDefault) {
            Screen().ApplyCursor(Cursor() == crDefault ? crArrow : Cursor());
            return;
        }
        TControl::WndProc(m);
        return;
    }
    case WM_RBUTTONDOWN: {
        // A press that touch made on a control in touch mode opens no context menu.
        const uint32_t info = WindowManager().MessageExtraInfo();
        const bool touch = (info & MI_SIGNATURE_MASK) == MI_WP_SIGNATURE && (info & MI_TOUCH_BIT);
        if (!(touch && HasStyle(csTouch))) SetContextMenuOwner(this);
        TControl::WndProc(m);
        return;
    }
    case WM_CONTEXTMENU:
        // Ownership was claimed by the last right press that was not excluded as touch; for any
        // other control the request is answered as handled and goes no further.
        if (ContextMenuOwner() == this) {
            TControl::WndProc(m);
            return;
        }
        m.Result = 1;
        return;
    case CM_PARENTFONTCHANGED:
        TControl::WndProc(m);
        FPart.Font().TakeParent();
        return;
    case CM_VISIBLECHANGED:
        TControl::WndProc(m);
        // Hidden controls get no list entry, so the list changes both ways. The marking does not
        // ask for Visible(), since hiding must repaint the area left behind.
        InvalidatePaintList(this);
        InvalidateOutside();
        return;
    default: TControl::WndProc(m); return;
    }
}

} // namespace quillon::toolkit::gfx
