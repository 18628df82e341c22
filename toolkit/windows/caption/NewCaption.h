// TNewCaption: the caption bar of the toolkit's forms, which have no system caption. It shows
// the title, moves the window when dragged, maximises or restores it when double-clicked, and
// holds the caption buttons.
//
//   property             default                       meaning
//   ActiveColor          clActiveCaptionDefault        background while the form is active (CS_Normal)
//   InactiveColor        clInactiveCaptionDefault      ... while it is inactive
//   TextActiveColor      clCaptionTextDefault          title colour while active
//   TextInactiveColor    clInactiveCaptionTextDefault  ... while inactive
//   EasyMove             true                          dragging the bar moves the window
//   Options              none                          NC_NoTextAnim: the title does not slide
//   Style                CS_Normal                     CS_Normal, CS_OwnerDraw, CS_Sober, CS_SoberAlt
//   Caption              the owner form's caption at creation
//   TextLeft, TextTop    20, 0                         left and top edge of the title
//   TextRightGap         0                             room kept free at the right end
//   QuickFont            the preset "P_TitleBar"
//
// Made 20 pixels high, aligned to the top, buffered and drawn only into bitmaps (qfNoFlicker,
// qfDIBOnly). When its owner is a toolkit form it registers there as the form's caption bar
// (TFormCaptionBar); the form places it, passes it every activation level and forgets it when
// it is freed. TextLeft, TextTop and TextRightGap scale with the form in whole numbers.
//
// Painting. The title is drawn with the bar's font in the font's colour, flags $8058 and alpha
// 272, in the title rectangle: TextLeft .. Width - TextRightGap, TextTop down by Height, the
// bottom made odd.
//   CS_Normal     filled opaque with Color, then the title
//   CS_Sober      transparent (the form shows through; choosing the style sets both background
//                 colours to the form's colour), the title slid right by
//                 (activation - 1) x font height x 3 / 22 unless NC_NoTextAnim
//   CS_SoberAlt   as CS_Sober, without the opacity rule below
//   CS_OwnerDraw  nothing
// then OnPaint. A new title repaints only the band it can be drawn in: TextLeft - 1 (less the
// slide of an inactive sober title) to Width - TextRightGap + 1, over the full height.
//
// Activation (SetActivation, from the form: 1 active, 0 inactive, the values between while a
// vector form's focus glides), with t = round(level x 256) and blend(a, b, t) = b + (a - b) x
// t / 256 per channel:
//   CS_Sober      the whole bar's opacity (PaintAlpha) becomes round(|level| x 128) + 128
//   CS_Normal     Color becomes blend(ActiveColor, InactiveColor, t)
//   all but Sober the title colour becomes blend(TextActiveColor, TextInactiveColor, t)
// and the bar repaints (in CS_Sober with NC_NoTextAnim only the opacity changes). After loading
// and whenever a colour property is set the colours are brought up to date: in CS_Sober the
// title takes TextActiveColor; otherwise the rule above runs for the form's current state.
// Leaving CS_Sober gives the bar its full opacity back.
//
// Mouse, left button:
//   press, not a double click, EasyMove   a toolkit form moves itself (TCustomWPForm::StartMove);
//                                         any other form follows the pointer until the release
//   double click                          toggles Maximized, only on a form whose maximum size is
//                                         8192 or more in both directions
//
// Owned by its owner component (normally the form). User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/window/Color.h"
#include "platform/window/Form.h"
#include "toolkit/bases/QuickCustomControl.h"
#include "toolkit/gfx/core/Rect.h"
#include "toolkit/gfx/text/TextFlags.h"
#include "toolkit/windows/forms/FormCaptionBar.h"

namespace quillon::toolkit::gfx {
class TDIB;
}

