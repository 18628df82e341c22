// quillon-host as a user runs it: the commands, their files and their messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/AudioRender.h"
#include "host/Commands.h"
#include "host/Smf.h"
#include "platform/system/File.h"
#include "platform/system/NumberFormat.h"
#include "tests/host/HostRun.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"

namespace quillon::test {
namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)
// Ends the reason given when a test skips for want of FluidSynth, so that a Windows user sees the
// skip is expected there.
constexpr const char* SkipWhere = " (none is built for Windows)";
#else
constexpr const char* SkipWhere = "";
#endif

// GoogleTest builds a new fixture for each test, so the tests share no files and can run in any
// order. A command names its files relative to Dir; the test reaches the same files through Path,
// File and Write.
class HostCli : public ::testing::Test {
protected:
    // Created before the test body and removed with its contents when the fixture is destroyed,
    // also after a failed ASSERT.
    TTempDir Dir{"cli"};

    // Runs quillon-host in the test's folder, so relative paths in messages stay short.
    TRun Run(const std::string& args) { return RunProgram(QUILLON_HOST_EXE, args, Dir.Path()); }
    // UTF-8 text, the form the host's own functions take, as in ReadSmfFile(Path("out.mid")).
    std::string Path(const std::string& name) const { return Dir / name; }
    // The same file as a filesystem path, for streams and fs calls. The name goes through
    // PathFromUtf8 because a narrow string given straight to fs::path on Windows would be read in
    // the system's code page.
    fs::path File(const std::string& name) const { return Dir.Path() / platform::PathFromUtf8(name); }
    // Binary mode keeps Windows from turning a line feed into two bytes, which would damage chunks
    // and change their sizes. The temporary stream closes at the end of the statement, so the file
    // is complete before the next Run opens it.
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    // The single quotes are for SplitArgs: without them a checkout folder with a space in its name
    // would split into two arguments.
    static std::string Source(const std::string& rel) { return "'" + SourcePath(rel) + "'"; }
    // The demo's state made from its setup, as demo.chunk.
    void MakeDemoChunk() {
        // ASSERT_EQ returns from the function it stands in, so it needs a void function here. A
        // failure is recorded against the test, but the calling test body goes on.
        const TRun made = Run("state make " + Source("data/demo/demo-setup.txt") + " demo.chunk");
        ASSERT_EQ(made.Exit, 0) << made.Err;
    }
};

TEST_F(HostCli, InfoShowsTheParameterNamesAsAHintBarDoes) {
    const TRun r = Run("info");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const std::vector<std::string> lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 8u + 73u) << r.Out;
    EXPECT_EQ(lines[0].substr(0, 12), "plugin      ");
    const std::vector<std::string> record(lines.begin() + 1, lines.begin() + 8);
    EXPECT_EQ(record, (std::vector<std::string>{"SDKVersion  1", "LongName    Quillon", "ShortName   Quillon",
                                                "Flags       0x00604050", "NumParams   73",
                                                "Instruments 129 names from Quillon\\Data\\GM Instruments.txt",
                                                "Drums       61 names from Quillon\\Data\\GM Drums.txt"}));
    EXPECT_EQ(lines[8], "param  0    General MIDI patch");
    EXPECT_EQ(lines[9], "param  1    Unnamed parameter 1");
    EXPECT_EQ(lines.back(), "param 72    Unnamed parameter 72");

    const TRun raw = Run("info --raw");
    ASSERT_EQ(raw.Exit, 0) << raw.Err;
    EXPECT_EQ(Lines(raw.Out)[8], "param  0    ^b^aGeneral MIDI patch");
}

// What info says of the name lists is what the plugin found through the host's path
// manager and gives through its names: a data folder without the lists, with one of them,
// with short or empty lists.
TEST_F(HostCli, InfoSaysWhichNameListsThePluginFoundAndHowManyNamesEachHolds) {
    const std::string instruments = ReadAll(std::string(QUILLON_DATA_ROOT) + "/Quillon/Data/GM Instruments.txt");
    const std::string drums = ReadAll(std::string(QUILLON_DATA_ROOT) + "/Quillon/Data/GM Drums.txt");
    struct TCase {
        const char* Folder;
        std::string Instruments, Drums; // the files' bytes; "-" for no file
        const char* InstrumentsLine;
        const char* DrumsLine;
    };
    const std::vector<TCase> cases = {
        {"none", "-", "-", "Instruments not found: Quillon\\Data\\GM Instruments.txt",
         "Drums       not found: Quillon\\Data\\GM Drums.txt"},
        {"drums", "-", drums, "Instruments not found: Quillon\\Data\\GM Instruments.txt",
         "Drums       61 names from Quillon\\Data\\GM Drums.txt"},
        {"short", "(none)\r\nPiano\r\nOrgan\r\n", "Kick\nSnare", "Instruments 3 names from Quillon\\Data\\GM Instruments.txt",
         "Drums       2 names from Quillon\\Data\\GM Drums.txt"},
        {"empty", "", "", "Instruments 0 names from Quillon\\Data\\GM Instruments.txt",
         "Drums       0 names from Quillon\\Data\\GM Drums.txt"},
        {"one", instruments, "Kick", "Instruments 129 names from Quillon\\Data\\GM Instruments.txt",
         "Drums       1 name from Quillon\\Data\\GM Drums.txt"},
    };
    for (const TCase& c : cases) {
        const std::string data = std::string(c.Folder) + "/Quillon/Data";
        fs::create_directories(File(data));
        if (c.Instruments != "-") Write(data + "/GM Instruments.txt", c.Instruments);
        if (c.Drums != "-") Write(data + "/GM Drums.txt", c.Drums);
        const TRun r = Run(std::string("info --data ") + c.Folder);
        ASSERT_EQ(r.Exit, 0) << c.Folder << ": " << r.Err;
        const std::vector<std::string> lines = Lines(r.Out);
        ASSERT_EQ(lines.size(), 8u + 73u) << c.Folder;
        EXPECT_EQ(lines[6], c.InstrumentsLine) << c.Folder;
        EXPECT_EQ(lines[7], c.DrumsLine) << c.Folder;
    }
}

