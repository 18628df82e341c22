// The option word of the toolkit's controls (QuickFlags) and the flags of paint-list entries.
//
// Every toolkit control keeps a 32-bit QuickFlags word; its bases copy it into their canvas
// (TQuickControlCanvasEx::PaintFlags) whenever it changes, so the paint machinery reads the
// flags of any control, toolkit or not, from its canvas (a plain framework canvas has none).
// The published Boolean properties of the controls (Transparent, Solid, NoFlicker,
// HotMargins, PreciseHitTest, NoScroll) are views of these bits. Plain values; any thread.
#pragma once

#include <cstdint>

namespace quillon::toolkit::gfx {

using TQuickFlags = uint32_t;

// Buffered: painted through a scratch bitmap (NoFlicker of buffered containers).
constexpr TQuickFlags qfNoFlicker = 0x0001;
// Paint is called once per rectangle of the clip region instead of once for its bounding box.
constexpr TQuickFlags qfPerRectPaint = 0x0002;
// The canvas's device context is not bound while painting: the control draws only on TargetDIB.
constexpr TQuickFlags qfDIBOnly = 0x0004;
// Does not cover what lies below it (Transparent): no opaque style, the parent background style.
constexpr TQuickFlags qfTransparent = 0x0008;
// A windowed control that paints the toolkit controls inside it itself (a paint root).
constexpr TQuickFlags qfPaintRoot = 0x0010;
// The control's own Paint is never called; only its children are painted.
constexpr TQuickFlags qfNoSelfPaint = 0x0020;
// The control also paints an overlay pass over its children.
constexpr TQuickFlags qfOverlay = 0x0040;
// Windowed: the erase-background message gets the framework's default (a fill).
constexpr TQuickFlags qfEraseBackground = 0x0080;
// The design-time hit test answers only below a quarter of the height.
constexpr TQuickFlags qfDesignHitLower = 0x0100;
// The mouse hits the control (Solid); without it hits fall through to what lies below.
constexpr TQuickFlags qfSolid = 0x0200;
// The control takes part in touch hit testing.
constexpr TQuickFlags qfTouchTarget = 0x0400;
// PreciseHitTest of the value controls.
constexpr TQuickFlags qfPreciseHitTest = 0x0800;
// Stays put when the parent scrolls its children (NoScroll).
constexpr TQuickFlags qfNoScroll = 0x1000;
// The mouse-sensitive rectangle reaches beyond the bounds by the Margins (HotMargins).
constexpr TQuickFlags qfHotMargins = 0x2000;

// What the bases start with (both also take the framework's opaque style).
constexpr TQuickFlags qfGraphicDefaults = qfSolid | qfTouchTarget;
constexpr TQuickFlags qfWinDefaults = qfSolid;

// Paint-list entry flags (TQuickPaintEntry::EntryFlags).
// A windowed child painted through the root.
constexpr int32_t peWindow = 1;
// The body of the control the entries belong to (its own Paint).
constexpr int32_t peBody = 2;
// The overlay pass of a qfOverlay control.
constexpr int32_t peOverlay = 4;
// Does not hide what lies below it.
constexpr int32_t peSeeThrough = 8;

// TQuickControlCanvasEx::PaintState: set while the overlay pass runs.
constexpr uint8_t psOverlay = 0x01;

} // namespace quillon::toolkit::gfx
