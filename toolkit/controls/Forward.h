// Forward declarations of the toolkit's controls layer: every class and struct its headers
// define (tests/layers holds it to them).
#pragma once

namespace quillon::toolkit::controls {
class TBaseVectorWheel;
class TCustomQuickBtn;
class TCustomSelector;
class TCustomWheel;
class TDropDownMenu;
class TQuickBorderedControl;
class TQuickBtn;
class TQuickCheckBox;
class TQuickLabel;
class TSysBtn;
class TVectorCheckBox;
class TVectorDigiWheel;
struct TCheckMarkColours;
struct TDropDownAnchor;
struct TBevelColours;
struct TDropDownRequest;
struct TBtnFrameDesc;
struct TFrameArtwork;
struct TFrameBorder;
struct TFrameShading;
struct TFrameSpan;
struct TGestureEventInfo;
struct TNameEditRequest;
class TKnobCanvas;
struct TKnobAngles;
struct TKnobLook;
struct TKnobPaint;
struct TKnobRadii;
struct TKnobScene;
struct TRulerMark;
struct TValueArc;
class TVectorWheel;
class TPointerRelocation;
struct TPointerRelocationHooks;
} // namespace quillon::toolkit::controls
