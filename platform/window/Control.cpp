/*
 * Holds what controls have in common: bounds, parent, appearance, and the default answer to
 * messages. Setters such as SetEnabled or SetCaption store the new value and then send the control
 * a CM_ message through Perform, and WndProc turns that into a repaint. Mouse messages take the
 * same way through WndProc and end in small methods that call the On... handlers. Repaint requests
 * go up to the parent in its coordinates, and drawing happens when WM_PAINT brings a device
 * context. Changes of bounds, alignment or visibility ask the parent to align again.
 */
#include "platform/window/Control.h"

#include <algorithm>

#include "platform/window/PopupMenuBase.h"
#include "platform/system/Rounding.h"
#include "platform/window/WinControl.h"
#include "platform/window/WindowManager.h"

namespace quillon::platform {

TControl::TControl(TComponent* owner) : TComponent(owner), FCanvas(std::make_unique<TControlCanvas>(this)) {
    // Font and margins report their own changes, so code that edits them directly still causes the
    // repaint or align.
    FFont.OnChange = [this](TFont&) { FontChanged(); };
    FMargins.OnChange = [this] { MarginsChanged(); };
}

TControl::~TControl() {
    // The base destructor sets this bit too, but only later. RemoveControl runs before that, and
    // RequestAlign and WM_PAINT must already find the control going away.
    SetComponentState(ComponentState() | csDestroying);
    // A capture it holds ends by free notification (MouseCapture.h).
    if (FParent) FParent->RemoveControl(this);
}

// The parent.

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    // A windowed control cannot go into itself or into a control it contains, as the parent chain
    // would become a loop and walks such as ClientToParent would not end. Such a call changes
    // nothing.
    if (TWinControl* self = AsWinControl(); self && parent && (parent == self || self->ContainsControl(parent))) return;
    if (FParent) FParent->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

// Bounds.

void TControl::UpdateBoundsRect(const TRect& r) {
    // Writes the fields only: no message, repaint or align. Negative sizes become 0.
    FLeft = r.Left;
    FTop = r.Top;
    FWidth = std::max(0, r.Width());
    FHeight = std::max(0, r.Height());
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    // The old place is invalidated before the fields change and the new place after, so that what
    // lay behind the control is painted again as well.
    if (FVisible && FParent) FParent->InvalidateRect(BoundsRect());
    UpdateBoundsRect(TRect::FromSize(left, top, width, height));
    // While csAligning is set the anchor base stays as it was, so bounds given during an align do
    // not become the new reference.
    if (!(FControlState & csAligning)) UpdateAnchorRules();
    if (FVisible && FParent) FParent->InvalidateRect(BoundsRect());
    // The structure lives on the stack, so a receiver of the message may use the pointer only
    // during the call.
    TWindowPos pos{0, BoundsRect(), SWP_NOZORDER | SWP_NOACTIVATE};
    Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<intptr_t>(&pos));
    RequestAlign();
    if (!Loading()) Resize();
}

// Stores the bounds together with the parent's client size at the same moment, as the pair anchors
// are measured from. While loading, sizes are not final yet; Loaded stores the pair afterwards.
void TControl::UpdateAnchorRules() {
    if (!FParent || Loading()) return;
    FAnchorBounds = BoundsRect();
    FAnchorParentSize = {FParent->ClientWidth(), FParent->ClientHeight()};
}

void TControl::RequestAlign() {
    if (FParent && !Destroying()) FParent->AlignControl(this);
}

void TControl::MarginsChanged() {
    if (FAlignWithMargins) RequestAlign();
}

void TControl::SetAlign(TAlign align) {
    if (align == FAlign) return;
    FAlign = align;
    RequestAlign();
}

void TControl::SetAnchors(TAnchors anchors) {
    if (anchors == FAnchors) return;
    FAnchors = anchors;
    UpdateAnchorRules();
}

void TControl::SetAlignWithMargins(bool on) {
    if (on == FAlignWithMargins) return;
    FAlignWithMargins = on;
    RequestAlign();
}

void TControl::Resize() {
    if (OnResize) OnResize(*this);
}

// Coordinates.

TPoint TControl::ClientOrigin() const {
    // A control whose window exists asks the window manager. Others add their offset to the
    // parent's origin, up to the first such window: a label at (10, 5) in a window whose client
    // area starts at (100, 200) gets (110, 205).
    if (const TWinControl* w = AsWinControl(); w && w->HandleAllocated())
        return WindowManager().ClientToScreen(w->HandleIfAllocated(), {});
    if (FParent) return FParent->ClientOrigin() + TPoint{FLeft, FTop};
    return {FLeft, FTop};
}

