// The canvas every control has: where its Paint draws.
//
// Painting code binds the canvas to a device context (SetHandle) for the time of one Paint
// and unbinds it (nullptr) afterwards, so outside painting Handle() is nullptr and drawing
// does nothing. The device context's origin is the control's top-left corner and its clip is
// what must be painted. The drawing calls here are the plain ones the framework's own
// controls need; the toolkit installs its own canvas class (derived from this one), which
// also binds a TDIB over the same pixels. Owned by its control; user-interface thread only.
#pragma once

#include "platform/window/Color.h"
#include "platform/window/DeviceContext.h"

namespace quillon::platform {

class TControl;

class TControlCanvas {
public:
    explicit TControlCanvas(TControl* control = nullptr) : FControl(control) {}
    virtual ~TControlCanvas() = default;
    TControlCanvas(const TControlCanvas&) = delete;
    TControlCanvas& operator=(const TControlCanvas&) = delete;

    TControl* Control() const { return FControl; }
    void SetControl(TControl* control) { FControl = control; }

    // The device context while the control paints; nullptr otherwise.
    TDeviceContext* Handle() const { return FHandle; }
    virtual void SetHandle(TDeviceContext* dc) { FHandle = dc; }
    bool HandleAllocated() const { return FHandle != nullptr; }

    // Plain drawing, clipped by the device context; nothing while unbound.
    void FillRect(const TRect& r, TColor color) {
        if (FHandle) FHandle->FillRect(r, color);
    }
    // A frame of the given width inside r.
    void FrameRect(const TRect& r, TColor color, int32_t width = 1);
    // The clip in the control's coordinates (empty while unbound).
    TRect ClipRect() const { return FHandle ? FHandle->ClipBox() : TRect{}; }

private:
    TControl* FControl;
    TDeviceContext* FHandle = nullptr;
};

} // namespace quillon::platform
