// Forward declarations of the toolkit's controls layer: every class and struct its headers
// define (tests/layers holds it to them).
#pragma once

namespace quillon::toolkit::controls {
class TBaseVectorWheel;
struct TBevelColours;
struct TBtnFrameDesc;
class TCustomSelector;
class TCustomWheel;
class TDropDownMenu;
struct TDropDownRequest;
struct TFrameArtwork;
struct TFrameBorder;
struct TFrameShading;
struct TFrameSpan;
struct TGestureEventInfo;
struct TKnobAngles;
class TKnobCanvas;
struct TKnobLook;
struct TKnobPaint;
struct TKnobRadii;
struct TKnobScene;
struct TNameEditRequest;
class TPointerRelocation;
struct TPointerRelocationHooks;
class TQuickBorderedControl;
class TQuickLabel;
struct TRulerMark;
struct TValueArc;
class TVectorDigiWheel;
class TVectorWheel;
} // namespace quillon::toolkit::controls
