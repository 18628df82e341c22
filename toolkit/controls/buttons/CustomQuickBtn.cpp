/*
 * Turns mouse, touch and accelerator input into a down state, clicks and drop-down menus, and
 * keeps the glyph, size and effect level that go with them. A press runs from MouseDown through
 * MouseMove to MouseUp, with FPressState remembering how it began, and DoTouch feeds contacts into
 * the same path. SetDown and SetHovered pass changes on to SetEffectTarget, and AnimateEffect then
 * moves FEffectLevel towards the target frame by frame. Glyph size and hit area are derived
 * values, which ApplyAutoSize and UpdateHotRect work out again after changes. A process-wide
 * high-visibility flag can hold the effect on.
 */
#include "toolkit/controls/buttons/CustomQuickBtn.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "platform/window/Messages.h"
#include "platform/window/Screen.h"
#include "platform/window/WinControl.h"
#include "platform/window/WindowManager.h"
#include "toolkit/bases/TouchEngine.h"
#include "toolkit/controls/frames/FrameCorners.h"
#include "toolkit/controls/frames/FrameHitTest.h"
#include "toolkit/gfx/bitmaps/DIBmpList.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/runtime/SharedSettings.h"

namespace quillon::toolkit::controls {

using platform::TColor;
using platform::TMessage;
using platform::TMouseButton;
using platform::TPoint;
using platform::TShiftState;

namespace {
// Shared by all buttons of the process. SetHighVisibilityOn just stores it; a button takes it into
// account at its next SetDown, SetEffectTarget or SetHighVisibility.
bool GHighVisibility = false;
// Corner shapes a flat-cornered drop-down leaves as they are.
bool KeepsCornerOnPopup(TBtnCornerStyle c) { return c == BC_Square || c == BC_Bulge_H || c == BC_Arrow_Out_H; }
} // namespace

bool TCustomQuickBtn::HighVisibilityOn() { return GHighVisibility; }
void TCustomQuickBtn::SetHighVisibilityOn(bool on) { GHighVisibility = on; }

TCustomQuickBtn::TCustomQuickBtn(platform::TComponent* owner) : TCustomSelector(owner) {
    SetLimit(0, 0);
    SetLimit(1, 1);
    SetDefaultValue(0);
    SetBounds(Left(), Top(), 32, 32);
    // The button raises its own clicks.
    SetControlStyle(ControlStyle() & ~(platform::csClickEvents | platform::csDoubleClicks));
}

TCustomQuickBtn::~TCustomQuickBtn() {
    // The task is bound to this object, so it has to leave the animation list before the object
    // dies. The two setters after it withdraw the free notifications.
    gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TCustomQuickBtn::AnimateEffect>(this));
    SetDropDownMenu(nullptr);
    SetSourceButton(nullptr);
}

// Properties.

void TCustomQuickBtn::SetSpacing(int32_t value) {
    if (value == FSpacing) return;
    FSpacing = value;
    Invalidate();
}

void TCustomQuickBtn::SetExtraColor(TColor value) {
    if (value == FExtraColor) return;
    FExtraColor = value;
    Invalidate();
}

void TCustomQuickBtn::SetStyle(TBtnFrameStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    ApplyAutoSize();
    UpdateHotRect();
    Invalidate();
}

void TCustomQuickBtn::SetTextAlign(TTextAlign value) {
    if (value == FTextAlign) return;
    FTextAlign = value;
    Invalidate();
}

void TCustomQuickBtn::SetBorderStyleEx(TQuickBorderStyleEx value) {
    if (value == FBorderStyleEx) return;
    FBorderStyleEx = value;
    Invalidate();
}

void TCustomQuickBtn::SetBorderStyle(TQuickBorderStyle value) {
    TQuickBorderStyleEx flags = FBorderStyleEx;
    controls::SetBorderStyle(flags, value);
    SetBorderStyleEx(flags);
}

void TCustomQuickBtn::SetCorner(int32_t index, TBtnCornerStyle value) {
    if (index < 0 || index > 3 || FCorners[size_t(index)] == value) return;
    FCorners[size_t(index)] = value;
    Invalidate();
}

void TCustomQuickBtn::SetAllCorners(TBtnCornerStyle value) {
    for (int32_t i = 0; i < 4; ++i) SetCorner(i, value);
}

