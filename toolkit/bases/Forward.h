// Forward declarations of the toolkit's control bases, paint machinery, hints, touch engine and
// cursors: every class and struct its headers define (tests/layers holds it to them).
#pragma once

namespace quillon::toolkit::gfx {
class TBufList;
class TControlQuickFont;
struct TCursorSystemFacts;
class TCustomQuickList;
class TExtraQuickCustomControl;
struct TGlyphCursor;
struct THintOwner;
class TOpenPopupMenu;
class TQuickControlCanvasEx;
class TQuickControlPart;
class TQuickCustomControl;
class TQuickGraphicControl;
class TQuickList;
struct TQuickPaintEntry;
class TQuickPaintList;
class TQuickWinControl;
class TTouchEngine;
struct TTouchPoint;
class TUncoveredRegion;
} // namespace quillon::toolkit::gfx
