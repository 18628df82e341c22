// The in-process window manager: a tree of virtual windows with parent, z-order, visibility,
// bounds, styles, update regions, capture, focus and activation. Only the roots of the tree
// (top-level windows, and windows placed into a foreign window) are backed by a native
// surface of the backend; everything inside is ours.
//
// Who calls it: the framework's windowed controls (WinControl.h) create, move, show and paint
// their windows through it; the toolkit uses its painting and capture calls; the backend's
// input reaches it through its input sink. One manager per process (WindowManager()), on the
// user-interface thread only. It binds to the main event loop (MainLoop()) when its first
// window is made, takes its window handles from that loop's message windows, hooks the
// loop's idle time and installs itself as the backend's input sink; when its last window is
// destroyed it lets go of all three, so a test can put its own loop in place between cases.
//
// Input (one way): the backend's native input is queued as a record holding its message in
// screen coordinates, and a QM_INPUT message is posted to the loop for it, so input keeps its
// order with everything else posted. When delivered:
//   - pointer input goes to the capture window while there is one (a press with no capture
//     captures its window until every button is up); otherwise the tree of the surface it
//     arrived at is hit-tested top-most child first, asking each window WM_NCHITTEST (a window
//     answering HTTRANSPARENT lets the search go on below it; disabled windows are passed by;
//     a disabled root takes no input). The hit window gets WM_SETCURSOR, then the message with
//     the point in its client coordinates (WM_NC* messages with the screen point when the hit
//     code is not HTCLIENT). Two presses of one button on one window within the backend's
//     double-click time and distance make the second a WM_*BUTTONDBLCLK;
//   - the wheel goes to the window under the pointer (the capture window if none), whose
//     default handling passes it to its parent until one answers non-zero;
//   - keys and text go to the focus window (the active root when nothing has focus): Alt
//     held (without Ctrl), F10 and Alt itself make WM_SYSKEY* messages; text becomes one
//     WM_CHAR per UTF-16 unit;
//   - touch inputs go, contact by contact, to the window under the contact when it went
//     down, or to its nearest ancestor registered for touch; the inputs of one frame for one
//     window come as one WM_TOUCH whose handle GetTouchInputInfo reads while the message
//     runs. Contacts on windows not registered for touch become mouse input of the primary
//     contact, with MessageExtraInfo marking it as touch (or pen);
//   - files dropped go to the window under the point that accepts files, or its nearest
//     ancestor that does, as WM_DROPFILES with a drop handle valid while the message runs.
// Before any input message is sent, the Filter hook may take it (modal menu loops do).
//
// Paint (one way): InvalidateRect and friends only add to a window's update region (client
// coordinates; children are never included). When the loop runs out of messages the idle
// hook runs, then the paint pass: every surface with something to paint gets one pass. The
// pass walks the surface's tree parents first, children bottom to top; each visible window
// paints its update region plus whatever windows below it painted within its rectangle this
// pass (less its children's rectangles when it has WS_CLIPCHILDREN), as WM_ERASEBKGND then
// WM_PAINT with a TDeviceContext on the surface's backing buffer, its origin at the window's
// top-left and that area as clip. So windowed children are composed over their parents in the
// same buffer, and a parent without WS_CLIPCHILDREN (a toolkit paint root) can paint its
// children itself. Invalidations made during the pass are painted in the same pass (up to
// four sweeps). Then the backend presents the changed rectangles in one copy. Nothing paints
// outside this pass (UpdateWindow runs the pass for one surface at once); Stats counts it.
//
// Geometry. A child's bounds are in its parent's client coordinates; a root's are screen
// coordinates, or the foreign window's client coordinates when it is placed into one. There
// is no non-client area: the client rectangle is (0, 0, width, height). Moving a window
// without changing its size keeps its pixels (they are copied in the buffer, as the window
// system does, unless SWP_NOCOPYBITS); resizing, showing and raising invalidate it whole; what
// a move, hide or destruction uncovers is invalidated in the windows below.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/window/Backend.h"
#include "platform/window/DeviceContext.h"
#include "platform/system/EventLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Region.h"

