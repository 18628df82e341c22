// The MIDI engine: controller output, notes and voices, host parameters and the editor's
// handlers, byte for byte.
#include "tests/engine/EngineFixture.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <random>

#include "platform/system/TextCodec.h"

namespace quillon::test {
namespace {

using editor::TCtrlDialogFields;
using editor::TMouseButton;
using editor::TNotify;
using model::TMIDICtrl;
using W = std::vector<int32_t>;

// Runs each test against a fresh engine whose host and view record what it sends. Most tests set
// up a controller record with Configure, set a value with Turn or an engine handler, then compare
// the recorded words, which carry status in the low byte, two data bytes above it and the port on
// top. Parameter 0 is the patch and parameter c + 1 belongs to controller c, so the two indexes
// differ by one throughout. Setup sends words too, so a test clears the host before the step it
// measures.
class MidiEngine : public TEngineTest {};

// --- Controller values to MIDI ---------------------------------------------------------

TEST_F(MidiEngine, EveryControllerTypeSendsItsSequence) {
    // Channel -1 leaves the controller on the engine's own channel, index 0 here; any other value
    // replaces it in the status byte, so 2 turns 0xD0 into 0xD2.
    struct TCase {
        const char* What;
        int32_t Type, Number, Min, Max, Channel, Value;
        W Expected;
    };
    // A Max above 127 selects the two-part form, high seven bits first. NRPN 300 is 2 x 128 + 44,
    // hence 2 and 0x2C; its value 1000 is 7 x 128 + 104, hence 7 and 0x68. For 14-bit CC 1 the low
    // bits go to controller 1 + 32 = 0x21.
    const TCase cases[] = {
        {"7-bit CC", 0, 7, 0, 127, -1, 100, {Word(0xB0, 7, 100)}},
        {"14-bit CC", 0, 1, 0, 16383, -1, 8192, {Word(0xB0, 1, 0x40), Word(0xB0, 0x21, 0)}},
        {"clamped to Max", 0, 7, 0, 127, -1, 200, {Word(0xB0, 7, 127)}},
        {"clamped to Min", 0, 7, 10, 127, -1, -5, {Word(0xB0, 7, 10)}},
        {"RPN 7-bit", 1, 0, 0, 127, -1, 12, {Word(0xB0, 0x65, 0), Word(0xB0, 0x64, 0), Word(0xB0, 6, 12)}},
        {"NRPN 14-bit", 2, 300, 0, 16383, -1, 1000,
         {Word(0xB0, 0x63, 2), Word(0xB0, 0x62, 0x2C), Word(0xB0, 6, 7), Word(0xB0, 0x26, 0x68)}},
        {"aftertouch with channel override", 3, 0, 0, 127, 2, 50, {Word(0xD2, 50)}},
        {"CC with channel override", 0, 74, 0, 127, 15, 3, {Word(0xBF, 74, 3)}},
    };
    for (const TCase& t : cases) {
        // The same controller is reconfigured for each row. Turn clears the host before it sets
        // the value, so words caused by Configure don't reach the comparison.
        Configure(4, t.Type, t.Number, t.Min, t.Max, t.Channel);
        EXPECT_EQ(Turn(4, t.Value), t.Expected) << t.What;
    }
}

// For a note controller the number is the velocity (100 = 0x64) and the value is the note. A new
// note first ends the sounding one, an equal value sends nothing, and the range's lowest value
// means rest: it ends the note without starting another.
TEST_F(MidiEngine, NoteKnobRestsAtTheLowestValue) {
    Configure(0, model::ctNote, 100, 0, 127);
    EXPECT_EQ(Turn(0, 60), (W{Word(0x90, 0x3C, 0x64)}));
    EXPECT_EQ(Turn(0, 62), (W{Word(0x80, 0x3C, 0x64), Word(0x90, 0x3E, 0x64)}));
    EXPECT_EQ(Turn(0, 62), W{});
    EXPECT_EQ(Turn(0, 0), (W{Word(0x80, 0x3E, 0x64)}));
    EXPECT_EQ(Turn(0, 0), W{});
}

TEST_F(MidiEngine, DeactivatedAndUnassignedControllersStoreButSendNothing) {
    Configure(3, 0, 7, 0, 127, -1, /*activate*/ false);
    // ppNoReactivate keeps the controller deactivated while its value is stored; a plain host edit
    // would wake it and send, as HostSettingReactivatesUnlessTold shows.
    EXPECT_EQ(Turn(3, 99, engine::ppSet | engine::ppNoReactivate), W{});
    EXPECT_EQ(Engine.ParamValues[4], 99);
    EXPECT_TRUE(Engine.Ctrls[3].IsDeactivated());
    // Controller 8 was never configured, so it is still unassigned; its value lands in parameter 9
    // all the same.
    EXPECT_EQ(Turn(8, 5), W{});
    EXPECT_EQ(Engine.ParamValues[9], 5);
}

// Gathers words from the different senders, namely the resend, a pitch event, a note controller
// and a voice, and checks that the top byte and the low nibble are right in each. The values are
// written straight into ParamValues so that ResendAll has something to send for every configured
// controller.
TEST_F(MidiEngine, PortAndChannelAreInEveryWord) {
    Engine.SetPortNumber(3);
    Engine.SetMidiChannel(5);
    Engine.SetOptions(true, false);
    Engine.SetBank(1, -1);
    Engine.ParamValues[0] = 4;
    Configure(0, 2, 300, 0, 16383);
    Configure(1, model::ctNote, 90, 0, 127);
    Engine.ParamValues[1] = 1000;
    Engine.ParamValues[2] = 64;
    Host.Clear();
    Engine.ResendAll();
    Engine.HandleEvent(engine::evPitchCents, 600, 0);
    Host.SetVelocity(1, 0.5f, 0.5f);
    Engine.ReleaseVoice(Engine.StartVoice(0, 1));
    // Guards the loop below, which would pass without checking anything if no words had been sent.
    ASSERT_GT(Host.Words.size(), 10u);
    for (int32_t w : Host.Words) {
        // The word is signed, so it is made unsigned before the shift; otherwise a port of 128 or
        // more would bring sign bits down with it.
        EXPECT_EQ((static_cast<uint32_t>(w) >> 24), 3u);
        EXPECT_EQ(w & 0x0F, 5);
    }
}

// LastNotes holds the note each controller has sounding, or -1 for none. Both changes of the hold
// setting act at once: switching it on leaves note 60 alone, switching it off ends the note and
// puts the entry back to -1.
TEST_F(MidiEngine, HeldControllerNotesSurviveResendOnlyWhileHeld) {
    Configure(2, model::ctNote, 100, 0, 127);
    Turn(2, 60);
    Host.Clear();
    Engine.SetHoldCtrlNotes(1);
    // The value is sent again (unchanged note: nothing), and the note stays on.
    EXPECT_EQ(Host.Words, W{});
    EXPECT_EQ(Engine.LastNotes[2], 60);
    Engine.SetHoldCtrlNotes(0);
    EXPECT_EQ(Host.Words, (W{Word(0x80, 60, 100)}));
    EXPECT_EQ(Engine.LastNotes[2], -1);
}

TEST_F(MidiEngine, ReleasingANoteOfAControllerMadeUnassignedStaysValid) {
    Configure(2, model::ctNote, 100, 0, 127, 4);
    Turn(2, 61);
    // The number is changed in the record itself, so the engine gets no chance to end the note
    // first. The release can still use the record's channel 4, giving 0x84, but the velocity was
    // the number, so 0 takes its place.
    Engine.Ctrls[2].Number = -1;
    Host.Clear();
    Engine.ReleaseCtrlNotes();
    EXPECT_EQ(Host.Words, (W{Word(0x84, 61, 0)}));
    // A deactivated controller's note is released with its velocity, without the top bit.
    Configure(3, model::ctNote, 100, 0, 127);
    Turn(3, 62);
    // DeactivateAll sets a bit in the number and leaves the note sounding; if it ended the note,
    // ReleaseCtrlNotes would have nothing to send below. The velocity has to be taken with that
    // bit masked off, which gives 100 again.
    Engine.DeactivateAll();
    Host.Clear();
    Engine.ReleaseCtrlNotes();
    EXPECT_EQ(Host.Words, (W{Word(0x80, 62, 100)}));
}

TEST_F(MidiEngine, ValuesFromDamagedSettingsNeverSpillIntoOtherBytes) {
    // Ranges no dialog can make, as a damaged project could hold them.
    Configure(0, 0, 200, -50, 1 << 24);
    for (int32_t v : {-100, 1 << 23, INT32_MAX}) {
        // The checks apply to however many words come out, none included. Each must stay a control
        // change on channel index 0 and port 0 with both data bytes within seven bits, even for
        // values far beyond what 14 bits can hold.
        for (int32_t w : Turn(0, v)) {
            EXPECT_EQ(w & 0xF0, 0xB0);
            EXPECT_LE((w >> 8) & 0xFF, 127);
            EXPECT_LE((w >> 16) & 0xFF, 127);
            EXPECT_EQ(static_cast<uint32_t>(w) >> 24, 0u);
        }
    }
    // Channel and port are clamped rather than masked: 300 becomes index 15 (masking would give
    // 12) and port -4 becomes 0, so the base is 15.
    Engine.SetMidiChannel(300);
    Engine.SetPortNumber(-4);
    EXPECT_EQ(Engine.MidiBase(), 15);
}

TEST_F(MidiEngine, NumbersOutsideTheirTypesRangeSendNothingForThatNumber) {
    // What damaged or foreign chunks can hold. Only 0-31 have a partner for the low bits.
    struct TCase {
        const char* What;
        int32_t Type, Number, Min, Max, Value;
        W Expected;
    };
    // Without a partner the range is still 14-bit, so the high seven bits go out alone: 129 gives
    // 1 and 8192 gives 64. With partner 63, 8193 gives 64 and then 1. RPN 16383 is 127 x 128 +
    // 127, the largest number two data bytes can carry.
    const TCase cases[] = {
        {"14-bit CC 100: no partner 132 (clamped, CC 127 Poly On)", 0, 100, 0, 16383, 129, {Word(0xB0, 100, 1)}},
        {"14-bit CC 95: no partner 127", 0, 95, 0, 16383, 8192, {Word(0xB0, 95, 64)}},
        {"14-bit CC 31 keeps its partner 63", 0, 31, 0, 16383, 8193, {Word(0xB0, 31, 64), Word(0xB0, 63, 1)}},
        {"CC 200", 0, 200, 0, 127, 5, {}},
        {"CC 128, 14-bit", 0, 128, 0, 16383, 5, {}},
        {"NRPN 16384", 2, 16384, 0, 127, 5, {}},
        {"RPN 16383 is the last", 1, 16383, 0, 127, 5, {Word(0xB0, 101, 127), Word(0xB0, 100, 127), Word(0xB0, 6, 5)}},
        {"note velocity 128", 4, 128, 0, 127, 60, {}},
        {"aftertouch has no number", 3, 99999, 0, 127, 60, {Word(0xD0, 60)}},
    };
    for (const TCase& t : cases) {
        Configure(4, t.Type, t.Number, t.Min, t.Max);
        EXPECT_EQ(Turn(4, t.Value), t.Expected) << t.What;
        // An unusable number silences the controller but stays in the state record as it was, so
        // saving the state again does not alter it.
        EXPECT_EQ(Engine.StateRecord().Ctrls[4].Number, t.Number) << t.What << ": the number is kept";
    }
    // A note sounding when its knob's velocity becomes one no note can have is released
    // with velocity 0, and no new note starts.
    Configure(5, model::ctNote, 100, 0, 127);
    Turn(5, 60);
    // Written into the record directly, which leaves note 60 in LastNotes; the next Turn has to
    // end a note whose velocity can no longer be read from the number.
    Engine.Ctrls[5].Number = 300;
    EXPECT_EQ(Turn(5, 62), (W{Word(0x80, 60, 0)}));
    EXPECT_EQ(Engine.LastNotes[5], -1);
    // Note 61 is entered by hand as sounding, to take the same bad velocity through
    // ReleaseCtrlNotes, a second route to the note-off.
    Engine.LastNotes[5] = 61;
    Host.Clear();
    Engine.ReleaseCtrlNotes();
    EXPECT_EQ(Host.Words, (W{Word(0x80, 61, 0)}));
}

// --- Notes and voices ------------------------------------------------------------------

TEST_F(MidiEngine, VoicesBecomeNotesWithRoundedPitchAndVelocity) {
    struct TCase {
        float Cents, Velocity, Release;
        W Expected;
    };
    // The note is (cents + 6000) / 100 and the velocity is the host's value x 128, each rounded
    // and then held within 0-127. So 0.78125 gives 100, 1.0 gives 128 and is cut to 127, and -7000
    // cents gives -10 and is raised to 0. Infinity ends at note 127.
    const TCase cases[] = {
        {0, 0.78125f, 0.5f, {Word(0x90, 0x3C, 0x64), Word(0x80, 0x3C, 0x40)}},
        {-6000, 1.0f, 0, {Word(0x90, 0, 127), Word(0x80, 0, 0)}},
        {7000, 0.0f, 2.0f, {Word(0x90, 127, 0), Word(0x80, 127, 127)}},
        {-7000, -1.0f, 0, {Word(0x90, 0, 0), Word(0x80, 0, 0)}},
        {50, 0.5f, 0.5f, {Word(0x90, 60, 64), Word(0x80, 60, 64)}},   // 60.5 rounds to even
        {150, 0.5f, 0.5f, {Word(0x90, 62, 64), Word(0x80, 62, 64)}},  // 61.5 rounds to even
        {1.0f / 0.0f, 0.5f, 0.5f, {Word(0x90, 127, 64), Word(0x80, 127, 64)}},
    };
    int64_t tag = 10;
    for (const TCase& t : cases) {
        Host.Clear();
        // The velocities are filed under the tag before the voice starts because the engine asks
        // the host for them by tag.
        Host.SetVelocity(tag, t.Velocity, t.Release);
        engine::TVoiceRec* v = Engine.StartVoice(t.Cents, tag);
        Engine.ReleaseVoice(v);
        Engine.FreeVoice(v);
        EXPECT_EQ(Host.Words, t.Expected) << t.Cents;
        // Release followed by free must report the tag to the host once, not once per call.
        EXPECT_EQ(Host.EndedVoices, std::vector<int64_t>{tag});
        ++tag;
    }
    EXPECT_TRUE(Engine.Voices.Empty());
}

// A host holding thousands of notes ends them in any order: each release sends its own
// note's off and ends its own voice; a handle already freed, and one that never was a
// voice, are ignored; freeing without a release sends nothing.
TEST_F(MidiEngine, ManyHeldVoicesEndInAnyOrder) {
    constexpr int count = 20000;
    std::vector<engine::TVoiceRec*> voices;
    // The pitch is chosen so that voice i plays note i % 128: for i = 0 it is -6000 cents, which
    // is note 0. No velocities are filed, so the host answers 0 and the note-offs below expect
    // velocity 0.
    for (int i = 0; i < count; ++i) voices.push_back(Engine.StartVoice(static_cast<float>((i % 128 - 60) * 100), i));
    ASSERT_EQ(Engine.Voices.Size(), static_cast<size_t>(count));
    ASSERT_EQ(Host.Words.size(), static_cast<size_t>(count));

    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    // The seed is fixed so that a failing order comes back on the next run; the checks themselves
    // hold for any order.
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    // Its address serves as a handle that belongs to no voice. An int cannot be read as a voice
    // record, so the engine has to recognise its voices by looking the handle up before it uses
    // what it points to.
    int notAStartedVoice = 0;
    for (size_t n = 0; n < order.size(); ++n) {
        const int i = order[n];
        engine::TVoiceRec* v = voices[static_cast<size_t>(i)];
        Host.Clear();
        if (n % 10 == 9) { // freed while sounding: no note off, no end
            Engine.FreeVoice(v);
            EXPECT_TRUE(Host.Words.empty()) << i;
        } else {
            Engine.ReleaseVoice(v);
            Engine.FreeVoice(v);
            ASSERT_EQ(Host.Words, (W{Word(0x80, i % 128, 0)})) << i;
            ASSERT_EQ(Host.EndedVoices, std::vector<int64_t>{i}) << i;
        }
        // Repeats both calls on the handle just freed, then on the foreign one. No voice starts
        // inside this loop, so the freed address cannot have been given to a new voice in the
        // meantime.
        Host.Clear();
        Engine.ReleaseVoice(v);
        Engine.FreeVoice(v);
        Engine.ReleaseVoice(reinterpret_cast<engine::TVoiceRec*>(&notAStartedVoice));
        Engine.FreeVoice(reinterpret_cast<engine::TVoiceRec*>(&notAStartedVoice));
        ASSERT_TRUE(Host.Words.empty() && Host.EndedVoices.empty()) << i;
        // Exactly one voice leaves per round; a repeated or foreign free that removed another
        // voice would show here at once.
        ASSERT_EQ(Engine.Voices.Size(), order.size() - n - 1);
    }
}

// A host may leave its threads in any floating-point rounding mode; notes, velocities and
// patches round to nearest, ties to even, in all of them.
TEST_F(MidiEngine, RoundingDoesNotFollowTheThreadsRoundingMode) {
    struct TMode {
        int Mode;
        const char* Name;
    };
    const TMode modes[] = {{FE_TONEAREST, "nearest"}, {FE_UPWARD, "upward"}, {FE_DOWNWARD, "downward"},
                           {FE_TOWARDZERO, "toward zero"}};
    // Notes of pitches near the halves and velocities whose x 128 is not whole: the
    // rounding modes round these differently.
    struct TCase {
        float Cents, Velocity;
        int Note, Vel;
    };
    // Each row separates the modes. 30 cents is 60.3, which upward rounding would make 61; 0.53 x
    // 128 is 67.84, which downward rounding would make 67. The ties go to the even side: 50 cents
    // is 60.5 and gives 60, 150 cents is 61.5 and gives 62, and 0.5 + 1/256 is 64.5 and gives 64.
    const TCase cases[] = {{30, 0.47f, 60, 60},    {-30, 0.53f, 60, 68},  {50, 0.5f + 1.0f / 256, 60, 64},
                           {150, 0.99f, 62, 127}, {-49.9f, 0.004f, 60, 1}, {6749.9f, 0.0f, 127, 0}};
    // The patch on the host's fixed scale: 0-128 over 0-65536 with halves.
    struct TPatch {
        int32_t Host, Patch;
    };
    // The scale works out at host value / 512: 256 is 0.5 and gives 0, 257 gives 1, 768 is 1.5 and
    // gives 2. Negative input is rounded but not raised to 0, so -257 gives -1.
    const TPatch patches[] = {{256, 0}, {257, 1}, {768, 2}, {32768, 64}, {65535, 128}, {-256, 0}, {-257, -1}};
    for (const TMode& m : modes) {
        // A mode the platform refused would leave the previous one in force and the rows would
        // prove nothing, so the switch is asserted.
        ASSERT_EQ(std::fesetround(m.Mode), 0);
        int64_t tag = 100;
        for (const TCase& t : cases) {
            Host.Clear();
            Host.SetVelocity(tag, t.Velocity, t.Velocity);
            // The voice is freed without a release, so the note-on is the single word to look at.
            Engine.FreeVoice(Engine.StartVoice(t.Cents, tag++));
            ASSERT_EQ(Host.Words.size(), 1u);
            EXPECT_EQ((Host.Words[0] >> 8) & 0xFF, t.Note) << m.Name << " " << t.Cents;
            EXPECT_EQ((Host.Words[0] >> 16) & 0xFF, t.Vel) << m.Name << " " << t.Velocity;
        }
        for (const TPatch& p : patches)
            EXPECT_EQ(Engine.ProcessParameter(0, p.Host, engine::ppFixedScale), p.Patch) << m.Name << " " << p.Host;
    }
    // The rounding mode belongs to the thread and outlives the test; later tests in this process
    // expect the default.
    std::fesetround(FE_TONEAREST);
}

// The note is round((p + 6000) x 0.01) with single-precision sum and product: against the
// same computation made by the processor in the default mode, for every kind of pitch.
TEST_F(MidiEngine, NotesMatchSinglePrecisionArithmeticAcrossTheRange) {
    std::mt19937 random(4242);
    // Hand-picked edges: both zeros, values that vanish when 6000 is added, the ends of the note
    // range, its ties (-5950 is 0.5, 6650 is 126.5) and magnitudes far outside it.
    std::vector<float> pitches = {0.0f, -0.0f, 1e-30f, -1e-30f, 2.44140625e-4f, -2.44140625e-4f, 1e-3f,
                                  -6000.0f, -5950.0f, 6650.0f, 6750.0f, 1e7f, -1e7f, 6.7e7f, 3e38f};
    for (int i = 0; i < 4000; ++i) {
        // Four kinds in turn: arbitrary fractions, half cents, powers of two from tiny to huge
        // with either sign, and multiples of 50 cents, which fall on a whole note or exactly
        // between two.
        const int kind = i % 4;
        const float x = kind == 0   ? std::uniform_real_distribution<float>(-7000, 7000)(random)
                        : kind == 1 ? std::uniform_int_distribution<int>(-7000, 7000)(random) + 0.5f
                        : kind == 2 ? std::ldexp(1.0f, std::uniform_int_distribution<int>(-40, 30)(random)) *
                                          (random() % 2 ? 1.0f : -1.0f)
                                    : std::uniform_int_distribution<int>(-120, 120)(random) * 50.0f;
        pitches.push_back(x);
    }
    int64_t tag = 1000;
    for (const float p : pitches) {
        // volatile makes the sum and the product each be stored as a float, so the compiler cannot
        // carry extra precision from one to the other or fuse them, which could move a result
        // across a tie.
        volatile float sum = p + 6000.0f;
        volatile float product = sum * 0.01f;
        const float rounded = std::nearbyint(static_cast<float>(product));
        // The limits are applied before the cast because converting a float too large for an int
        // is undefined; 3e38 would be one.
        const int expected = !(rounded > 0) ? 0 : rounded > 127 ? 127 : static_cast<int>(rounded);
        Host.Clear();
        Engine.FreeVoice(Engine.StartVoice(p, tag++));
        ASSERT_EQ(Host.Words.size(), 1u);
        EXPECT_EQ((Host.Words[0] >> 8) & 0xFF, expected) << p;
    }
}

TEST_F(MidiEngine, AVoiceKeepsItsChannelAndColoursChooseChannels) {
    Host.SetVelocity(1, 0.5f, 0.5f);
    engine::TVoiceRec* v = Engine.StartVoice(0, 1);
    // The handler takes the selector's value, which counts from 1. The note-off must still go out
    // on index 0, where the voice started, or the note would hang on the old channel.
    Engine.ChannelChanged(8); // channel index 7
    Engine.ReleaseVoice(v);
    EXPECT_EQ(Host.Words, (W{Word(0x90, 60, 64), Word(0x80, 60, 64)}));

    Host.Clear();
    Engine.SetOptions(false, true);
    // Colour 3 selects channel index 3, so the status bytes are 0x93 and 0x83 although the engine
    // itself is on index 7 by now.
    Host.Answers[{2, engine::vqColor}] = 3;
    Host.SetVelocity(2, 0.5f, 0.5f);
    Engine.ReleaseVoice(Engine.StartVoice(0, 2));
    EXPECT_EQ(Host.Words, (W{Word(0x93, 60, 64), Word(0x83, 60, 64)}));
    // A voice freed without release gets no note off; an unknown handle is ignored.
    Host.Clear();
    Engine.FreeVoice(Engine.StartVoice(0, 3));
    auto* stranger = reinterpret_cast<engine::TVoiceRec*>(&Host);
    Engine.ReleaseVoice(stranger);
    Engine.FreeVoice(stranger);
    EXPECT_EQ(Host.Words.size(), 1u);
}

TEST_F(MidiEngine, PanVolumeAndPitchFollowTheHostWhenSwitchedOn) {
    Engine.HandleEvent(engine::evPan, 20, 0);
    EXPECT_EQ(Host.Words, W{}); // off
    Engine.SetOptions(true, false);
    struct TCase {
        int32_t Event, Value;
        W Expected;
    };
    // Pitch spans -1200 to 1200 cents over the 14-bit bend: the low end is 0, the centre 0x40 in
    // the high byte (8192) and the top 0x7F in both bytes (16383). Values beyond the span stop at
    // its ends, as volume does at 127. The last row is an event number that sends nothing.
    const TCase cases[] = {
        {engine::evPitchCents, -1200, {Word(0xE0, 0, 0)}},  {engine::evPitchCents, 1200, {Word(0xE0, 0x7F, 0x7F)}},
        {engine::evPitchCents, 0, {Word(0xE0, 0, 0x40)}},   {engine::evPitchCents, -99999, {Word(0xE0, 0, 0)}},
        {engine::evPan, 10, {Word(0xB0, 10, 10)}},          {engine::evVolume, 100, {Word(0xB0, 7, 100)}},
        {engine::evVolume, 1000, {Word(0xB0, 7, 127)}},     {7, 5, {}},
    };
    for (const TCase& t : cases) {
        Host.Clear();
        EXPECT_EQ(Engine.HandleEvent(t.Event, t.Value, 0), 0);
        EXPECT_EQ(Host.Words, t.Expected) << t.Event << " " << t.Value;
    }
}

TEST_F(MidiEngine, ResendAllSendsTheWholeStateInOrder) {
    Engine.ResendAll();
    EXPECT_EQ(Host.Words, W{}); // nothing configured, pan/vol/pitch off

    Engine.SetOptions(true, false);
    Engine.SetBank(2, 5);
    Engine.PanValue = 0; // a pan of 0 is not sent again
    Engine.VolumeValue = 90;
    Engine.PitchBend = 8192;
    Engine.ParamValues[0] = 11;
    Configure(0, 0, 74, 0, 127);
    Engine.ParamValues[1] = 33;
    Configure(1, model::ctNote, 100, 0, 127);
    // The note is marked as sounding and its parameter holds the same note. The resend ends it and
    // does not start it again, so the expected list closes with a note-off.
    Engine.LastNotes[1] = 50; // a sounding controller note
    Engine.ParamValues[2] = 50;
    Host.Clear();
    Engine.ResendAll();
    // The order is part of the contract: bend range (RPN 0 set to 12 semitones), bank high and
    // low, volume, bend, program, then the controllers. The bank has to precede the program
    // because a synth applies it at the next program change. Patch 11 goes out as program 10,
    // since patch 0 stands for no program.
    EXPECT_EQ(Host.Words, (W{Word(0xB0, 101, 0), Word(0xB0, 100, 0), Word(0xB0, 6, 12), Word(0xB0, 0, 2),
                             Word(0xB0, 32, 5), Word(0xB0, 7, 90), Word(0xE0, 0, 64), Word(0xC0, 10),
                             Word(0xB0, 74, 33), Word(0x80, 50, 100)}));
}

// --- The settings dialog's rules -------------------------------------------------------

TEST_F(MidiEngine, StoringDialogFieldsFollowsTheLimits) {
    struct TCase {
        const char* What;
        int32_t Type;
        const char16_t *Number, *Min, *Max;
        int32_t Channel;
        int32_t ExpNumber, ExpMin, ExpMax, ExpChannel;
    };
    constexpr int32_t D = model::CtrlDeactivatedBit;
    // The channel selector counts from 1 with 0 for no override, so 3 is stored as 2 and 0 as -1.
    // A usable number is stored with the deactivated bit. Min is kept below Max: 200 against 100
    // becomes 99, and a Max of 0 becomes 1 with Min at 0. Empty limits give 0 and 127, and CC 40
    // is capped at 127 because it has no partner for low bits.
    const TCase cases[] = {
        {"not a number", 0, u"x7", u"0", u"127", 0, -1, 0, 127, -1},
        {"hex is not decimal", 2, u"$10", u"0", u"127", 0, -1, 0, 127, -1},
        {"CC 7 keeps 300", 0, u"7", u"0", u"300", 0, 7 | D, 0, 300, -1},
        {"CC 40 caps at 127", 0, u"40", u"0", u"300", 0, 40 | D, 0, 127, -1},
        {"note caps at 127", 4, u"100", u"0", u"300", 3, 100 | D, 0, 127, 2},
        {"min above max", 0, u"7", u"200", u"100", 16, 7 | D, 99, 100, 15},
        {"RPN number capped", 1, u"99999", u"", u"", 0, 16383 | D, 0, 127, -1},
        {"CC number capped", 0, u"300", u"-5", u"0", 0, 127 | D, 0, 1, -1},
        {"below -1", 0, u"-7", u"0", u"127", 0, -1, 0, 127, -1},
        {"14-bit max", 2, u"1", u"0", u"99999", 0, 1 | D, 0, 16383, -1},
    };
    for (const TCase& t : cases) {
        TCtrlDialogFields f;
        f.TypeIndex = t.Type;
        f.NumberText = t.Number;
        f.MinText = t.Min;
        f.MaxText = t.Max;
        f.ChannelSelector = t.Channel;
        f.FullName = u"Full";
        f.ShortName = u"Short";
        // A new record per row, so a field the function failed to write would show its default
        // rather than the previous row's result.
        TMIDICtrl r;
        engine::StoreDialogIntoCtrl(f, r);
        EXPECT_EQ(r.Number, t.ExpNumber) << t.What;
        EXPECT_EQ(r.Min, t.ExpMin) << t.What;
        EXPECT_EQ(r.Max, t.ExpMax) << t.What;
        EXPECT_EQ(r.Channel, t.ExpChannel) << t.What;
        EXPECT_EQ(r.CtrlType, t.Type) << t.What;
        EXPECT_EQ(r.Name, u"Full");
        EXPECT_EQ(r.ShortName, u"Short");
    }
}

// The reverse of storing: the deactivated bit is stripped from the number shown, and channel index
// 4 becomes selector 5. An unassigned record leaves the number text that was passed in.
TEST_F(MidiEngine, LoadingARecordIntoTheDialog) {
    TMIDICtrl r;
    r.Number = 74 | model::CtrlDeactivatedBit;
    r.CtrlType = 2;
    r.Min = 3;
    r.Max = 300;
    r.Channel = 4;
    r.Name = u"Cutoff";
    TCtrlDialogFields f = engine::LoadCtrlIntoDialog(r, {});
    EXPECT_EQ(f.NumberText, u"74");
    EXPECT_EQ(f.MinText, u"3");
    EXPECT_EQ(f.MaxText, u"300");
    EXPECT_EQ(f.ChannelSelector, 5);
    EXPECT_EQ(f.TypeIndex, 2);
    EXPECT_EQ(f.FullName, u"Cutoff");
    r.Number = -1;
    f.NumberText = u"kept";
    EXPECT_EQ(engine::LoadCtrlIntoDialog(r, f).NumberText, u"kept");
}

TEST_F(MidiEngine, ConfiguringAControllerTalksToTheHostUnderItsLock) {
    Engine.ParamValues[6] = 42;
    TCtrlDialogFields f;
    f.NumberText = u"7";
    f.MaxText = u"100";
    // The range changes here, so request 8 goes out for parameter 6, before the lock is taken;
    // request 3 is made while the host is locked. The log keeps calls of different kinds in one
    // sequence, which the separate lists could not show.
    Engine.ApplyCtrlSettings(5, f);
    const std::vector<std::string> expected = {"request 8", "lock", "request 3", "unlock"};
    EXPECT_EQ(Host.Log, expected);
    EXPECT_EQ(Host.Requests[0], (TRecordingHost::TRequest{8, 6, 6}));
    // Freshly configured: deactivated until the knob moves.
    EXPECT_TRUE(Engine.Ctrls[5].IsDeactivated());
    EXPECT_EQ(View.KnobLook(6).LabelColor, engine::clDeactivated);

    // The same range again: no message 8.
    Host.Clear();
    Engine.ApplyCtrlSettings(5, f);
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"lock", "request 3", "unlock"}));

    // The label-click path opens the dialog through the editor.
    int opened = -1;
    // Stands in for the user: it sees the number without its deactivated bit, edits one field and
    // accepts by returning true. The edit must then reach controller 5, the one behind slot 6 on
    // the first page.
    View.DialogRunner = [&](int c, TCtrlDialogFields& fields) {
        opened = c;
        EXPECT_EQ(fields.NumberText, u"7");
        fields.MaxText = u"50";
        return true;
    };
    Engine.LabelMouseDown(6, TMouseButton::Right);
    EXPECT_EQ(opened, 5);
    EXPECT_EQ(Engine.Ctrls[5].Max, 50);
}

