// TCustomWheel. Sections: construction and properties; the value and the display (the glide);
// dragging and pauses; stepping and hot zones; the mouse; the wheel; touch and gestures; the
// effect level; the cursor.
#include "toolkit/controls/wheel/CustomWheel.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdlib>

#include "platform/system/Rounding.h"
#include "platform/window/WindowManager.h"
#include "toolkit/bases/TouchEngine.h"
#include "toolkit/controls/wheel/PointerRelocation.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/runtime/SharedSettings.h"
#include "toolkit/runtime/SharedTimer.h"

namespace quillon::toolkit::controls {

using namespace platform;

namespace {

constexpr uint16_t VK_RCONTROL = 0xA3;
constexpr double Ln2 = 0.69314718055994530942;
// Sideways travel (design pixels) a touch drag may drift before its value motion is damped.
constexpr double DriftFree = 12;

int32_t Sign(int32_t v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

} // namespace

// Construction and properties.

TCustomWheel::TCustomWheel(TComponent* owner) : TCustomSelector(owner) {
    SetBounds(Left(), Top(), 29, 29);
    // Runs this class's SetLimit even inside the constructor, so the effective range is computed
    // along with the limit.
    SetLimit(1, 65536);
    SetParentColor(true);
    SetTabletOptions(TabletOptions() | toPressAndHold);
    RecomputeFineDragMask();
}

TCustomWheel::~TCustomWheel() {
    // A press in progress ends as a release would end it, but tells nobody: the control is
    // going.
    FDestroying = true;
    // FDestroying must be set before this call: it keeps EndInteraction from firing OnRelease and
    // SetValueEx from firing OnChange.
    if (FState != wsIdle) EndInteraction(0, false);
    PointerRelocation().End(*this);
    gfx::StopSharedTimerOf(this);
    // The tasks go after EndInteraction, because its SetPressed(false) can start the effect task
    // again. A task left behind would call into a destroyed control.
    gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TCustomWheel::AnimateSmoothing>(this));
    gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TCustomWheel::AnimateEffect>(this));
    if (FLinkedWheel) FLinkedWheel->RemoveFreeNotification(this);
}

void TCustomWheel::SetLinkedWheel(TCustomWheel* wheel) {
    // Linking a wheel to itself is refused, since each pointer move would then drag the same
    // accumulator twice.
    if (wheel == FLinkedWheel || wheel == this) return;
    if (FLinkedWheel) FLinkedWheel->RemoveFreeNotification(this);
    FLinkedWheel = wheel;
    if (wheel) wheel->FreeNotification(this);
}

void TCustomWheel::Notification(TComponent* component, TOperation operation) {
    TCustomSelector::Notification(component, operation);
    if (operation == opRemove && component == FLinkedWheel) FLinkedWheel = nullptr;
}

void TCustomWheel::SetHotSideX(int32_t value) { FHotSideX = value; }
void TCustomWheel::SetHotSideY(int32_t value) { FHotSideY = value; }

void TCustomWheel::SetSlowMotionDiv(int32_t value) {
    // The range 1..256 keeps the divisor in DragBy above zero, as FSlowMotionDiv is part of it.
    FSlowMotionDiv = static_cast<TSlowMotionDiv>(value < 1 ? 1 : value > 256 ? 256 : value);
}

void TCustomWheel::SetOptions(TWheelOptions options) {
    const TWheelOptions old = FOptions;
    FOptions = options;
    // Pauses are replaced only when wwPause is newly switched on. Assigning options that already
    // had it keeps a list given through SetPauses, and switching it off leaves the list in place.
    if (((old ^ options) & wwPause) && (options & wwPause)) ApplyDefaultPause();
    RecomputeEffectiveRange();
    SyncDisplay();
    Invalidate();
}

void TCustomWheel::SetMouseButton(TMouseButton button) {
    FMouseButton = button;
    RecomputeFineDragMask();
}

// Ctrl or the opposite main button makes a drag fine: with one of these bits held, DragBy leaves
// out the factor FSlowMotionDiv.
void TCustomWheel::RecomputeFineDragMask() { FFineDragMask = ssCtrl | (FMouseButton == mbLeft ? ssRight : ssLeft); }

void TCustomWheel::RecomputeEffectiveRange() {
    // On an endless wheel Max and Min are neighbours, so one more step belongs to the circle. With
    // 0..9 the value 9 then shows at 0.9 and the next step closes the turn; without wwEndless 9
    // shows at 1.0.
    const double span = static_cast<double>(Max()) + (HasOption(wwEndless) ? 1 : 0) - Min();
    FEffInvRange = span > 0 ? 1.0 / span : 0.0;
}

void TCustomWheel::ApplyDefaultPause() {
    // Without a default there is nothing to stick at.
    if (HasDefault())
        SetPauses({DefaultValue()});
    else
        SetPauses({});
}

// In accumulator units. DragBy adds delta x FMoveSpeed x FSlowMotionDiv at normal speed, so
// getting through a pause takes 20 design pixels of travel, and FSlowMotionDiv times as much in a
// fine drag.
double TCustomWheel::PauseWidth() const { return static_cast<double>(FMoveSpeed) * 20 * FSlowMotionDiv; }