namespace quillon::platform {

struct TCreateParams {
    std::u16string Caption;
    uint32_t Style = WS_CHILD | WS_CLIPSIBLINGS;
    uint32_t ExStyle = 0;
    TRect Bounds;
    THandle Parent = 0;               // a window of ours, for a child
    TNativeHandle ForeignParent = 0;  // or a foreign window, for a root placed into it
};

// What the paint passes did since the last ResetStats.
struct TPaintStats {
    int64_t SurfacePasses = 0;   // passes over one surface
    int64_t PaintMessages = 0;   // WM_PAINT messages sent by the passes
    int64_t PaintedPixels = 0;   // the areas of their clips, added up
    int64_t Presents = 0;        // copies handed to the backend
    int64_t PresentedPixels = 0;
};

class TWindowManager final : private TInputSink {
public:
    using TWindowProc = std::function<void(TMessage&)>;
    // The framework's hooks (the application object sets them).
    struct THooks {
        // Sees each input message before its window; answering true takes it.
        std::function<bool(TMessage& message)> Filter;
        // After each pointer input: the window under the pointer (0 for none), whatever holds
        // the capture, and the screen point.
        std::function<void(THandle window, TPoint screenPos)> PointerMoved;
        // When the loop runs out of messages, before the paint pass.
        std::function<void()> Idle;
    };

    TWindowManager();
    ~TWindowManager();
    TWindowManager(const TWindowManager&) = delete;
    TWindowManager& operator=(const TWindowManager&) = delete;

    void SetHooks(THooks hooks) { FHooks = std::move(hooks); }
    // The loop the windows live on; nullptr while there are none.
    TEventLoop* Loop() const { return FLoop; }
    // Binds to the main loop now and stays bound without windows too, so that the idle hook
    // (the application's idle time, then the paint pass) runs whenever the loop runs out of
    // messages; off lets the manager go with its last window again (at once when it has none).
    void KeepAttached(bool keep);

    // Windows. CreateWindow answers 0 when the parent is unknown, or a child has none.
    // WM_CREATE is sent before it answers. DestroyWindow destroys the children first; each
    // window gets WM_DESTROY and its handle is dead afterwards.
    THandle CreateWindow(const TCreateParams& params, TWindowProc proc);
    void DestroyWindow(THandle window);
    bool IsWindow(THandle window) const;
    size_t WindowCount() const;
    void SetUserData(THandle window, void* data);
    void* UserData(THandle window) const;
    std::u16string Text(THandle window) const;
    void SetText(THandle window, const std::u16string& text);

    // The tree.
    THandle Parent(THandle window) const;
    // A child of another window of ours, or a root (0) on a surface of its own.
    void SetParent(THandle window, THandle parent);
    TNativeHandle ForeignParent(THandle window) const;
    // Makes the window a root placed into the foreign window (0: a top-level root).
    void SetForeignParent(THandle window, TNativeHandle foreign);
    THandle Root(THandle window) const;
    std::vector<THandle> Children(THandle window) const; // bottom to top
    // Whether window is ancestor's descendant (not the same window).
    bool IsChild(THandle ancestor, THandle window) const;

    // Place and state.
    TRect Bounds(THandle window) const;
    TRect ClientRect(THandle window) const;
    TRect ScreenRect(THandle window) const;
    TPoint ClientToScreen(THandle window, TPoint p) const;
    TPoint ScreenToClient(THandle window, TPoint p) const;
    // SWP_* flags; insertAfter is a sibling, HWND_TOP or HWND_BOTTOM (ignored with SWP_NOZORDER).
    // Sends WM_WINDOWPOSCHANGED when anything changed.
    void SetWindowPos(THandle window, THandle insertAfter, const TRect& bounds, uint32_t flags);
    void ShowWindow(THandle window, bool show);
    // The window and all its ancestors have WS_VISIBLE.
    bool IsVisible(THandle window) const;
    void EnableWindow(THandle window, bool enable);
    bool IsEnabled(THandle window) const;
    uint32_t Style(THandle window) const;
    void SetStyle(THandle window, uint32_t style);
    uint32_t ExStyle(THandle window) const;
    void SetExStyle(THandle window, uint32_t exStyle);