void TCustomQuickBtn::SetOptions(TTransBtnOptions value) {
    if (value == FOptions) return;
    // XOR leaves the bits that differ, so the quick flag and the size are touched only when one of
    // the options named below has changed.
    const TTransBtnOptions changed = value ^ FOptions;
    FOptions = value;
    if (changed & tbTransparent) SetQuickFlag(gfx::qfTransparent, HasOption(tbTransparent));
    if (changed & (tbAutoSize | tbHasDownGlyph | tbHasDisabledGlyph | tbHasOnOverGlyph)) ApplyAutoSize();
    UpdateHotRect();
    Invalidate();
}

void TCustomQuickBtn::SetOptions2(TTransBtnOptions2 value) {
    if (value == FOptions2) return;
    FOptions2 = value;
    Invalidate();
}

void TCustomQuickBtn::SetShowDisabled(bool on) { SetOptions(on ? FOptions | tbShowDisabled : FOptions & ~tbShowDisabled); }

bool TCustomQuickBtn::Solid() const { return HasQuickFlag(gfx::qfSolid); }
void TCustomQuickBtn::SetSolid(bool on) { SetQuickFlag(gfx::qfSolid, on); }
bool TCustomQuickBtn::HotMargins() const { return HasQuickFlag(gfx::qfHotMargins); }
void TCustomQuickBtn::SetHotMargins(bool on) { SetQuickFlag(gfx::qfHotMargins, on); }

// The glyph.

void TCustomQuickBtn::SetGlyph(const gfx::TDIBmp& value) {
    FGlyph = value;
    ApplyAutoSize();
    UpdateHotRect();
    Invalidate();
}

void TCustomQuickBtn::SetNumGlyphs(int32_t value) {
    // At least one cell, so that the strip is never given a count of zero or less.
    FGlyph.SetKVCount(std::max(1, value));
    ApplyAutoSize();
    Invalidate();
}

void TCustomQuickBtn::SetBmpList(gfx::TDIBmpList* value) {
    if (value == FBmpList) return;
    FBmpList = value;
    ApplyAutoSize();
    Invalidate();
}

void TCustomQuickBtn::SetKVIndex(int32_t value) {
    if (value == FKVIndex) return;
    FKVIndex = value;
    UpdateHotRect();
    Invalidate();
}

void TCustomQuickBtn::SetSourceButton(TCustomQuickBtn* value) {
    if (value == this || value == FSourceButton) return;
    if (FSourceButton) FSourceButton->RemoveFreeNotification(this);
    FSourceButton = value;
    if (FSourceButton) FSourceButton->FreeNotification(this);
    ApplyAutoSize();
    Invalidate();
}

const gfx::TDIBmp* TCustomQuickBtn::GlyphStrip() const {
    // The source chain's root shares its glyph; a chain that loops ends where it started.
    const TCustomQuickBtn* root = this;
    // The cap of 64 hops ends the walk when buttons name each other in a circle; SetSourceButton
    // refuses only the button itself.
    for (int32_t hops = 0; root->FSourceButton && hops < 64; ++hops) root = root->FSourceButton;
    // A filled list wins over the root's own glyph; an empty one falls through to it.
    if (root->FBmpList && !root->FBmpList->Glyph().Empty()) return &root->FBmpList->Glyph();
    if (!root->FGlyph.Empty()) return &root->FGlyph;
    return nullptr;
}

// Cells in the strip run normal, down, disabled, hover, and a missing one closes the gap. With all
// three options the offsets are 1, 2 and 3. With just disabled and hover they are 1 and 2, and the
// down state then borrows the hover cell, 2.
int32_t TCustomQuickBtn::DownGlyphOffset() const {
    if (HasOption(tbHasDownGlyph)) return 1;
    return HasOption(tbHasOnOverGlyph) ? HoverGlyphOffset() : 0;
}

int32_t TCustomQuickBtn::DisabledGlyphOffset() const {
    if (!HasOption(tbHasDisabledGlyph)) return 0;
    return 1 + (HasOption(tbHasDownGlyph) ? 1 : 0);
}

int32_t TCustomQuickBtn::HoverGlyphOffset() const {
    if (!HasOption(tbHasOnOverGlyph)) return 0;
    return 1 + (HasOption(tbHasDownGlyph) ? 1 : 0) + (HasOption(tbHasDisabledGlyph) ? 1 : 0);
}