TEST_F(MidiEngine, TheClipboardStartsEmpty) {
    // The clipboard is reached through free functions, not through an engine, so another test's
    // content could still be in it. Its blank number is 0, unlike the -1 of an unassigned
    // controller.
    engine::ResetCtrlClipboard();
    EXPECT_EQ(engine::CtrlClipboard().Max, 0);
    EXPECT_EQ(engine::CtrlClipboard().Number, 0);
}

// --- Activation and the editor's handlers ----------------------------------------------

TEST_F(MidiEngine, TurningAKnobActivatesAndSends) {
    Engine.PageChanged(1);
    Configure(11, 0, 20, 0, 127, -1, /*activate*/ false);
    // A stored value different from the new one makes the two sends distinguishable: activation
    // sends the old value 5, then the turn sends 70.
    Engine.ParamValues[12] = 5;
    Host.Clear();
    Engine.KnobChanged(3, 70); // slot 3 on page 2 is parameter 12
    EXPECT_TRUE(Engine.Ctrls[11].IsActive());
    EXPECT_EQ(Host.Words, (W{Word(0xB0, 20, 5), Word(0xB0, 20, 70)}));
    EXPECT_EQ(Host.Edits, (std::vector<std::pair<int32_t, int32_t>>{{12, 70}}));
    EXPECT_EQ(Host.Hints, std::vector<std::u16string>{u"CC #20 set to 70"});
    EXPECT_EQ(View.KnobLook(3).LabelColor, engine::clActive);
    EXPECT_EQ(View.ValueText(3), u"70");

    // An unassigned controller's knob stores and sends nothing.
    Host.Clear();
    // Slot 4 on the second page is 1 x 9 + 4 = parameter 13, whose controller is unassigned.
    Engine.KnobChanged(4, 9);
    EXPECT_EQ(Host.Words, W{});
    EXPECT_EQ(Engine.ParamValues[13], 9);
}

