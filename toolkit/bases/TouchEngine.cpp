#include "toolkit/bases/TouchEngine.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/system/Rounding.h"
#include "platform/window/WindowManager.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/runtime/TouchHardware.h"

namespace quillon::toolkit::gfx {

using namespace platform;

namespace {

constexpr uint32_t WindowFlags = 0x1FFFFFFFu; // bits 0..28: the window system's touch flags
constexpr uint32_t ContactFlags = TOUCHEVENTF_MOVE | TOUCHEVENTF_DOWN | TOUCHEVENTF_UP;
constexpr uint32_t LowFive = 0x1Fu;

bool Hovering(uint32_t flags) { return (flags & TOUCHEVENTF_INRANGE) && !(flags & ContactFlags); }

// Whether the slot below exists. The toolkit's stop frees the engine, also from a plugin's
// unload; a function-local static first made there would never be destroyed (and its record
// of that would stay behind), so the stop leaves a slot that was never made alone.
bool SlotMade = false;

std::unique_ptr<TTouchEngine>& EngineSlot() {
    static std::unique_ptr<TTouchEngine> engine;
    SlotMade = true;
    return engine;
}

TOpenPopupMenu* GOpenPopupMenu = nullptr;

} // namespace

// TTouchPoint.

bool TTouchPoint::IsDown() const { return (Flags & TOUCHEVENTF_DOWN) != 0; }
bool TTouchPoint::IsUp() const { return (Flags & TOUCHEVENTF_UP) != 0; }

bool TTouchPoint::BeginContact() {
    if (!IsDown()) return false;
    StartX = X;
    StartY = Y;
    StartTime = Time;
    StartTimeCopy = Time;
    return true;
}

bool TTouchPoint::ContactDelta(float& dx, float& dy) const {
    if (!(Flags & ContactFlags)) return false;
    const float scale = MainMetrics().TrueScale;
    dx = (X - StartX) / scale;
    dy = (Y - StartY) / scale;
    return true;
}

// The engine.

TTouchEngine::TTouchEngine() = default;

TTouchEngine::~TTouchEngine() { SetComponentState(ComponentState() | csDestroying); }

TTouchPoint& TTouchEngine::TouchPoint(int32_t index) { return FPoints.at(size_t(FRunStart + index)); }

void TTouchEngine::Listen(TControl* control) {
    if (control) FreeNotification(control);
}

void TTouchEngine::StopListening(TControl* control) {
    if (control) RemoveFreeNotification(control);
}

// The framework keeps one link per pair, however often it was asked for, so the link goes only
// when nothing here refers to the control any more.
void TTouchEngine::StopListeningIfUnused(TControl* control) {
    if (control && !IsReferenced(control)) StopListening(control);
}

bool TTouchEngine::IsReferenced(const TControl* control) const {
    return control == FCurrent || std::any_of(FPoints.begin(), FPoints.end(), [control](const TTouchPoint& p) {
               return p.Control == control || p.Window == control;
           });
}

void TTouchEngine::ResetTouch() {
    for (TTouchPoint& p : FPoints) {
        if (p.Control && p.Control != FCurrent) StopListening(p.Control);
        if (p.Window && p.Window != FCurrent) StopListening(p.Window);
    }
    StopListening(FCurrent);
    FCurrent = nullptr;
    FPoints.clear();
    FRunStart = 0;
    FTouchCount = 0;
    FTaken.clear();
}

void TTouchEngine::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    // The component is going: it is compared, never called.
    for (TTouchPoint& p : FPoints)
        if (p.Control == component) p.Control = nullptr;
    if (component == FCurrent) FCurrent = nullptr;
    DropWindow(component);
}

// The window's children have left it by the time it is told of its end, so its contacts are
// known by the window their records came through.
void TTouchEngine::DropWindow(const TComponent* window) {
    std::vector<TControl*> released;
    for (TTouchPoint& p : FPoints) {
        if (p.Window != window) continue;
        if (p.Control && p.Control != window) released.push_back(p.Control);
        p.Control = nullptr;
        p.Window = nullptr;
    }
    if (!FDelivering)
        std::erase_if(FPoints, [](const TTouchPoint& p) { return !p.Control && !p.Window; });
    for (TControl* c : released) StopListeningIfUnused(c);
}

int32_t TTouchEngine::FindRecord(uint32_t contactId) const {
    for (size_t i = 0; i < FPoints.size(); ++i)
        if (FPoints[i].ContactId == contactId) return int32_t(i);
    return -1;
}