void TCustomQuickBtn::ApplyAutoSize() {
    const gfx::TDIBmp* strip = GlyphStrip();
    if (!strip) {
        FGlyphWidth = FGlyphHeight = 0;
        return;
    }
    // The list's default size counts only when the strip is the glyph of this button's own list;
    // any other strip is measured by its cells.
    if (FBmpList && strip == &FBmpList->Glyph() && FBmpList->DefaultWidth() > 0) {
        FGlyphWidth = FBmpList->DefaultWidth();
        FGlyphHeight = FBmpList->DefaultHeight() > 0 ? FBmpList->DefaultHeight() : strip->Height();
    } else {
        FGlyphWidth = strip->CellWidth();
        FGlyphHeight = strip->Height();
    }
    // Nothing is resized while loading; Loaded calls this again afterwards. A 16 by 16 glyph with
    // a border width of 2 gives a 20 by 20 button.
    if (HasOption(tbAutoSize) && FStyle <= FS_GolFlatOld && !Loading() && FGlyphWidth > 0 && FGlyphHeight > 0) {
        const int32_t border = 2 * BorderWidth();
        SetBounds(Left(), Top(), FGlyphWidth + border, FGlyphHeight + border);
    }
}

// The effect.

void TCustomQuickBtn::SetFXType(TFXType value) {
    if (value == FFXType) return;
    FFXType = value;
    if (value == FX_None) {
        // SetEffectTarget does nothing without an effect, so nothing could bring the level down
        // later; the task goes and the level is cleared at once.
        gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TCustomQuickBtn::AnimateEffect>(this));
        FAnimating = false;
        FEffectLevel = 0;
        FEffectTarget = false;
    }
    Invalidate();
}

void TCustomQuickBtn::SetFXWhen(TFXWhen value) { FFXWhen = value; }
// The floor of 1 makes the level move in each frame, so that AnimateEffect can reach its target
// and remove the task.
void TCustomQuickBtn::SetFXAttack(TFXSpeed value) { FFXAttack = std::clamp<TFXSpeed>(value, 1, TFXSpeed(FXFull)); }
void TCustomQuickBtn::SetFXRelease(TFXSpeed value) { FFXRelease = std::clamp<TFXSpeed>(value, 1, TFXSpeed(FXFull)); }

// tbHiddenAnim lets the effect run while the button isn't showing. When this is false,
// SetEffectTarget and Blink jump straight to the end state.
bool TCustomQuickBtn::CanAnimate() const {
    return (Showing() || HasOption(tbHiddenAnim)) && gfx::SharedSettings().FancyAnimations > 0;
}

void TCustomQuickBtn::StartAnimation() {
    if (gfx::AddAnimTask(gfx::TAnimTask::Of<&TCustomQuickBtn::AnimateEffect>(this), false)) FAnimating = true;
}

// The target: ignored without an effect or while a blink runs towards the other state; in
// "High Visibility" mode HV_Always holds it on, and HV_OnDown while down.
void TCustomQuickBtn::SetEffectTarget(bool on) {
    if (FFXType == FX_None) return;
    if (FBlinkPending && on != FEffectTarget) return;
    if (GHighVisibility) {
        if (HighVisibility() == HV_Always) on = true;
        if (HighVisibility() == HV_OnDown && FDown) on = true;
    }
    if (CanAnimate()) {
        FEffectTarget = on;
        StartAnimation();
        return;
    }
    // Only a call that agrees with the blink's target gets this far. Without animation the blink
    // is taken as finished, so on = true during the rise ends at level 0.
    if (FBlinkPending) {
        on = !on;
        FBlinkPending = false;
    }
    FEffectTarget = on;
    FEffectLevel = on ? FXFull : 0;
    Invalidate();
}

// The target goes up here and AnimateEffect turns it round at the top; until then FBlinkPending
// makes SetEffectTarget refuse the opposite target. Where animation is off there is no rise to
// show, so the level ends at 0.
void TCustomQuickBtn::Blink() {
    if (FFXType == FX_None) return;
    FBlinkPending = true;
    FEffectTarget = true;
    if (CanAnimate()) {
        StartAnimation();
    } else {
        FBlinkPending = false;
        FEffectTarget = false;
        FEffectLevel = 0;
        Invalidate();
    }
}

// One frame: the level moves by the frame's milliseconds times the speed, a blink turns round
// at the top, and the press flash decays with the 650 ms fade.
void TCustomQuickBtn::AnimateEffect() {
    // Steps scale with time: 16 ms at an attack of 85 add 1360, capped at FXFull. The floor of 1
    // ms keeps the level moving when the frame time reads 0.
    const int32_t t = std::max(1, gfx::AnimFrameTime());
    if (FEffectTarget) {
        FEffectLevel = std::min(FXFull, FEffectLevel + t * int32_t(FFXAttack));
        if (FEffectLevel >= FXFull && FBlinkPending) {
            FBlinkPending = false;
            FEffectTarget = false;
        }
    } else {
        FEffectLevel = std::max(0, FEffectLevel - t * int32_t(FFXRelease));
    }
    if (FPressFlash > 0) {
        FPressFlash = float(FPressFlash * gfx::FadeFactor(650));
        // Repeated multiplication only creeps towards zero, so a small remainder is cut to exactly
        // 0; the test that ends the task relies on that.
        if (FPressFlash < 1.0f / 4096) FPressFlash = 0;
    }
    // When a blink turns, the target is already off but the level still full, so this is false and
    // the task stays for the way down.
    const bool settled = FEffectLevel == (FEffectTarget ? FXFull : 0) && !FBlinkPending;
    if (settled && FPressFlash == 0) {
        gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TCustomQuickBtn::AnimateEffect>(this));
        FAnimating = false;
    }
    Invalidate();
}