double TCustomWheel::UnitsOf(int32_t value) const {
    // The accumulator's scale: one value step is FSlowMotionDiv x UnitsPerStep units, counted from
    // Min, so that slow drags can add up fractions of a step.
    return (static_cast<double>(value) - Min()) * FSlowMotionDiv * UnitsPerStep;
}

void TCustomWheel::SetDefaultValue(int32_t value) {
    TCustomSelector::SetDefaultValue(value);
    if (HasOption(wwPause)) ApplyDefaultPause();
}

void TCustomWheel::SetLimit(int32_t index, int32_t value) {
    // The base stores the limit first, because both the effective range and the display target are
    // computed from Min and Max.
    TCustomSelector::SetLimit(index, value);
    RecomputeEffectiveRange();
    SyncDisplay();
}

void TCustomWheel::SetPauses(const std::vector<int32_t>& values) {
    // The order is kept as given. DragBy, which stops at the first pause not yet passed, and
    // JumpToPause need the values in ascending order.
    FPauses = values;
    Invalidate();
}

int32_t TCustomWheel::PauseMarkMode() { return 0; }

// Flags of 0 mean there is no value at the point. Bit 1 tells MouseDown to jump to the value, and
// bit 2 lets the press go on as a drag after the jump.
int32_t TCustomWheel::ValueAtPoint(int32_t, int32_t, int32_t&) { return 0; }

void TCustomWheel::Loaded() {
    TCustomSelector::Loaded();
    // More than 32 steps turn smoothing on at load, whatever the options said. The subtraction is
    // done in 64 bits because the span can exceed int32.
    if (static_cast<int64_t>(Max()) - Min() > 32) FOptions |= wwSmoothing;
    SyncDisplay();
}

void TCustomWheel::ChangeScale(int32_t m, int32_t d) {
    TCustomSelector::ChangeScale(m, d);
    FHotSideX = MulDiv(FHotSideX, m, d);
    FHotSideY = MulDiv(FHotSideY, m, d);
}

TRect TCustomWheel::GetClientRect() const { return HotRect().Inflated(FHotSideX, FHotSideY); }

double TCustomWheel::ScaleFactor() const { return Metrics().Scale; }

// The value and the display.

void TCustomWheel::SetValueEx(int32_t value, bool notify) {
    value = ClampValue(value);
    if (value == Value()) {
        // The display may still be gliding towards this same value; when smoothing is off for this
        // call, it jumps to the end now.
        SyncDisplay();
        return;
    }
    StoreValue(value);
    // The display is brought up to date before Change, so an OnChange handler finds both the value
    // and the glide already set.
    SyncDisplay();
    if (notify && !FDestroying) Change();
}

void TCustomWheel::SetValueByUser(int32_t value, bool smoothing) {
    if (HasOption(wwEndless)) {
        const int64_t e = static_cast<int64_t>(Max()) - Min() + 1;
        // Wraps the value into Min..Max; adding a large multiple of e first lifts negative values.
        // With 0..9, e is 10 and -3 becomes 655357 % 10 = 7, while 12 becomes 2. The arithmetic is
        // 64-bit because e does not fit int32 for the widest range.
        if (e > 0) value = static_cast<int32_t>(((value + e * 65536 - Min()) % e + e) % e + Min());
    }
    const bool saved = FNoSmoothing;
    if (!smoothing) FNoSmoothing = true;
    SetValueEx(value, true);
    // The previous setting is restored rather than cleared, since an OnChange handler may call
    // back in here while an outer call still has smoothing off.
    FNoSmoothing = saved;
}

// The value as a fraction of the effective range. A range without extent has an inverse of 0,
// which puts the display at 0.
double TCustomWheel::DisplayTarget() const { return (static_cast<double>(Value()) - Min()) * FEffInvRange; }

bool TCustomWheel::CanSmoothNow() const {
    return HasOption(wwSmoothing) && !FNoSmoothing && gfx::SmoothingFactor() > 0 &&
           !(ComponentState() & csDesigning) && Showing();
}

void TCustomWheel::SyncDisplay() {
    const double target = DisplayTarget();
    // If a glide task is still running here, it finds no distance left on its next frame and
    // removes itself.
    if (target == FDisplayPos) return;
    // When the task cannot be added, the code falls through to the jump, so the display does not
    // stay behind the value.
    if (CanSmoothNow() && gfx::AddAnimTask(gfx::TAnimTask::Of<&TCustomWheel::AnimateSmoothing>(this), false)) {
        FSmoothingActive = true;
        return;
    }
    // Jumps; a glide that was running has nowhere left to go.
    if (FSmoothingActive) {
        gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TCustomWheel::AnimateSmoothing>(this));
        FSmoothingActive = false;
    }
    SetDisplayPos(target);
}

void TCustomWheel::FinishSmoothing() {
    if (FSmoothingActive) {
        gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TCustomWheel::AnimateSmoothing>(this));
        FSmoothingActive = false;
    }
    const double target = DisplayTarget();
    if (target != FDisplayPos) SetDisplayPos(target);
}

