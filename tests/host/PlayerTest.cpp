// The player and the per-channel setup, driven with the built plugin: what each channel's
// instance is given and what comes out of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <filesystem>
#include <memory>
#include <variant>
#include <vector>

#include "host/ChannelParts.h"
#include "host/Player.h"
#include "host/Session.h"
#include "tests/host/HostRun.h"
#include "tests/support/TestSupport.h"

namespace quillon::test {
namespace {

using namespace quillon::host;

#if defined(_WIN32)
constexpr const char* SkipWhere = " (no FluidSynth is built for Windows)";
#else
constexpr const char* SkipWhere = "";
#endif

TSmfEvent Ch(uint32_t tick, int status, int data1, int data2 = 0) {
    return TSmfEvent::Channel(tick, static_cast<uint8_t>(status), static_cast<uint8_t>(data1),
                              static_cast<uint8_t>(data2));
}

// A pitch-bend word of the value 0-16383.
uint32_t BendWord(int value, int status = 0xE0) { return MidiWord(status, value & 0x7F, value >> 7); }

TSmfFile Song(std::vector<TSmfEvent> events, uint32_t end = 1920) {
    TSmfFile song;
    song.Tracks.resize(1);
    song.Tracks[0].Events = std::move(events);
    song.Tracks[0].EndTick = end;
    return song;
}

// A per-channel play in one process: the plugin, one instance per channel of the song.
class PerChannelPlay : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = OpenSession(QUILLON_PLUGIN_PATH, QUILLON_DATA_ROOT);
        ASSERT_TRUE(std::holds_alternative<TSession>(opened)) << std::get<std::string>(opened);
        Session = std::make_unique<TSession>(std::move(std::get<TSession>(opened)));
        Session->Instance.reset();
        Session->Host->SetRecording(false);
    }
    void TearDown() override {
        Instances.clear();
        Session.reset();
    }

    TPlayResult Play(const TSmfFile& song, const TPlayOptions& options = {}, uint8_t port = 0) {
        MakeParts(PlanChannelParts(song, port));
        return PlaySmf(song, Parts, *Session->Host, options);
    }
    // New instances for the plan's parts.
    void MakeParts(const std::vector<TChannelPart>& plan) {
        Parts.clear();
        Instances.clear();
        for (const TChannelPart& p : plan) {
            Instances.push_back(TPluginInstance::Create(*Session->Plugin, *Session->Host, p.Channel + 1));
            Parts.push_back({Instances.back().get(), model::SaveStateChunk(p.State),
                             static_cast<uint16_t>(1u << p.Channel), p.Automation});
        }
    }
    static std::vector<uint32_t> WordsOf(const TPlayResult& r) {
        std::vector<uint32_t> words;
        for (const TTimedWord& w : r.Words) words.push_back(w.Word);
        return words;
    }

    std::unique_ptr<TSession> Session;
    std::vector<std::unique_ptr<TPluginInstance>> Instances;
    std::vector<TPlayPart> Parts;
};

TEST(ChannelPartsTest, EachChannelGetsItsInstanceAndKnobs) {
    const TSmfFile song = Song({Ch(0, 0xB0, 64, 127), Ch(0, 0xB0, 7, 100), Ch(0, 0xB0, 10, 30), Ch(0, 0xD0, 5),
                                Ch(0, 0xB0, 1, 3), Ch(5, 0x99, 36, 100), Ch(9, 0x89, 36, 64), Ch(10, 0xB0, 64, 0)});
    const std::vector<TChannelPart> parts = PlanChannelParts(song, 5);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].Channel, 0);
    EXPECT_EQ(parts[1].Channel, 9);
    const model::TSettings& s = parts[0].State.Settings;
    EXPECT_EQ(s.MidiChannel, 0);
    EXPECT_EQ(s.PortNumber, 5);
    EXPECT_TRUE(s.SendPanVolPitch);
    EXPECT_FALSE(s.MapColorToChannel);
    EXPECT_EQ(s.BankMSB, -1);
    EXPECT_EQ(parts[0].State.ParamValues[0], 0); // no patch until the file sends a program
    // Knobs in controller order, pressure last; volume and pan have none.
    EXPECT_EQ(parts[0].Automation, (std::map<int, int32_t>{{1, 1}, {64, 2}, {MapChannelPressure, 3}}));
    const auto& ctrls = parts[0].State.Ctrls;
    EXPECT_EQ(ctrls[0].Number, 1 | model::CtrlDeactivatedBit);
    EXPECT_EQ(ctrls[0].CtrlType, model::ctContinuous);
    EXPECT_EQ(ctrls[0].Name, u"Modulation (CC 1)");
    EXPECT_EQ(ctrls[0].ShortName, u"Modulation");
    EXPECT_EQ(ctrls[1].Name, u"Sustain (CC 64)");
    EXPECT_EQ(ctrls[2].CtrlType, model::ctChanAftertouch);
    EXPECT_TRUE(ctrls[2].IsDeactivated());
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(ctrls[c].Min, 0);
        EXPECT_EQ(ctrls[c].Max, 127);
        EXPECT_EQ(ctrls[c].Channel, -1);
    }
    EXPECT_TRUE(ctrls[3].IsUnassigned());
    EXPECT_TRUE(parts[1].Automation.empty());
    EXPECT_EQ(parts[1].State.Settings.MidiChannel, 9);
}

