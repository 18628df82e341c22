// TCustomQuickBtn: the toolkit's windowless push button, a selector whose value is its Down
// state (0..1), so that one class is a momentary button, a toggle, a check box and a
// drop-down button. It draws a vector frame (the frame painter) or a classic face of its
// own, an optional glyph from a strip, a caption in its QuickFont, an optional drop-down
// arrow, and an effect level that blends colours on hover or press.
//
// The left-button press, one function (MouseDown / MouseMove / MouseUp) as a table:
//   input                     state (press)         effect
//   press                     idle -> Down at press  SetDown(not Down); tbNoRelease on a down
//                                                    button: nothing; tbDirectClick: click now
//                                                    (and, with tbStayDown, no tracking)
//   move while pressed        pressed                SetDown(press XOR inside); not with
//                                                    tbNoLostFocus
//   release inside, hovered   pressed -> idle        click (not with tbDirectClick); then,
//                                                    unless tbStayDown or tbOnOver, SetDown(false)
//   release outside           pressed -> idle        no click; unless tbStayDown or tbOnOver,
//                                                    SetDown(false)
// So a momentary button is down only while held and clicks on a release inside, a toggle
// (tbStayDown) keeps the state reached at the release, and tbDirectClick with tbStayDown (the
// check boxes) toggles and clicks at once. The PopupButton (or an extra button while it is
// mbLeft) drops the menu down instead, unless PopupAlign is Popup_Normal, when the menu opens
// at the cursor through the context-menu handling. Touch from the touch engine arrives as
// left-button input with ssTouch.
//
// Accelerators (CM_DIALOGCHAR): only with AccelKey != 255, while no window holds the capture;
// the character is AccelKey or the caption's "&" letter. A toggle toggles with notification,
// any other button clicks.
//
// The effect level runs 0..FXFull (12288) on the shared animation timer: up by FXAttack per
// millisecond (85: about 145 ms), down by FXRelease (64: about 192 ms), a blink turning round
// at the top. The press flash of tbDownArrow decays to 0 with the 650 ms fade.
//
// Invalidate and Paint: every state change above invalidates; Paint draws the classic border
// and face or the vector frame, then in the content rectangle the drop-down arrow (at its
// right end, so the caption ends before it), the glyph (DrawGlyph) and the caption
// (OnPaintCaption instead when assigned), then OnPaint.
//
// Owned by its owner component; the drop-down menu, the source button and the bitmap list
// are not owned (the first two are forgotten when they are freed). User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/window/Color.h"
#include "toolkit/controls/DropDownMenu.h"
#include "toolkit/controls/buttons/ButtonOptions.h"
#include "toolkit/controls/frames/BtnFrameDesc.h"
#include "toolkit/controls/labels/TextAlign.h"
#include "toolkit/controls/wheel/CustomSelector.h"
#include "toolkit/controls/wheel/WheelOptions.h"
#include "toolkit/gfx/bitmaps/DIBmp.h"
#include "toolkit/gfx/core/Rect.h"

namespace quillon::toolkit::gfx {
class TDIBmpList;
}

namespace quillon::toolkit::controls {

class TCustomQuickBtn;
using TOnBtnPaint = std::function<void(TCustomQuickBtn& sender)>;
// Replaces the caption drawing: the caption rectangle and the colour it would be drawn in.
using TOnBtnPaintCaption = std::function<void(TCustomQuickBtn& sender, const gfx::TRectF& rect, platform::TColor colour)>;
// The menu anchor in client coordinates (the cursor for a keyboard request); may be moved.
using TOnBeforePopup = std::function<void(TCustomQuickBtn& sender, platform::TPoint& anchor)>;
// The state (Down as 0 or 1, a selector's value) and the caption, which the handler may change.
using TOnBtnGetText = std::function<void(TCustomQuickBtn& sender, int32_t state, std::u16string& text)>;

// Where a drop-down opens from the button, in client coordinates, and the straight span of
// the edge it opens from.
struct TDropDownAnchor {
    platform::TPoint At;
    int32_t SpanStart = 0;
    int32_t SpanLength = 0;
};

class TCustomQuickBtn : public TCustomSelector {
public:
    // The effect level's top.
    static constexpr int32_t FXFull = 12288;
    static constexpr uint8_t NoAccelKey = 255;