// One frame of the glide, for every frame interval it stands for: the display covers the
// part SmoothCoef of what is left, the short way round on endless wheels.
void TCustomWheel::AnimateSmoothing() {
    // Smoothing switched off in the middle of a glide gives 1, which takes the display to the
    // target in one step.
    const double k = gfx::SmoothingFactor() > 0 ? static_cast<double>(gfx::SmoothCoef()) : 1.0;
    const bool endless = HasOption(wwEndless);
    const int32_t frames = std::max(1, gfx::AnimFrameCount());
    for (int32_t i = 0; i < frames; ++i) {
        // Read again for each step, so a value changed during the glide redirects it without a
        // restart.
        const double target = DisplayTarget();
        double d = target - FDisplayPos;
        // Subtracting the nearest whole turn picks the short way. From 0.95 to 0.05 the distance
        // is -0.9; taking away -1 leaves 0.1, forwards over the seam.
        if (endless) d -= std::nearbyint(d);
        // An exponential approach gets ever slower near its end, so it is cut off here. The exact
        // target is then stored, because SyncDisplay compares the two for equality.
        if (std::fabs(d) < 0.0005) {
            gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TCustomWheel::AnimateSmoothing>(this));
            FSmoothingActive = false;
            SetDisplayPos(target);
            return;
        }
        double pos = FDisplayPos + d * k;
        if (endless) {
            // Brings the position back into 0..1 after crossing the seam: 1.01 becomes 2.01 - 2 =
            // 0.01, and -0.02 becomes 0.98.
            pos += 1;
            pos -= std::floor(pos);
        } else {
            pos = std::clamp(pos, 0.0, 1.0);
        }
        SetDisplayPos(pos);
    }
}

void TCustomWheel::SetDisplayPos(double pos) {
    FDisplayPos = pos;
    DisplayChanged();
}

void TCustomWheel::DisplayChanged() { Invalidate(); }

// Dragging and pauses.

void TCustomWheel::BeginDrag() {
    FStartValue = Value();
    const double start = UnitsOf(Value());
    // The accumulator runs on an axis where each pause inserts a stretch of PauseWidth. With a
    // pause at 100 units and a width of 40, a start at 110 units gives 150, which DragBy turns
    // back into 110.
    FDragAccumulator = start;
    FInPause = false;
    if (FPausesOff) return;
    // Every pause at or below the start has been passed already.
    for (const int32_t p : FPauses) {
        const double at = UnitsOf(p);
        if (at <= start) {
            FDragAccumulator += PauseWidth();
            // A start exactly on a pause puts the accumulator at the far edge of its stretch, so
            // moving up leaves at once. FInPause tells DragBy to skip the stretch when the first
            // move goes down.
            if (at == start) FInPause = true;
        }
    }
}

void TCustomWheel::DragBy(double delta, TShiftState shift) {
    // A move without travel must not use up FInPause or restart the delayed release.
    if (delta == 0) return;
    double x = delta * FMoveSpeed;
    if (!(shift & FFineDragMask)) x *= FSlowMotionDiv;
    // The fraction of a step stays here between moves. Off endless wheels the sum is not limited,
    // so a pointer dragged past an end has to come back the same way before the value moves again.
    FDragAccumulator += x;
    const double width = PauseWidth();
    if (HasOption(wwEndless)) {
        // One full turn on the accumulator's axis: every value step, plus the stretch of every
        // pause while pauses count. Wrapping by less would shift the value at the seam.
        double total = (static_cast<double>(Max()) - Min() + 1) * FSlowMotionDiv * UnitsPerStep;
        if (!FPausesOff) total += width * static_cast<double>(FPauses.size());
        if (total > 0) {
            while (FDragAccumulator < 0) FDragAccumulator += total;
            while (FDragAccumulator >= total) FDragAccumulator -= total;
        }
    }
    if (FInPause) {
        // Started on a pause value: going down leaves it at once, as going up does.
        if (x < 0) FDragAccumulator -= width;
        FInPause = false;
    }
    double b = FDragAccumulator;
    if (!FPausesOff) {
        for (const int32_t p : FPauses) {
            const double at = UnitsOf(p);
            // Takes the pause stretches out again. With a pause at 100 and a width of 40, anything
            // from 100 up to 140 gives 100, 95 stays 95, and 150 loses 40 to give 110. The first
            // pause not yet passed ends the search, as later ones lie higher.
            if (b < at + width) {
                if (b >= at) b = at;
                break;
            }
            b -= width;
        }
    }
    const int32_t value = RoundHalfEven(b / (static_cast<double>(FSlowMotionDiv) * UnitsPerStep)) + Min();
    // Mouse drags show each value at once, so the display does not lag behind the pointer; touch
    // drags may glide.
    SetValueByUser(value, (shift & ssTouch) || HasOption(wwTweakSmoothing));
    if (HasOption(wwDelayedChange)) {
        const gfx::TTimerEvent tick = gfx::TTimerEvent::Of<&TCustomWheel::DelayedChangeTick>(this);
        // Each move restarts the delay, so OnRelease comes once the drag has rested for
        // DelayedChangeMs, even with the button still down.
        gfx::StopSharedTimer(tick);
        gfx::StartSharedTimer(DelayedChangeMs, tick);
        FDelayedPending = true;
    }
}