bool TTouchEngine::HasRecordOf(const TControl* control) const {
    return std::any_of(FPoints.begin(), FPoints.end(), [control](const TTouchPoint& p) { return p.Control == control; });
}

int32_t TTouchEngine::InsertRecord(const TTouchPoint& point) {
    size_t at = 0;
    for (size_t i = 0; i < FPoints.size(); ++i)
        if (FPoints[i].Control == point.Control) at = i + 1;
    FPoints.insert(FPoints.begin() + ptrdiff_t(at), point);
    return int32_t(at);
}

bool TTouchEngine::TakenSinceDelivery(uint32_t contactId) const {
    return std::find(FTaken.begin(), FTaken.end(), contactId) != FTaken.end();
}

// Runs of records of one control go to its DoTouch when one of them changed with an input
// taken since the last delivery. Contacts of other windows lie in the list too: their records
// are as their own window's last message left them, and go to their controls only with that
// window's next message. A DoTouch may free controls (their records lose them) or reset the
// engine (the list empties); one that throws leaves no run open.
void TTouchEngine::Deliver() {
    struct TRunGuard {
        TTouchEngine& Engine;
        ~TRunGuard() {
            Engine.FRunStart = 0;
            Engine.FTouchCount = 0;
            Engine.FDelivering = false;
            Engine.FTaken.clear();
        }
    } guard{*this};
    size_t i = 0;
    while (i < FPoints.size()) {
        TControl* c = FPoints[i].Control;
        size_t j = i;
        bool changed = false;
        for (; j < FPoints.size() && FPoints[j].Control == c; ++j)
            changed = changed || (!FPoints[j].IsUnchanged() && TakenSinceDelivery(FPoints[j].ContactId));
        if (c && changed) {
            FRunStart = int32_t(i);
            FTouchCount = int32_t(j - i);
            FDelivering = true;
            c->DoTouch();
            FDelivering = false;
            FTouchCount = 0;
        }
        i = std::min(j, FPoints.size());
    }
}

void TTouchEngine::CleanUp() {
    for (size_t k = FPoints.size(); k-- > 0;) {
        if (k >= FPoints.size()) continue;
        TTouchPoint& p = FPoints[k];
        if (!p.Control) {
            TWinControl* w = p.Window;
            FPoints.erase(FPoints.begin() + ptrdiff_t(k));
            StopListeningIfUnused(w);
            continue;
        }
        if (!(p.Flags & TOUCHEVENTF_UP) && !Hovering(p.Flags)) {
            p.Flags |= tpDelivered;
            if (p.Flags & TOUCHEVENTF_DOWN) p.Flags = (p.Flags & ~TOUCHEVENTF_DOWN) | TOUCHEVENTF_MOVE;
            continue;
        }
        TControl* c = p.Control;
        TWinControl* w = p.Window;
        FPoints.erase(FPoints.begin() + ptrdiff_t(k));
        StopListeningIfUnused(c);
        StopListeningIfUnused(w);
    }
}

