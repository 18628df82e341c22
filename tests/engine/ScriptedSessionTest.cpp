// A whole session on the engine as a user and a host would run it, compared word by word
// with a golden stream that was checked by hand (tests/golden/scripted-session.txt: one
// line per step, then the words it sent as bytes, port first).
#include <fstream>
#include <sstream>

#include "tests/engine/EngineFixture.h"

namespace quillon::test {
namespace {

using editor::TCtrlDialogFields;
using editor::TNotify;

// Puts the top byte, the port, first and then the other three from the lowest up, which is the
// order a MIDI message is read in: 0x01404AB0 becomes "01:B0 4A 40". The unsigned cast keeps a
// port of 128 or more from shifting down as a negative number.
std::string Hex(int32_t w) {
    char text[16];
    const auto u = static_cast<uint32_t>(w);
    std::snprintf(text, sizeof text, "%02X:%02X %02X %02X", u >> 24, u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF);
    return text;
}

class ScriptedSession : public TEngineTest {
protected:
    // Call it before the actions it describes: it first writes out the words gathered under the
    // previous step, then takes the new heading.
    void Step(const std::string& what) {
        Flush();
        FStep = what;
    }
    void Flush() {
        // Words sent before the first step are neither written nor cleared here, so they would
        // appear under the first heading.
        if (FStep.empty()) return;
        FOut << "# " << FStep << "\n";
        for (int32_t w : Host.Words) FOut << Hex(w) << "\n";
        Host.Clear();
    }
    // Call it once, at the end. The last step has no successor to flush it, and the heading stays
    // set, so a second call would write that heading again.
    std::string Transcript() {
        Flush();
        return FOut.str();
    }

private:
    std::ostringstream FOut;
    std::string FStep;
};

TEST_F(ScriptedSession, MatchesTheCheckedGolden) {
    auto dialog = [](const char16_t* type, const char16_t* number, const char16_t* min, const char16_t* max,
                     int channel) {
        TCtrlDialogFields f;
        // Takes a single digit only: u"2" gives 2.
        f.TypeIndex = type[0] - u'0';
        f.NumberText = number;
        f.MinText = min;
        f.MaxText = max;
        f.ChannelSelector = channel;
        f.FullName = u"Full";
        f.ShortName = u"Short";
        return f;
    };
    Host.SetVelocity(1, 0.78125f, 0.5f);
    Host.SetVelocity(2, 1.0f, 0.25f);

    Step("configure slot 1 as CC 74 and slot 2 as 14-bit NRPN 300");
    // Slots count from 0 here but from 1 in KnobChanged, so slot 1 is index 0 now and knob 1
    // below.
    Engine.ApplyCtrlSettings(0, dialog(u"0", u"74", u"0", u"127", 0));
    Engine.ApplyCtrlSettings(1, dialog(u"2", u"300", u"0", u"16383", 0));
    Step("configure slot 3 as a note knob (velocity 90) on channel 4");
    Engine.ApplyCtrlSettings(2, dialog(u"4", u"90", u"0", u"127", 4));
    Step("turn slot 1 to 64 (activates it first, sending its stored 0)");
    Engine.KnobChanged(1, 64);
    Step("turn slot 2 to 1000");
    Engine.KnobChanged(2, 1000);
    Step("turn slot 3 to 60, then 62");
    Engine.KnobChanged(3, 60);
    Engine.KnobChanged(3, 62);
    Step("host automates parameter 1 to 32768 on the fixed scale");
    Engine.ProcessParameter(1, 32768, engine::ppSet | engine::ppFixedScale);
    Step("play middle C, release it");
    engine::TVoiceRec* c4 = Engine.StartVoice(0, 1);
    Engine.ReleaseVoice(c4);
    Engine.FreeVoice(c4);
    Step("start E4, change channel to 3 and port to 2, release E4");
    // Pitch is in cents from middle C, so 400 is four semitones up, E4. The voice stays held
    // through the channel and port changes, so the golden also fixes where its release goes.
    engine::TVoiceRec* e4 = Engine.StartVoice(400, 2);
    View.SetChannelSelector(3, TNotify::Yes);
    Engine.ChannelReleased();
    View.SetPortSelector(2, TNotify::Yes);
    Engine.BankOrPortReleased(1, -1);
    Engine.ReleaseVoice(e4);
    Engine.FreeVoice(e4);
    Step("switch pan/vol/pitch on, bend up 600 cents");
    Engine.OptionBoxClicked(editor::TOptionBox::SendPanVolPitch, true, false);
    Engine.HandleEvent(engine::evPitchCents, 600, 0);
    Step("reset");
    Engine.ResetClicked();

    const std::string golden = std::string(QUILLON_SOURCE_DIR) + "/tests/golden/scripted-session.txt";
    const std::string transcript = Transcript();
    // The temporary stream closes at the end of this statement, so the read below sees the
    // complete new file and an updating run compares the transcript with itself.
    if (std::getenv("QUILLON_UPDATE_GOLDENS")) std::ofstream(golden) << transcript;
    std::ifstream in(golden);
    std::stringstream expected;
    // A golden that cannot be opened leaves the expected text empty, and the comparison fails.
    expected << in.rdbuf();
    EXPECT_EQ(transcript, expected.str());
}

} // namespace
} // namespace quillon::test
