/*
 * Checks the text form of a state in both directions: ParseSetup turns setup text into a
 * TStateRecord or a list of errors, and FormatState turns a record back into text. Hand-written
 * text tests the parser and an exact expected text tests the writer; the two are then joined, so
 * that a record written and read again must equal itself. The text counts pages, slots and
 * channels from 1, the record from 0. ParamValues holds the patch at index 0, which puts the value
 * of Ctrls[c] at ParamValues[c + 1].
 */
#include "host/SetupFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/system/TextCodec.h"

using namespace quillon;
using namespace quillon::host;
using model::TMIDICtrl;
using model::TStateRecord;

namespace {

// Number is passed raw: a caller ORs in CtrlDeactivatedBit itself, and -1 makes the controller
// unassigned. Channel counts from 0, with -1 for the '-' of the text.
TMIDICtrl Ctrl(int32_t type, int32_t number, int32_t min, int32_t max, int32_t channel, std::u16string name,
               std::u16string shortName) {
    TMIDICtrl c;
    c.CtrlType = type;
    c.Number = number;
    c.Min = min;
    c.Max = max;
    c.Channel = channel;
    c.Name = std::move(name);
    c.ShortName = std::move(shortName);
    return c;
}

std::string FirstError(const TSetupResult& r) { return r.Errors.empty() ? "" : r.Errors.front(); }

} // namespace

TEST(SetupFileTest, ParsesSettingsPagesAndControllers) {
    // The text mixes the freedoms of the syntax: a comment after a value, CR LF beside LF, an
    // empty line, leading spaces, and slot= before page=. A # within quotes belongs to the name.
    const TSetupResult r = ParseSetup(
        "# comment\n"
        "channel 3          # MIDI channel 1-16\r\n"
        "port 7\n"
        "bank 0 -\n"
        "patch 1\n"
        "options panvolpitch colorchannel\n"
        "shown-page 2\n"
        "\n"
        "page 1 \"Filter # 1\"\n"
        "page 2 \"\"\n"
        "ctrl page=1 slot=1 type=cc number=74 range=0-127 channel=- name=\"Cutoff\" short=\"Cutoff\" active\n"
        "ctrl page=1 slot=2 type=nrpn number=300 range=0-16383 name=\"Res\" inactive value=100\n"
        "  ctrl slot=3 page=1 type=note number=100 range=36-60 channel=10\n"
        "ctrl page=8 slot=9 type=aftertouch unassigned name=\"Spare \\\"knob\\\"\"\n");
    ASSERT_TRUE(r.State) << FirstError(r);
    const TStateRecord& s = *r.State;
    EXPECT_EQ(s.Settings.MidiChannel, 2);
    EXPECT_EQ(s.Settings.PortNumber, 7);
    EXPECT_EQ(s.Settings.BankMSB, 0);
    EXPECT_EQ(s.Settings.BankLSB, -1);
    // Unlike the channel, the patch is stored as the text has it: 'patch 1' gives 1, and 0 is
    // allowed too.
    EXPECT_EQ(s.ParamValues[0], 1);
    EXPECT_TRUE(s.Settings.SendPanVolPitch);
    EXPECT_TRUE(s.Settings.MapColorToChannel);
    EXPECT_EQ(s.Settings.PageIndex, 1);
    EXPECT_EQ(s.PageNames[0], u"Filter # 1");
    EXPECT_EQ(s.PageNames[1], u"Page 2"); // an empty name is the default, as in the editor
    EXPECT_EQ(s.PageNames[2], u"Page 3");

    EXPECT_EQ(s.Ctrls[0], Ctrl(model::ctContinuous, 74, 0, 127, -1, u"Cutoff", u"Cutoff"));
    EXPECT_EQ(s.ParamValues[1], 0);
    // 'inactive' becomes a bit in Number, so the bare 300 is there only once that bit is masked
    // out. FormatState writes 'deactivated' for the same bit.
    EXPECT_EQ(s.Ctrls[1], Ctrl(model::ctNonRegistered, 300 | model::CtrlDeactivatedBit, 0, 16383, -1, u"Res",
                               u"NRPN")); // short name from the type
    EXPECT_EQ(s.ParamValues[2], 100);
    EXPECT_EQ(s.Ctrls[2], Ctrl(model::ctNote, 100, 36, 60, 9, u"MIDI Note", u"Note"));
    EXPECT_EQ(s.ParamValues[3], 36); // no value: the minimum
    // Page 8 slot 9 is the last place, (8 - 1) * 9 + (9 - 1) = 71. 'unassigned' is stored as
    // number -1, and the range left out becomes 0-127.
    EXPECT_EQ(s.Ctrls[71], Ctrl(model::ctChanAftertouch, -1, 0, 127, -1, u"Spare \"knob\"", u"Chan.Aft"));
    for (int c = 3; c < 71; ++c) EXPECT_TRUE(s.Ctrls[c] == TMIDICtrl{}) << c;
}

