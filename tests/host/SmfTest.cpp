/*
 * Checks how Standard MIDI Files are read, written and played, against bytes spelled out by hand
 * and against each other. Small helpers build headers and chunks byte by byte, so that broken
 * files can be made which WriteSmf would refuse; ReadSmf must answer those with an error text and
 * no file. RichFile supplies the sample that is written, read back, cut short and damaged.
 * TSmfSong, opened on the bytes, is measured against the same file read whole, and TTempoMap must
 * give exact times and lead from a time back to its tick. Two tests need files below
 * QUILLON_SOURCE_DIR.
 */
#include "host/Smf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace quillon::host;

namespace {

// Taking ints lets values above 0x7F and characters stand in one braced list, where a list of
// signed char would be a narrowing error. Zero bytes are kept, unlike in a string made from a
// plain literal.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// Splits each field big-endian: division 480 is 0x01E0 and becomes 01 E0. Nothing is checked, so
// that format 7 or division 0 can be built. The result is 14 bytes long, which puts the first
// chunk at byte 14.
std::string Header(int format, int tracks, int division) {
    return Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, format >> 8, format & 0xFF, tracks >> 8, tracks & 0xFF,
                  division >> 8, division & 0xFF});
}

// The length is taken from body, so a chunk with a false length has to be spelled out with Bytes
// instead. Its own header takes 8 bytes.
std::string Chunk(const std::string& id, const std::string& body) {
    const size_t n = body.size();
    return id + Bytes({int(n >> 24) & 0xFF, int(n >> 16) & 0xFF, int(n >> 8) & 0xFF, int(n) & 0xFF}) + body;
}

