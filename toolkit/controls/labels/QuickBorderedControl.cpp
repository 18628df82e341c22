/*
 * Keeps a classic border around a window by shrinking the rectangle its children are aligned in
 * and by drawing the frame once the body is painted. Layout and painting apply the same
 * painted-through test, so the room reserved and the frame drawn agree. FBevel caches the colours,
 * so a change of depth or parent colour has to refresh it before the repaint it asks for.
 */
#include "toolkit/controls/labels/QuickBorderedControl.h"

#include "platform/window/DeviceContext.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/gfx/bitmaps/DIB.h"

namespace quillon::toolkit::controls {

using platform::TMessage;
using platform::TRect;

TQuickBorderedControl::TQuickBorderedControl(platform::TComponent* owner) : TExtraQuickCustomControl(owner) {
    UpdateBevelColours();
}

void TQuickBorderedControl::SetBorderStyle(TQuickBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    Realign();
    Invalidate();
}

void TQuickBorderedControl::SetBevelDepth(int32_t value) {
    if (value == FBevelDepth) return;
    FBevelDepth = value;
    UpdateBevelColours();
    Invalidate();
}

void TQuickBorderedControl::UpdateBevelColours() {
    // Without a parent the control's own colour stands in, so FBevel has usable values from
    // construction on.
    const platform::TColor parent = Parent() ? Parent()->Color() : Color();
    FBevel = BevelColoursOf(parent, FBevelDepth);
}

int32_t TQuickBorderedControl::ReservedBorder() const {
    return gfx::IsPaintedThrough(this) ? 0 : BorderWidthOf(FBorderStyle);
}

void TQuickBorderedControl::AdjustClientRect(TRect& rect) {
    const int32_t b = ReservedBorder();
    rect = {rect.Left + b, rect.Top + b, rect.Right - b, rect.Bottom - b};
    // The base class receives the rectangle already narrowed, so what it does to it happens inside
    // the border.
    TExtraQuickCustomControl::AdjustClientRect(rect);
}

void TQuickBorderedControl::Loaded() {
    TExtraQuickCustomControl::Loaded();
    UpdateBevelColours();
}

// The border over the window's edge, inside the paint's clip (rectangle by rectangle, so a
// window above this one is never painted on). bsRaised takes no room but is drawn too.
void TQuickBorderedControl::PaintBorder(platform::TDeviceContext& dc) {
    if (FBorderStyle == bsNone || gfx::IsPaintedThrough(this) || dc.ClipEmpty()) return;
    const platform::TPixelBuffer& b = dc.Buffer();
    // The bitmap wraps the paint buffer's own bits, so drawing lands directly in the target.
    // Moving its origin lets the border be drawn from 0, 0 in control coordinates.
    gfx::TDIB dib = gfx::TDIB::CreateWrapping(b.Bits, b.Width, b.Height, b.Stride, 32);
    const platform::TPoint origin = dc.Origin();
    dib.MoveOrigin(origin.X, origin.Y);
    for (const TRect& r : dc.Clip().Rects()) {
        // Clip rectangles are in buffer coordinates, hence the move back by the origin: with
        // origin 30, 40 a rectangle starting at 35, 45 starts at 5, 5 here.
        dib.SetClipRect(r.Moved(-origin.X, -origin.Y));
        DrawClassicBorder(dib, {0, 0, Width(), Height()}, FBorderStyle, FBevel);
    }
}

void TQuickBorderedControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case platform::WM_PAINT:
        TExtraQuickCustomControl::WndProc(m);
        // WParam carries the device context to paint on; a paint message without one draws no
        // border here.
        if (m.WParam) PaintBorder(*reinterpret_cast<platform::TDeviceContext*>(m.WParam));
        return;
    case platform::WM_NCHITTEST: m.Result = platform::HTCLIENT; return;
    case platform::CM_PARENTCOLORCHANGED:
        TExtraQuickCustomControl::WndProc(m);
        UpdateBevelColours();
        Invalidate();
        return;
    default: TExtraQuickCustomControl::WndProc(m); return;
    }
}

} // namespace quillon::toolkit::controls
