// The knob looks the engine gives, on the editor's knob slots: controllers unassigned (shown
// disabled), active and deactivated in the label colours' fills, rulers for the ranges 0-127,
// 0-12, 0-100 and 0-16383, each at its lowest, middle and highest value and, at the middle,
// with the hover effect at rest, half risen and full; above them the editor's top row of
// field labels and digit wheels. One sheet at 96 and at 192 PPI.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/KnobSlot.h"
#include "editor/PlainEditorView.h"
#include "engine/MidiEngine.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/bases/StateSheet.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "toolkit/controls/digits/VectorDigiWheel.h"
#include "toolkit/controls/knob/VectorWheel.h"
#include "toolkit/controls/labels/QuickLabel.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
namespace gfx = toolkit::gfx;

// The engine's side of a host, silent: the gallery only asks the engine for looks.
class TSilentHost final : public engine::TEngineHost {
public:
    void SendMidiMessage(int32_t) override {}
    intptr_t HostRequest(int32_t, int32_t, intptr_t) override { return 0; }
    void NotifyParamEdited(int32_t, int32_t) override {}
    void SendHintToHost(const std::u16string&) override {}
    void EndVoice(int64_t) override {}
    intptr_t QueryVoice(int64_t, int32_t) override { return 0; }
    void LockHost() override {}
    void UnlockHost() override {}
};

std::u16string Decimal(int32_t value) {
    std::u16string text;
    for (char ch : std::to_string(value)) text += char16_t(ch);
    return text;
}

// A controller as the settings dialog leaves it; Number -1 is unassigned.
struct TGalleryCtrl {
    const char16_t* Name;
    int32_t Number; // with the deactivated bit for a deactivated one
    int32_t Min, Max;
};

class KnobGalleryTest : public TToolkitTest {
protected:
    TTempFolder System{"knob-gallery"};
    std::unique_ptr<TFontSetup> Fonts;
    TSilentHost Host;
    engine::TMidiEngine Engine{Host};
    editor::TPlainEditorView View;
    std::vector<std::u16string> Instruments{u"Acoustic Grand Piano"}, Drums;

    void SetUp() override {
        TToolkitTest::SetUp();
        Fonts = std::make_unique<TFontSetup>(System.Path());
        Engine.InitSettings(0);
        View.SetActions(&Engine);
        Engine.AttachView(View);
        Engine.AttachNameLists(Instruments, Drums);
        Engine.InitParamValuesFromKnobs();
    }
    void TearDown() override {
        Fonts.reset();
        TToolkitTest::TearDown();
    }

    // The look UpdateKnob gives controller 0 (slot 1 of the shown first page) configured so.
    editor::TKnobLook LookOf(const TGalleryCtrl& c) {
        model::TMIDICtrl& r = Engine.Ctrls[0];
        r.CtrlType = model::ctContinuous;
        r.Number = c.Number;
        r.Min = c.Min;
        r.Max = c.Max;
        r.Name = c.Name;
        r.ShortName.clear();
        Engine.UpdateKnob(0);
        return View.KnobLook(1);
    }
};