    explicit TCustomQuickBtn(platform::TComponent* owner = nullptr);
    ~TCustomQuickBtn() override;

    // Events.
    TOnBtnPaint OnPaint;
    TOnBtnPaintCaption OnPaintCaption;
    TOnBeforePopup BeforePopup;
    TOnBtnGetText OnGetText;

    // Layout and looks.
    int32_t Spacing() const { return FSpacing; }
    void SetSpacing(int32_t value);
    platform::TColor ExtraColor() const { return FExtraColor; }
    void SetExtraColor(platform::TColor value);
    TBtnFrameStyle Style() const { return FStyle; }
    void SetStyle(TBtnFrameStyle value);
    TTextAlign TextAlign() const { return FTextAlign; }
    void SetTextAlign(TTextAlign value);
    TQuickBorderStyleEx BorderStyleEx() const { return FBorderStyleEx; }
    void SetBorderStyleEx(TQuickBorderStyleEx value);
    // The single-choice view of BorderStyleEx (bsUnknown writes nothing).
    TQuickBorderStyle BorderStyle() const { return BorderStyleFromEx(FBorderStyleEx); }
    void SetBorderStyle(TQuickBorderStyle value);
    // Top-left, top-right, bottom-right, bottom-left.
    const TBtnCorners& Corners() const { return FCorners; }
    TBtnCornerStyle Corner(int32_t index) const { return FCorners[size_t(index & 3)]; }
    void SetCorner(int32_t index, TBtnCornerStyle value);
    void SetAllCorners(TBtnCornerStyle value);

    // Options.
    TTransBtnOptions Options() const { return FOptions; }
    virtual void SetOptions(TTransBtnOptions value);
    bool HasOption(TTransBtnOptions bits) const { return (FOptions & bits) == bits; }
    TTransBtnOptions2 Options2() const { return FOptions2; }
    virtual void SetOptions2(TTransBtnOptions2 value);
    bool HasOption2(TTransBtnOptions2 bits) const { return (FOptions2 & bits) == bits; }
    bool ShowDisabled() const { return HasOption(tbShowDisabled); }
    void SetShowDisabled(bool on);
    bool Solid() const;
    void SetSolid(bool on);
    bool HotMargins() const;
    void SetHotMargins(bool on);
    bool PreciseHitTest() const { return FPreciseHitTest; }
    void SetPreciseHitTest(bool on) { FPreciseHitTest = on; }

    // The glyph: its own strip, or the cell KVIndex of BmpList's, or SourceButton's.
    const gfx::TDIBmp& Glyph() const { return FGlyph; }
    void SetGlyph(const gfx::TDIBmp& value);
    int32_t NumGlyphs() const { return FGlyph.KVCount(); }
    void SetNumGlyphs(int32_t value);
    gfx::TDIBmpList* BmpList() const { return FBmpList; }
    void SetBmpList(gfx::TDIBmpList* value);
    int32_t KVIndex() const { return FKVIndex; }
    void SetKVIndex(int32_t value);
    TCustomQuickBtn* SourceButton() const { return FSourceButton; }
    void SetSourceButton(TCustomQuickBtn* value);
    // The strip drawn (the source chain's root's, the list's or the own) and its cell size.
    const gfx::TDIBmp* GlyphStrip() const;
    int32_t GlyphWidth() const { return FGlyphWidth; }
    int32_t GlyphHeight() const { return FGlyphHeight; }
    // Added to KVIndex while down, disabled and hovered (from the tbHas...Glyph options).
    int32_t DownGlyphOffset() const;
    int32_t DisabledGlyphOffset() const;
    int32_t HoverGlyphOffset() const;