void TCustomQuickBtn::SetHighVisibility(THighVisibilityMode value) {
    TCustomSelector::SetHighVisibility(value);
    if (GHighVisibility && value == HV_Always && FFXType != FX_None) {
        // At once, without the rise.
        FBlinkPending = false;
        FEffectTarget = true;
        FEffectLevel = FXFull;
    }
    Invalidate();
}

// The state.

void TCustomQuickBtn::SetDown(bool value) {
    const bool wasDown = FDown;
    FDown = value;
    // The flash answers the change from up to down; setting a button down that is already down
    // starts none.
    if (value && !wasDown && HasOption(tbDownArrow)) StartPressFlash();
    if (FFXType != FX_None &&
        (FFXWhen == FX_OnPress || (GHighVisibility && HighVisibility() != HV_Off))) {
        // A short press may end before the rise does. Starting the release from the full level
        // makes the fade visible all the same.
        if (!value && wasDown) FEffectLevel = FXFull;
        SetEffectTarget(value);
    }
    Invalidate();
}

void TCustomQuickBtn::StartPressFlash() {
    // The flash asks for a FancyAnimations of 2 or more, while the effect itself runs from 1.
    if (gfx::SharedSettings().FancyAnimations < 2) return;
    FPressFlash = 1;
    StartAnimation();
}

// Any positive value means down. An unchanged state returns early, so Click is raised only for a
// real change, and only if notify is set.
void TCustomQuickBtn::SetValueEx(int32_t value, bool notify) {
    const bool want = value > 0;
    if (want == FDown) return;
    SetDown(want);
    if (notify) Click();
}

// The state is recorded even without a handler. The handler starts from the current caption, and
// what it leaves in text becomes the new one.
void TCustomQuickBtn::RefreshTextFor(int32_t state) {
    FReportedState = state;
    if (!OnGetText) return;
    std::u16string text = Caption();
    OnGetText(*this, state, text);
    SetCaption(text);
}

void TCustomQuickBtn::Click() { TCustomSelector::Click(); }

void TCustomQuickBtn::SetEnabled(bool enabled) {
    TCustomSelector::SetEnabled(enabled);
    if (!enabled) {
        // A disabled button lets go of its down state unless KeepsDownWhenDisabled says otherwise.
        if (FDown && !KeepsDownWhenDisabled()) SetDown(false);
        SetHovered(false);
    }
    Invalidate();
}

// Hover.

bool TCustomQuickBtn::CaptureIsForeign() const {
    const platform::THandle capture = platform::WindowManager().Capture();
    if (capture == 0) return false;
    platform::TWinControl* parent = Parent();
    // A capture held by the parent's own window doesn't count as foreign; without an allocated
    // parent handle any capture does.
    return !(parent && parent->HandleAllocated() && capture == parent->Handle());
}

void TCustomQuickBtn::SetHovered(bool on) {
    // Turning hover off always passes; turning it on is refused while the button is disabled or a
    // foreign window holds the capture.
    on = on && Enabled() && !CaptureIsForeign();
    if (on == FHovered) return;
    FHovered = on;
    // While a drop-down holds the effect, FHovered is still kept current but the target is left
    // alone; DropDown applies FHovered afterwards.
    if (FFXWhen == FX_OnOver && !FHoverSuspended) SetEffectTarget(on);
    if (HasOption(tbOnOver) || FFXWhen == FX_OnOver) Invalidate();
}

void TCustomQuickBtn::MouseEnter() {
    TCustomSelector::MouseEnter();
    SetHovered(true);
}

void TCustomQuickBtn::MouseLeave() {
    TCustomSelector::MouseLeave();
    SetHovered(false);
}

bool TCustomQuickBtn::PointerInside(int32_t x, int32_t y) const {
    return ClientRect().Contains({x, y}) && Enabled() && !CaptureIsForeign();
}

// The press (the table in the header).

