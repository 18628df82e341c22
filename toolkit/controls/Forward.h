// Forward declarations of the toolkit's controls layer: every class and struct its headers
// define (tests/layers holds it to them).
#pragma once

namespace quillon::toolkit::controls {
class TBaseVectorWheel;
struct TBevelColours;
struct TBtnFrameDesc;
struct TCheckMarkColours;
class TCustomQuickBtn;
class TCustomSelector;
class TCustomVectorPanel;
class TCustomWheel;
struct TDropDownAnchor;
class TDropDownMenu;
struct TDropDownRequest;
struct TFrameArtwork;
struct TFrameBorder;
struct TFrameShading;
struct TFrameSpan;
struct TGestureEventInfo;
struct TGlideStages;
struct TKnobAngles;
class TKnobCanvas;
struct TKnobLook;
struct TKnobPaint;
struct TKnobRadii;
struct TKnobScene;
struct TNameEditRequest;
class TNumBar;
struct TPanelScroller;
class TPointerRelocation;
struct TPointerRelocationHooks;
class TQuickBorderedControl;
class TQuickBtn;
class TQuickCheckBox;
class TQuickCombo;
class TQuickLabel;
class TQuickScrollBoxScroller;
class TQuickScroller;
class TQuickScrollerBtn;
class TQuickScrollerHandle;
class TQuickScrollerPart;
struct TRulerMark;
class TSysBtn;
struct TValueArc;
class TVectorCheckBox;
class TVectorDigiWheel;
class TVectorWheel;
struct TVelocitySamples;
} // namespace quillon::toolkit::controls
