// Songs written by other programs, played as a user plays them: `quillon-host play SONG
// --out OUT.mid` must give back the song, channel for channel and tick for tick, with only
// the differences the host has by design (tests/host/SongCheck.h). The files are those of
// tests/data/songs (made by abc2midi, LilyPond and csvmidi, see its README), a game-like
// soundtrack of 20,000 notes on eight channels and the demo song, both from our generator.
// Each --out file is read twice: by an independent reader written from the file format
// (tests/host/SmfByHand.h) and by the host's own reader.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/Smf.h"
#include "platform/system/File.h"
#include "tests/host/HostRun.h"
#include "tests/host/SmfByHand.h"
#include "tests/host/SongCheck.h"
#include "tests/support/TestSupport.h"

namespace quillon::test {
namespace {

// The host reader's view of a file in the independent reader's terms.
THandFile FromHostReader(const host::TSmfFile& file) {
    THandFile hand;
    hand.Format = file.Format;
    hand.Division = file.Division;
    for (const host::TSmfTrack& track : file.Tracks) {
        std::vector<THandEvent> events;
        for (const host::TSmfEvent& e : track.Events) {
            THandEvent h;
            h.Tick = e.Tick;
            h.Status = e.Status;
            h.Data1 = e.Kind == host::TSmfEventKind::Meta ? e.MetaType : e.Data1;
            h.Data2 = e.Data2;
            h.Data.assign(e.Data.begin(), e.Data.end());
            events.push_back(h);
        }
        hand.Tracks.push_back(std::move(events));
        hand.EndTicks.push_back(track.EndTick);
    }
    return hand;
}

// The tempo and time-signature events of a file, by tick (a later track's after an
// earlier one's at the same tick).
std::vector<std::tuple<uint32_t, int, std::string>> TimingEvents(const THandFile& file) {
    std::vector<std::tuple<uint32_t, size_t, int, std::string>> keyed;
    for (size_t t = 0; t < file.Tracks.size(); ++t)
        for (const THandEvent& e : file.Tracks[t])
            if (e.Status == 0xFF && (e.Data1 == 0x51 || e.Data1 == 0x58)) keyed.emplace_back(e.Tick, t, e.Data1, e.Data);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    std::vector<std::tuple<uint32_t, int, std::string>> events;
    for (const auto& [tick, track, type, data] : keyed) events.emplace_back(tick, type, data);
    return events;
}

// What the output file must hold besides the channel events: the song's resolution, its
// timing in the first track, one track for port 0 opened by its port event, the song's
// length.
void ExpectFileShape(const THandFile& out, const THandFile& in, const std::string& what) {
    EXPECT_EQ(out.Format, 1) << what;
    EXPECT_EQ(out.Division, in.Division) << what;
    ASSERT_EQ(out.Tracks.size(), 2u) << what;
    EXPECT_EQ(TimingEvents(out), TimingEvents(in)) << what;
    ASSERT_FALSE(out.Tracks[1].empty()) << what;
    const THandEvent& port = out.Tracks[1].front();
    EXPECT_TRUE(port.Tick == 0 && port.Status == 0xFF && port.Data1 == 0x21 && port.Data == std::string(1, '\0'))
        << what;
    for (const uint32_t end : out.EndTicks) EXPECT_EQ(end, SongEndTick(in)) << what;
}

class SongFiles : public ::testing::Test {
protected:
    TTempDir Dir{"songs"};

    TRun Host(const std::string& args) { return RunProgram(QUILLON_HOST_EXE, args, Dir.Path()); }