TEST_F(MidiEngine, LabelClicksToggleActivation) {
    Configure(0, 0, 7, 0, 127);
    Engine.ParamValues[1] = 64;
    Engine.LabelMouseDown(1, TMouseButton::Left);
    EXPECT_TRUE(Engine.Ctrls[0].IsDeactivated());
    Host.Clear();
    // Activating by a click sends the stored value, so the synth catches up with the knob without
    // it being moved.
    Engine.LabelMouseDown(1, TMouseButton::Left);
    EXPECT_TRUE(Engine.Ctrls[0].IsActive());
    EXPECT_EQ(Host.Words, (W{Word(0xB0, 7, 64)}));
    Engine.LabelMouseDown(1, TMouseButton::Middle);
    EXPECT_TRUE(Engine.Ctrls[0].IsActive());
    Engine.DeactivateAllClicked();
    EXPECT_TRUE(Engine.Ctrls[0].IsDeactivated());
    // Deactivating all skips unassigned controllers: the number stays exactly -1 and gets no
    // deactivated bit.
    EXPECT_EQ(Engine.Ctrls[1].Number, -1);
    // An unassigned controller's label opens the dialog, which the plain editor has not.
    Host.Clear();
    Engine.LabelMouseDown(2, TMouseButton::Left);
    EXPECT_TRUE(Host.Log.empty());
}

