// TWPControl: the toolkit's paint-buffered container (a panel that holds controls and draws
// a background), and the base of the client panel of forms (TWPControlForm).
//
// Defaults: Options [], no wallpaper, FillAlpha 256, buffered (NoFlicker, qfNoFlicker), not
// transparent, parent colour on, no auto size; it accepts controls.
//
// Painting. OnPaint, when set, paints the control instead of everything below. Otherwise the
// background (WallPaper.h): without a WallPaper (or with an empty one) the control is filled
// with Color at alpha FillAlpha (nothing below 1), else the wallpaper is laid out in nine
// parts with the widths of Border. The layout is not shifted: the container has no
// non-client area, so its client origin is its window's origin already.
//
// Sizing. With wpSnapChildren, the child forms inside follow its right and bottom edges
// (ChildFormSnap.h). OnMove is called when the control's place in its parent changes.
//
// Owned by its owner component. User-interface thread only.
#pragma once

#include <functional>

#include "toolkit/bases/ExtraQuickCustomControl.h"
#include "toolkit/gfx/bitmaps/DIBmp.h"
#include "toolkit/windows/forms/WPControlOptions.h"

namespace quillon::toolkit::windows {

// Paints the sender instead of its own painting; target is the bitmap being painted.
using TWPPaintEvent = std::function<void(platform::TComponent& sender, gfx::TDIB& target)>;

class TWPControl : public gfx::TExtraQuickCustomControl {
public:
    explicit TWPControl(platform::TComponent* owner = nullptr);

    TWPControlOptions Options() const { return FOptions; }
    void SetOptions(TWPControlOptions options);
    bool HasOption(TWPControlOptions option) const { return (FOptions & option) == option; }

    // Widths of the wallpaper's edge bands (left, top, right, bottom).
    const platform::TRect& Border() const { return FBorder; }
    void SetBorder(const platform::TRect& border);
    // Widths of a resizing border, kept for forms that place this control as their client.
    const platform::TRect& WindowBorder() const { return FWindowBorder; }
    void SetWindowBorder(const platform::TRect& border) { FWindowBorder = border; }

    const gfx::TDIBmp& WallPaper() const { return FWallPaper; }
    void SetWallPaper(const gfx::TDIBmp& wallpaper);
    // 0..256: the opacity of the plain fill.
    int32_t FillAlpha() const { return FFillAlpha; }
    void SetFillAlpha(int32_t alpha);

    bool NoFlicker() const { return HasQuickFlag(gfx::qfNoFlicker); }
    void SetNoFlicker(bool on) { SetQuickFlag(gfx::qfNoFlicker, on); }

    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

    TWPPaintEvent OnPaint;
    platform::TNotifyEvent OnMove;

protected:
    void Paint() override;
    void Resize() override;

private:
    TWPControlOptions FOptions = wpControlDefaults;
    platform::TRect FBorder;
    platform::TRect FWindowBorder;
    gfx::TDIBmp FWallPaper;
    int32_t FFillAlpha = 256;
    platform::TPoint FLastSize;
};

} // namespace quillon::toolkit::windows