void TCustomWheel::DelayedChangeTick(gfx::TQuickBaseTimer&) {
    gfx::StopSharedTimer(gfx::TTimerEvent::Of<&TCustomWheel::DelayedChangeTick>(this));
    if (!FDelayedPending) return;
    FDelayedPending = false;
    DoRelease();
}

// Stepping and hot zones.

int32_t TCustomWheel::RepeatInterval(bool first) {
    // Small ranges repeat slowly, with a longer first wait, so that single values can be hit;
    // larger ones run at 30 ms from the start.
    if (static_cast<int64_t>(Max()) - Min() <= 32) return first ? 240 : 60;
    return 30;
}

void TCustomWheel::StepOnce(int32_t& interval) {
    const int32_t h = FHotZone;
    if (h == 0) return;
    int32_t dir = Sign(h);
    const int32_t m = std::abs(h);
    if (m > 1) {
        // Stronger zones step sooner, and past a 6 ms interval by bigger steps.
        double v = interval * gfx::PowF64(2.0, (1.0 - m) / static_cast<double>(Metrics().ScaleF(32)));
        if (v < 1) v = 1;
        // Doubling the interval and the step together keeps the speed while limiting the timer
        // rate. An interval of 2 ms goes to 4 and then 8, and the step grows fourfold.
        while (v < 6) {
            v *= 2;
            dir *= 2;
        }
        interval = RoundHalfEven(v);
    }
    // FMoveSpeed counts in sixteenths: at 16 a zone of strength 1 moves by one, and slower speeds
    // still move by at least one.
    const int32_t step = std::max((FMoveSpeed * std::abs(dir)) >> 4, 1) * Sign(dir);
    const int32_t from = Value();
    int64_t target = static_cast<int64_t>(from) + step;
    // A step that would cross the start value stops on it, and the next one goes on from there.
    // NoDefault stands for having no start value.
    if (FStartValue != NoDefault && ((from < FStartValue && target > FStartValue) || (from > FStartValue && target < FStartValue)))
        target = FStartValue;
    const bool tweak = HasOption(wwTweakSmoothing);
    SetValueByUser(static_cast<int32_t>(std::clamp<int64_t>(target, INT32_MIN, INT32_MAX)), tweak);
    // Without wwTweakSmoothing the display is brought to the value at once, ending a glide left
    // from earlier.
    if (!tweak) FinishSmoothing();
}

int32_t TCustomWheel::HotZoneAt(int32_t coordinate) {
    // Reading the zone also forgets the start value, so after a pointer move in the hot zones
    // StepOnce no longer stops at it.
    FStartValue = NoDefault;
    if (FOrientation != 1 || !HasOption(wwIncMode)) return 0;
    const TRect r = GetClientRect();
    const int32_t h = r.Height();
    const int32_t minimum = Metrics().ScaleInt(4);
    const int32_t zone = std::max(h / 3, minimum);
    const int32_t edge = std::max(h / 8, minimum);
    // Idle, only the outer eighth answers nonzero; during a press the whole outer third does, with
    // at least 1. In a height of 80 at scale 1 from top 0, y = 2 gives 10 - 2 = 8, and y = 15
    // gives 0 idle but 1 while pressed. Points beyond the edge give larger strengths, and the
    // bottom mirrors this with negative ones.
    const int32_t p = FState != wsIdle ? 1 : 0;
    const double inv = Metrics().InvScale;
    if (coordinate < r.Top + zone) return std::max(RoundHalfEven((r.Top + edge - coordinate) * inv), p);
    if (coordinate > r.Bottom - zone - 1) return std::min(RoundHalfEven((r.Bottom - edge - coordinate - 1) * inv), -p);
    return 0;
}

void TCustomWheel::StartStepping() {
    FStepping = true;
    FStepInterval = RepeatInterval(true);
    StepOnce(FStepInterval);
    // FStepping is tested again because the step fires OnChange, and a handler may have ended the
    // interaction. Starting the timer regardless would leave it running after the release.
    if (FStepping) gfx::StartSharedTimer(std::max(1, FStepInterval), gfx::TTimerEvent::Of<&TCustomWheel::StepTick>(this));
}

void TCustomWheel::StepTick(gfx::TQuickBaseTimer&) {
    const gfx::TTimerEvent tick = gfx::TTimerEvent::Of<&TCustomWheel::StepTick>(this);
    if (!FStepping) {
        gfx::StopSharedTimer(tick);
        return;
    }
    // StepOnce overwrites the interval with its shortened one, so each tick starts again from the
    // base; otherwise the shortening would build up from tick to tick.
    FStepInterval = RepeatInterval(false);
    StepOnce(FStepInterval);
    if (FStepping) gfx::StartSharedTimer(std::max(1, FStepInterval), tick);
}