namespace quillon::toolkit::windows {

enum class TNewCaptionStyle : uint8_t { CS_Normal, CS_OwnerDraw, CS_Sober, CS_SoberAlt };
using enum TNewCaptionStyle;

using TNewCaptionOptions = uint8_t;
constexpr TNewCaptionOptions NC_NoTextAnim = 0x01;

// The system's caption colours as the window system ships them.
constexpr platform::TColor clActiveCaptionDefault{0xD1B499};
constexpr platform::TColor clInactiveCaptionDefault{0xDBCDBF};
constexpr platform::TColor clCaptionTextDefault{0x000000};
constexpr platform::TColor clInactiveCaptionTextDefault{0x544E43};

using TCaptionPaintEvent = std::function<void(platform::TComponent& sender, gfx::TDIB& target)>;

class TNewCaption : public gfx::TQuickCustomControl, public TFormCaptionBar {
public:
    static constexpr gfx::TTextFlags TitleFlags = 0x8058;
    static constexpr int32_t TitleAlpha = 272;
    // The slide of a sober title per font height and unit of activation.
    static constexpr double TitleSlide = 0.13636363636363635;

    explicit TNewCaption(platform::TComponent* owner = nullptr);

    platform::TColor ActiveColor() const { return FActiveColor; }
    void SetActiveColor(platform::TColor value);
    platform::TColor InactiveColor() const { return FInactiveColor; }
    void SetInactiveColor(platform::TColor value);
    platform::TColor TextActiveColor() const { return FTextActiveColor; }
    void SetTextActiveColor(platform::TColor value);
    platform::TColor TextInactiveColor() const { return FTextInactiveColor; }
    void SetTextInactiveColor(platform::TColor value);

    bool EasyMove() const { return FEasyMove; }
    void SetEasyMove(bool on) { FEasyMove = on; }
    TNewCaptionOptions Options() const { return FOptions; }
    void SetOptions(TNewCaptionOptions value);
    bool HasOption(TNewCaptionOptions bits) const { return (FOptions & bits) == bits; }
    TNewCaptionStyle Style() const { return FStyle; }
    void SetStyle(TNewCaptionStyle value);

    int32_t TextLeft() const { return FTextLeft; }
    void SetTextLeft(int32_t value);
    int32_t TextTop() const { return FTextTop; }
    void SetTextTop(int32_t value);
    int32_t TextRightGap() const { return FTextRightGap; }
    void SetTextRightGap(int32_t value);

    // The last activation level the form passed.
    double Activation() const { return FActivation; }
    // The title rectangle as it is drawn now (slid while a sober title animates).
    gfx::TRectD TitleRect();
    // The band a new title repaints.
    platform::TRect TitleBand();

    // TFormCaptionBar.
    platform::TControl& BarControl() override { return *this; }
    void SetActivation(double level) override;

    // blend(a, b, t) of the activation rule.
    static platform::TColor Blend(platform::TColor a, platform::TColor b, int32_t t);

    void ChangeScale(int32_t m, int32_t d) override;
    void WndProc(platform::TMessage& message) override;

    TCaptionPaintEvent OnPaint;

protected:
    void Loaded() override;
    void Paint() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    void MouseMove(platform::TShiftState shift, int32_t x, int32_t y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    void CaptureLost() override;

private:
    // The form the bar serves: its owner when that is a form, else the form it sits in.
    platform::TForm* OwnerForm() const;
    void UpdateColours();
    void ToggleMaximized(platform::TForm& form);

    platform::TColor FActiveColor = clActiveCaptionDefault;
    platform::TColor FInactiveColor = clInactiveCaptionDefault;
    platform::TColor FTextActiveColor = clCaptionTextDefault;
    platform::TColor FTextInactiveColor = clInactiveCaptionTextDefault;
    bool FEasyMove = true;
    TNewCaptionOptions FOptions = 0;
    TNewCaptionStyle FStyle = CS_Normal;
    int32_t FTextLeft = 20;
    int32_t FTextTop = 0;
    int32_t FTextRightGap = 0;
    double FActivation = 0;
    // A form that is not a toolkit form follows the pointer from the press.
    bool FFollowing = false;
    platform::TPoint FFollowFrom;
    platform::TPoint FFollowStart;
};

} // namespace quillon::toolkit::windows
