/*
 * Turns pointer positions into drag distances while the screen cursor is hidden, with FOwner
 * marking whether a drag is running. Begin sets the reference point and wrap rectangle, Read
 * measures against that point and moves it along, and End or a failed cursor call finishes through
 * Abandon. Freeing the owner takes a separate route through Notification. Once FOwner is null,
 * Read answers zero and End does nothing, so a late call after a failure is harmless.
 */
#include "toolkit/controls/wheel/PointerRelocation.h"

#include "platform/window/WinControl.h"

namespace quillon::toolkit::controls {

using namespace platform;

namespace {

// The top-level window a control shows on, for the host's hook; 0 without one.
THandle TopWindowOf(TControl& control) {
    TControl* top = &control;
    while (top->Parent()) top = top->Parent();
    TWinControl* window = top->AsWinControl();
    return window ? window->Handle() : 0;
}

} // namespace

TPointerRelocation::TPointerRelocation() = default;

TPointerRelocation::~TPointerRelocation() {
    if (FOwner) FOwner->RemoveFreeNotification(this);
}

bool TPointerRelocation::Begin(TControl& owner, TPoint point, TShiftState shift) {
    if (FOwner) return false;
    if (Hooks.Began) Hooks.Began(TopWindowOf(owner), point);
    FOwner = &owner;
    owner.FreeNotification(this);
    // Saved before hiding, since Abandon and Notification restore the cursor from this copy.
    FSavedScreenCursor = Screen().Cursor();
    Screen().SetCursor(crNone);
    FStart = point;
    FLast = point;
    FTouch = (shift & (ssTouch | ssPen)) != 0;
    FMultiplier = FTouch ? 3 : 1;
    TRect area = Screen().MonitorFromPoint(point).Bounds;
    if (Hooks.ClipRect)
        if (const std::optional<TRect> clip = Hooks.ClipRect()) area = Intersection(area, *clip);
    FWrapRect = area.Inflated(-WrapInset, -WrapInset);
    return true;
}

TPoint TPointerRelocation::Read() {
    if (!FOwner) return {};
    TPoint current;
    if (!GetPos(current)) {
        Abandon();
        return {};
    }
    // Last minus current: going from x 100 to 97 gives 3 for a mouse, 9 with the touch multiplier.
    const TPoint delta{(FLast.X - current.X) * FMultiplier, (FLast.Y - current.Y) * FMultiplier};
    FLast = current;
    if (!FTouch) {
        // The hidden pointer goes round: past one side of the wrap rectangle it comes back in
        // at the other, so the drag never meets the screen's edge.
        TPoint wrapped = current;
        // The overshoot is kept: with Left 32 and Right 1888, x 30 becomes 1888 + (30 - 32) =
        // 1886.
        if (wrapped.X < FWrapRect.Left)
            wrapped.X = FWrapRect.Right + (wrapped.X - FWrapRect.Left);
        else if (wrapped.X > FWrapRect.Right)
            wrapped.X = FWrapRect.Left + (wrapped.X - FWrapRect.Right);
        if (wrapped.Y < FWrapRect.Top)
            wrapped.Y = FWrapRect.Bottom + (wrapped.Y - FWrapRect.Top);
        else if (wrapped.Y > FWrapRect.Bottom)
            wrapped.Y = FWrapRect.Top + (wrapped.Y - FWrapRect.Bottom);
        if (wrapped != current) {
            // The reference moves with the pointer, otherwise the next Read would count the jump
            // across the screen as travel.
            FLast = wrapped;
            // Even if this move fails, the travel already measured is still returned.
            if (!SetPos(wrapped)) Abandon();
        }
    }
    return delta;
}

void TPointerRelocation::End(const TControl& owner) {
    // Keeps a control from ending a drag that another one holds.
    if (FOwner != &owner) return;
    if (!FTouch) SetPos(FStart);
    Abandon();
}

void TPointerRelocation::Abandon() {
    if (!FOwner) return;
    FOwner->RemoveFreeNotification(this);
    FOwner = nullptr;
    Screen().SetCursor(FSavedScreenCursor);
    FSavedScreenCursor = crDefault;
}

void TPointerRelocation::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FOwner) {
        FOwner = nullptr;
        Screen().SetCursor(FSavedScreenCursor);
        FSavedScreenCursor = crDefault;
    }
}

bool TPointerRelocation::GetPos(TPoint& point) {
    if (Hooks.GetCursorPos) return Hooks.GetCursorPos(point);
    point = Screen().CursorPos();
    return true;
}

bool TPointerRelocation::SetPos(TPoint point) {
    if (Hooks.SetCursorPos) return Hooks.SetCursorPos(point);
    Screen().SetCursorPos(point);
    return true;
}

TPointerRelocation& PointerRelocation() {
    static TPointerRelocation service;
    return service;
}

} // namespace quillon::toolkit::controls