void TCustomQuickBtn::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    if (IgnoresSynthesisedTouch(shift)) return;
    TCustomSelector::MouseDown(button, shift, x, y);
    const bool extra = button == platform::mbX1 || button == platform::mbX2;
    // The extra buttons open the menu too where the left one is the popup button. No press starts
    // here; with Popup_Normal nothing is opened either, as DoContextPopup does that.
    if ((button == FPopupButton || (FPopupButton == platform::mbLeft && extra)) && HasPopup()) {
        if (FPopupAlign != Popup_Normal) {
            SetMouseCapture(false);
            DropDown(false);
        }
        return;
    }
    if (button != platform::mbLeft) return;
    if (HasOption(tbFocusParent) && Parent()) Parent()->SetFocus();
    // FPressState is 0 for a press that began with the button up, 1 for one that began with it
    // down, and -1 when no press is being followed.
    FPressState = FDown ? 1 : 0;
    if (HasOption(tbNoRelease) && FDown) {
        // A button that is down and may not be released ignores the press: at -1 MouseMove leaves
        // the state alone and MouseUp raises no click.
        FPressState = -1;
        SetMouseCapture(false);
        return;
    }
    SetDown(!FDown);
    SetHovered(true);
    if (HasOption(tbDirectClick)) {
        // With tbStayDown the click settles the new state, so -1 stops a later drag from undoing
        // it. Otherwise a touch with FX_OnOver shows its effect as one blink.
        if (HasOption2(tbStayDown))
            FPressState = -1;
        else if ((shift & platform::ssTouch) && FFXWhen == FX_OnOver)
            Blink();
        Click();
    }
}

void TCustomQuickBtn::MouseMove(TShiftState shift, int32_t x, int32_t y) {
    TCustomSelector::MouseMove(shift, x, y);
    if (FPressState < 0 || HasOption(tbNoLostFocus)) return;
    const bool inside = ClientRect().Contains({x, y});
    // Dragging out undoes the press and dragging back restores it. From state 0 the button is down
    // inside and up outside; from state 1 it is up inside and down outside.
    const bool want = (FPressState != 0) != inside;
    if (want != FDown) SetDown(want);
    SetHovered(inside);
}

void TCustomQuickBtn::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    if (IgnoresSynthesisedTouch(shift)) return;
    const bool touch = (shift & platform::ssTouch) != 0;
    // A press that ends outside raises no click, and with tbDirectClick the click already came in
    // MouseDown. Click runs before EndPress, so a handler still sees the state the press produced.
    if (button == platform::mbLeft && FPressState >= 0 && !HasOption(tbDirectClick) && FHovered &&
        PointerInside(x, y)) {
        if (touch && FFXWhen == FX_OnOver && !HasOption2(tbStayDown)) Blink();
        Click();
    }
    TCustomSelector::MouseUp(button, shift, x, y);
    // The release of another button ends a press that is still being followed, and is ignored when
    // there is none.
    if (!Enabled() || (button != platform::mbLeft && FPressState < 0)) return;
    EndPress();
    // A lifted finger leaves no pointer over the button, so hover ends here.
    if (touch) SetHovered(false);
    if (MouseCapture()) SetMouseCapture(false);
}

void TCustomQuickBtn::EndPress() {
    FPressState = -1;
    // With tbStayDown or tbOnOver the state the press left behind remains; otherwise the button
    // comes up again.
    if (!HasOption2(tbStayDown) && !HasOption(tbOnOver) && FDown) SetDown(false);
}

void TCustomQuickBtn::CaptureLost() { TCustomSelector::CaptureLost(); }

// Touch from the touch engine: the first contact as left-button input with ssTouch.
void TCustomQuickBtn::DoTouch() {
    gfx::TTouchEngine& engine = gfx::TouchEngine();
    if (engine.TouchCount() < 1) {
        TCustomSelector::DoTouch();
        return;
    }
    const gfx::TTouchPoint& point = engine.TouchPoint(0);
    const int32_t x = platform::RoundHalfEven(point.X), y = platform::RoundHalfEven(point.Y);
    const TShiftState shift = platform::ssTouch;
    // The engine's contact arrives as left-button input marked as touch.
    FTouchDispatch = true;
    // A contact that is neither going down nor up counts as a move. The release is sent without
    // ssLeft, since the button is no longer held by then.
    if (point.IsDown()) {
        MouseDown(platform::mbLeft, shift | platform::ssLeft, x, y);
    } else if (point.IsUp()) {
        MouseUp(platform::mbLeft, shift, x, y);
    } else {
        MouseMove(shift | platform::ssLeft, x, y);
    }
    FTouchDispatch = false;
}

