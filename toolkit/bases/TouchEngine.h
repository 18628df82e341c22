// The touch engine: multi-touch contacts delivered to the controls in touch mode.
//
// A control in touch mode (csTouch, SetTouchMode) takes touch contacts itself instead of the
// mouse input the window manager makes from them. Its window is registered for touch, so
// the window's WM_TOUCH reaches HandleTouchMessage (TQuickWinControl calls it, toolkit forms
// too), which keeps one TTouchPoint per live contact: the control under the contact when it
// went down (FindTouchTarget), its position in that control's client coordinates with the
// sub-pixel part, its size, flags and times. Records of one control lie next to each other,
// in the order their contacts went down. After the message's inputs the engine delivers:
// each run of records of one control whose contacts changed with this message goes to the
// control's DoTouch, where TouchEngine().TouchCount() and TouchPoint(i) are that run (records
// of other windows wait for their own window's messages); then it cleans up: a
// contact still down stays (its down becomes a move and it is marked delivered), an up or a
// hovering pen goes. A second input of one contact within one message is delivered (and
// cleaned up) before it is taken, so a down and an up in one message reach the control in
// two deliveries. The engine listens for the freeing of every control a record names, of
// every window a record's contact came through, and of the current window: a control that is
// freed loses its records at the next clean-up, and nothing reaches it once it is gone; a
// window that is freed takes the records of its contacts along (the contacts of its
// windowless controls among them), at once or, from inside a DoTouch, at the message's
// clean-up, and leaves every other window's contacts as they are. A DoTouch that throws ends
// the message with no run open.
//
// A windowless control is in touch mode through its parent's window (csTouch on the parent,
// its window registered), which stays in touch mode while any windowless child still is.
//
// Input (one call per message, in order):
//   input                          record                 effect
//   down on a touch-mode control   new (first on it?)     delivered, kept as a move
//   down elsewhere                 new, no control        removed at clean-up
//   move / up with a record        updated                delivered when changed; up removes
//   move / up without a record     -                      ignored
//   hover (in range, no move,      new or updated         delivered, removed at clean-up
//     down or up)
//
// The engine is one process-wide component (TouchEngine()), made on first use and freed by
// FreeTouchEngine at the toolkit's stop. Everything runs on the user-interface thread from
// window messages; a control must not make touch messages be processed from its DoTouch.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window/Component.h"
#include "platform/window/Control.h"
#include "platform/window/WinControl.h"

namespace quillon::toolkit::gfx {

// Bits of TTouchPoint::Flags above the window system's touch flags (TOUCHEVENTF_*, bits 0..28).
constexpr uint32_t tpFirstOnControl = 1u << 29; // the first contact of its control
constexpr uint32_t tpDelivered = 1u << 30;      // delivered at least once, still in contact
constexpr uint32_t tpUnchanged = 1u << 31;      // same flags, place and size as the input before

struct TTouchPoint {
    platform::TControl* Control = nullptr; // none when no touch-mode control lies under it
    float StartX = 0;                      // client position when the contact went down (BeginContact)
    float StartY = 0;
    uint32_t StartTime = 0;
    uint32_t StartTimeCopy = 0;
    uint32_t ContactId = 0;
    uint32_t Time = 0;                     // of the latest input, milliseconds
    uint32_t Flags = 0;
    float X = 0;                           // client coordinates with the sub-pixel part
    float Y = 0;
    float ContactWidth = -1;               // pixels; -1 when the platform gives none
    float ContactHeight = -1;
    int32_t ControlSlots[4] = {-1, -1, -1, -1}; // free for the receiving control
    // The window whose touch messages carry the contact (the one it went down on); the
    // contact ends with it.
    platform::TWinControl* Window = nullptr;

    bool IsFirstOnControl() const { return (Flags & tpFirstOnControl) != 0; }
    bool IsDown() const;
    bool IsUp() const;
    bool IsUnchanged() const { return (Flags & tpUnchanged) != 0; }
    // With the down flag: the start point and both start times become the current ones;
    // answers whether it was a down.
    bool BeginContact();
    // With a move, down or up flag: the distance from the start point in design pixels (by
    // the main metrics' TrueScale); answers whether the flags held one of them.
    bool ContactDelta(float& dx, float& dy) const;
};

class TTouchEngine : public platform::TComponent {
public:
    TTouchEngine();
    ~TTouchEngine() override;

    // The WM_TOUCH of a window (its wparam the input count, its lparam the input handle).
    // The handle is closed at the end whatever happens; failures end the message quietly.
    void HandleTouchMessage(platform::TWinControl& window, platform::TMessage& message);

