// The editor at work: its layout, and each control's handler driven by the simulated mouse,
// read back as the MIDI words and host requests the engine sends.
#include <gtest/gtest.h>

#include "tests/editor/SynthEditorFixture.h"
#include "toolkit/controls/buttons/QuickBtn.h"
#include "toolkit/controls/buttons/VectorCheckBox.h"
#include "toolkit/controls/combos/QuickCombo.h"
#include "toolkit/controls/digits/VectorDigiWheel.h"
#include "toolkit/controls/knob/VectorWheel.h"
#include "toolkit/controls/labels/QuickLabel.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;

class SynthEditor : public TSynthEditorTest {};

// Every entry of the layout table stands on its parent at its place, scaled with the display.
TEST_F(SynthEditor, EveryComponentSitsAtItsPlaceAtBothScales) {
    for (int32_t ppi : {96, 192}) {
        Open(ppi);
        const int32_t k = ppi / 96;
        EXPECT_EQ(Form->SynthPanel().BoundsRect(), (TRect{0, 0, 558 * k, 389 * k}));
        for (const editor::TLayoutEntry& e : editor::EditorLayout()) {
            const TControl& c = Named(e.Name);
            EXPECT_EQ(c.Parent(), Form->FindComponent(e.Parent)) << platform::Utf16ToUtf8(e.Name);
            TRect expected = TRect::FromSize(e.Left * k, e.Top * k, e.Width * k, e.Height * k);
            // A field label's width follows its text; it keeps its right edge.
            if (e.Kind == editor::TPartKind::FieldLabel) expected.Left = c.BoundsRect().Left;
            EXPECT_EQ(c.BoundsRect(), expected) << platform::Utf16ToUtf8(e.Name) << " at " << ppi;
            EXPECT_EQ(c.Tag(), e.Tag);
        }
        Form.reset();
        Module.reset();
        Headless().DestroyForeignWindow(Window);
        Window = 0;
        toolkit::gfx::ResetDispMetrics();
    }
}

TEST_F(SynthEditor, TheControlTableAndThePatchList) {
    Open();
    EXPECT_EQ(&Form->ControlTable(0), &Form->PageSelect());
    for (int slot = 1; slot <= 9; ++slot) {
        EXPECT_EQ(&Form->ControlTable(slot), &Named(editor::SlotControlName(editor::TPartKind::Knob, slot)));
        EXPECT_EQ(&Form->ControlTable(slot + 9), &Named(editor::SlotControlName(editor::TPartKind::NameLabel, slot)));
        EXPECT_EQ(&Form->ControlTable(slot + 18), &Named(editor::SlotControlName(editor::TPartKind::ValueLabel, slot)));
    }
    const TQuickCombo& patch = Form->PatchSelect();
    EXPECT_EQ(patch.Items().Count(), 129);
    EXPECT_EQ(patch.Items()[0], Form->InstrumentNames()[0]);
    EXPECT_EQ(patch.Max(), 128);
    EXPECT_EQ(patch.DefaultValue(), 0);
    uint32_t flags = 0;
    for (int32_t index : {0, 1, 2, 32, 33, 65, 97, 128}) {
        flags = 0;
        patch.OnGetItemFlags(const_cast<TQuickCombo&>(patch), index, flags);
        EXPECT_EQ(flags, index % 32 == 1 ? cifBarBreak : 0u) << index;
    }
    // The engine's first writes: channel index 0 shows as 1, the eight page names, page 1.
    EXPECT_EQ(Form->ChanSelect().Value(), 1);
    EXPECT_EQ(Form->PageSelect().Items().Count(), 8);
    EXPECT_EQ(Form->PageSelect().CurrentText(), u"Page 1");
    EXPECT_TRUE(Form->SendPanVolBox().Checked());
}