// Mouse messages the system made from touch, while the touch engine hands this button the
// touch itself.
bool TCustomQuickBtn::IgnoresSynthesisedTouch(TShiftState shift) const {
    // DoTouch sets FTouchDispatch around its own calls, so the engine's input passes while the
    // system's copy is dropped; otherwise one tap would press twice.
    return !FTouchDispatch && (shift & platform::ssTouch) && HasStyle(platform::csTouch);
}

// Accelerators and messages.

bool TCustomQuickBtn::AccelMatches(char16_t ch) const {
    // The explicit key is compared as it stands; the caption's letter ignores case, but for a to z
    // alone.
    if (ch == FAccelKey) return true;
    const std::u16string& text = Caption();
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        // The first single ampersand decides, and a doubled one is skipped as a pair: in "R&&D
        // &Save" the key is S.
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        const auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
        return fold(text[i + 1]) == fold(ch);
    }
    return false;
}

void TCustomQuickBtn::WndProc(TMessage& m) {
    switch (m.Msg) {
    case platform::CM_DIALOGCHAR: {
        // Bit 31 of the key data marks a key being released, so one keystroke acts once.
        const bool release = (m.LParam & (intptr_t(1) << 31)) != 0;
        // NoAccelKey switches off the caption's letter as well. No accelerator fires while a
        // window holds the capture, which keeps it out of a running drag.
        if (FAccelKey != NoAccelKey && !release && platform::WindowManager().Capture() == 0 &&
            AccelMatches(static_cast<char16_t>(m.WParam)) && Enabled() && Visible()) {
            // SetValueEx raises the click itself, so a button that stays down toggles and clicks
            // once.
            if (HasOption2(tbStayDown))
                SetValueEx(FDown ? 0 : 1, true);
            else
                Click();
            m.Result = 1;
            return;
        }
        TCustomSelector::WndProc(m);
        return;
    }
    case platform::CM_HITTEST:
        TCustomSelector::WndProc(m);
        // The precise test can only turn a hit into a miss, and it asks about the pixel's centre:
        // the point (3, 7) is tested as (3.5, 7.5).
        if (m.Result != 0 && FPreciseHitTest && IsVectorFrameStyle(FStyle)) {
            const TPoint p = platform::LParamToPoint(m.LParam);
            m.Result = FrameHitTestScratch(FrameDesc(), Width(), Height(), p.X + 0.5, p.Y + 0.5) ? 1 : 0;
        }
        return;
    case platform::CM_COLORCHANGED:
        TCustomSelector::WndProc(m);
        Invalidate();
        return;
    case platform::CM_TEXTCHANGED:
        TCustomSelector::WndProc(m);
        // The cropped hit area requires an empty caption, so a new text can switch it on or off.
        UpdateHotRect();
        Invalidate();
        return;
    default: TCustomSelector::WndProc(m); return;
    }
}

void TCustomQuickBtn::DoContextPopup(TPoint clientPos, bool& handled) {
    // A context menu asked for by keyboard arrives with the position (-1, -1). The keyboard opens
    // the menu for any alignment, the mouse only for Popup_Normal; MouseDown serves the other
    // alignments.
    const bool keyboard = clientPos == TPoint{-1, -1};
    if (FDropDownMenu && (keyboard || FPopupAlign == Popup_Normal)) {
        PopupAtCursor();
        handled = true;
        return;
    }
    TCustomSelector::DoContextPopup(clientPos, handled);
}

void TCustomQuickBtn::Notification(platform::TComponent* component, platform::TOperation operation) {
    TCustomSelector::Notification(component, operation);
    if (operation != platform::opRemove) return;
    // The pointer is cleared before the size is worked out, since GlyphStrip would otherwise
    // follow it into the button being removed.
    if (component == FSourceButton) {
        FSourceButton = nullptr;
        ApplyAutoSize();
    }
    if (FDropDownMenu && dynamic_cast<platform::TComponent*>(FDropDownMenu) == component) FDropDownMenu = nullptr;
}

// Loading and scaling.

void TCustomQuickBtn::Loaded() {
    TCustomSelector::Loaded();
    ApplyAutoSize();
    ApplyArrowEffectDefaults();
    if (OnGetText) RefreshTextFor(FDown ? 1 : 0);
}

void TCustomQuickBtn::ApplyArrowEffectDefaults() {
    // An effect that was already chosen stays; only an arrow button without one gets these
    // defaults.
    if (!HasOption(tbDownArrow) || FFXType != FX_None) return;
    FFXType = FX_Color;
    FFXWhen = FX_OnOver;
    FFXAttack = 85;
    FFXRelease = 64;
    FOptions &= ~tbOnOver;
}