    // Messages. SendMessage delivers at once and answers the Result; messages for dead
    // windows answer 0. PostMessage queues on the loop. DefWindowProc is the default handling
    // every window procedure ends in (see WindowManager.cpp for what it does).
    intptr_t SendMessage(THandle window, uint32_t msg, uintptr_t wparam = 0, intptr_t lparam = 0);
    intptr_t SendMessage(TMessage& message);
    void PostMessage(THandle window, uint32_t msg, uintptr_t wparam = 0, intptr_t lparam = 0);
    void DefWindowProc(TMessage& message);

    // Painting (client coordinates).
    void InvalidateRect(THandle window, const TRect* rect = nullptr);
    void InvalidateRegion(THandle window, const TRegion& region);
    void ValidateRect(THandle window, const TRect* rect = nullptr);
    void ValidateRegion(THandle window, const TRegion& region);
    TRegion UpdateRegion(THandle window) const;
    bool PaintPending() const;
    void UpdateWindow(THandle window);
    void PaintPass();
    // Moves the pixels of the window inside area by (dx, dy) and invalidates what they
    // uncover; the window's update region inside area moves along. Children do not move.
    void ScrollWindow(THandle window, int32_t dx, int32_t dy, const TRect& area);
    // A window painted by an ancestor (a toolkit paint root paints the windowed children it
    // paints through): its invalidations, and what the window manager invalidates for it
    // (showing, sizing, raising), go to the nearest ancestor that paints itself, and it gets
    // no paint messages of its own; its ancestor paints its pixels.
    void SetPaintedByParent(THandle window, bool on);
    bool PaintedByParent(THandle window) const;
    // The root's backing buffer and native surface.
    TPixelBuffer SurfaceBuffer(THandle window) const;
    TSurfaceId Surface(THandle window) const;
    const TPaintStats& Stats() const { return FStats; }
    void ResetStats() { FStats = {}; }

    // Input state.
    THandle Capture() const { return FCapture; }
    // Whether the capture is the one a press takes by itself (it ends with the last release).
    bool ImplicitCapture() const { return FImplicitCapture; }
    // Answers the window that held it; the old holder gets WM_CAPTURECHANGED.
    THandle SetCapture(THandle window);
    void ReleaseCapture();
    // Told of every capture a window loses, whichever way (taken by another window, released,
    // the window hidden, disabled or destroyed, the press's own capture ending): the window that
    // had it and the one that takes it (0 for none), before the old holder's
    // WM_CAPTURECHANGED. The framework's record of the control holding it listens
    // (MouseCapture.h).
    using TCaptureObserver = std::function<void(THandle lost, THandle taker)>;
    void SetCaptureObserver(TCaptureObserver observer) { FCaptureObserver = std::move(observer); }
    THandle Focus() const { return FFocus; }
    // Answers the window that had it; WM_KILLFOCUS to it, then WM_SETFOCUS to the new one.
    // Focusing a window of another root activates that root.
    THandle SetFocus(THandle window);
    THandle ActiveWindow() const { return FActive; }
    // Asks the backend to activate the root (the activation arrives as input).
    void SetActiveWindow(THandle root);
    bool ApplicationActive() const { return FAppActive; }
    // The window under a screen point, as pointer input would find it; or, with skipDisabled
    // false, disabled windows included (the search for hints).
    THandle WindowFromPoint(TPoint screenPos, bool skipDisabled = true);
    THandle HoverWindow() const { return FHover; }
    TPoint CursorPos() const;
    // Where the pointer was at the pointer input being delivered (or the last one).
    TPoint PointerPos() const { return FPointer; }
    // Every root window, in the order they were made.
    std::vector<THandle> Roots() const;
    // Bit 15: held down; bit 0: toggled (for the lock keys).
    uint16_t KeyState(uint16_t virtualKey) const;
    bool KeyDown(uint16_t virtualKey) const { return (KeyState(virtualKey) & 0x8000) != 0; }
    // Of the input message being delivered.
    uint32_t MessageExtraInfo() const { return FExtraInfo; }
    int64_t MessageTime() const { return FMessageTime; }