TEST_F(HostCli, HelpGoesToStandardOutput) {
    // Help wins wherever it stands on the line. The last case names a song.mid that this test
    // never writes, so exit code 0 also shows that help is answered before the song is opened.
    for (const char* args : {"--help", "-h", "help", "play --help", "state show -h", "play song.mid --out x.mid --help"}) {
        const TRun r = Run(args);
        EXPECT_EQ(r.Exit, 0) << args;
        EXPECT_EQ(r.Out, host::UsageText()) << args;
        EXPECT_EQ(r.Err, "") << args;
    }
    // No arguments at all gives the same text, but as a mistake: on standard error, with exit code
    // 2.
    const TRun bare = Run("");
    EXPECT_EQ(bare.Exit, 2);
    EXPECT_EQ(bare.Out, "");
    EXPECT_EQ(bare.Err, host::UsageText());
}

TEST_F(HostCli, StateSaveShowAndMakeRoundTrip) {
    const TRun saved = Run("state save new.chunk");
    ASSERT_EQ(saved.Exit, 0) << saved.Err;
    // What a command reports about its work goes to standard error, which leaves standard output
    // to what show and --print produce.
    EXPECT_EQ(saved.Err, "wrote new.chunk (379 bytes)\n");
    EXPECT_EQ(fs::file_size(File("new.chunk")), 379u);

    MakeDemoChunk();
    const TRun shown = Run("state show demo.chunk");
    ASSERT_EQ(shown.Exit, 0) << shown.Err;
    EXPECT_NE(shown.Out.find("type=nrpn number=300 range=0-16383"), std::string::npos) << shown.Out;
    // What show prints is a setup again: making it gives the same chunk.
    Write("shown.txt", shown.Out);
    // Standard output was saved with its leading # line, so make has to accept that line too.
    const TRun again = Run("state make shown.txt again.chunk");
    ASSERT_EQ(again.Exit, 0) << again.Err;
    EXPECT_EQ(again.Err, "wrote again.chunk (" + std::to_string(fs::file_size(File("demo.chunk"))) + " bytes)\n");
    // Compares the bytes, since two chunks of equal size could still differ in a value.
    EXPECT_EQ(ReadAll(File("again.chunk")), ReadAll(File("demo.chunk")));
}

// Like make, import says what it wrote; a row that is no control is named by its line.
TEST_F(HostCli, ImportSaysWhatItWrote) {
    Write("box.csv", "manufacturer,device,section,parameter_name,cc_msb\nAcme,Box,Filter,Cutoff,74\n"
                     "Acme,Box,Filter,Broken,x\n");
    const TRun r = Run("state import box.csv box.chunk");
    // A row that cannot be read is reported and left out; it does not fail the import.
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const std::vector<std::string> said = Lines(r.Err);
    ASSERT_EQ(said.size(), 3u) << r.Err;
    EXPECT_TRUE(said[0].starts_with("box.csv: line 3: ")) << said[0];
    EXPECT_EQ(said[1], "imported 1 control of Acme Box");
    EXPECT_EQ(said[2], "wrote box.chunk (" + std::to_string(fs::file_size(File("box.chunk"))) + " bytes)");
    // Reads the chunk back to show that the good row's controller number arrived in it.
    EXPECT_NE(Run("state show box.chunk").Out.find("number=74"), std::string::npos);
}

TEST_F(HostCli, ImportedDevicesLoadAndPlayTheirControllers) {
    const std::string csv = SamplePath("Sequential/Prophet Rev2.csv");
    const TRun imported = Run("state import '" + csv + "' rev2.chunk");
    ASSERT_EQ(imported.Exit, 0) << imported.Err;
    // Like make, import says what it wrote.
    EXPECT_EQ(Lines(imported.Err),
              (std::vector<std::string>{"imported 63 controls of Sequential Prophet Rev2", "wrote rev2.chunk (3269 bytes)"}));

    // A song with one CC 1 sweep automating parameter 1 (the first imported controller).
    host::TSmfFile song;
    host::TSmfTrack t;
    t.Events.push_back(host::TSmfEvent::Channel(0, 0xB0, 1, 127));
    t.Events.push_back(host::TSmfEvent::Channel(480, 0xB0, 1, 0));
    t.EndTick = 960;
    song.Tracks.push_back(t);
    ASSERT_EQ(host::WriteSmfFile(song, Path("sweep.mid")), "");
    const TRun played = Run("play sweep.mid --state rev2.chunk --map 1=1 --print");
    ASSERT_EQ(played.Exit, 0) << played.Err;
    const TRun shown = Run("state show rev2.chunk");
    const std::vector<std::string> setup = Lines(shown.Out);
    ASSERT_GE(setup.size(), 17u);
    EXPECT_EQ(setup[16], "ctrl page=1 slot=1 type=cc number=8 range=0-127 channel=- active name=\"Sub oscillator\" "
                         "short=\"Sub osc\" value=0");
    // The load sends the 63 controllers' values at 0 ms (the first is line 2 of the file,
    // "Sub oscillator", CC 8), then the sweep moves that controller to 127 and back to 0.
    const std::vector<std::string> lines = Lines(played.Out);
    ASSERT_EQ(lines.size(), 63u + 2u) << played.Out;
    EXPECT_EQ(lines.front(), "      0.000  port   0  B0 08 00  CC 8 ch 1 = 0 (Balance)");
    EXPECT_EQ(lines[63], "      0.000  port   0  B0 08 7F  CC 8 ch 1 = 127 (Balance)");
    EXPECT_EQ(lines[64], "    500.000  port   0  B0 08 00  CC 8 ch 1 = 0 (Balance)");
}

