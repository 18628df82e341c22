// TQuickWinControl: the base of the toolkit's windowed controls.
//
// A paint root (SetPaintRoot, qfPaintRoot) paints itself and every toolkit control inside it
// by its paint list (QuickPaint.h); a windowed toolkit control inside a root is painted
// through it: its window gets no paint messages and its invalidations go through the root's
// list. Anything else paints its own window in the framework's order. Either way the paint
// message runs PaintControl, which draws Paint on QuickCanvas().TargetDIB().
//
// QuickFlags start at qfSolid with the opaque style and are copied into the canvas on every
// change; SetQuickFlags then calls ApplyWindowStyle, which gives a root's window no
// WS_CLIPCHILDREN (every other one gets it), registers touch hit testing for controls that
// take children or touch, and tells the window manager which windows inside are painted
// through. A move lets the window system carry the window's pixels along only when they
// are all its own opaque drawing (GetRect_Opacity covers it, and no translucent window or
// overlay it is painted through mixes or covers them), else the new GetRect_Outside is marked
// too; the old one always is, and so is the one it leaves for another parent, none, or
// freeing. ScrollChildren moves the children that scroll.
//
// Messages: WM_PAINT (PaintControl), WM_ERASEBKGND (nothing unless qfEraseBackground),
// WM_NCHITTEST (HTTRANSPARENT without qfSolid), CM_CONTROLCHANGE (a new child takes the metrics), CM_VISIBLECHANGED, CM_PARENTFONTCHANGED,
// WM_TOUCH (the touch engine) and WM_GESTURENOTIFY (TouchEngine.h).
//
// Capture: a press of this control holds the mouse capture (platform/window/MouseCapture.h); when it
// is taken away (another window takes it, a menu opens, the window goes), CaptureLost ends the
// press as a left release at (-1, -1) without a click. A control whose press starts more than
// MouseUp ends overrides CaptureLost.
//
// Owned by its owner component. User-interface thread only.
#pragma once

#include <memory>

#include "platform/window/WinControl.h"
#include "toolkit/bases/QuickControlPart.h"

namespace quillon::toolkit::gfx {

class TQuickWinControl : public platform::TWinControl {
public:
    explicit TQuickWinControl(platform::TComponent* owner = nullptr);
    ~TQuickWinControl() override;

    TQuickFlags QuickFlags() const { return FPart.Flags(); }
    virtual void SetQuickFlags(TQuickFlags flags);
    bool HasQuickFlag(TQuickFlags bits) const { return FPart.Has(bits); }
    void SetQuickFlag(TQuickFlags bits, bool on) { SetQuickFlags(on ? QuickFlags() | bits : QuickFlags() & ~bits); }
    virtual void ApplyWindowStyle();

    // On: qfPaintRoot and qfNoFlicker; off: qfPaintRoot only.
    void SetPaintRoot(bool on);
    bool PaintRoot() const { return HasQuickFlag(qfPaintRoot); }

    // Made on the first call.
    TQuickFont& QuickFont() { return FPart.Font().Get(); }
    bool HasQuickFont() const { return FPart.Font().Exists(); }
    virtual void SetQuickFont(const TQuickFont& value) { FPart.AssignFont(value); }

    TQuickControlCanvasEx& QuickCanvas() const { return FPart.Canvas(); }
    const TDispMetrics& Metrics() const { return FPart.Metrics(); }

    // Moves every child that is not aligned and lacks qfNoScroll by (dx, dy): windowless ones
    // and ones without a window by their bounds alone (the caller scrolls the pixels),
    // windowed ones with SetWindowPos(windowPosFlags, plus SWP_NOREDRAW for windows painted
    // through a root). Then realigns and invalidates the paint list.
    void ScrollChildren(int32_t dx, int32_t dy, uint32_t windowPosFlags);
    // The union of the bounds of the visible children that scroll (without qfNoScroll).
    platform::TRect ChildrenExtents() const override;

    void SetParent(platform::TWinControl* parent) override;
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
    void SetZOrder(bool topMost) override;
    void Invalidate() override;
    void InvalidateRect(const platform::TRect& r) override;
    // Paints the window that shows this control now.
    void Update() override;
    // The copy shows the control as the screen does (PaintCopy, QuickPaint.h).
    using platform::TWinControl::PaintTo;
    void PaintTo(platform::TDeviceContext& dc, int32_t x, int32_t y) override;
    void SetPaintAlpha(int32_t alpha) override;
    void ChangeScale(int32_t m, int32_t d) override;
    void WndProc(platform::TMessage& message) override;

protected:
    void WindowCreated() override;
    void AlignControls(platform::TControl* control, platform::TRect& rect) override;
    void Loaded() override;
    // Marks GetRect_Outside on the window that shows it, past the paint list.
    void InvalidateOutside();
    // GetRect_Outside is no longer oldOutside: marks the old area, updates the paint list,
    // marks the new area (QuickPaint.h).
    void OutsideRectChanged(const platform::TRect& oldOutside);

    // The part shared with the windowless base: TQuickCustomControl's fade runs on it too.
    TQuickControlPart& Part() { return FPart; }
    const TQuickControlPart& Part() const { return FPart; }

private:
    TQuickControlPart FPart{*this, qfWinDefaults};
};

} // namespace quillon::toolkit::gfx