// Slot 3 on page 2 is parameter 12: the host hears of the edit, then the controller sends.
// A deactivated controller is activated first; an unassigned one sends nothing.
TEST_F(SynthEditor, TurningAKnobEditsItsParameterOnTheShownPage) {
    Open();
    Configure(11, 20, 0, 127, u"Cutoff", /*active*/ false);
    Ui.Wheel(Form->PageSelect(), -120); // the next page
    ASSERT_EQ(Form->PageSelect().Value(), 1);
    Host.Clear();
    TVectorWheel& knob = *Form->Slot(3).Knob;
    Ui.Drag(knob, {35, 35}, {35, 5});
    ASSERT_GT(knob.Value(), 0);
    EXPECT_TRUE(Engine.Ctrls[11].IsActive());
    ASSERT_FALSE(Host.Edits.empty());
    EXPECT_EQ(Host.Edits.front().first, 12);
    EXPECT_EQ(Host.Edits.back(), (std::pair<int32_t, int32_t>{12, knob.Value()}));
    ASSERT_FALSE(Host.Words.empty());
    EXPECT_EQ(Host.Words.back(), Word(0xB0, 20, knob.Value()));
    EXPECT_EQ(Form->Slot(3).Value->Caption(), platform::AsciiToUtf16(std::to_string(knob.Value())));

    Host.Clear();
    Ui.Drag(*Form->Slot(4).Knob, {35, 35}, {35, 5});
    EXPECT_GT(Form->Slot(4).Knob->Value(), 0);
    EXPECT_EQ(Host.Words, W{}) << "an unassigned controller stores its value and sends nothing";
    EXPECT_EQ(Engine.ParamValues[13], Form->Slot(4).Knob->Value());
}

// A left click on an assigned controller's name toggles it; on an unassigned one, and a right
// click on any, opens its settings.
TEST_F(SynthEditor, ANameLabelClickTogglesItsController) {
    Open();
    Configure(0, 7);
    int configured = -1;
    Form->DialogRunner = [&](int ctrl, editor::TCtrlDialogFields&) {
        configured = ctrl;
        return false;
    };
    TControl& name = *Form->Slot(1).Name;
    Ui.Click(name);
    EXPECT_TRUE(Engine.Ctrls[0].IsDeactivated());
    Ui.Click(name);
    EXPECT_TRUE(Engine.Ctrls[0].IsActive());
    EXPECT_EQ(configured, -1);
    Ui.Click(name, mbRight);
    EXPECT_EQ(configured, 0);
    Ui.Click(*Form->Slot(5).Name);
    EXPECT_EQ(configured, 4) << "an unassigned controller is configured by a left click";
}

// Crossing channel index 9 (the drum channel) tells the host the note names changed.
TEST_F(SynthEditor, TheChannelSelectorTellsTheHostWhenCrossingTheDrumChannel) {
    Open();
    struct TCase {
        int32_t From, To;
        bool Tells;
    };
    for (const TCase& c : {TCase{9, 10, true}, TCase{11, 12, false}, TCase{10, 11, true}}) {
        Form->SetChannelSelector(c.From, editor::TNotify::Yes);
        Host.Clear();
        TVectorDigiWheel& chan = Form->ChanSelect();
        Ui.Wheel(chan, c.To > c.From ? 120 : -120);
        ASSERT_EQ(chan.Value(), c.To);
        EXPECT_EQ(Engine.MidiChannel(), c.To - 1);
        const bool told = std::find(Host.Requests.begin(), Host.Requests.end(),
                                    TEditorHost::TRequest{engine::hmParamsChanged, 0, engine::hmParamsChangedNames}) !=
                          Host.Requests.end();
        EXPECT_EQ(told, c.Tells) << c.From << " to " << c.To;
    }
}

