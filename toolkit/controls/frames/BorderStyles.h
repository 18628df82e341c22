// Border styles of the framed controls: the flag set TQuickBorderStyleEx that buttons, combos,
// digit wheels and bordered labels keep, and the older single-choice TQuickBorderStyle that
// form files may still hold.
//
// TQuickBorderStyleEx is a set of 13 flags in 16 bits (bit 0 first, as below). Only the
// frame painter (BtnFramePainter.h) and the bordered controls read it; the three "Old" flags
// belong to the classic bitmap styles and the bordered controls alone.
//
// TQuickBorderStyle is a view of the flag set: BorderStyleToEx gives the flags of a style,
// BorderStyleFromEx the first style whose flags are exactly the set (bsUnknown when none is),
// so a set that no style names reads as bsUnknown and writing bsUnknown keeps the flags as they
// were (SetBorderStyle). Pure functions, any thread.
#pragma once

#include <cstdint>

namespace quillon::toolkit::controls {

using TQuickBorderStyleEx = uint16_t;
constexpr TQuickBorderStyleEx bsxSingle = 0x0001;        // a single border, one pixel unit wide
constexpr TQuickBorderStyleEx bsxDouble = 0x0002;        // one pixel unit further in, a faint ring outside it
constexpr TQuickBorderStyleEx bsxDoubleAlt = 0x0004;     // as bsxDouble, the ring narrower and lower
constexpr TQuickBorderStyleEx bsxDoubleOutline = 0x0008; // as bsxDouble, the ring a light outline
constexpr TQuickBorderStyleEx bsxRoom = 0x0010;          // room for a border, none drawn
constexpr TQuickBorderStyleEx bsxOpaque = 0x0020;        // an opaque border colour (else black with an alpha)
constexpr TQuickBorderStyleEx bsxColor = 0x0040;         // contrast taken from the shaded frame colour
constexpr TQuickBorderStyleEx bsxMiter = 0x0080;         // sharp joins for the border
constexpr TQuickBorderStyleEx bsxBlackFill = 0x0100;     // no border colour: the rectangle filled black first
constexpr TQuickBorderStyleEx bsxGradient = 0x0200;      // the border fades from a top colour down
constexpr TQuickBorderStyleEx bsxOldRaised = 0x0400;     // classic styles and bordered controls only
constexpr TQuickBorderStyleEx bsxOldFlat = 0x0800;
constexpr TQuickBorderStyleEx bsxOldRounded = 0x1000;
constexpr TQuickBorderStyleEx bsxAllFlags = 0x1FFF;
// Any of the double borders.
constexpr TQuickBorderStyleEx bsxAnyDouble = bsxDouble | bsxDoubleAlt | bsxDoubleOutline;

enum TQuickBorderStyle : uint8_t {
    bsNone,
    bsUnknown,
    bsRaised,
    bsRounded,
    bsBlack,
    bsSingle,
    bsFlatSingle,
    bsOpaqueSingle,
    bsMiterSingle,
    bsOpaqueMiterSingle,
    bsColorSingle,
    bsColorMiterSingle,
    bsRoomSingle,
    bsDouble,
    bsFlatDouble,
    bsOpaqueDouble,
    bsMiterDouble,
    bsColorDouble,
    bsOutlineDouble,
    bsOpaqueDoubleAlt,
};
constexpr int32_t QuickBorderStyleCount = 20;

// The flags of a style (bsNone and bsUnknown have none; a value beyond the list has none).
TQuickBorderStyleEx BorderStyleToEx(TQuickBorderStyle style);
// The first style whose flags are exactly these, bsUnknown when no style has them.
TQuickBorderStyle BorderStyleFromEx(TQuickBorderStyleEx flags);
// Writing a style into a flag set: its flags, except that bsUnknown leaves the set unchanged.
void SetBorderStyle(TQuickBorderStyleEx& flags, TQuickBorderStyle style);
// The border width in pixel units: 1 with bsxSingle, else 2 with any double flag, else 0.
int32_t BorderWidthOfEx(TQuickBorderStyleEx flags);

} // namespace quillon::toolkit::controls
