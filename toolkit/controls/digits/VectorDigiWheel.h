// TVectorDigiWheel: a small numeric field that turns like a wheel. The number is dragged up
// and down, stepped from the hot zones at its top and bottom edges (it always runs with
// wwIncMode), changed by one per wheel notch (two with Shift), and typed digit by digit while
// the mouse button is held on it. It shows its value as text in a FS_DigiWheel frame with two
// chevrons beside it that part and turn as the hover effect rises; NullValue shows as three
// dots (its Caption is then "⋯", U+22EF, for hints and accessibility).
//
// Stepping: 240 ms before the first repeat and 60 ms between repeats, whatever the range.
// A wheel step of n (8 a notch, 4 with Ctrl, 8 x ShiftSpeedMultiplier with Shift) moves the
// value by 1 when |n| < 8, else by |n| div 8, with notification; pauses, endless wrapping and
// MoveSpeed play no part there.
//
// Typing: while a press is held, '0'..'9' reaching the form's controls as CM_DIALOGCHAR are
// appended to the digits typed in this press; the value becomes that decimal number
// (DefaultValue when it cannot be read), clamped, with OnChange. Each press starts a new
// number.
//
// Paint, in order: the frame (none for VDWS_Transparent) in Color, shifted while pressed by
// +20 (the font darker than Color) or -16, on the parent's colour; the arrow strip of
// ArrowGutter pixels at the inner right edge (left for ttaLeft) with the chevrons; then the
// caption (OnPaint instead, when assigned, with the text rectangle), or the three dots.
//
// Owned by its owner component. User-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/controls/frames/BtnFrameDesc.h"
#include "toolkit/controls/labels/TextAlign.h"
#include "toolkit/controls/wheel/CustomWheel.h"
#include "toolkit/gfx/core/Rect.h"
#include "toolkit/gfx/text/TextFlags.h"

namespace quillon::toolkit::gfx {
class TQuickFont;
}

namespace quillon::toolkit::controls {

enum TVectorDigiWheelStyle : uint8_t { VDWS_Default, VDWS_Simple, VDWS_Transparent };
enum TVectorDigiWheelArrowStyle : uint8_t { VDWA_None, VDWA_Default, VDWA_Hollow };

using TVectorDigiOptions = uint8_t;
constexpr TVectorDigiOptions vdVCenterUpper = 0x01; // centred on the capital height, else on the line height

class TVectorDigiWheel;
using TOnVectorDigiPaint = std::function<void(TVectorDigiWheel& sender, const gfx::TRectF& textRect)>;
using TOnVectorDigiGetText = std::function<void(TVectorDigiWheel& sender, int32_t value, std::u16string& text)>;

class TVectorDigiWheel : public TCustomWheel {
public:
    // The caption of the no-value state.
    static constexpr char16_t NullCaption = u'\u22EF';
    // The toolkit cursor a loaded digit wheel shows.
    static constexpr platform::TCursor LoadedCursor = 209;

    explicit TVectorDigiWheel(platform::TComponent* owner = nullptr);

    int32_t NumDigits() const { return FNumDigits; }
    void SetNumDigits(int32_t value) { FNumDigits = value; }
    int32_t NullValue() const { return FNullValue; }
    void SetNullValue(int32_t value);
    TVectorDigiWheelStyle Style() const { return FStyle; }
    void SetStyle(TVectorDigiWheelStyle value);
    TVectorDigiWheelArrowStyle ArrowStyle() const { return FArrowStyle; }
    void SetArrowStyle(TVectorDigiWheelArrowStyle value);
    TQuickBorderStyleEx BorderStyleEx() const { return FBorderStyleEx; }
    void SetBorderStyleEx(TQuickBorderStyleEx value);
    TTextAlign TextAlign() const { return FTextAlign; }
    void SetTextAlign(TTextAlign value);
    int32_t ArrowGutter() const { return FArrowGutter; }
    void SetArrowGutter(int32_t value);
    TVectorDigiOptions VectorOptions() const { return FVectorOptions; }
    void SetVectorOptions(TVectorDigiOptions value);
    // Top-left, top-right, bottom-right, bottom-left.
    const TBtnCorners& Corners() const { return FCorners; }
    void SetCorner(int32_t index, TBtnCornerStyle value);
    void SetAllCorners(TBtnCornerStyle value);
    const std::u16string& TypedDigits() const { return FTyped; }
    float SlantOffset() const { return FSlantOffset; }

    TOnVectorDigiPaint OnPaint;
    TOnVectorDigiGetText OnGetText;

    // The text shown for the value (and made the Caption): "⋯" for NullValue, else the
    // number, as OnGetText may change it.
    void RefreshText();
    // The half-size s of the no-value dots for a font (they are round(7 s) apart, the last
    // s + 1.25 pixels in from the text rectangle's right edge, at opacity 148/255).
    static double NullDotHalfSize(gfx::TQuickFont& font);

    // Overrides of the wheel.
    void SetValueEx(int32_t value, bool notify) override;
    void SetPressed(bool pressed) override;
    int32_t RepeatInterval(bool first) override;
    void StepBy(int32_t steps) override;
    void ChangeScale(int32_t m, int32_t d) override;
    void WndProc(platform::TMessage& message) override;
    void Paint() override;

protected:
    void Loaded() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;

private:
    void TypeDigit(char16_t digit);
    gfx::TTextFlags TextFlags() const;

    int32_t FNumDigits = 3;
    int32_t FNullValue = -1;
    float FSlantOffset = 0;
    TVectorDigiWheelStyle FStyle = VDWS_Default;
    TVectorDigiWheelArrowStyle FArrowStyle = VDWA_Default;
    TQuickBorderStyleEx FBorderStyleEx = 0;
    TTextAlign FTextAlign = ttaRight;
    int32_t FArrowGutter = 9;
    TVectorDigiOptions FVectorOptions = vdVCenterUpper;
    TBtnCorners FCorners = AllCorners(BC_Square);
    std::u16string FTyped;
};

} // namespace quillon::toolkit::controls
