/*
 * Tells an item's image index and flags whether or not it is a TQuickMenuItem: a failed pointer
 * cast yields null, and so the defaults.
 */
#include "toolkit/windows/menus/QuickMenuItem.h"

namespace quillon::toolkit::windows {

int32_t ItemImageIndex(const platform::TMenuItem& item) {
    const auto* quick = dynamic_cast<const TQuickMenuItem*>(&item);
    return quick ? quick->ImageIndex() : -1;
}

TQuickMenuItemFlags ItemFlags(const platform::TMenuItem& item) {
    const auto* quick = dynamic_cast<const TQuickMenuItem*>(&item);
    return quick ? quick->Flags() : 0;
}

} // namespace quillon::toolkit::windows
