/*
 * Converts between border styles and flag sets through one table indexed by the style's number.
 * BorderStyleToEx reads an entry, BorderStyleFromEx searches for an equal one, and SetBorderStyle
 * writes through the first. The table must keep the order of the enumeration, or both directions
 * give wrong styles.
 */
#include "toolkit/controls/frames/BorderStyles.h"

#include <array>
#include <cstddef>

namespace quillon::toolkit::controls {

namespace {

// The flags of each style, in the order of TQuickBorderStyle.
constexpr std::array<TQuickBorderStyleEx, QuickBorderStyleCount> StyleFlags = {
    0,                                  // bsNone
    0,                                  // bsUnknown
    bsxOldRaised,                       // bsRaised
    bsxSingle | bsxOldRounded,          // bsRounded
    bsxSingle | bsxBlackFill,           // bsBlack
    bsxSingle,                          // bsSingle
    bsxSingle | bsxOldFlat,             // bsFlatSingle
    bsxSingle | bsxOpaque,              // bsOpaqueSingle
    bsxSingle | bsxMiter,               // bsMiterSingle
    bsxSingle | bsxOpaque | bsxMiter,   // bsOpaqueMiterSingle
    bsxSingle | bsxColor,               // bsColorSingle
    bsxSingle | bsxColor | bsxMiter,    // bsColorMiterSingle
    bsxSingle | bsxRoom,                // bsRoomSingle
    bsxDouble,                          // bsDouble
    bsxDouble | bsxOldFlat,             // bsFlatDouble
    bsxDouble | bsxOpaque,              // bsOpaqueDouble
    bsxDouble | bsxMiter,               // bsMiterDouble
    bsxDouble | bsxColor,               // bsColorDouble
    bsxDoubleOutline | bsxOpaque,       // bsOutlineDouble
    bsxDoubleAlt | bsxOpaque,           // bsOpaqueDoubleAlt
};

} // namespace

TQuickBorderStyleEx BorderStyleToEx(TQuickBorderStyle style) {
    // The bound catches numbers from 20 up, which a cast can produce.
    return style < QuickBorderStyleCount ? StyleFlags[style] : TQuickBorderStyleEx(0);
}

// Only an exact match counts: bsxSingle | bsxOpaque gives bsOpaqueSingle, while bsxSingle |
// bsxGradient gives bsUnknown. An empty set gives bsNone, which comes first.
TQuickBorderStyle BorderStyleFromEx(TQuickBorderStyleEx flags) {
    for (int32_t i = 0; i < QuickBorderStyleCount; ++i)
        if (i != bsUnknown && StyleFlags[static_cast<size_t>(i)] == flags) return static_cast<TQuickBorderStyle>(i);
    return bsUnknown;
}

void SetBorderStyle(TQuickBorderStyleEx& flags, TQuickBorderStyle style) {
    // Writing back a bsUnknown that was read from an unnamed set therefore loses no flags.
    if (style != bsUnknown) flags = BorderStyleToEx(style);
}

int32_t BorderWidthOfEx(TQuickBorderStyleEx flags) {
    // Tested first, so a set with both single and double flags is 1 wide.
    if ((flags & bsxSingle) != 0) return 1;
    return (flags & bsxAnyDouble) != 0 ? 2 : 0;
}

} // namespace quillon::toolkit::controls
