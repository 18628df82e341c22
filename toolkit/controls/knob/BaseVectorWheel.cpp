/*
 * Keeps the ruler marks, and the pauses derived from them, in step with the ruler settings. Each
 * ruler setter stores its value and goes through RebuildRuler, which makes the marks before pauses
 * are read from them, then repaints. Derived pauses pass through the virtual SetPauses, so
 * PausesChanged follows them too.
 */
#include "toolkit/controls/knob/BaseVectorWheel.h"

namespace quillon::toolkit::controls {

// Builds the marks only: a derived class's ApplyRulerPauses could not be reached from this
// constructor.
TBaseVectorWheel::TBaseVectorWheel(platform::TComponent* owner) : TCustomWheel(owner) {
    BuildRulerMarks(FRulerBigSteps, FRulerSmallSteps, FRulerShaping, FMarks);
}

void TBaseVectorWheel::SetVectorOptions(TVectorWheelOptions options) {
    if (options == FVectorOptions) return;
    FVectorOptions = options;
    Invalidate();
}

void TBaseVectorWheel::SetRulerBigSteps(int32_t value) {
    FRulerBigSteps = value;
    RebuildRuler();
}

void TBaseVectorWheel::SetRulerSmallSteps(int32_t value) {
    FRulerSmallSteps = value;
    RebuildRuler();
}

void TBaseVectorWheel::SetRulerShaping(int32_t flags) {
    FRulerShaping = flags;
    RebuildRuler();
}

void TBaseVectorWheel::SetRailColor(platform::TColor value) {
    FRailColor = value;
    Invalidate();
}

void TBaseVectorWheel::SetRailRingColor(platform::TColor value) {
    FRailRingColor = value;
    Invalidate();
}

void TBaseVectorWheel::ApplyRulerPauses() {
    // The small option is tested first, so it wins when both are set.
    const TRulerPauses which = HasOption(wwRulerPauses_Small) ? TRulerPauses::All
                               : HasOption(wwRulerPauses)     ? TRulerPauses::Big
                                                              : TRulerPauses::None;
    if (which == TRulerPauses::None) return;
    SetPauses(RulerPauseValues(FMarks, which, Min(), Max(), HasOption(wwEndless), EffectiveInvRange()));
}

void TBaseVectorWheel::RebuildRuler() {
    BuildRulerMarks(FRulerBigSteps, FRulerSmallSteps, FRulerShaping, FMarks);
    ApplyRulerPauses();
    Invalidate();
}

void TBaseVectorWheel::SetPauses(const std::vector<int32_t>& values) {
    TCustomWheel::SetPauses(values);
    PausesChanged();
}

void TBaseVectorWheel::Loaded() {
    TCustomWheel::Loaded();
    RebuildRuler();
}

void TBaseVectorWheel::Resize() {
    TCustomWheel::Resize();
    // Resized may change sizes that PausesChanged then measures, so it has to run first.
    Resized();
    PausesChanged();
}

} // namespace quillon::toolkit::controls
