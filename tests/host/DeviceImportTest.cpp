/*
 * Imports CSV descriptions of synthesizers and checks the plugin state that comes out: 8 pages of
 * 9 knobs, their names, ranges and values, and the notes about rows that were skipped or did not
 * fit. Sample files of real devices show how sections are spread over pages when there is room and
 * when there is not. Small CSV texts made in the tests cover bad rows, unusable files and what is
 * kept of a base state. The helpers turn page and slot numbers into array indexes, so the
 * expectations read like the editor.
 */
#include "host/DeviceImport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/SetupFile.h"
#include "platform/system/TextCodec.h"
#include "tests/support/TestSupport.h"

using namespace quillon;
using namespace quillon::host;
using model::TMIDICtrl;
using quillon::test::ReadSample;

namespace {

// The controller on a page's knob slot, both 1-based as the editor shows them.
const TMIDICtrl& Knob(const TDeviceImportResult& r, int page, int slot) {
    // Nine slots to a page, stored one page after another: page 2 slot 4 is index 12.
    return r.State.Ctrls[(page - 1) * 9 + slot - 1];
}
// Parameter 0 is not a knob, so a knob's value sits one index above its controller: page 8 slot 2
// is Ctrls[64] but ParamValues[65].
int32_t KnobValue(const TDeviceImportResult& r, int page, int slot) { return r.State.ParamValues[(page - 1) * 9 + slot]; }

std::string Utf8(const std::u16string& text) { return platform::Utf16ToUtf8(text); }

// Checks the fields a device import sets.
void ExpectKnob(const TDeviceImportResult& r, int page, int slot, int32_t type, int32_t number, int32_t min,
                int32_t max, const char* name) {
    const TMIDICtrl& c = Knob(r, page, slot);
    // The place goes into each failure message, since a failure inside this helper would otherwise
    // not tell which call it came from.
    const std::string where = "page " + std::to_string(page) + " slot " + std::to_string(slot);
    EXPECT_EQ(c.CtrlType, type) << where;
    EXPECT_EQ(c.Number, number) << where; // active: no top bit
    EXPECT_EQ(c.Min, min) << where;
    EXPECT_EQ(c.Max, max) << where;
    // The imports checked here leave the channel at -1, not at a fixed channel.
    EXPECT_EQ(c.Channel, -1) << where;
    EXPECT_EQ(Utf8(c.Name), name) << where;
}

int CountAssigned(const TDeviceImportResult& r) {
    int count = 0;
    for (const TMIDICtrl& c : r.State.Ctrls) count += !c.IsUnassigned();
    return count;
}

std::string PageName(const TDeviceImportResult& r, int page) { return Utf8(r.State.PageNames[page - 1]); }

} // namespace

// Its 21 controls fall into 8 sections, as many as there are pages, so each section can have a
// page to itself and the rest of that page stays unassigned.
TEST(DeviceImportTest, MicroFreakGetsOnePagePerSection) {
    const TDeviceImportResult r = ImportDevice(ReadSample("Arturia/MicroFreak.csv"));
    ASSERT_EQ(r.Error, "");
    EXPECT_EQ(r.Manufacturer, "Arturia");
    EXPECT_EQ(r.Device, "MicroFreak");
    EXPECT_EQ(r.Imported, 21);
    EXPECT_TRUE(r.Warnings.empty());
    EXPECT_TRUE(r.NotFitted.empty());
    const char* pages[] = {"General", "Oscillator", "Filter", "Cycling envelope", "Arpeggiator/sequencer",
                           "LFO", "Envelope", "Keyboard"};
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(PageName(r, p), pages[p - 1]);
    ExpectKnob(r, 1, 1, model::ctContinuous, 5, 0, 127, "Glide");
    EXPECT_TRUE(Knob(r, 1, 2).IsUnassigned()); // the next section starts a new page
    ExpectKnob(r, 2, 4, model::ctContinuous, 13, 0, 127, "Shape");
    ExpectKnob(r, 4, 4, model::ctContinuous, 24, 0, 127, "Cycling env amount");
    EXPECT_EQ(Utf8(Knob(r, 4, 4).ShortName), "Cycl env amt");
    ExpectKnob(r, 8, 1, model::ctContinuous, 64, 0, 127, "Keyboard hold button (toggle)");
    ExpectKnob(r, 8, 2, model::ctContinuous, 2, 0, 127, "Keyboard spice");
    EXPECT_EQ(KnobValue(r, 8, 2), 0); // no default given: the minimum
    EXPECT_EQ(CountAssigned(r), 21);
}