std::string ToString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A file with every kind of event the reader and writer know, including long data (two-byte
// lengths), the largest delta time and an end of track after the last event.
TSmfFile RichFile() {
    TSmfFile file;
    file.Format = 1;
    file.Division = 96;
    TSmfTrack conductor;
    conductor.Events.push_back(MakeTextEvent(0, smTrackName, "Conductor"));
    conductor.Events.push_back(MakeTempoEvent(0, 500000));
    conductor.Events.push_back(TSmfEvent::Meta(0, smTimeSignature, {4, 2, 24, 8}));
    conductor.Events.push_back(MakeTempoEvent(384, 400000));
    // 300 is 2 * 128 + 44, so its length is written 0x82 0x2C.
    conductor.Events.push_back(MakeTextEvent(400, smText, std::string(300, 'x')));
    conductor.EndTick = 1000;
    TSmfTrack notes;
    notes.Events.push_back(MakePortEvent(0, 3));
    notes.Events.push_back(TSmfEvent::SysEx(0, 0xF0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    notes.Events.push_back(TSmfEvent::Channel(0, 0xC0, 5));
    notes.Events.push_back(TSmfEvent::Channel(0, 0xB0, 7, 100));
    notes.Events.push_back(TSmfEvent::Channel(10, 0x90, 60, 100));
    notes.Events.push_back(TSmfEvent::Channel(10, 0x90, 64, 90)); // same status twice in a row
    notes.Events.push_back(TSmfEvent::Channel(20, 0xA0, 60, 30));
    notes.Events.push_back(TSmfEvent::Channel(30, 0xD0, 50));
    notes.Events.push_back(TSmfEvent::Channel(40, 0xE0, 0, 64));
    notes.Events.push_back(TSmfEvent::Channel(96, 0x80, 60, 64));
    notes.Events.push_back(TSmfEvent::Channel(96, 0x90, 64, 0));
    notes.Events.push_back(TSmfEvent::SysEx(100, 0xF7, {0x01, 0x02}));
    // 0x0FFFFFFF is the most that four bytes of seven bits can hold. The limit is on the delta,
    // counted from the event at tick 100, and not on the tick, which is 0x10000063 here.
    notes.Events.push_back(TSmfEvent::Channel(100 + 0x0FFFFFFF, 0x8F, 1, 2));
    notes.EndTick = 0; // ends with its last event
    TSmfTrack empty;
    file.Tracks = {conductor, notes, empty};
    return file;
}

} // namespace

TEST(SmfTest, WrittenFileReadsBackIdentically) {
    TSmfFile file = RichFile();
    TSmfWriteResult written = WriteSmf(file);
    ASSERT_EQ(written.Error, "");
    TSmfReadResult read = ReadSmf(ToString(written.Bytes));
    ASSERT_EQ(read.Error, "");
    ASSERT_TRUE(read.File);
    // The reader reports where the last track ended; the writer placed it at the last event.
    file.Tracks[1].EndTick = file.Tracks[1].Events.back().Tick;
    EXPECT_EQ(*read.File, file);

    TSmfFile single;
    single.Format = 0;
    single.Division = 480;
    single.Tracks.resize(1);
    single.Tracks[0].Events.push_back(TSmfEvent::Channel(5, 0x92, 1, 2));
    single.Tracks[0].EndTick = 9;
    written = WriteSmf(single);
    read = ReadSmf(ToString(written.Bytes));
    ASSERT_TRUE(read.File) << read.Error;
    EXPECT_EQ(*read.File, single);
}

TEST(SmfTest, WriterUsesNoRunningStatusAndEndsTracks) {
    // Format and Division keep their defaults, which the expected header shows to be 1 and 480.
    TSmfFile file;
    file.Tracks.resize(1);
    file.Tracks[0].Events = {TSmfEvent::Channel(0, 0x90, 60, 100), TSmfEvent::Channel(0, 0x90, 62, 100)};
    file.Tracks[0].EndTick = 200;
    const std::string bytes = ToString(WriteSmf(file).Bytes);
    // The second note on repeats its 0x90, where running status would leave it out. The end of
    // track comes 200 ticks after the last event: 200 is 1 * 128 + 72, written 0x81 0x48.
    const std::string expected = Header(1, 1, 480) +
                                 Chunk("MTrk", Bytes({0, 0x90, 60, 100, 0, 0x90, 62, 100, 0x81, 0x48, 0xFF, 0x2F, 0}));
    EXPECT_EQ(bytes, expected);
}

TEST(SmfTest, ReadsHandMadeFileWithRunningStatusTempoAndSysEx) {
    // A delta time carries seven bits a byte, the high bit telling that more follow: 0x81 0x40 is
    // 1 * 128 + 64 = 192. A tempo is three bytes of microseconds per quarter note: 0x07A120 is
    // 500000.
    const std::string track1 = Bytes({
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,        // tempo 500000
        0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,  // GM on
        0x00, 0x90, 0x3C, 0x64,                          // note on C4
        0x60, 0x3E, 0x64,                                // running status: note on D4 at 96
        0x00, 0xFF, 0x01, 0x02, 'h', 'i',                // text; running status survives it
        0x81, 0x40, 0x3C, 0x00,                          // delta 192: note on C4 vel 0 at 288
        0x83, 0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,  // delta 480: tempo 250000 at 768
        0x00, 0xFF, 0x2F, 0x00,                          // end of track at 768
        0x12, 0x34,                                      // after the end: ignored
    });
    // A program change (0xC9) takes one data byte, so the 0x10 after it is the next delta time,
    // and the note on falls at tick 16.
    const std::string track2 = Bytes({0x00, 0xC9, 0x00, 0x10, 0x99, 0x24, 0x7F, 0x00, 0xFF, 0x2F, 0x00});
    // The chunk between the tracks has to be stepped over by its length and must not count as one
    // of the two tracks the header announces.
    const std::string file = Header(1, 2, 192) + Chunk("MTrk", track1) + Chunk("XYZW", "junk") + Chunk("MTrk", track2);

    TSmfReadResult read = ReadSmf(file);
    ASSERT_TRUE(read.File) << read.Error;
    ASSERT_EQ(read.File->Tracks.size(), 2u);
    const TSmfTrack& t1 = read.File->Tracks[0];
    // The end of track is not among the events; it is kept as EndTick only.
    ASSERT_EQ(t1.Events.size(), 7u);
    EXPECT_EQ(t1.Events[0], MakeTempoEvent(0, 500000));
    EXPECT_EQ(t1.Events[6], MakeTempoEvent(768, 250000));
    EXPECT_EQ(t1.Events[1], TSmfEvent::SysEx(0, 0xF0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    EXPECT_EQ(t1.Events[2], TSmfEvent::Channel(0, 0x90, 0x3C, 0x64));
    EXPECT_EQ(t1.Events[3], TSmfEvent::Channel(96, 0x90, 0x3E, 0x64));
    EXPECT_EQ(t1.Events[4], MakeTextEvent(96, smText, "hi"));
    // A note on with velocity 0 stays as it was read and is not turned into a note off.
    EXPECT_EQ(t1.Events[5], TSmfEvent::Channel(288, 0x90, 0x3C, 0x00));
    EXPECT_EQ(t1.EndTick, 768u);
    EXPECT_EQ(read.File->Tracks[1].Events,
              (std::vector<TSmfEvent>{TSmfEvent::Channel(0, 0xC9, 0), TSmfEvent::Channel(16, 0x99, 0x24, 0x7F)}));

    const TTempoMap map(*read.File);
    EXPECT_EQ(map.TempoAt(767), 500000u);
    EXPECT_EQ(map.TempoAt(768), 250000u);
    // 768 ticks at 192 a quarter are 4 quarters of 500 ms, 2000 ms. The quarter after that lasts
    // 250 ms, which gives 2250 ms.
    EXPECT_DOUBLE_EQ(map.MsAt(768), 2000.0);
    EXPECT_DOUBLE_EQ(map.MsAt(768 + 192), 2250.0);

    TSmfReadResult filtered = ReadSmf(file, {.KeepMeta = false, .KeepSysEx = false});
    ASSERT_TRUE(filtered.File);
    for (const TSmfEvent& e : filtered.File->Tracks[0].Events) EXPECT_EQ(e.Kind, TSmfEventKind::Channel);
    // The three notes are left. Time spent on dropped events still counts: the delta before the
    // last tempo event is what carries the end to tick 768.
    EXPECT_EQ(filtered.File->Tracks[0].Events.size(), 3u);
    EXPECT_EQ(filtered.File->Tracks[0].EndTick, 768u);
}

TEST(SmfTest, TempoMapAcrossTracks) {
    TSmfFile file;
    file.Division = 480;
    file.Tracks.resize(2);
    EXPECT_DOUBLE_EQ(TTempoMap(file).MsAt(480), 500.0); // no tempo events: 120 bpm
    file.Tracks[0].Events = {MakeTempoEvent(0, 1000000), MakeTempoEvent(960, 250000)};
    // A tempo in the second track at the same tick wins, being read last.
    file.Tracks[1].Events = {MakeTempoEvent(960, 500000), MakeTempoEvent(1920, 600000)};
    const TTempoMap map(file);
    struct TCase {
        uint32_t Tick;
        int64_t Micros;
    };
    // At 480 ticks a quarter, two quarters of 1 s reach 2000000 at tick 960. Two of 0.5 s follow,
    // as 500000 wins over 250000 there, and reach 3000000 at tick 1920; one of 0.6 s ends at
    // 3600000. Tick 1 lies at 1000000 / 480 = 2083.3, given as 2083.
    for (const TCase& c : {TCase{0, 0}, TCase{480, 1000000}, TCase{960, 2000000}, TCase{1440, 2500000},
                           TCase{1920, 3000000}, TCase{2400, 3600000}, TCase{1, 2083}}) {
        EXPECT_EQ(map.MicrosAt(c.Tick), c.Micros) << "tick " << c.Tick;
        // For tick 1 the time passed in is 2.083 ms, a little before the tick's real time of
        // 2.0833 ms, so rounding down would give 0.
        EXPECT_EQ(map.TickAt(c.Micros / 1000.0), c.Tick) << "tick " << c.Tick; // the nearest tick
    }
    EXPECT_DOUBLE_EQ(map.MsAt(1), 1000.0 / 480.0);
    EXPECT_EQ(map.TickAt(-5), 0u);
    // The largest tick: exact, no overflow.
    EXPECT_EQ(map.MicrosAt(0xFFFFFFFF), 3000000 + int64_t{0xFFFFFFFF - 1920} * 600000 / 480);
}

TEST(SmfTest, BadInputsGiveOneLineErrors) {
    const std::string h1 = Header(1, 1, 480);
    // The body starts at byte 22, after 14 bytes of file header and 8 of chunk header. With a
    // delta time of one byte, the status stands at byte 23.
    auto track = [&h1](std::initializer_list<int> body) { return h1 + Chunk("MTrk", Bytes(body)); };
    struct TCase {
        const char* What;
        std::string Input;
        const char* Expected;
    };
    // Offsets point at the item at fault. A first track of 12 bytes after the header ends at 14 +
    // 12 = 26, where a second one is missed; if there is one, its status byte stands at 26 + 8 + 1
    // = 35. Lengths near 2^32 are there because adding them to a position in 32 bits would wrap
    // round and seem to fit.
    const TCase cases[] = {
        {"empty", "", "empty file"},
        {"not MIDI", "RIFF\x10\0\0\0WAVEfmt ", "not a Standard MIDI File: no 'MThd' header at byte 0"},
        {"text", "hello, world", "not a Standard MIDI File"},
        {"header id only", "MThd", "truncated header chunk"},
        {"short header length", Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 2, 0, 1}), "header chunk length 2 at byte 4 is below 6"},
        {"header past end", Bytes({'M', 'T', 'h', 'd', 0xFF, 0xFF, 0xFF, 0xF0, 0, 1, 0, 1, 1, 0xE0}),
         "header chunk length 4294967280 at byte 4 runs past the end of the file (14 bytes)"},
        {"format 2", Header(2, 1, 480), "format 2"},
        {"format 7", Header(7, 1, 480), "unknown format 7 at byte 8"},
        {"SMPTE", Header(1, 1, 0xE728), "SMPTE time division 0xE728 at byte 12"},
        {"division 0", Header(1, 1, 0), "time division 0 at byte 12"},
        {"no tracks", Header(1, 0, 480), "announces no tracks"},
        {"missing MTrk", Header(1, 2, 480) + Chunk("MTrk", Bytes({0, 0xFF, 0x2F, 0})), "track 2 of 2 missing: the file ends at byte 26"},
        {"only unknown chunks", h1 + Chunk("JUNK", "abc"), "track 1 of 1 missing"},
        {"truncated chunk header", h1 + "MTr", "truncated chunk header at byte 14 (track 1)"},
        {"chunk past end", h1 + Bytes({'M', 'T', 'r', 'k', 0, 0, 3, 0xE8, 0, 0x90}),
         "chunk 'MTrk' at byte 14: length 1000 runs past the end of the file (2 bytes left)"},
        {"absurd chunk length", h1 + Bytes({'M', 'T', 'r', 'k', 0xFF, 0xFF, 0xFF, 0xFF}), "length 4294967295 runs past"},
        {"binary chunk id", h1 + Bytes({0, 1, 'A', 0xFF, 0, 0, 0, 9}), "chunk '\\x00\\x01A\\xFF' at byte 14"},
        {"long delta", track({0x81, 0x82, 0x83, 0x84, 0x05, 0x90, 1, 1}), "delta time longer than 4 bytes in track 1 at byte 22"},
        {"truncated delta", track({0x81}), "truncated delta time in track 1 at byte 22"},
        {"delta at the end", track({0x00}), "the chunk ends after a delta time in track 1 at byte 23"},
        {"truncated note", track({0x00, 0x90, 0x3C}), "truncated 0x90 message in track 1 at byte 23"},
        {"no running status", track({0x00, 0x3C, 0x40}), "data byte 0x3C without a status byte before it in track 1 at byte 23"},
        {"status as data", track({0x00, 0x90, 0x3C, 0x90}), "status 0x90 followed by 0x90 where a data byte belongs in track 1 at byte 25"},
        {"meta past chunk", track({0x00, 0xFF, 0x01, 0x10, 'a'}), "meta event length 16 runs past the end of the chunk (1 bytes left) in track 1 at byte 23"},
        {"meta without type", track({0x00, 0xFF}), "truncated meta event in track 1 at byte 23"},
        {"meta long length", track({0x00, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), "meta event length longer than 4 bytes"},
        {"sysex past chunk", track({0x00, 0xF0, 0x7F, 1, 2}), "sysex length 127 runs past the end of the chunk (2 bytes left)"},
        {"system realtime", track({0x00, 0xF8}), "invalid status byte 0xF8 in track 1 at byte 23"},
        {"second track bad", Header(1, 2, 480) + Chunk("MTrk", Bytes({0, 0xFF, 0x2F, 0})) + Chunk("MTrk", Bytes({0, 0xF1})),
         "invalid status byte 0xF1 in track 2 at byte 35"},
    };
    for (const TCase& c : cases) {
        TSmfReadResult read = ReadSmf(c.Input);
        EXPECT_FALSE(read.File) << c.What;
        EXPECT_NE(read.Error.find(c.Expected), std::string::npos) << c.What << ": " << read.Error;
        EXPECT_EQ(read.Error.find('\n'), std::string::npos) << c.What;
    }
}

TEST(SmfTest, EveryTruncationAndRandomDamageIsHandled) {
    const std::string whole = ToString(WriteSmf(RichFile()).Bytes);
    // The file ends with the end of track of the empty third track, so cutting even one byte
    // leaves that chunk shorter than the length it states. There is no proper prefix that reads as
    // a whole file.
    for (size_t n = 0; n < whole.size(); ++n) {
        TSmfReadResult read = ReadSmf(whole.substr(0, n));
        EXPECT_FALSE(read.File) << "prefix of " << n << " bytes";
        EXPECT_FALSE(read.Error.empty());
    }
    std::mt19937 random(20240611);
    for (int round = 0; round < 2000; ++round) {
        std::string damaged = whole;
        const int flips = 1 + static_cast<int>(random() % 4);
        // The same place may be hit twice, and a byte may be given the value it had, so a damaged
        // file can still be a good one. Only the low byte of the random number is kept.
        for (int i = 0; i < flips; ++i) damaged[random() % damaged.size()] = static_cast<char>(random());
        TSmfReadResult read = ReadSmf(damaged);
        // Exactly one of the two must be there, a file or an error text.
        EXPECT_NE(read.File.has_value(), !read.Error.empty());
        if (read.File) {
            // Whatever was read can be written again, unless it holds what a writer refuses.
            TSmfWriteResult again = WriteSmf(*read.File);
            if (again.Error.empty()) {
                EXPECT_TRUE(ReadSmf(ToString(again.Bytes)).File);
            }
        }
    }
}

TEST(SmfTest, WriterRefusesWhatItCannotWrite) {
    struct TCase {
        const char* What;
        TSmfFile File;
        const char* Expected;
    };
    auto with = [](std::vector<TSmfEvent> events, uint16_t format = 1, uint16_t division = 480) {
        TSmfFile file;
        file.Format = format;
        file.Division = division;
        file.Tracks.resize(1);
        file.Tracks[0].Events = std::move(events);
        return file;
    };
    TSmfFile twoTracks = with({}, 0);
    twoTracks.Tracks.resize(2);
    TSmfFile noTracks;
    TSmfEvent wide = TSmfEvent::Channel(0, 0xD0, 0);
    // Set on the finished event, so that 200 reaches the writer whatever Channel does with its
    // arguments.
    wide.Data1 = 200;
    // Messages count tracks and events from 1, so 'event 2' is Events[1]. The division 59176 is
    // 0xE728, whose high bit marks SMPTE time. 0x10000000 is 2^28, one more than a delta time can
    // hold.
    const TCase cases[] = {
        {"out of order", with({TSmfEvent::Channel(10, 0x90, 1, 1), TSmfEvent::Channel(5, 0x80, 1, 1)}),
         "track 1, event 2: tick 5 before tick 10"},
        {"data above 127", with({wide}), "track 1, event 1: channel event 0xD0 with a data byte above 0x7F"},
        {"not a channel status", with({TSmfEvent::Channel(0, 0x40, 1, 1)}), "channel event with status 0x40"},
        {"end of track inside", with({TSmfEvent::Meta(0, smEndOfTrack, {})}), "end-of-track meta event among the events"},
        {"format 0 with two tracks", twoTracks, "format 0 needs exactly one track"},
        {"no tracks", noTracks, "at least one track"},
        {"SMPTE division", with({}, 1, 0xE728), "division 59176"},
        {"format 2", with({}, 2), "format 2 cannot be written"},
        {"delta too large", with({TSmfEvent::Channel(0x10000000, 0x90, 1, 1)}), "delta time above 2^28"},
    };
    for (const TCase& c : cases) {
        TSmfWriteResult written = WriteSmf(c.File);
        EXPECT_TRUE(written.Bytes.empty()) << c.What;
        EXPECT_NE(written.Error.find(c.Expected), std::string::npos) << c.What << ": " << written.Error;
    }
}

// A song's events as the player meets them: the track and the event, its data copied.
std::vector<std::pair<size_t, TSmfEvent>> Played(const TSmfSong& song) {
    std::vector<std::pair<size_t, TSmfEvent>> events;
    TSmfSong::TCursor cursor = song.Events();
    // Next returns null after the last event. Track() belongs to the event just returned, so it is
    // asked before Next is called again.
    while (const TSmfEventView* e = cursor.Next()) {
        TSmfEvent event;
        event.Tick = e->Tick;
        event.Kind = e->Kind;
        event.Status = e->Status;
        event.Data1 = e->Data1;
        event.Data2 = e->Data2;
        event.MetaType = e->MetaType;
        event.Data.assign(e->Data.begin(), e->Data.end());
        events.emplace_back(cursor.Track(), std::move(event));
    }
    return events;
}

// A song played straight from its bytes is the file read whole: the reader's message for
// what cannot be read; for what can, every event in play order (by tick, then by track,
// then as the track holds them) with the bytes it was read from, the same end and the same
// tempo map. The oracle is the parsed file's song, which sorts its events.
TEST(SmfTest, ASongPlayedFromItsBytesIsTheFileReadWhole) {
    const std::string rich = ToString(WriteSmf(RichFile()).Bytes);
    std::vector<std::pair<std::string, std::string>> inputs = {{"rich", rich}};
    // Both ways of reading must refuse these prefixes in the same words, since the loop below
    // compares the error texts too.
    for (size_t n = 0; n < rich.size(); n += 7) inputs.emplace_back("prefix " + std::to_string(n), rich.substr(0, n));
    std::mt19937 random(20240612);
    for (int round = 0; round < 300; ++round) {
        std::string damaged = rich;
        for (int i = 0; i < 3; ++i) damaged[random() % damaged.size()] = static_cast<char>(random());
        inputs.emplace_back("damaged " + std::to_string(round), damaged);
    }
    // Three tracks meeting at equal ticks, an unknown chunk between them, running status, a
    // delta time of two bytes (0xC8 0x01: 9217), a track that ends with its chunk.
    inputs.emplace_back("interleaved",
                        Header(1, 3, 96) + Chunk("MTrk", Bytes({0, 0x90, 60, 100, 10, 61, 100, 0, 0xFF, 0x2F, 0})) +
                            Chunk("JUNK", "xyz") +
                            Chunk("MTrk", Bytes({0, 0xFF, 0x51, 3, 7, 0xA1, 0x20, 10, 0xB0, 1, 2, 0, 0xF0, 1, 0xF7})) +
                            Chunk("MTrk", Bytes({10, 0xC0, 5, 0, 0xE0, 0, 64, 200, 1, 0xD0, 9})));
    for (const char* song : {"reel", "waltz", "jig", "piano", "ensemble", "song", "controllers", "sixteen"}) {
        std::ifstream in(std::string(QUILLON_SOURCE_DIR "/tests/data/songs/") + song + ".mid", std::ios::binary);
        inputs.emplace_back(song, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    int read = 0;
    for (const auto& [what, bytes] : inputs) {
        const TSmfReadResult whole = ReadSmf(bytes);
        const TSmfSong::TOpened opened = TSmfSong::Open(bytes);
        ASSERT_EQ(opened.Song.has_value(), whole.File.has_value()) << what;
        EXPECT_EQ(opened.Error, whole.Error) << what;
        if (!whole.File) continue;
        ++read;
        const TSmfSong parsed(*whole.File);
        const TSmfSong& streamed = *opened.Song;
        EXPECT_EQ(Played(streamed), Played(parsed)) << what;
        EXPECT_EQ(streamed.EndTick(), parsed.EndTick()) << what;
        EXPECT_EQ(streamed.TrackCount(), whole.File->Tracks.size()) << what;
        EXPECT_EQ(streamed.Division(), whole.File->Division) << what;
        EXPECT_EQ(streamed.Format(), whole.File->Format) << what;
        const TTempoMap a(streamed), b(*whole.File);
        // Takes about fifty steps through the song. The 1 added to the step keeps it above zero
        // for a song of fewer than 50 ticks, where the loop would not end otherwise.
        for (uint32_t tick = 0; tick <= parsed.EndTick(); tick += 1 + parsed.EndTick() / 50)
            ASSERT_EQ(a.MsAt(tick), b.MsAt(tick)) << what << " at tick " << tick;
    }
    // Inputs that both sides refuse alike pass the comparisons, so enough of them must really have
    // been read. The rich file, the interleaved one and the eight songs make 10; the others have
    // to be damaged files that can still be read, as prefixes cannot.
    EXPECT_GE(read, 12);

    // The interleaved file's order, written out.
    const TSmfSong::TOpened interleaved = TSmfSong::Open(inputs[inputs.size() - 9].second);
    // The interleaved input is ninth from the end because eight songs were added after it. A
    // change to that list of songs has to be matched in the index.
    ASSERT_TRUE(interleaved.Song);
    std::vector<std::pair<size_t, uint32_t>> order;
    for (const auto& [track, e] : Played(*interleaved.Song)) order.emplace_back(track, e.Tick);
    // At tick 10 the tracks take their turns in order: the note of track 0, the controller and the
    // sysex of track 1, then the program change and the pitch bend of track 2. The last event
    // falls at 10 + 9217 = 9227, which is also the end, since track 2 has no end-of-track event.
    EXPECT_EQ(order, (std::vector<std::pair<size_t, uint32_t>>{
                         {0, 0}, {1, 0}, {0, 10}, {1, 10}, {1, 10}, {2, 10}, {2, 10}, {2, 9227}}));
    EXPECT_EQ(interleaved.Song->EndTick(), 9227u);

    // A parsed file may hold a track out of tick order; its song plays it sorted, keeping
    // the order of events at one tick.
    TSmfFile unsorted;
    unsorted.Tracks.resize(1);
    unsorted.Tracks[0].Events = {TSmfEvent::Channel(20, 0x90, 1, 1), TSmfEvent::Channel(10, 0x90, 2, 1),
                                 TSmfEvent::Channel(20, 0x90, 3, 1)};
    std::vector<int> notes;
    // Played returns copies, so the temporary song may be gone before the loop runs. Data1 tells
    // the events apart: 2 is at tick 10, while 1 and 3 share tick 20 and must not change places.
    for (const auto& [track, e] : Played(TSmfSong(unsorted))) notes.push_back(e.Data1);
    EXPECT_EQ(notes, (std::vector<int>{2, 1, 3}));
}

TEST(SmfTest, MessageWordsAndPortEvents) {
    EXPECT_EQ(MakePortEvent(7, 200), TSmfEvent::Meta(7, 0x21, {200}));
    const TSmfEvent note = TSmfEvent::Channel(3, 0x93, 60, 100);
    // The word is packed from the low byte up: status 0x93, data 60 as 0x3C, data 100 as 0x64, and
    // the second argument in the top byte. EventFromWord ignores that top byte, so the 2 does not
    // show in the event.
    EXPECT_EQ(MessageWord(note, 2), 0x02643C93u);
    EXPECT_EQ(EventFromWord(3, 0x02643C93u), note);
    EXPECT_EQ(EventFromWord(0, 0x00FF05C1u), TSmfEvent::Channel(0, 0xC1, 5)); // data 2 of a 2-byte message is ignored
    EXPECT_FALSE(EventFromWord(0, 0x0000C8D0u)); // aftertouch 200 cannot go into a file
    // 0xF8 is the timing clock, a realtime message with no place in a file, and 0x40 is a data
    // byte where a status belongs. Neither gives an event.
    EXPECT_FALSE(EventFromWord(0, 0x000000F8u));
    EXPECT_FALSE(EventFromWord(0, 0x00000040u));
}

TEST(SmfTest, DemoSongIsAShortMultiChannelSong) {
    TSmfReadResult read = ReadSmfFile(QUILLON_SOURCE_DIR "/data/demo/demo.mid");
    ASSERT_TRUE(read.File) << read.Error;
    const TSmfFile& song = *read.File;
    EXPECT_EQ(song.Format, 1);
    EXPECT_EQ(song.Division, 480);
    const TTempoMap map(song);
    uint32_t end = 0;
    bool channels[16] = {};
    int tempos = 0, sysex = 0, texts = 0, bends = 0, programs = 0;
    for (const TSmfTrack& track : song.Tracks) {
        end = std::max(end, track.EndTick);
        for (const TSmfEvent& e : track.Events) {
            if (e.Kind == TSmfEventKind::Channel) {
                // The low four bits count channels from 0, so channels[9] is MIDI channel 10, the
                // drum channel of General MIDI.
                channels[e.Status & 0x0F] = true;
                bends += (e.Status & 0xF0) == 0xE0;
                programs += (e.Status & 0xF0) == 0xC0;
            }
            sysex += e.Kind == TSmfEventKind::SysEx;
            tempos += e.Kind == TSmfEventKind::Meta && e.MetaType == smTempo;
            texts += e.Kind == TSmfEventKind::Meta && e.MetaType == smText;
        }
    }
    // The length in seconds has to go through the tempo map, as the song changes tempo and ticks
    // alone do not give a time.
    EXPECT_GE(map.MsAt(end), 25000.0);
    EXPECT_LE(map.MsAt(end), 40000.0);
    EXPECT_TRUE(channels[0] && channels[1] && channels[2] && channels[3] && channels[9]);
    EXPECT_GE(tempos, 2);
    EXPECT_GE(sysex, 1);
    EXPECT_GE(texts, 1);
    EXPECT_GT(bends, 0);
    EXPECT_GT(programs, 0);
}

// Every tick of a tempo map with odd divisions and many tempo changes comes back from its
// time: a word placed by its time lands on the tick it was sent at.
TEST(SmfTest, TicksComeBackFromTheirTimes) {
    // 32767 is the largest division with the high bit clear, as that bit would mark SMPTE time.
    // Divisions such as 7 and 97 give tick times that are not whole microseconds. Each division
    // also seeds its own repeatable run.
    for (const uint16_t division : {1, 7, 96, 97, 383, 480, 961, 32767}) {
        TSmfFile file;
        file.Division = division;
        file.Tracks.resize(2);
        std::mt19937 random(division);
        uint32_t tick = 0;
        for (int i = 0; i < 40; ++i) {
            // The added 1 makes the ticks rise strictly, so no two tempos meet at one tick and it
            // does not matter which track is read last.
            tick += 1 + random() % 700;
            const uint32_t tempo = 1 + random() % 0xFFFFFF;
            file.Tracks[i % 2].Events.push_back(MakeTempoEvent(tick, i % 5 == 0 ? 500000 + i : tempo));
        }
        for (TSmfTrack& t : file.Tracks)
            std::stable_sort(t.Events.begin(), t.Events.end(),
                             [](const TSmfEvent& a, const TSmfEvent& b) { return a.Tick < b.Tick; });
        const TTempoMap map(file);
        // Goes 2000 ticks past the last tempo change, to cover the open stretch after it. ASSERT
        // stops at the first wrong tick instead of reporting thousands.
        for (uint32_t t = 0; t < tick + 2000; ++t) ASSERT_EQ(map.TickAt(map.MsAt(t)), t) << "division " << division;
        // Between two ticks a time goes to the nearer one.
        const double a = map.MsAt(1000), b = map.MsAt(1001);
        EXPECT_EQ(map.TickAt(a + (b - a) * 0.49), 1000u);
        EXPECT_EQ(map.TickAt(a + (b - a) * 0.51), 1001u);
    }
    // The tick 511 that a rounding down used to place at 510.
    TSmfFile song;
    song.Division = 480;
    song.Tracks.resize(1);
    song.Tracks[0].Events.push_back(MakeTempoEvent(0, 600000));
    const TTempoMap map(song);
    // A tick lasts 600000 / 480 = 1250 microseconds here, so tick 511 lies at 638.75 ms.
    EXPECT_EQ(map.TickAt(map.MsAt(511)), 511u);
    // A time beyond the last tick gives the largest one. Converting such a double to uint32_t
    // directly would be undefined, so the limit has to be applied before the conversion.
    EXPECT_EQ(map.TickAt(1e30), 0xFFFFFFFFu);
}
