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
//
// A song can also be played straight from its bytes (TSmfSong::Open): the file is checked
// whole by the reader's rules, with the reader's messages, and its events are then read
// again one at a time as the player asks for them, so a play holds no copy of its events.
// TSmfTrackWriter writes a track an event at a time, as WriteSmf does (WriteSmf is made of
// it), for files written while a play goes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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

// An event where it lies: TSmfEvent's fields, with the data of a meta or sysex event a
// view of the bytes it was read from (valid while they are).
struct TSmfEventView {
    uint32_t Tick = 0;
    TSmfEventKind Kind = TSmfEventKind::Channel;
    uint8_t Status = 0x90;
    uint8_t Data1 = 0;
    uint8_t Data2 = 0;
    uint8_t MetaType = 0;
    std::span<const uint8_t> Data;

    static TSmfEventView Of(const TSmfEvent& event);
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

// A song as the player reads it: its events in play order (by tick, then by track, then
// in their order in the track), from a parsed file or straight from a file's bytes. Opened
// from bytes, it holds only the places of the tracks: memory does not grow with the song.
// It borrows the file or the bytes, which must outlive it; a cursor borrows the song. Any
// thread; a cursor belongs to one.
class TSmfSong {
public:
    // The events of a parsed file, which may hold them in any order within a track.
    explicit TSmfSong(const TSmfFile& file);
    struct TOpened;
    // Checks the bytes as ReadSmf does, with its messages, keeping every event.
    static TOpened Open(std::string_view bytes);

    uint16_t Format() const { return FFormat; }
    uint16_t Division() const { return FDivision; }
    size_t TrackCount() const;
    // The tick of the song's last event or end of track, whichever is later.
    uint32_t EndTick() const { return FEndTick; }

    class TCursor {
    public:
        ~TCursor();
        TCursor(TCursor&&) noexcept;
        TCursor& operator=(TCursor&&) noexcept;
        // The next event in play order, or null after the last; valid until the next call.
        const TSmfEventView* Next();
        // The track (0-based) of the event Next answered last.
        size_t Track() const { return FTrack; }

    private:
        friend class TSmfSong;
        struct TImpl;
        explicit TCursor(std::unique_ptr<TImpl> impl);
        std::unique_ptr<TImpl> FImpl;
        size_t FTrack = 0;
    };
    TCursor Events() const;

private:
    TSmfSong() = default;
    struct TPlace {
        size_t Begin = 0;  // the track chunk's data, from the start of the file
        size_t End = 0;
        int Number = 0;    // 1-based among the file's tracks
    };
    struct TScheduled {
        uint32_t Tick;
        uint32_t Track;
        size_t Index;
    };
    const TSmfFile* FFile = nullptr;  // a parsed file, or
    std::string_view FBytes;          // the bytes of one
    std::vector<TPlace> FPlaces;      // bytes: the tracks' chunks
    std::vector<TScheduled> FOrder;   // parsed: its events in play order
    uint16_t FFormat = 1;
    uint16_t FDivision = 480;
    uint32_t FEndTick = 0;
};

struct TSmfSong::TOpened {
    std::optional<TSmfSong> Song; // set on success
    std::string Error;            // ReadSmf's message, set on failure
};

// One track's chunk data as WriteSmf writes it, an event at a time. Memory grows by the
// bytes written, in pieces of 64 KiB (never a copy of the whole).
class TSmfTrackWriter {
public:
    // Appends an event. The first event that cannot be written is kept as the track's
    // error, and the track takes nothing more.
    void Add(const TSmfEventView& event);
    // Ends the track with its end-of-track event at endTick, or at the last event when that
    // is later.
    void End(uint32_t endTick);
    // Empty, or what of the track cannot be written in WriteSmf's words, which follow
    // "track N": ", event 3: delta time above 2^28", ": end of track ...", " is too long".
    const std::string& Error() const { return FError; }
    uint64_t Size() const { return FSize; }
    // The bytes in order, in pieces.
    template <class F> void ForEachPiece(F&& piece) const {
        for (const std::vector<uint8_t>& p : FPieces) piece(p.data(), p.size());
    }

private:
    void Put(const uint8_t* bytes, size_t count);
    std::vector<std::vector<uint8_t>> FPieces;
    uint64_t FSize = 0;
    uint32_t FTick = 0;
    size_t FEvents = 0;
    bool FEnded = false;
    std::string FError;
};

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
    explicit TTempoMap(const TSmfSong& song);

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