    // Touch.
    void RegisterTouchWindow(THandle window, uint32_t flags);
    void UnregisterTouchWindow(THandle window);
    bool IsTouchWindow(THandle window) const;
    // Touch hit testing of the client area (the window system's registration; the headless
    // backend keeps it and sends no WM_TOUCHHITTESTING).
    void RegisterTouchHitTestingWindow(THandle window, uint32_t value);
    bool TouchHitTesting(THandle window) const;
    // Gesture configuration (the window system's SetGestureConfig): whether every gesture is
    // blocked for the window. Kept for the native backends; headless makes no gestures.
    void SetGesturesBlocked(THandle window, bool blocked);
    bool GesturesBlocked(THandle window) const;
    // Copies up to count inputs of a WM_TOUCH's handle (size: the size of one input as the
    // caller knows it, which must be sizeof(TTouchInput)); false for a handle not in use.
    bool GetTouchInputInfo(intptr_t touchInput, uint32_t count, TTouchInput* inputs, int32_t size) const;
    void CloseTouchInputHandle(intptr_t touchInput);
    // The window system scales nothing here: physical and logical points are the same.
    TPoint PhysicalToLogicalPoint(THandle window, TPoint p) const;

    // Dropped files.
    void DragAcceptFiles(THandle window, bool accept);
    uint32_t DragQueryFileCount(intptr_t drop) const;
    std::u16string DragQueryFile(intptr_t drop, uint32_t index) const;
    TPoint DragQueryPoint(intptr_t drop) const; // client coordinates of the target
    void DragFinish(intptr_t drop);

private:
    struct TSurface;
    struct TWindow {
        THandle Handle = 0;
        TWindow* Parent = nullptr;
        std::vector<TWindow*> Children; // bottom to top
        TRect Bounds;
        uint32_t Style = 0;
        uint32_t ExStyle = 0;
        std::u16string Text;
        TRegion Update;
        TWindowProc Proc;
        void* UserData = nullptr;
        TSurface* Surface = nullptr; // roots only
        TNativeHandle Foreign = 0;
        bool Destroyed = false;
        bool Touch = false;
        bool PaintedByParent = false;
        bool TouchHitTesting = false;
        bool GesturesBlocked = false;
    };
    struct TSurface {
        TSurfaceId Id = 0;
        TWindow* Root = nullptr;
        TPixelImage Buffer;
        TRegion PresentPending;
        bool Pending = false;
    };
    struct TInputRecord;
    struct TDrop {
        THandle Window = 0;
        TPoint ClientPos;
        std::vector<std::u16string> Names;
    };
    struct TSizeMove {
        TWindow* Window = nullptr;
        intptr_t Code = 0;
        TPoint Start;
        TRect StartBounds;
    };

    // TInputSink.
    void MouseInput(TSurfaceId surface, const TNativeMouse& input) override;
    void KeyInput(TSurfaceId surface, const TNativeKey& input) override;
    void TextInput(TSurfaceId surface, std::u16string_view text) override;
    void TouchInput(TSurfaceId surface, std::span<const TTouchInput> inputs) override;
    void FilesDropped(TSurfaceId surface, TPoint screenPos, std::vector<std::u16string> names) override;
    void SurfaceChanged(TSurfaceId surface, TSurfaceEvent event, const TRect& rect) override;

