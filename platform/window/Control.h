// The control: a component with a place inside a windowed parent, drawn and clicked there.
//
// A TControl without a window of its own (a windowless control) lives on its parent's window:
// the parent paints it inside its own paint message and hands it the mouse input that falls on
// it (TWinControl routes it: to the control holding the capture, else to the top-most visible,
// enabled child whose ClientRect holds the point and that answers CM_HITTEST non-zero). Bounds
// are in the parent's client coordinates; a control's own coordinates have (0, 0) at its
// top-left corner.
//
// Messages. Everything reaches a control as a TMessage through WndProc: windowed controls get
// them from the window manager, windowless ones from their parent (Perform). WndProc is one
// switch calling the virtual handlers below (MouseDown, Click, DoMouseWheel, Paint, ...);
// a subclass overrides WndProc for any message and ends in the base's WndProc for the default
// handling, which ends in DefaultHandler (the window manager's default procedure for windowed
// controls; nothing for windowless ones).
//
// Painting. Invalidate and InvalidateRect only mark what must be painted (on the parent's
// window for a windowless control); the window manager's paint pass later sends the paint
// message, and the control's Paint draws on Canvas(), bound for that time to a device
// context whose origin is the control's top-left corner and whose clip is what must be
// painted. Nothing paints outside the pass. The paint machinery's hooks are GetRect_Opacity,
// GetRect_Outside, GetRgn_BaseClip and the whole-control opacity FPaintAlpha (0..256).
//
// Ownership. The owner (component) deletes the control. A windowed parent does not own its
// children, but deletes those still inside it when it is deleted itself (as the component
// library does). The popup menu, the capture and hover references are dropped by free
// notification or when the control goes. User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/window/Backend.h"
#include "platform/window/Canvas.h"
#include "platform/window/Color.h"
#include "platform/window/Component.h"
#include "platform/window/Font.h"
#include "platform/window/Margins.h"
#include "platform/window/Messages.h"
#include "platform/window/MouseCapture.h"
#include "platform/window/Region.h"
#include "platform/window/Screen.h"