// Releasing the port selector sends the bank and the program again, on the new port.
TEST_F(SynthEditor, APortReleaseResendsBankAndProgram) {
    Open();
    Form->SetBankSelectors(1, 2);
    Engine.BankOrPortReleased(1, 2);
    Form->PatchSelect().SetValueEx(5, true);
    Host.Clear();
    TVectorDigiWheel& port = Form->PortSelect();
    Ui.Drag(port, {20, 12}, {20, -40});
    ASSERT_GT(port.Value(), 0);
    EXPECT_EQ(Engine.PortNumber(), port.Value());
    ASSERT_GE(Host.Words.size(), 3u);
    // The port is the word's top byte.
    const int32_t on = port.Value() << 24;
    const W last(Host.Words.end() - 3, Host.Words.end());
    EXPECT_EQ(last, (W{on | Word(0xB0, 0, 1), on | Word(0xB0, 32, 2), on | Word(0xC0, 4)}));
}

// An empty name for the fourth page gives "Page 4"; a long one is cut to 200 characters.
TEST_F(SynthEditor, RenamingAPage) {
    Open();
    std::u16string answer;
    toolkit::controls::SetNameEditHook([&](const TNameEditRequest&, std::u16string& text) {
        text = answer;
        return true;
    });
    Form->SetPageIndex(3, editor::TNotify::Yes);
    struct TCase {
        std::u16string Typed, Shown;
    };
    for (const TCase& c : {TCase{u"", u"Page 4"}, TCase{u"Leads", u"Leads"},
                           TCase{std::u16string(250, u'x'), std::u16string(200, u'x')}}) {
        answer = c.Typed;
        Ui.Click(Named(u"NamePageBtn"));
        EXPECT_EQ(Form->PageSelect().CurrentText(), c.Shown);
        EXPECT_EQ(Engine.PageNames()[3], c.Shown);
    }
}

// The bottom row: the two boxes set the options (a check of "Send MIDI pan / vol / pitch"
// resends everything), Reset resets the controllers and resends, Deactivate all deactivates.
TEST_F(SynthEditor, TheBottomRow) {
    Open();
    Configure(0, 7);
    Configure(1, 10);
    TVectorCheckBox& send = Form->SendPanVolBox();
    Ui.Click(send);
    EXPECT_FALSE(Engine.SendPanVolPitch());
    Ui.Click(Form->MapColToChanBox());
    EXPECT_TRUE(Engine.MapColorToChannel());
    Host.Clear();
    Ui.Click(send);
    EXPECT_TRUE(Engine.SendPanVolPitch());
    EXPECT_FALSE(Host.Words.empty()) << "checking it resends everything";

    Host.Clear();
    Ui.Click(Named(u"ResetBtn"));
    ASSERT_FALSE(Host.Words.empty());
    EXPECT_EQ(Host.Words.front(), Word(0xB0, 121, 0));
    Ui.Click(Named(u"DisableAllBtn"));
    EXPECT_TRUE(Engine.Ctrls[0].IsDeactivated());
    EXPECT_TRUE(Engine.Ctrls[1].IsDeactivated());

    TQuickBtn& touch = Form->MultiTouchBtn();
    Ui.Click(touch);
    EXPECT_TRUE(touch.Down());
    Ui.Click(touch);
    EXPECT_FALSE(touch.Down());
}

// The engine's writes never fire the controls' events.
TEST_F(SynthEditor, TheEnginesWritesFireNoEvents) {
    Open();
    Configure(0, 7);
    Host.Clear();
    Engine.SetMidiChannel(4);
    Engine.ProcessParameter(1, 99, engine::ppSet | engine::ppUpdate);
    Engine.ProcessParameter(0, 7, engine::ppSet | engine::ppUpdate);
    Ui.Settle();
    EXPECT_EQ(Form->ChanSelect().Value(), 5);
    EXPECT_EQ(Form->Slot(1).Knob->Value(), 99);
    EXPECT_EQ(Form->PatchSelect().Value(), 7);
    EXPECT_EQ(Host.Edits, (std::vector<std::pair<int32_t, int32_t>>{})) << "no handler ran";
}

} // namespace
} // namespace quillon::test