TEST(DeviceImportTest, DeepmindWithoutSectionsFillsAllPages) {
    const TDeviceImportResult r = ImportDevice(ReadSample("Behringer/Deepmind 12.csv"));
    ASSERT_EQ(r.Error, "");
    // "Bank MSB" has neither a CC nor an NRPN.
    ASSERT_EQ(r.Warnings.size(), 1u);
    EXPECT_EQ(FormatLineNote(r.Warnings[0]), "line 27: neither cc_msb nor nrpn_msb; row skipped");
    EXPECT_EQ(r.Imported, 72);
    ASSERT_EQ(r.NotFitted.size(), 110u - 72u);
    EXPECT_EQ(r.NotFitted.front(), (TLineNote{75, "FX2 PAR6"}));
    EXPECT_EQ(r.NotFitted.back(), (TLineNote{112, "3 D Zaxis"}));
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(PageName(r, p), "Page " + std::to_string(p));
    ExpectKnob(r, 1, 1, model::ctContinuous, 29, 0, 127, "VCF Freq");
    ExpectKnob(r, 3, 8, model::ctContinuous, 1, 0, 127, "Modwheel"); // line 28, after the skipped row
    ExpectKnob(r, 8, 9, model::ctContinuous, 79, 0, 127, "FX2 PAR5");
}

TEST(DeviceImportTest, DigitoneFillsEveryKnobWhenItsSectionsCannotAllHaveAPage) {
    // 124 rows: skipping to a new page for each section would leave knobs empty while rows
    // are dropped, so sections share pages and every knob is used.
    const TDeviceImportResult r = ImportDevice(ReadSample("Elektron/Digitone.csv"));
    ASSERT_EQ(r.Error, "");
    EXPECT_EQ(r.Imported, 72);
    EXPECT_EQ(r.NotFitted.size(), 124u - 72u);
    EXPECT_EQ(r.NotFitted.front(), (TLineNote{74, "Trig mode LFO 2"}));
    // The warning comes from a row that does not fit: it is reported all the same.
    ASSERT_EQ(r.Warnings.size(), 1u);
    // CC 82 would need LSB 114 to make a 14-bit pair. The mismatch costs only the extra
    // resolution: the row is kept as a 7-bit control and still counts among those that did not
    // fit.
    EXPECT_EQ(FormatLineNote(r.Warnings[0]), "line 117: cc_lsb 32 is not cc_msb + 32: imported as 7-bit CC 82");
    // A page shared by several sections carries their names joined by " / ", in the order they
    // appear on it.
    EXPECT_EQ(PageName(r, 1), "Track parameters / Trig parameters");
    EXPECT_EQ(PageName(r, 2), "FM parameters (syn 1)");
    EXPECT_EQ(PageName(r, 8), "LFO parameters");
    EXPECT_EQ(CountAssigned(r), 72);
    ExpectKnob(r, 1, 2, model::ctContinuous, 95, 0, 127, "Track level");
    // CC 16 with LSB 48 (line 14): 14-bit, the 0-127 MSB range widened.
    ExpectKnob(r, 2, 4, model::ctContinuous, 16, 0, 16383, "Ratio B");
    // A row with only an NRPN (1, 95).
    ExpectKnob(r, 2, 9, model::ctNonRegistered, 1 * 128 + 95, 0, 127, "Ratio C offset");
    // The maximum 16383 is 127 * 128 + 127: the top MSB step together with a full LSB.
    ExpectKnob(r, 5, 1, model::ctContinuous, 23, 0, 16383, "Filter frequency");
    ExpectKnob(r, 8, 2, model::ctContinuous, 113, 0, 127, "Trig mode LFO 1");
}

TEST(DeviceImportTest, MinilogueInterleavedSectionsAndA14BitBankSelect) {
    // 66 rows fit in 72 knobs: sections start new pages only while everything still fits.
    const TDeviceImportResult r = ImportDevice(ReadSample("KORG/minilogue xd.csv"));
    ASSERT_EQ(r.Error, "");
    EXPECT_TRUE(r.Warnings.empty());
    EXPECT_EQ(r.Imported, 66);
    EXPECT_TRUE(r.NotFitted.empty());
    // Bank select 0/32 with MSB range 0-4: the MSB steps become 0 .. 4 x 128 + 127.
    ExpectKnob(r, 1, 1, model::ctContinuous, 0, 0, 4 * 128 + 127, "Bank Select MSB");
    ExpectKnob(r, 1, 5, model::ctContinuous, 6, 0, 127, "Data entry");
    ExpectKnob(r, 7, 1, model::ctContinuous, 94, 0, 127, "Reverb on/off");
    EXPECT_EQ(PageName(r, 1), "General");
    // The last page takes whatever sections remain. "General" comes back here after naming page 1,
    // because the rows keep the file's order and are not regrouped by section.
    EXPECT_EQ(PageName(r, 8), "Delay / Reverb / CV / General");
    ExpectKnob(r, 8, 2, model::ctContinuous, 106, 0, 127, "Delay depth");
}