TEST_F(KnobGalleryTest, TheEngineLooksOnTheEditorsKnobs) {
    const TGalleryCtrl ctrls[] = {
        {u"Unassigned", -1, 0, 127},
        {u"Cutoff", 74, 0, 127},
        {u"Resonance", 71 | model::CtrlDeactivatedBit, 0, 127},
        {u"Semitones", 20, 0, 12},
        {u"Mix", 91, 0, 100},
        {u"Pitch wheel", 1, 0, 16383},
    };
    std::vector<editor::TKnobLook> looks;
    for (const TGalleryCtrl& c : ctrls) looks.push_back(LookOf(c));
    // The rulers UpdateKnob chose: as many big steps as the range where it is at most 12, else
    // the largest divisor from 2 to 12, else four steps of two.
    EXPECT_EQ(looks[1].RulerBigSteps, 4) << "127 is prime: four big steps of two small ones";
    EXPECT_EQ(looks[1].RulerSmallSteps, 2);
    EXPECT_EQ(looks[3].RulerBigSteps, 12);
    EXPECT_EQ(looks[4].RulerBigSteps, 10);
    EXPECT_EQ(looks[5].RulerBigSteps, 3);
    EXPECT_TRUE(looks[0].ShowDisabled);

    constexpr int32_t CellW = 160, CellH = 80, Columns = 5, TopRow = 40;
    struct TPlaced {
        editor::TKnobSlot Slot;
        const editor::TKnobLook* Look;
        int32_t Value;
    };
    std::vector<TPlaced> slots;
    std::vector<TVectorWheel*> halfRisen, fullyRisen;
    auto build = [&](TSheetScene& scene) {
        TControlTree& tree = scene.Tree;
        TWinControl& root = *scene.Form.Root;
        slots.clear();
        halfRisen.clear();
        fullyRisen.clear();
        // The top row: the field labels and the digit wheels as the editor places them.
        auto field = [&](std::u16string_view name, const TRect& r) {
            auto& label = tree.Add<TQuickLabel>(root, name, r);
            label.SetAlignment(taRightJustify);
            label.SetOptions(loAutoWidth | loVCenter | loTransparent | loNoClicks | loNoMoveUp);
            label.QuickFont().SetName("P_NormalBold");
            label.QuickFont().SetColor(12828601);
            label.SetCaption(std::u16string(name));
        };
        auto digits = [&](std::u16string_view name, const TRect& r, int32_t min, int32_t max, int32_t value) {
            auto& w = tree.Add<TVectorDigiWheel>(root, name, r);
            w.SetOptions(wwSmoothing | wwIncMode);
            w.SetMoveSpeed(4);
            w.SetSlowMotionDiv(4);
            w.SetStyle(VDWS_Simple);
            w.SetArrowStyle(VDWA_Hollow);
            w.SetBorderStyleEx(bsxSingle | bsxOpaque | bsxMiter);
            w.SetAllCorners(BC_Cushion_Light_H);
            w.SetFXWhen(FX_OnOver);
            w.SetColor(TColor{4406386});
            w.QuickFont().SetName("P_DigitWheel");
            w.QuickFont().SetColor(11201279);
            w.SetMin(min);
            w.SetMax(max);
            w.SetValue(value);
        };
        field(u"Channel", TRect::FromSize(7, 11, 42, 23));
        digits(u"ChanSelect", TRect::FromSize(54, 10, 32, 25), 1, 16, 10);
        field(u"Bank", TRect::FromSize(109, 11, 26, 23));
        digits(u"BankMSBSelect", TRect::FromSize(140, 10, 40, 25), -1, 127, -1);
        digits(u"BankLSBSelect", TRect::FromSize(182, 10, 40, 25), -1, 127, 5);
        field(u"Port", TRect::FromSize(246, 11, 22, 23));
        digits(u"PortSelect", TRect::FromSize(273, 10, 40, 25), 0, 255, 0);

        // One knob slot per cell: rows are the controllers, columns the lowest, middle and
        // highest value, then the middle with the effect half risen and full.
        for (size_t row = 0; row < looks.size(); ++row) {
            const editor::TKnobLook& look = looks[row];
            const int32_t values[Columns] = {look.Min, look.DefaultValue, look.Max, look.DefaultValue, look.DefaultValue};
            for (int32_t column = 0; column < Columns; ++column) {
                const int32_t x = 4 + column * CellW, y = TopRow + int32_t(row) * CellH;
                const std::u16string id = u"Slot" + std::u16string(1, char16_t(u'A' + row)) + char16_t(u'0' + column);
                editor::TKnobSlot slot;
                slot.Knob = &tree.Add<TVectorWheel>(root, id, TRect::FromSize(x, y, editor::KnobSize, editor::KnobSize));
                slot.Name = &tree.Add<TQuickLabel>(root, id + u"Name",
                                                   TRect::FromSize(x + editor::NameLabelDX, y + editor::NameLabelDY,
                                                                   editor::NameLabelWidth, editor::NameLabelHeight));
                slot.Value = &tree.Add<TQuickLabel>(root, id + u"Value",
                                                    TRect::FromSize(x + editor::ValueLabelDX, y + editor::ValueLabelDY,
                                                                    editor::ValueLabelWidth, editor::ValueLabelHeight));
                editor::SetUpSlotKnob(*slot.Knob);
                editor::SetUpSlotNameLabel(*slot.Name);
                editor::SetUpSlotValueLabel(*slot.Value);
                slots.push_back({slot, &look, values[column]});
                if (column == 3) halfRisen.push_back(slot.Knob);
                if (column == 4) fullyRisen.push_back(slot.Knob);
            }
        }
    };
    auto shown = [&](TSheetScene&) {
        // As in the editor, the engine writes the looks once the form has its size.
        for (const TPlaced& placed : slots) {
            editor::ApplyKnobLook(placed.Slot, *placed.Look);
            editor::ShowKnobValue(placed.Slot, placed.Value, Decimal(placed.Value));
        }
        for (TVectorWheel* knob : fullyRisen) knob->SetHover(true);
        Ui.Advance(3000);
        for (TVectorWheel* knob : halfRisen) knob->SetHover(true);
        // The half-risen column: the first frame at which the effect has passed one half.
        for (int32_t frame = 0; frame < 200 && halfRisen[1]->EffectLevel() < 0.5f; ++frame) Ui.Advance(1);
        EXPECT_GE(halfRisen[1]->EffectLevel(), 0.5f);
        EXPECT_LT(halfRisen[1]->EffectLevel(), 0.6f);
        EXPECT_EQ(fullyRisen[1]->EffectLevel(), 1.0f);
        EXPECT_EQ(halfRisen[0]->EffectLevel(), 0.0f) << "an unassigned knob shows no hover";
    };
    const gfx::TDIB sheet =
        TwoPPISheet(Ui, {Columns * CellW + 8, TopRow + 6 * CellH + 4}, TColor{4209718}, build, shown);
    EXPECT_TRUE(MatchesGolden(sheet, "editor-knob-gallery"));
}

} // namespace
} // namespace quillon::test