TEST_F(MidiEngine, ChannelPortBankAndOptionHandlers) {
    Engine.ChannelChanged(10); // onto index 9: note names change
    Engine.ChannelChanged(11); // off it again
    Engine.ChannelChanged(12);
    // Three moves give two requests, because the one from index 10 to 11 neither enters nor leaves
    // the drum channel.
    EXPECT_EQ(Host.Requests, (std::vector<TRecordingHost::TRequest>{{3, 0, 2}, {3, 0, 2}}));
    EXPECT_EQ(Engine.MidiBase(), 11);

    Engine.ParamValues[0] = 1;
    Engine.PortChanged(7);
    Host.Clear();
    // A bank part of -1 is not sent, so controller 0 goes out without 32, followed by the program.
    // The status bytes carry channel index 11 (0xB) and the top byte carries port 7.
    Engine.BankOrPortReleased(3, -1);
    EXPECT_EQ(Host.Words, (W{Word(0xBB, 0, 3, 7), Word(0xCB, 0, 0, 7)}));

    Host.Clear();
    Engine.OptionBoxClicked(editor::TOptionBox::MapColorToChannel, true, true);
    EXPECT_TRUE(Engine.MapColorToChannel());
    EXPECT_EQ(Host.Words, W{}); // no resend from the colour box
    Host.Clear();
    Engine.OptionBoxClicked(editor::TOptionBox::SendPanVolPitch, true, false);
    // The full resend is recognised by its first word, controller 101, which opens the bend range
    // sequence.
    EXPECT_EQ(Host.Words[0], Word(0xBB, 101, 0, 7));

    Host.Clear();
    Engine.ResetClicked();
    EXPECT_EQ(Host.Words[0], Word(0xBB, 121, 0, 7));

    // The patch selector: the host hears of the edit first, then the program goes out.
    Host.Clear();
    Engine.PatchChanged(6);
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"edited 0", "midi"}));
    EXPECT_EQ(Host.Words, (W{Word(0xCB, 5, 0, 7)}));
    EXPECT_TRUE(Host.Hints.empty()); // the show bit means nothing for the patch
    Host.Clear();
    Engine.PatchChanged(0);
    EXPECT_EQ(Host.Words, W{});
}

