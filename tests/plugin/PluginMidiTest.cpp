// What the binary interface adds to the engine, seen by a host: words handed over with the
// instance's tag and sign-extended to pointer size, values and answers through the table,
// the host's voice answers read from the low 32 bits, names in Windows-1252 cut to the
// buffer, plugin messages routed to the engine, and no exception crossing the table in
// either direction. (The engine's own tables are tested on the engine.) Controllers are
// prepared with a state chunk, the host's own way of configuring an instance.
#include <cstring>
#include <stdexcept>

#include "model/StateChunk.h"
#include "platform/system/TextCodec.h"
#include "tests/plugin/PluginFixture.h"

namespace quillon::test {
namespace {

using W = std::vector<int32_t>;
using host::THostEvent;
using host::THostEventKind;

class PluginMidi : public TPluginTest {
protected:
    // An instance with these controllers (index, record) and settings.
    host::TPluginInstance& Configured(std::vector<std::pair<int, model::TMIDICtrl>> ctrls,
                                      model::TSettings settings = {}, int64_t tag = 1) {
        host::TPluginInstance& plug = NewInstance(tag);
        model::TStateRecord s = DefaultRecord();
        s.Settings = settings;
        for (auto& [c, r] : ctrls) s.Ctrls[c] = r;
        plug.LoadState(model::SaveStateChunk(s));
        Host->ClearEvents();
        return plug;
    }
    std::vector<int32_t> RequestsOf(int32_t id) const {
        std::vector<int32_t> values;
        for (const THostEvent& e : Host->EventsOf(THostEventKind::Request))
            if (e.Id == id) values.push_back(static_cast<int32_t>(e.Value));
        return values;
    }
};

TEST_F(PluginMidi, WordsCarryTheTagAndAreSignExtendedToPointerSize) {
    model::TSettings settings;
    settings.PortNumber = 200; // bit 31 of the word is set
    const int64_t tag = 0x1234567890LL;
    host::TPluginInstance& plug = Configured({{0, {7, 0, 0, 127, -1, u"Volume", u"Vol", false}}}, settings, tag);
    EXPECT_EQ(plug.ProcessParameter(1, 100, QPP_Set), 100);
    const std::vector<THostEvent> midi = Host->EventsOf(THostEventKind::Midi);
    ASSERT_EQ(midi.size(), 1u);
    EXPECT_EQ(midi[0].Tag, tag);
    EXPECT_EQ(midi[0].Value, intptr_t{Word(0xB0, 7, 100, 200)});
    EXPECT_LT(midi[0].Value, 0);
}

TEST_F(PluginMidi, ParametersAnswerThroughTheTableAndHintInUtf8) {
    host::TPluginInstance& plug = Configured({{0, {7, 0, 0, 127, -1, u"Volume", u"Vol", false}}});
    // The mapped value comes back as the answer; indexes outside the table answer the value.
    EXPECT_EQ(plug.ProcessParameter(1, 32768, QPP_Set | QPP_FixedScale), 64);
    EXPECT_EQ(plug.ProcessParameter(1, 0, QPP_Get), 64);
    EXPECT_EQ(plug.ProcessParameter(73, -3, QPP_Set), -3);
    EXPECT_EQ(Midi(), W{Word(0xB0, 7, 64)});
    Host->ClearEvents();
    plug.ProcessParameter(1, 90, QPP_Set | QPP_Show);
    const std::vector<THostEvent> hints = Host->EventsOf(THostEventKind::Hint);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].Text, "CC #7 set to 90");
    EXPECT_EQ(hints[0].Tag, 1);
}

TEST_F(PluginMidi, VoicesReadTheHostsAnswersAndEndThemWithMinusOne) {
    host::TPluginInstance& plug = Configured({});
    // Velocities are IEEE singles in the low 32 bits of QueryVoice's answer; the colour is
    // the note's channel when colours choose channels.
    Host->SetVoiceAnswer(77, {0.78125f, 0.5f, 3});
    void* v = plug.StartVoice(0, 77);
    ASSERT_NE(v, nullptr);
    plug.ReleaseVoice(v);
    plug.FreeVoice(v);
    EXPECT_EQ(Midi(), (W{Word(0x90, 0x3C, 0x64), Word(0x80, 0x3C, 0x40)}));
    const std::vector<THostEvent> ended = Host->EventsOf(THostEventKind::EndVoice);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].Tag, 77);
    EXPECT_EQ(ended[0].Id, -1);
    EXPECT_EQ(plug.HandleEvent(4, 1200), 0); // events answer 0 (pan/vol/pitch sending is off)
    EXPECT_EQ(plug.VoiceEvent(v, 1, 2), 0);
}

