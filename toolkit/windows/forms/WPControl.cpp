#include "toolkit/windows/forms/WPControl.h"

#include <algorithm>

#include "toolkit/windows/forms/ChildFormSnap.h"
#include "toolkit/windows/forms/WallPaper.h"

namespace quillon::toolkit::windows {

using namespace platform;

TWPControl::TWPControl(TComponent* owner) : TExtraQuickCustomControl(owner) {
    SetControlStyle(ControlStyle() | csAcceptsControls);
    SetQuickFlag(gfx::qfNoFlicker, true);
}

void TWPControl::SetOptions(TWPControlOptions options) {
    if (options == FOptions) return;
    FOptions = options;
    Invalidate();
}

void TWPControl::SetBorder(const platform::TRect& border) {
    if (border == FBorder) return;
    FBorder = border;
    Invalidate();
}

void TWPControl::SetWallPaper(const gfx::TDIBmp& wallpaper) {
    FWallPaper = wallpaper;
    Invalidate();
}

void TWPControl::SetFillAlpha(int32_t alpha) {
    alpha = std::clamp(alpha, 0, 256);
    if (alpha == FFillAlpha) return;
    FFillAlpha = alpha;
    Invalidate();
}

void TWPControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    const bool moved = left != Left() || top != Top();
    TExtraQuickCustomControl::SetBounds(left, top, width, height);
    if (moved && OnMove) OnMove(*this);
}

void TWPControl::Resize() {
    const platform::TPoint size{Width(), Height()};
    // The first size is only recorded: nothing was placed against an edge before it.
    if (HasOption(wpSnapChildren) && FLastSize.X > 0 && FLastSize.Y > 0) SnapChildForms(*this, FLastSize, size);
    FLastSize = size;
    TExtraQuickCustomControl::Resize();
}

void TWPControl::Paint() {
    gfx::TDIB* target = QuickCanvas().TargetDIB();
    if (!target) return;
    if (OnPaint) {
        OnPaint(*this, *target);
        return;
    }
    PaintBackground(*target, &FWallPaper, FBorder, {0, 0}, {Width(), Height()}, Color(), FFillAlpha);
}

} // namespace quillon::toolkit::windows
