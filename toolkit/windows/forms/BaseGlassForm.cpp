/*
 * Lets the base class handle each message first, then fades the result: after a WM_PAINT that
 * carries a device context, the pixels inside its clip are multiplied by FOpacity / 255 in the
 * context's own buffer. SetOpacity only stores the clamped value and requests a repaint.
 */
#include "toolkit/windows/forms/BaseGlassForm.h"

#include <algorithm>

#include "platform/window/DeviceContext.h"
#include "platform/window/Messages.h"
#include "toolkit/gfx/bitmaps/DIB.h"

namespace quillon::toolkit::windows {

using namespace platform;

TBaseGlassForm::TBaseGlassForm(TComponent* owner, TWinControl* parent) : TChildVectorForm(owner, parent) {}

void TBaseGlassForm::SetOpacity(int32_t opacity) {
    opacity = std::clamp(opacity, 0, 255);
    if (opacity == FOpacity) return;
    FOpacity = opacity;
    Invalidate();
}

void TBaseGlassForm::WndProc(TMessage& m) {
    TChildVectorForm::WndProc(m);
    // The factor would be 1 at 255, so an opaque form skips the extra pass.
    if (m.Msg != WM_PAINT || !m.WParam || FOpacity >= 255) return;
    // Everything of this pass is painted now: the painted pixels fade as one.
    auto& dc = *reinterpret_cast<TDeviceContext*>(m.WParam);
    const TPixelBuffer& buffer = dc.Buffer();
    if (!buffer.Bits) return;
    gfx::TDIB pixels = gfx::TDIB::CreateWrapping(buffer.Bits, buffer.Width, buffer.Height,
                                                 buffer.Stride, 32);
    for (const TRect& r : dc.Clip().Rects()) pixels.ScaleColours(r, FOpacity / 255.0);
}

} // namespace quillon::toolkit::windows
