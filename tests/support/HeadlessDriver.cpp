/*
 * Turns a test's gestures into single backend inputs and reads presented pixels back. The compound
 * gestures are built from a few primitives: a control's point becomes a screen point, the pointer
 * moves there, and buttons act where it stands. Each primitive ends in Settle, so one step's
 * effects are in place before the next begins. Lookup by name walks the live forms each time and
 * caches nothing. Reading an image does not settle, so it shows what was last presented.
 */
#include "tests/support/HeadlessDriver.h"

#include <stdexcept>
#include <string>

#include "platform/system/EventLoop.h"
#include "platform/system/TextCodec.h"
#include "platform/window/Form.h"
#include "platform/window/Screen.h"
#include "platform/system/MainLoop.h"
#include "platform/system/Rounding.h"
#include "platform/window/WinControl.h"
#include "platform/window/WindowManager.h"

namespace quillon::platform {

TEventLoop& THeadlessDriver::Loop() const { return MainLoop(); }

void THeadlessDriver::Settle() {
    // At most 16 rounds, so a handler that posts or repaints without end cannot hang the test; in
    // that case Settle returns with work still pending and reports nothing.
    TEventLoop& loop = Loop();
    // A pass delivers what is queued and paints at its end; what that posted needs another.
    for (int round = 0; round < 16; ++round) {
        loop.ProcessMessages();
        // Both must be clear: an empty queue can still leave a paint due, and a finished paint may
        // have posted messages.
        if (loop.PendingMessages() == 0 && !WindowManager().PaintPending()) break;
    }
}

void THeadlessDriver::Advance(int64_t ms) {
    Loop().AdvanceBy(ms);
    Settle();
}

void THeadlessDriver::Later(std::function<void(THeadlessDriver&)> step) {
    // The step captures this, so the driver must still exist when a modal loop runs it.
    FBackend.Later([this, step = std::move(step)] {
        // Calling an empty std::function would throw, so an empty step does nothing.
        if (step) step(*this);
    });
}

TPoint THeadlessDriver::ScreenPoint(const TControl& control, TPoint local) const { return control.ClientToScreen(local); }

namespace {

TControl* FindIn(TControl& control, std::u16string_view name) {
    if (control.Name() == name) return &control;
    // Only a windowed control has children to search; for any other the cast gives null and the
    // branch ends here.
    if (auto* parent = dynamic_cast<TWinControl*>(&control))
        for (int32_t i = 0; i < parent->ControlCount(); ++i)
            if (TControl* found = FindIn(*parent->Controls(i), name)) return found;
    return nullptr;
}

} // namespace

TControl* THeadlessDriver::FindNamed(std::u16string_view name) const {
    // Without this, an empty name would match the first control that has none.
    if (name.empty()) return nullptr;
    for (int32_t i = 0; i < Screen().FormCount(); ++i)
        if (TControl* found = FindIn(*Screen().Forms(i), name)) return found;
    return nullptr;
}

TControl& THeadlessDriver::Named(std::u16string_view name) const {
    if (TControl* found = FindNamed(name)) return *found;
    throw std::out_of_range("no control named \"" + Utf16ToUtf8(name) + "\" on the screen");
}

void THeadlessDriver::MoveTo(TPoint screenPos) {
    FBackend.MoveMouse(screenPos);
    Settle();
}

void THeadlessDriver::MoveTo(const TControl& control) { MoveTo(control, {control.Width() / 2, control.Height() / 2}); }

void THeadlessDriver::MoveTo(const TControl& control, TPoint local) { MoveTo(ScreenPoint(control, local)); }

void THeadlessDriver::Press(TMouseButton button) {
    FBackend.PressButton(button);
    Settle();
}

void THeadlessDriver::Release(TMouseButton button) {
    FBackend.ReleaseButton(button);
    Settle();
}

void THeadlessDriver::Click(TMouseButton button) {
    Press(button);
    Release(button);
}

void THeadlessDriver::Click(TPoint screenPos, TMouseButton button) {
    MoveTo(screenPos);
    Click(button);
}

// The control is read only to work out the point, before any input is sent, so a handler that
// destroys it during the click does no harm here.
void THeadlessDriver::Click(const TControl& control, TMouseButton button) {
    Click(control, {control.Width() / 2, control.Height() / 2}, button);
}

void THeadlessDriver::Click(const TControl& control, TPoint local, TMouseButton button) {
    MoveTo(control, local);
    Click(button);
}

// No Advance comes between the clicks, so the driver itself moves the virtual clock by nothing.
void THeadlessDriver::DoubleClick(TMouseButton button) {
    Click(button);
    Click(button);
}

void THeadlessDriver::DoubleClick(const TControl& control, TPoint local, TMouseButton button) {
    MoveTo(control, local);
    DoubleClick(button);
}

void THeadlessDriver::Drag(TPoint from, TPoint to, int32_t steps, TMouseButton button) {
    MoveTo(from);
    Press(button);
    // Zero or negative steps become one: a single jump to the end, with no division by zero.
    const int32_t n = std::max<int32_t>(1, steps);
    // Each point is worked out from the start, not from the previous one, so rounding never adds
    // up and i == n lands exactly on to. From X 10 to 50 in 4 steps gives 20, 30, 40, 50.
    for (int32_t i = 1; i <= n; ++i)
        MoveTo({from.X + MulDiv(to.X - from.X, i, n), from.Y + MulDiv(to.Y - from.Y, i, n)});
    Release(button);
}

void THeadlessDriver::Drag(const TControl& control, TPoint fromLocal, TPoint toLocal, int32_t steps, TMouseButton button) {
    // Both ends are converted before the press, so a control that moves under the drag does not
    // bend the path.
    Drag(ScreenPoint(control, fromLocal), ScreenPoint(control, toLocal), steps, button);
}

void THeadlessDriver::Wheel(int32_t delta, bool horizontal) {
    FBackend.TurnWheel(delta, horizontal);
    Settle();
}

void THeadlessDriver::Wheel(const TControl& control, int32_t delta, bool horizontal) {
    MoveTo(control);
    Wheel(delta, horizontal);
}

void THeadlessDriver::KeyDown(uint16_t virtualKey) {
    FBackend.PressKey(virtualKey);
    Settle();
}

void THeadlessDriver::KeyUp(uint16_t virtualKey) {
    FBackend.ReleaseKey(virtualKey);
    Settle();
}

void THeadlessDriver::Key(uint16_t virtualKey, TShiftState shift) {
    // Every key settles by itself, so handlers see the modifiers down before the key arrives.
    // Shift with Ctrl gives Shift down, Ctrl down, key down, key up, Ctrl up, Shift up.
    if (shift & ssShift) KeyDown(VK_SHIFT);
    if (shift & ssCtrl) KeyDown(VK_CONTROL);
    if (shift & ssAlt) KeyDown(VK_MENU);
    KeyDown(virtualKey);
    KeyUp(virtualKey);
    if (shift & ssAlt) KeyUp(VK_MENU);
    if (shift & ssCtrl) KeyUp(VK_CONTROL);
    if (shift & ssShift) KeyUp(VK_SHIFT);
}

void THeadlessDriver::Type(std::u16string_view text) {
    FBackend.TypeText(text);
    Settle();
}

std::vector<TTouchInput> THeadlessDriver::TouchInputs(const std::vector<TContact>& contacts, uint32_t time) {
    std::vector<TTouchInput> inputs;
    for (const TContact& c : contacts) {
        TTouchInput in;
        // Touch positions are in hundredths of a pixel: 12.5 becomes 1250.
        in.X = RoundHalfEven(static_cast<double>(c.X) * 100.0);
        in.Y = RoundHalfEven(static_cast<double>(c.Y) * 100.0);
        in.ID = c.Id;
        in.Flags = c.Flags;
        in.Time = time;
        // The mask bit is set only when both sizes are given; zero counts as given, and one
        // negative size drops the pair.
        if (c.Width >= 0 && c.Height >= 0) {
            in.Mask |= TOUCHINPUTMASKF_CONTACTAREA;
            in.ContactX = static_cast<uint32_t>(RoundHalfEven(static_cast<double>(c.Width) * 100.0));
            in.ContactY = static_cast<uint32_t>(RoundHalfEven(static_cast<double>(c.Height) * 100.0));
        }
        inputs.push_back(in);
    }
    return inputs;
}

void THeadlessDriver::Touch(const std::vector<TContact>& contacts) {
    // One reading of the loop's clock stamps all contacts of the frame; the cast keeps the low 32
    // bits of the milliseconds.
    const std::vector<TTouchInput> inputs = TouchInputs(contacts, static_cast<uint32_t>(Loop().Clock().NowMs()));
    FBackend.Touch(inputs);
    Settle();
}

void THeadlessDriver::DropFiles(TPoint screenPos, std::vector<std::u16string> names) {
    FBackend.DropFiles(screenPos, std::move(names));
    Settle();
}

TPixelImage THeadlessDriver::Image(THandle window) const {
    const TSurfaceId surface = WindowManager().Surface(window);
    const TPixelImage* image = FBackend.Image(surface);
    if (!image) return {};
    const TRect screen = WindowManager().ScreenRect(window);
    const TPoint origin = FBackend.SurfaceScreenOrigin(surface);
    // The surface's pixels start at its own origin, so the screen rectangle is shifted by it: a
    // window at (110, 120) on a surface at (100, 100) is copied from (10, 20).
    return TPixelImage::CopyOf(image->Buffer(), screen.Moved(-origin.X, -origin.Y));
}

TPixelImage THeadlessDriver::Image(const TControl& control) const {
    const TWinControl* window = control.AsWinControl();
    // A control without a window of its own is drawn on its parent's, so its pixels are cut out of
    // that surface.
    if (!window) window = control.Parent();
    // An empty image comes back when there is no window yet; asking for the handle only if
    // allocated keeps a read from creating one.
    if (!window || !window->HandleAllocated()) return {};
    const TSurfaceId surface = WindowManager().Surface(window->HandleIfAllocated());
    const TPixelImage* image = FBackend.Image(surface);
    if (!image) return {};
    const TPoint at = control.ClientOrigin() - FBackend.SurfaceScreenOrigin(surface);
    return TPixelImage::CopyOf(image->Buffer(), TRect::FromSize(at.X, at.Y, control.Width(), control.Height()));
}

// Copies the control's whole image for one pixel; to check many, take Image once and read from it.
uint32_t THeadlessDriver::Pixel(const TControl& control, TPoint local) const { return Image(control).Pixel(local.X, local.Y); }

} // namespace quillon::platform
