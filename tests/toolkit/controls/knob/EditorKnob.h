// The editor's knob configuration, for the toolkit's own knob tests (the editor's code,
// editor/KnobSlot.cpp, sits above the toolkit and keeps the same settings for the real knobs).
#pragma once

#include "toolkit/controls/knob/VectorWheel.h"

namespace quillon::test {

inline void MakeEditorKnob(toolkit::controls::TVectorWheel& knob) {
    using namespace toolkit::controls;
    using platform::TColor;
    knob.SetMax(127);
    knob.SetDefaultValue(0);
    knob.SetOptions(wwAutoSize | wwSmoothing);
    knob.SetMoveSpeed(16);
    knob.SetSlowMotionDiv(4);
    knob.SetHotSideX(4);
    knob.SetHotSideY(4);
    knob.SetRulerSmallSteps(0);
    knob.SetRailColor(TColor{4473147});
    knob.SetRailRingColor(platform::clNone);
    knob.SetRailStyle(VWR_InterFill);
    knob.SetGearStyle(VWG_Dented);
    knob.SetGearTexture(VWGT_SmoothGlossy);
    knob.SetFillColor(TColor{3188991});
    knob.SetFillPressedColor(TColor{3243775});
    knob.SetGearColor(TColor{-11712449});
    knob.SetCapColor(TColor{5920594});
    knob.SetGearSize(0.75f);
    knob.SetCapSize(0.9f);
    knob.SetGearShadowSize(0.16f);
    knob.SetCapShadowSize(-1.0f);
    knob.SetDentSize(0.1f);
    knob.SetDentGap(0.1f);
    knob.SetDentCount(5);
    knob.SetFXWhen(FX_OnOver);
}

} // namespace quillon::test
