/*
 * Keeps a windowed control's window, its paint list and the pixels on screen in step as its flags,
 * parent, bounds, order or opacity change. A visible control that moves or changes parent first
 * marks the area it still covers, then changes, then invalidates the paint list, since both the
 * area and the list depend on the state at that moment. Invalidation goes through the parent's
 * list when a root paints this control and to its own window otherwise. WndProc ties the same
 * steps to window messages and sends paint messages to PaintControl.
 */
#include "toolkit/bases/QuickWinControl.h"

#include "platform/window/Form.h"
#include "platform/window/WindowManager.h"
#include "toolkit/bases/QuickGraphicControl.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/bases/TouchEngine.h"

namespace quillon::toolkit::gfx {

using namespace platform;

TQuickWinControl::TQuickWinControl(TComponent* owner) : TWinControl(owner) {
    SetCanvas(FPart.MakeCanvas());
    SetControlStyle(ControlStyle() | csOpaque);
}

TQuickWinControl::~TQuickWinControl() {
    // What it painted beyond its bounds through a root is known only to the list now.
    if (Visible()) InvalidateListedArea(*this);
    // Comes after the listed area was marked, because that step still reads the list.
    InvalidatePaintList(this);
}

void TQuickWinControl::SetQuickFlags(TQuickFlags flags) {
    const TQuickFlags changed = FPart.StoreFlags(flags);
    SetControlStyle(StyleForQuickFlags(ControlStyle(), flags));
    // qfPaintRoot is not in this mask: SetPaintRoot invalidates the lists itself, before and after
    // the switch.
    if (changed & (qfTransparent | qfNoSelfPaint | qfOverlay)) InvalidatePaintList(this);
    ApplyWindowStyle();
}

void TQuickWinControl::ApplyWindowStyle() {
    // Nothing is lost without a window: WindowCreated calls this again once there is one.
    if (!HandleAllocated()) return;
    const THandle h = HandleIfAllocated();
    const uint32_t style = WindowManager().Style(h);
    // With WS_CLIPCHILDREN the window system would cut the child windows out of the root's
    // drawing, and the root could not paint the controls in them.
    WindowManager().SetStyle(h, PaintRoot() ? style & ~WS_CLIPCHILDREN : style | WS_CLIPCHILDREN);
    if ((HasStyle(csAcceptsControls) || HasQuickFlag(qfTouchTarget)) && TouchAvailable())
        WindowManager().RegisterTouchHitTestingWindow(h, 1);
    UpdatePaintedThrough(*this);
}

void TQuickWinControl::SetPaintRoot(bool on) {
    if (on == PaintRoot()) return;
    // Both the root this control was painted through and the one it is painted by now have a
    // different layout afterwards.
    InvalidatePaintList(this);
    SetQuickFlags(on ? QuickFlags() | qfPaintRoot | qfNoFlicker : QuickFlags() & ~qfPaintRoot);
    InvalidatePaintList(this);
    if (Parent()) InvalidatePaintList(Parent());
    Invalidate();
}

// Fonts.

void TQuickWinControl::Loaded() {
    TWinControl::Loaded();
    FPart.Font().Loaded();
}

void TQuickWinControl::ChangeScale(int32_t m, int32_t d) {
    FPart.Font().ChangeScale(m, d);
    TWinControl::ChangeScale(m, d);
}

// Place and order.

namespace {

// Whether the window's pixels are all its own opaque drawing, so that the window system may
// carry them to a new place: the control is opaque over its whole client area, and no window
// it is painted through mixes it with what lies below (a translucent one) or draws over it
// (an overlay pass), up to and including its paint root.
bool KeepsPixelsWhenMoved(TQuickWinControl& control) {
    platform::TRect opaque;
    control.GetRect_Opacity(opaque);
    if (!opaque.Covers(control.ClientRect())) return false;
    // A window that paints itself is not mixed with its ancestors' drawing, so they need no check.
    if (!IsPaintedThrough(&control)) return true;
    for (TWinControl* p = control.Parent(); p; p = p->Parent()) {
        // Tested before the root check so that an overlay on the root itself counts too; the
        // root's own alpha is not looked at, as the loop ends there first.
        if (QuickFlagsOf(p) & qfOverlay) return false;
        if (IsPaintRoot(p)) return true;
        // 256 is full opacity, so an ancestor at 255 already mixes its pixels with those below.
        if (p->PaintAlpha() < 256) return false;
    }
    return true;
}

} // namespace

void TQuickWinControl::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    if (Visible()) InvalidateOutside();
    // Invalidated on both sides of the change: before it the old parent chain can still be
    // reached, after it the new one.
    InvalidatePaintList(this);
    TWinControl::SetParent(parent);
    InvalidatePaintList(this);
    UpdatePaintedThrough(*this);
}

void TQuickWinControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    // Clamped before the comparison, so a width of -5 on a control that is 0 wide counts as no
    // change.
    width = std::max(0, width);
    height = std::max(0, height);
    if (left == Left() && top == Top() && width == Width() && height == Height()) return;
    if (!HandleAllocated()) {
        TWinControl::SetBounds(left, top, width, height);
        InvalidatePaintList(this);
        return;
    }
    const bool visible = Visible();
    // Must run before UpdateBoundsRect, while the control still reports its old place.
    if (visible) InvalidateOutside();
    // Size and pixel ownership are also read from the old bounds; after UpdateBoundsRect the size
    // test would always be false.
    const bool sized = width != Width() || height != Height();
    const bool keeps = KeepsPixelsWhenMoved(*this);
    uint32_t flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (HasQuickFlag(qfTransparent) || !keeps) flags |= SWP_NOCOPYBITS;
    if (!sized) flags |= SWP_NOSIZE;
    // Stored first, because the SetWindowPos call below takes the new place from BoundsRect().
    UpdateBoundsRect(platform::TRect::FromSize(left, top, width, height));
    WindowManager().SetWindowPos(HandleIfAllocated(), 0, BoundsRect(), flags);
    // Bounds set during an alignment pass must not become the new basis of the anchor rules.
    if (!(ControlState() & csAligning)) UpdateAnchorRules();
    RequestAlign();
    // A plain move leaves the client area as it was, so the children need no new layout.
    if (sized) Realign();
    InvalidatePaintList(this);
    if (visible) {
        // A window whose pixels are its own opaque drawing and that paints only itself keeps
        // its moved pixels; any other is painted afresh at its new place.
        platform::TRect outside;
        GetRect_Outside(outside);
        // For a client area of 100 by 40 and an outside rectangle from -4 to 104, the two differ:
        // the 4 pixels on each side lie beyond the window and do not move with it, so the new area
        // is marked even when the window keeps its pixels.
        if (!keeps || outside != ClientRect()) InvalidateOutside();
    }
    // Runs for plain moves as well as for size changes, but not while loading.
    if (!Loading()) Resize();
}

void TQuickWinControl::SetZOrder(bool topMost) {
    TWinControl::SetZOrder(topMost);
    InvalidatePaintList(this);
}

void TQuickWinControl::ScrollChildren(int32_t dx, int32_t dy, uint32_t windowPosFlags) {
    if (dx == 0 && dy == 0) return;
    bool moved = false;
    for (int32_t i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->Align() != alNone || (QuickFlagsOf(c) & qfNoScroll)) continue;
        TWinControl* w = c->AsWinControl();
        // The window is placed directly, not by the child's SetBounds, which would mark areas and
        // invalidate the list for each child; one invalidation after the loop serves them all.
        if (w && w->HandleAllocated()) {
            uint32_t flags = windowPosFlags | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE;
            if (IsPaintedThrough(w)) flags |= SWP_NOREDRAW;
            WindowManager().SetWindowPos(w->HandleIfAllocated(), 0, w->BoundsRect().Moved(dx, dy), flags);
        } else if (dynamic_cast<TQuickGraphicControl*>(c) || dynamic_cast<TQuickWinControl*>(c)) {
            c->OffsetBounds(dx, dy);
        } else {
            c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
        }
        moved = true;
    }
    if (!moved) return;
    Realign();
    InvalidatePaintList(this);
}

platform::TRect TQuickWinControl::ChildrenExtents() const {
    platform::TRect r;
    for (int32_t i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        // Unlike ScrollChildren, this leaves out hidden children and counts aligned ones.
        if (c->Visible() && !(QuickFlagsOf(c) & qfNoScroll)) r = UnionBounds(r, c->BoundsRect());
    }
    return r;
}

void TQuickWinControl::AlignControls(TControl* control, platform::TRect& rect) {
    // While the children are placed one by one, the list matches neither the old layout nor the
    // new one. The lock keeps invalidation off it until they all have their places.
    LockPaintList(this);
    TWinControl::AlignControls(control, rect);
    UnlockPaintList(this);
    InvalidatePaintList(this);
}

