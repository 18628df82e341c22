/*
 * Connects a control's canvas to the bitmap it paints into. The target comes by one of two ways:
 * Bind takes a bitmap the caller supplies, while SetHandle has Wrap put one over the context's
 * pixels. Unbind clears the binding but leaves the wrapping bitmap cached for the next paint.
 */
#include "toolkit/bases/QuickControlCanvasEx.h"

#include "platform/window/Control.h"

namespace quillon::toolkit::gfx {

TQuickControlCanvasEx::TQuickControlCanvasEx(platform::TControl* control)
    : platform::TControlCanvas(control), FMetrics(&MainMetrics()) {}

TQuickControlCanvasEx::~TQuickControlCanvasEx() = default;

void TQuickControlCanvasEx::Bind(platform::TDeviceContext* dc, TDIB* dib) {
    // Calls the base version by name, since this class's SetHandle would set the target to a
    // wrapping bitmap.
    platform::TControlCanvas::SetHandle(Has(qfDIBOnly) ? nullptr : dc);
    FTargetDIB = dib;
}

void TQuickControlCanvasEx::Unbind() {
    platform::TControlCanvas::SetHandle(nullptr);
    FTargetDIB = nullptr;
}

void TQuickControlCanvasEx::SetHandle(platform::TDeviceContext* dc) {
    platform::TControlCanvas::SetHandle(dc);
    FTargetDIB = dc ? Wrap(*dc) : nullptr;
}

TQuickPaintList& TQuickControlCanvasEx::PaintList() {
    if (!FPaintList) FPaintList = std::make_unique<TQuickPaintList>();
    return *FPaintList;
}

TQuickControlCanvasEx* QuickCanvas(const platform::TControl* control) {
    return control ? dynamic_cast<TQuickControlCanvasEx*>(control->Canvas()) : nullptr;
}

TQuickFlags QuickFlagsOf(const platform::TControl* control) {
    const TQuickControlCanvasEx* canvas = QuickCanvas(control);
    return canvas ? canvas->PaintFlags() : 0;
}

uint32_t StyleForQuickFlags(uint32_t style, TQuickFlags flags) {
    if (flags & qfTransparent)
        return (style & ~platform::csOpaque) | platform::csQuickTransparent | platform::csParentBackground;
    return (style | platform::csOpaque) & ~platform::csQuickTransparent;
}

void MatchContext(const platform::TDeviceContext& dc, TDIB& dib) {
    const platform::TPoint o = dc.Origin();
    // MoveOrigin takes a distance, so the present origin is subtracted: from 10 to 30 moves by 20.
    dib.MoveOrigin(o.X - dib.Origin().X, o.Y - dib.Origin().Y);
    dib.SetClipRect(dc.ClipBox());
}

TDIB* TQuickControlCanvasEx::Wrap(const platform::TDeviceContext& dc) {
    const platform::TPixelBuffer& b = dc.Buffer();
    if (b.IsEmpty()) return nullptr;
    // A change in address, size or stride makes the cached bitmap describe the wrong pixels, so it
    // is made anew.
    if (b.Bits != FWrappedBits || b.Width != FWrappedWidth || b.Height != FWrappedHeight || b.Stride != FWrappedStride ||
        FWrapped.Empty()) {
        FWrapped = TDIB::CreateWrapping(b.Bits, b.Width, b.Height, b.Stride, 32);
        FWrappedBits = b.Bits;
        FWrappedWidth = b.Width;
        FWrappedHeight = b.Height;
        FWrappedStride = b.Stride;
    }
    // Done on cache hits too, because origin and clip can change while the buffer stays the same.
    MatchContext(dc, FWrapped);
    return &FWrapped;
}

} // namespace quillon::toolkit::gfx