void TCustomQuickBtn::ChangeScale(int32_t m, int32_t d) {
    TCustomSelector::ChangeScale(m, d);
    // A spacing of 4 scaled by 144/96 becomes 6. A divisor of 0 leaves it alone.
    if (d != 0 && m != d) FSpacing = platform::MulDiv(FSpacing, m, d);
}

// A transparent glyph-only bitmap button (no caption, border or pressed shift) takes mouse
// hits only where its glyph's normal cell is opaque, bounded by that area.
void TCustomQuickBtn::UpdateHotRect() {
    TCustomSelector::UpdateHotRect();
    const gfx::TDIBmp* strip = GlyphStrip();
    // Cleared first, so that each early return leaves the full client area in force.
    FGlyphCropped = false;
    if (!strip || !HasOption(tbTransparent) || (FStyle != FS_Bitmap && FStyle != FS_Transparent) ||
        !Caption().empty() || HasOption(tbBorder) || HasOption(tbShowPressed))
        return;
    const platform::TRect cell = strip->CellRect(FKVIndex);
    // Starts inside out, so the first pixel with a nonzero alpha sets all four sides. If there is
    // none it stays inside out, and the crop is left off.
    platform::TRect opaque{cell.Right, cell.Bottom, cell.Left, cell.Top};
    for (int32_t y = cell.Top; y < cell.Bottom; ++y)
        for (int32_t x = cell.Left; x < cell.Right; ++x)
            if ((strip->PixelAt(x, y) >> 24) != 0) {
                opaque.Left = std::min(opaque.Left, x);
                opaque.Top = std::min(opaque.Top, y);
                opaque.Right = std::max(opaque.Right, x + 1);
                opaque.Bottom = std::max(opaque.Bottom, y + 1);
            }
    if (opaque.Right <= opaque.Left) return;
    // Kept relative to the cell: with the cell at 32 and opaque pixels in columns 35 to 43, the
    // area runs from 3 to 12, the right side being exclusive.
    FCropRect = opaque.Moved(-cell.Left, -cell.Top);
    FGlyphCropped = true;
}

platform::TRect TCustomQuickBtn::GetClientRect() const {
    return FGlyphCropped ? FCropRect : TCustomSelector::GetClientRect();
}

void TCustomQuickBtn::GetRect_Outside(platform::TRect& r) { TCustomSelector::GetRect_Outside(r); }

// The drop-down.

void TCustomQuickBtn::SetDropDownMenu(TDropDownMenu* menu) {
    if (menu == FDropDownMenu) return;
    // A menu need not be a component, hence the casts, which also give null for a null menu. One
    // that is a component reports its removal to Notification, which clears the pointer.
    if (auto* c = dynamic_cast<platform::TComponent*>(FDropDownMenu)) c->RemoveFreeNotification(this);
    FDropDownMenu = menu;
    if (auto* c = dynamic_cast<platform::TComponent*>(FDropDownMenu)) c->FreeNotification(this);
}

int32_t TCustomQuickBtn::BorderWidth() const {
    if (!HasOption(tbBorder)) return 0;
    const int32_t w = BorderWidthOfEx(FBorderStyleEx);
    // Vector frames scale with the line width: a border of 2 at a line width of 2 takes 4 pixels,
    // while the other styles keep 2.
    return IsVectorFrameStyle(FStyle) ? w * Metrics().LineWidth : w;
}

TDropDownAnchor TCustomQuickBtn::DropDownAnchorFor(TPopupAlign align) const {
    const int32_t b = BorderWidth();
    const bool rightEdge = align == Popup_Right;
    const int32_t length = rightEdge ? Height() : Width();
    TDropDownAnchor a;
    if (!IsVectorFrameStyle(FStyle)) {
        a.SpanStart = std::max(b - 1, 0);
        // A button 100 wide with a border of 2 gives a start of 1 and a length of 98; without a
        // border it gives 0 and 100.
        a.SpanLength = length - 2 * a.SpanStart;
    } else {
        const int32_t u = Metrics().LineWidth;
        const TFrameSpan span = FrameEdgeSpan(FrameDesc(), rightEdge ? feRight : feBottom);
        // Without a border one line width stands in for it, and the terms in u cancel it again:
        // with u = 1 and a span from 0.5 to 99.5, the start is 0 and the length 100.
        const int32_t b2 = b != 0 ? b : u;
        a.SpanStart = b2 + platform::RoundHalfEven(span.Start - 0.5) - u;
        a.SpanLength = platform::RoundHalfEven(span.End + 0.5) + u - b2 - a.SpanStart;
    }
    if (rightEdge)
        a.At = {Width() - b, a.SpanStart};
    else
        a.At = {a.SpanStart, align == Popup_Top ? b : Height() - b};
    return a;
}

