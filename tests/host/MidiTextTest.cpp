/*
 * Checks the printed text of MIDI words: the meaning TMidiDescriber gives each word, note names,
 * and the full line with time, port and bytes. The describer carries state from word to word, so
 * the sequence tests feed one describer in order, while single messages each get a new one.
 * FormatMidiLine is handed the finished meaning and adds the columns in front of it. The last test
 * switches the locale of the whole process, formats while it is in force and restores it before
 * checking.
 */
#include "host/MidiText.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/NumberFormat.h"

#include "tests/support/TestSupport.h"

using namespace quillon::host;

namespace {

using quillon::test::MidiWord;

// One word and the exact text expected for it; in a sequence the text may depend on the steps
// before it.
struct TStep {
    uint32_t Word;
    const char* Meaning;
};

// Feeds all steps to one describer, so what an early word selects shows in the text of later ones.
// A mismatch doesn't stop the loop, and the failure names the word counted from 1.
void ExpectSequence(const char* what, const std::vector<TStep>& steps) {
    TMidiDescriber describer;
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(describer.Describe(steps[i].Word), steps[i].Meaning) << what << ", word " << i + 1;
}

} // namespace

// The texts of words with nothing before them. Pitch bend joins its data bytes low one first: 0,
// 64 gives 64 * 128 = 8192. Data above 127 and a first byte that is no status are still described,
// not refused.
TEST(MidiTextTest, SingleMessages) {
    const TStep cases[] = {
        {MidiWord(0x90, 60, 100), "Note On ch 1 C4 vel 100"},
        {MidiWord(0x80, 60, 64), "Note Off ch 1 C4 vel 64"},
        {MidiWord(0x9F, 61, 0), "Note On ch 16 C#4 vel 0 (= Note Off)"},
        {MidiWord(0xA1, 69, 30), "Poly Pressure ch 2 A4 = 30"},
        {MidiWord(0xB0, 74, 64), "CC 74 ch 1 = 64"},
        {MidiWord(0xB0, 7, 100), "CC 7 ch 1 = 100 (Volume)"},
        {MidiWord(0xB0, 121, 0), "CC 121 ch 1 = 0 (Reset All Controllers)"},
        {MidiWord(0xC0, 5), "Program ch 1 = 5"},
        {MidiWord(0xD2, 50), "Chan Pressure ch 3 = 50"},
        {MidiWord(0xD2, 200), "Chan Pressure ch 3 = 200 (data above 127)"},
        {MidiWord(0xE0, 0, 64), "Pitch Bend ch 1 = 8192"},
        {MidiWord(0xE0, 0x7F, 0x7F), "Pitch Bend ch 1 = 16383"},
        {MidiWord(0xB0, 6, 7), "CC 6 ch 1 = 7 (Data Entry MSB)"},
        {MidiWord(0xB0, 38, 1), "CC 38 ch 1 = 1 (Data Entry LSB)"},
        {MidiWord(0xB0, 33, 5), "CC 33 ch 1 = 5"},
        {MidiWord(0xF8), "System F8 (Timing Clock)"},
        {MidiWord(0x3C, 1, 2), "not a status byte: 3C"},
    };
    // Each case gets a describer of its own. With a shared one, CC 33 or CC 6 could pick up state
    // from an earlier case and print a compound value.
    for (const TStep& c : cases) ExpectSequence(c.Meaning, {c});
}