TEST_F(MidiEngine, PageNamesAndRenames) {
    EXPECT_EQ(View.PageNames[7], u"Page 8");
    EXPECT_EQ(Engine.PageRenameAccepted(3, u""), u"Page 4");
    EXPECT_EQ(Engine.PageRenameAccepted(0, std::u16string(300, u'x')).size(), 200u);
    EXPECT_EQ(Engine.PageRenameAccepted(0, u"Filter"), u"Filter");
    EXPECT_EQ(Engine.PageNames()[0], u"Filter"); // the engine keeps the accepted name
    // 199 letters and an emoji are 201 units: the cut keeps whole characters, so the saved
    // chunk holds no lone surrogate.
    const std::u16string emoji = std::u16string(199, u'a') + u"\U0001F3B9";
    EXPECT_EQ(Engine.PageRenameAccepted(2, emoji), std::u16string(199, u'a'));
    // Saves the state and loads it back, because the name must come through the chunk unchanged
    // and not just look right in memory.
    const model::TStateRecord saved = [&] {
        model::TStateRecord loaded;
        const std::vector<uint8_t> chunk = model::SaveStateChunk(Engine.StateRecord());
        model::LoadStateChunk(loaded, chunk);
        return loaded;
    }();
    EXPECT_EQ(saved.PageNames[2], std::u16string(199, u'a'));
    // The emoji takes two units, so 198 letters and an emoji make exactly 200 and nothing is cut.
    EXPECT_EQ(Engine.PageRenameAccepted(3, std::u16string(198, u'a') + u"\U0001F3B9"),
              std::u16string(198, u'a') + u"\U0001F3B9");
}