    // Plays the song as a user does and checks the --out file against it both ways.
    void ExpectSongComesBack(const std::string& song, const std::string& what) {
        const TRun played = Host("play '" + song + "' --out out.mid");
        ASSERT_EQ(played.Exit, 0) << what << ": " << played.Err;
        std::string error;
        const std::optional<THandFile> in = ReadByHand(ReadAll(platform::PathFromUtf8(song)), &error);
        ASSERT_TRUE(in) << what << ": " << error;
        const std::vector<TChannelEvent> expected = ExpectedPerChannelStream(*in);
        ASSERT_GT(expected.size(), 10u) << what;

        const std::optional<THandFile> byHand = ReadByHand(ReadAll(Dir.Path() / "out.mid"), &error);
        ASSERT_TRUE(byHand) << what << ": " << error;
        ExpectFileShape(*byHand, *in, what + " (read by hand)");
        ExpectSameStream(ChannelEventsInOrder(*byHand), expected, what + " (read by hand)");

        const host::TSmfReadResult byHost = host::ReadSmfFile(Dir / "out.mid");
        ASSERT_TRUE(byHost.File) << what << ": " << byHost.Error;
        const THandFile hostView = FromHostReader(*byHost.File);
        ExpectFileShape(hostView, *in, what + " (read by the host)");
        ExpectSameStream(ChannelEventsInOrder(hostView), expected, what + " (read by the host)");
    }
};

TEST_F(SongFiles, FilesOfOtherProgramsComeOutAsTheSong) {
    struct TSong {
        const char* File;
        const char* MadeBy;
    };
    const TSong songs[] = {
        {"reel.mid", "abc2midi: melody, guitar chords, bass and drums"},
        {"waltz.mid", "abc2midi: two voices, chords, tempo change, pedal, bend"},
        {"jig.mid", "abc2midi: drone, drums, bank select, program change"},
        {"piano.mid", "LilyPond: two staves, pedal, tempo changes, quintuplets"},
        {"ensemble.mid", "LilyPond: quartet and drums, pan, reverb, chorus, expression"},
        {"song.mid", "LilyPond: lyrics, quarter-tone bend, key change, ritardando"},
        {"controllers.mid", "csvmidi: odd division, every kind of channel event"},
        {"sixteen.mid", "csvmidi: format 0, all sixteen channels"},
    };
    for (const TSong& s : songs) ExpectSongComesBack(SourcePath("tests/data/songs/") + s.File, s.File + std::string(" (") + s.MadeBy + ")");
}

TEST_F(SongFiles, AGameSoundtrackOfTwentyThousandNotesComesOutAsTheSong) {
    const TRun made = RunProgram(QUILLON_MAKE_DEMO_SONG_EXE, "--soundtrack soundtrack.mid", Dir.Path());
    ASSERT_EQ(made.Exit, 0) << made.Err;
    const std::optional<THandFile> in = ReadByHand(ReadAll(Dir.Path() / "soundtrack.mid"));
    ASSERT_TRUE(in);
    std::set<int> channels;
    int notes = 0;
    for (const TChannelEvent& e : MergedChannelEvents(*in)) {
        channels.insert(e.Status & 0x0F);
        notes += (e.Status & 0xF0) == 0x90 && e.Data2 > 0;
    }
    EXPECT_EQ(notes, 20000);
    EXPECT_EQ(channels.size(), 8u);
    ExpectSongComesBack(Dir / "soundtrack.mid", "the soundtrack");
}

// The committed demo is what its generator makes: it is remade on purpose, with
// `make-demo-song data/demo/demo.mid`.
TEST_F(SongFiles, TheCommittedDemoIsWhatTheGeneratorMakes) {
    const TRun made = RunProgram(QUILLON_MAKE_DEMO_SONG_EXE, "demo.mid", Dir.Path());
    ASSERT_EQ(made.Exit, 0) << made.Err;
    EXPECT_EQ(made.Out, "wrote demo.mid: 6 tracks, 439 notes, 31.6 s\n");
    EXPECT_TRUE(ReadAll(Dir.Path() / "demo.mid") == ReadAll(SourcePath("data/demo/demo.mid")));
}

// The demo is the multi-channel song of the generator: drums, several programs, sustain,
// pressure, bends and tempo changes, all of which must come back.
TEST_F(SongFiles, TheDemoComesOutAsTheSong) {
    const std::string demo = SourcePath("data/demo/demo.mid");
    const std::optional<THandFile> in = ReadByHand(ReadAll(platform::PathFromUtf8(demo)));
    ASSERT_TRUE(in);
    std::set<int> programs;
    int drums = 0, sustain = 0, pressure = 0, bends = 0;
    for (const TChannelEvent& e : MergedChannelEvents(*in)) {
        if ((e.Status & 0xF0) == 0xC0) programs.insert(e.Data1);
        drums += e.Status == 0x99;
        sustain += (e.Status & 0xF0) == 0xB0 && e.Data1 == 64;
        pressure += (e.Status & 0xF0) == 0xD0;
        bends += (e.Status & 0xF0) == 0xE0;
    }
    EXPECT_GE(programs.size(), 4u);
    EXPECT_GT(drums, 50);
    EXPECT_GT(sustain, 0);
    EXPECT_GT(pressure, 0);
    EXPECT_GT(bends, 0);
    EXPECT_GE(TimingEvents(*in).size(), 4u);
    ExpectSongComesBack(demo, "the demo");
}

// The differences by design are few: on the demo every word but the bend-range setup and
// the bends themselves is a byte-for-byte copy of an input event.
TEST_F(SongFiles, OnlyTheListedDifferencesSeparateTheDemoFromItsOutput) {
    const std::string demo = SourcePath("data/demo/demo.mid");
    ASSERT_EQ(Host("play '" + demo + "' --out out.mid").Exit, 0);
    const std::vector<TChannelEvent> in = MergedChannelEvents(*ReadByHand(ReadAll(platform::PathFromUtf8(demo))));
    const std::vector<TChannelEvent> out = ChannelEventsInOrder(*ReadByHand(ReadAll(Dir.Path() / "out.mid")));
    const size_t channels = 5;
    ASSERT_EQ(out.size(), in.size() + 3 * channels);
    size_t bends = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        if ((in[i].Status & 0xF0) == 0xE0) {
            ++bends;
            continue;
        }
        EXPECT_EQ(out[i + 3 * channels], in[i]) << "event " << i << ": " << Describe(in[i]);
    }
    EXPECT_GT(bends, 0u);
}

} // namespace
} // namespace quillon::test