TEST_F(HostCli, PlayWritesPrintsAndRendersTheDemo) {
    const TRun r = Run("play " + Source("data/demo/demo.mid") + " --print --out out.mid");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_NE(r.Out.find("Note On ch 10 "), std::string::npos);
    const std::vector<std::string> said = Lines(r.Err);
    ASSERT_EQ(said.size(), 2u) << r.Err;
    // Asserted before said[1] is used: one line for the file written, one closing line.
    EXPECT_EQ(said[0], "wrote out.mid (2 tracks)");
    // The closing line: notes, music, instances, words, calls, and what was not sent.
    EXPECT_EQ(said[1].substr(0, said[1].find(" plugin calls")),
              "played 439 notes in 31.6 s of music through 5 instances (channels 1, 2, 3, 4 and 10 on port 0): "
              "1134 MIDI words, 1563");
    // The closing line is checked in two pieces because the rate between them depends on the
    // machine's speed. If " plugin calls" were missing, find would give npos, substr the whole
    // line, and the comparison above would fail.
    EXPECT_TRUE(said[1].ends_with(" per second); not sent: 1 sysex, 7 meta events")) << said[1];
    const host::TSmfReadResult out = host::ReadSmfFile(Path("out.mid"));
    ASSERT_TRUE(out.File) << out.Error;
    // The port is stored as a meta event at the start of the second track, ahead of the notes.
    EXPECT_EQ(out.File->Tracks[1].Events.front().MetaType, host::smPort);

    // The rendered audio: a 16-bit stereo WAV as long as the song plus its 1.5 s tail, and
    // not silent.
    const TRun rendered = Run("play " + Source("data/demo/demo.mid") + " --render demo.wav");
    // Rendering needs FluidSynth in the build and a soundfont on the machine. Lacking either is a
    // skip and not a failure, so both messages are looked for before the exit code is asserted.
    // The checks above have run by then.
    if (rendered.Exit != 0 && rendered.Err.find("built without FluidSynth") != std::string::npos)
        GTEST_SKIP() << "this build has no FluidSynth" << SkipWhere << ": " << rendered.Err;
    if (rendered.Exit != 0 && rendered.Err.find("soundfont") != std::string::npos)
        GTEST_SKIP() << "no General MIDI soundfont here: " << rendered.Err;
    ASSERT_EQ(rendered.Exit, 0) << rendered.Err;
    const std::string wav = ReadAll(File("demo.wav"));
    // 44 bytes is the size of a plain PCM WAV header. The assertion also keeps wav.size() - 44, an
    // unsigned subtraction, from wrapping round to a huge number.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    // 44100 frames a second, each of two channels with two bytes, make 176400 bytes a second.
    const double seconds = static_cast<double>(wav.size() - 44) / (44100.0 * 4);
    const host::TSmfReadResult song = host::ReadSmfFile(SourcePath("data/demo/demo.mid"));
    ASSERT_TRUE(song.File);
    // The length is worked out from the song itself: the last tick of the first track, turned into
    // milliseconds by the tempo map. The tolerance of 0.05 s is 2205 frames.
    const double songSeconds = host::TTempoMap(*song.File).MsAt(song.File->Tracks[0].EndTick) / 1000.0;
    EXPECT_NEAR(seconds, songSeconds + 1.5, 0.05);
    int peak = 0;
    // Samples are little-endian, low byte first. The uint8_t casts stop a char above 127 from
    // spreading its sign into the high byte, and int16_t then restores the sample's sign: bytes 18
    // FC make FC18, which is -1000. Widening to int before abs lets -32768 become 32768.
    for (size_t i = 44; i + 1 < wav.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(
                                  static_cast<uint8_t>(wav[i]) | (static_cast<uint8_t>(wav[i + 1]) << 8)))));
    // A sample can reach 32768, so the loudest one must pass about 3 percent of full scale.
    EXPECT_GT(peak, 1000);
}

// The demo as scripts/demo plays it, against the printed stream checked by reading it
// (tests/golden/demo-print.txt): each channel's instance sets up the plugin's bend range,
// then every word of the song follows on its own channel, the bends over the plugin's
// range of 12 semitones (the song's scoop from -200 cents of its 2-semitone range is
// 7510). Remade on purpose with
//   QUILLON_UPDATE_GOLDENS=1 build/bin/quillon_host_tests --gtest_filter=HostCli.TheDemoPrintsTheCheckedStream
TEST_F(HostCli, TheDemoPrintsTheCheckedStream) {
    const TRun r = Run("play " + Source("data/demo/demo.mid") + " --print");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const std::string golden = SourcePath("tests/golden/demo-print.txt");
    // Setting the variable to any value rewrites the golden file before it is read, so the
    // comparison below then passes by itself. The list of expected pieces still has to hold, which
    // catches a golden file remade from badly wrong output.
    if (std::getenv("QUILLON_UPDATE_GOLDENS")) std::ofstream(golden, std::ios::binary) << r.Out;
    // Both sides are exact bytes, so spacing and line breaks count as well as the messages.
    EXPECT_EQ(r.Out, ReadAll(golden));
    for (const char* seen : {"Note On ch 10 C2", "Note On ch 2 ", "Program ch 1 = 80", "Program ch 1 = 65",
                             "Program ch 3 = 4", "Program ch 4 = 48", "(RPN 0 = 12)", "(Sustain)", "(Expression)",
                             "Chan Pressure ch 1 = ", "(Modulation)", "Pitch Bend ch 1 = 7510", "CC 91 ch 4 = 80"})
        EXPECT_NE(r.Out.find(seen), std::string::npos) << seen;
}

// With --state the user's setup plays through one instance as before: the state's load
// first, then every note (by its colour, since the setup maps colours to channels) and
// the channel messages of every channel on that instance; --map chooses parameters, and
// the controllers it leaves out are said once at the end.
TEST_F(HostCli, TheUsersOwnSetupPlaysThroughOneInstance) {
    MakeDemoChunk();
    // Controller 1 goes to parameter 1 and channel aftertouch, written at, goes to parameter 3.
    const TRun r = Run("play " + Source("data/demo/demo.mid") + " --state demo.chunk --map 1=1 --map at=3 --print");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const std::vector<std::string> lines = Lines(r.Out);
    // Far fewer lines than the song has notes would mean that most of it was lost; it also makes
    // lines[0] valid.
    ASSERT_GT(lines.size(), 100u);
    EXPECT_EQ(lines[0], "      0.000  port   0  C0 50     Program ch 1 = 80"); // the chunk's patch
    for (const char* seen : {"Note On ch 10 ", "Note On ch 3 ", "(CC 1 = ", "Chan Pressure ch 1 = 100", "(NRPN 300 = "})
        EXPECT_NE(r.Out.find(seen), std::string::npos) << seen;
    EXPECT_EQ(r.Out.find("Program ch 3"), std::string::npos); // one instance: its own channel only
    const std::string closing = Lines(r.Err).back();
    EXPECT_TRUE(closing.starts_with("played 439 notes in 31.6 s of music through 1 instance (the state's setup: "
                                    "channel 1 on port 0): "))
        << closing;
    // Controllers 11, 64 and 91 have no --map entry, so they are counted here. Controller 1 is
    // mapped and stays out of the list. Without --state the same song reports just the sysex and
    // meta events, because its controllers go to knobs.
    EXPECT_TRUE(closing.ends_with("; not sent: 1 sysex, 7 meta events, 112 CC 11, 28 CC 64, 1 CC 91")) << closing;
}