TEST(DeviceImportTest, SubsequentMixesCcAndNrpnAndReportsEmptyRanges) {
    const TDeviceImportResult r = ImportDevice(ReadSample("Moog/Subsequent 37.csv"));
    ASSERT_EQ(r.Error, "");
    ASSERT_EQ(r.Warnings.size(), 2u);
    EXPECT_EQ(FormatLineNote(r.Warnings[0]), "line 142: range 0-0 has no maximum above its minimum; row skipped");
    // Only the line of the second warning is checked, not its wording.
    EXPECT_EQ(r.Warnings[1].Line, 148u);
    EXPECT_EQ(r.Imported, 72);
    EXPECT_EQ(r.NotFitted.size(), 157u - 2u - 72u);
    EXPECT_EQ(r.NotFitted.front(), (TLineNote{74, "Modulation 1 programmable destination"}));
    ExpectKnob(r, 1, 1, model::ctContinuous, 74, 0, 127, "Oscillator 1 octave");
    // An NRPN's two 7-bit halves become one number, MSB * 128 + LSB: 3 and 95 give 479.
    ExpectKnob(r, 1, 2, model::ctNonRegistered, 3 * 128 + 95, 0, 3, "Oscillator 1 octave (NRPN)");
    // CC and NRPN both given: the CC wins; 9/41 is 14-bit.
    ExpectKnob(r, 1, 3, model::ctContinuous, 9, 0, 16383, "Oscillator 1 wave");
    EXPECT_EQ(Utf8(Knob(r, 1, 3).ShortName), "Osc 1 wave");
    // More rows than knobs: sections share pages.
    EXPECT_EQ(PageName(r, 1), "Oscillator 1 / Oscillator 2");
    EXPECT_EQ(PageName(r, 3), "Mixer");
    ExpectKnob(r, 5, 9, model::ctNonRegistered, 4 * 128 + 1, 0, 1, "Filter envelope multi trigger (NRPN)");
    EXPECT_EQ(PageName(r, 8), "Modulation 1");
    ExpectKnob(r, 8, 9, model::ctNonRegistered, 3 * 128 + 57, 0, 7, "Modulation 1 programmable source");
}

TEST(DeviceImportTest, ProphetSectionsAllFit) {
    // 63 rows: sections start new pages while the rest still fits, then share them.
    const TDeviceImportResult r = ImportDevice(ReadSample("Sequential/Prophet Rev2.csv"));
    ASSERT_EQ(r.Error, "");
    EXPECT_TRUE(r.Warnings.empty());
    EXPECT_EQ(r.Imported, 63);
    EXPECT_TRUE(r.NotFitted.empty());
    EXPECT_EQ(PageName(r, 1), "Oscillators");
    // A section longer than nine rows runs on to the next page, which repeats its name.
    EXPECT_EQ(PageName(r, 2), "Oscillators");
    // 63 rows leave only 9 of the 72 knobs to spend on gaps between sections, so from here
    // sections have to share a page.
    EXPECT_EQ(PageName(r, 3), "Voicing / Filter");
    EXPECT_EQ(PageName(r, 8), "General");
    ExpectKnob(r, 2, 5, model::ctContinuous, 31, 0, 127, "Osc 2 shape mod");
    ExpectKnob(r, 3, 1, model::ctContinuous, 37, 0, 127, "Voice volume");
}

