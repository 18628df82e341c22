// TCustomWheel: the value control that turns under the mouse, the base of the knobs and the
// digit wheels. It draws nothing itself: subclasses paint from DisplayPos (0..1, which
// glides towards the value with wwSmoothing) and EffectLevel (0..1, the animated hover and
// press effect).
//
// Units. Drags are measured in sub-step units: one value step is SlowMotionDiv x 16 units.
// A normal drag moves MoveSpeed x SlowMotionDiv units per pixel (MoveSpeed / 16 steps), a
// fine one (Ctrl, or the other button) MoveSpeed units. A pause value holds the drag for
// MoveSpeed x 20 x SlowMotionDiv units, that is 20 pixels of normal drag or 20 x
// SlowMotionDiv pixels of fine drag, during which the value stays on it.
//
// Input, by interaction state (InteractionState):
//   input                                state        effect
//   middle press, Alt press, double tap  0            ResetToDefault (with a default), ends
//   right press / Ctrl in a hot zone     0            ValueAtPoint; maybe a jump, maybe a drag
//   press with hot zone 0                0 -> 1       pointer relocation, BeginDrag
//   press inside a hot zone (wwIncMode)  0 -> 2       stepping cursor, StepOnce, repeat timer
//   extra button press                   0 -> 3       pointer relocation, StepOnce, repeat timer
//   move                                 1            DragBy the relocated pointer's travel
//   move                                 0, 2         hot zone and cursor follow the pointer
//   release                              > 0 -> 0     OnRelease (stepping, wwNeedRelease or a
//                                                     changed value), pointer back
//   touch down / move / up (DoTouch)     0 -> -1 -> 0 drags by each move's travel
//   wheel                                0            StepBy or JumpToPause (Alt), OnRelease
//   any press or wheel                   not 0        ignored
// Mouse messages that touch made are ignored while the control takes touch itself (csTouch).
//
// Timers: the stepping repeat and the wwDelayedChange release run on the shared delay timer
// (SharedTimer.h); the display glide and the effect level are tasks of the shared animation
// timer, registered only while they move, and the glide only while the control is showing.
//
// Virtual operations, in slot order after the selector's: BeginDrag, DragBy, SetDisplayPos,
// PauseMarkMode, DisplayChanged, SetPressed, RepeatInterval, StepOnce, HotZoneAt, StepBy,
// ValueAtPoint, SetPauses.
//
// Owned by its owner component. LinkedWheel is not owned (free notification clears it). The
// destructor ends a press in progress, stops its timers and animations. User-interface thread
// only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window/Control.h"
#include "toolkit/controls/wheel/CustomSelector.h"
#include "toolkit/controls/wheel/WheelGesture.h"
#include "toolkit/controls/wheel/WheelOptions.h"

namespace quillon::toolkit::gfx {
class TQuickBaseTimer;
}

namespace quillon::toolkit::controls {

class TCustomWheel : public TCustomSelector {
public:
    // Sub-step units per value step, per unit of SlowMotionDiv.
    static constexpr int32_t UnitsPerStep = 16;
    // A wheel notch, before MoveSpeed.
    static constexpr int32_t NotchSteps = 8;
    // The wwDelayedChange release, after the last drag movement.
    static constexpr int32_t DelayedChangeMs = 60;

    explicit TCustomWheel(platform::TComponent* owner = nullptr);
    ~TCustomWheel() override;

