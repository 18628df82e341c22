// The option and flag sets of the toolkit's popup menus, and their event types.
//
//   TQuickPopupOptions (a menu's Options, bits 0..6)
//     poHideGutter          no check/glyph column unless an item needs one
//     poHideSubArrows       no submenu-arrow column unless an item has children
//     poMultiAlphaBlend     windows behind the active one grow more translucent
//     poSingleColumn        one column wide; more columns scroll through the bar
//     poScrollOnMouseWheel  the wheel scrolls the active window's columns (when the bar shows)
//     poClickAnyOutside     a click outside closes the menu even on its popup component
//     poEatClicks           the click that closes the menu is not passed on
//
//   TQuickMenuItemFlags (an item's Flags, 16 bits): see QuickMenuItem.h.
#pragma once

#include <cstdint>
#include <functional>

namespace quillon::platform {
class TComponent;
class TMenuItem;
} // namespace quillon::platform

namespace quillon::toolkit::windows {

class TQuickPopupMenuWindow;

using TQuickPopupOptions = uint8_t;
constexpr TQuickPopupOptions poHideGutter = 1 << 0;
constexpr TQuickPopupOptions poHideSubArrows = 1 << 1;
constexpr TQuickPopupOptions poMultiAlphaBlend = 1 << 2;
constexpr TQuickPopupOptions poSingleColumn = 1 << 3;
constexpr TQuickPopupOptions poScrollOnMouseWheel = 1 << 4;
constexpr TQuickPopupOptions poClickAnyOutside = 1 << 5;
constexpr TQuickPopupOptions poEatClicks = 1 << 6;
constexpr TQuickPopupOptions poMenuDefaults = poMultiAlphaBlend | poScrollOnMouseWheel;

using TQuickMenuItemFlags = uint16_t;
constexpr TQuickMenuItemFlags qmfNormalCaption = 1 << 0;
constexpr TQuickMenuItemFlags qmfStartEllipsis = 1 << 1;
constexpr TQuickMenuItemFlags qmfEndEllipsis = 1 << 2;
constexpr TQuickMenuItemFlags qmfClickIfInvisible = 1 << 3;
constexpr TQuickMenuItemFlags qmfNoAnim = 1 << 4;
constexpr TQuickMenuItemFlags qmfHideIfChild = 1 << 5;
constexpr TQuickMenuItemFlags qmfDraggable = 1 << 6;
constexpr TQuickMenuItemFlags qmfNoClick = 1 << 7;
constexpr TQuickMenuItemFlags qmfNoClose = 1 << 8;

// OnOpenWindow and OnCloseWindow.
using TOnOpenWindow = std::function<void(platform::TComponent& sender, TQuickPopupMenuWindow& window)>;
// OnSelectItem: the newly highlighted item, or nullptr.
using TOnSelectItem = std::function<void(platform::TComponent& sender, platform::TMenuItem* item)>;
using TOnCloseMenu = std::function<void(platform::TComponent& sender)>;

} // namespace quillon::toolkit::windows
