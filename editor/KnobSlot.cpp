/*
 * Dresses the three controls of a knob slot in two stages. The SetUp functions give the knob and
 * labels their fixed design, ApplyKnobLook then overwrites what varies from look to look, and
 * ShowKnobValue fills in the value and its text. Rail, gear, cap and dents are set only in the
 * first stage, so a new look leaves them alone. The look goes on before the value, because the
 * knob clamps to the range it has at that moment.
 */
#include "editor/KnobSlot.h"

#include "toolkit/controls/knob/VectorWheel.h"
#include "toolkit/controls/labels/QuickLabel.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::editor {

using platform::TColor;
using namespace toolkit::controls;

// Maximum, default, speeds, fill colours and small ruler steps are only starting values, which
// ApplyKnobLook replaces.
void SetUpSlotKnob(TVectorWheel& knob) {
    knob.SetMax(127);
    knob.SetDefaultValue(0);
    knob.SetOptions(wwAutoSize | wwSmoothing);
    knob.SetMoveSpeed(16);
    knob.SetSlowMotionDiv(4);
    knob.SetHotSideX(4);
    knob.SetHotSideY(4);
    knob.SetRailStyle(VWR_InterFill);
    knob.SetRailColor(TColor{4473147});
    knob.SetRailRingColor(platform::clNone);
    knob.SetStartAngle(4.263589859008789f);
    knob.SetEndAngle(5.161188125610352f);
    knob.SetGearStyle(VWG_Dented);
    knob.SetGearTexture(VWGT_SmoothGlossy);
    knob.SetGearColor(TColor{-11712449});
    knob.SetGearSize(0.75f);
    knob.SetGearShadowSize(0.16f);
    knob.SetCapColor(TColor{5920594});
    knob.SetCapSize(0.9f);
    knob.SetCapShadowSize(-1.0f);
    knob.SetDentCount(5);
    knob.SetDentSize(0.1f);
    knob.SetDentGap(0.1f);
    knob.SetFillColor(TColor{3188991});
    knob.SetFillPressedColor(TColor{3243775});
    knob.SetRulerSmallSteps(0);
    knob.SetFXWhen(FX_OnOver);
}

// No font is chosen here; the name label gets its preset, height and colour from ApplyKnobLook.
void SetUpSlotNameLabel(TQuickLabel& label) {
    label.SetOptions(loVCenter | loEndEllipsis | loTransparent | loNoMoveUp);
    label.SetCaption(u"-");
}

void SetUpSlotValueLabel(TQuickLabel& label) {
    label.SetOptions(loVCenterUpper | loEndEllipsis | loTransparent | loNoClicks | loNoMoveUp | loShowDisabled);
    label.QuickFont().SetName("P_DigitWheel");
    label.SetCaption(u"0");
}

// All three pointers of the slot must be set; they are used unchecked.
void ApplyKnobLook(const TKnobSlot& slot, const TKnobLook& look) {
    TVectorWheel& knob = *slot.Knob;
    TQuickLabel& name = *slot.Name;

    toolkit::gfx::TQuickFont& font = name.QuickFont();
    font.SetName(look.LabelFont == TLabelFont::KVGlyphs ? "P_KVGlyphs" : "P_NormalBold");
    font.SetHeight(static_cast<float>(name.Metrics().ScaleInt(look.LabelFontHeight)));
    font.SetColor(look.LabelColor);
    name.SetCaption(look.LabelText);
    name.SetHint(look.LabelHint);
    slot.Value->SetVisible(look.ValueLabelVisible);

    knob.SetHint(look.KnobHint);
    knob.SetFillColor(TColor{look.FillColor});
    knob.SetFillPressedColor(TColor{look.FillPressedColor});
    knob.SetMin(look.Min);
    knob.SetMax(look.Max);
    // Has to follow both SetMin and SetMax: a knob at 100 given the range 0 to 63 drops to 63. The
    // value label's text is not refreshed, so a ShowKnobValue call should follow.
    knob.SetValue(knob.Value());
    knob.SetDefaultValue(look.DefaultValue);
    knob.SetMoveSpeed(look.MoveSpeed);
    knob.SetSlowMotionDiv(look.SlowMotionDiv);
    knob.SetRulerBigSteps(look.RulerBigSteps);
    knob.SetRulerSmallSteps(look.RulerSmallSteps);
    // Only the wwShowDisabled bit changes; the options from SetUpSlotKnob are carried over.
    const TWheelOptions options = knob.Options();
    knob.SetOptions(look.ShowDisabled ? options | wwShowDisabled : options & ~wwShowDisabled);
    knob.Invalidate();
}

void ShowKnobValue(const TKnobSlot& slot, int32_t value, const std::u16string& text) {
    slot.Knob->SetValue(value);
    slot.Value->SetCaption(text);
}

} // namespace quillon::editor