TEST(DeviceImportTest, MalformedRowsAreReportedByLine) {
    // Columns in another order, an extra column, CR LF, quoted names.
    const std::string csv =
        "Parameter_Name , extra, section, cc_msb, cc_lsb, cc_min_value, cc_max_value, cc_default_value, "
        "nrpn_msb, nrpn_lsb, nrpn_min_value, nrpn_max_value, nrpn_default_value\r\n"
        "Good,,A,7,,,,200,,,,,\r\n"        // 2: default clamped to 127
        "Bad number,,A,7x,,,,,,,,,\r\n"    // 3
        "Too high,,A,128,,,,,,,,,\r\n"     // 4
        ",,A,7,,,,,,,,,\r\n"               // 5: no name
        "Nothing,,A,,,,,,,,,,\r\n"         // 6
        "Empty range,,A,7,,5,5,,,,,,\r\n"  // 7
        "Upside down,,A,7,,9,3,,,,,,\r\n"  // 8
        "Wide 7-bit,,A,40,,0,300,,,,,,\r\n" // 9: 300 needs a 14-bit controller
        "NRPN lsb,,A,,,,,,1,200,,,\r\n"    // 10
        "NRPN max,,A,,,,,,1,2,0,16384,\r\n" // 11
        "\"Fine, NRPN\",,B,,,,,,2,3,10,2000,-4\r\n" // 12: default clamped to 10
        "Fine 14,,B,1,33,,,64,,,,,\r\n"    // 13: default 64 in MSB steps
        "Wide 14,,B,1,33,100,9000,5000,,,,,\r\n" // 14: a maximum above 127 is in 14-bit values
        "Default junk,,B,5,,,,abc,,,,,\r\n"; // 15
    const TDeviceImportResult r = ImportDevice(csv);
    ASSERT_EQ(r.Error, "");
    std::vector<std::string> warnings;
    for (const TLineNote& w : r.Warnings) warnings.push_back(FormatLineNote(w));
    // The whole list is compared, so this fixes the order and the number of warnings too: one per
    // rejected row, in file order, and none for a default that was merely clamped.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "line 3: cc_msb '7x' is not a whole number; row skipped",
                            "line 4: cc_msb 128 is not 0-127; row skipped",
                            "line 5: no parameter_name; row skipped",
                            "line 6: neither cc_msb nor nrpn_msb; row skipped",
                            "line 7: range 5-5 has no maximum above its minimum; row skipped",
                            "line 8: range 9-3 has no maximum above its minimum; row skipped",
                            "line 9: cc_max_value 300 is not 0-127; row skipped",
                            "line 10: nrpn_lsb 200 is not 0-127; row skipped",
                            "line 11: nrpn_max_value 16384 is not 0-16383; row skipped",
                            "line 15: cc_default_value 'abc' is not a whole number; row skipped",
                        }));
    // 14 rows less the 10 reported ones.
    EXPECT_EQ(r.Imported, 4);
    ExpectKnob(r, 1, 1, model::ctContinuous, 7, 0, 127, "Good");
    EXPECT_EQ(KnobValue(r, 1, 1), 127);
    EXPECT_EQ(PageName(r, 1), "A");
    // Rejected rows take no knob, so section A holds "Good" alone and B starts on page 2. The
    // number is 2 * 128 + 3 = 259.
    ExpectKnob(r, 2, 1, model::ctNonRegistered, 2 * 128 + 3, 10, 2000, "Fine, NRPN");
    EXPECT_EQ(KnobValue(r, 2, 1), 10);
    ExpectKnob(r, 2, 2, model::ctContinuous, 1, 0, 16383, "Fine 14");
    // The range was widened from 0-127, so the default is scaled with it: 64 becomes 8192.
    EXPECT_EQ(KnobValue(r, 2, 2), 64 * 128);
    ExpectKnob(r, 2, 3, model::ctContinuous, 1, 100, 9000, "Wide 14");
    // Here the row's maximum, 9000, already shows 14-bit values, so the default is taken as it
    // stands and not multiplied by 128.
    EXPECT_EQ(KnobValue(r, 2, 3), 5000);
    EXPECT_EQ(PageName(r, 2), "B");
    // A page that gets no rows has its numbered default name.
    EXPECT_EQ(PageName(r, 3), "Page 3");
}

TEST(DeviceImportTest, FilesThatCannotBeUsed) {
    struct TCase {
        std::string Csv;
        const char* Error;
    };
    for (const TCase& c : {TCase{"", "the file is empty: no header row"},
                           TCase{"device,cc_msb\nX,1\n", "line 1: no parameter_name column in the header"},
                           TCase{"parameter_name,section\nX,Y\n", "line 1: neither a cc_msb nor an nrpn_msb column"},
                           TCase{"parameter_name,cc_msb\n\"open,1\n", "line 2: quoted field is not closed"}}) {
        const TDeviceImportResult r = ImportDevice(c.Csv);
        // Looks for the text anywhere in the message, so the importer may add words around it.
        EXPECT_NE(r.Error.find(c.Error), std::string::npos) << r.Error;
        EXPECT_EQ(r.Imported, 0);
    }
}

