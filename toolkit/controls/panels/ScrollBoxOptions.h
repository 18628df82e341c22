// The option set and enumerations of the vector panel (the toolkit's scroll box). Plain
// values; any thread.
#pragma once

#include <cstdint>

#include "toolkit/controls/scrollers/ScrollerOptions.h"

namespace quillon::toolkit::controls {

// TQuickScrollBoxOptions: 22 flags, bit 0 first.
using TQuickScrollBoxOptions = uint32_t;
constexpr TQuickScrollBoxOptions sbScrollChildren = 1u << 0;        // scrolling moves the children
constexpr TQuickScrollBoxOptions sbInvalidate = 1u << 1;            // stored only
constexpr TQuickScrollBoxOptions sbPan = 1u << 2;                   // the middle button drags the content
constexpr TQuickScrollBoxOptions sbAutoHMax = 1u << 3;              // HMax follows the children
constexpr TQuickScrollBoxOptions sbAutoVMax = 1u << 4;              // VMax follows the children
constexpr TQuickScrollBoxOptions sbPages = 1u << 5;                 // the bars page by the client size
constexpr TQuickScrollBoxOptions sbEndless = 1u << 6;               // ... and wrap
constexpr TQuickScrollBoxOptions sbElastic = 1u << 7;               // the bars overshoot elastically
constexpr TQuickScrollBoxOptions sbInertia = 1u << 8;               // the bars keep moving after a fling
constexpr TQuickScrollBoxOptions sbCollapsible = 1u << 9;           // a collapse arrow in the caption
constexpr TQuickScrollBoxOptions sbCollapseArrowOnly = 1u << 10;    // collapsed, only the arrow expands
constexpr TQuickScrollBoxOptions sbCollapseNoMoveChildren = 1u << 11; // collapsing leaves the children
constexpr TQuickScrollBoxOptions sbCollapseNoHideChildren = 1u << 12; // stored only
constexpr TQuickScrollBoxOptions sbFullCaption = 1u << 13;          // the caption tab spans the width
constexpr TQuickScrollBoxOptions sbAutoPadding = 1u << 14;          // the padding follows caption and bars
constexpr TQuickScrollBoxOptions sbFormSizer = 1u << 15;            // a grip sizes the parent form
constexpr TQuickScrollBoxOptions sbCaptionParentCol = 1u << 16;     // the caption tab in the parent's colour
constexpr TQuickScrollBoxOptions sbParentAlpha = 1u << 17;          // the colour takes the form's opacity
constexpr TQuickScrollBoxOptions sbParentAlphaAlt = 1u << 18;       // opaque paint, combined opacity
constexpr TQuickScrollBoxOptions sbSolidBorder = 1u << 19;          // a straight caption edge
constexpr TQuickScrollBoxOptions sbForwardKeys = 1u << 20;          // keys offered to the parent first
constexpr TQuickScrollBoxOptions sbReversedPosition = 1u << 21;     // the vertical bar on the left

// TQuickScrollerStyle, the bars' styles, is the scroll bars' own (ScrollerOptions.h).

enum TVectorPanelStyle : uint8_t { psDefault, psSober, psSoberFocus, psNoPaint, psPaintBg };

} // namespace quillon::toolkit::controls