TEST_F(HostCli, PortPutsTheSongOnOnePort) {
    const TRun r = Run("play " + Source("data/demo/demo.mid") + " --port 7 --print --out out.mid");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    // The time takes the first 11 characters of a line and the port field the next 11. ASSERT
    // stops at the first wrong line, which avoids one failure for each message of the song.
    for (const std::string& line : Lines(r.Out)) ASSERT_EQ(line.substr(11, 11), "  port   7 ") << line;
    EXPECT_NE(r.Err.find("(channels 1, 2, 3, 4 and 10 on port 7)"), std::string::npos) << r.Err;
    const host::TSmfReadResult out = host::ReadSmfFile(Path("out.mid"));
    ASSERT_TRUE(out.File) << out.Error;
    ASSERT_EQ(out.File->Tracks.size(), 2u);
    // Compares the whole event, so both its place in time and its port number must match.
    EXPECT_EQ(out.File->Tracks[1].Events.front(), host::MakePortEvent(0, 7));

    // With --state the port goes into the state before the plugin loads it.
    MakeDemoChunk();
    // Port 200 fills the three-digit column, so the field keeps its width and the same cut still
    // works.
    const TRun own = Run("play " + Source("data/demo/demo.mid") + " --state demo.chunk --port 200 --print");
    ASSERT_EQ(own.Exit, 0) << own.Err;
    for (const std::string& line : Lines(own.Out)) ASSERT_EQ(line.substr(11, 11), "  port 200 ") << line;

    // A chunk of an older version loads as the plugin reads it, also when the port goes
    // into it: version 2 has no option bytes, so pan, volume and pitch are on and the load
    // sets up the bend range.
    std::string v2 = std::string("\x02\0\0\0", 4);
    // Writes each field as four bytes, lowest first: -1 becomes FF FF FF FF and port 4 becomes 04
    // 00 00 00. With the version that makes 28 bytes.
    for (const int32_t field : {0, -1, -1, -1, 0, 4}) // channel, spare, bank MSB and LSB, page, port
        for (int b = 0; b < 4; ++b) v2.push_back(static_cast<char>(static_cast<uint32_t>(field) >> (8 * b)));
    v2 += std::string(292, '\0') + "\xFF";
    // Each name is a length byte and its text: 6, then the six characters of "Page 1". Eight names
    // add 56 bytes, for 377 in all.
    for (int page = 1; page <= 8; ++page) v2 += "\x06Page " + std::to_string(page);
    Write("v2.chunk", v2);
    const TRun old = Run("play " + Source("data/demo/demo.mid") + " --state v2.chunk --print");
    ASSERT_EQ(old.Exit, 0) << old.Err;
    // Controller 101 set to 0 begins the selection of RPN 0, the pitch bend range. Port 4 comes
    // from the last field written above.
    EXPECT_EQ(Lines(old.Out)[0], "      0.000  port   4  B0 65 00  CC 101 ch 1 = 0 (RPN MSB)");
    const TRun moved = Run("play " + Source("data/demo/demo.mid") + " --state v2.chunk --port 9 --print");
    ASSERT_EQ(moved.Exit, 0) << moved.Err;
    EXPECT_EQ(Lines(moved.Out)[0], "      0.000  port   9  B0 65 00  CC 101 ch 1 = 0 (RPN MSB)");
    // Putting a port into the old chunk must change nothing else. If it also switched an option,
    // the load would send a different number of messages.
    EXPECT_EQ(Lines(moved.Out).size(), Lines(old.Out).size());
}

TEST_F(HostCli, ABadStateIsAOneLineError) {
    ASSERT_EQ(Run("state save good.chunk").Exit, 0);
    // A valid chunk of 379 bytes, from which the damaged ones below are cut or extended.
    const std::string good = ReadAll(File("good.chunk"));
    Write("text.txt", "hello, this is not a state chunk");
    Write("empty.chunk", "");
    // One byte short of the four that hold the version.
    Write("three.chunk", std::string("\x05\0\0", 3));
    Write("cut.chunk", good.substr(0, 100));
    Write("long.chunk", good + "xyz");
    // Changes the version alone and keeps the rest of the good chunk, so the version must be what
    // is refused.
    Write("v6.chunk", std::string("\x06\0\0\0", 4) + good.substr(4));
    // The version read as a signed number is -1.
    Write("negative.chunk", std::string("\xFF\xFF\xFF\xFF\0\0\0\0", 8));
    fs::create_directories(File("folder"));
    struct TCase {
        const char* File;
        const char* Says;
    };
    // An unknown version gets one of two messages. Version 6 is called newer, while the first four
    // bytes of text.txt, "hell", read as 1819043176 and are taken for no version at all, like the
    // negative one.
    const TCase cases[] = {
        {"text.txt", "'text.txt' is not a state chunk: it does not start with a version number"},
        {"empty.chunk", "'empty.chunk' is not a state chunk: it is empty"},
        {"three.chunk", "'three.chunk' is not a state chunk: it ends after 3 bytes"},
        {"cut.chunk", "'cut.chunk' is a state chunk cut short: it ends after 100 bytes"},
        {"long.chunk", "'long.chunk' is not a state chunk: 3 bytes follow the end of its data"},
        {"v6.chunk", "'v6.chunk' is a state chunk of version 6, newer than this plugin reads (0-5)"},
        {"negative.chunk", "'negative.chunk' is not a state chunk: it does not start with a version number"},
        {"folder", "cannot read 'folder': it is a directory"},
        {"missing.chunk", "cannot read 'missing.chunk': no such file"},
    };
    for (const TCase& c : cases) {
        // Asks for both printing and a file, so the checks below can show that a bad state stops
        // the command before either is produced.
        const TRun r = Run("play " + Source("data/demo/demo.mid") + " --state " + c.File + " --print --out out.mid");
        EXPECT_EQ(r.Exit, 1) << c.File;
        EXPECT_EQ(r.Err, std::string("quillon-host: ") + c.Says + "\n") << c.File;
        EXPECT_EQ(r.Out, "") << c.File;
        EXPECT_FALSE(fs::exists(File("out.mid"))) << c.File;
    }
    // state show rejects what is no chunk with the same words; a chunk cut short or with
    // more after it, it shows as far as it goes and says so.
    const TRun text = Run("state show text.txt");
    EXPECT_EQ(text.Err, "quillon-host: 'text.txt' is not a state chunk: it does not start with a version number\n");
    // Show keeps going where play refuses, and its first line carries the warning. The long chunk
    // is 379 bytes and three more, hence 382.
    EXPECT_EQ(Lines(Run("state show cut.chunk").Out)[0],
              "# state chunk cut.chunk: version 5, 100 bytes, cut short (shown as far as it goes)");
    EXPECT_EQ(Lines(Run("state show long.chunk").Out)[0],
              "# state chunk long.chunk: version 5, 382 bytes, 3 bytes after its end (not read)");
}

