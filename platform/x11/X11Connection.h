// The X11 backend's state: the connection, its atoms, the surfaces and the pointer, keyboard,
// clipboard and screen state. Private to platform/x11 (its .cpp files include it); it is the
// one header of the backend that includes Xlib, whose macros (None, Bool, Status...) must not
// reach anything else. User-interface thread only, except Facts, which its lock guards.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/system/EventLoop.h"
#include "platform/window/Backend.h"
#include "platform/x11/X11Backend.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace quillon::platform {

// A surface's window and the shared image its presents go through.
struct TX11Surface {
    Window Xid = 0;
    TSurfaceParams Params;
    TRect Bounds;              // as last set or reported (screen, or the foreign window's client coordinates)
    std::deque<TRect> Asked;   // bounds asked of the server whose ConfigureNotify has not come yet
    bool Visible = false;
    bool Enabled = true;
    bool TopMost = false;
    bool FocusOnMap = false;
    bool Framed = false;       // a window manager's frame is its parent
    uint64_t Order = 0;        // raise order among ours, for the top-most ones
    XImage* ShmImage = nullptr;
    XShmSegmentInfo Shm{};
};

struct TX11Facts {
    std::vector<TMonitorFacts> Monitors;
    int32_t PPI = 96;
    int32_t RefreshHz = 60;
};

struct TX11Connection final : TLoopWaker {
    Display* Dpy = nullptr;
    int ScreenNumber = 0;
    Window Root = 0;
    Visual* Vis = nullptr;
    int Depth = 0;
    Colormap Colors = 0;
    GC Gc = nullptr;
    bool DirectPixels = false;   // the visual's pixels are our buffer's (32 bits, B G R x in memory)
    Window Utility = 0;          // unmapped: owns and requests the clipboard
    int WakeFd = -1;             // eventfd the loop's posts write to
    int RandrEvent = -1;         // XRandR's first event number, -1 without it
    bool HaveShm = false;
    TX11PresentPath Path = TX11PresentPath::PutImage;

    // Atoms.
    Atom WmProtocols = 0, WmDeleteWindow = 0, WmState = 0, NetWmState = 0, NetWmStateAbove = 0, NetWmName = 0,
         NetActiveWindow = 0, NetWorkArea = 0, NetCurrentDesktop = 0, MotifHints = 0, Utf8String = 0,
         Clipboard = 0, Targets = 0, Text = 0, Incr = 0, TransferProperty = 0, NetWmWindowType = 0,
         NetWmWindowTypeDialog = 0;

    std::map<TSurfaceId, TX11Surface> Surfaces;
    std::unordered_map<Window, TSurfaceId> ByWindow;
    TSurfaceId NextSurface = 1;
    uint64_t NextOrder = 1;
    TInputSink* Sink = nullptr;

    // The keyboard focus as the server reported it.
    TSurfaceId Active = 0;
    bool FocusLeft = false;      // a FocusOut waits for the check at the end of the events at hand
    std::unordered_set<unsigned> KeysDown; // keycodes pressed, for the auto-repeat flag
    Time LastTime = 0;           // the last server time seen in an event

    // The pointer.
    std::map<TCursorHandle, Cursor> Cursors; // made from images
    std::map<TStandardCursor, Cursor> Standard;
    TCursorHandle NextCursor = 0x1000;
    TCursorHandle Shape = 0;
    Cursor Blank = 0;
    TSurfaceId Capture = 0;
    TSurfaceId LastMoveSurface = 0; // where the last move went, and to which point
    TPoint LastMove;

    // The clipboard text we own (UTF-8), while we own it.
    std::optional<std::string> Owned;

    mutable std::mutex FactsLock;
    TX11Facts Facts;

    void Wake() override;

    TX11Surface* Find(TSurfaceId id);
    const TX11Surface* Find(TSurfaceId id) const;
    TSurfaceId SurfaceOf(Window w) const;
    Cursor CursorFor(TCursorHandle handle);
    void ReadFacts();
    // Events.
    void Dispatch(XEvent& event);
    void MoveTo(TSurfaceId surface, int x, int y);
    void FinishBatch();
    void AnswerSelectionRequest(const XSelectionRequestEvent& request);
    void FreeShm(TX11Surface& s);
};

// Installs the error handler that keeps the server's complaints about our connection from
// ending the process (Xlib's default handler exits); other connections' errors go to the
// handler that was there before. Answers the error count so far, for a caller that checks.
void InstallX11ErrorHandler(Display* dpy);
void ForgetX11ErrorHandler(Display* dpy);
uint64_t X11ErrorCount();

// ISO 8859-1, the encoding of STRING (characters outside it become '?').
std::u16string FromLatin1(std::string_view text);
std::string ToLatin1(std::u16string_view text);

} // namespace quillon::platform
