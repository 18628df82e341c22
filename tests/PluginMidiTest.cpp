// The MIDI engine as a host reaches it: parameters, voices, events, names and the plugin
// messages that act on the engine, through the operation table. Controllers are prepared
// with a state chunk, the host's own way of configuring an instance.
#include "engine/StateChunk.h"
#include "platform/TextCodec.h"
#include "tests/PluginFixture.h"

namespace quillon::test {
namespace {

using W = std::vector<int32_t>;

// Shared by the tests below: one helper prepares an instance from controller records, the other
// picks out the values of one kind of host request.
class PluginMidi : public TPluginTest {
protected:
    // An instance on channel index 0, port 0, with these controllers (index, record).
    host::TPluginInstance& Configured(std::vector<std::pair<int, engine::TMIDICtrl>> ctrls,
                                      bool sendPanVolPitch = false) {
        host::TPluginInstance& plug = NewInstance();
        engine::TStateRecord s;
        s.PageNames.fill(std::u16string(1, u'P'));
        s.SendPanVolPitch = sendPanVolPitch;
        // Controllers not listed keep the default record, which the cases below treat as
        // unassigned.
        for (auto& [c, r] : ctrls) s.Ctrls[c] = r;
        plug.LoadState(engine::SaveStateChunk(s));
        // Drops whatever creating the instance and loading its state sent, so a test sees just the
        // events it causes.
        Host->ClearEvents();
        return plug;
    }
    // Values come in the order the requests were sent; the result is empty when none has this id.
    std::vector<int32_t> RequestsOf(int32_t id) const {
        std::vector<int32_t> values;
        for (const host::THostEvent& e : Host->EventsOf(host::THostEventKind::Request))
            if (e.Id == id) values.push_back(static_cast<int32_t>(e.Value));
        return values;
    }
};

// Parameter 0 is the patch and parameter c + 1 is controller c, so the controllers at 0, 1 and 4
// answer as parameters 1, 2 and 5. A channel of -1 follows the instance's channel, while 3 in the
// last record gives status 0xB3.
TEST_F(PluginMidi, HostParametersSendTheirControllers) {
    host::TPluginInstance& plug = Configured({{0, {7, 0, 0, 127, -1, u"Volume", u"Vol", false}},
                                              {1, {300, 2, 0, 16383, -1, u"Env", u"", false}},
                                              {4, {1, 0, 10, 20, 3, u"Mod", u"Mod", false}}});
    struct TCase {
        int32_t Index, Value, Flags, Answer;
        W Words;
    };
    // On the fixed scale 65536 is the full range: 32768 of 0 to 127 is 63.5, rounded to 64, and
    // for 10 to 20 the ends give 10 and 20. Controller 300 is sent as a 14-bit pair, 2 * 128 + 44,
    // and its value 1000 as 7 * 128 + 104. Patches count from 1, so 128 sends program 127, and the
    // negative index -7 acts on the patch too.
    const TCase cases[] = {
        {1, 100, QPP_Set, 100, {Word(0xB0, 7, 100)}},
        {1, 32768, QPP_Set | QPP_FixedScale, 64, {Word(0xB0, 7, 64)}},
        {1, 65536, QPP_Set | QPP_FixedScale, 127, {Word(0xB0, 7, 127)}},
        {1, 0, QPP_Get, 127, {}},
        {2, 1000, QPP_Set, 1000, {Word(0xB0, 99, 2), Word(0xB0, 98, 44), Word(0xB0, 6, 7), Word(0xB0, 38, 104)}},
        {5, 65536, QPP_Set | QPP_FixedScale, 20, {Word(0xB3, 1, 20)}},
        {5, 0, QPP_Set | QPP_FixedScale, 10, {Word(0xB3, 1, 10)}},
        {0, 65536, QPP_Set | QPP_FixedScale, 128, {Word(0xC0, 127)}},
        {0, 0, QPP_Set, 0, {}}, // no patch: no program change
        {-7, 5, QPP_Set, 5, {Word(0xC0, 4)}},
        {73, 99, QPP_Set, 99, {}},
        {1000, -3, QPP_Set, -3, {}},
        {3, 50, QPP_Set, 50, {}}, // unassigned
    };
    // All cases share one instance and their order matters: the QPP_Get case expects the 127 set
    // just before it. Events are cleared each time so that words don't carry over.
    for (const TCase& t : cases) {
        Host->ClearEvents();
        EXPECT_EQ(plug.ProcessParameter(t.Index, t.Value, t.Flags), t.Answer) << t.Index << " " << t.Value;
        EXPECT_EQ(Midi(), t.Words) << t.Index << " " << t.Value;
    }
    Host->ClearEvents();
    plug.ProcessParameter(1, 90, QPP_Set | QPP_Show);
    const std::vector<host::THostEvent> hints = Host->EventsOf(host::THostEventKind::Hint);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].Text, "CC #7 set to 90");
}

