/*
 * Simulates a window system in memory. The framework creates surfaces and presents pixels into
 * their images, while a test or script moves the pointer, presses keys, touches or drops files.
 * Pointer input goes to the capturing surface or else to the uppermost visible one at that
 * position, keys and text go to the active one, and the sink set by SetInputSink hears of them.
 * Without a sink, state such as the pointer position and the buttons still changes. The lock
 * covers the screen facts; surfaces, input state and clipboard are used without it and belong to
 * one thread.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>

#include "platform/system/EventLoop.h"
#include "platform/window/Messages.h"

namespace quillon::platform {
namespace {

// The enumerator's value is the bit number, so FButtons can hold several pressed buttons at once.
uint32_t ButtonBit(TMouseButton b) { return 1u << static_cast<uint32_t>(b); }

constexpr TCursorHandle StandardCursorBase = 1;
// The count takes UpArrow as the last shape; a shape added after it would not be recognised by
// StandardShapeOf.
constexpr int32_t StandardCursorCount = static_cast<int32_t>(TStandardCursor::UpArrow) + 1;

} // namespace

// Screen facts.

int32_t THeadlessBackend::ScreenPPI() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FScreenPPI;
}

bool THeadlessBackend::PPIAware() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FPPIAware;
}

std::vector<TMonitorFacts> THeadlessBackend::Monitors() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FMonitors;
}

TRect THeadlessBackend::Desktop() const {
    std::lock_guard<std::mutex> lock(FLock);
    // The union starts from a real monitor, so a desktop that does not touch 0, 0 is not stretched
    // to it. This needs a non-empty list, which SetMonitors preserves.
    TRect all = FMonitors.front().Bounds;
    for (const TMonitorFacts& m : FMonitors) all = UnionBounds(all, m.Bounds);
    return all;
}

TDigitizerFacts THeadlessBackend::Digitizer() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FDigitizer;
}

std::optional<TCompositorTiming> THeadlessBackend::CompositorTiming() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FTiming;
}

int32_t THeadlessBackend::DisplayRefreshHz() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FRefreshHz;
}

int32_t THeadlessBackend::DoubleClickMs() const { return 500; }
int32_t THeadlessBackend::DoubleClickDistance() const { return 4; }

void THeadlessBackend::Reset() {
    {
        // The lock ends with this block because SetScreen takes it again through SetMonitors.
        std::lock_guard<std::mutex> lock(FLock);
        FPPIAware = true;
        FDigitizer = TDigitizerFacts{};
        FTiming.reset();
        FRefreshHz = 60;
    }
    SetScreen(1920, 1080, 96);
    // The input state is cleared silently, with no Leave or other event to the sink. Surfaces,
    // foreign windows, created cursors, the active surface and the sink itself stay as they are.
    FPointer = {};
    FPointerSurface = 0;
    FButtons = 0;
    FCapture = 0;
    FClipboard.reset();
    FCursorShape = StandardCursor(TStandardCursor::Arrow);
    FContacts.clear();
    FScript.clear();
}

void THeadlessBackend::SetScreen(int32_t width, int32_t height, int32_t ppi, int32_t rawPPI) {
    TMonitorFacts m;
    m.Bounds = {0, 0, width, height};
    m.WorkArea = {0, 0, width, std::max(0, height - 40)};
    m.PPI = ppi;
    m.RawPPIX = rawPPI;
    m.RawPPIY = rawPPI;
    m.Primary = true;
    SetMonitors({m});
}

void THeadlessBackend::SetMonitors(std::vector<TMonitorFacts> monitors) {
    if (monitors.empty()) return;
    std::lock_guard<std::mutex> lock(FLock);
    FMonitors = std::move(monitors);
    FScreenPPI = FMonitors.front().PPI;
}

void THeadlessBackend::SetScreenPPI(int32_t ppi) {
    std::lock_guard<std::mutex> lock(FLock);
    FScreenPPI = ppi;
}

void THeadlessBackend::SetPPIAware(bool aware) {
    std::lock_guard<std::mutex> lock(FLock);
    FPPIAware = aware;
}

void THeadlessBackend::SetDigitizer(const TDigitizerFacts& facts) {
    std::lock_guard<std::mutex> lock(FLock);
    FDigitizer = facts;
}

void THeadlessBackend::SetCompositorTiming(std::optional<TCompositorTiming> timing) {
    std::lock_guard<std::mutex> lock(FLock);
    FTiming = timing;
}

void THeadlessBackend::SetDisplayRefreshHz(int32_t hz) {
    std::lock_guard<std::mutex> lock(FLock);
    FRefreshHz = hz;
}

// Surfaces.

THeadlessBackend::TSurfaceRecord* THeadlessBackend::Find(TSurfaceId surface) {
    auto it = FSurfaces.find(surface);
    return it == FSurfaces.end() ? nullptr : &it->second;
}

const THeadlessBackend::TSurfaceRecord* THeadlessBackend::Find(TSurfaceId surface) const {
    auto it = FSurfaces.find(surface);
    return it == FSurfaces.end() ? nullptr : &it->second;
}

TRect THeadlessBackend::ScreenBoundsOf(const TSurfaceRecord& s) const {
    // Bounds of a surface inside a foreign window count from that window's top-left corner: a
    // window at 100, 50 and bounds starting at 10, 20 put the surface at 110, 70. Once the window
    // is gone the origin falls back to 0, 0.
    if (s.Params.ForeignParent) {
        auto it = FForeign.find(s.Params.ForeignParent);
        const TPoint origin = it == FForeign.end() ? TPoint{} : it->second.TopLeft();
        return s.Bounds.Moved(origin);
    }
    return s.Bounds;
}

TSurfaceId THeadlessBackend::CreateSurface(const TSurfaceParams& params) {
    const TSurfaceId id = FNextSurface++;
    TSurfaceRecord& s = FSurfaces[id];
    s.Params = params;
    s.Bounds = params.Bounds;
    s.TopMost = params.TopMost;
    // The order number grows with creation, showing and activation, so the surface raised last has
    // the highest one and lies above the others of its group.
    s.Order = FNextOrder++;
    s.Image.Resize(params.Bounds.Width(), params.Bounds.Height());
    return id;
}

void THeadlessBackend::DestroySurface(TSurfaceId surface) {
    FSurfaces.erase(surface);
    // No stored id may outlive the surface, or later input would still be aimed at it. FActive is
    // cleared directly, not through SetActive, so no Deactivated event is sent. A touch contact
    // that was held here is forgotten too.
    if (FCapture == surface) FCapture = 0;
    if (FPointerSurface == surface) FPointerSurface = 0;
    if (FActive == surface) FActive = 0;
    for (auto it = FContacts.begin(); it != FContacts.end();) it = it->second == surface ? FContacts.erase(it) : ++it;
}

void THeadlessBackend::SetSurfaceBounds(TSurfaceId surface, const TRect& bounds) {
    TSurfaceRecord* s = Find(surface);
    if (!s) return;
    // A plain move leaves the image alone. Going from 100 x 80 to 60 x 120 builds a new image and
    // carries over the common 60 x 80 pixels.
    if (bounds.Width() != s->Bounds.Width() || bounds.Height() != s->Bounds.Height()) {
        // The screen keeps what it showed where the old and the new size overlap.
        TPixelImage image(bounds.Width(), bounds.Height());
        if (!image.IsEmpty() && !s->Image.IsEmpty())
            image.Buffer().CopyFrom(s->Image.Buffer(), {0, 0, s->Image.Width(), s->Image.Height()}, 0, 0);
        s->Image = std::move(image);
    }
    s->Bounds = bounds;
}

void THeadlessBackend::ShowSurface(TSurfaceId surface, bool visible) {
    TSurfaceRecord* s = Find(surface);
    // Showing a surface that is already visible neither raises nor activates it; ActivateSurface
    // does that.
    if (!s || s->Visible == visible) return;
    s->Visible = visible;
    if (visible) {
        s->Order = FNextOrder++;
        if (!s->Params.NoActivate) SetActive(surface);
    } else if (FActive == surface) {
        // Hiding the active surface leaves nothing active: no other surface takes its place.
        SetActive(0);
    }
}

void THeadlessBackend::SetSurfaceTopMost(TSurfaceId surface, bool topMost) {
    if (TSurfaceRecord* s = Find(surface)) s->TopMost = topMost;
}

void THeadlessBackend::SetSurfaceTitle(TSurfaceId surface, std::u16string_view title) {
    if (TSurfaceRecord* s = Find(surface)) s->Params.Title = std::u16string(title);
}

void THeadlessBackend::SetSurfaceEnabled(TSurfaceId surface, bool enabled) {
    if (TSurfaceRecord* s = Find(surface)) s->Enabled = enabled;
}

void THeadlessBackend::ActivateSurface(TSurfaceId surface) {
    TSurfaceRecord* s = Find(surface);
    if (!s) return;
    // A hidden surface is raised but not made active. When it is shown later, ShowSurface gives it
    // a fresh order number anyway.
    s->Order = FNextOrder++;
    if (s->Visible) SetActive(surface);
}

void THeadlessBackend::SetActive(TSurfaceId surface) {
    if (FActive == surface) return;
    // Moving between two of our surfaces is one activation (the window system deactivates
    // the other itself); only losing it to nothing is a deactivation.
    const TSurfaceId old = FActive;
    // The new state is stored before the sink is called, so a handler that leads back here with
    // the same surface returns at once and causes no second event.
    FActive = surface;
    if (!FSink) return;
    if (surface)
        FSink->SurfaceChanged(surface, TSurfaceEvent::Activated, {});
    else if (old && Find(old))
        FSink->SurfaceChanged(old, TSurfaceEvent::Deactivated, {});
}

TPoint THeadlessBackend::SurfaceScreenOrigin(TSurfaceId surface) const {
    const TSurfaceRecord* s = Find(surface);
    return s ? ScreenBoundsOf(*s).TopLeft() : TPoint{};
}

// The surface id doubles as its native handle; 0 stands for an unknown surface.
TNativeHandle THeadlessBackend::SurfaceNativeHandle(TSurfaceId surface) const { return Find(surface) ? surface : 0; }

void THeadlessBackend::Present(TSurfaceId surface, const TPixelBuffer& pixels, const TRegion& changed) {
    TSurfaceRecord* s = Find(surface);
    if (!s) return;
    // The size of the presented buffer wins, even where it differs from the surface's bounds.
    if (s->Image.Width() != pixels.Width || s->Image.Height() != pixels.Height) s->Image.Resize(pixels.Width, pixels.Height);
    TRegion shown = changed;
    // Clipping keeps the copy inside the buffer and the statistics honest: a changed area of 50 x
    // 10 at the origin of a buffer 40 wide and 30 high counts as 400 pixels, not 500.
    shown.Intersect(pixels.Bounds());
    const TPixelBuffer image = s->Image.Buffer();
    for (const TRect& r : shown.Rects()) image.CopyFrom(pixels, r, r.Left, r.Top);
    ++s->Presents;
    s->PresentedPixels += shown.Area();
    s->LastPresented = shown;
}

void THeadlessBackend::SetSurfaceTouch(TSurfaceId surface, bool wanted) {
    if (TSurfaceRecord* s = Find(surface)) s->WantsTouch = wanted;
}

void THeadlessBackend::SetSurfaceAcceptsFiles(TSurfaceId surface, bool accepts) {
    if (TSurfaceRecord* s = Find(surface)) s->AcceptsFiles = accepts;
}

TNativeHandle THeadlessBackend::CreateForeignWindow(const TRect& screenBounds) {
    const TNativeHandle handle = FNextForeign++;
    FForeign[handle] = screenBounds;
    return handle;
}

void THeadlessBackend::MoveForeignWindow(TNativeHandle window, const TRect& screenBounds) {
    auto it = FForeign.find(window);
    if (it == FForeign.end()) return;
    it->second = screenBounds;
    // The surfaces placed into it move along; the framework hears of it as a system move.
    if (!FSink) return;
    // The event carries the bounds relative to the foreign window, which the move did not alter;
    // the screen position follows from SurfaceScreenOrigin.
    for (auto& [id, s] : FSurfaces)
        if (s.Params.ForeignParent == window) FSink->SurfaceChanged(id, TSurfaceEvent::Moved, s.Bounds);
}

// Surfaces placed into the window are kept and get no event.
void THeadlessBackend::DestroyForeignWindow(TNativeHandle window) { FForeign.erase(window); }

std::vector<TSurfaceId> THeadlessBackend::Surfaces() const {
    std::vector<TSurfaceId> ids;
    for (const auto& [id, s] : FSurfaces) ids.push_back(id);
    std::sort(ids.begin(), ids.end(), [this](TSurfaceId a, TSurfaceId b) {
        const TSurfaceRecord& sa = *Find(a);
        const TSurfaceRecord& sb = *Find(b);
        // The result runs from bottom to top. Topmost surfaces come after the others whatever
        // their order numbers: a normal one with order 7 still lies below a topmost one with order
        // 2. CaptureScreen and SurfaceAt both depend on this.
        if (sa.TopMost != sb.TopMost) return sb.TopMost;
        return sa.Order < sb.Order;
    });
    return ids;
}

std::optional<THeadlessBackend::TSurfaceInfo> THeadlessBackend::Surface(TSurfaceId surface) const {
    const TSurfaceRecord* s = Find(surface);
    if (!s) return std::nullopt;
    TSurfaceInfo info;
    info.ScreenBounds = ScreenBoundsOf(*s);
    info.Visible = s->Visible;
    info.TopMost = s->TopMost;
    info.Enabled = s->Enabled;
    info.Decorated = s->Params.Decorated;
    info.WantsTouch = s->WantsTouch;
    info.AcceptsFiles = s->AcceptsFiles;
    info.ForeignParent = s->Params.ForeignParent;
    info.Title = s->Params.Title;
    info.Presents = s->Presents;
    info.PresentedPixels = s->PresentedPixels;
    info.LastPresented = s->LastPresented;
    return info;
}

const TPixelImage* THeadlessBackend::Image(TSurfaceId surface) const {
    const TSurfaceRecord* s = Find(surface);
    // The pointer leads to the live image, so later Present or LosePixels calls show through it.
    return s ? &s->Image : nullptr;
}

TPixelImage THeadlessBackend::CaptureScreen(const TRect& screenRect) const {
    TPixelImage image(screenRect.Width(), screenRect.Height());
    if (image.IsEmpty()) return image;
    const TPixelBuffer target = image.Buffer();
    // Painting from bottom to top lets upper surfaces cover lower ones. A surface at screen x 300
    // lands at x 50 in a capture whose left edge is 250.
    for (TSurfaceId id : Surfaces()) {
        const TSurfaceRecord& s = *Find(id);
        if (!s.Visible || s.Image.IsEmpty()) continue;
        const TRect bounds = ScreenBoundsOf(s);
        target.CopyFrom(s.Image.Buffer(), {0, 0, s.Image.Width(), s.Image.Height()}, bounds.Left - screenRect.Left,
                        bounds.Top - screenRect.Top);
    }
    return image;
}

TSurfaceId THeadlessBackend::SurfaceAt(TPoint screenPos) const {
    const std::vector<TSurfaceId> order = Surfaces();
    // The walk goes from the top down and does not ask whether a surface is enabled. A disabled
    // one therefore shields what lies beneath it, and PointerTo then withholds the input.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const TSurfaceRecord& s = *Find(*it);
        if (s.Visible && ScreenBoundsOf(s).Contains(screenPos)) return *it;
    }
    return 0;
}

// The pointer.

TCursorHandle THeadlessBackend::StandardCursor(TStandardCursor shape) {
    return StandardCursorBase + static_cast<TCursorHandle>(shape);
}

std::optional<TStandardCursor> THeadlessBackend::StandardShapeOf(TCursorHandle cursor) const {
    // The inverse of StandardCursor: handle 1 gives the shape with value 0. Handles beyond the
    // standard range have no shape.
    if (cursor < StandardCursorBase || cursor >= StandardCursorBase + StandardCursorCount) return std::nullopt;
    return static_cast<TStandardCursor>(cursor - StandardCursorBase);
}

TCursorHandle THeadlessBackend::CreateCursor(const TPixelBuffer& image, TPoint hotSpot) {
    const TCursorHandle handle = FNextCursor++;
    FCursors[handle] = {TPixelImage::CopyOf(image, image.Bounds()), hotSpot};
    return handle;
}

void THeadlessBackend::DestroyCursor(TCursorHandle cursor) {
    FCursors.erase(cursor);
    // Destroying the cursor in use falls back to the arrow, so the current shape does not keep a
    // dead handle.
    if (FCursorShape == cursor) FCursorShape = StandardCursor(TStandardCursor::Arrow);
}

const TPixelImage* THeadlessBackend::CursorImage(TCursorHandle cursor) const {
    auto it = FCursors.find(cursor);
    return it == FCursors.end() ? nullptr : &it->second.first;
}

void THeadlessBackend::SetCursorShape(TCursorHandle cursor) { FCursorShape = cursor; }

TPoint THeadlessBackend::CursorPos() const { return FPointer; }

// Placing the pointer by program takes the same path as a mouse move, so the sink gets the Move
// and, where the surface changes, the Leave.
void THeadlessBackend::SetCursorPos(TPoint screenPos) { MoveMouse(screenPos); }

// Passing 0 or an unknown id releases the capture. The sink is not told.
void THeadlessBackend::SetCapture(TSurfaceId surface) { FCapture = Find(surface) ? surface : 0; }

// Clipboard.

std::optional<std::u16string> THeadlessBackend::ClipboardText() const { return FClipboard; }

bool THeadlessBackend::SetClipboardText(std::u16string_view text) {
    FClipboard = std::u16string(text);
    return true;
}

// Input.

void THeadlessBackend::SetInputSink(TInputSink* sink) { FSink = sink; }

bool THeadlessBackend::WaitForEvents(TEventLoop& loop, int64_t maxWaitMs) {
    // With a real clock the wait is left to the loop. With a virtual clock there is nothing to
    // wait for, so one script step runs per call, and false tells the caller that the script is
    // used up.
    if (!loop.IsVirtual()) {
        loop.WaitForWork(maxWaitMs);
        return true;
    }
    if (FScript.empty()) return false;
    std::function<void()> step = std::move(FScript.front());
    // The step leaves the queue before it runs, so a step that waits for events itself moves on to
    // the next one instead of repeating.
    FScript.pop_front();
    if (step) step();
    return true;
}

void THeadlessBackend::PointerTo(TSurfaceId target, const TNativeMouse& input) {
    // The surface the pointer was over hears Leave before the new target hears anything. The
    // target may be 0, over bare desktop, and then the Leave is all that is sent.
    if (FPointerSurface && FPointerSurface != target && FSink && Find(FPointerSurface)) {
        TNativeMouse leave;
        leave.Action = TMouseAction::Leave;
        leave.ScreenPos = input.ScreenPos;
        FSink->MouseInput(FPointerSurface, leave);
    }
    FPointerSurface = target;
    // The target is looked up after the Leave call, since its handler may have destroyed the
    // surface.
    const TSurfaceRecord* s = Find(target);
    if (s && s->Enabled && FSink) FSink->MouseInput(target, input);
}

void THeadlessBackend::MoveMouse(TPoint screenPos) {
    FPointer = screenPos;
    TNativeMouse input;
    input.Action = TMouseAction::Move;
    input.ScreenPos = screenPos;
    PointerTo(FCapture ? FCapture : SurfaceAt(screenPos), input);
}

void THeadlessBackend::PressButton(TMouseButton button) {
    // The button state changes before the sink is called, so ButtonDown already answers true while
    // the press is handled.
    FButtons |= ButtonBit(button);
    const TSurfaceId target = FCapture ? FCapture : SurfaceAt(FPointer);
    // Activation comes before the press, so the sink hears Activated first and then Down. Disabled
    // and NoActivate surfaces are not activated by a click, and an already active one is not
    // raised.
    if (const TSurfaceRecord* s = Find(target); s && s->Enabled && !s->Params.NoActivate && target != FActive)
        ActivateSurface(target);
    TNativeMouse input;
    input.Action = TMouseAction::Down;
    input.Button = button;
    input.ScreenPos = FPointer;
    PointerTo(target, input);
}

void THeadlessBackend::ReleaseButton(TMouseButton button) {
    FButtons &= ~ButtonBit(button);
    TNativeMouse input;
    input.Action = TMouseAction::Up;
    input.Button = button;
    input.ScreenPos = FPointer;
    PointerTo(FCapture ? FCapture : SurfaceAt(FPointer), input);
}

bool THeadlessBackend::ButtonDown(TMouseButton button) const { return (FButtons & ButtonBit(button)) != 0; }

void THeadlessBackend::TurnWheel(int32_t delta, bool horizontal) {
    TNativeMouse input;
    input.Action = horizontal ? TMouseAction::HWheel : TMouseAction::Wheel;
    input.WheelDelta = delta;
    input.ScreenPos = FPointer;
    // The wheel goes where the pointer is, or to the capture, and not to the active surface.
    PointerTo(FCapture ? FCapture : SurfaceAt(FPointer), input);
}

void THeadlessBackend::PressKey(uint16_t virtualKey, bool repeat) {
    if (!FSink) return;
    TNativeKey key;
    key.Down = true;
    key.VirtualKey = virtualKey;
    key.Repeat = repeat;
    // With nothing active the key is still reported, with surface 0.
    FSink->KeyInput(FActive, key);
}

void THeadlessBackend::ReleaseKey(uint16_t virtualKey) {
    if (!FSink) return;
    TNativeKey key;
    key.Down = false;
    key.VirtualKey = virtualKey;
    FSink->KeyInput(FActive, key);
}

void THeadlessBackend::TypeText(std::u16string_view text) {
    if (FSink && !text.empty()) FSink->TextInput(FActive, text);
}

void THeadlessBackend::Touch(std::span<const TTouchInput> inputs) {
    if (!FSink || inputs.empty()) return;
    // Each contact stays with the surface it went down on (or first came into range over).
    std::map<TSurfaceId, std::vector<TTouchInput>> bySurface;
    std::vector<TSurfaceId> order;
    for (const TTouchInput& in : inputs) {
        // Touch coordinates are hundredths of a pixel: 12345 becomes pixel 123.
        const TPoint at{in.X / 100, in.Y / 100};
        TSurfaceId target = 0;
        if (auto it = FContacts.find(in.ID); it != FContacts.end()) {
            target = it->second;
        } else if (in.Flags & (TOUCHEVENTF_DOWN | TOUCHEVENTF_INRANGE)) {
            target = SurfaceAt(at);
            // A contact is tied to its surface from the moment it goes down and stays with it even
            // when it slides off. One that is merely in range is looked up by position again each
            // time.
            if (target && (in.Flags & TOUCHEVENTF_DOWN)) FContacts[in.ID] = target;
        }
        // Forgetting the contact after its target was found lets the Up still reach the surface it
        // went down on.
        if (in.Flags & TOUCHEVENTF_UP) FContacts.erase(in.ID);
        const TSurfaceRecord* s = Find(target);
        if (!s) continue;
        if (s->WantsTouch) {
            // The list records the order in which surfaces were first touched, because the map
            // would sort them by id.
            if (!bySurface.count(target)) order.push_back(target);
            bySurface[target].push_back(in);
            continue;
        }
        // A surface that did not ask for touch gets the primary contact as the mouse.
        if (!(in.Flags & TOUCHEVENTF_PRIMARY)) continue;
        TNativeMouse mouse;
        mouse.ScreenPos = at;
        // The signature marks the mouse input as made from touch or pen; the touch bit is left out
        // for a pen, so a handler can tell the two apart.
        mouse.ExtraInfo = MI_WP_SIGNATURE | ((in.Flags & TOUCHEVENTF_PEN) ? 0u : MI_TOUCH_BIT);
        FPointer = at;
        // A Move goes ahead of Down or Up, so the surface knows the position before the button
        // changes. A contact that merely slides gives the Move alone.
        mouse.Action = TMouseAction::Move;
        PointerTo(target, mouse);
        if (in.Flags & (TOUCHEVENTF_DOWN | TOUCHEVENTF_UP)) {
            mouse.Action = (in.Flags & TOUCHEVENTF_DOWN) ? TMouseAction::Down : TMouseAction::Up;
            if (in.Flags & TOUCHEVENTF_DOWN)
                FButtons |= ButtonBit(TMouseButton::Left);
            else
                FButtons &= ~ButtonBit(TMouseButton::Left);
            PointerTo(target, mouse);
        }
    }
    // Contacts are gathered first, so a surface gets those of one call together. Mouse input made
    // from other contacts of the same call has gone out by then.
    for (TSurfaceId id : order) FSink->TouchInput(id, bySurface[id]);
}

void THeadlessBackend::DropFiles(TPoint screenPos, std::vector<std::u16string> names) {
    const TSurfaceId target = SurfaceAt(screenPos);
    const TSurfaceRecord* s = Find(target);
    // A surface that does not accept files swallows the drop; those beneath it are not tried.
    if (FSink && s && s->AcceptsFiles) FSink->FilesDropped(target, screenPos, std::move(names));
}

void THeadlessBackend::RequestClose(TSurfaceId surface) {
    // This merely asks: the surface stays until DestroySurface is called.
    if (FSink && Find(surface)) FSink->SurfaceChanged(surface, TSurfaceEvent::CloseRequest, {});
}

void THeadlessBackend::SwitchToOtherApplication() { SetActive(0); }

void THeadlessBackend::LosePixels(TSurfaceId surface, const TRect& rect) {
    TSurfaceRecord* s = Find(surface);
    if (!s) return;
    // The loops are clamped to the image: columns -5 to 10 of an image 8 wide clear columns 0 to
    // 7. The sink is given the rectangle as passed, unclipped.
    for (int32_t y = std::max(0, rect.Top); y < std::min(rect.Bottom, s->Image.Height()); ++y)
        for (int32_t x = std::max(0, rect.Left); x < std::min(rect.Right, s->Image.Width()); ++x) s->Image.Buffer().Row(y)[x] = 0;
    if (FSink) FSink->SurfaceChanged(surface, TSurfaceEvent::Exposed, rect);
}

THeadlessBackend& Headless() {
    // Built on the first call; C++ makes that initialisation happen once even when threads race
    // for it.
    static THeadlessBackend backend;
    return backend;
}

} // namespace quillon::platform
