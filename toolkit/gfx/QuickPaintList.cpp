/*
 * Collects the controls to paint, each with the part of the region it may touch. Each opaque entry
 * takes its area out of the caller's region, so controls in front must be added before those
 * behind.
 */
#include "toolkit/gfx/QuickPaintList.h"

namespace quillon::toolkit::gfx {

void TQuickPaintList::Clear() {
    TBufList::Clear();
    BaseClipRegion.Clear();
    HasBaseClip = false;
}

const TQuickPaintEntry* TQuickPaintList::Find(const platform::TControl* control) const {
    for (int32_t i = 0; i < Count(); ++i)
        if ((*this)[i].Control == control) return &(*this)[i];
    return nullptr;
}

void TQuickPaintList::AddEntry(platform::TControl* control, TQuickControlCanvasEx* canvas, platform::TPoint offset,
                               const platform::TRect& r, platform::TRegion& region, int32_t flags) {
    if (r.IsEmpty() || !region.Intersects(r)) return;
    TQuickPaintEntry& e = Add();
    e.ClipRegion = region;
    e.ClipRegion.Intersect(r);
    if (e.ClipRegion.IsEmpty()) {
        DropLast();
        return;
    }
    e.Control = control;
    e.Canvas = canvas;
    e.Offset = offset;
    e.EntryFlags = flags;
    e.ClipRect = e.ClipRegion.Bounds();
    // A rectangular clip is fully told by ClipRect, so the region is kept only for other shapes.
    e.HasRegion = !e.ClipRegion.IsRect() && !e.ClipRegion.Equals(r);
    if (!e.HasRegion) e.ClipRegion.Clear();
    // These entries hide nothing for certain, so the region stays whole.
    if (flags & (peWindow | peSeeThrough)) return;
    platform::TRect opaque;
    control->GetRect_Opacity(opaque);
    opaque = platform::Intersection(opaque.Moved(offset), r);
    if (!opaque.IsEmpty()) region.Subtract(opaque);
}

} // namespace quillon::toolkit::gfx
