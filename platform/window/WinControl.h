// The windowed control: a control with a window of the window manager, and the parent of
// other controls.
//
// Window. The handle is made when it is first needed (Handle(), or when the control is
// parented into a control that has one, or placed into a foreign window) and lives until the
// control goes or leaves every parent. CreateParams says how it is made; a control without
// parent or foreign window gets none (only forms are top-level). The window's procedure is the
// control's WndProc.
//
// Children. Controls() lists the windowless children first, then the windowed ones, each
// bottom to top: the order they paint in. Windowed children are always above windowless ones
// (they are composed over the parent's window).
//
// Input. Mouse messages that reach the window are handed to the windowless child holding the
// capture (MouseCapture.h); else, unless the window holds the capture for itself, to the
// windowless child under the point (ControlAtPos; a point outside the window is on none of
// them). The wheel goes to the windowless child under the pointer first, then to this
// control, then up the parents. Keys go to the focused control: dialog keys (Tab, arrows,
// Enter, Escape) the control does not want (WM_GETDLGCODE) go to its form as CM_DIALOGKEY
// first; a form with KeyPreview sees the keys before the control; then KeyDown / KeyPress /
// KeyUp and their events.
//
// Alignment. AlignControls places the children by Align (top, bottom, left, right, client,
// custom, in that order, each group in the order of its position), inside the client rectangle
// less Padding, with Margins around children that align with margins; children with alNone keep
// their anchored distances from the parent's sides as it is resized. DisableAlign / EnableAlign
// hold alignment back (it runs once when the last hold goes); while loading it waits for Loaded.
//
// Painting. The paint message (WM_PAINT, wparam a TDeviceContext*) runs PaintHandler: the
// control's PaintWindow (Paint on the bound canvas) where no opaque windowless child covers it,
// then each windowless child in a context moved to its top-left and clipped to it. Before it,
// WM_ERASEBKGND fills the clip with Color. PaintTo paints the control and every child into any
// context, for snapshots. User-interface thread only.
#pragma once

#include <vector>

#include "platform/window/Control.h"
#include "platform/window/WindowManager.h"

namespace quillon::platform {

class TForm;

using TAlignPositionEvent = std::function<void(TComponent& sender, TControl& control, int32_t& left, int32_t& top,
                                               int32_t& width, int32_t& height)>;

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner = nullptr);
    ~TWinControl() override;

    TWinControl* AsWinControl() override { return this; }
    const TWinControl* AsWinControl() const override { return this; }

    // The window.
    THandle Handle();
    THandle HandleIfAllocated() const { return FHandle; }
    bool HandleAllocated() const { return FHandle != 0; }
    void HandleNeeded();
    // Destroys the window (and the children's); it is made again when needed.
    void DestroyHandle();
    // A foreign window (a host's) to be placed into while there is no parent.
    TNativeHandle ParentWindow() const { return FParentWindow; }
    void SetParentWindow(TNativeHandle window);
    void SetParent(TWinControl* parent) override;
    bool Showing() const override;

    // Children.
    int32_t ControlCount() const { return static_cast<int32_t>(FControls.size() + FWinControls.size()); }
    TControl* Controls(int32_t index) const;
    bool ContainsControl(const TControl* control) const; // a descendant
    // The union of the bounds of the visible children (client coordinates; empty when none
    // shows): how far they reach, for scrolling.
    virtual TRect ChildrenExtents() const;
    // The top-most child whose area holds the point (client coordinates): windowless children
    // by their ClientRect and CM_HITTEST, windowed ones (when allowed) by their bounds.
    TControl* ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls = false) const;
    // Sends the message to every child.
    void NotifyControls(uint32_t msg, uintptr_t wparam = 0, intptr_t lparam = 0);

    // Focus and tab order.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool on);
    int32_t TabOrder() const;
    void SetTabOrder(int32_t order);
    // Visible and enabled up to a shown root.
    virtual bool CanFocus() const;
    virtual void SetFocus();
    bool Focused() const;
    // Every control that can take the focus inside this one, in tab order.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    // Alignment.
    TMargins& Padding() { return FPadding; }
    const TMargins& Padding() const { return FPadding; }
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    bool AlignDisabled() const { return FAlignLevel != 0; }
    void Realign() { AlignControl(nullptr); }

    // Background that children can ask for.
    virtual TColor GetBackColor() { return Color(); }

    // Painting.
    void Invalidate() override;
    void InvalidateRect(const TRect& r) override;
    void Update() override;
    // Paints the control and its children into the context at (x, y) (csPaintCopy while it
    // runs). A subclass whose screen pixels are more than its paint (mixed with what lies
    // below) overrides it, so the copy shows what the screen shows.
    virtual void PaintTo(TDeviceContext& dc, int32_t x, int32_t y);
    void PaintTo(const TPixelBuffer& buffer, int32_t x, int32_t y);

    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
    void SetZOrder(bool topMost) override;
    void ChangeScale(int32_t m, int32_t d) override;
    void WndProc(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TAlignPositionEvent OnAlignPosition;

protected:
    // How the window is made: a child with WS_CLIPSIBLINGS (and WS_CLIPCHILDREN when it
    // accepts controls), at BoundsRect, in the parent's window or the foreign one.
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    virtual void DestroyWnd();
    // The window was made: the children's windows follow.
    virtual void WindowCreated() {}

    virtual void KeyDown(uint16_t& key, TShiftState shift);
    virtual void KeyUp(uint16_t& key, TShiftState shift);
    virtual void KeyPress(char16_t& key);
    virtual void DoEnter();
    virtual void DoExit();

    // Places the children inside rect (client coordinates) and leaves in rect what is left.
    virtual void AlignControls(TControl* control, TRect& rect);
    virtual void AdjustClientRect(TRect& rect) { rect = FPadding.Inset(rect); }
    void AlignControl(TControl* control);

    virtual void PaintHandler(TDeviceContext& dc);
    // Binds the canvas to the context and calls Paint.
    virtual void PaintWindow(TDeviceContext& dc);
    // Paints the windowless children, from first (or the bottom one) up.
    void PaintControls(TDeviceContext& dc, TControl* first);

    void Loaded() override;

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void CreateHandle();
    bool RouteMouseToChild(TMessage& m);
    void HandleKey(TMessage& m);
    void HandleSetCursor(TMessage& m);
    void ChildrenHandlesNeeded();
    void AlignGroup(TAlign align, TControl* control, TRect& rect);
    void MainWndProc(TMessage& m) { WndProc(m); }

    THandle FHandle = 0;
    TNativeHandle FParentWindow = 0;
    std::vector<TControl*> FControls;     // windowless children, bottom to top
    std::vector<TWinControl*> FWinControls; // windowed children, bottom to top
    std::vector<TWinControl*> FTabList;
    bool FTabStop = false;
    TMargins FPadding;
    int32_t FAlignLevel = 0;
};

// The windowed control of a window, or nullptr.
TWinControl* FindControl(THandle window);
// The control under a screen point: the window there, then its windowless child there; with
// allowDisabled, disabled windows and controls count too (pointer input passes them by).
TControl* FindControlAtPoint(TPoint screenPos, bool allowDisabled);

} // namespace quillon::platform