TEST_F(PerChannelPlay, TheLoadSendsOnlyTheBendRangeAndTheFirstValueActivatesAKnob) {
    const TPlayResult r = Play(Song({Ch(0, 0xB0, 64, 127), Ch(100, 0xB0, 64, 0), Ch(200, 0xD0, 90)}), {}, 3);
    EXPECT_EQ(WordsOf(r), (std::vector<uint32_t>{MidiWord(0xB0, 101, 0, 3), MidiWord(0xB0, 100, 0, 3),
                                                 MidiWord(0xB0, 6, 12, 3), MidiWord(0xB0, 64, 127, 3),
                                                 MidiWord(0xB0, 64, 0, 3), MidiWord(0xD0, 90, 0, 3)}));
    ASSERT_EQ(r.Words.size(), 6u);
    EXPECT_EQ(r.Words[4].Tick, 100);
    EXPECT_EQ(r.Words[5].Tick, 200);
    EXPECT_TRUE(r.Unsent.Empty());
}

// Every value 0-127 goes through the host's fixed scale and the knob unchanged.
TEST_F(PerChannelPlay, KnobsSendTheFilesValuesUnchanged) {
    std::vector<TSmfEvent> events;
    for (int v = 0; v < 128; ++v) {
        events.push_back(Ch(static_cast<uint32_t>(v), 0xB3, 91, v));
        events.push_back(Ch(static_cast<uint32_t>(v), 0xD3, v));
    }
    const TPlayResult r = Play(Song(events));
    ASSERT_EQ(r.Words.size(), 3u + 256u);
    for (int v = 0; v < 128; ++v) {
        EXPECT_EQ(r.Words[3 + 2 * v].Word, MidiWord(0xB3, 91, v));
        EXPECT_EQ(r.Words[4 + 2 * v].Word, MidiWord(0xD3, v));
    }
}

// The file's own bend range (registered parameter 0) sets the scale of its bends; its data
// entry is not sent, since the plugin's bends keep to the plugin's own range.
TEST_F(PerChannelPlay, TheFilesBendRangeScalesItsBends) {
    const TPlayResult r = Play(Song({
        Ch(0, 0xE0, 0x7F, 0x7F),                                               // +2 semitones by default
        Ch(1, 0xB0, 101, 0), Ch(1, 0xB0, 100, 0), Ch(1, 0xB0, 6, 12), Ch(1, 0xB0, 38, 0), // range 12
        Ch(2, 0xE0, 0x7F, 0x7F),                                               // +12 semitones
        Ch(3, 0xB0, 6, 1), Ch(3, 0xB0, 38, 50),                                // range 1.5 semitones
        Ch(4, 0xE0, 0x00, 0x00),                                               // -150 cents
        Ch(5, 0xB0, 101, 127), Ch(5, 0xB0, 100, 127), Ch(5, 0xB0, 6, 3),       // null: CC 6 is a knob again
        Ch(6, 0xB0, 99, 0), Ch(6, 0xB0, 98, 0), Ch(6, 0xB0, 6, 9),             // an NRPN's data entry goes out
    }));
    EXPECT_EQ(WordsOf(r), (std::vector<uint32_t>{
                              MidiWord(0xB0, 101, 0), MidiWord(0xB0, 100, 0), MidiWord(0xB0, 6, 12),
                              BendWord(8192 + 1365), // 200 cents over the plugin's 1200
                              MidiWord(0xB0, 101, 0), MidiWord(0xB0, 100, 0),
                              BendWord(16383),       // 1200 cents
                              BendWord(8192 - 1024), // -150 cents
                              MidiWord(0xB0, 101, 127), MidiWord(0xB0, 100, 127), MidiWord(0xB0, 6, 3),
                              MidiWord(0xB0, 99, 0), MidiWord(0xB0, 98, 0), MidiWord(0xB0, 6, 9)}));
    EXPECT_EQ(r.Unsent.BendRange, 4u);
    EXPECT_EQ(DescribeUnsent(r.Unsent), "4 bend-range data entries (applied to the bends)");
}

