// The backend of the Linux desktop: real windows through Xlib, with XRandR for the monitors,
// MIT-SHM (Xext) for presenting, Xcursor for the glyph cursors. It runs under any X server,
// Xvfb included, which is where its tests run.
//
// Who makes it: the program that starts things (a host's main, a test) opens it with Open,
// installs it with SetBackend and keeps it until the framework has let go of every window.
// Nothing above platform/ includes this header. Open answers an error instead of a backend
// when no display can be reached, so the caller decides what to do without one.
//
// Threads. One connection to the X server, used only on the user-interface thread (the
// thread that opened it). The screen facts are read from the server when the backend opens
// and again when the server says the screens changed, and kept under a lock, so any thread
// may read them without touching Xlib.
//
// What each part of the backend interface becomes:
//   - surfaces: one X window each. A top-level surface is a child of the root window; one
//     placed into a foreign window is a child of that window (the host passes its window id).
//     A surface without decoration that takes no activation (menus, hints) is
//     override-redirect, so no window manager frames or moves it; a borderless form asks the
//     window manager for no decoration (_MOTIF_WM_HINTS); a top-most surface is
//     _NET_WM_STATE_ABOVE and is raised above ours when another is raised. A decorated
//     surface shown while another of ours holds the activation is that one's dialog: it is
//     transient-for the owner's top-level window (for a surface inside a foreign window, the
//     host's top-level window), since the framework's forms name no owner of their own.
//   - presenting: the changed rectangles of the surface's buffer, each one put through
//     MIT-SHM when the server shares memory with us (one shared image per surface, then one
//     round trip so the image can be written again), otherwise with XPutImage straight from
//     the buffer. An Expose is reported to the sink, and the window manager presents what
//     was lost again.
//   - input: buttons 1-3 are left, middle and right; 4 and 5 the wheel (+120, -120 a notch),
//     6 and 7 the horizontal wheel (-120 left, +120 right); 8 and 9 the extra buttons. Keys
//     become virtual keys (X11Keys.h) with their scan code and auto-repeat (detectable
//     auto-repeat, so a held key sends presses only); their text comes from the keyboard
//     mapping of the key with its modifiers (XLookupString), as UTF-16. Entering a surface
//     is a move, leaving it a leave. The keyboard focus arriving at one of our surfaces is
//     its activation; the focus leaving all of them (checked once the events at hand are
//     handled, so focus moving between two of ours is one activation) is the deactivation.
//     A press on a surface that takes activation gives it the focus, as a desktop does on a
//     click (Xvfb runs no window manager to do it).
//   - pointer: the standard shapes from the cursor theme (font cursors where the theme has
//     none), cursors made from images as ARGB cursors (premultiplied, as the toolkit's
//     bitmaps are), no shape as an invisible cursor, so the pointer hides over our surfaces
//     and, during a capture, everywhere; XWarpPointer moves it; the capture is a pointer
//     grab.
//   - screen: the monitors of XRandR (the whole screen when it has none), each one's work
//     area the part of it inside _NET_WORKAREA of the current desktop (the monitor itself
//     when no window manager sets one). The PPI is the Xft.dpi resource of the server's
//     resource database, as the desktop's toolkits take it; without one, the screen's pixels
//     over its size in millimetres, rounded; the raw PPI of each monitor comes from its size
//     in millimetres. No touch digitizer, no compositor timing.
//   - clipboard: the CLIPBOARD selection. As the owner we answer TARGETS, UTF8_STRING,
//     STRING and TEXT; as the requester we ask for UTF8_STRING, then STRING, and wait for the
//     owner's answer up to one second (answering other requests meanwhile). Transfers in
//     pieces (INCR) are not read.
//   - waiting: poll on the X connection and on an eventfd that the loop's posts write to
//     (TLoopWaker), so timer ticks from the timer thread wake the wait.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window/Backend.h"

