// The native side of the window framework: one small abstract class that each backend
// (headless, x11, win32) implements. Nothing above platform/ includes a backend's header;
// the framework reaches the current backend through Backend().
//
// A backend knows only native things:
//   - screen facts: monitors with their PPI and work areas, the desktop, the touch
//     digitizer, the compositor's frame timing, the double-click limits;
//   - surfaces: the native windows behind the framework's top-level windows and behind
//     windows placed into a foreign (host) window. The window manager (WindowManager.h)
//     creates one per such window, keeps its bounds and visibility in step, and hands it
//     the changed rectangles of its backing pixel buffer to present after each paint pass;
//   - the pointer: cursor shapes and position, the native capture that keeps pointer input
//     coming to a surface while a button is held outside it;
//   - clipboard text;
//   - native input, which the backend hands to the input sink (TInputSink) the window
//     manager installs, always on the user-interface thread;
//   - waiting for events (WaitForEvents), which modal loops and Run use.
//
// Threads: the screen facts may be read from any thread (the video timer reads the
// compositor timing on its timer thread); a backend makes that safe. Everything else is for
// the user-interface thread. The current backend is chosen once, before the toolkit starts.
//
// This header includes none of the framework's message constants (Messages.h), so a native
// backend's source may include it beside the window system's own headers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/Handles.h"
#include "platform/window/PixelBuffer.h"
#include "platform/window/Rect.h"
#include "platform/window/Region.h"

namespace quillon::platform {

class TEventLoop;

struct TMonitorFacts {
    TRect Bounds;
    TRect WorkArea;        // the bounds less the task bars and docks
    int32_t PPI = 96;      // the pixels per inch the system scales this monitor by
    int32_t RawPPIX = 0;   // its physical pixels per inch, 0 when it does not report them
    int32_t RawPPIY = 0;
    bool Primary = false;
};

// What the system tells about touch and pen hardware, in the terms of the Windows metrics.
struct TDigitizerFacts {
    int32_t Capabilities = 0;         // bit 0: integrated touch; bits 2, 3: pen
    int32_t MaxTouches = 0;           // the most touch points the system tracks at once
    int32_t TabletPC = 0;             // non-zero on a Tablet PC
    int32_t ConvertibleSlateMode = 1; // 0 while a convertible is in slate mode
    int32_t SystemDocked = 0;         // non-zero while docked
    bool TouchInput = false;          // the functions for touch windows and touch input exist
};

// The compositor's frame timing, where it gives one.
struct TCompositorTiming {
    uint32_t RefreshNumerator = 0; // the refresh rate in Hz as a fraction
    uint32_t RefreshDenominator = 1;
    int64_t RefreshPeriodUs = 0;   // time between two vertical blanks
    int64_t LastVBlankUs = 0;      // when the last vertical blank was, on the clock's NowUs line
};

// A native surface, as the backend names it; 0 is none.
using TSurfaceId = intptr_t;
// A native cursor; 0 is none (no cursor shown).
using TCursorHandle = intptr_t;

// The shapes every backend has.
enum class TStandardCursor : uint8_t {
    Arrow, IBeam, Cross, Wait, AppStart, Hand, Help, No, SizeAll, SizeNS, SizeWE, SizeNWSE, SizeNESW, UpArrow
};

struct TSurfaceParams {
    // Screen coordinates for a top-level surface; the foreign window's client coordinates for
    // one placed into a foreign window.
    TRect Bounds;
    TNativeHandle ForeignParent = 0;
    std::u16string Title;
    bool Decorated = false;  // the system draws a frame and caption (borderless otherwise)
    bool TopMost = false;    // stays above the surfaces that are not
    bool NoActivate = false; // showing or clicking it does not take the activation
};

// Native input as a backend reports it. Positions are in screen pixels.
enum class TMouseAction : uint8_t { Move, Down, Up, Wheel, HWheel, Leave };
enum class TMouseButton : uint8_t { Left, Right, Middle, X1, X2 };

struct TNativeMouse {
    TMouseAction Action = TMouseAction::Move;
    TMouseButton Button = TMouseButton::Left; // for Down and Up
    TPoint ScreenPos;
    int32_t WheelDelta = 0;                    // for the wheels, 120 a notch
    uint32_t ExtraInfo = 0;                    // the window system's mark of input made by touch or a pen
};

struct TNativeKey {
    bool Down = true;
    uint16_t VirtualKey = 0; // VK_* (letters and digits as their upper-case ASCII codes)
    uint16_t ScanCode = 0;
    bool Repeat = false;     // an auto-repeat of a key that is already down
};

enum class TSurfaceEvent : uint8_t {
    CloseRequest, // the user asked the system to close it
    Activated,    // it took the activation (keyboard) from another surface or application
    Deactivated,
    Moved,        // the system moved or sized it (the rectangle tells where)
    Exposed,      // its pixels on screen were lost (the rectangle, surface coordinates)
};

// Where native input enters the framework. The window manager implements it; backends call
// it on the user-interface thread, in the order the input happened.
class TInputSink {
public:
    virtual void MouseInput(TSurfaceId surface, const TNativeMouse& input) = 0;
    virtual void KeyInput(TSurfaceId surface, const TNativeKey& input) = 0;
    // Text the keyboard produced, already composed (dead keys, input methods).
    virtual void TextInput(TSurfaceId surface, std::u16string_view text) = 0;
    // One frame of touch contacts, in the window system's touch input layout.
    virtual void TouchInput(TSurfaceId surface, std::span<const TTouchInput> inputs) = 0;
    virtual void FilesDropped(TSurfaceId surface, TPoint screenPos, std::vector<std::u16string> names) = 0;
    virtual void SurfaceChanged(TSurfaceId surface, TSurfaceEvent event, const TRect& rect) = 0;

protected:
    ~TInputSink() = default;
};

class TBackend {
public:
    virtual ~TBackend() = default;

