// The editor as the host shows it, at 96 and 192 PPI: the state a new instance starts in,
// and beside it the same editor with a controller assigned to slot 1 and the mouse over its
// knob, the hover effect fully risen.
#include <gtest/gtest.h>

#include "tests/editor/SynthEditorFixture.h"
#include "tests/toolkit/GoldenImage.h"
#include "toolkit/controls/knob/VectorWheel.h"

namespace quillon::test {
namespace {

class SynthEditorLooks : public TSynthEditorTest {};

TEST_F(SynthEditorLooks, TheDefaultStateAndAHoveredKnob) {
    for (int32_t ppi : {96, 192}) {
        Open(ppi);
        const toolkit::gfx::TDIB fresh = ImageOf(Form->SynthPanel());
        Configure(0, 74, 0, 127, u"Cutoff");
        Engine.ProcessParameter(1, 90, engine::ppSet | engine::ppUpdate);
        Ui.MoveTo(*Form->Slot(1).Knob);
        Ui.Advance(3000);
        EXPECT_EQ(Form->Slot(1).Knob->EffectLevel(), 1.0f);
        const toolkit::gfx::TDIB hovered = ImageOf(Form->SynthPanel());

        toolkit::gfx::TDIB sheet = toolkit::gfx::TDIB::CreateSized(2 * fresh.Width(), fresh.Height());
        fresh.CopyTo(sheet, 0, 0, {0, 0, fresh.Width(), fresh.Height()});
        hovered.CopyTo(sheet, fresh.Width(), 0, {0, 0, hovered.Width(), hovered.Height()});
        EXPECT_TRUE(MatchesGolden(sheet, "synth-editor-" + std::to_string(ppi)));

        Ui.MoveTo(platform::TPoint{0, 0});
        Form.reset();
        Module.reset();
        platform::Headless().DestroyForeignWindow(Window);
        Window = 0;
        toolkit::gfx::ResetDispMetrics();
    }
}

} // namespace
} // namespace quillon::test
