#include "toolkit/controls/wheel/CustomWheel.h"

namespace quillon::toolkit::controls {

using namespace platform;

TCustomWheel::TCustomWheel(TComponent* owner) : TCustomSelector(owner) {
    SetBounds(Left(), Top(), 29, 29);
    SetLimit(1, 65536);
}
TCustomWheel::~TCustomWheel() = default;

void TCustomWheel::SetLinkedWheel(TCustomWheel* wheel) { FLinkedWheel = wheel; }
void TCustomWheel::SetHotSideX(int32_t value) { FHotSideX = value; }
void TCustomWheel::SetHotSideY(int32_t value) { FHotSideY = value; }
void TCustomWheel::SetSlowMotionDiv(int32_t value) { FSlowMotionDiv = static_cast<TSlowMotionDiv>(value < 1 ? 1 : value > 256 ? 256 : value); }
void TCustomWheel::SetOptions(TWheelOptions options) { FOptions = options; }
void TCustomWheel::SetMouseButton(TMouseButton button) { FMouseButton = button; }
double TCustomWheel::PauseWidth() const { return static_cast<double>(FMoveSpeed) * 20 * FSlowMotionDiv; }
double TCustomWheel::UnitsOf(int32_t value) const { return (static_cast<double>(value) - Min()) * FSlowMotionDiv * UnitsPerStep; }

void TCustomWheel::BeginDrag() {}
void TCustomWheel::DragBy(double, TShiftState) {}
void TCustomWheel::SetDisplayPos(double pos) { FDisplayPos = pos; DisplayChanged(); }
int32_t TCustomWheel::PauseMarkMode() { return 0; }
void TCustomWheel::DisplayChanged() { Invalidate(); }
void TCustomWheel::SetPressed(bool pressed) { FPressed = pressed; }
int32_t TCustomWheel::RepeatInterval(bool first) { return Max() - Min() <= 32 ? (first ? 240 : 60) : 30; }
void TCustomWheel::StepOnce(int32_t&) {}
int32_t TCustomWheel::HotZoneAt(int32_t) { return 0; }
void TCustomWheel::StepBy(int32_t) {}
int32_t TCustomWheel::ValueAtPoint(int32_t, int32_t, int32_t&) { return 0; }
void TCustomWheel::SetPauses(const std::vector<int32_t>& values) { FPauses = values; Invalidate(); }

void TCustomWheel::SetDefaultValue(int32_t value) { TCustomSelector::SetDefaultValue(value); }
void TCustomWheel::SetLimit(int32_t index, int32_t value) { TCustomSelector::SetLimit(index, value); }
void TCustomWheel::SetValueEx(int32_t value, bool notify) {
    value = ClampValue(value);
    if (value == Value()) return;
    StoreValue(value);
    if (notify) Change();
}

void TCustomWheel::JumpToPause(int32_t) {}
void TCustomWheel::SetHover(bool) {}
void TCustomWheel::BlinkOnce() {}
void TCustomWheel::SyncDisplay() {}
void TCustomWheel::FinishSmoothing() {}
void TCustomWheel::SetValueByUser(int32_t value, bool) { SetValueEx(value, true); }

TRect TCustomWheel::GetClientRect() const { return TQuickGraphicControl::GetClientRect(); }
void TCustomWheel::DoTouch() {}
bool TCustomWheel::DoGesture(const TGestureEventInfo&) { return false; }
void TCustomWheel::ChangeScale(int32_t m, int32_t d) { TCustomSelector::ChangeScale(m, d); }
void TCustomWheel::WndProc(TMessage& message) { TCustomSelector::WndProc(message); }

void TCustomWheel::Loaded() { TCustomSelector::Loaded(); }
void TCustomWheel::Notification(TComponent* component, TOperation operation) { TCustomSelector::Notification(component, operation); }
void TCustomWheel::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) { TCustomSelector::MouseDown(b, s, x, y); }
void TCustomWheel::MouseMove(TShiftState s, int32_t x, int32_t y) { TCustomSelector::MouseMove(s, x, y); }
void TCustomWheel::MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) { TCustomSelector::MouseUp(b, s, x, y); }
bool TCustomWheel::DoMouseWheel(TShiftState s, int32_t d, TPoint p) { return TCustomSelector::DoMouseWheel(s, d, p); }
void TCustomWheel::MouseEnter() { TCustomSelector::MouseEnter(); }
void TCustomWheel::MouseLeave() { TCustomSelector::MouseLeave(); }
void TCustomWheel::CaptureLost() { TCustomSelector::CaptureLost(); }
void TCustomWheel::CursorChanged() {}

void TCustomWheel::RecomputeEffectiveRange() {}
void TCustomWheel::RecomputeFineDragMask() {}
double TCustomWheel::DisplayTarget() const { return 0; }
bool TCustomWheel::CanSmoothNow() const { return false; }
void TCustomWheel::AnimateSmoothing() {}
void TCustomWheel::AnimateEffect() {}
void TCustomWheel::StartStepping() {}
void TCustomWheel::StopStepping() {}
void TCustomWheel::StepTick(gfx::TQuickBaseTimer&) {}
void TCustomWheel::DelayedChangeTick(gfx::TQuickBaseTimer&) {}
void TCustomWheel::UpdateSteppingCursor() {}
void TCustomWheel::SetShownCursor(TCursor) {}
bool TCustomWheel::TakesTouchItself(TShiftState) const { return false; }
void TCustomWheel::EndInteraction(TShiftState, bool) {}
double TCustomWheel::ScaleFactor() const { return 1; }

} // namespace quillon::toolkit::controls