void TCustomWheel::StopStepping() {
    FStepping = false;
    gfx::StopSharedTimer(gfx::TTimerEvent::Of<&TCustomWheel::StepTick>(this));
}

// The mouse.

bool TCustomWheel::TakesTouchItself(TShiftState shift) const { return (shift & ssTouch) && HasStyle(csTouch); }

void TCustomWheel::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    if (TakesTouchItself(shift)) return;
    TCustomSelector::MouseDown(button, shift, x, y);
    if (FState != wsIdle || (button == mbRight && PopupMenu())) return;

    // Reset: the middle button, Alt, or a double tap.
    const bool doubleTap = button == mbLeft && (shift & ssDouble) && (shift & ssTouch);
    if ((button == mbMiddle || (shift & ssAlt) || doubleTap) && HasDefault()) {
        ResetToDefault();
        // FState is still idle here, so MouseUp skips EndInteraction and merely completes the
        // press for the base class. ResetToDefault has already fired OnRelease.
        MouseUp(button, shift, x, y);
        SetMouseCapture(false);
        return;
    }

    FPausesOff = (shift & (ssShift | ssCtrl)) != 0;

    // A jump to the value under the pointer (knobs), which may go on as a drag.
    if (button == mbRight || ((shift & ssCtrl) && (FHotZone != 0 || WindowManager().KeyDown(VK_RCONTROL)))) {
        int32_t value = 0;
        const int32_t flags = ValueAtPoint(x, y, value);
        if (flags & 1) {
            SetValueByUser(value, true);
            MouseMove(0, x, y);
            FPausesOff = false;
            DoRelease();
            if (!(flags & 2)) return;
            // The Ctrl key or right button that asked for the jump would otherwise count as the
            // sign of a fine drag. EndInteraction recomputes the mask.
            FFineDragMask = 0;
            FHotZone = 0;
        }
    }

    FPressButton = button;
    if (button != mbLeft) {
        SetMouseCapture(true);
        // Remembers that this press took the capture, so that EndInteraction gives it back.
        FExplicitCapture = true;
    }
    if (FPausesOff && PauseMarkMode() > 0) Invalidate();
    SetPressed(true);
    PointerRelocation().SetDrift(0);

    if (button == mbX1 || button == mbX2) {
        // The extra buttons step without a hot zone. Shift adds 32 scaled pixels of strength,
        // which halves the repeat interval in StepOnce.
        FHotZone = button == mbX1 ? -1 : 1;
        if (shift & ssShift) FHotZone += RoundHalfEven(Sign(FHotZone) * 32 * ScaleFactor());
        FState = wsDragging;
    } else if ((shift & ssShift) || ((shift & ssTouch) && (TabletOptions() & toPressAndHold))) {
        FHotZone = 0;
    }

    if (FHotZone == 0) {
        // Drags need the relocated pointer, whose travel MouseMove reads instead of its own
        // coordinates.
        if (!PointerRelocation().Begin(*this, ClientToScreen({x, y}), shift)) {
            // Another control holds the pointer: no drag.
            SetPressed(false);
            FPausesOff = false;
            RecomputeFineDragMask();
            if (FExplicitCapture) SetMouseCapture(false);
            FExplicitCapture = false;
            return;
        }
        if (HasOption(wwFixedMoveSpeed)) PointerRelocation().SetMultiplier(1);
        FState = wsDragging;
        SetControlStyle(ControlStyle() | csDoubleClicks);
        BeginDrag();
        // The linked wheel keeps an accumulator of its own, which has to start from its own value
        // before the first sideways move reaches it.
        if (FLinkedWheel) FLinkedWheel->BeginDrag();
    } else {
        FPausesOff = true;
        // A hot-zone press arrives from wsIdle and an extra-button press from wsDragging, so they
        // end in different states. MouseMove re-reads the zone only for wsStepping, which keeps an
        // extra button's direction wherever the pointer goes.
        FState += 2;
        SetControlStyle(ControlStyle() & ~csDoubleClicks);
        if (FState == wsStepping)
            UpdateSteppingCursor();
        else
            PointerRelocation().Begin(*this, ClientToScreen({x, y}), shift);
        StartStepping();
    }
    if (FFXWhen == FX_OnOver) SetHover(true);
}

void TCustomWheel::MouseMove(TShiftState shift, int32_t x, int32_t y) {
    if (TakesTouchItself(shift)) return;
    if (FState == wsDragging) {
        TPointerRelocation& relocation = PointerRelocation();
        if (relocation.Owner() == this) {
            const TPoint d = relocation.Read();
            const double scale = ScaleFactor();
            double primary = d.Y / scale;
            double secondary = -d.X / scale;
            // The axis along the wheel becomes the primary one; wwFlipOrientation exchanges the
            // two.
            if ((FOrientation == 0) != HasOption(wwFlipOrientation)) std::swap(primary, secondary);
            if ((shift & (ssTouch | ssPen)) && !FLinkedWheel) {
                relocation.SetDrift(relocation.Drift() + secondary);
                const double drift = std::fabs(relocation.Drift() / relocation.Multiplier());
                // Beyond 12 design pixels of drift the motion halves for every further 100: at 112
                // the factor is 2^-1. A linked wheel uses the sideways travel itself, so nothing
                // is damped then.
                if (drift > DriftFree) primary *= gfx::ExpF64(-0.01 * Ln2 * (drift - DriftFree));
            }
            DragBy(primary, shift);
            if (FLinkedWheel) FLinkedWheel->DragBy(secondary, shift);
        }
    } else if (FState == wsIdle || FState == wsStepping) {
        FHotZone = HotZoneAt(FOrientation == 1 ? y : x);
        UpdateSteppingCursor();
    }
    TCustomSelector::MouseMove(shift, x, y);
}

