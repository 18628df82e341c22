// TQuickPaintList: a paint root's z-ordered clip list, front to back.
//
// Each entry says where one control can still be seen inside the root: its Offset (the
// control's top-left in root coordinates), the bounding box of its visible part (ClipRect,
// root coordinates) and, when that part is not one rectangle, the part itself (ClipRegion).
// Entry flags (QuickFlags.h): peWindow for a windowed child painted through the root, peBody
// for a control's own body, peOverlay for an overlay pass, peSeeThrough for an entry that does
// not hide what lies below it. The root paints the entries last to first (back to front) and
// invalidates a control through its entry, so a control that opaque ones hide completely has
// no entry and is neither painted nor invalidated.
//
// The list is built by RebuildPaintList (QuickPaint.h) and is Valid until something changes
// what hides what (InvalidatePaintList). While LockCount is above 0 (alignment, scaling) it is
// not used for invalidation. BaseClipRegion, when present, limits all painting of the root.
// Entries are records of a TBufList: a rebuild reuses them and their regions, so rebuilding
// an unchanged layout allocates nothing.
//
// Owned by the root's canvas (TQuickControlCanvasEx), created on its first request. The
// entries do not own their controls; a control that goes invalidates the list of its paint
// root first. User-interface thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window/Control.h"
#include "platform/window/Region.h"
#include "toolkit/bases/QuickFlags.h"
#include "toolkit/bases/QuickList.h"

namespace quillon::toolkit::gfx {

class TQuickControlCanvasEx;

struct TQuickPaintEntry {
    platform::TControl* Control = nullptr;
    // The control's toolkit canvas (nullptr for a plain framework control).
    TQuickControlCanvasEx* Canvas = nullptr;
    platform::TPoint Offset;
    platform::TRect ClipRect;
    // Meaningful only with HasRegion; otherwise ClipRect alone is the visible part.
    platform::TRegion ClipRegion;
    bool HasRegion = false;
    int32_t EntryFlags = 0;

    // The visible part (root coordinates).
    platform::TRegion Visible() const { return HasRegion ? ClipRegion : platform::TRegion(ClipRect); }
};

// What is still uncovered of a root while its list is built, front to back: a region, and the
// opaque rectangles that are to leave it. Taking each one out at once would rebuild the region
// for every control; they wait until an entry that meets one of them needs the region (or the
// region is asked for), and then leave together. So controls side by side, the usual layout,
// cost a scan each instead of a rebuild.
class TUncoveredRegion {
public:
    explicit TUncoveredRegion(const platform::TRegion& region) : FRegion(region) {}
    // The region with every waiting rectangle taken out.
    platform::TRegion& Region();
    // r is to leave the region.
    void Cover(const platform::TRect& r);
    // The part of the region inside r, as an entry keeps it: false when there is none.
    bool Clip(const platform::TRect& r, platform::TRegion& part);

private:
    void Flush();

    platform::TRegion FRegion;
    std::vector<platform::TRect> FPending;
};

class TQuickPaintList : public TBufList<TQuickPaintEntry> {
public:
    bool Valid = false;
    uint16_t LockCount = 0;
    // While its root paints by it (a second paint of the root meanwhile does nothing).
    bool Painting = false;
    // Meaningful only with HasBaseClip.
    platform::TRegion BaseClipRegion;
    bool HasBaseClip = false;

    // Every entry goes, and the base clip.
    void Clear();
    // Whether invalidation may go through the list (it may still be invalid: then it is
    // rebuilt first).
    bool Usable() const { return LockCount == 0; }

    // The first entry of the control (for a windowed child: the one of its window), or nullptr.
    const TQuickPaintEntry* Find(const platform::TControl* control) const;

    // Adds the control's entry where r (root coordinates) meets what is still uncovered of
    // the root: nothing when they do not meet. Unless the flags hold peWindow or peSeeThrough,
    // the control's opaque part (GetRect_Opacity at offset, inside r) then leaves the
    // uncovered part: what lies below does not show there.
    void AddEntry(platform::TControl* control, TQuickControlCanvasEx* canvas, platform::TPoint offset,
                  const platform::TRect& r, TUncoveredRegion& uncovered, int32_t flags);
};

} // namespace quillon::toolkit::gfx