TEST_F(PerChannelPlay, WhatNoInstanceCanSendIsCounted) {
    TSmfFile song = Song({Ch(0, 0x90, 60, 100), Ch(10, 0xA0, 60, 50), Ch(20, 0x80, 61, 64), Ch(30, 0x90, 62, 0),
                          TSmfEvent::SysEx(40, 0xF0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}),
                          MakeTextEvent(50, smText, "a text"), MakeTempoEvent(60, 400000)});
    const TPlayResult r = Play(song);
    EXPECT_EQ(r.Unsent.PolyPressure, 1u);
    EXPECT_EQ(r.Unsent.LoneNoteOffs, 2u);
    EXPECT_EQ(r.Unsent.SysEx, 1u);
    EXPECT_EQ(r.Unsent.Meta, 1u); // the tempo is the song's timing, not a loss
    EXPECT_EQ(DescribeUnsent(r.Unsent), "1 poly pressure, 1 sysex, 1 meta event, 2 note offs without a note");
    // The note left sounding ends at the song's end.
    ASSERT_FALSE(r.Words.empty());
    EXPECT_EQ(r.Words.back().Word, MidiWord(0x80, 60, 64));
    EXPECT_EQ(r.Words.back().Tick, 1920);
}

// A channel can use more controllers than an instance has knobs: the first 72 get one,
// the others are counted.
TEST_F(PerChannelPlay, ControllersBeyondTheKnobsAreCounted) {
    std::vector<TSmfEvent> events;
    for (int cc = 0; cc < 100; ++cc) events.push_back(Ch(static_cast<uint32_t>(cc), 0xB2, cc, 1));
    events.push_back(Ch(200, 0xD2, 9));
    const TSmfFile song = Song(events);
    const std::vector<TChannelPart> plan = PlanChannelParts(song, 0);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].Automation.size(), 72u);
    EXPECT_EQ(plan[0].Automation.rbegin()->first, 73); // CC 0-73 without 7 and 10
    const TPlayResult r = Play(song);
    EXPECT_EQ(r.Unsent.Controllers[74], 1u);
    EXPECT_EQ(r.Unsent.Controllers[99], 1u);
    EXPECT_EQ(r.Unsent.Controllers[73], 0u);
    EXPECT_EQ(r.Unsent.ChannelPressure, 1u);
    EXPECT_EQ(r.Words.size(), 3u + 72u + 2u); // the setup, the knobs, volume and pan
}

TEST_F(PerChannelPlay, ChannelsWithoutAPartAreCounted) {
    const TSmfFile song = Song({Ch(0, 0x90, 60, 100), Ch(0, 0x91, 60, 100), Ch(10, 0xC1, 5)});
    Instances.push_back(TPluginInstance::Create(*Session->Plugin, *Session->Host, 1));
    std::vector<TPlayPart> parts = {{Instances.back().get(), {}, 0x0001, {}}};
    const TPlayResult r = PlaySmf(song, parts, *Session->Host, {});
    EXPECT_EQ(r.Notes, 1u);
    EXPECT_EQ(r.Unsent.NoInstance, 2u);
    EXPECT_EQ(DescribeUnsent(r.Unsent), "2 events of channels without an instance");
}