TEST_F(HostCli, CommandLineMistakesGiveTheirMessages) {
    Write("song.mid", ReadAll(SourcePath("data/demo/demo.mid")));
    Write("text.mid", "hello, this is not a MIDI file at all");
    Write("bad-setup.txt", "channel 1\nctrl page=1 slot=1 type=foo number=1\n");
    fs::create_directories(File("folder"));
    MakeDemoChunk();
    struct TCase {
        std::string Args;
        int Exit;
        std::string Says;
    };
    const TCase cases[] = {
        {"frobnicate", 2, "unknown command 'frobnicate' (info, play, state or snapshot; --help shows the usage)"},
        {"play", 2, "usage: quillon-host play IN.mid [options]"},
        {"play song.mid song.mid", 2, "usage: quillon-host play IN.mid [options]"},
        {"play song.mid --bogus", 2, "unknown option --bogus"},
        {"play song.mid -x", 2, "unknown option -x"},
        {"play song.mid --out", 2, "--out needs a value"},
        {"play song.mid --map 1=1", 2,
         "--map needs --state: without a setup of your own, every controller goes to a knob of its channel's "
         "instance"},
        {"play song.mid --state demo.chunk --map 1", 2, "--map wants CC=PARAM, got '1'"},
        {"play song.mid --state demo.chunk --map 300=1", 2, "--map: the controller in '300=1' must be 0-127 or 'at'"},
        {"play song.mid --state demo.chunk --map 1=73", 2, "--map: the parameter in '1=73' must be 0-72"},
        {"play song.mid --state demo.chunk --map 7=1", 2,
         "--map: controllers 7 and 10 already go to the plugin as volume and pan"},
        {"play song.mid --bend-range 0", 2, "--bend-range wants 1-96 semitones"},
        {"play song.mid --port 256", 2, "--port wants 0-255"},
        {"play song.mid --port x", 2, "--port wants 0-255"},
        {"play missing.mid", 1, "cannot read 'missing.mid': no such file"},
        {"play folder", 1, "cannot read 'folder': it is a directory"},
        {"play text.mid", 1, "text.mid: not a Standard MIDI File: no 'MThd' header at byte 0"},
        {"play song.mid --out nowhere/out.mid", 1, "cannot write 'nowhere/out.mid': no such directory 'nowhere'"},
        {"play song.mid --out folder", 1, "cannot write 'folder': it is a directory"},
        {"play song.mid --render nowhere/out.wav", 1, "cannot write 'nowhere/out.wav': no such directory 'nowhere'"},
        {"play song.mid --data nowhere", 1, "cannot use the data folder 'nowhere': no such directory"},
        {"play song.mid --data song.mid", 1, "cannot use the data folder 'song.mid': it is not a directory"},
        {"info one two", 2, "usage: quillon-host info [PLUGIN] [--raw]"},
        {"info --data nowhere", 1, "cannot use the data folder 'nowhere': no such directory"},
        {"state", 2, "usage: quillon-host state show|make|save|import ..."},
        {"state frobnicate", 2, "unknown state command 'frobnicate' (show, make, save or import)"},
        {"state show", 2, "usage: quillon-host state show FILE"},
        {"state show folder", 1, "cannot read 'folder': it is a directory"},
        {"state show missing.chunk", 1, "cannot read 'missing.chunk': no such file"},
        {"state make bad-setup.txt x.chunk", 1, "bad-setup.txt: line 2: unknown type 'foo' (cc, rpn, nrpn, aftertouch, note)"},
        {"state make bad-setup.txt", 2, "usage: quillon-host state make SETUP FILE"},
        {"state make " + Source("data/demo/demo-setup.txt") + " nowhere/x.chunk", 1,
         "cannot write 'nowhere/x.chunk': no such directory 'nowhere'"},
        {"state make " + Source("data/demo/demo-setup.txt") + " folder", 1, "cannot write 'folder': it is a directory"},
        {"state save nowhere/x.chunk", 1, "cannot write 'nowhere/x.chunk': no such directory 'nowhere'"},
        {"state save --plugin", 2, "--plugin needs a value"},
        {"state import missing.csv nowhere/x.chunk", 1, "cannot write 'nowhere/x.chunk': no such directory 'nowhere'"},
        {"state import missing.csv x.chunk", 1, "cannot read 'missing.csv': no such file"},
    };
    for (const TCase& c : cases) {
        const TRun r = Run(c.Args);
        EXPECT_EQ(r.Exit, c.Exit) << c.Args;
        EXPECT_EQ(r.Err, "quillon-host: " + c.Says + "\n") << c.Args;
    }
    EXPECT_FALSE(fs::exists(File("nowhere")));
    EXPECT_FALSE(fs::exists(File("x.chunk")));

    // A library that is no plugin: the loader's own words vary, the form does not, and the
    // system's words name the file (Windows' message has an insert for it, filled in).
    const TRun notPlugin = Run("info --plugin text.mid");
    EXPECT_EQ(notPlugin.Exit, 1);
    EXPECT_TRUE(notPlugin.Err.starts_with("quillon-host: cannot load plugin 'text.mid': ")) << notPlugin.Err;
    EXPECT_EQ(std::count(notPlugin.Err.begin(), notPlugin.Err.end(), '\n'), 1) << notPlugin.Err;
    const std::string reason = notPlugin.Err.substr(notPlugin.Err.find("': ") + 3);
    EXPECT_NE(reason.find("text.mid"), std::string::npos) << notPlugin.Err;
    EXPECT_EQ(reason.find("%1"), std::string::npos) << notPlugin.Err;
}