TPoint TControl::ClientToParent(TPoint p, const TWinControl* ancestor) const {
    // Without an ancestor the point moves one level, to the direct parent. With one, the offsets
    // on the way add up: (1, 1) in a button at (5, 5) on a panel at (20, 30) is (26, 36) in the
    // panel's parent. An ancestor that is not on the chain lets the walk run to the topmost
    // control.
    const TWinControl* target = ancestor ? ancestor : FParent;
    TPoint q = p;
    for (const TControl* c = this; c && c != target; c = c->FParent) q = q + TPoint{c->FLeft, c->FTop};
    return q;
}

TPoint TControl::ParentToClient(TPoint p, const TWinControl* ancestor) const {
    // The way up is a plain shift, so subtracting where (0, 0) lands is the exact way back.
    return p - (ClientToParent({}, ancestor));
}

// Visibility and enabling.

void TControl::SetVisible(bool visible) {
    if (visible == FVisible) return;
    FVisible = visible;
    Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
    RequestAlign();
}

bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    Perform(CM_ENABLEDCHANGED);
}

// Appearance.

void TControl::SetColor(TColor color) {
    // Setting the colour the control already has still counts as a choice of its own and ends
    // following the parent; only the message is left out.
    if (color == FColor && !FParentColor) return;
    const bool changed = color != FColor;
    FColor = color;
    FParentColor = false;
    if (changed) Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool on) {
    if (on == FParentColor) return;
    FParentColor = on;
    // Switching on fetches the parent's colour at once; switching off keeps the present one.
    if (on && FParent) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::FontChanged() {
    // A font change from outside makes the font the control's own. One that arrives while
    // ParentFontChanged copies the parent's font must not, or the control would stop following
    // after the first copy.
    if (!FTakingParentFont) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    FTakingParentFont = true;
    FFont.Assign(FParent->Font());
    FTakingParentFont = false;
}

void TControl::SetParentFont(bool on) {
    if (on == FParentFont) return;
    FParentFont = on;
    if (on) ParentFontChanged();
}

void TControl::SetCursor(TCursor cursor) {
    if (cursor == FCursor) return;
    FCursor = cursor;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetCaption(const std::u16string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    Perform(CM_TEXTCHANGED);
}

void TControl::SetShowHint(bool on) {
    // Cleared before the comparison, so that even an unchanged value stops the control from
    // following its parent.
    FParentShowHint = false;
    if (on == FShowHint) return;
    FShowHint = on;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool on) {
    if (on == FParentShowHint) return;
    FParentShowHint = on;
    if (on) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetPopupMenu(TPopupMenuBase* menu) {
    if (menu == FPopupMenu) return;
    FPopupMenu = menu;
    // The menu is not owned here; this request is what lets Notification clear the pointer when
    // the menu is deleted.
    if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::Loaded() {
    // The base clears csLoading and has to run first, because UpdateAnchorRules below does nothing
    // while the control is loading. Font, colour and hint setting are taken from the parent before
    // the final align.
    TComponent::Loaded();
    if (FParent) {
        ParentFontChanged();
        if (FParentColor) Perform(CM_PARENTCOLORCHANGED);
        if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED);
    }
    UpdateAnchorRules();
    RequestAlign();
}

// Z-order.

void TControl::SetZOrder(bool topMost) {
    if (!FParent) return;
    // The order of the parent's list is the z-order: the last entry is on top, the first at the
    // bottom.
    std::vector<TControl*>& list = FParent->FControls;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    if (topMost)
        list.push_back(this);
    else
        list.insert(list.begin(), this);
    if (FVisible) FParent->InvalidateRect(BoundsRect());
}

// Capture.

bool TControl::MouseCapture() const { return CaptureControl() == this; }

void TControl::SetMouseCapture(bool on) {
    if (on)
        CaptureMouse(*this);
    else
        ReleaseMouse(*this);
}

// Painting.

void TControl::SetCanvas(std::unique_ptr<TControlCanvas> canvas) {
    // A null canvas is replaced by a plain one, so FCanvas is never null and WM_PAINT can use it
    // unchecked.
    if (!canvas) canvas = std::make_unique<TControlCanvas>(this);
    canvas->SetControl(this);
    FCanvas = std::move(canvas);
}

void TControl::Invalidate() {
    if (FParent && Showing()) FParent->InvalidateRect(BoundsRect());
}

void TControl::InvalidateRect(const TRect& r) {
    // Cuts the rectangle to the control and then moves it into the parent's coordinates. In a
    // control of 50 by 30 at (10, 20), the rectangle from (40, 0) to (80, 10) is cut at x = 50 and
    // reaches the parent as (50, 20) to (60, 30).
    const TRect part = Intersection(r, TRect{0, 0, FWidth, FHeight});
    if (FParent && Showing() && !part.IsEmpty()) FParent->InvalidateRect(part.Moved(FLeft, FTop));
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::SetPaintAlpha(int32_t alpha) {
    if (alpha == FPaintAlpha) return;
    FPaintAlpha = alpha;
    Invalidate();
}

void TControl::GetRect_Opacity(TRect& r) {
    // Claims the whole area only if the control is marked opaque and its alpha is at least 256;
    // otherwise the rectangle is empty, since what lies behind may show through.
    r = HasStyle(csOpaque) && FPaintAlpha >= 256 ? TRect{0, 0, FWidth, FHeight} : TRect{};
}

void TControl::GetRect_Outside(TRect& r) { r = {0, 0, FWidth, FHeight}; }

TRegion TControl::GetRgn_BaseClip() {
    TRect r;
    GetRect_Outside(r);
    return TRegion(r);
}

void TControl::DoTouch() {
    if (OnTouch) OnTouch(*this);
}

// Scaling.

void TControl::ScaleBy(int32_t m, int32_t d) {
    TWinControl* self = AsWinControl();
    // Aligning is held back on a windowed control while its parts change size, and let go once
    // ChangeScale is through.
    if (self) self->DisableAlign();
    ChangeScale(m, d);
    if (self) self->EnableAlign();
}

void TControl::ChangeScale(int32_t m, int32_t d) {
    if (m == d || d == 0) return;
    const int32_t x = MulDiv(FLeft, m, d);
    const int32_t y = MulDiv(FTop, m, d);
    // The size is the distance between the scaled edges, not the scaled size, so that neighbours
    // that touch still touch. With 4/3 and rounding to nearest, left 5 and width 5 give edges 7
    // and 13, so width 6; a neighbour at 10 also moves to 13.
    const int32_t w = HasStyle(csFixedWidth) ? FWidth : MulDiv(FLeft + FWidth, m, d) - x;
    const int32_t h = HasStyle(csFixedHeight) ? FHeight : MulDiv(FTop + FHeight, m, d) - y;
    FMargins.SetBounds(MulDiv(FMargins.Left(), m, d), MulDiv(FMargins.Top(), m, d), MulDiv(FMargins.Right(), m, d),
                       MulDiv(FMargins.Bottom(), m, d));
    // A font taken from the parent is left alone: setting its height here would go through
    // FontChanged and end ParentFont.
    if (!FParentFont) FFont.SetHeight(MulDiv(FFont.Height(), m, d));
    SetBounds(x, y, w, h);
}

// Messages.

intptr_t TControl::Perform(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
    // The message goes straight to WndProc, not through a queue, so the result is ready on return.
    // Controls without a window send it with handle 0.
    const TWinControl* self = AsWinControl();
    TMessage m = MakeMessage(self ? self->HandleIfAllocated() : 0, msg, wparam, lparam);
    WndProc(m);
    return m.Result;
}

TShiftState TControl::MouseShift(uintptr_t wparam) {
    TShiftState s = 0;
    if (wparam & MK_SHIFT) s |= ssShift;
    if (wparam & MK_CONTROL) s |= ssCtrl;
    if (wparam & MK_LBUTTON) s |= ssLeft;
    if (wparam & MK_RBUTTON) s |= ssRight;
    if (wparam & MK_MBUTTON) s |= ssMiddle;
    // The mouse message's wparam carries Shift, Ctrl and the buttons but not Alt, so Alt is asked
    // for separately.
    if (WindowManager().KeyDown(VK_MENU)) s |= ssAlt;
    const uint32_t info = WindowManager().MessageExtraInfo();
    // The signature in the extra information marks mouse input that was made by touch or a pen;
    // one further bit tells the two apart.
    if ((info & MI_SIGNATURE_MASK) == MI_WP_SIGNATURE) s |= (info & MI_TOUCH_BIT) ? ssTouch : ssPen;
    return s;
}

TShiftState TControl::KeyShift(intptr_t keyData) {
    TShiftState s = 0;
    if (WindowManager().KeyDown(VK_SHIFT)) s |= ssShift;
    if (WindowManager().KeyDown(VK_CONTROL)) s |= ssCtrl;
    // Bit 29 of a key message's lparam is set when Alt was down as the key was pressed.
    if ((keyData & (intptr_t(1) << 29)) || WindowManager().KeyDown(VK_MENU)) s |= ssAlt;
    return s;
}

// The default handling of every message a control understands.
void TControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_MOUSEMOVE:
        if (!HasStyle(csNoStdEvents)) {
            const TPoint p = LParamToPoint(m.LParam);
            MouseMove(MouseShift(m.WParam), p.X, p.Y);
        }
        return;
    case WM_LBUTTONDOWN: HandleMouseButton(m, mbLeft, true, false); return;
    case WM_LBUTTONDBLCLK: HandleMouseButton(m, mbLeft, true, true); return;
    case WM_LBUTTONUP: HandleMouseButton(m, mbLeft, false, false); return;
    case WM_RBUTTONDOWN: HandleMouseButton(m, mbRight, true, false); return;
    case WM_RBUTTONDBLCLK: HandleMouseButton(m, mbRight, true, true); return;
    case WM_RBUTTONUP:
        HandleMouseButton(m, mbRight, false, false);
        // The window's default procedure turns the release into WM_CONTEXTMENU.
        DefaultHandler(m);
        return;
    case WM_MBUTTONDOWN: HandleMouseButton(m, mbMiddle, true, false); return;
    case WM_MBUTTONDBLCLK: HandleMouseButton(m, mbMiddle, true, true); return;
    case WM_MBUTTONUP: HandleMouseButton(m, mbMiddle, false, false); return;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
    case WM_XBUTTONUP: {
        // The high word of wparam names the extra button; the low word holds the key and button
        // flags.
        const TMouseButton b = ((m.WParam >> 16) & 0xFFFF) == XBUTTON2 ? mbX2 : mbX1;
        HandleMouseButton(m, b, m.Msg != WM_XBUTTONUP, m.Msg == WM_XBUTTONDBLCLK);
        m.Result = 1;
        return;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        // The wheel distance is in the high word and is masked off here, so only the flags are
        // read as shift state.
        TShiftState shift = MouseShift(m.WParam & 0xFFFF);
        if (m.Msg == WM_MOUSEHWHEEL) shift |= ssHorizontal;
        if (DoMouseWheel(shift, WheelDelta(m.WParam), LParamToPoint(m.LParam))) {
            m.Result = 1;
            return;
        }
        DefaultHandler(m);
        return;
    }
    case CM_CAPTURELOST: CaptureLost(); return;
    case CM_MOUSEENTER: MouseEnter(); return;
    case CM_MOUSELEAVE: MouseLeave(); return;
    case WM_CONTEXTMENU: HandleContextMenu(m); return;
    case WM_PAINT:
        // The device context comes in wparam; a WM_PAINT without one draws nothing here.
        if (m.WParam && !Destroying()) {
            FCanvas->SetHandle(reinterpret_cast<TDeviceContext*>(m.WParam));
            Paint();
            FCanvas->SetHandle(nullptr);
        }
        return;
    case CM_HITTEST: m.Result = HTCLIENT; return;
    case CM_PARENTFONTCHANGED: ParentFontChanged(); return;
    case CM_PARENTCOLORCHANGED:
        // wparam non-zero: the colour comes in lparam rather than from the parent.
        if (FParentColor && FParent) {
            const TColor c = m.WParam ? static_cast<TColor>(m.LParam) : FParent->Color();
            if (c != FColor) {
                // Written directly, because SetColor would clear FParentColor and the control
                // would no longer follow its parent.
                FColor = c;
                Perform(CM_COLORCHANGED);
            }
        }
        return;
    case CM_PARENTSHOWHINTCHANGED:
        if (FParentShowHint && FParent && FShowHint != FParent->ShowHint()) {
            // Written directly for the same reason: SetShowHint would end FParentShowHint.
            FShowHint = FParent->ShowHint();
            Perform(CM_SHOWHINTCHANGED);
        }
        return;
    case CM_VISIBLECHANGED:
        // Asked of the parent without looking at FVisible, as a control that was just hidden
        // leaves a place to be painted again.
        if (FParent) FParent->InvalidateRect(BoundsRect());
        return;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED: Invalidate(); return;
    case CM_CURSORCHANGED: {
        // Shown at once when the pointer is on it.
        const THandle hover = WindowManager().HoverWindow();
        // The low word of lparam is the hit-test code, the high word the mouse message, as in a
        // WM_SETCURSOR from real pointer movement. Nothing is sent while the mouse is captured.
        if (hover && !WindowManager().Capture())
            WindowManager().SendMessage(hover, WM_SETCURSOR, static_cast<uintptr_t>(hover),
                                        HTCLIENT | (intptr_t(WM_MOUSEMOVE) << 16));
        return;
    }
    case WM_WINDOWPOSCHANGED: return;
    default: DefaultHandler(m); return;
    }
}

void TControl::DefaultHandler(TMessage& m) { m.Result = 0; }

// One button press or release, as the component library handles them:
//   press        capture (csCaptureMouse), remember a left press for the click (csClickEvents),
//                DblClick and ssDouble for a double click (csDoubleClicks; else a plain press),
//                then MouseDown
//   release      the capture goes once no button is held; a left release inside the client
//                rectangle after a remembered press is a Click; then MouseUp
void TControl::HandleMouseButton(TMessage& m, TMouseButton button, bool down, bool twice) {
    const TPoint p = LParamToPoint(m.LParam);
    TShiftState shift = MouseShift(m.WParam);
    if (down) {
        if (twice && !HasStyle(csDoubleClicks)) twice = false;
        if (HasStyle(csCaptureMouse)) SetMouseCapture(true);
        if (button == mbLeft) {
            // Two separate marks: csLButtonDown says that a press still awaits its release,
            // csClicked that this release may count as a click. CaptureLost clears the second and
            // uses the first.
            FControlState |= csLButtonDown;
            if (HasStyle(csClickEvents)) FControlState |= csClicked;
        }
        // A double-click press has set csClicked as well, so its release gives another Click after
        // DblClick.
        if (twice) {
            DblClick();
            shift |= ssDouble;
        }
        if (!HasStyle(csNoStdEvents)) MouseDown(button, shift, p.X, p.Y);
        return;
    }
    const uintptr_t held = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;
    // wparam tells which buttons are still down after this release. Letting go of the right button
    // while the left is held keeps MK_LBUTTON set, and the capture stays.
    if (HasStyle(csCaptureMouse) && !(m.WParam & held)) SetMouseCapture(false);
    const bool click = button == mbLeft && (FControlState & csClicked);
    // The marks are cleared before Click runs, so a handler that pumps messages does not find the
    // old press still pending.
    if (button == mbLeft) FControlState &= ~(csClicked | csLButtonDown);
    if (click && ClientRect().Contains(p)) Click();
    if (!HasStyle(csNoStdEvents)) MouseUp(button, shift, p.X, p.Y);
}

void TControl::HandleContextMenu(TMessage& m) {
    TPoint screen = LParamToPoint(m.LParam);
    // A position of (-1, -1) means the menu was asked for by keyboard. It is handed to
    // DoContextPopup unconverted, so that a handler can tell.
    const bool keyboard = screen == TPoint{-1, -1};
    bool handled = false;
    DoContextPopup(keyboard ? screen : ScreenToClient(screen), handled);
    if (handled) {
        m.Result = 1;
        return;
    }
    // The control's own menu comes second, after the handler had its chance; without either, the
    // default handling decides. From the keyboard it opens at the control's top-left corner.
    if (FPopupMenu && FPopupMenu->AutoPopup()) {
        if (keyboard) screen = ClientToScreen({});
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(screen.X, screen.Y);
        m.Result = 1;
        return;
    }
    DefaultHandler(m);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int32_t x, int32_t y) {
    if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}

void TControl::Click() {
    if (OnClick) OnClick(*this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(*this);
}

bool TControl::DoMouseWheel(TShiftState shift, int32_t wheelDelta, TPoint screenPos) {
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(*this, shift, wheelDelta, screenPos, handled);
    return handled;
}

void TControl::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter(*this);
}

void TControl::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave(*this);
}

void TControl::DoContextPopup(TPoint clientPos, bool& handled) {
    if (OnContextPopup) OnContextPopup(*this, clientPos, handled);
}

void TControl::CaptureLost() {
    // Cleared first, so that the release made up below cannot become a Click. It still passes
    // through HandleMouseButton, which clears csLButtonDown and calls MouseUp, so a press does not
    // stay without its end.
    FControlState &= ~csClicked;
    if (FControlState & csLButtonDown) Perform(WM_LBUTTONUP, 0, MakeLParam(-1, -1));
}

} // namespace quillon::platform