TEST(SetupFileTest, EmptyTextIsANewState) {
    // The last text is a UTF-8 byte order mark alone, which has to be skipped rather than read as
    // a statement.
    for (const char* text : {"", "\n\n", "# only a comment\n", "\xEF\xBB\xBF"}) {
        const TSetupResult r = ParseSetup(text);
        ASSERT_TRUE(r.State);
        EXPECT_EQ(*r.State, NewStateRecord());
    }
}

TEST(SetupFileTest, ErrorsNameTheLine) {
    struct TCase {
        std::string Text;
        const char* Error;
    };
    const TCase cases[] = {
        {"channel 1\n\nctrl page=1 slot=1 type=foo number=1\n", "line 3: unknown type 'foo' (cc, rpn, nrpn, aftertouch, note)"},
        {"volume 3", "line 1: unknown statement 'volume'"},
        {"channel 0", "line 1: 'channel' 0 is not 1-16"},
        {"channel 17", "line 1: 'channel' 17 is not 1-16"},
        {"channel one", "line 1: 'channel' one is not 1-16"},
        {"channel 1 2", "line 1: 'channel' needs one value"},
        {"channel 1\nchannel 2", "line 2: 'channel' already given on line 1"},
        {"port 256", "line 1: 'port' 256 is not 0-255"},
        {"bank 128 -", "line 1: bank MSB '128' is not 0-127 or '-'"},
        {"bank 1", "line 1: 'bank' needs two values"},
        {"patch 129", "line 1: 'patch' 129 is not 0-128"},
        {"options loud", "line 1: unknown option 'loud'"},
        {"options none panvolpitch", "line 1: 'none' cannot be combined"},
        {"shown-page 9", "line 1: 'shown-page' 9 is not 1-8"},
        {"page 9 \"x\"", "line 1: page number '9' is not 1-8"},
        {"page 1 \"x\"\npage 1 \"y\"", "line 2: page 1 already named on line 1"},
        {"page 1 \"open", "line 1: the text in quotes is not closed"},
        {"page 1 \"a\\qb\"", "line 1: unknown escape '\\q'"},
        {"page 1 \"\\x4\"", "line 1: \\x needs two hex digits"},
        {"ctrl slot=1 type=cc number=1", "line 1: 'ctrl' needs page="},
        {"ctrl page=1 type=cc number=1", "line 1: 'ctrl' needs slot="},
        {"ctrl page=1 slot=1 number=1", "line 1: 'ctrl' needs type="},
        {"ctrl page=0 slot=1 type=cc number=1", "line 1: page '0' is not 1-8"},
        {"ctrl page=1 slot=10 type=cc number=1", "line 1: slot '10' is not 1-9"},
        {"ctrl page=1 slot=1 type=cc", "line 1: type cc needs number="},
        {"ctrl page=1 slot=1 type=note", "line 1: type note needs number= (the note velocity)"},
        {"ctrl page=1 slot=1 type=cc number=128", "line 1: number '128' is not 0-127 for type cc"},
        {"ctrl page=1 slot=1 type=note number=128", "line 1: velocity '128' is not 0-127 for type note"},
        {"ctrl page=1 slot=1 type=nrpn number=16384", "line 1: number '16384' is not 0-16383 for type nrpn"},
        {"ctrl page=1 slot=1 type=rpn number=-1", "line 1: number '-1' is not 0-16383"},
        {"ctrl page=1 slot=1 type=cc number=40 range=0-300", "line 1: a range above 127 makes CC 40 14-bit, which needs a number below 32"},
        {"ctrl page=1 slot=1 type=note number=100 range=0-300", "line 1: a note knob's range ends at 127 at most"},
        {"ctrl page=1 slot=1 type=cc number=1 range=0-16384", "line 1: range maximum 16384 is above 16383"},
        {"ctrl page=1 slot=1 type=cc number=1 range=5-5", "line 1: range '5-5' needs a maximum above the minimum"},
        {"ctrl page=1 slot=1 type=cc number=1 range=-5-10", "line 1: range minimum -5 is below 0"},
        {"ctrl page=1 slot=1 type=cc number=1 range=wide", "line 1: range 'wide' is not MIN-MAX"},
        {"ctrl page=1 slot=1 type=cc number=1 channel=0", "line 1: channel '0' is not 1-16 or '-'"},
        {"ctrl page=1 slot=1 type=cc number=1 value=128", "line 1: value '128' is not within the range 0-127"},
        {"ctrl page=1 slot=1 type=cc number=1 colour=red", "line 1: unknown key 'colour'"},
        {"ctrl page=1 slot=1 type=cc number=1 loud", "line 1: unknown word 'loud'"},
        {"ctrl page=1 slot=1 type=cc number=1 active inactive", "line 1: the controller's state is given twice"},
        {"ctrl page=1 slot=1 type=cc number=1 number=2", "line 1: 'number' given twice"},
        {"ctrl page=1 slot=1 type=cc number=1 unassigned", "line 1: an unassigned controller has no number"},
        {"ctrl page=1 slot=1 type=cc number=1\nctrl page=1 slot=1 type=cc number=2", "line 2: page 1 slot 1 is already set on line 1"},
        {"page=1", "line 1: a line starts with a statement name, not 'page='"},
        {"patch=1", "line 1: a line starts with a statement name"},
        {"port x=1", "line 1: 'port' takes plain values, not 'x='"},
    };
    for (const TCase& c : cases) {
        const TSetupResult r = ParseSetup(c.Text);
        EXPECT_FALSE(r.State) << c.Text;
        EXPECT_EQ(r.Errors.size(), 1u) << c.Text;
        // With position 0, rfind can match only at the start, so 0 means that the message begins
        // with c.Error. What follows it is left open.
        EXPECT_EQ(FirstError(r).rfind(c.Error, 0), 0u) << c.Text << " -> " << FirstError(r);
    }
}