    // The effect.
    TFXType FXType() const { return FFXType; }
    void SetFXType(TFXType value);
    TFXWhen FXWhen() const { return FFXWhen; }
    void SetFXWhen(TFXWhen value);
    TFXBlink FXBlink() const { return FFXBlink; }
    void SetFXBlink(TFXBlink value) { FFXBlink = value; }
    TFXSpeed FXAttack() const { return FFXAttack; }
    void SetFXAttack(TFXSpeed value);
    TFXSpeed FXRelease() const { return FFXRelease; }
    void SetFXRelease(TFXSpeed value);
    // 0..FXFull.
    int32_t EffectLevel() const { return FEffectLevel; }
    bool EffectTarget() const { return FEffectTarget; }
    // The press flash, 1 at a press with tbDownArrow falling to 0.
    float PressFlash() const { return FPressFlash; }
    // Starts one blink of the effect (up to the top and back).
    void Blink();

    // The state.
    bool Down() const { return FDown; }
    bool Hovered() const { return FHovered; }
    // The press state: the Down value at the press, or -1 while idle.
    int32_t PressState() const { return FPressState; }
    uint8_t AccelKey() const { return FAccelKey; }
    void SetAccelKey(uint8_t value) { FAccelKey = value; }

    // The drop-down menu.
    TDropDownMenu* DropDownMenu() const { return FDropDownMenu; }
    void SetDropDownMenu(TDropDownMenu* menu);
    TPopupAlign PopupAlign() const { return FPopupAlign; }
    void SetPopupAlign(TPopupAlign value) { FPopupAlign = value; }
    platform::TMouseButton PopupButton() const { return FPopupButton; }
    void SetPopupButton(platform::TMouseButton value) { FPopupButton = value; }
    bool MenuOpen() const { return FMenuOpen; }
    // The anchor of a menu opening with this alignment (Popup_Right, Popup_Bottom, Popup_Top).
    TDropDownAnchor DropDownAnchorFor(TPopupAlign align) const;
    // Opens the menu at the cursor, as a keyboard request does (after BeforePopup); nothing
    // while another drop-down is open.
    void PopupAtCursor();

    // The border width in pixels: BorderWidthOfEx with tbBorder (times the pixel unit for the
    // vector styles), else 0.
    int32_t BorderWidth() const;
    // Where the glyph, the caption and the arrow go (after the frame and the pressed shift).
    gfx::TRectF ContentRect() const;
    // The caption colour for the current state (before the disabled opacity).
    platform::TColor CaptionColour();
    // The shared "High Visibility" setting as the buttons read it (set by the start-up and
    // tests; on means the high-visibility looks apply).
    static bool HighVisibilityOn();
    static void SetHighVisibilityOn(bool on);

    // Virtual operations, in slot order after the selector's.
    virtual void SetDown(bool value);
    virtual void DrawGlyph(const gfx::TRectF& rect);