// --- Host parameters -------------------------------------------------------------------

TEST_F(MidiEngine, FixedScaleValuesMapOntoTheRange) {
    struct TCase {
        int32_t Min, Max, Host, Stored;
    };
    // The stored value is Min plus the host's share of the range, rounded: half of 0-127 is 63.5
    // and gives 64, and for 10-20 the ends 0 and 65536 give 10 and 20.
    for (const TCase& t : {TCase{0, 127, 32768, 64}, TCase{0, 127, 65536, 127}, TCase{10, 20, 65536, 20},
                           TCase{10, 20, 0, 10}, TCase{0, 16383, 65536, 16383}}) {
        Configure(4, 0, 1, t.Min, t.Max);
        Engine.ProcessParameter(5, t.Host, engine::ppSet | engine::ppFixedScale);
        EXPECT_EQ(Engine.ParamValues[5], t.Stored) << t.Min << "-" << t.Max << " " << t.Host;
    }
    Host.Clear();
    EXPECT_EQ(Engine.ProcessParameter(0, 65536, engine::ppSet | engine::ppFixedScale), 128);
    EXPECT_EQ(Host.Words, (W{Word(0xC0, 127)}));
    EXPECT_EQ(Engine.ProcessParameter(0, 32768, engine::ppSet | engine::ppFixedScale), 64);
    // An index below the table counts as parameter 0, so reading -5 returns the patch just stored
    // and not the 0 passed in.
    EXPECT_EQ(Engine.ProcessParameter(-5, 0, engine::ppGet), 64);
}

