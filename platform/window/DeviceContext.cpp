/*
 * Draws on a pixel buffer in logical coordinates; adding the origin gives buffer coordinates, in
 * which the clip is kept. The clip is cut to the buffer whenever it is set, and fills and copies
 * go through its rectangles one by one.
 */
#include "platform/window/DeviceContext.h"

namespace quillon::platform {

TDeviceContext::TDeviceContext(const TPixelBuffer& buffer, TPoint origin)
    : FBuffer(buffer), FOrigin(origin), FClip(buffer.Bounds()) {}

TDeviceContext::TDeviceContext(const TPixelBuffer& buffer, TPoint origin, const TRegion& clip)
    : FBuffer(buffer), FOrigin(origin), FClip(clip) {
    FClip.Intersect(buffer.Bounds());
}

void TDeviceContext::SetClip(const TRegion& deviceClip) {
    FClip = deviceClip;
    FClip.Intersect(FBuffer.Bounds());
}

TRegion TDeviceContext::LogicalClip() const {
    TRegion r = FClip;
    r.Offset(-FOrigin.X, -FOrigin.Y);
    return r;
}

// Takes logical coordinates, unlike SetClip, and can only shrink the clip.
void TDeviceContext::IntersectClip(const TRegion& r) {
    TRegion device = r;
    device.Offset(FOrigin);
    FClip.Intersect(device);
}

void TDeviceContext::FillRect(const TRect& r, TColor color) {
    if (IsNoColor(color) || FBuffer.IsEmpty()) return;
    const TRect device = r.Moved(FOrigin);
    // Quick rejection only: the bounds may meet the rectangle where no clip rectangle does.
    if (!FClip.Bounds().Intersects(device)) return;
    for (const TRect& c : FClip.Rects()) FBuffer.Fill(Intersection(c, device), color);
}

void TDeviceContext::CopyFrom(const TPixelBuffer& src, const TRect& srcRect, TPoint to) {
    if (FBuffer.IsEmpty() || src.IsEmpty()) return;
    const TPoint device = to + FOrigin;
    const TRect target = srcRect.Moved(device.X - srcRect.Left, device.Y - srcRect.Top);
    for (const TRect& c : FClip.Rects()) {
        const TRect part = Intersection(c, target);
        if (part.IsEmpty()) continue;
        // Undoes the shift to find the source pixels: with srcRect.Left 2 and device.X 13, a part
        // starting at 15 reads from column 4.
        FBuffer.CopyFrom(src, part.Moved(srcRect.Left - device.X, srcRect.Top - device.Y), part.Left, part.Top);
    }
}

} // namespace quillon::platform
