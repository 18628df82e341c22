#include "toolkit/windows/forms/WPForm.h"

#include <algorithm>

#include "toolkit/windows/forms/WallPaper.h"

namespace quillon::toolkit::windows {

using namespace platform;

TWPForm::TWPForm(TComponent* owner) : TUnpaintedWPForm(owner) {}

void TWPForm::SetBorder(const platform::TRect& border) {
    if (border == FBorder) return;
    FBorder = border;
    Invalidate();
}

void TWPForm::SetWallPaper(const gfx::TDIBmp& wallpaper) {
    FWallPaper = wallpaper;
    Invalidate();
}

void TWPForm::SetFillAlpha(int32_t alpha) {
    alpha = std::clamp(alpha, 0, 256);
    if (alpha == FFillAlpha) return;
    FFillAlpha = alpha;
    Invalidate();
}

void TWPForm::Paint() {
    gfx::TDIB* target = QuickCanvas().TargetDIB();
    if (!target) return;
    if (OnPaint) {
        OnPaint(*this, *target);
        return;
    }
    PaintBackground(*target, &FWallPaper, FBorder, {0, 0}, {Width(), Height()}, Color(), FFillAlpha);
}

} // namespace quillon::toolkit::windows
