// Forward declarations of the toolkit's controls layer: every class and struct its headers
// define (tests/layers holds it to them).
#pragma once

namespace quillon::toolkit::controls {
class TCustomSelector;
class TCustomWheel;
class TDropDownMenu;
class TQuickBorderedControl;
class TQuickLabel;
class TVectorDigiWheel;
struct TBevelColours;
struct TDropDownRequest;
struct TBtnFrameDesc;
struct TFrameArtwork;
struct TFrameBorder;
struct TFrameShading;
struct TFrameSpan;
struct TGestureEventInfo;
struct TNameEditRequest;
class TPointerRelocation;
struct TPointerRelocationHooks;
} // namespace quillon::toolkit::controls
