// Forward declarations of the toolkit's windows layer: every class and struct its headers
// define (tests/layers holds it to them).
#pragma once

namespace quillon::toolkit::windows {
struct TAppliedFrameStyle;
class TBaseGlassForm;
class TChildVectorForm;
class TCustomWPForm;
struct TFocusGoals;
struct TFocusLevels;
class TFormCaptionBar;
struct TFrameStyle;
struct TMemoBlock;
struct TMenuBuildArgs;
struct TMenuColumn;
struct TMenuItemLayout;
struct TMenuPlacement;
struct TMinMax;
class TNewCaption;
class TQKBaseVectorForm;
class TQuickCustomMemo;
class TQuickEdit;
struct TQuickMenuColours;
class TQuickMenuItem;
struct TQuickMenuMetrics;
class TQuickMenuProp;
class TQuickPopupMenu;
class TQuickPopupMenuWindow;
struct TResizeZones;
class TUnpaintedWPForm;
class TVectorForm;
class TWPControl;
class TWPControlForm;
class TWPForm;
} // namespace quillon::toolkit::windows