TEST(SetupFileTest, CollectsEveryError) {
    const TSetupResult r = ParseSetup("channel 99\nport 1\nbogus\n\nctrl page=1 slot=1 type=cc number=999\n");
    EXPECT_FALSE(r.State);
    ASSERT_EQ(r.Errors.size(), 3u);
    EXPECT_EQ(r.Errors[0].substr(0, 7), "line 1:");
    EXPECT_EQ(r.Errors[1].substr(0, 7), "line 3:");
    EXPECT_EQ(r.Errors[2].substr(0, 7), "line 5:");
    // A text that is no setup at all stops after a hundred errors.
    std::string garbage;
    for (int i = 0; i < 1000; ++i) garbage += "nonsense\n";
    const TSetupResult many = ParseSetup(garbage);
    EXPECT_EQ(many.Errors.size(), 101u);
    EXPECT_EQ(many.Errors.back(), "too many errors; reading stopped");
}

TEST(SetupFileTest, FormatStateIsReadableSetupText) {
    TStateRecord s = NewStateRecord();
    s.Settings.MidiChannel = 9;
    s.Settings.BankMSB = 1;
    s.ParamValues[0] = 81;
    s.Settings.SendPanVolPitch = true;
    s.PageNames[0] = u"Lead";
    s.Ctrls[0] = Ctrl(model::ctContinuous, 1, 0, 16383, -1, u"Mod wheel", u"Mod");
    s.ParamValues[1] = 8192;
    // Index 10 is page 2 slot 2, (2 - 1) * 9 + (2 - 1). Channel 3 is written as 4.
    s.Ctrls[10] = Ctrl(model::ctRegistered, 0 | model::CtrlDeactivatedBit, 0, 24, 3, u"Bend \"range\"", u"Bend");
    s.ParamValues[11] = 2;
    const std::string text = FormatState(s);
    // Only the two controllers set above get a line, while page names are written even where they
    // are the defaults. '# program 80' is a comment to the parser, which reads back 81.
    EXPECT_EQ(text,
              "# Quillon state\n"
              "channel 10\n"
              "port 0\n"
              "bank 1 -\n"
              "patch 81  # program 80\n"
              "options panvolpitch\n"
              "shown-page 1\n"
              "page 1 \"Lead\"\n"
              "page 2 \"Page 2\"\n"
              "page 3 \"Page 3\"\n"
              "page 4 \"Page 4\"\n"
              "page 5 \"Page 5\"\n"
              "page 6 \"Page 6\"\n"
              "page 7 \"Page 7\"\n"
              "page 8 \"Page 8\"\n"
              "ctrl page=1 slot=1 type=cc number=1 range=0-16383 channel=- active name=\"Mod wheel\" short=\"Mod\" value=8192\n"
              "ctrl page=2 slot=2 type=rpn number=0 range=0-24 channel=4 deactivated name=\"Bend \\\"range\\\"\" short=\"Bend\" value=2\n");
}