// A listening check of the demo's drums: the render with channel 10 and the render
// without it differ, by the sound of a kick or a snare, right where each of those notes
// starts (FluidSynth renders the same words to the same samples, so the difference is the
// drums alone).
TEST_F(PerChannelPlay, TheDemosDrumsSoundOnTheirNotes) {
    if (!FindSoundFont("").Error.empty()) GTEST_SKIP() << FindSoundFont("").Error;
    const TSmfReadResult demo = ReadSmfFile(SourcePath("data/demo/demo.mid"));
    ASSERT_TRUE(demo.File) << demo.Error;
    const TPlayResult played = Play(*demo.File);
    std::vector<TTimedWord> band, withoutDrums;
    std::vector<double> hits; // kick and snare note ons, in ms
    for (const TTimedWord& w : played.Words) {
        band.push_back(w);
        if ((w.Word & 0x0F) != 9) withoutDrums.push_back(w);
        const uint32_t note = (w.Word >> 8) & 0xFF;
        if ((w.Word & 0xFF) == 0x99 && (note == 36 || note == 38)) hits.push_back(w.TimeMs);
    }
    ASSERT_GT(hits.size(), 40u);
    const TTempDir dir("drums");
    const std::string bandWav = dir / "band.wav";
    const std::string quietWav = dir / "nodrums.wav";
    const TRenderResult a = RenderToWav(band, bandWav);
    if (a.Error == "built without FluidSynth") GTEST_SKIP() << a.Error << SkipWhere;
    ASSERT_EQ(a.Error, "");
    ASSERT_EQ(RenderToWav(withoutDrums, quietWav).Error, "");
    const std::string x = ReadAll(bandWav), y = ReadAll(quietWav);
    ASSERT_EQ(x.size(), y.size());
    const auto sample = [](const std::string& wav, size_t frame, int side) {
        const size_t at = 44 + 4 * frame + 2 * static_cast<size_t>(side);
        return static_cast<int16_t>(static_cast<uint8_t>(wav[at]) | static_cast<uint8_t>(wav[at + 1]) << 8);
    };
    // The drums alone: the root mean square of the difference over 40 ms from a time.
    const size_t frames = (x.size() - 44) / 4;
    const auto drums = [&](double ms) {
        const size_t from = static_cast<size_t>(ms * 44.1);
        double sum = 0;
        size_t n = 0;
        for (size_t f = from; f < std::min(frames, from + 1764); ++f, ++n)
            for (int side = 0; side < 2; ++side) {
                const double d = sample(x, f, side) - sample(y, f, side);
                sum += d * d;
            }
        return n ? std::sqrt(sum / (2.0 * static_cast<double>(n))) : 0.0;
    };
    // Each hit is loud (the quietest near 1100 of 32767) and starts there: at least twice
    // what sounded just before it.
    for (const double t : hits) {
        EXPECT_GT(drums(t), 800) << "at " << t << " ms";
        EXPECT_GT(drums(t), 2 * drums(t - 45)) << "at " << t << " ms";
    }
}

bool SameWords(const std::vector<TTimedWord>& a, const std::vector<TTimedWord>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TTimedWord& x, const TTimedWord& y) {
        return x.TimeMs == y.TimeMs && x.Word == y.Word && x.Tick == y.Tick;
    });
}

// The file TOutputFileWriter writes of the words, or its error.
std::string WrittenWhileItPlays(TOutputFileWriter& writer) {
    if (std::string error = writer.Finish(); !error.empty()) return "error: " + error;
    std::string bytes;
    writer.WriteTo([&bytes](const void* data, size_t size) {
        bytes.append(static_cast<const char*>(data), size);
        return true;
    });
    return bytes;
}

// What WriteSmf writes of OutputFile, or its error.
std::string WrittenAfterThePlay(const TSmfFile& song, const std::vector<TTimedWord>& words, size_t& dropped) {
    const TSmfWriteResult written = WriteSmf(OutputFile(song, words, dropped));
    if (!written.Error.empty()) return "error: " + written.Error;
    return std::string(written.Bytes.begin(), written.Bytes.end());
}

// quillon-host plays a song from its bytes and writes its --out file while the words come.
// Against a play of the parsed file with the words kept and written after it: the same
// plan, the same words, the same bytes.
TEST_F(PerChannelPlay, APlayFromTheBytesWritesTheFileOfItsWords) {
    std::vector<std::string> songs = {SourcePath("data/demo/demo.mid")};
    for (const char* song : {"reel", "waltz", "jig", "piano", "ensemble", "song", "controllers", "sixteen"})
        songs.push_back(SourcePath("tests/data/songs/") + song + ".mid");
    for (const std::string& path : songs) {
        const std::string bytes = ReadAll(path);
        const TSmfReadResult parsed = ReadSmf(bytes);
        ASSERT_TRUE(parsed.File) << path << ": " << parsed.Error;
        const TPlayResult reference = Play(*parsed.File);

        const TSmfSong::TOpened opened = TSmfSong::Open(bytes);
        ASSERT_TRUE(opened.Song) << path;
        const std::vector<TChannelPart> plan = PlanChannelParts(*opened.Song, 0);
        ASSERT_EQ(plan.size(), PlanChannelParts(*parsed.File, 0).size()) << path;
        MakeParts(plan);
        TOutputFileWriter writer(*opened.Song);
        std::vector<TTimedWord> words;
        const TPlayResult played = PlaySong(*opened.Song, Parts, *Session->Host, {}, [&](const TTimedWord& w) {
            words.push_back(w);
            writer.Add(w);
        });
        EXPECT_TRUE(played.Words.empty()) << path;
        EXPECT_EQ(played.WordsSent, words.size()) << path;
        EXPECT_TRUE(SameWords(words, reference.Words)) << path;
        EXPECT_EQ(played.PluginCalls, reference.PluginCalls) << path;
        EXPECT_EQ(played.EndTick, reference.EndTick) << path;
        EXPECT_EQ(DescribeUnsent(played.Unsent), DescribeUnsent(reference.Unsent)) << path;

        size_t dropped = 0;
        const std::string after = WrittenAfterThePlay(*parsed.File, reference.Words, dropped);
        EXPECT_EQ(WrittenWhileItPlays(writer), after) << path;
        EXPECT_EQ(writer.Dropped(), dropped) << path;
    }
}

