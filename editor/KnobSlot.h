// A knob slot of the editor: the knob, its name label to the right and its value label under
// the name, with the editor's design settings (96 PPI design pixels; the form scales them),
// and the look the engine computes for the slot (TKnobLook) put onto the three.
//
// The knob: range 0-127, default 0, [wwAutoSize, wwSmoothing], MoveSpeed 16, SlowMotionDiv 4,
// hot sides 4 and 4, the InterFill rail in 4473147 with no ring colour, the five-dent gear
// with the smooth glossy texture (gear colour -11712449, size 0.75, shadow 0.16), the cap in
// 5920594 at 0.9 with no shadow, the dot in 3188991 (3243775 pressed), no small ruler steps,
// the hover effect on over. The name label takes clicks (activation, configuration); the
// value label shows the value engraved (the disabled look) in the digit wheels' font and lets
// clicks through.
//
// ApplyKnobLook writes the engine's look: the label's text, font preset and height (scaled by
// the knob's metrics), colour and hint; the knob's hint, fill colours, range (the value set
// again without notification, so it is clamped), default, speeds, ruler and disabled look;
// the value label's visibility. ShowKnobValue puts a value and its text on the slot without
// change notification, as the engine's updates do.
//
// The controls belong to their owner; a slot only points at them. User-interface thread only.
#pragma once

#include <cstdint>
#include <string>

#include "editor/interface/EditorView.h"
#include "toolkit/controls/Forward.h"

namespace quillon::editor {

struct TKnobSlot {
    toolkit::controls::TVectorWheel* Knob = nullptr;
    toolkit::controls::TQuickLabel* Name = nullptr;
    toolkit::controls::TQuickLabel* Value = nullptr;
};

// Where the labels sit beside a knob whose top-left corner is (left, top), in design pixels.
inline constexpr int32_t KnobSize = 70;
inline constexpr int32_t NameLabelDX = 71, NameLabelDY = 4, NameLabelWidth = 81, NameLabelHeight = 23;
inline constexpr int32_t ValueLabelDX = 71, ValueLabelDY = 27, ValueLabelWidth = 48, ValueLabelHeight = 17;

void SetUpSlotKnob(toolkit::controls::TVectorWheel& knob);
void SetUpSlotNameLabel(toolkit::controls::TQuickLabel& label);
void SetUpSlotValueLabel(toolkit::controls::TQuickLabel& label);

void ApplyKnobLook(const TKnobSlot& slot, const TKnobLook& look);
void ShowKnobValue(const TKnobSlot& slot, int32_t value, const std::u16string& text);

} // namespace quillon::editor