    // Screen facts (any thread).
    virtual int32_t ScreenPPI() const = 0;               // the PPI of the primary screen
    virtual bool PPIAware() const = 0;                   // false: the system scales the process
    virtual std::vector<TMonitorFacts> Monitors() const = 0; // the primary monitor first
    virtual TRect Desktop() const = 0;                   // all monitors together
    virtual TDigitizerFacts Digitizer() const = 0;
    // Answers nothing when no compositor runs or it gives no timing.
    virtual std::optional<TCompositorTiming> CompositorTiming() const = 0;
    // The refresh frequency of the current display mode in Hz, 0 when unknown.
    virtual int32_t DisplayRefreshHz() const = 0;
    // Two clicks closer than this in time and distance make a double click.
    virtual int32_t DoubleClickMs() const = 0;
    virtual int32_t DoubleClickDistance() const = 0;

    // Surfaces. A surface starts hidden; its bounds and visibility change only through these.
    virtual TSurfaceId CreateSurface(const TSurfaceParams& params) = 0;
    virtual void DestroySurface(TSurfaceId surface) = 0;
    virtual void SetSurfaceBounds(TSurfaceId surface, const TRect& bounds) = 0;
    virtual void ShowSurface(TSurfaceId surface, bool visible) = 0;
    virtual void SetSurfaceTopMost(TSurfaceId surface, bool topMost) = 0;
    virtual void SetSurfaceTitle(TSurfaceId surface, std::u16string_view title) = 0;
    // A disabled surface takes no input and no activation from the user (modal loops).
    virtual void SetSurfaceEnabled(TSurfaceId surface, bool enabled) = 0;
    // Puts the surface in front of the others of its kind (top-most or not) and gives it the
    // keyboard activation.
    virtual void ActivateSurface(TSurfaceId surface) = 0;
    // Where the surface's (0, 0) lies on the screen (it follows a foreign parent that moves).
    virtual TPoint SurfaceScreenOrigin(TSurfaceId surface) const = 0;
    // The top visible surface under a screen point, 0 for none.
    virtual TSurfaceId SurfaceAt(TPoint screenPos) const = 0;
    // The surface's own native window, for a host that needs it; 0 where there is none.
    virtual TNativeHandle SurfaceNativeHandle(TSurfaceId surface) const = 0;
    // Shows the changed part of the surface's backing buffer (surface coordinates, inside the
    // buffer), in one copy.
    virtual void Present(TSurfaceId surface, const TPixelBuffer& pixels, const TRegion& changed) = 0;
    // Touch input and dropped files arrive only for surfaces that asked for them.
    virtual void SetSurfaceTouch(TSurfaceId surface, bool wanted) = 0;
    virtual void SetSurfaceAcceptsFiles(TSurfaceId surface, bool accepts) = 0;

    // The pointer.
    virtual TCursorHandle StandardCursor(TStandardCursor shape) = 0;
    // A cursor made from an image (kept by the backend until DestroyCursor).
    virtual TCursorHandle CreateCursor(const TPixelBuffer& image, TPoint hotSpot) = 0;
    virtual void DestroyCursor(TCursorHandle cursor) = 0;
    // The shape shown from now on while the pointer is over one of our surfaces.
    virtual void SetCursorShape(TCursorHandle cursor) = 0;
    virtual TPoint CursorPos() const = 0;
    // Moves the pointer; a backend reports the move as input like any other.
    virtual void SetCursorPos(TPoint screenPos) = 0;
    // While a surface holds the native capture, pointer input goes to it wherever it is.
    virtual void SetCapture(TSurfaceId surface) = 0; // 0 releases it

    // Clipboard text; nothing when the clipboard holds no text.
    virtual std::optional<std::u16string> ClipboardText() const = 0;
    virtual bool SetClipboardText(std::u16string_view text) = 0;

    // Input. nullptr stops delivery.
    virtual void SetInputSink(TInputSink* sink) = 0;
    // Waits until native input or a message of the loop may be there, or maxWaitMs have
    // passed (negative: no limit), handing native input to the sink meanwhile. Answers false
    // when nothing can ever come any more (the headless backend under the virtual clock with
    // its script played out), so a modal loop can end instead of hanging.
    virtual bool WaitForEvents(TEventLoop& loop, int64_t maxWaitMs) = 0;
};

// The backend in use. The program that starts things (the plugin's start-up, a host's main, a
// test program) installs it before the framework is used; the framework never picks one, and
// asking before one is installed ends the program with a message.
TBackend& Backend();
bool HasBackend();
// Installs the backend (nullptr: none). The backend must outlive its use.
void SetBackend(TBackend* backend);

} // namespace quillon::platform
