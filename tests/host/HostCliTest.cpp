// quillon-host as a user runs it: the commands, their files and their errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Smf.h"
#include "platform/Process.h"
#include "tests/support/TestSupport.h"

namespace quillon::test {
namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)
constexpr const char* SkipWhere = " (none is built for Windows)";
#else
constexpr const char* SkipWhere = "";
#endif
using quillon::test::ReadAll;
using quillon::test::SourcePath;

struct TRun {
    int Exit = -1;
    std::string Out; // standard output
    std::string Err; // standard error
};

// The lines of a text, without their line breaks.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class HostCli : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = fs::temp_directory_path() /
              ("quillon-cli-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    // Runs quillon-host with arguments written as a shell would split them: separated by
    // spaces, with '...' around an argument that holds spaces.
    TRun Run(const std::string& args) {
        std::vector<std::string> argv;
        std::string current;
        bool quoted = false, any = false;
        for (const char c : args) {
            if (c == '\'') {
                quoted = !quoted;
                any = true;
            } else if (c == ' ' && !quoted) {
                if (any) argv.push_back(current);
                current.clear();
                any = false;
            } else {
                current += c;
                any = true;
            }
        }
        if (any) argv.push_back(current);
        const fs::path out = Dir / "stdout", err = Dir / "stderr";
        TRun r;
        r.Exit = platform::RunProgram(QUILLON_HOST_EXE, argv, out, err);
        r.Out = ReadAll(out);
        r.Err = ReadAll(err);
        return r;
    }
    std::string Path(const std::string& name) const { return (Dir / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Dir / name, std::ios::binary) << bytes;
    }
    static std::string Source(const std::string& rel) { return SourcePath(rel); }

    fs::path Dir;
};

TEST_F(HostCli, InfoPrintsTheRecordAndTheParameterNames) {
    const TRun r = Run("info");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const std::vector<std::string> lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 6u + 73u) << r.Out;
    EXPECT_EQ(lines[0].substr(0, 12), "plugin      ");
    const std::vector<std::string> record(lines.begin() + 1, lines.begin() + 6);
    EXPECT_EQ(record, (std::vector<std::string>{"SDKVersion  1", "LongName    Quillon", "ShortName   Quillon",
                                                "Flags       0x00604050", "NumParams   73"}));
    EXPECT_EQ(lines[6], "param  0    ^b^aGeneral MIDI patch");
    EXPECT_EQ(lines[7], "param  1    Unnamed parameter 1");
    EXPECT_EQ(lines.back(), "param 72    Unnamed parameter 72");
}

TEST_F(HostCli, StateSaveShowAndMakeRoundTrip) {
    ASSERT_EQ(Run("state save " + Path("new.chunk")).Exit, 0);
    EXPECT_EQ(fs::file_size(Path("new.chunk")), 379u);

    ASSERT_EQ(Run("state make '" + Source("data/demo/demo-setup.txt") + "' " + Path("demo.chunk")).Exit, 0);
    const TRun shown = Run("state show " + Path("demo.chunk"));
    ASSERT_EQ(shown.Exit, 0) << shown.Err;
    EXPECT_NE(shown.Out.find("type=nrpn number=300 range=0-16383"), std::string::npos) << shown.Out;
    // What show prints is a setup again: making it gives the same chunk.
    Write("shown.txt", shown.Out);
    ASSERT_EQ(Run("state make " + Path("shown.txt") + " " + Path("again.chunk")).Exit, 0);
    EXPECT_EQ(ReadAll(Path("again.chunk")), ReadAll(Path("demo.chunk")));
}

TEST_F(HostCli, ImportedDevicesLoadAndPlayTheirControllers) {
    QUILLON_SKIP_WITHOUT_SAMPLES();
    const std::string csv = quillon::test::SamplePath("Sequential/Prophet Rev2.csv");
    const TRun imported = Run("state import '" + csv + "' " + Path("rev2.chunk"));
    ASSERT_EQ(imported.Exit, 0) << imported.Err;
    EXPECT_EQ(Lines(imported.Err), (std::vector<std::string>{"imported 63 controls of Sequential Prophet Rev2",
                                                             "wrote " + Path("rev2.chunk") + " (3269 bytes)"}));

    // A song with one CC 1 sweep automating parameter 1 (the first imported controller).
    host::TSmfFile song;
    host::TSmfTrack t;
    t.Events.push_back(host::TSmfEvent::Channel(0, 0xB0, 1, 127));
    t.Events.push_back(host::TSmfEvent::Channel(480, 0xB0, 1, 0));
    t.EndTick = 960;
    song.Tracks.push_back(t);
    ASSERT_EQ(host::WriteSmfFile(song, Path("sweep.mid")), "");
    const TRun played = Run("play " + Path("sweep.mid") + " --state " + Path("rev2.chunk") + " --map 1=1 --print");
    ASSERT_EQ(played.Exit, 0) << played.Err;
    const TRun shown = Run("state show " + Path("rev2.chunk"));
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
    ASSERT_EQ(Run("state make '" + Source("data/demo/demo-setup.txt") + "' " + Path("demo.chunk")).Exit, 0);
    const TRun r = Run("play '" + Source("data/demo/demo.mid") + "' --state " + Path("demo.chunk") +
                       " --map 1=1 --map 74=2 --print --out " + Path("out.mid"));
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_NE(r.Out.find("Note On ch"), std::string::npos);
    const host::TSmfReadResult out = host::ReadSmfFile(Path("out.mid"));
    ASSERT_TRUE(out.File) << out.Error;
    EXPECT_GE(out.File->Tracks.size(), 2u);
    EXPECT_EQ(out.File->Tracks[1].Events.front().MetaType, host::smPort);

    // The rendered audio: a 16-bit stereo WAV as long as the song plus its 1.5 s tail, and
    // not silent.
    const TRun rendered = Run("play '" + Source("data/demo/demo.mid") + "' --state " + Path("demo.chunk") +
                              " --render " + Path("demo.wav"));
    if (rendered.Exit != 0 && rendered.Err.find("built without FluidSynth") != std::string::npos)
        GTEST_SKIP() << "this build has no FluidSynth" << SkipWhere << ": " << rendered.Err;
    if (rendered.Exit != 0 && rendered.Err.find("soundfont") != std::string::npos)
        GTEST_SKIP() << "no General MIDI soundfont here: " << rendered.Err;
    ASSERT_EQ(rendered.Exit, 0) << rendered.Err;
    const std::string wav = ReadAll(Path("demo.wav"));
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    const double seconds = static_cast<double>(wav.size() - 44) / (44100.0 * 4);
    const host::TSmfReadResult song = host::ReadSmfFile(Source("data/demo/demo.mid"));
    ASSERT_TRUE(song.File);
    const double songSeconds = host::TTempoMap(*song.File).MsAt(song.File->Tracks[0].EndTick) / 1000.0;
    EXPECT_NEAR(seconds, songSeconds + 1.5, 0.05);
    int peak = 0;
    for (size_t i = 44; i + 1 < wav.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(
                                  static_cast<uint8_t>(wav[i]) | (static_cast<uint8_t>(wav[i + 1]) << 8)))));
    EXPECT_GT(peak, 1000);
}

