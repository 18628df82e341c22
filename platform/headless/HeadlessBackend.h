// The backend without a display, for tests and for the reference host: an in-memory screen
// whose facts a test declares, surfaces that keep what was presented to them, a simulated
// pointer, keyboard, touch digitizer and clipboard, and a script of steps that stands for the
// user while a modal loop waits.
//
// Screen. Until changed it is one monitor of 1920 x 1080 pixels at 96 PPI with a 40-pixel
// task bar at the bottom, no physical PPI reported, PPI-aware, 60 Hz without compositor
// timing, no touch or pen hardware, and double clicks within 500 ms and 4 pixels.
//
// Surfaces keep the pixels presented to them (Image), how often and what was presented, and
// their place on the virtual screen: top-most ones above the others, and among those the one
// shown or activated last on top. A foreign window (CreateForeignWindow) stands for a host's
// window that surfaces can be placed into; it has a place but no pixels of its own.
//
// Input. The simulated devices hand their input straight to the input sink, as a native
// backend would from its event pump: pointer input goes to the surface holding the capture,
// else to the top surface under the pointer (a press activates it unless it does not take
// activation or is disabled, and a disabled surface gets no pointer input); keys and text go
// to the active surface; touch goes to the surface under the
// contact when it asked for touch, else becomes the primary contact's mouse input marked as
// touch, as the window system does. Positions are screen pixels.
//
// Script. Later(step) queues a step; WaitForEvents under the virtual clock runs the next one
// and answers false once none is left, so a modal loop driven by a test always ends.
//
// Threads: the screen facts may be read from any thread (they are locked); everything else
// belongs to the user-interface thread.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>

#include "platform/window/Backend.h"

namespace quillon::platform {

class THeadlessBackend final : public TBackend {
public:
    THeadlessBackend() { Reset(); }

    // TBackend.
    int32_t ScreenPPI() const override;
    bool PPIAware() const override;
    std::vector<TMonitorFacts> Monitors() const override;
    TRect Desktop() const override;
    TDigitizerFacts Digitizer() const override;
    std::optional<TCompositorTiming> CompositorTiming() const override;
    int32_t DisplayRefreshHz() const override;
    int32_t DoubleClickMs() const override;
    int32_t DoubleClickDistance() const override;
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
    void SetSurfaceTouch(TSurfaceId surface, bool wanted) override;
    void SetSurfaceAcceptsFiles(TSurfaceId surface, bool accepts) override;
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

    // Back to the screen described above; the pointer at (0, 0) with no button or key held,
    // the clipboard empty, the arrow shape, no script. Surfaces and foreign windows stay (they
    // belong to whoever made them).
    void Reset();

    // The screen.
    // One monitor at this size and PPI (and physical PPI, 0 for none), as the primary screen.
    void SetScreen(int32_t width, int32_t height, int32_t ppi, int32_t rawPPI = 0);
    // The monitors, primary first; the desktop becomes their union and the screen PPI the
    // first one's. An empty list leaves the monitors as they were.
    void SetMonitors(std::vector<TMonitorFacts> monitors);
    void SetScreenPPI(int32_t ppi);
    void SetPPIAware(bool aware);
    void SetDigitizer(const TDigitizerFacts& facts);
    void SetCompositorTiming(std::optional<TCompositorTiming> timing);
    void SetDisplayRefreshHz(int32_t hz);

    // Foreign windows: a place on the screen that surfaces can be put into.
    TNativeHandle CreateForeignWindow(const TRect& screenBounds);
    void MoveForeignWindow(TNativeHandle window, const TRect& screenBounds);
    void DestroyForeignWindow(TNativeHandle window);

    // What the surfaces hold.
    struct TSurfaceInfo {
        TRect ScreenBounds;
        bool Visible = false;
        bool TopMost = false;
        bool Enabled = true;
        bool Decorated = false;
        bool WantsTouch = false;
        bool AcceptsFiles = false;
        TNativeHandle ForeignParent = 0;
        std::u16string Title;
        int64_t Presents = 0;           // how many times pixels were presented
        int64_t PresentedPixels = 0;    // how many pixels, all presents together
        TRegion LastPresented;          // what the last present changed (surface coordinates)
    };
    std::vector<TSurfaceId> Surfaces() const; // bottom to top
    std::optional<TSurfaceInfo> Surface(TSurfaceId surface) const;
    // The pixels presented to a surface so far (transparent black where nothing was).
    const TPixelImage* Image(TSurfaceId surface) const;
    // The visible surfaces as they overlap on the screen, within the rectangle.
    TPixelImage CaptureScreen(const TRect& screenRect) const;
    TSurfaceId ActiveSurface() const { return FActive; }
    TSurfaceId CaptureSurface() const { return FCapture; }

