// The small facade through which tests drive the headless backend, like a user at work:
// move, click, drag, turn the wheel, press keys, type, touch, drop files, read back what is
// on the screen, and let virtual time pass.
//
// Every input call hands the input to the backend and then settles: the main loop delivers
// everything queued and runs its idle time and paint pass, so when the call returns the input
// has had its effect and the screen shows it. Points are screen coordinates, or a control's
// own coordinates (its top-left is (0, 0); the centre when no point is given).
//
// Later queues a step for a modal loop: the step runs when a loop waits for events (a modal
// form, a menu), and the loop ends once no step is left. The driver keeps no state of its
// own beyond the backend and the main loop of the time of each call. User-interface thread
// only.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/window/Control.h"
#include "platform/headless/HeadlessBackend.h"

namespace quillon::platform {

class TEventLoop;

class THeadlessDriver {
public:
    explicit THeadlessDriver(THeadlessBackend& backend = Headless()) : FBackend(backend) {}

    THeadlessBackend& Backend() const { return FBackend; }
    TEventLoop& Loop() const;

    // The control of that name: a form of the screen, or a control inside one (forms in the
    // order they were made, each depth first). Throws std::out_of_range (a failed test) when
    // no control has the name; a name given twice finds the first.
    TControl& Named(std::u16string_view name) const;
    TControl* FindNamed(std::u16string_view name) const;

    // The pointer.
    void MoveTo(TPoint screenPos);
    void MoveTo(const TControl& control);
    void MoveTo(const TControl& control, TPoint local);
    void MoveTo(std::u16string_view name) { MoveTo(Named(name)); }
    void Press(TMouseButton button = mbLeft);
    void Release(TMouseButton button = mbLeft);
    void Click(TMouseButton button = mbLeft);
    void Click(TPoint screenPos, TMouseButton button = mbLeft);
    void Click(const TControl& control, TMouseButton button = mbLeft);
    void Click(const TControl& control, TPoint local, TMouseButton button = mbLeft);
    void Click(std::u16string_view name, TMouseButton button = mbLeft) { Click(Named(name), button); }
    void Click(std::u16string_view name, TPoint local, TMouseButton button = mbLeft) {
        Click(Named(name), local, button);
    }
    void DoubleClick(TMouseButton button = mbLeft);
    void DoubleClick(const TControl& control, TPoint local, TMouseButton button = mbLeft);
    // Press at from, move there in steps (the last one at to), release.
    void Drag(TPoint from, TPoint to, int32_t steps = 4, TMouseButton button = mbLeft);
    void Drag(const TControl& control, TPoint fromLocal, TPoint toLocal, int32_t steps = 4, TMouseButton button = mbLeft);
    void Wheel(int32_t delta, bool horizontal = false);
    void Wheel(const TControl& control, int32_t delta, bool horizontal = false);

    // Keys. Key presses the modifiers of shift, the key, and lets go in reverse order. Keys
    // make no characters; Type does (also "\b", "\r", "\t" for Backspace, Enter and Tab).
    void KeyDown(uint16_t virtualKey);
    void KeyUp(uint16_t virtualKey);
    void Key(uint16_t virtualKey, TShiftState shift = 0);
    // Text the keyboard produces (no key presses of its own).
    void Type(std::u16string_view text);

    // Touch: one frame of contacts, positions in screen pixels (with fractions).
    struct TContact {
        uint32_t Id = 0;
        float X = 0;
        float Y = 0;
        uint32_t Flags = 0; // TOUCHEVENTF_*
        float Width = -1;   // the contact's size in pixels; -1 for none
        float Height = -1;
    };
    void Touch(std::initializer_list<TContact> contacts) { Touch(std::vector<TContact>(contacts)); }
    void Touch(const std::vector<TContact>& contacts);
    // The window system's inputs for a frame, as the backend gets them.
    static std::vector<TTouchInput> TouchInputs(const std::vector<TContact>& contacts, uint32_t time);

    void DropFiles(TPoint screenPos, std::vector<std::u16string> names);

    // What the screen shows: the pixels presented under a control or window, or of a screen
    // rectangle with every visible surface where it lies.
    TPixelImage Image(const TControl& control) const;
    TPixelImage Image(THandle window) const;
    TPixelImage ScreenImage(const TRect& screenRect) const { return FBackend.CaptureScreen(screenRect); }
    // One presented pixel (0xAARRGGBB) at a point of a control.
    uint32_t Pixel(const TControl& control, TPoint local) const;

    // Time (virtual clock).
    void Advance(int64_t ms);
    // Delivers what is queued and paints.
    void Settle();
    // A step for a waiting modal loop.
    void Later(std::function<void(THeadlessDriver&)> step);

private:
    TPoint ScreenPoint(const TControl& control, TPoint local) const;

    THeadlessBackend& FBackend;
};

} // namespace quillon::platform