    // Properties.
    TCustomWheel* LinkedWheel() const { return FLinkedWheel; }
    void SetLinkedWheel(TCustomWheel* wheel);
    int32_t HotSideX() const { return FHotSideX; }
    int32_t HotSideY() const { return FHotSideY; }
    void SetHotSideX(int32_t value);
    void SetHotSideY(int32_t value);
    const std::vector<int32_t>& Pauses() const { return FPauses; }
    double DisplayPos() const { return FDisplayPos; }
    int32_t ShiftSpeedMultiplier() const { return FShiftSpeedMultiplier; }
    void SetShiftSpeedMultiplier(int32_t value) { FShiftSpeedMultiplier = value; }
    int32_t MoveSpeed() const { return FMoveSpeed; }
    void SetMoveSpeed(int32_t value) { FMoveSpeed = value; }
    // 1 vertical (the default), 0 horizontal.
    uint8_t Orientation() const { return FOrientation; }
    void SetOrientation(uint8_t value) { FOrientation = value; }
    TSlowMotionDiv SlowMotionDiv() const { return FSlowMotionDiv; }
    // Clamped to 1..256.
    void SetSlowMotionDiv(int32_t value);
    TWheelOptions Options() const { return FOptions; }
    bool HasOption(TWheelOptions option) const { return (FOptions & option) != 0; }
    // Re-applies wwPause when it was switched on, refreshes the effective range, repaints.
    void SetOptions(TWheelOptions options);
    TFXWhen FXWhen() const { return FFXWhen; }
    void SetFXWhen(TFXWhen value) { FFXWhen = value; }
    TFXBlink FXBlink() const { return FFXBlink; }
    void SetFXBlink(TFXBlink value) { FFXBlink = value; }
    platform::TMouseButton MouseButton() const { return FMouseButton; }
    // Also recomputes the fine-drag mask.
    void SetMouseButton(platform::TMouseButton button);

    // State, for the subclasses' painting and for tests.
    int32_t InteractionState() const { return FState; }
    int32_t HotZone() const { return FHotZone; }
    int32_t StartValue() const { return FStartValue; }
    float EffectLevel() const { return FEffectLevel; }
    bool EffectRising() const { return FEffectTarget; }
    double EffectiveInvRange() const { return FEffInvRange; }
    double DragAccumulator() const { return FDragAccumulator; }
    bool InPause() const { return FInPause; }
    bool Pressed() const { return FPressed; }
    bool PausesOff() const { return FPausesOff; }
    bool Hovered() const { return FHovered; }
    platform::TShiftState FineDragMask() const { return FFineDragMask; }
    // Whether a display glide is registered with the animation timer.
    bool Smoothing() const { return FSmoothingActive; }
    // One pause's width in sub-step units: MoveSpeed x 20 x SlowMotionDiv.
    double PauseWidth() const;
    // (value - Min) x SlowMotionDiv x 16.
    double UnitsOf(int32_t value) const;

    // Virtual operations, in slot order.
    // Records the start value and loads the drag accumulator (pauses below it included).
    virtual void BeginDrag();
    // Moves the accumulator by a pointer distance and sets the value from it.
    virtual void DragBy(double delta, platform::TShiftState shift);
    // Stores the display position and calls DisplayChanged.
    virtual void SetDisplayPos(double pos);
    // Whether pause marks are drawn (knobs); 0 here.
    virtual int32_t PauseMarkMode();
    // The display changed: repaints.
    virtual void DisplayChanged();
    // Drives the press effect.
    virtual void SetPressed(bool pressed);
    // The stepping interval in milliseconds: 240 then 60 for ranges of 32 or less, else 30.
    virtual int32_t RepeatInterval(bool first);
    // One stepping tick; may shorten interval for strong zones.
    virtual void StepOnce(int32_t& interval);
    // The stepping strength at a pointer coordinate (y for vertical wheels, x otherwise).
    virtual int32_t HotZoneAt(int32_t coordinate);
    // A wheel step of steps notches' worth (before MoveSpeed).
    virtual void StepBy(int32_t steps);
    // Bit 0: set value; bit 1: then go on as a drag. 0 here (knobs compute it).
    virtual int32_t ValueAtPoint(int32_t x, int32_t y, int32_t& value);
    // Replaces the pause values (ascending) and repaints.
    virtual void SetPauses(const std::vector<int32_t>& values);

    // Overrides of the selector.
    void SetDefaultValue(int32_t value) override;
    void SetLimit(int32_t index, int32_t value) override;
    void SetValueEx(int32_t value, bool notify) override;