// Paths are UTF-8 on the command line and in every message, on Windows too, where the
// files open by their UTF-16 names.
TEST_F(HostCli, PathsBeyondAsciiWork) {
    // The name mixes a Latin letter outside ASCII, Greek letters and a space, so it tests the
    // encoding and the quoting together. The escapes keep this source file plain ASCII.
    const std::string folder = "J\u00FCrgen \u03A9\u03BC\u03AD\u03B3\u03B1";
    fs::create_directories(File(folder));
    Write(folder + "/song.mid", ReadAll(SourcePath("data/demo/demo.mid")));
    const TRun played = Run("play '" + folder + "/song.mid' --out '" + folder + "/out.mid'");
    ASSERT_EQ(played.Exit, 0) << played.Err;
    EXPECT_EQ(Lines(played.Err)[0], "wrote " + folder + "/out.mid (2 tracks)");
    // Reads the song back by the same UTF-8 path, which shows it was written under that name and
    // not a garbled one.
    EXPECT_TRUE(host::ReadSmfFile(Path(folder + "/out.mid")).File);

    const TRun saved = Run("state save '" + folder + "/new.chunk'");
    EXPECT_EQ(saved.Err, "wrote " + folder + "/new.chunk (379 bytes)\n");
    const TRun shown = Run("state show '" + folder + "/new.chunk'");
    ASSERT_EQ(shown.Exit, 0) << shown.Err;
    EXPECT_EQ(Lines(shown.Out)[0], "# state chunk " + folder + "/new.chunk: version 5, 379 bytes");

    EXPECT_EQ(Run("play '" + folder + "/missing.mid'").Err,
              "quillon-host: cannot read '" + folder + "/missing.mid': no such file\n");
    // The missing folder is named by its full relative path, with the new non-ASCII letter intact.
    EXPECT_EQ(Run("state save '" + folder + "/n\u00E4/x.chunk'").Err,
              "quillon-host: cannot write '" + folder + "/n\u00E4/x.chunk': no such directory '" + folder +
                  "/n\u00E4'\n");
    EXPECT_FALSE(fs::exists(File(folder + "/n\u00E4")));
}

// A file that cannot be read says what stopped it, in the host's one line: a name longer
// than the system takes, a file where a folder should be, a loop of symbolic links, a file
// its user may not read.
TEST_F(HostCli, UnreadableFilesSayWhy) {
    Write("song.mid", ReadAll(SourcePath("data/demo/demo.mid")));
    const std::string longName(300, 'n');
    struct TCase {
        std::string Args;
        std::string Says;
    };
    std::vector<TCase> cases = {
        {"play " + longName + ".mid", "cannot read '" + longName + ".mid': the name is too long"},
        {"state show " + longName, "cannot read '" + longName + "': the name is too long"},
        {"play song.mid --data " + longName,
         "cannot use the data folder '" + longName + "': the name is too long"},
        {"play song.mid/inner.mid",
         "cannot read 'song.mid/inner.mid': a part of its path is not a directory"},
    };
    std::error_code linked;
    fs::create_symlink("loop-b", File("loop-a"), linked);
    if (!linked) fs::create_symlink("loop-a", File("loop-b"), linked);
#if !defined(_WIN32)
    ASSERT_FALSE(linked) << linked.message();
#endif
    if (!linked) { // Windows makes symbolic links only for some users
        const std::string loop = "the symbolic links in its path form a loop";
        cases.push_back({"play loop-a", "cannot read 'loop-a': " + loop});
        cases.push_back({"state show loop-b/x.chunk", "cannot read 'loop-b/x.chunk': " + loop});
        cases.push_back({"play song.mid --data loop-a", "cannot use the data folder 'loop-a': " + loop});
    }
    Write("locked.mid", ReadAll(SourcePath("data/demo/demo.mid")));
    std::error_code locked;
    fs::permissions(File("locked.mid"), fs::perms::none, locked);
    if (!locked && !std::ifstream(File("locked.mid"))) // an administrator reads every file
        cases.push_back({"play locked.mid", "cannot read 'locked.mid': permission denied"});
    for (const TCase& c : cases) {
        const TRun r = Run(c.Args);
        EXPECT_EQ(r.Exit, 1) << c.Args;
        EXPECT_EQ(r.Err, "quillon-host: " + c.Says + "\n") << c.Args;
    }
    fs::permissions(File("locked.mid"), fs::perms::owner_all, locked);
}

TEST_F(HostCli, MalformedSongsAreOneLineErrors) {
    Write("empty.mid", "");
    // A valid header for one track at 480 ticks a quarter note (01 E0), then a track that claims
    // 64 bytes (40 in hex). Two follow: a zero delta time and a Note On status without its data.
    Write("short.mid", std::string("MThd\0\0\0\6\0\1\0\1\1\xE0MTrk\0\0\0\x40\0\x90", 24));
    // The header claims a length of 4294967295 bytes in a file of eight, so the reader must
    // compare lengths with what is there.
    Write("absurd.mid", std::string("MThd\xFF\xFF\xFF\xFF", 8));
    for (const char* song : {"empty.mid", "short.mid", "absurd.mid"}) {
        const TRun r = Run(std::string("play ") + song);
        EXPECT_EQ(r.Exit, 1) << song;
        // The text after the file name is left open; the count below holds it to a single line.
        EXPECT_TRUE(r.Err.starts_with(std::string("quillon-host: ") + song + ": ")) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }
}

// Whether this build renders, with a soundfont to render with.
bool Renders() { return host::CanRender() && host::FindSoundFont("").Error.empty(); }

// The names in a folder but the standard streams' files, sorted.
std::vector<std::string> NamesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        const std::string name = platform::PathToUtf8(e.path().filename());
        if (name != "stdout" && name != "stderr") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A write that fails halfway, as on a full disk, leaves the file it would replace as it
