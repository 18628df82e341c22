// The device context of the window framework: where a paint message draws.
//
// It is a pixel buffer (the native surface's backing buffer during the paint pass, or any
// buffer given to PaintTo), a window origin and a clip region:
//   - the origin is where logical (0, 0), the painting window's or control's top-left
//     corner, lies in the buffer; drawing calls take logical coordinates;
//   - the clip is kept in device (buffer) coordinates and never reaches outside the buffer;
//     nothing is drawn outside it.
// A paint handler that moves the origin or narrows the clip restores them before it returns:
// TSaver does that for a scope. The context does not own the buffer, and is only used on the
// thread that paints (the user-interface thread) while its buffer lives.
//
// Drawing: FillRect and CopyFrom are the plain operations the framework itself needs; the
// toolkit draws through a TDIB it wraps around Buffer(), with ClipBox() as its clip.
#pragma once

#include "platform/window/Color.h"
#include "platform/window/PixelBuffer.h"
#include "platform/window/Region.h"

namespace quillon::platform {

class TDeviceContext {
public:
    TDeviceContext() = default;
    // The whole buffer is the clip unless a clip (device coordinates) is given.
    explicit TDeviceContext(const TPixelBuffer& buffer, TPoint origin = {});
    TDeviceContext(const TPixelBuffer& buffer, TPoint origin, const TRegion& clip);

    const TPixelBuffer& Buffer() const { return FBuffer; }
    TPoint Origin() const { return FOrigin; }
    void SetOrigin(TPoint origin) { FOrigin = origin; }
    void MoveOrigin(int32_t dx, int32_t dy) { FOrigin = FOrigin + TPoint{dx, dy}; }

    // The clip in device coordinates.
    const TRegion& Clip() const { return FClip; }
    void SetClip(const TRegion& deviceClip);
    // The clip in logical coordinates, and its bounding box.
    TRegion LogicalClip() const;
    TRect ClipBox() const { return FClip.Bounds().Moved(-FOrigin.X, -FOrigin.Y); }
    bool ClipEmpty() const { return FClip.IsEmpty(); }
    // Narrowing and widening take logical coordinates.
    void IntersectClip(const TRect& r) { FClip.Intersect(r.Moved(FOrigin)); }
    void IntersectClip(const TRegion& r);
    void ExcludeClip(const TRect& r) { FClip.Subtract(r.Moved(FOrigin)); }

    // Fills r (logical) inside the clip with the colour, opaque; no colour draws nothing.
    void FillRect(const TRect& r, TColor color);
    // Copies src's pixels in srcRect so that its top-left lands at the logical point, inside
    // the clip.
    void CopyFrom(const TPixelBuffer& src, const TRect& srcRect, TPoint to);

    struct TState {
        TPoint Origin;
        TRegion Clip;
    };
    TState Save() const { return {FOrigin, FClip}; }
    void Restore(const TState& state) {
        FOrigin = state.Origin;
        FClip = state.Clip;
    }
    // Restores origin and clip at the end of a scope.
    class TSaver {
    public:
        explicit TSaver(TDeviceContext& dc) : FDC(dc), FState(dc.Save()) {}
        ~TSaver() { FDC.Restore(FState); }
        TSaver(const TSaver&) = delete;
        TSaver& operator=(const TSaver&) = delete;

    private:
        TDeviceContext& FDC;
        TState FState;
    };

private:
    TPixelBuffer FBuffer;
    TPoint FOrigin;
    TRegion FClip;
};

} // namespace quillon::platform