namespace quillon::platform {

class TWinControl;
class TPopupMenuBase;

enum class TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using enum TAlign;

// Anchors: which sides keep their distance to the parent's sides when the parent is resized.
using TAnchors = uint8_t;
constexpr TAnchors akLeft = 0x01;
constexpr TAnchors akTop = 0x02;
constexpr TAnchors akRight = 0x04;
constexpr TAnchors akBottom = 0x08;

// Modifier keys and buttons held with an input.
using TShiftState = uint16_t;
constexpr TShiftState ssShift = 0x0001;
constexpr TShiftState ssAlt = 0x0002;
constexpr TShiftState ssCtrl = 0x0004;
constexpr TShiftState ssLeft = 0x0008;
constexpr TShiftState ssRight = 0x0010;
constexpr TShiftState ssMiddle = 0x0020;
constexpr TShiftState ssDouble = 0x0040;
constexpr TShiftState ssTouch = 0x0080;
constexpr TShiftState ssPen = 0x0100;
constexpr TShiftState ssHorizontal = 0x0400; // a horizontal wheel

constexpr TMouseButton mbLeft = TMouseButton::Left;
constexpr TMouseButton mbRight = TMouseButton::Right;
constexpr TMouseButton mbMiddle = TMouseButton::Middle;
constexpr TMouseButton mbX1 = TMouseButton::X1;
constexpr TMouseButton mbX2 = TMouseButton::X2;

// ControlStyle bits: what a control class is and takes part in.
constexpr uint32_t csAcceptsControls = 0x00000001; // can be a parent (clips its children's windows)
constexpr uint32_t csCaptureMouse = 0x00000002;    // takes the capture on a press, gives it back on release
constexpr uint32_t csClickEvents = 0x00000008;     // a press and release inside it is a Click
constexpr uint32_t csSetCaption = 0x00000020;
constexpr uint32_t csOpaque = 0x00000040;          // covers its whole rectangle
constexpr uint32_t csDoubleClicks = 0x00000080;    // double clicks stay double clicks (else a second press)
constexpr uint32_t csFixedWidth = 0x00000100;      // scaling keeps the width
constexpr uint32_t csFixedHeight = 0x00000200;
constexpr uint32_t csNoStdEvents = 0x00001000;     // no mouse and key events
constexpr uint32_t csParentBackground = 0x00040000; // the parent's background shows through
constexpr uint32_t csTouch = 0x01000000;           // in touch mode: takes touch contacts itself
constexpr uint32_t csQuickTransparent = 0x02000000; // the toolkit's transparent controls

// ControlState bits: what a control is doing now.
constexpr uint32_t csLButtonDown = 0x0001;
constexpr uint32_t csClicked = 0x0002;
constexpr uint32_t csAlignmentNeeded = 0x0010;
constexpr uint32_t csFocusing = 0x0020;
constexpr uint32_t csPaintCopy = 0x0080;     // painting through PaintTo, not for the screen
constexpr uint32_t csAligning = 0x0800;      // being placed by its parent's alignment

// Tablet options (as the window system names them); kept for the touch engine.
constexpr uint32_t toPressAndHold = 0x0001;
constexpr uint32_t toPenTapFeedback = 0x0002;
constexpr uint32_t toPenBarrelFeedback = 0x0004;
constexpr uint32_t toTouchUIForceOn = 0x0008;
constexpr uint32_t toTouchUIForceOff = 0x0010;
constexpr uint32_t toTouchSwitch = 0x0020;
constexpr uint32_t toFlicks = 0x0040;

// Events: the sender first, then what a handler may read or change.
using TNotifyEvent = std::function<void(TComponent& sender)>;
using TMouseEvent = std::function<void(TComponent& sender, TMouseButton button, TShiftState shift, int32_t x, int32_t y)>;
using TMouseMoveEvent = std::function<void(TComponent& sender, TShiftState shift, int32_t x, int32_t y)>;
using TMouseWheelEvent =
    std::function<void(TComponent& sender, TShiftState shift, int32_t wheelDelta, TPoint screenPos, bool& handled)>;
using TContextPopupEvent = std::function<void(TComponent& sender, TPoint clientPos, bool& handled)>;
using TKeyEvent = std::function<void(TComponent& sender, uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TComponent& sender, char16_t& key)>;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner = nullptr);
    ~TControl() override;

    // Windowed controls answer themselves.
    virtual TWinControl* AsWinControl() { return nullptr; }
    virtual const TWinControl* AsWinControl() const { return nullptr; }

    // The parent.
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);

    // Bounds, in the parent's client coordinates (screen coordinates for a top-level form).
    int32_t Left() const { return FLeft; }
    int32_t Top() const { return FTop; }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    TRect BoundsRect() const { return TRect::FromSize(FLeft, FTop, FWidth, FHeight); }
    virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    // Moves the bounds by (dx, dy) without moving a window or marking anything: for a parent
    // that scrolls its children and their pixels itself.
    void OffsetBounds(int32_t dx, int32_t dy) { UpdateBoundsRect(BoundsRect().Moved(dx, dy)); }
    void SetLeft(int32_t v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int32_t v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int32_t v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int32_t v) { SetBounds(FLeft, FTop, FWidth, v); }
    // The area inside the control that counts for mouse hits and children: (0, 0, Width,
    // Height) unless a subclass says otherwise.
    virtual TRect GetClientRect() const { return {0, 0, FWidth, FHeight}; }
    TRect ClientRect() const { return GetClientRect(); }
    int32_t ClientWidth() const { return ClientRect().Width(); }
    int32_t ClientHeight() const { return ClientRect().Height(); }

    // Coordinates.
    TPoint ClientOrigin() const; // where (0, 0) lies on the screen
    TPoint ClientToScreen(TPoint p) const { return p + ClientOrigin(); }
    TPoint ScreenToClient(TPoint p) const { return p - ClientOrigin(); }
    // To and from an ancestor's client coordinates (the parent's when none is named).
    TPoint ClientToParent(TPoint p, const TWinControl* ancestor = nullptr) const;
    TPoint ParentToClient(TPoint p, const TWinControl* ancestor = nullptr) const;

    // Visibility and enabling.
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so is everything it sits on, up to a shown window.
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool enabled);

    // Alignment.
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors anchors);
    TMargins& Margins() { return FMargins; }
    const TMargins& Margins() const { return FMargins; }
    bool AlignWithMargins() const { return FAlignWithMargins; }
    void SetAlignWithMargins(bool on);

    // Appearance.
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool on);
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool on);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);
    const std::u16string& Caption() const { return FCaption; }
    void SetCaption(const std::u16string& caption);

    // Hints and menus.
    const std::u16string& Hint() const { return FHint; }
    void SetHint(const std::u16string& hint) { FHint = hint; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool on);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool on);
    TPopupMenuBase* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenuBase* menu);

    // Styles and state.
    uint32_t ControlStyle() const { return FControlStyle; }
    void SetControlStyle(uint32_t style) { FControlStyle = style; }
    bool HasStyle(uint32_t bits) const { return (FControlStyle & bits) == bits; }
    uint32_t ControlState() const { return FControlState; }
    void SetControlState(uint32_t state) { FControlState = state; }
    uint32_t TabletOptions() const { return FTabletOptions; }
    void SetTabletOptions(uint32_t options) { FTabletOptions = options; }

    // Z-order among the parent's children of the same kind (windowless or windowed).
    void BringToFront() { SetZOrder(true); }
    void SendToBack() { SetZOrder(false); }
    virtual void SetZOrder(bool topMost);

    // Capture: while it holds it, the pointer input goes to this control. On is CaptureMouse,
    // off ReleaseMouse (MouseCapture.h).
    bool MouseCapture() const;
    void SetMouseCapture(bool on);

    // Painting.
    TControlCanvas* Canvas() const { return FCanvas.get(); }
    // Installs another canvas (the toolkit's); the control owns it.
    void SetCanvas(std::unique_ptr<TControlCanvas> canvas);
    // Draws the body on Canvas(). The base draws nothing.
    virtual void Paint() {}
    virtual void Invalidate();
    // Marks r (this control's coordinates) for painting.
    virtual void InvalidateRect(const TRect& r);
    // Paints what is marked on this control's surface now.
    virtual void Update();
    void Repaint() {
        Invalidate();
        Update();
    }
    int32_t PaintAlpha() const { return FPaintAlpha; }
    // Stores the whole-control opacity (256 and above opaque, 0 and below invisible) and
    // repaints; the toolkit's bases override it with their rules.
    virtual void SetPaintAlpha(int32_t alpha);

    // The paint machinery's hooks (control coordinates).
    // The part that is fully opaque: everything with csOpaque at full opacity, else nothing.
    virtual void GetRect_Opacity(TRect& r);
    // The area the control paints, which may reach outside its bounds.
    virtual void GetRect_Outside(TRect& r);
    // The clip that limits all painting of a paint root: GetRect_Outside.
    virtual TRegion GetRgn_BaseClip();
    // Calls OnTouch when assigned (the touch engine calls it with the control's contacts).
    virtual void DoTouch();

    // Messages.
    intptr_t Perform(uint32_t msg, uintptr_t wparam = 0, intptr_t lparam = 0);
    virtual void WndProc(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

    // Scaling: bounds, margins and (unless it follows the parent's) the font by m / d.
    void ScaleBy(int32_t m, int32_t d);
    virtual void ChangeScale(int32_t m, int32_t d);

    // Events.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TContextPopupEvent OnContextPopup;
    TNotifyEvent OnResize;
    TNotifyEvent OnTouch;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

    // The default handlers WndProc calls.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    virtual void MouseMove(TShiftState shift, int32_t x, int32_t y);
    virtual void Click();
    virtual void DblClick();
    // Answers whether the wheel was used; unused wheels go on to the parent.
    virtual bool DoMouseWheel(TShiftState shift, int32_t wheelDelta, TPoint screenPos);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void DoContextPopup(TPoint clientPos, bool& handled);
    // The capture this control held was taken away (CM_CAPTURELOST; MouseCapture.h), once per
    // loss, after the record already names another holder or none. The base ends the press
    // the capture belonged to: no click comes of it, and a left press gets its release at
    // (-1, -1), outside the control, so that whatever MouseDown began ends in MouseUp.
    // Controls that run more than MouseUp ends (a drag by another button, a stepping timer, a
    // pressed look) end it here too.
    virtual void CaptureLost();
    virtual void Resize();
    // Asks the parent to realign its children (this one changed what alignment depends on).
    virtual void RequestAlign();
    // A side of Margins changed: realigns when the control aligns with its margins.
    virtual void MarginsChanged();
    // Takes the current bounds and parent size as what anchors keep from now on.
    void UpdateAnchorRules();
    // Sets the bounds fields only (the window, if any, is the caller's business).
    void UpdateBoundsRect(const TRect& r);
    // The parent's font was changed (or the parent changed) and this one follows it.
    virtual void ParentFontChanged();
    // Turns a mouse message's wparam into a shift state (with Alt, touch and pen).
    static TShiftState MouseShift(uintptr_t wparam);
    static TShiftState KeyShift(intptr_t keyData);

    int32_t FPaintAlpha = 256;

private:
    friend class TWinControl;
    void HandleMouseButton(TMessage& m, TMouseButton button, bool down, bool twice);
    void HandleContextMenu(TMessage& m);
    void FontChanged();

    TWinControl* FParent = nullptr;
    int32_t FLeft = 0;
    int32_t FTop = 0;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TAlign FAlign = alNone;
    TAnchors FAnchors = akLeft | akTop;
    TMargins FMargins{3, 3, 3, 3};
    bool FAlignWithMargins = false;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    TFont FFont;
    bool FParentFont = true;
    bool FTakingParentFont = false;
    TCursor FCursor = crDefault;
    std::u16string FCaption;
    std::u16string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TPopupMenuBase* FPopupMenu = nullptr;
    uint32_t FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    uint32_t FControlState = 0;
    uint32_t FTabletOptions = toPressAndHold | toPenTapFeedback | toPenBarrelFeedback | toTouchSwitch | toFlicks;
    std::unique_ptr<TControlCanvas> FCanvas;
    // What anchors keep: the bounds and the parent's client size when the rule was taken.
    TRect FAnchorBounds;
    TPoint FAnchorParentSize{-1, -1};
};

} // namespace quillon::platform