TEST_F(MidiEngine, HostSettingReactivatesUnlessTold) {
    Configure(2, 0, 9, 0, 127, -1, /*activate*/ false);
    EXPECT_EQ(Turn(2, 10, engine::ppSet | engine::ppNoReactivate), W{});
    EXPECT_TRUE(Engine.Ctrls[2].IsDeactivated());
    EXPECT_EQ(Turn(2, 11, engine::ppSet | engine::ppUpdate), (W{Word(0xB0, 9, 11)}));
    EXPECT_TRUE(Engine.Ctrls[2].IsActive());
    EXPECT_FALSE(Engine.Ctrls[2].NeedsRefresh); // rebuilt at once: it is on the shown page
    EXPECT_EQ(View.KnobLook(3).LabelColor, engine::clActive);

    // Off the shown page the knob is left alone and the rebuild waits for the page.
    Configure(20, 0, 9, 0, 127, -1, false);
    Turn(20, 12, engine::ppSet | engine::ppUpdate);
    EXPECT_TRUE(Engine.Ctrls[20].NeedsRefresh);
    EXPECT_EQ(View.KnobValue(3), 11);
    Engine.PageChanged(2);
    EXPECT_FALSE(Engine.Ctrls[20].NeedsRefresh);
    EXPECT_EQ(View.KnobValue(3), 12);
}

TEST_F(MidiEngine, ParameterIndexesOutsideTheTable) {
    // The two sides differ: past the last parameter, 72, the passed value comes back and nothing
    // is stored or sent, while a negative index falls to the patch. INT32_MIN with 3 thus sets
    // patch 3 and sends program 2.
    EXPECT_EQ(Engine.ProcessParameter(73, 5, engine::ppSet), 5);
    EXPECT_EQ(Engine.ProcessParameter(INT32_MAX, -9, engine::ppGet), -9);
    EXPECT_EQ(Engine.ProcessParameter(INT32_MIN, 3, engine::ppSet), 3);
    EXPECT_EQ(Engine.ParamValues[0], 3);
    EXPECT_EQ(Host.Words, (W{Word(0xC0, 2)}));
}

TEST_F(MidiEngine, SetToHints) {
    struct TCase {
        int32_t Type, Number;
        const char16_t* Hint;
    };
    for (const TCase& t : {TCase{0, 7, u"CC #7 set to 100"}, TCase{1, 5, u"RPN #5 set to 100"},
                           TCase{2, 300, u"NRPN #300 set to 100"},
                           TCase{3, 0, u"Channel aftertouch set to 100"}, TCase{4, 100, u"Note set to 100"}}) {
        Configure(0, t.Type, t.Number, 0, 127);
        Host.Clear();
        Engine.ProcessParameter(1, 100, engine::ppSet | engine::ppShow);
        EXPECT_EQ(Host.Hints, std::vector<std::u16string>{t.Hint});
    }
    // A deactivated controller that stays so sends nothing, so no hint may claim that its value
    // was set.
    Configure(0, 0, 7, 0, 127, -1, false);
    Host.Clear();
    Engine.ProcessParameter(1, 100, engine::ppSet | engine::ppShow | engine::ppNoReactivate);
    EXPECT_TRUE(Host.Hints.empty());
}

