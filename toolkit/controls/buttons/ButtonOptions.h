// The option sets and small enumerations of the toolkit's buttons (TCustomQuickBtn and its
// descendants, and the drop-down selector built on it). Plain values; any thread.
#pragma once

#include <cstdint>

namespace quillon::toolkit::controls {

// TTransBtnOptions: 32 flags, bit 0 first.
using TTransBtnOptions = uint32_t;
constexpr TTransBtnOptions tbDirectClick = 1u << 0;        // the click comes on the press, not the release
constexpr TTransBtnOptions tbNoRelease = 1u << 1;          // a press on a down button does nothing
constexpr TTransBtnOptions tbNoLostFocus = 1u << 2;        // no pointer tracking while pressed
constexpr TTransBtnOptions tbShowPressed = 1u << 3;        // the content moves while down
constexpr TTransBtnOptions tbShowDisabled = 1u << 4;       // drawn disabled even when enabled
constexpr TTransBtnOptions tbOnOver = 1u << 5;             // hover repaints; the release keeps Down
constexpr TTransBtnOptions tbHasDownGlyph = 1u << 6;       // the glyph list holds a down glyph next
constexpr TTransBtnOptions tbHasDisabledGlyph = 1u << 7;   // ... then a disabled glyph
constexpr TTransBtnOptions tbHasOnOverGlyph = 1u << 8;     // ... then a hover glyph
constexpr TTransBtnOptions tbAutoOnOverGlyph = 1u << 9;    // stored only
constexpr TTransBtnOptions tbAutoDisabledGlyph = 1u << 10; // stored only
constexpr TTransBtnOptions tbAutoSize = 1u << 11;          // classic bitmap buttons take the glyph's size
constexpr TTransBtnOptions tbBorder = 1u << 12;            // a border of BorderStyleEx's width
constexpr TTransBtnOptions tbFocusParent = 1u << 13;       // a left press focuses the parent
constexpr TTransBtnOptions tbTransparent = 1u << 14;       // transparent for the paint machinery
constexpr TTransBtnOptions tbOwnPopupProp = 1u << 15;      // the menu takes its colours from the button
constexpr TTransBtnOptions tbFlatCornersOnPopup = 1u << 16; // square corners on the menu's side while open
constexpr TTransBtnOptions tbHiddenAnim = 1u << 17;        // effects animate while hidden too
constexpr TTransBtnOptions tbDownArrow = 1u << 18;         // a drop-down arrow; going down flashes
constexpr TTransBtnOptions tbHighlight = 1u << 19;         // a contrast caption while down or hovered
constexpr TTransBtnOptions tbCanEdit = 1u << 20;           // drop-down selectors: renameable entries
constexpr TTransBtnOptions tbSplitList = 1u << 21;         // drop-down selectors: stored only
constexpr TTransBtnOptions tbGlyphFromValue = 1u << 22;    // drop-down selectors: KVIndex follows the value
constexpr TTransBtnOptions tbNoText = 1u << 23;            // drop-down selectors: the caption stays
constexpr TTransBtnOptions tbLeftPopupAlign = 1u << 24;    // drop-down selectors: the menu's right edge at the anchor
constexpr TTransBtnOptions tbTextFillWidth = 1u << 25;     // the caption is laid out over the full width
constexpr TTransBtnOptions tbTextCenterUpper = 1u << 26;   // centred on the capital height
constexpr TTransBtnOptions tbTextCenterGlyph = 1u << 27;   // centred on the glyph
constexpr TTransBtnOptions tbTextMidEllipsis = 1u << 28;   // long captions lose their middle
constexpr TTransBtnOptions tbNoAutoMargins = 1u << 29;     // the content rectangle is the bounds
constexpr TTransBtnOptions tbTrashGlyph = 1u << 30;        // cleared in the form designer only
constexpr TTransBtnOptions tbLightenCaption = 1u << 31;    // the hover lightens the caption

// TTransBtnOptions2.
using TTransBtnOptions2 = uint8_t;
constexpr TTransBtnOptions2 tbStayDown = 0x01;         // each click toggles Down
constexpr TTransBtnOptions2 tbSorted = 0x02;           // drop-down selectors: the list is sorted
constexpr TTransBtnOptions2 tbNoTree = 0x04;           // drop-down selectors: no submenus from paths
constexpr TTransBtnOptions2 tbKeepStateOnPopup = 0x08; // opening the menu does not press the button

// The window commands of TSysBtn, performed on the owner form.
enum TSysCommand : uint8_t { scNone, scSystemMenu, scMinimize, scMaximize, scCaptionize, scHelp, scClose, scModalOk };

// How the effect level shows: not at all, cross-fading the glyphs, blending the colours, or
// revealing the down glyph line by line.
enum TFXType : uint8_t { FX_None, FX_Blend, FX_Color, FX_HRasterBlend };

// Effect speed: level units per millisecond, 1..12288.
using TFXSpeed = uint16_t;

// The check mark of TVectorCheckBox.
enum TVectorCheckBoxCheckStyle : uint8_t {
    VCS_RoundLed,
    VCS_RoundLed2,
    VCS_Flat,
    VCS_FlatRound,
    VCS_RectangleLed,
    VCS_RectangleLedVert,
    VCS_Solvane,
    VCS_RoundLed3,
};

} // namespace quillon::toolkit::controls