TEST(MidiTextTest, CompoundValuesOnTheClosingLine) {
    // The halves join as MSB * 128 + LSB: 2 * 128 + 44 selects 300. CC 6 alone already reports 7;
    // CC 38 then makes it 7 * 128 + 104 = 1000.
    ExpectSequence("14-bit NRPN", {
                                      {MidiWord(0xB0, 0x63, 0x02), "CC 99 ch 1 = 2 (NRPN MSB)"},
                                      {MidiWord(0xB0, 0x62, 0x2C), "CC 98 ch 1 = 44 (NRPN 300 selected)"},
                                      {MidiWord(0xB0, 0x06, 0x07), "CC 6 ch 1 = 7 (NRPN 300 = 7)"},
                                      {MidiWord(0xB0, 0x26, 0x68), "CC 38 ch 1 = 104 (NRPN 300 = 1000)"},
                                  });
    ExpectSequence("7-bit RPN", {
                                    {MidiWord(0xB0, 0x65, 0x00), "CC 101 ch 1 = 0 (RPN MSB)"},
                                    {MidiWord(0xB0, 0x64, 0x00), "CC 100 ch 1 = 0 (RPN 0 selected)"},
                                    {MidiWord(0xB0, 0x06, 0x0C), "CC 6 ch 1 = 12 (RPN 0 = 12)"},
                                });
    // CC 33 is the low half of CC 1. The MSB stays remembered after the first LSB, so a second one
    // gives 64 * 128 + 1 = 8193.
    ExpectSequence("14-bit CC", {
                                    {MidiWord(0xB0, 1, 64), "CC 1 ch 1 = 64 (Modulation)"},
                                    {MidiWord(0xB0, 33, 0), "CC 33 ch 1 = 0 (CC 1 = 8192)"},
                                    {MidiWord(0xB0, 33, 1), "CC 33 ch 1 = 1 (CC 1 = 8193)"},
                                });
    ExpectSequence("bank select", {
                                      {MidiWord(0xB0, 0, 1), "CC 0 ch 1 = 1 (Bank Select MSB)"},
                                      {MidiWord(0xB0, 32, 2), "CC 32 ch 1 = 2 (CC 0 = 130)"},
                                  });
    // Changing only the MSB joins it with the LSB still held: 127 * 128 + 2 = 16258. Once both are
    // 127 nothing is selected, and CC 6 falls back to its plain name.
    ExpectSequence("RPN null deselects", {
                                             {MidiWord(0xB0, 101, 0), "CC 101 ch 1 = 0 (RPN MSB)"},
                                             {MidiWord(0xB0, 100, 2), "CC 100 ch 1 = 2 (RPN 2 selected)"},
                                             {MidiWord(0xB0, 101, 127), "CC 101 ch 1 = 127 (RPN 16258 selected)"},
                                             {MidiWord(0xB0, 100, 127), "CC 100 ch 1 = 127 (RPN null)"},
                                             {MidiWord(0xB0, 6, 5), "CC 6 ch 1 = 5 (Data Entry MSB)"},
                                         });
    // The 9 belonged to NRPN 1. If it outlived the new selection, CC 38 would report NRPN 2 = 9 *
    // 128 + 3 = 1155.
    ExpectSequence("new selection forgets the data MSB", {
                                                             {MidiWord(0xB0, 99, 0), "CC 99 ch 1 = 0 (NRPN MSB)"},
                                                             {MidiWord(0xB0, 98, 1), "CC 98 ch 1 = 1 (NRPN 1 selected)"},
                                                             {MidiWord(0xB0, 6, 9), "CC 6 ch 1 = 9 (NRPN 1 = 9)"},
                                                             {MidiWord(0xB0, 98, 2), "CC 98 ch 1 = 2 (NRPN 2 selected)"},
                                                             {MidiWord(0xB0, 38, 3), "CC 38 ch 1 = 3 (Data Entry LSB)"},
                                                         });
}

// Channel 1 on port 0, channel 2 on port 0 and channel 1 on port 1 select parameters in turn. The
// last word shows the separation: channel 2 has sent a data MSB, but channel 1 on port 0 has not,
// so its CC 38 stays a plain LSB.
TEST(MidiTextTest, StateIsKeptPerPortAndChannel) {
    ExpectSequence("interleaved", {
                                      {MidiWord(0xB0, 99, 1), "CC 99 ch 1 = 1 (NRPN MSB)"},
                                      {MidiWord(0xB1, 99, 2), "CC 99 ch 2 = 2 (NRPN MSB)"},
                                      {MidiWord(0xB0, 99, 3, 1), "CC 99 ch 1 = 3 (NRPN MSB)"},
                                      {MidiWord(0xB0, 98, 0), "CC 98 ch 1 = 0 (NRPN 128 selected)"},
                                      {MidiWord(0xB1, 98, 0), "CC 98 ch 2 = 0 (NRPN 256 selected)"},
                                      {MidiWord(0xB0, 98, 0, 1), "CC 98 ch 1 = 0 (NRPN 384 selected)"},
                                      {MidiWord(0xB1, 6, 1), "CC 6 ch 2 = 1 (NRPN 256 = 1)"},
                                      {MidiWord(0xB0, 38, 1), "CC 38 ch 1 = 1 (Data Entry LSB)"},
                                  });
}