TEST_F(PluginMidi, DeactivatedControllersWakeOnlyWithoutTheNoReactivationFlag) {
    host::TPluginInstance& plug =
        Configured({{0, {7 | engine::CtrlDeactivatedBit, 0, 0, 127, -1, u"Volume", u"Vol", false}}});
    // The value is still answered although the controller stays asleep and sends nothing.
    EXPECT_EQ(plug.ProcessParameter(1, 10, QPP_Set | QPP_NoReactivate), 10);
    EXPECT_EQ(Midi(), W{});
    plug.ProcessParameter(1, 11, QPP_Set | QPP_Update);
    EXPECT_EQ(Midi(), (W{Word(0xB0, 7, 11)}));
    // Now active: the state saves it without the top bit.
    const std::vector<uint8_t> saved = plug.SaveState();
    // The controller's number is stored low byte first from offset 323, so its top bit falls in
    // byte 326. A controller that was still deactivated would leave that byte nonzero.
    EXPECT_EQ(saved[323], 7);
    EXPECT_EQ(saved[326], 0);
}

TEST_F(PluginMidi, VoicesAndHostEvents) {
    host::TPluginInstance& plug = Configured({}, /*sendPanVolPitch*/ true);
    Host->SetVoiceAnswer(1, {0.78125f, 0.5f, 0});
    void* v = plug.StartVoice(0, 1);
    plug.ReleaseVoice(v);
    plug.FreeVoice(v);
    // Velocities are fractions of 128: 0.78125 gives 100 (0x64) for the note on and 0.5 gives 64
    // (0x40) for the note off. Freeing the voice adds no further MIDI word.
    EXPECT_EQ(Midi(), (W{Word(0x90, 0x3C, 0x64), Word(0x80, 0x3C, 0x40)}));
    const std::vector<host::THostEvent> ended = Host->EventsOf(host::THostEventKind::EndVoice);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].Tag, 1);
    EXPECT_EQ(ended[0].Id, -1);

    struct TCase {
        int32_t Event, Value;
        W Words;
    };
    // Event 4 is pitch in cents, sent as a 14-bit bend with the low seven bits first: -1200 gives
    // 0, 0 gives the centre 8192 (0, 0x40) and 1200 the top, 16383. Events 2 and 3 become
    // controllers 10 and 7; events 5 and -1 send nothing, yet still answer 0.
    for (const TCase& t : {TCase{4, -1200, {Word(0xE0, 0, 0)}}, TCase{4, 1200, {Word(0xE0, 0x7F, 0x7F)}},
                           TCase{4, 0, {Word(0xE0, 0, 0x40)}}, TCase{2, 30, {Word(0xB0, 10, 30)}},
                           TCase{3, 90, {Word(0xB0, 7, 90)}}, TCase{5, 1, {}}, TCase{-1, 1, {}}}) {
        Host->ClearEvents();
        EXPECT_EQ(plug.HandleEvent(t.Event, t.Value), 0);
        EXPECT_EQ(Midi(), t.Words) << t.Event << " " << t.Value;
    }
}