// was, with no temporary file beside it, and says so in one line. Every command that
// writes a file: the state commands, play's --out and --render, make-demo-song. The disk
// fills up through the test seam of the file writer everywhere, and on Linux also for
// real, through a limit on the size of the files the program writes (512 bytes).
TEST_F(HostCli, AFailedWriteLeavesTheOldFileAsItWas) {
    const std::string old = "the previous file, which must survive\n" + std::string(3000, '#');
    struct TCase {
        std::string Program;
        std::string Args;
        std::string Target;
    };
    std::vector<TCase> cases = {
        {QUILLON_HOST_EXE, "state save old.chunk", "old.chunk"},
        {QUILLON_HOST_EXE, "state make " + Source("data/demo/demo-setup.txt") + " old.chunk", "old.chunk"},
        {QUILLON_HOST_EXE, "state import '" + SamplePath("Sequential/Prophet Rev2.csv") + "' old.chunk", "old.chunk"},
        {QUILLON_HOST_EXE, "play " + Source("data/demo/demo.mid") + " --out old.mid", "old.mid"},
        {QUILLON_MAKE_DEMO_SONG_EXE, "old.mid", "old.mid"},
    };
    if (Renders()) cases.push_back({QUILLON_HOST_EXE, "play " + Source("data/demo/demo.mid") + " --render old.wav", "old.wav"});
    struct TFault {
        const char* What;
        std::string Reason;
    };
    std::vector<TFault> faults = {{"the writer's seam", "no space left on the disk"}};
#if !defined(_WIN32)
    faults.push_back({"a file size limit", "the file would be too large"});
#endif
    for (const TFault& fault : faults) {
        for (const TCase& c : cases) {
            const std::string what = c.Args + " (" + fault.What + ")";
            Write(c.Target, old);
            TRun r;
            if (fault.Reason == "no space left on the disk") {
                const TScopedEnv full("QUILLON_TEST_WRITE_LIMIT", "100");
                r = RunProgram(c.Program, c.Args, Dir.Path());
            } else {
#if !defined(_WIN32)
                if (c.Args == "state save old.chunk") continue; // 379 bytes fit in the limit
                r = RunUnderLimit("ulimit -f 1", c.Program, c.Args, Dir.Path());
#endif
            }
            const std::string program = c.Program == QUILLON_HOST_EXE ? "quillon-host" : "make-demo-song";
            EXPECT_EQ(r.Exit, 1) << what;
            const std::vector<std::string> said = Lines(r.Err);
            EXPECT_EQ(said.empty() ? "" : said.back(),
                      program + ": cannot write '" + c.Target + "': " + fault.Reason + " (the file is as it was)")
                << what << ": " << r.Err;
            EXPECT_TRUE(ReadAll(File(c.Target)) == old) << what; // (not a diff of the bytes)
            EXPECT_EQ(NamesIn(Dir.Path()), std::vector<std::string>{c.Target}) << what;
            fs::remove(File(c.Target));
        }
    }
    // Without a fault the same commands replace the file.
    for (const TCase& c : cases) {
        Write(c.Target, old);
        const TRun r = RunProgram(c.Program, c.Args, Dir.Path());
        EXPECT_EQ(r.Exit, 0) << c.Args << ": " << r.Err;
        EXPECT_NE(ReadAll(File(c.Target)), old) << c.Args;
        EXPECT_EQ(NamesIn(Dir.Path()), std::vector<std::string>{c.Target}) << c.Args;
        fs::remove(File(c.Target));
    }
}

// A folder that exists but takes no new file is found before any work: before the plugin
// is loaded, before the song is read or a word is played. The kernel's /sys is such a
// folder on Linux, for the superuser too (the tests run as root, where permission bits do
// not stop a write).
TEST_F(HostCli, AFolderThatCannotBeWrittenIsFoundBeforeAnyWork) {
#if defined(_WIN32)
    const std::string folder = "Z:/sys"; // Linux's, under Wine
#else
    const std::string folder = "/sys";
#endif
    if (platform::PathKind(platform::PathFromUtf8(folder)) != platform::TPathKind::Directory)
        GTEST_SKIP() << "no " << folder << " here";
    const std::string demo = Source("data/demo/demo.mid");
    const auto cannot = [&folder](const std::string& file) {
        return "cannot write '" + folder + "/" + file + "': the folder '" + folder +
               "' cannot be written (permission denied)";
    };
    struct TCase {
        std::string Args;
        std::string Says;
    };
    std::vector<TCase> cases = {
        {"state save " + folder + "/x.chunk --plugin missing.so", cannot("x.chunk")},
        {"state make " + Source("data/demo/demo-setup.txt") + " " + folder + "/x.chunk --plugin missing.so",
         cannot("x.chunk")},
        {"state import box.csv " + folder + "/x.chunk --plugin missing.so", cannot("x.chunk")},
        {"play " + demo + " --print --out " + folder + "/x.mid", cannot("x.mid")},
        {"play missing.mid --print --out " + folder + "/x.mid", cannot("x.mid")},
        {"play " + demo + " --print --out out.mid --render " + folder + "/x.wav", cannot("x.wav")},
    };
    if (!host::CanRender()) cases.pop_back();
    Write("box.csv", "manufacturer,device,section,parameter_name,cc_msb\nAcme,Box,Filter,Cutoff,74\n");
    for (const TCase& c : cases) {
        const TRun r = Run(c.Args);
        EXPECT_EQ(r.Exit, 1) << c.Args;
        EXPECT_EQ(r.Err, "quillon-host: " + c.Says + "\n") << c.Args;
        EXPECT_EQ(r.Out, "") << c.Args;
    }
    EXPECT_EQ(NamesIn(Dir.Path()), std::vector<std::string>{"box.csv"});
}