void TCustomWheel::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    // Releasing another button than the one that began the press leaves the interaction running.
    if (FState > wsIdle && button == FPressButton) {
        const bool fromTouch = (shift & ssTouch) != 0;
        const bool over = GetClientRect().Contains({x, y});
        // A lifted finger leaves nothing hovering, so the effect falls after touch; after a mouse
        // release it stays while the pointer is over the wheel.
        EndInteraction(shift, fromTouch || !over);
    }
    TCustomSelector::MouseUp(button, shift, x, y);
}

void TCustomWheel::CaptureLost() {
    if (FState > wsIdle) {
        // The capture is already gone, so EndInteraction must not release it again.
        FExplicitCapture = false;
        EndInteraction(0, true);
    }
    TCustomSelector::CaptureLost();
}

void TCustomWheel::EndInteraction(TShiftState, bool effectFalls) {
    const int32_t state = FState;
    PointerRelocation().End(*this);
    if (state >= wsStepping) {
        StopStepping();
        FHotZone = 0;
        UpdateSteppingCursor();
    }
    // Cancelled here so that a delayed release cannot fire once the interaction is over.
    if (FDelayedPending) {
        FDelayedPending = false;
        gfx::StopSharedTimer(gfx::TTimerEvent::Of<&TCustomWheel::DelayedChangeTick>(this));
    }
    // A stepping press releases regardless of the value, since HotZoneAt may have overwritten the
    // start value. A drag that ended where it began stays silent unless wwNeedRelease is set.
    if (!FDestroying && (state >= wsStepping || HasOption(wwNeedRelease) || Value() != FStartValue)) DoRelease();
    SetPressed(false);
    FState = wsIdle;
    if (FPausesOff && PauseMarkMode() > 0) Invalidate();
    FPausesOff = false;
    RecomputeFineDragMask();
    if (FFXWhen == FX_OnOver && effectFalls) SetHover(false);
    // Comes last, with FState already idle, so a CaptureLost call caused by it does not end the
    // press a second time.
    if (FExplicitCapture) {
        FExplicitCapture = false;
        SetMouseCapture(false);
    }
}

// The wheel.

bool TCustomWheel::DoMouseWheel(TShiftState shift, int32_t wheelDelta, TPoint screenPos) {
    // During a press, or while some window holds the capture, a notch is consumed without effect,
    // so it cannot disturb the drag's accumulator.
    if (FState != wsIdle || WindowManager().Capture() != 0) return true;
    if (TCustomSelector::DoMouseWheel(shift, wheelDelta, screenPos)) return true;
    int32_t dir = wheelDelta < 0 ? -1 : 1;
    if (shift & ssHorizontal) dir = -dir;
    if (shift & ssAlt) {
        JumpToPause(dir);
    } else {
        int32_t n = dir * NotchSteps;
        if (shift & ssCtrl)
            n /= 2;
        else if (shift & ssShift)
            n *= FShiftSpeedMultiplier;
        StepBy(n);
    }
    // Each notch counts as a complete interaction, released even when the value was already at its
    // limit.
    DoRelease();
    return true;
}

void TCustomWheel::StepBy(int32_t steps) {
    // Sixteenths of FMoveSpeed as in StepOnce: speed 16 and 8 steps move by 8, while speed 4 and 2
    // steps would give 0 and so move by 1.
    const int64_t step = static_cast<int64_t>(std::max((FMoveSpeed * std::abs(steps)) >> 4, 1)) * Sign(steps);
    const int64_t from = Value();
    int64_t target = from + step;
    // The step stops at the nearest pause it would cross.
    for (const int32_t p : FPauses) {
        const bool between = (from < p && p < target) || (target < p && p < from);
        // From 10 with a step of 8 and pauses at 12 and 15, the target 18 becomes 12. A pause
        // equal to the current value is not between, so the next notch can leave it.
        if (between && std::llabs(p - from) < std::llabs(target - from)) target = p;
    }
    SetValueByUser(static_cast<int32_t>(std::clamp<int64_t>(target, INT32_MIN, INT32_MAX)), true);
}

