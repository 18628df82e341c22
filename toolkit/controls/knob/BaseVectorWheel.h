// TBaseVectorWheel: the wheel base of the vector knobs. It owns the ruler (the tick marks made
// from RulerBigSteps and RulerSmallSteps, KnobRuler.h), the rail colours and VectorOptions;
// TVectorWheel draws them.
//
// Rules:
//   - Setting RulerBigSteps or RulerSmallSteps, and loading, rebuild the marks and then
//     ApplyRulerPauses: with wwRulerPauses every big mark, with wwRulerPauses_Small every mark
//     becomes a pause value (snapped to the nearest value, strictly inside the range) and the
//     result replaces the pause list. Without either option the pause list is left alone.
//   - SetPauses and every resize end in PausesChanged (the knob measures its outside there).
//   - vwRaiseCap recomputes DentSize on every resize (TVectorWheel::RaiseCap).
//
// Virtual operations, in slot order after the wheel's: SetRailColor, SetRailRingColor,
// ApplyRulerPauses, RandomizeLook (abstract), PausesChanged (empty here).
//
// Owned by its owner component; user-interface thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/controls/knob/KnobRuler.h"
#include "toolkit/controls/knob/VectorWheelStyles.h"
#include "toolkit/controls/wheel/CustomWheel.h"

namespace quillon::toolkit::controls {

class TBaseVectorWheel : public TCustomWheel {
public:
    explicit TBaseVectorWheel(platform::TComponent* owner = nullptr);

    TVectorWheelOptions VectorOptions() const { return FVectorOptions; }
    bool HasVectorOption(TVectorWheelOptions option) const { return (FVectorOptions & option) != 0; }
    void SetVectorOptions(TVectorWheelOptions options);
    int32_t RulerBigSteps() const { return FRulerBigSteps; }
    int32_t RulerSmallSteps() const { return FRulerSmallSteps; }
    void SetRulerBigSteps(int32_t value);
    void SetRulerSmallSteps(int32_t value);
    // rsRising and rsValley (KnobRuler.h) shape the tick sizes; RandomizeLook uses them.
    int32_t RulerShaping() const { return FRulerShaping; }
    void SetRulerShaping(int32_t flags);
    platform::TColor RailColor() const { return FRailColor; }
    platform::TColor RailRingColor() const { return FRailRingColor; }
    // Whether a form file stores RailColor (not while vwAutoRailColor derives it).
    bool StoresRailColor() const { return !HasVectorOption(vwAutoRailColor); }
    const std::vector<TRulerMark>& RulerMarks() const { return FMarks; }

    // Virtual operations, in slot order.
    virtual void SetRailColor(platform::TColor value);
    virtual void SetRailRingColor(platform::TColor value);
    virtual void ApplyRulerPauses();
    virtual void RandomizeLook() = 0;
    virtual void PausesChanged() {}

    void SetPauses(const std::vector<int32_t>& values) override;

protected:
    void Loaded() override;
    void Resize() override;
    // Makes the marks again and applies the ruler pauses.
    void RebuildRuler();
    // What the knob does on a resize before PausesChanged (vwRaiseCap).
    virtual void Resized() {}

    TVectorWheelOptions FVectorOptions = 0;
    int32_t FRulerBigSteps = 8;
    int32_t FRulerSmallSteps = 4;
    int32_t FRulerShaping = rsNone;
    platform::TColor FRailColor{5064767};
    platform::TColor FRailRingColor = platform::clNone;
    std::vector<TRulerMark> FMarks;
};

} // namespace quillon::toolkit::controls
