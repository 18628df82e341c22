// TQuickControlCanvasEx: the canvas of every toolkit control, where its Paint draws.
//
// While the control paints, the canvas is bound to a bitmap, TargetDIB, whose drawing origin
// is the control's top-left corner and whose ClipRect is what must be painted (control
// coordinates), and, unless the control has qfDIBOnly, to the framework's device context over
// the same pixels (Handle()). Outside painting both are empty. The paint machinery binds both
// (Bind/Unbind); when the framework binds only a device context (SetHandle, as its own paint
// code does), the canvas makes TargetDIB a bitmap over the context's pixels itself, with the
// context's origin and clip box.
//
// It also keeps what the paint machinery needs of its control: PaintFlags (a copy of the
// control's QuickFlags), the paint list of a paint root or buffered control (created on its
// first request, owned), the display metrics the control is scaled for (not owned; a new
// canvas starts with the process-wide main metrics), and PaintState (psOverlay while the
// overlay pass runs).
//
// Owned by its control. User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/window/Canvas.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/bases/QuickFlags.h"
#include "toolkit/bases/QuickPaintList.h"

namespace quillon::toolkit::gfx {

class TQuickControlCanvasEx : public platform::TControlCanvas {
public:
    explicit TQuickControlCanvasEx(platform::TControl* control = nullptr);
    ~TQuickControlCanvasEx() override;

    // The bitmap being painted, or nullptr outside painting.
    TDIB* TargetDIB() const { return FTargetDIB; }
    // Binds the bitmap and (without qfDIBOnly) the context for one paint; Unbind ends it.
    void Bind(platform::TDeviceContext* dc, TDIB* dib);
    void Unbind();
    // The framework's binding: also makes TargetDIB a bitmap over the context's pixels.
    void SetHandle(platform::TDeviceContext* dc) override;
    // A bitmap over the context's pixels with the context's origin and clip box, kept by the
    // canvas: while the context's buffer stays the same it is the same bitmap, so a paint
    // allocates nothing for it. nullptr when the context has no pixels.
    TDIB* Wrap(const platform::TDeviceContext& dc);

    TQuickFlags PaintFlags() const { return FPaintFlags; }
    void SetPaintFlags(TQuickFlags flags) { FPaintFlags = flags; }
    bool Has(TQuickFlags bits) const { return (FPaintFlags & bits) == bits; }

    // Created on the first request.
    TQuickPaintList& PaintList();
    bool HasPaintList() const { return FPaintList != nullptr; }
    TQuickPaintList* PaintListIfAny() const { return FPaintList.get(); }

    const TDispMetrics& Metrics() const { return *FMetrics; }
    void SetMetrics(const TDispMetrics& metrics) { FMetrics = &metrics; }

    uint8_t PaintState() const { return FPaintState; }
    void SetPaintState(uint8_t state) { FPaintState = state; }

private:
    TDIB* FTargetDIB = nullptr;
    TDIB FWrapped;
    uint8_t* FWrappedBits = nullptr;
    int32_t FWrappedWidth = 0;
    int32_t FWrappedHeight = 0;
    int32_t FWrappedStride = 0;
    std::unique_ptr<TQuickPaintList> FPaintList;
    TQuickFlags FPaintFlags = 0;
    const TDispMetrics* FMetrics;
    uint8_t FPaintState = 0;
};

// The toolkit canvas of a control, or nullptr for a plain framework control.
TQuickControlCanvasEx* QuickCanvas(const platform::TControl* control);
// The control's QuickFlags as its canvas keeps them (0 for a plain framework control).
TQuickFlags QuickFlagsOf(const platform::TControl* control);
// The control style an option word implies: a qfTransparent control is not opaque and shows its
// parent's background; any other is opaque.
uint32_t StyleForQuickFlags(uint32_t style, TQuickFlags flags);

// Puts the bitmap's drawing origin at the context's origin and its clip at the context's
// clip box.
void MatchContext(const platform::TDeviceContext& dc, TDIB& dib);

} // namespace quillon::toolkit::gfx