// The octave is note / 12 - 1, so 60 gives C4 and 127 gives G9. Numbers outside 0-127 give "?".
TEST(MidiTextTest, NoteNames) {
    struct TCase {
        int Note;
        const char* Name;
    };
    for (const TCase& c : {TCase{0, "C-1"}, TCase{11, "B-1"}, TCase{12, "C0"}, TCase{60, "C4"}, TCase{61, "C#4"},
                           TCase{69, "A4"}, TCase{127, "G9"}, TCase{-1, "?"}, TCase{128, "?"}})
        EXPECT_EQ(NoteName(c.Note), c.Name) << c.Note;
}

// The time is rounded to three decimals and right-aligned. A two-byte message is padded to the
// width of three bytes so that the meanings line up; WordBytes itself adds no padding.
TEST(MidiTextTest, FullLineCarriesTimePortBytesAndMeaning) {
    TMidiDescriber describer;
    const uint32_t select = MidiWord(0xB4, 0x63, 0x02, 3);
    EXPECT_EQ(FormatMidiLine(0, select, describer.Describe(select)),
              "      0.000  port   3  B4 63 02  CC 99 ch 5 = 2 (NRPN MSB)");
    const uint32_t program = MidiWord(0xC9, 0x05, 0x00, 255);
    EXPECT_EQ(FormatMidiLine(1234.5678, program, describer.Describe(program)),
              "   1234.568  port 255  C9 05     Program ch 10 = 5");
    EXPECT_EQ(WordBytes(MidiWord(0xF2, 1, 2)), "F2 01 02");
    EXPECT_EQ(WordBytes(MidiWord(0xFE)), "FE");
}

// The host's printouts read the same in every locale. A locale that writes "1,5" is made
// for the test (Debian's locale sources, package locales) and set for the whole process,
// as a host program may; the printout keeps its "." and its columns.
TEST(MidiTextTest, PrintoutsIgnoreTheLocale) {
#if defined(_WIN32)
    // Windows has its locales built in, under its own names.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A null answer leaves the locale as it was, so skipping here needs no restoring.
    if (!std::setlocale(LC_ALL, "German_Germany.1252")) GTEST_SKIP() << "Windows: no German locale here";
#else
    // The process id keeps test programs running at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quillon-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string command = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    const int made = std::system(command.c_str()); // warnings give a non-zero exit; the files tell
    (void)made;
    if (!std::filesystem::exists(dir / "de_DE.UTF-8" / "LC_NUMERIC")) {
        // GTEST_SKIP returns from the test, so the folder has to go first.
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "no locale sources to make de_DE.UTF-8 from (Debian package locales)";
    }
    ::setenv("LOCPATH", dir.c_str(), 1);
    // Copied into a string, because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
#endif
    char probe[16];
    // snprintf follows the process locale, so this shows which decimal sign is in force; without
    // it the test could pass under a locale that already writes a point.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const std::string commaLocale = probe;

    const std::string line = FormatMidiLine(1234.5, MidiWord(0xB0, 7, 100, 3), "CC 7 ch 1 = 100 (Volume)");
    const std::string fixed = quillon::platform::FormatFixed(0.25, 1);
    // The results are already held in strings, so the locale can go back before the checks, and a
    // failed check can't leave it set for later tests.
    std::setlocale(LC_ALL, saved.c_str());
#if !defined(_WIN32)
    ::unsetenv("LOCPATH");
    std::filesystem::remove_all(dir);
#endif

    EXPECT_EQ(commaLocale, "1,5"); // the locale was really in force
    EXPECT_EQ(line, "   1234.500  port   3  B0 07 64  CC 7 ch 1 = 100 (Volume)");
    EXPECT_EQ(fixed, "0.2"); // ties to even from the exact binary value
}
