// TWPForm: a toolkit form that paints a background bitmap: the nine-part WallPaper with the
// widths of Border (WallPaper.h), or without one a fill of Color at FillAlpha; OnPaint, when
// set, paints instead. The layout is not shifted by the resizing border: the border lies inside
// the window here (TCustomWPForm), so the window's origin is the wallpaper's.
//
// Owned by its owner component. User-interface thread only.
#pragma once

#include "toolkit/gfx/bitmaps/DIBmp.h"
#include "toolkit/windows/forms/UnpaintedWPForm.h"
#include "toolkit/windows/forms/WPControl.h"

namespace quillon::toolkit::windows {

class TWPForm : public TUnpaintedWPForm {
public:
    explicit TWPForm(platform::TComponent* owner = nullptr);

    const platform::TRect& Border() const { return FBorder; }
    void SetBorder(const platform::TRect& border);
    const gfx::TDIBmp& WallPaper() const { return FWallPaper; }
    void SetWallPaper(const gfx::TDIBmp& wallpaper);
    int32_t FillAlpha() const { return FFillAlpha; }
    void SetFillAlpha(int32_t alpha);

    TWPPaintEvent OnPaint;

protected:
    void Paint() override;

private:
    platform::TRect FBorder;
    gfx::TDIBmp FWallPaper;
    int32_t FFillAlpha = 256;
};

} // namespace quillon::toolkit::windows