void TTouchEngine::HandleTouchMessage(TWinControl& window, TMessage& message) {
    const intptr_t handle = message.LParam;
    FTaken.clear();
    try {
        if (&window != FCurrent) {
            // The old window may still have contacts resting on it (its own background among
            // them): then the engine keeps listening for it.
            TWinControl* old = FCurrent;
            FCurrent = &window;
            Listen(&window);
            StopListeningIfUnused(old);
        }
        const uint32_t count = static_cast<uint32_t>(message.WParam & 0xFFFF);
        std::vector<TTouchInput> inputs(count);
        if (count == 0 || !WindowManager().GetTouchInputInfo(handle, count, inputs.data(), int32_t(sizeof(TTouchInput)))) {
            WindowManager().CloseTouchInputHandle(handle);
            return;
        }
        const THandle h = window.HandleIfAllocated();
        for (const TTouchInput& in : inputs) {
            if (!FCurrent) break;
            // Hundredths of physical pixels: the whole pixel (halves to even) and the rest.
            const double fx = double(in.X) * 0.01, fy = double(in.Y) * 0.01;
            const int32_t ix = RoundHalfEven(fx), iy = RoundHalfEven(fy);
            const double subX = fx - ix, subY = fy - iy;
            const platform::TPoint logical = WindowManager().PhysicalToLogicalPoint(h, {ix, iy});

            int32_t i = FindRecord(in.ID);
            if (i >= 0 && !(FPoints[size_t(i)].Flags & tpDelivered)) {
                // A second input of one contact in one message: the first is delivered first.
                Deliver();
                CleanUp();
                i = FindRecord(in.ID);
            }
            const bool down = (in.Flags & TOUCHEVENTF_DOWN) != 0;
            if (down || Hovering(in.Flags)) {
                TControl* target = FindTouchTarget(logical);
                const bool first = down && target && !HasRecordOf(target);
                Listen(target);
                if (i < 0) {
                    TTouchPoint p;
                    p.Control = target;
                    p.ContactId = in.ID;
                    p.Flags = first ? tpFirstOnControl : 0;
                    p.Window = FCurrent;
                    i = InsertRecord(p);
                } else if (FPoints[size_t(i)].Control != target) {
                    // Records of one control stay together.
                    TTouchPoint kept = FPoints[size_t(i)];
                    FPoints.erase(FPoints.begin() + i);
                    TControl* left = kept.Control;
                    kept.Control = target;
                    i = InsertRecord(kept);
                    StopListeningIfUnused(left);
                }
            }
            if (i < 0) continue; // neither a down nor hovering, and unknown: ignored
            FTaken.push_back(in.ID);
            TTouchPoint& p = FPoints[size_t(i)];
            const platform::TPoint client = p.Control ? p.Control->ScreenToClient(logical) : logical;
            p.Time = in.Time;
            const float x = float(double(client.X) + subX), y = float(double(client.Y) + subY);
            float w = -1, hgt = -1;
            if (in.Mask & TOUCHINPUTMASKF_CONTACTAREA) {
                w = float(double(in.ContactX) * 0.01);
                hgt = float(double(in.ContactY) * 0.01);
            }
            const bool unchanged = (in.Flags & LowFive) == (p.Flags & LowFive) && x == p.X && y == p.Y &&
                                   w == p.ContactWidth && hgt == p.ContactHeight;
            p.X = x;
            p.Y = y;
            p.ContactWidth = w;
            p.ContactHeight = hgt;
            p.Flags = (in.Flags & WindowFlags) | (p.Flags & tpFirstOnControl) | (unchanged ? tpUnchanged : 0u);
        }
        if (FCurrent) {
            Deliver();
            CleanUp();
        }
    } catch (...) {
        // A failing DoTouch ends the message's processing; the handle is still closed.
    }
    WindowManager().CloseTouchInputHandle(handle);
}

TTouchEngine& TouchEngine() {
    std::unique_ptr<TTouchEngine>& engine = EngineSlot();
    if (!engine) engine = std::make_unique<TTouchEngine>();
    return *engine;
}

void FreeTouchEngine() {
    if (SlotMade) EngineSlot().reset();
}

bool TouchAvailable() {
    const TTouchHardware& hardware = TouchHardware();
    return hardware.TouchCapability != 0 && hardware.TouchWindows;
}

// Touch mode.

namespace {

bool HasWindowlessTouchChild(const TWinControl& window) {
    for (int32_t i = 0; i < window.ControlCount(); ++i) {
        const TControl* c = window.Controls(i);
        if (!c->AsWinControl() && c->HasStyle(csTouch)) return true;
    }
    return false;
}

} // namespace

// A windowless control takes touch through its parent's window: the parent is in touch mode
// (and its window registered) while it is asked for, and stays so while another windowless
// child still needs it, so a control that refuses or leaves touch mode takes nothing from its
// siblings, in whatever order they are switched.
void SetTouchMode(TControl& control, uint32_t flags) {
    if (!TouchAvailable()) return;
    const bool wanted = (flags & tmOn) != 0;
    const bool on = wanted && control.Perform(TM_REFUSETOUCH) == 0;
    control.SetControlStyle(on ? control.ControlStyle() | csTouch : control.ControlStyle() & ~csTouch);
    TWinControl* window = control.AsWinControl();
    bool registered = on;
    if (!window) {
        window = control.Parent();
        if (window) {
            registered = wanted || HasWindowlessTouchChild(*window);
            window->SetControlStyle(registered ? window->ControlStyle() | csTouch : window->ControlStyle() & ~csTouch);
        }
    }
    if (window) {
        if (!registered) {
            if (window->HandleAllocated()) WindowManager().UnregisterTouchWindow(window->HandleIfAllocated());
            if (EngineSlot() && EngineSlot()->CurrentWindow() == &control) EngineSlot()->ResetTouch();
        } else if (window->HandleAllocated()) {
            WindowManager().RegisterTouchWindow(window->HandleIfAllocated(), TWF_WANTPALM);
        }
    }
    uint32_t options = (control.TabletOptions() | toPressAndHold) & ~toTouchUIForceOn;
    if (flags & tmNoPressAndHold) options &= ~toPressAndHold;
    if (flags & tmTouchKeyboard) options |= toTouchUIForceOn;
    control.SetTabletOptions(options);
    if ((flags & (tmChildren | tmDescendants)) && control.AsWinControl()) {
        TWinControl& w = *control.AsWinControl();
        for (int32_t i = 0; i < w.ControlCount(); ++i) SetTouchMode(*w.Controls(i), flags & ~tmChildren);
    }
}

