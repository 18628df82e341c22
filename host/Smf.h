// Standard MIDI Files: reading, writing and the tempo map.
//
// The reference host reads the song it plays through the plugin with ReadSmf and writes
// what the plugin sent with WriteSmf (one track per output port, each opened by a port
// meta event). Both are pure functions of their arguments and safe on any thread.
//
// Reader rules:
//   - Formats 0 and 1 with a ticks-per-quarter division. SMPTE divisions and format 2 are
//     refused with an error; a format 0 file with more than one track is read as it is.
//     Chunks after the announced number of tracks are not read.
//   - Events carry absolute ticks. Running status is understood; it survives meta and
//     sysex events, as most writers expect even though the format says it should not.
//   - Every length is checked against the bytes that are there: variable-length numbers
//     have at most 4 bytes, a chunk may not run past the end of the file, an event may not
//     run past the end of its chunk. Unknown chunks are skipped. Bytes after the
//     end-of-track event of a chunk are ignored; a track without one ends with its chunk.
//   - Failures come back as one line naming what went wrong and where: the track (1-based)
//     and the byte offset from the start of the file.
//   - Nothing is allocated from a length field before the bytes behind it were checked to
//     exist, so memory stays proportional to the input.
//
// Writer rules: running status is never used, every track ends with an end-of-track event
// at its EndTick (or at its last event, when that is later), events must be in tick order
// and data bytes must be 0-127; what cannot be written is reported, not mended.
//
// The end-of-track event itself is not part of TSmfTrack::Events: its tick is EndTick.
// So a file read back from WriteSmf compares equal to the file written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::host {

enum class TSmfEventKind : uint8_t {
    Channel, // Status 0x80-0xEF with Data1 (and Data2 for three-byte messages)
    Meta,    // Status 0xFF, MetaType and Data
    SysEx,   // Status 0xF0 (complete or first packet) or 0xF7 (escape / continuation), Data
};

// Meta event types the host uses.
enum : uint8_t {
    smText = 0x01,
    smTrackName = 0x03,
    smPort = 0x21,
    smEndOfTrack = 0x2F,
    smTempo = 0x51,
    smTimeSignature = 0x58,
};

struct TSmfEvent {
    uint32_t Tick = 0; // absolute, from the start of the track
    TSmfEventKind Kind = TSmfEventKind::Channel;
    uint8_t Status = 0x90;
    uint8_t Data1 = 0; // channel messages only
    uint8_t Data2 = 0; // three-byte channel messages only, else 0
    uint8_t MetaType = 0;
    // Meta: the event's data. SysEx: the bytes after the length, exactly as stored (a
    // complete F0 message keeps its closing F7 here).
    std::vector<uint8_t> Data;

    static TSmfEvent Channel(uint32_t tick, uint8_t status, uint8_t data1, uint8_t data2 = 0);
    static TSmfEvent Meta(uint32_t tick, uint8_t type, std::vector<uint8_t> data);
    static TSmfEvent SysEx(uint32_t tick, uint8_t status, std::vector<uint8_t> data);

    bool operator==(const TSmfEvent&) const = default;
};

struct TSmfTrack {
    std::vector<TSmfEvent> Events; // in tick order
    uint32_t EndTick = 0;          // tick of the end-of-track event

    bool operator==(const TSmfTrack&) const = default;
};

struct TSmfFile {
    uint16_t Format = 1;         // 0 or 1
    uint16_t Division = 480;     // ticks per quarter note, 1-32767
    std::vector<TSmfTrack> Tracks;

    bool operator==(const TSmfFile&) const = default;
};

struct TSmfReadOptions {
    bool KeepMeta = true;  // false: meta events are skipped (tempo events included)
    bool KeepSysEx = true; // false: sysex events are skipped
};

struct TSmfReadResult {
    std::optional<TSmfFile> File; // set on success
    std::string Error;            // one line, set on failure
};

struct TSmfWriteResult {
    std::vector<uint8_t> Bytes; // the file, empty on failure
    std::string Error;          // one line, set on failure
};

// Number of data bytes that follow a channel status byte (1 or 2), 0 for anything else.
int ChannelDataLength(uint8_t status);

TSmfReadResult ReadSmf(std::string_view bytes, const TSmfReadOptions& options = {});
TSmfReadResult ReadSmfFile(const std::string& path, const TSmfReadOptions& options = {});

TSmfWriteResult WriteSmf(const TSmfFile& file);
// Answers an empty string on success, else the error.
std::string WriteSmfFile(const TSmfFile& file, const std::string& path);

// Small builders for the events the host writes.
TSmfEvent MakePortEvent(uint32_t tick, uint8_t port);            // FF 21 01 pp
TSmfEvent MakeTempoEvent(uint32_t tick, uint32_t usPerQuarter);  // FF 51 03 tt tt tt
TSmfEvent MakeTextEvent(uint32_t tick, uint8_t type, std::string_view text);

// The MIDI message word of a channel event (status bits 0-7, data 1 bits 8-15, data 2 bits
// 16-23, port bits 24-31), and the channel event of a word. EventFromWord answers nothing
// for a word that is not a channel message or carries a data byte above 127.
uint32_t MessageWord(const TSmfEvent& event, uint8_t port);
std::optional<TSmfEvent> EventFromWord(uint32_t tick, uint32_t word);

// Times of ticks, from the tempo events (FF 51) of all tracks of a file. Made by whoever
// turns ticks into time (the player, the writer of the plugin's output); it does not change
// after construction, so it may be shared between threads. Before the first tempo event,
// and in a file without one, the tempo is 120 bpm (500000 us per quarter). When several
// tempo events share a tick, the one read last (highest track, then latest in its track)
// holds. Times are computed exactly: microseconds round down, milliseconds are the exact
// quotient as a double. TickAt is the inverse: the tick nearest to a time, so that
// TickAt(MsAt(t)) is t for every tick whose time a double tells apart from its neighbours'.
class TTempoMap {
public:
    explicit TTempoMap(uint16_t division = 480);
    explicit TTempoMap(const TSmfFile& file);

    int64_t MicrosAt(uint32_t tick) const;
    double MsAt(uint32_t tick) const;
    // The tick whose time is nearest to ms, a tie going to the even tick (0 for times
    // before the start, the last tick for times beyond it).
    uint32_t TickAt(double ms) const;
    uint32_t TempoAt(uint32_t tick) const; // microseconds per quarter note
    uint16_t Division() const { return FDivision; }

private:
    struct TSegment {
        uint32_t Tick = 0;
        uint32_t UsPerQuarter = 500000;
        // Time at Tick in units of 1 / Division microseconds: exact, and it cannot
        // overflow because it is at most 2^32 ticks x 2^24 us.
        uint64_t ScaledTime = 0;
    };
    const TSegment& SegmentAt(uint32_t tick) const;
    uint64_t ScaledAt(uint32_t tick) const;

    uint16_t FDivision = 480;
    std::vector<TSegment> FSegments; // never empty, ascending ticks
};

} // namespace quillon::host