    void Attach();
    void Detach();
    TWindow* Find(THandle window) const;
    TSurface* FindSurface(TSurfaceId surface) const;
    void Deliver(TMessage& message);
    void Sweep();
    void MakeSurface(TWindow& root);
    void DropSurface(TWindow& root);
    void Unlink(TWindow& w);
    void DestroyTree(TWindow& w);

    TPoint ScreenOrigin(const TWindow& w) const;  // where its client (0, 0) lies on the screen
    TPoint SurfaceOrigin(const TWindow& w) const; // ... in its surface
    TSurface* SurfaceOf(const TWindow& w) const;
    bool Showing(const TWindow& w) const;
    TRegion VisibleRegion(const TWindow& w) const; // surface coordinates, less what covers it
    void InvalidateDeep(TWindow& w, const TRegion& surfaceArea);
    // The window that paints w's pixels (w, or the nearest ancestor that paints itself).
    TWindow& Painter(TWindow& w) const;
    void AddUpdate(TWindow& w, const TRegion& surfaceArea);
    void Expose(TWindow& w, const TRegion& surfaceArea);
    void MarkPending(TWindow& w);
    void PaintSurface(TSurface& s);
    void PaintTree(TWindow& w, TPoint origin, const TRect& parentVisible, TSurface& s, TRegion& painted);
    void MoveWindow(TWindow& w, const TRect& bounds, uint32_t flags);
    void Restack(TWindow& w, THandle insertAfter);

    void Queue(TInputRecord record);
    void ProcessInput();
    void RouteMouse(TInputRecord& r);
    void RouteKey(TInputRecord& r);
    void RouteText(TInputRecord& r);
    void RouteTouch(TInputRecord& r);
    void RouteDrop(TInputRecord& r);
    void RouteSurface(TInputRecord& r);
    TWindow* HitTest(TWindow& w, TPoint origin, TPoint screenPos, intptr_t& code, bool skipDisabled = true);
    bool Blocked(const TWindow& w) const; // it or an ancestor is disabled
    uintptr_t MouseKeys() const;
    void SendInput(TMessage& m);
    void Activate(TWindow* root);
    void TrackSizeMove(TPoint screenPos, bool end);
    void ReleaseCaptureOf(const TWindow& w);
    void TellCaptureLost(THandle lost, THandle taker);

    THooks FHooks;
    TEventLoop* FLoop = nullptr;
    bool FKeepAttached = false;
    THandle FRouter = 0;
    std::unordered_map<THandle, std::unique_ptr<TWindow>> FWindows;
    std::vector<std::unique_ptr<TWindow>> FDead;
    std::vector<std::unique_ptr<TSurface>> FSurfaces;
    int FDepth = 0;
    int64_t FInvalidations = 0;
    TPaintStats FStats;

    std::deque<TInputRecord> FInput;
    THandle FCapture = 0;
    bool FImplicitCapture = false;
    TCaptureObserver FCaptureObserver;
    THandle FFocus = 0;
    THandle FActive = 0;
    bool FAppActive = false;
    THandle FHover = 0;
    TPoint FPointer;
    uint8_t FKeys[256] = {};
    uint32_t FExtraInfo = 0;
    int64_t FMessageTime = 0;
    // The last press, for double clicks.
    THandle FLastDownWindow = 0;
    uint32_t FLastDownMsg = 0;
    TMouseButton FLastDownButton = TMouseButton::Left;
    int64_t FLastDownTime = 0;
    TPoint FLastDownPos;
    std::unique_ptr<TSizeMove> FSizeMove;
    // Touch: live contacts and the window each is bound to (0: it is the emulated mouse).
    std::unordered_map<uint32_t, THandle> FContacts;
    std::unordered_map<intptr_t, std::vector<TTouchInput>> FTouchInputs;
    intptr_t FNextTouchHandle = 1;
    std::unordered_map<intptr_t, TDrop> FDrops;
    intptr_t FNextDrop = 1;
};

TWindowManager& WindowManager();

} // namespace quillon::platform