TEST_F(PluginMidi, MessagesThatActOnTheEngine) {
    // This controller plays notes: its value is the note and its number the velocity, so setting
    // 60 concerns note 60 at velocity 100.
    host::TPluginInstance& plug = Configured({{0, {100, 4, 0, 127, -1, u"Drum", u"Drum", false}}});
    plug.ProcessParameter(1, 60, QPP_Set);
    Host->ClearEvents();
    // 12: hold controller notes, then resend; the note stays until the hold ends.
    plug.HandleMessage(12, 0, 1);
    EXPECT_EQ(Midi(), W{});
    plug.HandleMessage(12, 0, 0);
    EXPECT_EQ(Midi(), (W{Word(0x80, 60, 100)}));

    // 16: channel 9 (MIDI channel 10) changes the note names; the same channel again does
    // nothing; the port moves every word.
    Host->ClearEvents();
    plug.HandleMessage(16, 0, 9);
    plug.HandleMessage(16, 0, 9);
    // Two messages but one request, because the repeated channel changes nothing.
    EXPECT_EQ(RequestsOf(QHM_ParamsChanged), std::vector<int32_t>{2});
    EXPECT_TRUE(plug.GetItemName(QIN_NoteName, 36).has_value());
    // Index 1 selects the port and index 0 the channel; the port ends up in the top byte of each
    // word.
    plug.HandleMessage(16, 1, 4);
    plug.HandleMessage(16, 0, 1000); // beyond the selector: the last channel
    Host->ClearEvents();
    plug.HandleMessage(2, 0, 0); // 2: resend all
    // The channel 1000 was held to index 15, giving 0x9F and 0x8F. With no hold in force, the
    // resent note is ended at once.
    EXPECT_EQ(Midi(), (W{Word(0x9F, 60, 100, 4), Word(0x8F, 60, 100, 4)}));
    EXPECT_EQ(RequestsOf(QHM_ParamsChanged), std::vector<int32_t>{});
}

TEST_F(PluginMidi, NamesComeOutInWindows1252CutToTheBuffer) {
    // Six characters and 400 more overflow the name buffer, so the cut is tested along with the
    // encoding. The euro sign shows that this is not Latin-1: it becomes the single byte 0x80.
    const std::u16string longName = std::u16string(u"\u00C9t\u00E9 \u20AC ").append(400, u'x');
    host::TPluginInstance& plug = Configured({{2, {1, 0, 0, 127, -1, u"Long", longName, false}}});
    const std::optional<std::string> cut = plug.GetItemName(QIN_ParamName, 3);
    ASSERT_TRUE(cut.has_value());
    // One byte of the capacity is kept for the terminating zero.
    EXPECT_EQ(cut->size(), QItemNameCapacity - 1u);
    EXPECT_EQ(cut->substr(0, 6), "\xC9t\xE9 \x80 ");
    // Parameter 5 has no controller here, so its name is made up from its index.
    EXPECT_EQ(plug.ParamName(5), "Unnamed parameter 5");
    EXPECT_EQ(plug.GetItemName(QIN_ValueText, 0, 1), "Acoustic Grand Piano");
    EXPECT_EQ(plug.GetItemName(QIN_ValueText, 0, 0), "(none)");
    EXPECT_EQ(plug.GetItemName(QIN_ValueText, 0, 128), "Gunshot");
    // Patch values run from 0, meaning none, to 128; a value past the end has no text instead of
    // being clamped.
    EXPECT_FALSE(plug.GetItemName(QIN_ValueText, 0, 129).has_value());
    EXPECT_FALSE(plug.GetItemName(QIN_ValueText, 1, 1).has_value());
    EXPECT_FALSE(plug.GetItemName(QIN_NoteName, 36).has_value()); // not on MIDI channel 10
    plug.HandleMessage(16, 0, 9);
    EXPECT_EQ(plug.GetItemName(QIN_NoteName, 36), "Bass Drum 1");
    // The drum names cover notes 27 to 87, so 26 and 88 test both sides of the range.
    EXPECT_EQ(plug.GetItemName(QIN_NoteName, 27), "High Q");
    EXPECT_EQ(plug.GetItemName(QIN_NoteName, 87), "Open Surdo");
    EXPECT_FALSE(plug.GetItemName(QIN_NoteName, 26).has_value());
    EXPECT_FALSE(plug.GetItemName(QIN_NoteName, 88).has_value());
    EXPECT_FALSE(plug.GetItemName(7, 1).has_value());
}

} // namespace
} // namespace quillon::test
