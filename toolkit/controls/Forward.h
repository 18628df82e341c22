// Forward declarations of the toolkit's controls layer: every class and struct its headers
// define (tests/layers holds it to them).
#pragma once

namespace quillon::toolkit::controls {
class TBaseVectorWheel;
struct TBevelColours;
struct TBtnFrameDesc;
class TCustomQuickBtn;
class TCustomSelector;
class TCustomVectorPanel;
class TCustomWheel;
class TDropDownMenu;
class TQuickBorderedControl;
class TQuickBtn;
class TQuickCheckBox;
class TQuickCombo;
class TQuickLabel;
class TSysBtn;
class TVectorCheckBox;
class TVectorDigiWheel;
struct TCheckMarkColours;
struct TDropDownAnchor;
struct TPanelScroller;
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
struct TRulerMark;
struct TValueArc;
class TVectorWheel;
} // namespace quillon::toolkit::controls
