// The editor as an instance builds it: the engine on a recording host, the library's module,
// and TSynthEditorForm as the engine's view, set up in the instance's order (the engine's
// design values from the knobs, then channel, page, resend and page names). Its panel sits in
// a foreign window (a host's) on the headless backend, driven by the simulated mouse and the
// virtual clock. The knob menu's host side is a fake with a table of entries per parameter.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/ParamMenuHost.h"
#include "editor/SynthEditorForm.h"
#include "editor/SynthResModule.h"
#include "engine/MidiEngine.h"
#include "engine/NameList.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "toolkit/controls/NameEditHook.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/windows/forms/WPControlForm.h"

namespace quillon::test {

class TEditorHost final : public engine::TEngineHost {
public:
    struct TRequest {
        int32_t Id, Index;
        intptr_t Value;
        bool operator==(const TRequest&) const = default;
    };
    void SendMidiMessage(int32_t word) override { Words.push_back(word); }
    intptr_t HostRequest(int32_t id, int32_t index, intptr_t value) override {
        Requests.push_back({id, index, value});
        return 0;
    }
    void NotifyParamEdited(int32_t param, int32_t value) override { Edits.push_back({param, value}); }
    void SendHintToHost(const std::u16string&) override {}
    void EndVoice(int64_t) override {}
    intptr_t QueryVoice(int64_t, int32_t) override { return 0; }
    void LockHost() override {}
    void UnlockHost() override {}
    void Clear() { Words.clear(), Requests.clear(), Edits.clear(); }

    std::vector<int32_t> Words;
    std::vector<TRequest> Requests;
    std::vector<std::pair<int32_t, int32_t>> Edits;
};

class TMenuHost final : public editor::TParamMenuHost {
public:
    std::optional<editor::THostMenuEntry> ParamMenuEntry(int32_t param, int32_t id) override {
        if (id == 0) Asked.push_back(param);
        const auto it = Entries.find(param);
        if (it == Entries.end() || id >= int32_t(it->second.size())) return std::nullopt;
        return it->second[size_t(id)];
    }
    void ParamMenuEntryChosen(int32_t param, int32_t tag) override { Chosen.push_back({param, tag}); }
    void ConfigureCtrl(int32_t ctrl) override { Configured.push_back(ctrl); }

    std::map<int32_t, std::vector<editor::THostMenuEntry>> Entries;
    std::vector<int32_t> Asked;
    std::vector<std::pair<int32_t, int32_t>> Chosen;
    std::vector<int32_t> Configured;
};

// A MIDI word as the engine sends it: status, then the two data bytes.
inline int32_t Word(int32_t status, int32_t data1, int32_t data2 = 0) { return status | data1 << 8 | data2 << 16; }
using W = std::vector<int32_t>;

class TSynthEditorTest : public TToolkitTest {
protected:
    static constexpr platform::TRect HostWindow{100, 100, 100 + 558, 100 + 389};

    void SetUp() override {
        TToolkitTest::SetUp();
        Fonts = std::make_unique<TFontSetup>(System.Path());
    }
    void TearDown() override {
        Form.reset();
        Module.reset();
        if (Window) platform::Headless().DestroyForeignWindow(Window);
        toolkit::controls::SetNameEditHook(nullptr);
        Ui.Settle();
        toolkit::gfx::ResetDispMetrics();
        Fonts.reset();
        TToolkitTest::TearDown();
    }

    // Builds the instance's editor at ppi and shows its panel in the host's window.
    void Open(int32_t ppi = 96) {
        if (ppi != 96) toolkit::gfx::MainMetrics().SetPPI(ppi, ppi);
        engine::TNameList list;
        list.LoadFromFile((std::filesystem::path(QUILLON_SOURCE_DIR) / "data" / "Quillon" / "Data" / "GM Instruments.txt").u16string());
        Engine.InitSettings(0);
        Module = std::make_unique<editor::TSynthResModule>();
        Form = std::make_unique<editor::TSynthEditorForm>(Engine, *Module, list.Lines());
        Form->SetParamMenuHost(&MenuHost);
        Engine.AttachView(*Form);
        Engine.AttachNameLists(Form->InstrumentNames(), Drums);
        Engine.InitParamValuesFromKnobs();
        Engine.SetMidiChannel(Engine.MidiChannel());
        Engine.UpdatePage();
        Engine.ResendAll();
        Engine.SetDefaultPageNames();
        const int32_t scale = ppi / 96;
        Window = platform::Headless().CreateForeignWindow(
            {HostWindow.Left, HostWindow.Top, HostWindow.Left + 558 * scale, HostWindow.Top + 389 * scale});
        Form->ShowInWindow(Window);
        Ui.Settle();
        Host.Clear();
    }

    // Configures controller c as the settings dialog would.
    void Configure(int c, int32_t number, int32_t min = 0, int32_t max = 127, std::u16string name = u"Cutoff",
                   bool active = true) {
        model::TMIDICtrl& r = Engine.Ctrls[c];
        r.CtrlType = model::ctContinuous;
        r.Number = number | (active ? 0 : model::CtrlDeactivatedBit);
        r.Min = min;
        r.Max = max;
        r.Name = std::move(name);
        r.ShortName.clear();
        Engine.UpdateKnob(c);
        Ui.Settle();
    }

    platform::TControl& Named(std::u16string_view name) const { return *dynamic_cast<platform::TControl*>(Form->FindComponent(name)); }

    TTempFolder System{"synth-editor"};
    std::unique_ptr<TFontSetup> Fonts;
    TEditorHost Host;
    TMenuHost MenuHost;
    engine::TMidiEngine Engine{Host};
    std::vector<std::u16string> Drums;
    std::unique_ptr<editor::TSynthResModule> Module;
    std::unique_ptr<editor::TSynthEditorForm> Form;
    platform::TNativeHandle Window = 0;
};

} // namespace quillon::test
