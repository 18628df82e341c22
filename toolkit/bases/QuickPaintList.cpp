/*
 * Builds the clip list by subtraction: AddEntry cuts a control's rectangle down to what is still
 * uncovered, keeps the remainder in an entry, and queues the control's opaque rectangle for
 * removal. Controls must therefore be added front first, as each entry is cut only by those added
 * before it.
 */
#include "toolkit/bases/QuickPaintList.h"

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

platform::TRegion& TUncoveredRegion::Region() {
    Flush();
    return FRegion;
}

void TUncoveredRegion::Cover(const platform::TRect& r) {
    // FRegion may still contain waiting rectangles, so its bounds can be too large but not too
    // small: a needless rectangle may be queued, a needed one is not lost.
    if (!r.IsEmpty() && r.Intersects(FRegion.Bounds())) FPending.push_back(r);
}

void TUncoveredRegion::Flush() {
    if (FPending.empty()) return;
    if (FPending.size() == 1) {
        FRegion.Subtract(FPending.front());
    } else {
        // Joined in pairs, so each rectangle takes part in a logarithmic number of joins.
        std::vector<platform::TRegion> parts;
        parts.reserve(FPending.size());
        for (const platform::TRect& r : FPending) parts.emplace_back(r);
        while (parts.size() > 1) {
            size_t kept = 0;
            // Five parts become 3, then 2, then 1; an odd last part moves down unjoined.
            for (size_t i = 0; i < parts.size(); i += 2) {
                if (i + 1 < parts.size()) parts[i].Union(parts[i + 1]);
                if (kept != i) parts[kept] = std::move(parts[i]);
                ++kept;
            }
            parts.resize(kept);
        }
        FRegion.Subtract(parts.front());
    }
    FPending.clear();
}

bool TUncoveredRegion::Clip(const platform::TRect& r, platform::TRegion& part) {
    // Waiting rectangles that miss r cannot change the answer inside r, so they go on waiting.
    for (const platform::TRect& p : FPending)
        if (p.Intersects(r)) {
            Flush();
            break;
        }
    if (!FRegion.Intersects(r)) return false;
    // Inside one rectangle of the region: the part is r itself.
    for (const platform::TRect& q : FRegion.Rects())
        if (q.Covers(r)) {
            part.SetRect(r);
            return true;
        }
    part = FRegion;
    part.Intersect(r);
    return !part.IsEmpty();
}

void TQuickPaintList::AddEntry(platform::TControl* control, TQuickControlCanvasEx* canvas, platform::TPoint offset,
                               const platform::TRect& r, TUncoveredRegion& uncovered, int32_t flags) {
    if (r.IsEmpty()) return;
    TQuickPaintEntry& e = Add();
    if (!uncovered.Clip(r, e.ClipRegion)) {
        // Clip writes straight into the new entry's region, so a miss has to take the entry back.
        DropLast();
        return;
    }
    e.Control = control;
    e.Canvas = canvas;
    e.Offset = offset;
    e.EntryFlags = flags;
    e.ClipRect = e.ClipRegion.Bounds();
    e.HasRegion = !e.ClipRegion.IsRect();
    if (!e.HasRegion) e.ClipRegion.Clear();
    if (flags & (peWindow | peSeeThrough)) return;
    platform::TRect opaque;
    control->GetRect_Opacity(opaque);
    // Cut to r, because opaque parts beyond r are not shown and must hide nothing there.
    uncovered.Cover(platform::Intersection(opaque.Moved(offset), r));
}

} // namespace quillon::toolkit::gfx