void TCustomWheel::JumpToPause(int32_t dir) {
    const int32_t n = static_cast<int32_t>(FPauses.size());
    // Starts as -1 or n, one place outside the list, and keeps that when no pause lies in the
    // direction asked for.
    int32_t i;
    if (dir <= 0) {
        i = -1;
        for (int32_t k = 0; k < n; ++k)
            if (FPauses[k] < Value()) i = k;
    } else {
        i = n;
        for (int32_t k = n - 1; k >= 0; --k)
            if (FPauses[k] > Value()) i = k;
    }
    int32_t target;
    if (HasOption(wwEndless)) {
        // Round the seam; with no pause values there is nowhere to jump to.
        if (n == 0) return;
        // The outside places wrap round: -1 picks the last pause and n the first.
        target = FPauses[static_cast<size_t>((n + i) % n)];
    } else if (i < 0) {
        target = Min();
    } else if (i >= n) {
        target = Max();
    } else {
        target = FPauses[static_cast<size_t>(i)];
    }
    SetValueByUser(target, true);
}

// Touch and gestures.

void TCustomWheel::DoTouch() {
    gfx::TTouchEngine& engine = gfx::TouchEngine();
    if (engine.TouchCount() < 1) return;
    gfx::TTouchPoint& point = engine.TouchPoint(0);
    if (point.IsDown()) {
        if (FState != wsIdle) return;
        // An Alt touch resets and leaves FState idle, so the later moves and the lift of this
        // finger are ignored below.
        if (WindowManager().KeyDown(VK_MENU) && HasDefault()) {
            ResetToDefault();
            return;
        }
        SetPressed(true);
        FState = wsTouchDragging;
        BeginDrag();
        if (FLinkedWheel) FLinkedWheel->BeginDrag();
        FTouchRefX = point.X;
        FTouchRefY = point.Y;
        // Stays at the place of the first contact, unlike FTouchRefX, so the drift is measured
        // from where the finger went down.
        FTouchDownX = point.X;
        if (FFXWhen == FX_OnOver) SetHover(true);
        return;
    }
    if (FState != wsTouchDragging) return;
    if (point.IsUp()) {
        if (Value() != FStartValue || HasOption(wwNeedRelease)) DoRelease();
        SetPressed(false);
        FState = wsIdle;
        if (FFXWhen == FX_OnOver) SetHover(false);
        return;
    }
    // Each move drags by the travel since the move before: the reference follows the finger.
    const double toDesign = 2.0 / Metrics().TrueScale;
    // Screen y grows downwards, so the reference minus the new position makes an upward move raise
    // the value.
    double primary = (FTouchRefY - point.Y) * toDesign;
    double secondary = (point.X - FTouchRefX) * toDesign;
    FTouchRefX = point.X;
    FTouchRefY = point.Y;
    if ((FOrientation == 0) != HasOption(wwFlipOrientation)) std::swap(primary, secondary);
    if (!FLinkedWheel) {
        const double drift = std::fabs(point.X - FTouchDownX) * Metrics().InvScale;
        // Damps half as strongly as in MouseMove: the motion halves for every 200 design pixels of
        // drift beyond 12.
        if (drift > DriftFree) primary *= gfx::ExpF64(-0.005 * Ln2 * (drift - DriftFree));
    }
    DragBy(primary, ssTouch);
    if (FLinkedWheel) FLinkedWheel->DragBy(secondary, ssTouch);
}

bool TCustomWheel::DoGesture(const TGestureEventInfo& info) {
    switch (info.GestureID) {
    case igZoom:
    case igRotate: {
        const bool zoom = info.GestureID == igZoom;
        if (info.Flags & gfBegin) {
            SetPressed(true);
            BeginDrag();
            // A zoom starts from the first finger distance, a rotation from angle 0. Each later
            // message drags by the change since the one before.
            FGestureRef = zoom ? info.Distance : 0.0;
            FGestureActive = true;
        } else if (FGestureActive) {
            if (zoom) {
                DragBy((info.Distance - FGestureRef) * 0.5, 0);
                FGestureRef = info.Distance;
            } else {
                DragBy((FGestureRef - info.Angle) * 64, 0);
                FGestureRef = info.Angle;
            }
        }
        // A begin and an end may share one message, so the end is tested separately from the
        // branch above.
        if ((info.Flags & gfEnd) && FGestureActive) {
            FGestureActive = false;
            if (Value() != FStartValue || HasOption(wwNeedRelease)) DoRelease();
            SetPressed(false);
        }
        return true;
    }
    case igTwoFingerTap: ResetToDefault(); return true;
    default: return false;
    }
}

// The effect level.

void TCustomWheel::SetPressed(bool pressed) {
    if (pressed == FPressed) return;
    FPressed = pressed;
    // An effect on demand ignores presses. One shown on hovering follows them only when it blinks.
    if (FFXWhen != FX_OnDemand && (FFXWhen == FX_OnPress || FFXBlink != FX_NoBlink)) SetHover(pressed);
}

void TCustomWheel::SetHover(bool on) {
    // wwShowDisabled blocks switching the effect on but still lets it fall.
    if ((on && HasOption(wwShowDisabled)) || FEffectTarget == on) return;
    FEffectTarget = on;
    if (gfx::SharedSettings().FancyAnimations <= 0) {
        FEffectLevel = on ? 1.0f : 0.0f;
        Invalidate();
    }
    // Also started when the level has just jumped: the first frame finds it at its end and stops,
    // or turns a blinking effect round.
    if (gfx::AddAnimTask(gfx::TAnimTask::Of<&TCustomWheel::AnimateEffect>(this), false)) FEffectActive = true;
}