TEST(DeviceImportTest, KeepsTheBaseSettingsAndReplacesControllers) {
    model::TStateRecord base = NewStateRecord();
    base.Settings.MidiChannel = 4;
    base.Settings.BankMSB = 3;
    base.ParamValues[0] = 12;
    base.ParamValues[40] = 99;
    // Ctrls[39] and ParamValues[40] are the same knob, page 5 slot 4. The one imported row does
    // not reach it, so both must come back cleared and not keep the old assignment.
    base.Ctrls[39].Number = 5;
    base.PageNames[7] = u"Old";
    const TDeviceImportResult r = ImportDevice("parameter_name,cc_msb\nCutoff,74\n", base);
    EXPECT_EQ(r.State.Settings.MidiChannel, 4);
    EXPECT_EQ(r.State.Settings.BankMSB, 3);
    // Parameter 0 belongs to no controller, so the import leaves it with the base settings.
    EXPECT_EQ(r.State.ParamValues[0], 12);
    EXPECT_EQ(r.State.ParamValues[40], 0);
    EXPECT_TRUE(r.State.Ctrls[39].IsUnassigned());
    // Page names are replaced even on pages the file does not fill.
    EXPECT_EQ(Utf8(r.State.PageNames[7]), "Page 8");
    ExpectKnob(r, 1, 1, model::ctContinuous, 74, 0, 127, "Cutoff");
    // A long section name is cut to 200 characters.
    const TDeviceImportResult longName = ImportDevice("parameter_name,cc_msb,section\nX,1," + std::string(300, 's') + "\n");
    EXPECT_EQ(longName.State.PageNames[0].size(), 200u);
}

// Writes each imported state as setup text and parses it back. Equality shows both that the
// importer makes only what a setup may hold and that the text loses nothing, names included.
TEST(DeviceImportTest, ImportedStatesAreValidSetups) {
    for (const char* name : {"Arturia/MicroFreak.csv", "Behringer/Deepmind 12.csv", "Elektron/Digitone.csv",
                             "KORG/minilogue xd.csv", "Moog/Subsequent 37.csv", "Sequential/Prophet Rev2.csv"}) {
        const TDeviceImportResult r = ImportDevice(ReadSample(name));
        const TSetupResult again = ParseSetup(FormatState(r.State));
        // Must stop the test, because the next line dereferences the parsed state.
        ASSERT_TRUE(again.State) << name << ": " << (again.Errors.empty() ? "" : again.Errors[0]);
        EXPECT_EQ(*again.State, r.State) << name;
    }
}

TEST(DeviceImportTest, ShortNames) {
    struct TCase {
        const char16_t* Name;
        const char16_t* Short;
    };
    // The default limit is 12 characters. A name within it only has its spaces tidied. Longer ones
    // show the stages: words are abbreviated ("Filt amt"), the end is cut ("Cycl env ris" from 13
    // characters), and where several words would be lost they are shortened and run together with
    // capitals, as "FilEnvVelAmt", exactly 12.
    const TCase cases[] = {
        {u"Cutoff", u"Cutoff"},
        {u"Exactly12chr", u"Exactly12chr"},
        {u"  Glide \t time ", u"Glide time"},
        {u"Filter amount", u"Filt amt"},
        {u"Envelope attack", u"Env atk"},
        {u"Cycling env rise", u"Cycl env ris"},
        {u"Oscillator 1 octave", u"Osc 1 oct"},
        {u"ARP/SEQ rate (free)", u"ARP rate fre"},
        {u"Feedback/external on", u"Feedback on"},
        {u"Filter envelope velocity amount", u"FilEnvVelAmt"},
        {u"Supercalifragilistic", u"Supercalifr"}, // the cut leaves no vowel at the end
        {u"a b c d e f g h i j k", u"aBCDEFGHIJK"},
        {u"Résonance filtrée", u"Réson filtré"}, // only ASCII vowels are dropped
        {u"", u""},
    };
    // Compared as UTF-8 so that a failure prints readable names.
    for (const TCase& c : cases) EXPECT_EQ(Utf8(ShortenName(c.Name)), Utf8(c.Short)) << Utf8(c.Name);
    // A surrogate pair is never split.
    const std::u16string emoji = u"abcdefghijk\U0001F3B9";
    // Eleven letters and a two-unit emoji make 13 units. Cutting at 12 would leave half of the
    // pair, so the result stops at 11.
    EXPECT_EQ(ShortenName(emoji), u"abcdefghijk");
    // The second argument replaces the limit: at 15 characters the name fits in 20 and is not
    // abbreviated.
    EXPECT_EQ(ShortenName(u"Envelope attack", 20), u"Envelope attack");
}