TEST_F(MidiEngine, KnobLooksFollowTheController) {
    const editor::TKnobLook& unassigned = View.KnobLook(1);
    EXPECT_EQ(unassigned.LabelText, std::u16string(1, char16_t(0xF468)));
    EXPECT_EQ(unassigned.LabelFont, editor::TLabelFont::KVGlyphs);
    EXPECT_EQ(unassigned.LabelFontHeight, 16);
    EXPECT_EQ(unassigned.LabelColor, 2894115);
    EXPECT_EQ(unassigned.FillColor, 11249569);
    EXPECT_EQ(unassigned.LabelHint, u"^d^^(right click to configure)^Unassigned");
    EXPECT_EQ(unassigned.KnobHint, u"^b^a^d^^(right click to configure) ^Unassigned");
    EXPECT_TRUE(unassigned.ShowDisabled);
    EXPECT_FALSE(unassigned.ValueLabelVisible);

    // The short name is empty, so the label falls back to the full name; controller 1 below has
    // both and shows the short one, with the full one in the knob's hint. Channel index 2 reads as
    // "Chan #3", and without an override the channel is left out.
    Configure(0, 0, 1, 0, 127, 2, true, u"Modulation", u"");
    const editor::TKnobLook& active = View.KnobLook(1);
    EXPECT_EQ(active.LabelText, u"Modulation");
    EXPECT_EQ(active.LabelFontHeight, 11);
    EXPECT_EQ(active.LabelColor, 3188991);
    EXPECT_EQ(active.FillPressedColor, 3188991);
    EXPECT_EQ(active.LabelHint, u"|^d^^(click to deactivate)^");
    EXPECT_EQ(active.KnobHint, u"^b^aModulation - CC #1 - Chan #3");
    EXPECT_EQ(active.DefaultValue, 64);
    EXPECT_EQ(active.MoveSpeed, 7);
    EXPECT_EQ(active.SlowMotionDiv, 4);
    EXPECT_TRUE(active.ValueLabelVisible);

    Configure(1, 3, 0, 0, 16383, -1, false, u"Pressure", u"Press");
    const editor::TKnobLook& off = View.KnobLook(2);
    EXPECT_EQ(off.LabelText, u"Press");
    EXPECT_EQ(off.LabelHint, u"|^d^^(click to activate)^");
    EXPECT_EQ(off.KnobHint, u"^b^aPressure - Channel aftertouch");
    EXPECT_EQ(off.LabelColor, 12828601);
    EXPECT_EQ(off.MoveSpeed, 1023);
    EXPECT_EQ(off.SlowMotionDiv, 511);
}

TEST_F(MidiEngine, RulerSteps) {
    struct TCase {
        int32_t Min, Max, Big, Small;
    };
    // The steps depend on Max - Min. Where it has a divisor from 2 to 12, the big steps are the
    // largest one: 120 gives 12, 77 gives 11, 16383 gives 3. The spans 127 and 13 have none and
    // get 4 big steps with 2 small ones.
    for (const TCase& t : {TCase{0, 127, 4, 2}, TCase{0, 12, 12, 0}, TCase{0, 100, 10, 0}, TCase{0, 1, 1, 0},
                           TCase{5, 18, 4, 2}, TCase{0, 16383, 3, 0}, TCase{0, 77, 11, 0},
                           TCase{0, 120, 12, 0}}) {
        Configure(0, 0, 1, t.Min, t.Max);
        EXPECT_EQ(View.KnobLook(1).RulerBigSteps, t.Big) << t.Max - t.Min;
        EXPECT_EQ(View.KnobLook(1).RulerSmallSteps, t.Small) << t.Max - t.Min;
    }
}

TEST_F(MidiEngine, ItemNames) {
    // The engine was given this list in SetUp and sees the change made here, so it refers to the
    // list rather than to a copy; the list must outlive it. Entry 0 names note 27, so entry 9 is
    // note 36 and the last entry is note 87.
    Drums.assign(61, u"");
    for (int k = 0; k < 61; ++k) Drums[k] = u"Drum " + platform::AsciiToUtf16(std::to_string(27 + k));
    Drums[9] = u"Bass Drum 1";
    Configure(4, 0, 1, 0, 127, -1, true, u"Long", std::u16string(u"Caf\u00E9 ") + std::u16string(400, u'z'));
    char buffer[300];
    const auto name = [&](int32_t section, int32_t index, int32_t value = 0) -> std::string {
        // Filling the buffer first removes the previous answer and leaves no stray zero, so the
        // text ends where the engine put its terminator.
        std::fill(buffer, buffer + sizeof buffer, '#');
        if (!Engine.GetItemName(section, index, value, buffer, 256)) return "<none>";
        return std::string(buffer);
    };
    EXPECT_EQ(name(0, 0), "^b^aGeneral MIDI patch");
    EXPECT_EQ(name(0, -3), "^b^aGeneral MIDI patch");
    EXPECT_EQ(name(0, 1), "Unnamed parameter 1");
    const std::string cut = name(0, 5);
    EXPECT_EQ(cut.size(), 255u); // cut to the buffer with its terminating zero
    // The accented letter arrives as the single byte 0xE9, so the name is converted to a one-byte
    // code page and not to UTF-8.
    EXPECT_EQ(cut.substr(0, 5), "Caf\xE9 ");
    EXPECT_EQ(name(0, 73), "<none>");
    EXPECT_EQ(name(1, 0, 2), "Program C");
    EXPECT_EQ(name(1, 0, 129), "<none>");
    EXPECT_EQ(name(1, 0, -1), "<none>");
    EXPECT_EQ(name(1, 3, 2), "<none>");
    EXPECT_EQ(name(2, 36), "<none>"); // not on MIDI channel 10
    // Drum names exist on channel index 9 alone; the same question got no name on index 0. The
    // notes just outside the list, 26 and 88, still have none.
    Engine.SetMidiChannel(9);
    EXPECT_EQ(name(2, 36), "Bass Drum 1");
    EXPECT_EQ(name(2, 26), "<none>");
    EXPECT_EQ(name(2, 88), "<none>");
    EXPECT_EQ(name(2, 87), "Drum 87");
    EXPECT_EQ(name(9, 1), "<none>");
}

TEST_F(MidiEngine, ANewEngineHoldsTheDesignValues) {
    // SetUp has already read the design values from the view and resent everything, so these
    // checks also show that starting up leaves values and controllers at their defaults.
    for (int32_t v : Engine.ParamValues) EXPECT_EQ(v, 0);
    for (const TMIDICtrl& r : Engine.Ctrls) EXPECT_EQ(r, TMIDICtrl{});
    EXPECT_EQ(View.Channel, 1);
    EXPECT_EQ(Engine.Settings().SpareSetting, -1);
    EXPECT_EQ(Engine.PitchBend, -1);
}

} // namespace
} // namespace quillon::test