// Words on several ports, words a file cannot hold, and files no delta time can write:
// the writer's file and its refusals are WriteSmf's of OutputFile.
TEST(OutputFileTest, TheFileWrittenWhileThePlayGoesIsTheFileWrittenAfterIt) {
    TSmfFile song;
    song.Division = 96;
    song.Tracks.resize(2);
    song.Tracks[0].Events = {MakeTempoEvent(0, 600000), TSmfEvent::Meta(0, smTimeSignature, {3, 2, 24, 8}),
                             MakeTextEvent(5, smText, "not copied")};
    song.Tracks[0].EndTick = 400;
    song.Tracks[1].Events = {MakeTempoEvent(0, 500000), Ch(10, 0x90, 60, 100), MakeTempoEvent(96, 400000)};
    song.Tracks[1].EndTick = 200;
    struct TCase {
        const char* What;
        std::vector<TTimedWord> Words;
        uint32_t SongEnd;
    };
    const TTempoMap tempo(song);
    const TCase cases[] = {
        {"ports", {{0, MidiWord(0xB0, 7, 100, 5)}, {0, MidiWord(0xB0, 7, 90, 0), 0},
                   {tempo.MsAt(10), MidiWord(0x90, 60, 100, 2), 10}, {tempo.MsAt(10), MidiWord(0xF8, 0, 0, 2), 10},
                   {tempo.MsAt(50) + 1e-9, MidiWord(0x80, 60, 0, 2)}, {tempo.MsAt(300), MidiWord(0xD0, 200, 0, 0), 300},
                   {tempo.MsAt(450), MidiWord(0xE0, 0, 64, 5), 450}},
         400},
        {"no words", {}, 400},
        {"a gap no delta time holds", {{0, MidiWord(0x90, 1, 1, 3), 0}, {0, MidiWord(0x80, 1, 1, 3), 0x10000000}}, 400},
        {"an end beyond every delta time", {{0, MidiWord(0x90, 1, 1, 0), 0}}, 0x20000000},
    };
    for (const TCase& c : cases) {
        song.Tracks[0].EndTick = c.SongEnd;
        TOutputFileWriter writer{TSmfSong(song)};
        for (const TTimedWord& w : c.Words) writer.Add(w);
        size_t dropped = 0;
        const std::string after = WrittenAfterThePlay(song, c.Words, dropped);
        EXPECT_EQ(WrittenWhileItPlays(writer), after) << c.What;
        EXPECT_EQ(writer.Dropped(), dropped) << c.What;
        if (std::string_view(c.What).starts_with("a")) {
            EXPECT_TRUE(after.starts_with("error: track ")) << c.What << ": " << after;
        }
    }
}

TEST(OutputFileTest, WordsGoAtTheirTicksOrTheNearestTick) {
    TSmfFile song = Song({MakeTempoEvent(0, 600000), Ch(0, 0x90, 60, 100)}, 3000);
    const TTempoMap tempo(song);
    const std::vector<TTimedWord> words = {
        {0, MidiWord(0xB0, 7, 100, 2)},                     // a load's word: tick 0
        {tempo.MsAt(511), MidiWord(0x90, 60, 100, 2), 511}, // an event's word: its tick
        {tempo.MsAt(512) - 1e-9, MidiWord(0x80, 60, 64, 2)}, // by its time alone: the nearest tick
        {0, MidiWord(0xF8, 0, 0, 2)},                       // no channel message
    };
    size_t dropped = 0;
    const TSmfFile out = OutputFile(song, words, dropped);
    EXPECT_EQ(dropped, 1u);
    ASSERT_EQ(out.Tracks.size(), 2u);
    EXPECT_EQ(out.Tracks[0].Events, (std::vector<TSmfEvent>{MakeTempoEvent(0, 600000)}));
    EXPECT_EQ(out.Tracks[1].Events, (std::vector<TSmfEvent>{MakePortEvent(0, 2), Ch(0, 0xB0, 7, 100),
                                                            Ch(511, 0x90, 60, 100), Ch(512, 0x80, 60, 64)}));
    EXPECT_EQ(out.Tracks[1].EndTick, 3000u); // as long as the song
}

} // namespace
} // namespace quillon::test