TControl* FindTouchTarget(platform::TPoint screenPos) {
    TControl* c = FindControlAtPoint(screenPos, false);
    return c && c->HasStyle(csTouch) ? c : nullptr;
}

// Touch hit testing.

int32_t TouchProximity(const platform::TRect& screenRect, const TTouchHitTestingInput& input, platform::TPoint& adjusted) {
    adjusted = input.Point;
    if (screenRect.IsEmpty()) return TOUCH_HIT_TESTING_PROXIMITY_FARTHEST;
    if (screenRect.Contains(input.Point)) return 0;
    if (!screenRect.Intersects(input.BoundingBox)) return TOUCH_HIT_TESTING_PROXIMITY_FARTHEST;
    adjusted = {std::clamp(input.Point.X, screenRect.Left, screenRect.Right - 1),
                std::clamp(input.Point.Y, screenRect.Top, screenRect.Bottom - 1)};
    // Squared distance in 1/16 pixels, as a score below the farthest.
    const int64_t dx = int64_t(adjusted.X - input.Point.X), dy = int64_t(adjusted.Y - input.Point.Y);
    const double distance = std::sqrt(double(dx * dx + dy * dy));
    return std::min<int32_t>(TOUCH_HIT_TESTING_PROXIMITY_FARTHEST - 1, 1 + int32_t(distance * 16.0));
}

intptr_t TouchHitTest(TWinControl& control, const TTouchHitTestingInput& input) {
    int32_t best = TOUCH_HIT_TESTING_PROXIMITY_FARTHEST;
    platform::TPoint bestPoint = input.Point;
    auto consider = [&](const TControl& c) {
        const platform::TRect client = c.ClientRect();
        const platform::TRect screen = client.Moved(c.ClientToScreen({}));
        platform::TPoint adjusted;
        const int32_t score = TouchProximity(screen, input, adjusted);
        if (score <= best) {
            best = score;
            bestPoint = adjusted;
        }
    };
    const TQuickFlags both = qfSolid | qfTouchTarget;
    if ((QuickFlagsOf(&control) & both) == both) consider(control);
    for (int32_t i = 0; i < control.ControlCount(); ++i) {
        const TControl* c = control.Controls(i);
        if (c->AsWinControl() || !c->Visible() || !c->Enabled() || (QuickFlagsOf(c) & both) != both) continue;
        consider(*c);
    }
    return MakeTouchHitTestingResult(best, std::clamp(bestPoint.X - input.Point.X, -128, 127),
                                     std::clamp(bestPoint.Y - input.Point.Y, -128, 127));
}

// Gesture configuration.

void SetOpenPopupMenu(TOpenPopupMenu* menu) { GOpenPopupMenu = menu; }
TOpenPopupMenu* OpenPopupMenu() { return GOpenPopupMenu; }

void HandleGestureNotify(TWinControl& control, TMessage& message) {
    TOpenPopupMenu* menu = GOpenPopupMenu;
    if (menu && !menu->HoldsControl(control)) {
        if (!menu->ClosesOnClickOutside()) {
            if (control.HandleAllocated()) WindowManager().SetGesturesBlocked(control.HandleIfAllocated(), true);
            message.Result = 0;
            return;
        }
        menu->CloseMenu();
    }
    // No menu that needs it is open (any more): the window's gestures come back.
    if (control.HandleAllocated() && WindowManager().GesturesBlocked(control.HandleIfAllocated()))
        WindowManager().SetGesturesBlocked(control.HandleIfAllocated(), false);
    control.TWinControl::WndProc(message);
}

} // namespace quillon::toolkit::gfx