// An output is never a file the command reads, nor the other output, however it is
// spelled: by another path, through a link, or a file still to be made named twice. The
// file stays as it was.
TEST_F(HostCli, AnOutputThatNamesAnInputIsRefused) {
    Write("song.mid", ReadAll(SourcePath("data/demo/demo.mid")));
    Write("setup.txt", ReadAll(SourcePath("data/demo/demo-setup.txt")));
    Write("box.csv", "manufacturer,device,section,parameter_name,cc_msb\nAcme,Box,Filter,Cutoff,74\n");
    MakeDemoChunk();
    fs::create_directories(File("sub"));
    std::error_code ec;
    fs::create_hard_link(File("song.mid"), File("sub/hard.mid"), ec);
    const bool hardLink = !ec;
    fs::create_symlink(File("song.mid"), File("soft.mid"), ec);
    const bool softLink = !ec;
    struct TCase {
        std::string Args;
        std::string Says;
    };
    std::vector<TCase> cases = {
        {"play song.mid --out song.mid", "cannot write 'song.mid': it is the song 'song.mid'"},
        {"play song.mid --out ./song.mid", "cannot write './song.mid': it is the song 'song.mid'"},
        {"play sub/../song.mid --out song.mid", "cannot write 'song.mid': it is the song 'sub/../song.mid'"},
        {"play song.mid --render song.mid", "cannot write 'song.mid': it is the song 'song.mid'"},
        {"play song.mid --state demo.chunk --out demo.chunk", "cannot write 'demo.chunk': it is the state 'demo.chunk'"},
        {"play song.mid --out x.mid --render ./x.mid", "cannot write './x.mid': --out and --render name the same file"},
        {"play song.mid --out sub/x.mid --render sub/../sub/x.mid",
         "cannot write 'sub/../sub/x.mid': --out and --render name the same file"},
        {"state make setup.txt ./setup.txt", "cannot write './setup.txt': it is the setup 'setup.txt'"},
        {"state import box.csv box.csv", "cannot write 'box.csv': it is the device file 'box.csv'"},
    };
    if (hardLink) cases.push_back({"play song.mid --out sub/hard.mid", "cannot write 'sub/hard.mid': it is the song 'song.mid'"});
    if (softLink) cases.push_back({"play soft.mid --out song.mid", "cannot write 'song.mid': it is the song 'soft.mid'"});
    const std::vector<std::string> before = NamesIn(Dir.Path());
    const std::string song = ReadAll(File("song.mid")), setup = ReadAll(File("setup.txt")),
                      chunk = ReadAll(File("demo.chunk")), box = ReadAll(File("box.csv"));
    for (const TCase& c : cases) {
        const TRun r = Run(c.Args);
        EXPECT_EQ(r.Exit, 1) << c.Args;
        EXPECT_EQ(r.Err, "quillon-host: " + c.Says + "\n") << c.Args;
    }
    EXPECT_EQ(ReadAll(File("song.mid")), song);
    EXPECT_EQ(ReadAll(File("setup.txt")), setup);
    EXPECT_EQ(ReadAll(File("demo.chunk")), chunk);
    EXPECT_EQ(ReadAll(File("box.csv")), box);
    EXPECT_EQ(NamesIn(Dir.Path()), before);
    // Outputs of their own are fine, also two in one folder.
    const TRun both = Run("play song.mid --out sub/x.mid" + std::string(host::CanRender() && Renders() ? " --render sub/x.wav" : ""));
    EXPECT_EQ(both.Exit, 0) << both.Err;
}

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define QUILLON_LIMITS_DATA 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#undef QUILLON_LIMITS_DATA
#endif
#endif

// A long song plays in a few times its size: the song is played from its bytes and the
// output written as the words come, so nothing holds its events or the words. A song of
// 4 MiB (580,000 notes) plays with --out under a data limit of 48 MiB, the program and the
// plugin included. Linux, where the shell limits a program's data (not under the
// sanitizers, whose shadow memory counts as data).
TEST_F(HostCli, ALongSongPlaysInAFewTimesItsSize) {
#if !defined(QUILLON_LIMITS_DATA)
    GTEST_SKIP() << "the data limit is set through a Linux shell, without sanitizers";
#else
    // Notes on three channels: a note on and its note off as a note on of velocity 0, under
    // running status, and a CC 1 every 16 notes.
    std::string body;
    uint32_t notes = 0;
    while (body.size() < (4u << 20)) {
        const char channel = static_cast<char>(notes % 3), note = static_cast<char>(36 + notes * 7 % 48);
        body += {'\x3C', static_cast<char>('\x90' | channel), note, '\x64', '\x3C', note, '\0'};
        if (notes % 16 == 0) body += {'\0', static_cast<char>('\xB0' | channel), '\x01', static_cast<char>(notes / 16 % 128)};
        ++notes;
    }
    body += {'\0', '\xFF', '\x2F', '\0'};
    const auto be32 = [](size_t n) {
        return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                           static_cast<char>(n)};
    };
    Write("long.mid", std::string("MThd\0\0\0\6\0\1\0\1\x01\xE0", 14) + "MTrk" + be32(body.size()) + body);
    const TRun r = RunUnderLimit("ulimit -d 49152", QUILLON_HOST_EXE, "play long.mid --out out.mid", Dir.Path());
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(Lines(r.Err)[0], "wrote out.mid (2 tracks)");
    EXPECT_TRUE(Lines(r.Err)[1].starts_with("played " + platform::FormatInt(notes) + " notes in ")) << r.Err;
    const host::TSmfReadResult out = host::ReadSmfFile(Path("out.mid"));
    ASSERT_TRUE(out.File) << out.Error;
    EXPECT_GT(out.File->Tracks[1].Events.size(), 2u * notes + (notes + 15) / 16); // and the loads' words
#endif
}

// FluidSynth's own complaints about a bad soundfont come inside the host's one line.
TEST_F(HostCli, ABadSoundFontIsOneLine) {
    Write("song.mid", ReadAll(SourcePath("data/demo/demo.mid")));
    Write("text.sf2", "hello");
    // The length 28 cuts the text off after the second "junk". The file starts with a proper RIFF
    // sfbk header, so it passes the host's own check and fails inside FluidSynth.
    Write("hollow.sf2", std::string("RIFF\x10\0\0\0sfbkLIST\x04\0\0\0junkjunkjunk", 28));
    const TRun text = Run("play song.mid --render out.wav --soundfont text.sf2");
    // Checked before any expectation, since a build without FluidSynth fails with this message
    // instead. No skip for a missing soundfont is needed, because each command names its own.
    if (text.Err.find("built without FluidSynth") != std::string::npos)
        GTEST_SKIP() << "this build has no FluidSynth" << SkipWhere << ": " << text.Err;
    EXPECT_EQ(text.Exit, 1);
    EXPECT_EQ(text.Err,
              "quillon-host: out.wav: 'text.sf2' is not a SoundFont: it does not start with a RIFF sfbk header\n");
    const TRun hollow = Run("play song.mid --render out.wav --soundfont hollow.sf2");
    EXPECT_EQ(hollow.Exit, 1);
    // What follows the colon comes from FluidSynth, so the start is compared and the line breaks
    // are counted.
    EXPECT_TRUE(hollow.Err.starts_with("quillon-host: out.wav: FluidSynth cannot load the soundfont 'hollow.sf2': "))
        << hollow.Err;
    EXPECT_EQ(std::count(hollow.Err.begin(), hollow.Err.end(), '\n'), 1) << hollow.Err;
    // The dot is the test's own folder, where the command runs.
    const TRun folder = Run("play song.mid --render out.wav --soundfont .");
    EXPECT_EQ(folder.Err, "quillon-host: out.wav: cannot read the soundfont '.': it is a directory\n");
}

} // namespace
} // namespace quillon::test