    // The pointer's shape as last set, and which standard shape it is (nothing for a made one).
    TCursorHandle CursorShape() const { return FCursorShape; }
    std::optional<TStandardCursor> StandardShapeOf(TCursorHandle cursor) const;
    // The image and hot spot of a cursor made with CreateCursor.
    const TPixelImage* CursorImage(TCursorHandle cursor) const;

    // Simulated devices.
    void MoveMouse(TPoint screenPos);
    void PressButton(TMouseButton button);
    void ReleaseButton(TMouseButton button);
    void TurnWheel(int32_t delta, bool horizontal = false);
    void PressKey(uint16_t virtualKey, bool repeat = false);
    void ReleaseKey(uint16_t virtualKey);
    void TypeText(std::u16string_view text);
    // One frame of touch inputs (positions in hundredths of screen pixels).
    void Touch(std::span<const TTouchInput> inputs);
    void DropFiles(TPoint screenPos, std::vector<std::u16string> names);
    // The user closes a surface through the system, or switches to another application.
    void RequestClose(TSurfaceId surface);
    // The screen loses what it showed of a surface there (another window was over it).
    void LosePixels(TSurfaceId surface, const TRect& rect);
    void SwitchToOtherApplication();
    // What the simulated devices hold down.
    bool ButtonDown(TMouseButton button) const;

    // The script.
    void Later(std::function<void()> step) { FScript.push_back(std::move(step)); }
    size_t ScriptSteps() const { return FScript.size(); }

private:
    struct TSurfaceRecord {
        TSurfaceParams Params;
        TRect Bounds;
        bool Visible = false;
        bool TopMost = false;
        bool Enabled = true;
        bool WantsTouch = false;
        bool AcceptsFiles = false;
        uint64_t Order = 0;
        TPixelImage Image;
        int64_t Presents = 0;
        int64_t PresentedPixels = 0;
        TRegion LastPresented;
    };
    TSurfaceRecord* Find(TSurfaceId surface);
    const TSurfaceRecord* Find(TSurfaceId surface) const;
    TRect ScreenBoundsOf(const TSurfaceRecord& s) const;
    void PointerTo(TSurfaceId target, const TNativeMouse& input);
    void SetActive(TSurfaceId surface);

    // The screen facts, read from any thread.
    mutable std::mutex FLock;
    int32_t FScreenPPI = 96;
    bool FPPIAware = true;
    std::vector<TMonitorFacts> FMonitors;
    TDigitizerFacts FDigitizer;
    std::optional<TCompositorTiming> FTiming;
    int32_t FRefreshHz = 60;

    // The rest, user-interface thread only.
    std::map<TSurfaceId, TSurfaceRecord> FSurfaces;
    std::map<TNativeHandle, TRect> FForeign;
    TSurfaceId FNextSurface = 1;
    TNativeHandle FNextForeign = 0x7000;
    uint64_t FNextOrder = 1;
    TSurfaceId FActive = 0;
    TSurfaceId FCapture = 0;
    TSurfaceId FPointerSurface = 0;
    TPoint FPointer;
    uint32_t FButtons = 0;
    std::map<TCursorHandle, std::pair<TPixelImage, TPoint>> FCursors;
    TCursorHandle FNextCursor = 0x1000;
    TCursorHandle FCursorShape = 0;
    std::optional<std::u16string> FClipboard;
    std::map<uint32_t, TSurfaceId> FContacts; // live touch contacts and the surface they went down on
    std::deque<std::function<void()>> FScript;
    TInputSink* FSink = nullptr;
};

// The process's headless backend; a program that wants it installs it with SetBackend.
THeadlessBackend& Headless();

} // namespace quillon::platform
