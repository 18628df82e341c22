// TQuickMenuItem: a menu item with what the toolkit's popup menus add to the platform's item:
// ImageIndex and Flags.
//
// ImageIndex (default -1): when 0 or more, its low 16 bits are the character code of the
// item's own gutter glyph (drawn in the record's glyph font [5]); whenever its high 16 bits
// are not $FFFF they are the character code of a second glyph drawn just before the caption
// (font [4]). Flags (TQuickMenuItemFlags, MenuTypes.h):
//
//   qmfNormalCaption     the caption is drawn as it is ("&" is no accelerator mark) and takes
//                        part in no accelerator search
//   qmfStartEllipsis     long captions are shortened at the start
//   qmfEndEllipsis       ... at the end
//   qmfClickIfInvisible  counts for its menu's click handling even when invisible
//   qmfNoAnim            no fade when chosen
//   qmfHideIfChild       shown in the top-level window only
//   qmfDraggable         can be dragged out of the menu
//   qmfNoClick           choosing it does nothing
//   qmfNoClose           chosen by the right button, touch or pen it leaves the menu open
//
// Plain platform items work in the menus too (ImageIndex -1, no flags). Owned like any menu
// item (by its parent item). User-interface thread only.
#pragma once

#include "platform/window/MenuItem.h"
#include "toolkit/windows/menus/MenuTypes.h"

namespace quillon::toolkit::windows {

class TQuickMenuItem : public platform::TMenuItem {
public:
    explicit TQuickMenuItem(platform::TComponent* owner = nullptr) : TMenuItem(owner) {}

    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t index) { FImageIndex = index; }
    TQuickMenuItemFlags Flags() const { return FFlags; }
    void SetFlags(TQuickMenuItemFlags flags) { FFlags = flags; }

private:
    int32_t FImageIndex = -1;
    TQuickMenuItemFlags FFlags = 0;
};

// The toolkit's view of any menu item: its image index and flags (-1 and none for a plain
// platform item).
int32_t ItemImageIndex(const platform::TMenuItem& item);
TQuickMenuItemFlags ItemFlags(const platform::TMenuItem& item);

} // namespace quillon::toolkit::windows
