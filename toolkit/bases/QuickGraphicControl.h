// TQuickGraphicControl: the base of the toolkit's windowless controls.
//
// It draws in Paint on QuickCanvas().TargetDIB() (its origin the control's top-left, its clip
// what must be painted), painted by its paint root's list or, outside any root, by its
// parent's paint handler (QuickPaint.h), at the opacity FPaintAlpha. Invalidate and
// InvalidateRect go through the paint root's list, so only what is visible of the control is
// marked; moving it marks its old and new GetRect_Outside, and taking it out of its parent
// (another parent, none, or freeing it) its old one.
//
// QuickFlags (QuickFlags.h) start at qfSolid | qfTouchTarget with the opaque style; the word is
// copied into the canvas on every change. With qfNoSelfPaint the control is never painted and
// loses the opaque style, so its parent paints under it wherever it is. Mouse hits need qfSolid, and they count in HotRect
// (the client rectangle), which reaches into the Margins with qfHotMargins and follows them.
// SetFadedLook fades the control to the disabled look (FPaintAlpha 100) or back on the shared
// animation timer (QuickFade.h), or at once when it cannot animate now. QuickFont is made on first use
// and owned; while the control follows its parent's font and the parent is a toolkit windowed
// control with a QuickFont, it copies the parent's.
//
// Messages: WM_PAINT (the paint), CM_HITTEST (qfSolid), CM_DESIGNHITTEST (qfDesignHitLower),
// WM_WINDOWPOSCHANGED (UpdateHotRect), CM_CURSORCHANGED (applied at once when it is under the
// pointer or holds the capture), WM_RBUTTONDOWN / WM_CONTEXTMENU (only the control pressed
// last with the right button shows a context menu), CM_PARENTFONTCHANGED, CM_VISIBLECHANGED.
//
// Capture: a press of this control holds the mouse capture inside its parent's window
// (platform/window/MouseCapture.h); when it is taken away, CaptureLost ends the press as a left release
// at (-1, -1) without a click (even with qfHotMargins, whose hot area may hold that point). A
// control whose press starts more than MouseUp ends overrides CaptureLost.
//
// Owned by its owner component; the destructor takes it off the animation timer and out of
// the paint list. User-interface thread only.
#pragma once

#include <memory>

#include "platform/window/Control.h"
#include "toolkit/bases/QuickControlPart.h"

namespace quillon::toolkit::gfx {

class TQuickGraphicControl : public platform::TControl {
public:
    explicit TQuickGraphicControl(platform::TComponent* owner = nullptr);
    ~TQuickGraphicControl() override;

    TQuickFlags QuickFlags() const { return FPart.Flags(); }
    virtual void SetQuickFlags(TQuickFlags flags);
    bool HasQuickFlag(TQuickFlags bits) const { return FPart.Has(bits); }
    void SetQuickFlag(TQuickFlags bits, bool on) { SetQuickFlags(on ? QuickFlags() | bits : QuickFlags() & ~bits); }

    // The disabled-look fade (0 normal .. 1 faded; negative on the way back).
    float FadeLevel() const { return FPart.FadeLevel(); }
    void SetFadedLook(bool faded);

    // The mouse-sensitive rectangle (control coordinates), the client rectangle.
    const platform::TRect& HotRect() const { return FHotRect; }
    virtual void UpdateHotRect();
    platform::TRect GetClientRect() const override { return FHotRect; }

    // Made on the first call.
    TQuickFont& QuickFont() { return FPart.Font().Get(); }
    bool HasQuickFont() const { return FPart.Font().Exists(); }
    virtual void SetQuickFont(const TQuickFont& value) { FPart.AssignFont(value); }

    TQuickControlCanvasEx& QuickCanvas() const { return FPart.Canvas(); }
    const TDispMetrics& Metrics() const { return FPart.Metrics(); }

    // The background colour a control drawn over this one can ask for: the parent's, or
    // NoBackColor without a parent.
    virtual platform::TColor GetBackColor();
    static constexpr platform::TColor NoBackColor = static_cast<platform::TColor>(0xFF000000u);


    void SetParent(platform::TWinControl* parent) override;
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
    void SetZOrder(bool topMost) override;
    void Invalidate() override;
    void InvalidateRect(const platform::TRect& r) override;
    void SetPaintAlpha(int32_t alpha) override;
    void ChangeScale(int32_t m, int32_t d) override;
    void WndProc(platform::TMessage& message) override;

protected:
    // One frame of the fade (the shared animation timer calls it while a fade runs).
    virtual void AnimateFade();
    // Whether the control lets its fade animate (else the look changes at once).
    virtual bool AllowsAnimation() const { return true; }
    void Loaded() override;
    void RequestAlign() override;
    void MarginsChanged() override;
    // Marks GetRect_Outside on the window that shows it, past the paint list.
    void InvalidateOutside();
    // GetRect_Outside is no longer oldOutside: marks the old area, updates the paint list,
    // marks the new area (QuickPaint.h).
    void OutsideRectChanged(const platform::TRect& oldOutside);

private:
    static void RunAnimateFade(void* self) { static_cast<TQuickGraphicControl*>(self)->AnimateFade(); }
    TAnimTask FadeFrame() { return {&RunAnimateFade, this}; }

    TQuickControlPart FPart{*this, qfGraphicDefaults};
    platform::TRect FHotRect;
};

} // namespace quillon::toolkit::gfx