    // Jumps to the next pause value in the direction (<= 0 down, > 0 up), with notification.
    void JumpToPause(int32_t dir);
    // Starts the effect rising (on) or falling (off), by the rules of FXWhen and FXBlink.
    void SetHover(bool on);
    // Asks the effect to fall once it has fully risen (FX_OnDemand blinks).
    void BlinkOnce();
    // Brings the display position to the value: a glide or at once.
    void SyncDisplay();
    // Ends a glide: the display is put on its target.
    void FinishSmoothing();
    // A user's value change: wrapped on endless wheels, with notification; without smoothing
    // the display jumps.
    void SetValueByUser(int32_t value, bool smoothing);

    // The mouse-sensitive rectangle: the hot rectangle grown by HotSideX and HotSideY.
    platform::TRect GetClientRect() const override;
    // Touch contacts from the touch engine; the first contact only.
    void DoTouch() override;
    // A zoom, a rotation or a two-finger tap; answers whether it was handled.
    virtual bool DoGesture(const TGestureEventInfo& info);
    void ChangeScale(int32_t m, int32_t d) override;
    void WndProc(platform::TMessage& message) override;

protected:
    void Loaded() override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    void MouseMove(platform::TShiftState shift, int32_t x, int32_t y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    bool DoMouseWheel(platform::TShiftState shift, int32_t wheelDelta, platform::TPoint screenPos) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void CaptureLost() override;
    // A cursor change: remembered as the control's own while a stepping cursor shows.
    void CursorChanged();

    // The fields subclasses read while they draw or measure.
    double FDisplayPos = 0;
    float FEffectLevel = 0;

private:
    void RecomputeEffectiveRange();
    // wwPause: the default value is the one pause value (none without a default).
    void ApplyDefaultPause();
    void RecomputeFineDragMask();
    double DisplayTarget() const;
    bool CanSmoothNow() const;
    void AnimateSmoothing();
    void AnimateEffect();
    void StartStepping();
    void StopStepping();
    void StepTick(gfx::TQuickBaseTimer& sender);
    void DelayedChangeTick(gfx::TQuickBaseTimer& sender);
    void UpdateSteppingCursor();
    void SetShownCursor(platform::TCursor cursor);
    bool TakesTouchItself(platform::TShiftState shift) const;
    void EndInteraction(platform::TShiftState shift, bool fromTouch);
    double ScaleFactor() const;

    TCustomWheel* FLinkedWheel = nullptr;
    int32_t FHotSideX = 0;
    int32_t FHotSideY = 0;
    std::vector<int32_t> FPauses;
    int32_t FShiftSpeedMultiplier = 2;
    int32_t FState = wsIdle;
    int32_t FHotZone = 0;
    int32_t FStartValue = NoDefault;
    int16_t FSavedCursor = 0;
    double FEffInvRange = 0;
    double FDragAccumulator = 0;
    int32_t FMoveSpeed = 32;
    uint8_t FOrientation = 1;
    TSlowMotionDiv FSlowMotionDiv = 4;
    TWheelOptions FOptions = wwAutoSize;
    bool FInPause = false;
    bool FPressed = false;
    bool FPausesOff = false;
    bool FHovered = false;
    bool FEffectTarget = false;
    bool FBlinkOnce = false;
    TFXWhen FFXWhen = FX_OnPress;
    TFXBlink FFXBlink = FX_NoBlink;
    platform::TShiftState FFineDragMask = 0;
    platform::TMouseButton FMouseButton = platform::mbLeft;

    // Of our own: the running timers and animations, the stepping cursor shown, the
    // explicit capture of a non-left press, the touch reference point and drift, and the
    // gesture reference.
    bool FSmoothingActive = false;
    bool FEffectActive = false;
    bool FStepping = false;
    bool FDelayedPending = false;
    bool FSteppingCursor = false;
    bool FSettingCursor = false;
    bool FExplicitCapture = false;
    int32_t FStepInterval = 0;
    float FTouchRefX = 0;
    float FTouchRefY = 0;
    float FTouchDownX = 0;
    double FGestureRef = 0;
    bool FGestureActive = false;
    // Set while a user's change asked for no glide (the display jumps).
    bool FNoSmoothing = false;
    bool FDestroying = false;
    platform::TMouseButton FPressButton = platform::mbLeft;
};

} // namespace quillon::toolkit::controls
