// TVectorForm: the vector-drawn toolkit form, with the frame styles (TCustomWPForm::
// SetFrameStyle), the animated focus levels (FocusLevels.h) and its four paint steps.
//
// Defaults: Style fsSober, per-rectangle painting (qfPerRectPaint), designed at 96 PPI, no
// touch gestures.
//
// Focus levels. One task of the shared animation timer steps the activation level, the
// sizing level and the showing sweep, and stays registered until all three rest. The sweep
// restarts when the form becomes visible while "Fancy animations" is above 2, the form is not
// maximised, wpNoBorderAnimOnShow is not set, the top of NCBorder is above 0 and no sweep runs.
// When the activation level changes the form repaints, passes the level to its caption bar,
// sends CM_PARENTCOLORCHANGED ($B009) with its background colour to its controls and calls
// OnFocusFX; when only the other levels change, the four frame bands are repainted (at the
// bottom and right as wide as the larger of the right and bottom NCBorder when the form is
// resizable, which holds the size grip however far it grows).
//
// Painting, with R the window's rectangle, d the frame width (the metrics' ThinLineWidth, or
// 0 when the top of NCBorder is 0 and wpNoMaximizedBorder is set) and a the activation level:
//   1. B = ShiftColour(Color, -round((a - 1) x 4)) (GetBackColor): R inset by d filled with B;
//   2. fsSober, d > 0 and a top NCBorder or a parent: the top light, an additive GlowEllipse
//      of $0C0C0C along the band of height d at the top of the inset rectangle;
//   3. the frame, when the clip reaches outside the inset rectangle, in F = ShiftColour(B, k),
//      k = -(76 x (19595 red + 38470 green + 7471 blue)) / 2^24: a plain FrameRect while the
//      sizing level is 0 and no sweep runs; else the ring between R and the inset rectangle
//      (with the size grip of a resizable form) filled with a radial glow round the zone being
//      sized, or with F, and while the sweep runs once more with a light band crossing it
//      diagonally from the top left;
//   4. OnPaint.
//
// Owned by its owner component. User-interface thread only.
#pragma once

#include <functional>

#include "toolkit/windows/forms/FocusLevels.h"
#include "toolkit/windows/forms/UnpaintedWPForm.h"
#include "toolkit/windows/forms/WPControl.h"

namespace quillon::toolkit::windows {

enum class TVectorFormStyle : uint8_t { fsSober, fsFlat };
using enum TVectorFormStyle;

class TVectorForm : public TUnpaintedWPForm {
public:
    explicit TVectorForm(platform::TComponent* owner = nullptr);
    ~TVectorForm() override;

    TVectorFormStyle Style() const { return FStyle; }
    void SetStyle(TVectorFormStyle style);

    const TFocusLevels& FocusLevels() const { return FLevels; }
    double ActivationLevel() const { return FLevels.Activation; }
    // The frame width d of the paint steps.
    int32_t FrameWidth() const;
    // B of the paint steps.
    platform::TColor GetBackColor() override;
    // F of the paint steps, for the background colour b.
    static platform::TColor FrameColour(platform::TColor b);
    // The colours of the sizing glow and of the sweep for a form colour.
    static platform::TColor GlowColour(platform::TColor colour);
    static platform::TColor SweepColour(platform::TColor colour);

    // The form looks again whether it is active (its window's activation, or for a child
    // form its host's), and lets its levels glide there.
    void FocusStateChanged();

    void WndProc(platform::TMessage& message) override;

    platform::TNotifyEvent OnFocusFX;
    TWPPaintEvent OnPaint;

protected:
    void Paint() override;
    void Activated(bool active) override;
    void SizingChanged() override;
public:
    // Whether the form counts as active for its activation level: as its window's last
    // activation message said.
    virtual bool IsActiveNow() const { return FActive; }

protected:

private:
    void AnimateLevels();
    void StartLevels();
    TFocusGoals Goals() const;
    void ActivationChanged();
    void InvalidateFrameBands();
    void PaintFrame(gfx::TDIB& target, platform::TColor back, int32_t d);
    bool ShowsSizeGrip() const;
    double SizeGripLeg() const;

    TVectorFormStyle FStyle = fsSober;
    TFocusLevels FLevels;
    bool FActive = false;
};

} // namespace quillon::toolkit::windows