// The demo as scripts/demo plays it, against the printed stream checked by hand
// (tests/golden/demo-print.txt): the state's load (RPN 0 = 12, bank 0/0, program 80, every
// active controller), then the song with its channel colours, volume, pan and bend, and the
// automation of the 14-bit CC, the NRPN, the aftertouch and the note knob. The song bends
// +/- 2 semitones; the plugin sends bends over its 12-semitone range: +100 cents is 8874.
TEST_F(HostCli, TheDemoPrintsTheCheckedStream) {
    ASSERT_EQ(Run("state make '" + Source("data/demo/demo-setup.txt") + "' " + Path("demo.chunk")).Exit, 0);
    const TRun r = Run("play '" + Source("data/demo/demo.mid") + "' --state " + Path("demo.chunk") +
                       " --map 1=1 --map 74=2 --map at=3 --map 71=10 --map 16=19 --print");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out, ReadAll(Source("tests/golden/demo-print.txt")));
    for (const char* seen : {"Note On ch 2 ", "Note On ch 10 ", "(Bank Select MSB)", "Program ch 1 = 80",
                             "(RPN 0 = 12)", "(NRPN 300 = ", "Chan Pressure ch 1 = 96", "(Pan)", "(Volume)",
                             "Pitch Bend ch 1 = 8874", "(CC 1 = "})
        EXPECT_NE(r.Out.find(seen), std::string::npos) << seen;
}

TEST_F(HostCli, BadInputGivesOneLineErrors) {
    Write("empty.mid", "");
    Write("text.mid", "hello, this is not a MIDI file at all");
    Write("short.mid", std::string("MThd\0\0\0\6\0\1\0\1\1\xE0MTrk\0\0\0\x40\0\x90", 24));
    Write("absurd.mid", std::string("MThd\xFF\xFF\xFF\xFF", 8));
    Write("bad-setup.txt", "channel 1\nctrl page=1 slot=1 type=foo number=1\n");
    Write("bad.csv", "manufacturer,device,section,parameter_name,cc_msb\nX,Y,Z,\"open quote,1\n");
    Write("garbage.chunk", "\x05");
    struct TCase {
        std::string Args;
        std::string Says;
    };
    const TCase cases[] = {
        {"play " + Path("missing.mid"), "missing.mid"},
        {"play " + Path("empty.mid"), "empty.mid"},
        {"play " + Path("text.mid"), "text.mid"},
        {"play " + Path("short.mid"), "short.mid"},
        {"play " + Path("absurd.mid"), "absurd.mid"},
        {"play " + Path("text.mid") + " --map 300=1", "--map"},
        {"play " + Path("text.mid") + " --bogus", "unknown option"},
        {"state make " + Path("bad-setup.txt") + " " + Path("x.chunk"), "line 2"},
        {"state import " + Path("bad.csv") + " " + Path("x.chunk"), "bad.csv"},
        {"state show " + Path("garbage.chunk"), "garbage.chunk"},
        {"state show " + Path("missing.chunk"), "no such file"},
        {"info --plugin " + Path("text.mid"), "cannot load plugin"},
        {"state frobnicate", "unknown state command"},
    };
    for (const TCase& t : cases) {
        const TRun r = Run(t.Args);
        EXPECT_NE(r.Exit, 0) << t.Args;
        EXPECT_NE(r.Err.find(t.Says), std::string::npos) << t.Args << "\n" << r.Err;
        EXPECT_NE(r.Err.find("quillon-host: "), std::string::npos) << t.Args;
        EXPECT_LE(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << t.Args << "\n" << r.Err;
    }
    EXPECT_FALSE(fs::exists(Path("x.chunk")));
}

} // namespace
} // namespace quillon::test