    // Overrides of the selector and the control.
    void SetValueEx(int32_t value, bool notify) override;
    void SetHighVisibility(THighVisibilityMode value) override;
    void Paint() override;
    void UpdateHotRect() override;
    // The glyph's opaque area while the glyph-crop is active, else the hot rectangle.
    platform::TRect GetClientRect() const override;
    // Whether a transparent glyph-only bitmap button is cropped to its glyph's opaque area.
    bool GlyphCropped() const { return FGlyphCropped; }
    void DoTouch() override;
    void ChangeScale(int32_t m, int32_t d) override;
    void SetEnabled(bool enabled) override;
    void WndProc(platform::TMessage& message) override;
    void GetRect_Outside(platform::TRect& r) override;
    // Raises OnClick (a TSysBtn performs its command first).
    void Click() override;

protected:
    void Loaded() override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    void MouseMove(platform::TShiftState shift, int32_t x, int32_t y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void DoContextPopup(platform::TPoint clientPos, bool& handled) override;
    void CaptureLost() override;

    // The drop-down: corners, Down, the anchor, BeforePopup, the menu's modal loop, then
    // everything back. With askMinWidth the menu is at least the span wide. Answers whether
    // a menu opened.
    bool DropDown(bool askMinWidth);
    // The menu the drop-down opens (the combo's shared one, else DropDownMenu).
    virtual TDropDownMenu* MenuToDrop() { return FDropDownMenu; }
    // Whether a press of this button opens the menu instead of pressing.
    bool HasPopup() const { return FDropDownMenu != nullptr || BeforePopup != nullptr; }
    // A button with tbDownArrow and no effect gets the arrow's effect: FX_Color on hover at
    // the default speeds, and loses tbOnOver.
    void ApplyArrowEffectDefaults();
    // Starts the press flash (the arrow's push), when "Fancy animations" allows it.
    void StartPressFlash();
    // Ends the press as a release would (without a click): the press state idle, Down back
    // unless the button stays down.
    void EndPress();
    // Points the effect target at on, animating when it can (the rules in the header).
    void SetEffectTarget(bool on);
    // The hovered flag, with its effect and repaint rules.
    void SetHovered(bool on);
    // Refreshes the caption through OnGetText for state.
    void RefreshTextFor(int32_t state);
    // Whether the pointer is over the button for its release (inside, enabled, no foreign capture).
    bool PointerInside(int32_t x, int32_t y) const;
    bool CaptureIsForeign() const;
    // Whether disabling leaves Down as it is (a check box's state is data, not a press);
    // buttons pop up when disabled.
    virtual bool KeepsDownWhenDisabled() const { return false; }
    // The size of the glyph area (the glyph cell; a vector check box's square).
    virtual platform::TPoint GlyphExtent();
    // The frame description of the current state (vector styles).
    TBtnFrameDesc FrameDesc() const;
    // The state last reported through OnGetText (-1: none yet).
    int32_t FReportedState = -1;
    // The menu's right edge goes to the anchor (the combo's tbLeftPopupAlign).
    bool FDropRightAligned = false;

private:
    void AnimateEffect();
    void StartAnimation();
    bool CanAnimate() const;
    void PaintClassic(gfx::TDIB& dib, gfx::TRectF& content);
    void PaintCaption(gfx::TDIB& dib, const gfx::TRectF& content, const gfx::TRectF& glyphRect, bool hasGlyph);
    void PaintArrow(gfx::TDIB& dib, gfx::TRectF& content);
    void ApplyAutoSize();
    bool AccelMatches(char16_t ch) const;
    bool IgnoresSynthesisedTouch(platform::TShiftState shift) const;

    int32_t FSpacing = 2;
    platform::TColor FExtraColor{0};
    gfx::TDIBmp FGlyph;
    int32_t FGlyphWidth = 0;
    int32_t FGlyphHeight = 0;
    TCustomQuickBtn* FSourceButton = nullptr;
    gfx::TDIBmpList* FBmpList = nullptr;
    int32_t FKVIndex = 0;
    float FPressFlash = 0;
    TFXSpeed FFXAttack = 85;
    TFXSpeed FFXRelease = 64;
    int32_t FEffectLevel = 0;
    bool FEffectTarget = false;
    bool FBlinkPending = false;
    bool FAnimating = false;
    TFXType FFXType = FX_None;
    TFXWhen FFXWhen = FX_OnPress;
    TFXBlink FFXBlink = FX_NoBlink;
    TBtnCorners FCorners = AllCorners(BC_Square);
    TBtnFrameStyle FStyle = FS_Bitmap;
    TTextAlign FTextAlign = ttaCenter;
    TTransBtnOptions FOptions = tbHasDownGlyph | tbAutoSize;
    TTransBtnOptions2 FOptions2 = tbStayDown;
    TQuickBorderStyleEx FBorderStyleEx = bsxDouble;
    int32_t FPressState = -1;
    bool FDown = false;
    uint8_t FAccelKey = NoAccelKey;
    bool FHovered = false;
    bool FGlyphCropped = false;
    bool FPreciseHitTest = false;
    bool FMenuOpen = false;
    bool FHoverSuspended = false;
    bool FTouchDispatch = false;
    TPopupAlign FPopupAlign = Popup_Right;
    platform::TMouseButton FPopupButton = platform::mbRight;
    TDropDownMenu* FDropDownMenu = nullptr;
    platform::TRect FCropRect;
};

} // namespace quillon::toolkit::controls
