// The screen as the framework sees it: monitors with their work areas and PPI (from the
// backend), the cursor table, the pointer, and the forms that exist.
//
// Cursor table. Controls name cursors by id (TCursor): crDefault (0) means "whatever the
// parent or the screen says", the negative ids are the standard shapes, and any id can be
// given a cursor of one's own (the toolkit installs its glyph cursors this way, and may
// replace standard ones). Cursors(id) answers the cursor for an id: the one installed, else
// the standard shape, else the arrow; crNone answers 0 (no cursor). The screen's own Cursor,
// when not crDefault, overrides every control's while it is set.
//
// User-interface thread only (the monitors come from the backend's thread-safe facts).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/window/Backend.h"

namespace quillon::platform {

class TForm;
class TWinControl;

using TCursor = int32_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = crSizeAll;

class TScreen {
public:
    // Monitors.
    int32_t PixelsPerInch() const;
    int32_t Width() const;  // of the primary monitor
    int32_t Height() const;
    TRect DesktopRect() const;
    TRect WorkAreaRect() const; // of the primary monitor
    std::vector<TMonitorFacts> Monitors() const;
    int32_t MonitorCount() const { return static_cast<int32_t>(Monitors().size()); }
    // The monitor holding the point, or the nearest one (the primary when none is near).
    TMonitorFacts MonitorFromPoint(TPoint p) const;
    // The monitor holding most of the rectangle, or the nearest one.
    TMonitorFacts MonitorFromRect(const TRect& r) const;

    // Cursors.
    TCursor Cursor() const { return FCursor; }
    // Overrides every control's cursor until set back to crDefault, at once.
    void SetCursor(TCursor cursor);
    TCursorHandle Cursors(TCursor id) const;
    // Installs a cursor for an id (0 removes what was installed). The screen does not own it.
    void SetCursors(TCursor id, TCursorHandle cursor);
    // Shows the cursor of this id now.
    void ApplyCursor(TCursor id) const;

    // The pointer.
    TPoint CursorPos() const;
    void SetCursorPos(TPoint screenPos) const;

    // Forms, in the order they were made; the active one (its window has the activation).
    int32_t FormCount() const { return static_cast<int32_t>(FForms.size()); }
    TForm* Forms(int32_t index) const;
    TForm* ActiveForm() const;
    // The control with the keyboard focus.
    TWinControl* ActiveControl() const;

    // Called by TForm.
    void AddForm(TForm* form);
    void RemoveForm(TForm* form);

private:
    TCursor FCursor = crDefault;
    std::map<TCursor, TCursorHandle> FCursors;
    std::vector<TForm*> FForms;
};

TScreen& Screen();

} // namespace quillon::platform
