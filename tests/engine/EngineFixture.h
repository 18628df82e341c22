// The MIDI engine on its own: a recording host and a recording editor view, so a test
// prepares controllers through the engine's own entry points and reads back every word,
// request and hint in order. Links the engine alone: no editor, no toolkit, no plugin.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "engine/MidiEngine.h"
#include "tests/engine/RecordingView.h"
#include "tests/support/TestSupport.h"

namespace quillon::test {

class TRecordingHost final : public engine::TEngineHost {
public:
    struct TRequest {
        int32_t Id, Index;
        intptr_t Value;
        bool operator==(const TRequest&) const = default;
    };

    void SendMidiMessage(int32_t word) override { Words.push_back(word); Log.push_back("midi"); }
    intptr_t HostRequest(int32_t id, int32_t index, intptr_t value) override {
        Requests.push_back({id, index, value});
        Log.push_back("request " + std::to_string(id));
        return 0;
    }
    void NotifyParamEdited(int32_t param, int32_t value) override {
        Edits.push_back({param, value});
        Log.push_back("edited " + std::to_string(param));
    }
    void SendHintToHost(const std::u16string& text) override { Hints.push_back(text); }
    void EndVoice(int64_t tag) override { EndedVoices.push_back(tag); Log.push_back("endvoice"); }
    intptr_t QueryVoice(int64_t tag, int32_t what) override {
        const auto it = Answers.find({tag, what});
        return it != Answers.end() ? it->second : 0;
    }
    void LockHost() override { Log.push_back("lock"); }
    void UnlockHost() override { Log.push_back("unlock"); }

    void SetVelocity(int64_t tag, float on, float off) {
        Answers[{tag, engine::vqVelocity}] = std::bit_cast<uint32_t>(on);
        Answers[{tag, engine::vqReleaseVelocity}] = std::bit_cast<uint32_t>(off);
    }
    void Clear() {
        Words.clear(), Requests.clear(), Edits.clear(), Hints.clear(), EndedVoices.clear(), Log.clear();
    }

    std::vector<int32_t> Words;
    std::vector<TRequest> Requests;
    std::vector<std::pair<int32_t, int32_t>> Edits;
    std::vector<std::u16string> Hints;
    std::vector<int64_t> EndedVoices;
    std::vector<std::string> Log;
    std::map<std::pair<int64_t, int32_t>, intptr_t> Answers;
};

class TEngineTest : public ::testing::Test {
protected:
    // Builds an engine the way an instance does, on channel index 0 and port 0.
    void SetUp() override {
        Instruments = InstrumentLines(129);
        Engine.InitSettings(0);
        View.SetActions(&Engine);
        Engine.AttachView(View);
        Engine.AttachNameLists(Instruments, Drums);
        Engine.InitParamValuesFromKnobs();
        Engine.SetMidiChannel(0);
        Engine.UpdatePage();
        Engine.ResendAll();
        Engine.SetDefaultPageNames();
        Host.Clear();
    }

    static std::vector<std::u16string> InstrumentLines(int n) {
        std::vector<std::u16string> lines;
        for (int i = 0; i < n; ++i) lines.push_back(u"Program " + std::u16string(1, char16_t('A' + i % 26)));
        return lines;
    }

    // Configures controller c as the settings dialog would, then activates it.
    void Configure(int c, int32_t type, int32_t number, int32_t min, int32_t max, int32_t channel = -1,
                   bool activate = true, std::u16string name = u"Ctrl", std::u16string shortName = u"C") {
        model::TMIDICtrl& r = Engine.Ctrls[c];
        r.CtrlType = type;
        r.Number = number | (activate ? 0 : model::CtrlDeactivatedBit);
        r.Min = min;
        r.Max = max;
        r.Channel = channel;
        r.Name = std::move(name);
        r.ShortName = std::move(shortName);
        Engine.UpdateKnob(c);
    }

    // Sets a controller's value as the host does (parameter c + 1).
    std::vector<int32_t> Turn(int c, int32_t value, int32_t flags = engine::ppSet) {
        Host.Clear();
        Engine.ProcessParameter(c + 1, value, flags);
        return Host.Words;
    }

    TRecordingHost Host;
    TRecordingView View;
    std::vector<std::u16string> Instruments;
    std::vector<std::u16string> Drums;
    engine::TMidiEngine Engine{Host};
};

} // namespace quillon::test