bool TCustomQuickBtn::DropDown(bool askMinWidth) {
    TDropDownMenu* menu = MenuToDrop();
    // A BeforePopup handler is enough to go on without a menu, but the result is true only with
    // one.
    if (!menu && !BeforePopup) return false;
    // Keeps a nested call from saving the pressed state and the flat corners as if they were the
    // originals.
    if (FMenuOpen) return false;
    const TBtnCorners savedCorners = FCorners;
    if (HasOption(tbFlatCornersOnPopup)) {
        // Writes FCorners directly, past SetCorner, as the change is temporary and savedCorners
        // undoes it. The corners on the menu's side are 1 and 2 for the right edge, 0 and 1 for
        // the top, 2 and 3 for the bottom.
        auto flatten = [this](int32_t i) {
            if (!KeepsCornerOnPopup(FCorners[size_t(i)])) FCorners[size_t(i)] = BC_Square;
        };
        if (FPopupAlign == Popup_Right) {
            flatten(1);
            flatten(2);
        } else if (FPopupAlign == Popup_Top) {
            flatten(0);
            flatten(1);
        } else {
            flatten(2);
            flatten(3);
        }
    }
    const bool savedDown = FDown;
    if (!HasOption2(tbKeepStateOnPopup)) SetDown(true);
    const TPopupAlign align = FPopupAlign == Popup_Normal ? Popup_Bottom : FPopupAlign;
    const TDropDownAnchor anchor = DropDownAnchorFor(align);
    TPoint at = anchor.At;
    if (FDropRightAligned && align != Popup_Right) at.X = Width() - 1;
    TDropDownRequest request;
    request.MinWidth = askMinWidth ? anchor.SpanLength : 0;
    request.RightAligned = FDropRightAligned;
    const bool holdEffect = FFXWhen == FX_OnOver;
    // Holds the effect on while the pointer moves away into the menu; FHoverSuspended keeps
    // SetHovered from switching it off.
    if (holdEffect) {
        FHoverSuspended = true;
        SetEffectTarget(true);
    }
    if (BeforePopup) BeforePopup(*this, at);
    FMenuOpen = true;
    Invalidate();
    if (menu) {
        request.Anchor = ClientToScreen(at);
        request.Align = align;
        request.PopupComponent = this;
        request.TrackLeftButton = FPopupButton == platform::mbLeft;
        if (HasOption(tbOwnPopupProp)) {
            gfx::THSL hsl = gfx::ColourToHSL(gfx::ShiftColour(CaptionColour(), -48));
            // Doubles the lightness with a cap at 1: 0.3 becomes 0.6, while 0.7 becomes 1.
            hsl.L = std::min(1.0, hsl.L * 2);
            request.HasColours = true;
            request.HighlightColour = platform::ColorBits(gfx::HSLToColour(hsl));
            request.SingleColour = platform::ColorBits(gfx::ShiftColour(Color(), 128));
        }
        if (ShowDisabled()) request.DimLevel = 160;
        menu->DropDown(request);
    }
    // The temporary state is undone as soon as the menu's DropDown returns, so the pressed look
    // and the flat corners last as long as that call.
    FMenuOpen = false;
    FCorners = savedCorners;
    if (holdEffect) {
        FHoverSuspended = false;
        SetEffectTarget(FHovered);
    }
    SetDown(savedDown);
    Invalidate();
    return menu != nullptr;
}

void TCustomQuickBtn::PopupAtCursor() {
    TDropDownMenu* menu = FDropDownMenu;
    // IsDroppedDown also catches a menu that something else has opened, which FMenuOpen cannot
    // know about.
    if (FMenuOpen || (!menu && !BeforePopup) || (menu && menu->IsDroppedDown())) return;
    TPoint at = ScreenToClient(platform::Screen().CursorPos());
    if (BeforePopup) BeforePopup(*this, at);
    if (!menu) return;
    // Sets no pressed state, flat corners or minimum width, as this menu opens at the cursor and
    // not along an edge of the button.
    TDropDownRequest request;
    request.Anchor = ClientToScreen(at);
    request.Align = Popup_Normal;
    request.PopupComponent = this;
    request.TrackLeftButton = FPopupButton == platform::mbLeft;
    FMenuOpen = true;
    menu->DropDown(request);
    FMenuOpen = false;
    Invalidate();
}

} // namespace quillon::toolkit::controls