namespace quillon::platform {

struct TX11Connection;
class TX11Backend;

// How rectangles reach the window: MIT-SHM where the server has it, else XPutImage.
enum class TX11PresentPath : uint8_t { Shm, PutImage };

struct TX11OpenResult {
    std::unique_ptr<TX11Backend> Backend;
    std::string Error; // why there is no backend
};

class TX11Backend final : public TBackend {
public:
    // displayName nullptr: the DISPLAY environment variable.
    static TX11OpenResult Open(const char* displayName = nullptr);
    ~TX11Backend() override;
    TX11Backend(const TX11Backend&) = delete;
    TX11Backend& operator=(const TX11Backend&) = delete;

    // TBackend.
    int32_t ScreenPPI() const override;
    bool PPIAware() const override { return true; }
    std::vector<TMonitorFacts> Monitors() const override;
    TRect Desktop() const override;
    TDigitizerFacts Digitizer() const override { return {}; }
    std::optional<TCompositorTiming> CompositorTiming() const override { return std::nullopt; }
    int32_t DisplayRefreshHz() const override;
    // The desktop toolkits' defaults (X itself has no double click; the desktop's own
    // setting travels in XSETTINGS, which is not read).
    int32_t DoubleClickMs() const override { return 400; }
    int32_t DoubleClickDistance() const override { return 5; }
    TSurfaceId CreateSurface(const TSurfaceParams& params) override;
    void DestroySurface(TSurfaceId surface) override;
    void SetSurfaceBounds(TSurfaceId surface, const TRect& bounds) override;
    void ShowSurface(TSurfaceId surface, bool visible) override;
    void SetSurfaceTopMost(TSurfaceId surface, bool topMost) override;
    void SetSurfaceTitle(TSurfaceId surface, std::u16string_view title) override;
    void SetSurfaceEnabled(TSurfaceId surface, bool enabled) override;
    void ActivateSurface(TSurfaceId surface) override;
    TPoint SurfaceScreenOrigin(TSurfaceId surface) const override;
    TSurfaceId SurfaceAt(TPoint screenPos) const override;
    TNativeHandle SurfaceNativeHandle(TSurfaceId surface) const override;
    void Present(TSurfaceId surface, const TPixelBuffer& pixels, const TRegion& changed) override;
    void SetSurfaceTouch(TSurfaceId, bool) override {}
    void SetSurfaceAcceptsFiles(TSurfaceId, bool) override {}
    TCursorHandle StandardCursor(TStandardCursor shape) override;
    TCursorHandle CreateCursor(const TPixelBuffer& image, TPoint hotSpot) override;
    void DestroyCursor(TCursorHandle cursor) override;
    void SetCursorShape(TCursorHandle cursor) override;
    TPoint CursorPos() const override;
    void SetCursorPos(TPoint screenPos) override;
    void SetCapture(TSurfaceId surface) override;
    std::optional<std::u16string> ClipboardText() const override;
    bool SetClipboardText(std::u16string_view text) override;
    void SetInputSink(TInputSink* sink) override;
    bool WaitForEvents(TEventLoop& loop, int64_t maxWaitMs) override;

    // Hands every event the server has sent so far to the sink, without waiting.
    void DispatchPending();
    // MIT-SHM is used only where the server has it; PutImage can be forced (the benchmark,
    // the tests of both paths).
    void SetPresentPath(TX11PresentPath path);
    TX11PresentPath PresentPath() const;
    bool ShmAvailable() const;
    // The connection's file descriptor, for a host that polls it with its own loop.
    int ConnectionFd() const;
    // Waits until the server has handled every request sent so far.
    void Sync();
    // The cursor shape last set (0: hidden).
    TCursorHandle ShownCursor() const;

private:
    explicit TX11Backend(std::unique_ptr<TX11Connection> connection);
    std::unique_ptr<TX11Connection> X;
};

} // namespace quillon::platform