    // The run being delivered, from inside a DoTouch.
    int32_t TouchCount() const { return FTouchCount; }
    TTouchPoint& TouchPoint(int32_t index);

    // No current window, no records.
    void ResetTouch();
    platform::TWinControl* CurrentWindow() const { return FCurrent; }
    // Every live record (for tests and diagnostics).
    const std::vector<TTouchPoint>& Points() const { return FPoints; }

protected:
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

private:
    int32_t FindRecord(uint32_t contactId) const;
    bool HasRecordOf(const platform::TControl* control) const;
    // Inserts a record after the last one of its control (first when it has none).
    int32_t InsertRecord(const TTouchPoint& point);
    void Deliver();
    void CleanUp();
    // Every record's control and the current window are listened to for being freed.
    void Listen(platform::TControl* control);
    void StopListening(platform::TControl* control);
    // Stops listening unless the control is the current window, has a record, or is the
    // window of one.
    void StopListeningIfUnused(platform::TControl* control);
    bool IsReferenced(const platform::TControl* control) const;
    // The records of the window's contacts lose their control and window; out of a delivery
    // they are removed at once.
    void DropWindow(const platform::TComponent* window);
    bool TakenSinceDelivery(uint32_t contactId) const;

    platform::TWinControl* FCurrent = nullptr;
    std::vector<TTouchPoint> FPoints;
    int32_t FRunStart = 0;
    int32_t FTouchCount = 0;
    // While runs go to their controls (a DoTouch may free windows).
    bool FDelivering = false;
    // The contacts whose inputs were taken since the last delivery (of this message).
    std::vector<uint32_t> FTaken;
};

// The process-wide engine, made on first use.
TTouchEngine& TouchEngine();
// Frees it (the toolkit's stop); the next use makes a new one.
void FreeTouchEngine();

// Whether touch can be used at all: touch hardware was found and the platform has every
// function touch windows need (TouchHardware.h).
bool TouchAvailable();

// SetTouchMode flags.
constexpr uint32_t tmOn = 0x01;            // touch mode on
constexpr uint32_t tmNoPressAndHold = 0x02;
constexpr uint32_t tmTouchKeyboard = 0x04; // touch keyboard forced on
constexpr uint32_t tmChildren = 0x10;      // the direct children too
constexpr uint32_t tmDescendants = 0x20;   // all descendants
// The touch-refusal query, sent to a control when touch mode is being switched on: a
// non-zero answer keeps it out of touch mode (combo boxes, buttons with a left-click menu).
constexpr uint32_t TM_REFUSETOUCH = 0x064D;

// Switches a control (and with tmChildren / tmDescendants its children) in or out of touch
// mode; nothing when touch is not available.
void SetTouchMode(platform::TControl& control, uint32_t flags);
// The enabled control under a screen point when it is in touch mode, else nullptr.
platform::TControl* FindTouchTarget(platform::TPoint screenPos);

// Touch hit testing of a windowed toolkit control with its own canvas (WM_TOUCHHITTESTING):
// the best of the control itself (with qfSolid and qfTouchTarget) and its visible, enabled
// windowless children with both flags, packed as the message's answer (Messages.h).
intptr_t TouchHitTest(platform::TWinControl& control, const platform::TTouchHitTestingInput& input);
// How near a contact is to a rectangle (screen coordinates): 0 when its point lies inside,
// growing with the distance to the rectangle while the contact's bounding box meets it,
// else TOUCH_HIT_TESTING_PROXIMITY_FARTHEST; adjusted is the rectangle's point nearest to it.
int32_t TouchProximity(const platform::TRect& screenRect, const platform::TTouchHitTestingInput& input,
                       platform::TPoint& adjusted);

// What the gesture configuration asks of an open toolkit popup menu; the popup menus set
// theirs while open (SetOpenPopupMenu) and clear it when they close.
class TOpenPopupMenu {
public:
    virtual ~TOpenPopupMenu() = default;
    // Whether the control lies inside the menu's window.
    virtual bool HoldsControl(const platform::TWinControl& control) const = 0;
    // Whether a click anywhere outside closes it (poClickAnyOutside).
    virtual bool ClosesOnClickOutside() const = 0;
    virtual void CloseMenu() = 0;
};
void SetOpenPopupMenu(TOpenPopupMenu* menu);
TOpenPopupMenu* OpenPopupMenu();
// WM_GESTURENOTIFY of a windowed toolkit control: while a popup menu is open and the control
// is outside it, the menu closes (poClickAnyOutside) or the window's gestures are blocked;
// otherwise the window's gestures are no longer blocked and the default handling runs.
void HandleGestureNotify(platform::TWinControl& control, platform::TMessage& message);

} // namespace quillon::toolkit::gfx
