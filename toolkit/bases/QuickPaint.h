// The paint machinery of the toolkit: paint roots, paint lists, painting and invalidating
// through them, and scrolling. (The mouse capture and the context-menu owner are the window
// framework's, platform/window/MouseCapture.h.)
//
// Paint roots. A windowed toolkit control whose canvas has qfPaintRoot paints itself and
// every toolkit control inside it: its window has no WS_CLIPCHILDREN, and each windowed
// toolkit control inside it that is not a root itself is painted through it (the window
// manager's SetPaintedByParent: its invalidations land in the root's update region and it
// gets no paint messages). Windows of plain framework controls inside a root paint
// themselves, and so does everything inside them.
//
// One paint of a root (the root's WM_PAINT, from the window manager's paint pass):
//   1. the paint list is rebuilt if it is not Valid (RebuildPaintList: front to back, what
//      each control can still be seen in, controls hidden by opaque ones left out);
//   2. the surface is the window manager's buffer itself (it is off-screen already) when the
//      clip is one rectangle, else a scratch bitmap of the clip box that starts as a copy of
//      the buffer and is copied back through the clip region, so no control draws outside
//      the region;
//   3. the entries are painted back to front, each with the canvas bound to the surface
//      bitmap (TargetDIB) and, unless qfDIBOnly, the device context, its origin at the
//      control's top-left and its clip what is visible of it and must be painted;
//   4. an entry of a control with FPaintAlpha 1..255 is painted into a scratch bitmap that
//      starts as a copy of what lies below and is blended back by FPaintAlpha / 256; at 0 or
//      below it paints nothing. A translucent windowed child is painted as a whole (itself,
//      then its children in the framework's order) through its window entry, and hides
//      nothing below it.
// Controls outside any root are painted by the framework's order (their parent's paint
// handler), each by the same entry painting (PaintStandalone), so translucency and the
// canvas binding are the same everywhere.
//
// Invalidation. A toolkit control invalidates through its paint root's list: only what is
// visible of it is invalidated, and a control with no entry (hidden behind opaque ones)
// invalidates nothing. While the list is locked (LockCount, during alignment) or the root is
// being copied (PaintTo), plain rectangles are invalidated. Everything that changes what
// hides what (bounds, z-order, visibility, opacity classes, children, alignment, scrolling,
// paint-root changes) calls InvalidatePaintList, and the list is rebuilt lazily.
//
// Coordinates: entries and a root's list are in root coordinates (its client area); the
// rectangles given to the invalidation calls are in the parent's or the control's own
// coordinates as each says. Scratch bitmaps come from the shared pool and go back at the end
// of each paint. User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/window/Control.h"
#include "platform/window/DeviceContext.h"
#include "platform/window/WinControl.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/bases/QuickControlCanvasEx.h"

namespace quillon::toolkit::gfx {

// [roots]
// Whether the control is a windowed toolkit control with qfPaintRoot.
bool IsPaintRoot(const platform::TControl* control);
// The nearest ancestor-or-self that is a paint root, adding the left/top of each control
// passed on the way to offset; when there is none (or a plain framework window comes first,
// which paints itself), the control itself and offset (0, 0).
platform::TControl* FindPaintRoot(platform::TControl* control, platform::TPoint& offset);
// Whether a windowed toolkit control is painted by a paint root above it.
bool IsPaintedThrough(const platform::TControl* control);
// The windowed control whose window shows the control's pixels (its paint root, else the
// control's own window, else its parent's), and the control's offset in it; nullptr when
// there is none.
platform::TWinControl* PaintWindowOf(platform::TControl* control, platform::TPoint& offset);
// Tells the window manager, for the windowed control and its windowed descendants, which of
// them are painted through a root (their windows then get no paint messages).
void UpdatePaintedThrough(platform::TWinControl& control);

// [lists]
// Marks the paint list of the control's paint root not Valid.
void InvalidatePaintList(platform::TControl* control);
// Builds the root's list afresh (see QuickPaintList.h).
void RebuildPaintList(platform::TWinControl& root);
// The root's list, rebuilt when not Valid; nullptr when the root has none or it may not be
// used now (locked, or the root is being copied).
TQuickPaintList* UsablePaintList(platform::TWinControl& root);
// Raises and lowers the LockCount of the list of the control's paint root.
void LockPaintList(platform::TControl* control);
void UnlockPaintList(platform::TControl* control);

// [invalidation]
// Invalidates r (the parent's coordinates) of control, a child of parent, through the paint
// list of the parent's paint root (see above).
void InvalidateThroughList(platform::TWinControl& parent, platform::TControl& control, const platform::TRect& r);
// Invalidates the control's GetRect_Outside on the window that shows it, as a plain
// rectangle (no paint list), when that window exists and is visible.
void InvalidateOutside(platform::TControl& control);
// The control's GetRect_Outside is no longer oldOutside (control coordinates): a visible
// control marks the old area, its root's list is updated (not Valid), and a visible control
// marks the new area. Nothing when the rectangle did not change. Controls whose outside area
// follows what they show (a glow, a text larger than the bounds) call it when they measure it
// again.
void OutsideRectChanged(platform::TControl& control, const platform::TRect& oldOutside);
// Marks what the control's entry in its root's list covers, the list left as it is (not
// rebuilt): what the control last painted of its outside area. A control that goes calls it,
// since its own GetRect_Outside cannot be asked any more once its class is destroyed.
void InvalidateListedArea(platform::TControl& control);

// [painting]
// The windowed paint: the control and everything it paints, into the context (and, when
// given, the bitmap, whose origin and clip match the context's). A paint root not being
// copied paints by its list; every other control by the framework's order.
void PaintControl(platform::TWinControl& control, platform::TDeviceContext& dc, TDIB* dib);
// The paint of a windowless toolkit control by its parent (WM_PAINT): into the context and
// the bitmap when given, with the control's FPaintAlpha.
void PaintStandalone(platform::TControl& control, platform::TDeviceContext& dc, TDIB* dib);
// The copy of a windowed toolkit control and its children into the context at (x, y) (its
// PaintTo), as the screen shows it: a window painted through a root with FPaintAlpha 1..255
// is mixed with what the context holds below it by alpha / 256, at 0 or below it is left out.
void PaintCopy(platform::TWinControl& control, platform::TDeviceContext& dc, int32_t x, int32_t y);

// [scrolling] ScrollRect flags.
constexpr uint32_t srPendingAware = 1; // bits 0..1 = 1: what waits for a repaint moves along
constexpr uint32_t srInvalidate = 2;   // bits 0..1 = 2: invalidate instead of scrolling
constexpr uint32_t srWholeRect = 4;    // do not cut the rectangle to the control's visible part
// Scrolls rect (the control's coordinates) of the window that shows the control by (dx, dy).
// Unless srWholeRect, rect is first cut to what shows of the control by its root's list; a
// control that others cover in part is then invalidated through the list instead of scrolled
// (its bounding box holds their pixels).
void ScrollRect(platform::TControl& control, const platform::TRect& rect, int32_t dx, int32_t dy, uint32_t flags);

// [metrics and layout]
// Stores the metrics in the canvas of the control and of all its descendants.
void SetMetrics(platform::TControl& control, const TDispMetrics& metrics);
// Sets the bounds of a control that sizes itself: as an anchor move (the aligning state, so
// the anchor rules stay) while its parent holds alignment back, else a plain SetBounds.
void MoveControl(platform::TControl& control, int32_t left, int32_t top, int32_t width, int32_t height);

} // namespace quillon::toolkit::gfx