TEST(SetupFileTest, RoundTripThroughFormatState) {
    TStateRecord s = NewStateRecord();
    s.Settings.SpareSetting = 17;
    s.Settings.MapColorToChannel = true;
    s.Settings.PageIndex = 7;
    s.Settings.PortNumber = 255;
    s.Settings.BankLSB = 127;
    // The name holds what quoting has to protect: a tab, a backslash, quotes and a #. Its last
    // character lies above U+FFFF and takes two char16_t, which must come back as the same pair.
    s.PageNames[3] = u"Tabs\tand \\ \"quotes\" # not a comment \u00e9\U0001F3B9";
    // A missing name= is filled in from the type, so an empty name has to reach the text as an
    // empty one, or it would come back as 'MIDI Note'.
    s.Ctrls[0] = Ctrl(model::ctNote, 127, 0, 127, 15, u"", u"");
    // Written raw, the line feed and the return would split the controller over several lines.
    s.Ctrls[5] = Ctrl(model::ctChanAftertouch, 0, 3, 16383, -1, u"Line\nbreak\r\x01", u"x");
    s.ParamValues[6] = 16383;
    s.Ctrls[8] = Ctrl(model::ctContinuous, -1, 0, 127, -1, u"Named but unassigned", u"");
    // The tightest range the parser takes, as the maximum must be above the minimum, together with
    // the largest number, 16383, beside the deactivated bit.
    s.Ctrls[71] = Ctrl(model::ctNonRegistered, 16383 | model::CtrlDeactivatedBit, 16382, 16383, 0, u"Last", u"L");
    s.ParamValues[72] = 16382;
    const TSetupResult again = ParseSetup(FormatState(s));
    ASSERT_TRUE(again.State) << FirstError(again);
    EXPECT_EQ(*again.State, s);

    // Random states within the dialog's limits, with a fixed seed.
    std::mt19937 random(1016);
    // Both ends are included, and high must not be below low. The standard fixes the sequence of
    // mt19937 but not the results of its distributions, so plain remainders give the same states
    // with each library.
    auto pick = [&random](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
    for (int round = 0; round < 200; ++round) {
        TStateRecord r = NewStateRecord();
        r.Settings.MidiChannel = pick(0, 15);
        r.Settings.PortNumber = pick(0, 255);
        r.Settings.BankMSB = pick(-1, 127);
        r.Settings.BankLSB = pick(-1, 127);
        r.ParamValues[0] = pick(0, 128);
        r.Settings.PageIndex = pick(0, 7);
        r.Settings.SendPanVolPitch = pick(0, 1);
        r.Settings.MapColorToChannel = pick(0, 1);
        for (int c = 0; c < model::NumCtrls; ++c) {
            if (pick(0, 2) == 0) continue;
            TMIDICtrl& k = r.Ctrls[c];
            k.CtrlType = pick(0, 4);
            const bool sevenBit = k.CtrlType == model::ctNote;
            const int numberLimit = k.CtrlType == model::ctContinuous || sevenBit ? 127 : 16383;
            k.Number = pick(0, numberLimit);
            // Needs the bare Number picked above: a CC from 32 up and a note end at 127, while a
            // CC below 32 may be 14-bit. A maximum beyond this limit would be refused by
            // ParseSetup.
            const int maxLimit = sevenBit || (k.CtrlType == model::ctContinuous && k.Number >= 32) ? 127 : 16383;
            k.Max = pick(1, maxLimit);
            k.Min = pick(0, k.Max - 1);
            k.Channel = pick(-1, 15);
            // The bit goes on only after Number has been compared with 32. The next line may then
            // replace both number and bit with -1.
            if (pick(0, 3) == 0) k.Number |= model::CtrlDeactivatedBit;
            if (pick(0, 9) == 0) k.Number = -1;
            // Stopping at 0x7FF keeps out the surrogates from 0xD800 up, which mean nothing
            // singly, and starting at 1 keeps out NUL. Control characters, quotes and backslashes
            // can come up.
            for (int i = pick(0, 8); i > 0; --i) k.Name.push_back(static_cast<char16_t>(pick(1, 0x7FF)));
            k.ShortName = k.Name.substr(0, 4);
            if (k.IsUnassigned() && k.Name.empty()) k.Name = u"n";
            r.ParamValues[c + 1] = pick(k.Min, k.Max);
        }
        const TSetupResult parsed = ParseSetup(FormatState(r));
        ASSERT_TRUE(parsed.State) << FirstError(parsed) << "\n" << FormatState(r);
        EXPECT_EQ(*parsed.State, r) << FormatState(r);
    }
}

TEST(SetupFileTest, DemoSetupHasEveryKindOfController) {
    // A file that cannot be opened gives an empty text, which ParseSetup accepts as a new state.
    // That shows in the checks further down, such as the one for a bank LSB of at least 0, and not
    // in the ASSERT.
    std::ifstream in(QUILLON_SOURCE_DIR "/data/demo/demo-setup.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const TSetupResult r = ParseSetup(text.str());
    ASSERT_TRUE(r.State) << FirstError(r);
    const TStateRecord& s = *r.State;
    EXPECT_TRUE(s.Settings.SendPanVolPitch);
    EXPECT_GE(s.Settings.BankMSB, 0);
    EXPECT_GE(s.Settings.BankLSB, 0);
    EXPECT_GT(s.ParamValues[0], 0);
    bool fourteenBitCc = false, nrpn = false, note = false, aftertouch = false;
    for (const TMIDICtrl& c : s.Ctrls) {
        fourteenBitCc = fourteenBitCc || (c.CtrlType == model::ctContinuous && c.Max > 127 && !c.IsUnassigned());
        nrpn = nrpn || (c.CtrlType == model::ctNonRegistered && !c.IsUnassigned());
        note = note || (c.CtrlType == model::ctNote && !c.IsUnassigned());
        aftertouch = aftertouch || (c.CtrlType == model::ctChanAftertouch && !c.IsUnassigned());
    }
    EXPECT_TRUE(fourteenBitCc && nrpn && note && aftertouch);
    EXPECT_NE(s.PageNames[0], u"Page 1");
}
