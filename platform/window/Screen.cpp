/*
 * Answers questions about monitors, the pointer and standard cursors by asking Backend() on each
 * call; its own state is the screen cursor, the installed cursors and the list of forms. A monitor
 * is chosen by largest overlap, then by smallest distance. SetCursor either goes through
 * ApplyCursor, which resolves the id with Cursors, or leaves the choice to the window under the
 * pointer. The active form and control are looked up through the window manager.
 */
#include "platform/window/Screen.h"

#include <algorithm>
#include <cstdlib>

#include "platform/window/Form.h"
#include "platform/window/WinControl.h"
#include "platform/window/WindowManager.h"

namespace quillon::platform {

namespace {

// Several ids share a shape. crNone and unknown ids give nullopt, which leaves the fallback to
// Cursors; crSize has no case because it equals crSizeAll.
std::optional<TStandardCursor> StandardShape(TCursor id) {
    switch (id) {
    case crDefault:
    case crArrow:
    case crDrag:
    case crMultiDrag: return TStandardCursor::Arrow;
    case crCross: return TStandardCursor::Cross;
    case crIBeam: return TStandardCursor::IBeam;
    case crSizeNESW: return TStandardCursor::SizeNESW;
    case crSizeNS:
    case crVSplit: return TStandardCursor::SizeNS;
    case crSizeNWSE: return TStandardCursor::SizeNWSE;
    case crSizeWE:
    case crHSplit: return TStandardCursor::SizeWE;
    case crUpArrow: return TStandardCursor::UpArrow;
    case crHourGlass: return TStandardCursor::Wait;
    case crNoDrop:
    case crNo: return TStandardCursor::No;
    case crAppStart: return TStandardCursor::AppStart;
    case crHelp: return TStandardCursor::Help;
    case crHandPoint: return TStandardCursor::Hand;
    case crSizeAll: return TStandardCursor::SizeAll;
    default: return std::nullopt;
    }
}

// Squared distance to the nearest pixel of r, enough for comparing. Right is already outside,
// hence the + 1: for 0..100, x = 99 gives 0 and x = 100 gives 1.
int64_t Distance(const TRect& r, TPoint p) {
    const int64_t dx = p.X < r.Left ? r.Left - p.X : p.X >= r.Right ? p.X - r.Right + 1 : 0;
    const int64_t dy = p.Y < r.Top ? r.Top - p.Y : p.Y >= r.Bottom ? p.Y - r.Bottom + 1 : 0;
    return dx * dx + dy * dy;
}

} // namespace

int32_t TScreen::PixelsPerInch() const { return Backend().ScreenPPI(); }

// The first monitor is taken as the primary, so the backend's list must not be empty.
int32_t TScreen::Width() const { return Backend().Monitors().front().Bounds.Width(); }

int32_t TScreen::Height() const { return Backend().Monitors().front().Bounds.Height(); }

TRect TScreen::DesktopRect() const { return Backend().Desktop(); }

TRect TScreen::WorkAreaRect() const { return Backend().Monitors().front().WorkArea; }

std::vector<TMonitorFacts> TScreen::Monitors() const { return Backend().Monitors(); }

TMonitorFacts TScreen::MonitorFromPoint(TPoint p) const {
    const std::vector<TMonitorFacts> monitors = Monitors();
    const TMonitorFacts* best = &monitors.front();
    int64_t bestDistance = Distance(best->Bounds, p);
    for (const TMonitorFacts& m : monitors) {
        const int64_t d = Distance(m.Bounds, p);
        // The strict comparison keeps the earlier monitor on a tie, so the primary wins over an
        // equally near one.
        if (d < bestDistance) {
            best = &m;
            bestDistance = d;
        }
    }
    return *best;
}

TMonitorFacts TScreen::MonitorFromRect(const TRect& r) const {
    const std::vector<TMonitorFacts> monitors = Monitors();
    const TMonitorFacts* best = nullptr;
    int64_t bestArea = 0;
    for (const TMonitorFacts& m : monitors) {
        const int64_t area = Intersection(m.Bounds, r).Area();
        // Starting from 0, only a real overlap counts; an empty or off-screen rectangle leaves
        // best null and is placed by its centre instead.
        if (area > bestArea) {
            best = &m;
            bestArea = area;
        }
    }
    if (best) return *best;
    return MonitorFromPoint({r.Left + r.Width() / 2, r.Top + r.Height() / 2});
}

void TScreen::SetCursor(TCursor cursor) {
    // Stored before the message below goes out, so a handler that reads Cursor() already finds the
    // new value.
    FCursor = cursor;
    if (cursor != crDefault) {
        ApplyCursor(cursor);
        return;
    }
    // Back to what the control under the pointer asks for.
    TWindowManager& wm = WindowManager();
    if (const THandle hover = wm.HoverWindow())
        wm.SendMessage(hover, WM_SETCURSOR, static_cast<uintptr_t>(hover), HTCLIENT | (intptr_t(WM_MOUSEMOVE) << 16));
    else
        ApplyCursor(crArrow);
}

TCursorHandle TScreen::Cursors(TCursor id) const {
    // Installed cursors come first, so they can replace standard shapes and even crNone.
    if (auto it = FCursors.find(id); it != FCursors.end()) return it->second;
    if (id == crNone) return 0;
    return Backend().StandardCursor(StandardShape(id).value_or(TStandardCursor::Arrow));
}

void TScreen::SetCursors(TCursor id, TCursorHandle cursor) {
    // A stored 0 would be found by Cursors and mean no cursor; erasing brings the standard shape
    // back.
    if (cursor)
        FCursors[id] = cursor;
    else
        FCursors.erase(id);
}

void TScreen::ApplyCursor(TCursor id) const { Backend().SetCursorShape(Cursors(id)); }

TPoint TScreen::CursorPos() const { return Backend().CursorPos(); }

void TScreen::SetCursorPos(TPoint screenPos) const { Backend().SetCursorPos(screenPos); }

TForm* TScreen::Forms(int32_t index) const {
    if (index < 0 || index >= FormCount()) return nullptr;
    return FForms[static_cast<size_t>(index)];
}

TForm* TScreen::ActiveForm() const {
    // Null when no control belongs to the active window or that control is not a TForm.
    return dynamic_cast<TForm*>(FindControl(WindowManager().ActiveWindow()));
}

TWinControl* TScreen::ActiveControl() const { return FindControl(WindowManager().Focus()); }

void TScreen::AddForm(TForm* form) { FForms.push_back(form); }

// Later forms move down one index, which matters to a loop over Forms() that destroys forms.
void TScreen::RemoveForm(TForm* form) { std::erase(FForms, form); }

TScreen& Screen() {
    static TScreen screen;
    return screen;
}

} // namespace quillon::platform