// Painting.

void TQuickWinControl::Invalidate() {
    // Without a parent there is no list to go through, so the control's own window is invalidated.
    if (IsPaintedThrough(this) && Parent()) {
        FPart.InvalidateThroughParentList();
        return;
    }
    TWinControl::Invalidate();
}

void TQuickWinControl::InvalidateRect(const platform::TRect& r) {
    if (IsPaintedThrough(this) && Parent()) {
        FPart.InvalidateThroughParentList(r);
        return;
    }
    TWinControl::InvalidateRect(r);
}

// The qualifier is needed: inside the class the bare name finds this member, which takes no
// argument, and hides the free function.
void TQuickWinControl::InvalidateOutside() { gfx::InvalidateOutside(*this); }

void TQuickWinControl::OutsideRectChanged(const platform::TRect& oldOutside) { gfx::OutsideRectChanged(*this, oldOutside); }

void TQuickWinControl::Update() {
    platform::TPoint offset{};
    // The window found may be an ancestor's; the call fills offset, which is not needed here.
    TWinControl* w = PaintWindowOf(this, offset);
    if (w && w->HandleAllocated()) WindowManager().UpdateWindow(w->HandleIfAllocated());
}

void TQuickWinControl::PaintTo(TDeviceContext& dc, int32_t x, int32_t y) { PaintCopy(*this, dc, x, y); }

void TQuickWinControl::SetPaintAlpha(int32_t alpha) {
    if (alpha == FPaintAlpha) return;
    const bool crossed = TQuickControlPart::OpacityClassChanges(FPaintAlpha, alpha);
    FPaintAlpha = alpha;
    // A windowed child's entries depend on its class of opacity (opaque, translucent, invisible).
    if (crossed) InvalidatePaintList(this);
    InvalidateOutside();
}

void TQuickWinControl::WindowCreated() {
    TWinControl::WindowCreated();
    ApplyWindowStyle();
    // Touch registration belongs to the window, and SetTouchMode can set csTouch before there is
    // one, so it is made up for here.
    if (HasStyle(csTouch) && TouchAvailable()) WindowManager().RegisterTouchWindow(HandleIfAllocated(), TWF_WANTPALM);
}

// Messages.

void TQuickWinControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_PAINT:
        // WParam carries a pointer to a TDeviceContext and LParam one to a TDIB; with WParam 0
        // nothing is drawn, yet the message counts as handled.
        if (m.WParam)
            PaintControl(*this, *reinterpret_cast<TDeviceContext*>(m.WParam), reinterpret_cast<TDIB*>(m.LParam));
        m.Result = 0;
        return;
    case WM_ERASEBKGND:
        if (HasQuickFlag(qfEraseBackground)) {
            TWinControl::WndProc(m);
            return;
        }
        // A result of 1 tells the window system that the background is done, so it does not fill
        // it before the paint.
        m.Result = 1;
        return;
    // HTTRANSPARENT passes the mouse on to the window below in the same thread.
    case WM_NCHITTEST: m.Result = HasQuickFlag(qfSolid) ? HTCLIENT : HTTRANSPARENT; return;
    case CM_CONTROLCHANGE: {
        TWinControl::WndProc(m);
        auto* child = reinterpret_cast<TControl*>(m.WParam);
        // LParam is 0 when a child leaves: then only the list is invalidated. Forms placed inside
        // keep their own metrics.
        if (m.LParam && child && !dynamic_cast<TForm*>(child)) {
            SetMetrics(*child, Metrics());
            child->Invalidate();
        }
        InvalidatePaintList(this);
        return;
    }
    case CM_VISIBLECHANGED:
        TWinControl::WndProc(m);
        InvalidatePaintList(this);
        // Not tied to Visible(), so hiding the control marks its area as well as showing it.
        InvalidateOutside();
        return;
    case CM_PARENTFONTCHANGED:
        TWinControl::WndProc(m);
        FPart.Font().TakeParent();
        return;
    case WM_TOUCH:
        TouchEngine().HandleTouchMessage(*this, m);
        TWinControl::WndProc(m);
        return;
    // HandleGestureNotify calls the base handler itself unless an open menu blocks the gesture, so
    // calling it here would handle the message twice.
    case WM_GESTURENOTIFY: HandleGestureNotify(*this, m); return;
    default: TWinControl::WndProc(m); return;
    }
}

} // namespace quillon::toolkit::gfx