void TCustomWheel::BlinkOnce() {
    FBlinkOnce = true;
    // An effect already lit only needs its task running again, because AnimateEffect sees
    // FBlinkOnce at the top and lets it fall.
    if (FEffectTarget) {
        if (gfx::AddAnimTask(gfx::TAnimTask::Of<&TCustomWheel::AnimateEffect>(this), false)) FEffectActive = true;
    } else {
        SetHover(true);
    }
}

// One frame of the effect: a rise covers 99 % in 300 ms, a fall in 900 ms. A blinking effect
// turns round near either end instead of settling there.
void TCustomWheel::AnimateEffect() {
    const auto stop = [this] {
        gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TCustomWheel::AnimateEffect>(this));
        FEffectActive = false;
    };
    if (FEffectTarget) {
        FEffectLevel = static_cast<float>((FEffectLevel - 1.0) * gfx::FadeFactor(300) + 1.0);
        if (FEffectLevel >= 0.984375f) {
            // The turn comes at 63/64, before the slow last part of the approach. A held press
            // keeps the effect lit unless it is on demand, but a single blink falls even then. The
            // task goes on running, as stop is not called.
            if ((FFXBlink != FX_NoBlink && (!FPressed || FFXWhen == FX_OnDemand)) || FBlinkOnce) {
                FEffectTarget = false;
                FBlinkOnce = false;
            } else if (FEffectLevel >= 0.99951171875f) {
                FEffectLevel = 1;
                stop();
            }
        }
    } else {
        FEffectLevel = static_cast<float>(FEffectLevel * gfx::FadeFactor(900));
        if (FEffectLevel <= 0.015625f) {
            // Near the bottom the effect rises again while a hover blink or a held press asks for
            // it; otherwise it settles at 0 below 1/2048.
            if (!HasOption(wwShowDisabled) &&
                ((FFXBlink == FX_BlinkOnOver && FHovered) || (FPressed && FFXWhen != FX_OnDemand))) {
                FEffectTarget = true;
            } else if (FEffectLevel <= 0.00048828125f) {
                FEffectLevel = 0;
                stop();
            }
        }
    }
    Invalidate();
}

void TCustomWheel::MouseEnter() {
    TCustomSelector::MouseEnter();
    FHovered = Enabled();
    if (FFXWhen == FX_OnOver) {
        const THandle capture = WindowManager().Capture();
        TWinControl* parent = Parent();
        // A pointer passing over during another control's drag must not light the wheel, so the
        // capture has to be free or held by the parent.
        if (capture == 0 || (parent && parent->HandleAllocated() && capture == parent->Handle())) SetHover(FHovered);
    }
}

void TCustomWheel::MouseLeave() {
    TCustomSelector::MouseLeave();
    FHovered = false;
    if (FFXWhen == FX_OnOver) {
        Invalidate();
        // A pressed wheel stays lit while the pointer is outside; EndInteraction lets it fall.
        SetHover(FPressed);
    }
    if (FState == wsIdle || FState == wsStepping) {
        // With the zone at 0 StepOnce does nothing, but the step timer keeps running, so a held
        // press steps again once the pointer returns to a zone.
        FHotZone = 0;
        UpdateSteppingCursor();
    }
}

// The cursor.

void TCustomWheel::UpdateSteppingCursor() {
    if (FHotZone != 0) {
        TCursor shown;
        if (FOrientation == 1)
            shown = FHotZone > 0 ? crWheelVertIncrease : crWheelVertDecrease;
        else
            shown = FHotZone > 0 ? crWheelHorzIncrease : crWheelHorzDecrease;
        // Saved only when the first stepping cursor appears; a later change of direction would
        // otherwise save the stepping cursor as the control's own.
        if (!FSteppingCursor) FSavedCursor = static_cast<int16_t>(Cursor());
        FSteppingCursor = true;
        SetShownCursor(shown);
    } else if (FSteppingCursor) {
        FSteppingCursor = false;
        SetShownCursor(FSavedCursor);
    }
}

void TCustomWheel::SetShownCursor(TCursor cursor) {
    // Marks the change as the wheel's own, so that CursorChanged does not take the stepping cursor
    // for a newly assigned one.
    FSettingCursor = true;
    SetCursor(cursor);
    FSettingCursor = false;
}

void TCustomWheel::CursorChanged() {
    if (FSettingCursor || !FSteppingCursor) return;
    // The control's own cursor changed under a stepping cursor: it shows again once the
    // stepping cursor goes.
    FSavedCursor = static_cast<int16_t>(Cursor());
    UpdateSteppingCursor();
}

void TCustomWheel::WndProc(TMessage& message) {
    if (message.Msg == CM_CURSORCHANGED) {
        if (!FSettingCursor && FSteppingCursor) {
            CursorChanged();
            // The stepping cursor was put back; its own change message follows.
            return;
        }
    }
    TCustomSelector::WndProc(message);
}

} // namespace quillon::toolkit::controls