TEST_F(PluginMidi, MessagesThatActOnTheEngine) {
    host::TPluginInstance& plug = Configured({{0, {100, 4, 0, 127, -1, u"Drum", u"Drum", false}}});
    plug.ProcessParameter(1, 60, QPP_Set);
    Host->ClearEvents();
    // 12: hold controller notes, then resend; the note stays until the hold ends.
    EXPECT_EQ(plug.HandleMessage(12, 0, 1), 0);
    EXPECT_EQ(Midi(), W{});
    plug.HandleMessage(12, 0, 0);
    EXPECT_EQ(Midi(), (W{Word(0x80, 60, 100)}));

    // 16: channel 9 (MIDI channel 10) changes the note names; the same channel again does
    // nothing; values beyond the selectors take their last entry, also beyond 32 bits.
    Host->ClearEvents();
    plug.HandleMessage(16, 0, 9);
    plug.HandleMessage(16, 0, 9);
    EXPECT_EQ(RequestsOf(QHM_ParamsChanged), std::vector<int32_t>{2});
    EXPECT_TRUE(plug.GetItemName(QIN_NoteName, 36).has_value());
    plug.HandleMessage(16, 1, intptr_t{1} << 40);
    plug.HandleMessage(16, 0, 1000);
    plug.HandleMessage(16, 7, 3); // another index: nothing
    plug.ProcessParameter(1, 61, QPP_Set);
    Host->ClearEvents();
    plug.HandleMessage(2, 0, 0); // 2: resend all
    EXPECT_EQ(Midi(), (W{Word(0x8F, 61, 100, 255)}));
    EXPECT_EQ(RequestsOf(QHM_ParamsChanged), std::vector<int32_t>{});
}

TEST_F(PluginMidi, NamesComeOutInWindows1252CutToTheBuffer) {
    const std::u16string longName = std::u16string(u"\u00C9t\u00E9 \u20AC ").append(400, u'x');
    host::TPluginInstance& plug = Configured({{2, {1, 0, 0, 127, -1, u"Long", longName, false}},
                                              {3, {2, 0, 0, 127, -1, u"Band", u"ZZ Top", false}},
                                              {4, {3, 0, 0, 127, -1, u"Z", std::u16string(300, u'Z'), false}}});
    // The plugin writes the text and its zero, nothing after it, never past 256 bytes.
    char buffer[QItemNameCapacity + 16];
    std::memset(buffer, 0x7E, sizeof buffer);
    plug.Raw()->Vtbl->GetItemName(plug.Raw(), QIN_ParamName, 3, 0, buffer);
    EXPECT_EQ(std::string(buffer, 7), std::string("\xC9t\xE9 \x80 x", 7));
    EXPECT_EQ(buffer[QItemNameCapacity - 1], '\0');
    for (size_t i = QItemNameCapacity; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], 0x7E) << i;
    // Texts that look like any canary a host may fill the buffer with read back as they are.
    EXPECT_EQ(plug.ParamName(4), "ZZ Top");
    EXPECT_EQ(plug.ParamName(5), std::string(QItemNameCapacity - 1, 'Z'));
    EXPECT_EQ(plug.ParamName(6), "Unnamed parameter 6");
    EXPECT_EQ(plug.GetItemName(QIN_ValueText, 0, 1), "Acoustic Grand Piano");
    EXPECT_FALSE(plug.GetItemName(QIN_ValueText, 0, 129).has_value());
    EXPECT_FALSE(plug.GetItemName(QIN_NoteName, 36).has_value()); // not on MIDI channel 10
    plug.HandleMessage(16, 0, 9);
    EXPECT_EQ(plug.GetItemName(QIN_NoteName, 36), "Bass Drum 1");
    EXPECT_FALSE(plug.GetItemName(7, 1).has_value());
}

// A host callback that throws (a C++ host may): the exception ends the plugin's call at the
// table and goes no further; the instance stays usable.
TEST_F(PluginMidi, AHostCallbackThatThrowsStopsAtTheBoundary) {
    host::TPluginInstance& plug = Configured({{0, {7, 0, 0, 127, -1, u"Volume", u"Vol", false}},
                                              {1, {74, 0, 0, 127, -1, u"Cutoff", u"Cut", false}}});
    Host->OnEvent = [](const THostEvent& e) {
        if (e.Kind == THostEventKind::Midi || e.Kind == THostEventKind::Hint) throw std::runtime_error("host");
    };
    EXPECT_NO_THROW(EXPECT_EQ(plug.ProcessParameter(1, 100, QPP_Set | QPP_Show), 100));
    EXPECT_NO_THROW(EXPECT_EQ(plug.HandleMessage(2, 0, 0), 0));
    EXPECT_NO_THROW(EXPECT_EQ(plug.StartVoice(0, 5), nullptr));
    EXPECT_NO_THROW(plug.LoadState(plug.SaveState()));
    Host->OnEvent = nullptr;
    Host->ClearEvents();
    EXPECT_EQ(plug.ProcessParameter(2, 5, QPP_Set), 5);
    EXPECT_EQ(Midi(), W{Word(0xB0, 74, 5)});

    // A host that throws while an instance is made gets no instance, and nothing leaks.
    Host->OnEvent = [](const THostEvent& e) {
        if (e.Kind == THostEventKind::Request && e.Id == QHM_EndCreate) throw std::runtime_error("host");
    };
    EXPECT_EQ(host::TPluginInstance::Create(*Library, *Host, 9), nullptr);
    Host->OnEvent = nullptr;
    EXPECT_NE(host::TPluginInstance::Create(*Library, *Host, 10), nullptr);
}

} // namespace
} // namespace quillon::test
