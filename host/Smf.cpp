/*
 * Reads and writes Standard MIDI Files, merges their tracks in time order and converts between
 * ticks and time. WalkSmf checks the header and finds the track chunks, and TTrackParser decodes
 * them one event at a time; ReadSmf copies the events into a TSmfFile, while TSmfSong::Open checks
 * them and keeps just the places of the tracks. A song's cursor gives the events of either source
 * by tick and then by track, and TTempoMap builds its segments from that order. Writing goes
 * through TSmfTrackWriter, which collects a track before its length is written. Songs, views and
 * cursors borrow the data they were made from, so that data must outlive them.
 */
#include "host/Smf.h"
#include "platform/system/NumberFormat.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <queue>

#include "platform/system/File.h"
#include "platform/system/FileReplace.h"

namespace quillon::host {

namespace {

// The largest variable-length number a MIDI file can hold, 268435455. Delta times and data lengths
// are checked against it before they are written.
constexpr uint32_t MaxVarLen = 0x0FFFFFFF; // four bytes of seven bits
// Files are read whole; a MIDI file of this size is already absurd.
constexpr uintmax_t MaxFileSize = 256u << 20;

std::string Hex2(unsigned value) { return "0x" + platform::FormatHex(value & 0xFFu, 2); }

// A chunk id as readable text: printable ASCII as is, anything else as \xHH.
std::string ChunkIdText(const uint8_t* id) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        // The backslash is escaped too, so different ids give different texts. WalkSmf can
        // therefore compare the text with MTrk and match just those four bytes.
        if (id[i] >= 0x20 && id[i] < 0x7F && id[i] != '\\') {
            text.push_back(static_cast<char>(id[i]));
        } else {
            text += "\\x" + platform::FormatHex(id[i], 2);
        }
    }
    return text;
}

uint32_t ReadBE32(const uint8_t* p) {
    // The bytes are widened before the shift; as plain int a first byte of 0x80 or more would be
    // shifted into the sign bit.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint16_t ReadBE16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

void PutBE32(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void PutBE16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

enum class TParsed { Event, End, Error };

// Reads one track chunk's events, one at a time. Positions are offsets from the start of
// the file so that errors can name them.
class TTrackParser {
public:
    TTrackParser(const uint8_t* file, size_t begin, size_t end, int trackNumber)
        : FFile(file), FPos(begin), FEnd(end), FTrack(trackNumber) {}

    // The next event into event; End after the last one (EndTick then holds the track's
    // end), Error with the message in error.
    TParsed Next(TSmfEventView& event, std::string& error) {
        // Once the end is reached, further calls keep answering End and EndTick stays as it is.
        if (FDone) return TParsed::End;
        if (FPos >= FEnd) { // no end-of-track event: the track ends with its chunk
            FDone = true;
            FEndTick = static_cast<uint32_t>(FTick);
            return TParsed::End;
        }
        uint32_t delta = 0;
        if (error = ReadVarLen(delta, "delta time"); !error.empty()) return TParsed::Error;
        // The sum is kept in 64 bits, so a step past the 32-bit range is seen here and does not
        // wrap to an early tick.
        FTick += delta;
        if (FTick > std::numeric_limits<uint32_t>::max()) return Fail(error, "tick count beyond 2^32", FPos);
        if (FPos >= FEnd) return Fail(error, "truncated event: the chunk ends after a delta time", FPos);
        const auto tick = static_cast<uint32_t>(FTick);

        // A byte below 0x80 in this place is already the first data byte, and the status of the
        // last channel message holds again (running status). FPos then stays put so that the data
        // loop reads the byte. After 90 3C 40, the bytes 00 3E 40 are a delta of 0 and another
        // 0x90 message with data 3E 40.
        const size_t statusPos = FPos;
        uint8_t status = FFile[FPos];
        if (status & 0x80) {
            ++FPos;
        } else if (FRunning == 0) {
            return Fail(error, "data byte " + Hex2(status) + " without a status byte before it", statusPos);
        } else {
            status = FRunning;
        }

        event = TSmfEventView{};
        event.Tick = tick;
        event.Status = status;
        if (status < 0xF0) {
            const int length = ChannelDataLength(status);
            // The remaining bytes are compared with the length, not FPos + length with the end,
            // which leaves no sum that could overflow. The meta and sysex branches do the same.
            if (FEnd - FPos < static_cast<size_t>(length))
                return Fail(error, "truncated " + Hex2(status) + " message", statusPos);
            uint8_t data[2] = {0, 0};
            for (int i = 0; i < length; ++i) {
                data[i] = FFile[FPos + i];
                if (data[i] & 0x80)
                    return Fail(error,
                                "status " + Hex2(status) + " followed by " + Hex2(data[i]) +
                                    " where a data byte belongs",
                                FPos + i);
            }
            FPos += length;
            // Set by channel messages alone; 0 means that the track has had none yet.
            FRunning = status;
            event.Kind = TSmfEventKind::Channel;
            event.Data1 = data[0];
            event.Data2 = data[1];
            return TParsed::Event;
        }
        if (status == 0xFF) {
            if (FPos >= FEnd) return Fail(error, "truncated meta event", statusPos);
            const uint8_t type = FFile[FPos++];
            uint32_t length = 0;
            if (error = ReadVarLen(length, "meta event length"); !error.empty()) return TParsed::Error;
            if (length > FEnd - FPos)
                return Fail(error,
                            "meta event length " + platform::FormatInt(length) + " runs past the end of the chunk (" +
                                platform::FormatInt(FEnd - FPos) + " bytes left)",
                            statusPos);
            // The end event is not handed out. It becomes EndTick, which may lie after the last
            // event, and bytes behind it in the chunk are not read.
            if (type == smEndOfTrack) {
                FDone = true;
                FEndTick = tick;
                return TParsed::End;
            }
            event.Kind = TSmfEventKind::Meta;
            event.MetaType = type;
            // The span points into the file's bytes; nothing is copied here, so whoever keeps the
            // event longer than the bytes has to copy the data, as ParseInto does.
            event.Data = std::span<const uint8_t>(FFile + FPos, length);
            FPos += length;
            return TParsed::Event;
        }
        // Status tells the two forms apart, and Data starts after the length, without the status
        // byte.
        if (status == 0xF0 || status == 0xF7) {
            uint32_t length = 0;
            if (error = ReadVarLen(length, "sysex length"); !error.empty()) return TParsed::Error;
            if (length > FEnd - FPos)
                return Fail(error,
                            "sysex length " + platform::FormatInt(length) + " runs past the end of the chunk (" +
                                platform::FormatInt(FEnd - FPos) + " bytes left)",
                            statusPos);
            event.Kind = TSmfEventKind::SysEx;
            event.Data = std::span<const uint8_t>(FFile + FPos, length);
            FPos += length;
            return TParsed::Event;
        }
        return Fail(error, "invalid status byte " + Hex2(status), statusPos);
    }

    // The tick of the end of the track, once Next answered End.
    uint32_t EndTick() const { return FEndTick; }

    // The whole track into track, keeping the events the options keep.
    std::string ParseInto(TSmfTrack& track, const TSmfReadOptions& options) {
        // Ticks are absolute, so dropping meta or sysex events does not shift the ones that are
        // kept, and the end tick is the same with any options.
        TSmfEventView e;
        std::string error;
        for (;;) {
            switch (Next(e, error)) {
            case TParsed::End: track.EndTick = FEndTick; return {};
            case TParsed::Error: return error;
            case TParsed::Event: break;
            }
            if (e.Kind == TSmfEventKind::Channel)
                track.Events.push_back(TSmfEvent::Channel(e.Tick, e.Status, e.Data1, e.Data2));
            else if (e.Kind == TSmfEventKind::Meta && options.KeepMeta)
                track.Events.push_back(
                    TSmfEvent::Meta(e.Tick, e.MetaType, std::vector<uint8_t>(e.Data.begin(), e.Data.end())));
            else if (e.Kind == TSmfEventKind::SysEx && options.KeepSysEx)
                track.Events.push_back(
                    TSmfEvent::SysEx(e.Tick, e.Status, std::vector<uint8_t>(e.Data.begin(), e.Data.end())));
        }
    }

private:
    std::string ReadVarLen(uint32_t& value, const char* what) {
        // Seven bits per byte, highest group first; a set top bit means that another byte follows.
        // 81 48 is 1 * 128 + 72 = 200. Stopping after four bytes keeps the value within 28 bits.
        // Errors name the first byte of the number.
        const size_t start = FPos;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (FPos >= FEnd) return Where(std::string("truncated ") + what, start);
            const uint8_t byte = FFile[FPos++];
            value = (value << 7) | (byte & 0x7F);
            if (!(byte & 0x80)) return {};
        }
        return Where(std::string(what) + " longer than 4 bytes", start);
    }

    // Answers Error so that Next can set the message and leave in one statement.
    TParsed Fail(std::string& error, const std::string& what, size_t offset) const {
        error = Where(what, offset);
        return TParsed::Error;
    }

    std::string Where(const std::string& what, size_t offset) const {
        return what + " in track " + platform::FormatInt(FTrack) + " at byte " + platform::FormatInt(offset);
    }

    // The start of the whole file, not of the chunk. FPos and FEnd count from it, and FPos does
    // not pass FEnd because each step forward is checked first.
    const uint8_t* FFile;
    size_t FPos;
    size_t FEnd;
    int FTrack;
    uint64_t FTick = 0;
    uint8_t FRunning = 0;
    bool FDone = false;
    uint32_t FEndTick = 0;
};

// Walks the header and the chunks of a file, calling track(begin, end, number) for the
// data of each track chunk, in order; stops at the first error, its own or the callback's.
template <class F>
std::string WalkSmf(std::string_view bytes, uint16_t& format, uint16_t& division, F&& track) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t size = bytes.size();
    if (size == 0) return "empty file: not a Standard MIDI File";
    if (size < 4 || std::string_view(bytes.data(), 4) != "MThd")
        return "not a Standard MIDI File: no 'MThd' header at byte 0";
    // The checks build on each other: 8 bytes must be there before the length is read, and a
    // length of at least 6 that fits the file guarantees the fields up to byte 13.
    if (size < 8) return "truncated header chunk: the file ends at byte " + platform::FormatInt(size);
    const uint32_t headerLength = ReadBE32(data + 4);
    if (headerLength < 6) return "header chunk length " + platform::FormatInt(headerLength) + " at byte 4 is below 6";
    if (headerLength > size - 8)
        return "header chunk length " + platform::FormatInt(headerLength) +
               " at byte 4 runs past the end of the file (" + platform::FormatInt(size) + " bytes)";

    // Both results are filled in before they are judged, so after an error they may hold values
    // that were refused.
    format = ReadBE16(data + 8);
    const uint16_t trackCount = ReadBE16(data + 10);
    division = ReadBE16(data + 12);
    if (format == 2) return "format 2 (independent sequences) at byte 8 is not supported";
    if (format > 2) return "unknown format " + platform::FormatInt(format) + " at byte 8";
    if (division & 0x8000) {
        return "SMPTE time division 0x" + platform::FormatHex(division, 4) +
               " at byte 12 is not supported (only ticks per quarter note)";
    }
    if (division == 0) return "time division 0 at byte 12: no ticks per quarter note";
    if (trackCount == 0) return "the header at byte 10 announces no tracks";

    // Starts after the length the header states, not after 6 bytes, so a longer header is stepped
    // over.
    size_t pos = 8 + size_t{headerLength};
    int tracksRead = 0;
    // Runs until the announced number of tracks was read. Chunks of other kinds are skipped and
    // not counted, and whatever follows the last track is not looked at.
    while (tracksRead < trackCount) {
        const int trackNumber = tracksRead + 1;
        if (pos >= size)
            return "track " + platform::FormatInt(trackNumber) + " of " + platform::FormatInt(trackCount) +
                   " missing: the file ends at byte " + platform::FormatInt(size);
        if (size - pos < 8)
            return "truncated chunk header at byte " + platform::FormatInt(pos) + " (track " +
                   platform::FormatInt(trackNumber) + ")";
        const uint32_t length = ReadBE32(data + pos + 4);
        const std::string id = ChunkIdText(data + pos);
        // size - pos - 8 cannot wrap below zero, because at least 8 bytes were found to be left
        // just before.
        if (length > size - pos - 8)
            return "chunk '" + id + "' at byte " + platform::FormatInt(pos) + ": length " +
                   platform::FormatInt(length) + " runs past the end of the file (" +
                   platform::FormatInt(size - pos - 8) + " bytes left)";
        const size_t begin = pos + 8;
        const size_t end = begin + length;
        if (id == "MTrk") {
            if (std::string error = track(begin, end, trackNumber); !error.empty()) return error;
            ++tracksRead;
        }
        pos = end;
    }
    return {};
}

// The bytes of an event after its delta time and before its data: at most 6.
struct TEventHead {
    uint8_t Bytes[8];
    size_t Size = 0;
    void Put(uint8_t b) { Bytes[Size++] = b; }
    // The groups come out lowest first and are written in reverse, with the top bit set on those
    // before the last. 200 splits into 48 and 01 (hex) and is written as 81 48, the form
    // ReadVarLen reads. Callers keep the value within MaxVarLen, which is what fits in four
    // groups.
    void PutVarLen(uint32_t value) {
        uint8_t groups[4];
        int count = 0;
        do {
            groups[count++] = static_cast<uint8_t>(value & 0x7F);
            value >>= 7;
        } while (value != 0 && count < 4);
        while (count > 1) Put(static_cast<uint8_t>(groups[--count] | 0x80));
        Put(groups[0]);
    }
};

// The head of an event as a file holds it; answers the error of one that cannot be written.
std::string EventHead(const TSmfEventView& event, TEventHead& head) {
    // Each case checks the event before it puts a byte. The head of a channel event is the whole
    // message; for meta and sysex the data follows separately.
    switch (event.Kind) {
    case TSmfEventKind::Channel: {
        const int length = ChannelDataLength(event.Status);
        if (length == 0) return "channel event with status " + Hex2(event.Status);
        if (event.Data1 > 0x7F || (length == 2 && event.Data2 > 0x7F))
            return "channel event " + Hex2(event.Status) + " with a data byte above 0x7F";
        head.Put(event.Status);
        head.Put(event.Data1);
        if (length == 2) head.Put(event.Data2);
        return {};
    }
    case TSmfEventKind::Meta:
        // The writer's End places this event itself. One in the middle would make a reader stop
        // there and lose the rest of the track.
        if (event.MetaType == smEndOfTrack)
            return "end-of-track meta event among the events (the track's EndTick places it)";
        // Checked at full width, before the size is narrowed to 32 bits.
        if (event.Data.size() > MaxVarLen) return "meta event data too long";
        head.Put(0xFF);
        head.Put(event.MetaType);
        head.PutVarLen(static_cast<uint32_t>(event.Data.size()));
        return {};
    case TSmfEventKind::SysEx:
        if (event.Status != 0xF0 && event.Status != 0xF7)
            return "sysex event with status " + Hex2(event.Status);
        if (event.Data.size() > MaxVarLen) return "sysex data too long";
        head.Put(event.Status);
        head.PutVarLen(static_cast<uint32_t>(event.Data.size()));
        return {};
    }
    return "event of unknown kind";
}

constexpr size_t PieceSize = 64 << 10;

} // namespace

TSmfEvent TSmfEvent::Channel(uint32_t tick, uint8_t status, uint8_t data1, uint8_t data2) {
    TSmfEvent event;
    event.Tick = tick;
    event.Kind = TSmfEventKind::Channel;
    event.Status = status;
    event.Data1 = data1;
    // A message with one data byte gets 0 here whatever the caller passed, so the unused byte does
    // not show up in MessageWord.
    event.Data2 = ChannelDataLength(status) == 2 ? data2 : 0;
    return event;
}

TSmfEvent TSmfEvent::Meta(uint32_t tick, uint8_t type, std::vector<uint8_t> data) {
    TSmfEvent event;
    event.Tick = tick;
    event.Kind = TSmfEventKind::Meta;
    event.Status = 0xFF;
    event.MetaType = type;
    event.Data = std::move(data);
    return event;
}

TSmfEvent TSmfEvent::SysEx(uint32_t tick, uint8_t status, std::vector<uint8_t> data) {
    TSmfEvent event;
    event.Tick = tick;
    event.Kind = TSmfEventKind::SysEx;
    event.Status = status;
    event.Data = std::move(data);
    return event;
}

// The number of data bytes, 1 for program change and channel pressure and 2 for the other channel
// messages. 0 means that status is no channel status, and EventHead and EventFromWord use it as
// that test.
int ChannelDataLength(uint8_t status) {
    if (status < 0x80 || status >= 0xF0) return 0;
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// The tracks are collected in a separate file and moved into the result only when the walk
// succeeded, so an error comes without a partial file. Event data is copied, and the bytes may go
// away afterwards.
TSmfReadResult ReadSmf(std::string_view bytes, const TSmfReadOptions& options) {
    TSmfReadResult result;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    TSmfFile file;
    std::string error = WalkSmf(bytes, file.Format, file.Division, [&](size_t begin, size_t end, int number) {
        TSmfTrack track;
        TTrackParser parser(data, begin, end, number);
        if (std::string e = parser.ParseInto(track, options); !e.empty()) return e;
        file.Tracks.push_back(std::move(track));
        return std::string();
    });
    if (!error.empty()) {
        result.Error = std::move(error);
        return result;
    }
    result.File = std::move(file);
    return result;
}

TSmfReadResult ReadSmfFile(const std::string& path, const TSmfReadOptions& options) {
    TSmfReadResult result;
    const std::filesystem::path file = platform::PathFromUtf8(path);
    if (platform::PathKind(file) == platform::TPathKind::Directory) {
        result.Error = "'" + path + "' is a directory, not a MIDI file";
        return result;
    }
    std::error_code ec;
    // A size that cannot be found out is not an error yet: the read below then fails or succeeds
    // and supplies the reason. The limit is passed on to it as well.
    if (const uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > MaxFileSize) {
        result.Error = "'" + path + "' is too large for a MIDI file";
        return result;
    }
    std::string why;
    const std::optional<std::string> bytes = platform::ReadFileBytes(file, MaxFileSize, &why);
    if (!bytes) {
        result.Error = "cannot read '" + path + "': " + why;
        return result;
    }
    return ReadSmf(*bytes, options);
}

// Checks the file as a whole first, then encodes track by track. The first error empties the bytes
// already built.
TSmfWriteResult WriteSmf(const TSmfFile& file) {
    TSmfWriteResult result;
    auto fail = [&result](std::string error) {
        result.Bytes.clear();
        result.Error = std::move(error);
        return result;
    };
    if (file.Format > 1) return fail("format " + platform::FormatInt(file.Format) + " cannot be written");
    // Has to come before the count is narrowed to the 16-bit header field, as does the limit on
    // the number of tracks.
    if (file.Format == 0 && file.Tracks.size() != 1) return fail("format 0 needs exactly one track");
    if (file.Tracks.empty()) return fail("a MIDI file needs at least one track");
    if (file.Tracks.size() > 0xFFFF) return fail("more than 65535 tracks");
    if (file.Division == 0 || (file.Division & 0x8000))
        return fail("division " + platform::FormatInt(file.Division) + " is not 1-32767 ticks per quarter");

    std::vector<uint8_t>& out = result.Bytes;
    out.insert(out.end(), {'M', 'T', 'h', 'd'});
    PutBE32(out, 6);
    PutBE16(out, file.Format);
    PutBE16(out, static_cast<uint16_t>(file.Tracks.size()));
    PutBE16(out, file.Division);

    for (size_t t = 0; t < file.Tracks.size(); ++t) {
        const TSmfTrack& track = file.Tracks[t];
        // The track is encoded on its own first because its length stands in front of its data in
        // the file.
        TSmfTrackWriter writer;
        for (const TSmfEvent& event : track.Events) writer.Add(TSmfEventView::Of(event));
        writer.End(track.EndTick);
        // The writer's message starts with its own punctuation so that it can follow the number:
        // track 2, event 5: and then the problem.
        if (!writer.Error().empty()) return fail("track " + platform::FormatInt(t + 1) + writer.Error());
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        PutBE32(out, static_cast<uint32_t>(writer.Size()));
        writer.ForEachPiece([&out](const uint8_t* bytes, size_t size) { out.insert(out.end(), bytes, bytes + size); });
    }
    return result;
}

std::string WriteSmfFile(const TSmfFile& file, const std::string& path) {
    // The bytes are complete before the path is touched, so a file that cannot be encoded leaves
    // an existing one alone.
    TSmfWriteResult written = WriteSmf(file);
    if (!written.Error.empty()) return written.Error;
    std::string why;
    const std::string_view bytes(reinterpret_cast<const char*>(written.Bytes.data()), written.Bytes.size());
    if (!platform::ReplaceFileBytes(platform::PathFromUtf8(path), bytes, &why))
        return "cannot write '" + path + "': " + why + " (the file is as it was)";
    return {};
}

// ---------------------------------------------------------------------------------------
// TSmfSong

TSmfEventView TSmfEventView::Of(const TSmfEvent& event) {
    TSmfEventView view;
    view.Tick = event.Tick;
    view.Kind = event.Kind;
    view.Status = event.Status;
    view.Data1 = event.Data1;
    view.Data2 = event.Data2;
    view.MetaType = event.MetaType;
    // Borrows the event's data; the view is good as long as the event is neither destroyed nor
    // changed.
    view.Data = std::span<const uint8_t>(event.Data.data(), event.Data.size());
    return view;
}

// Keeps a pointer to the file and sorts references to its events, not the events. The file has to
// stay unchanged while the song is used, or the stored indices no longer fit.
TSmfSong::TSmfSong(const TSmfFile& file) : FFile(&file), FFormat(file.Format), FDivision(file.Division) {
    for (size_t t = 0; t < file.Tracks.size(); ++t) {
        FEndTick = std::max(FEndTick, file.Tracks[t].EndTick);
        for (size_t i = 0; i < file.Tracks[t].Events.size(); ++i) {
            const uint32_t tick = file.Tracks[t].Events[i].Tick;
            FOrder.push_back({tick, static_cast<uint32_t>(t), i});
            FEndTick = std::max(FEndTick, tick);
        }
    }
    std::stable_sort(FOrder.begin(), FOrder.end(), [](const TScheduled& a, const TScheduled& b) {
        // Track and index settle equal ticks: at tick 480 the events of track 0 come before those
        // of track 1, and within a track the order of the file is kept.
        return a.Tick != b.Tick ? a.Tick < b.Tick : a.Track != b.Track ? a.Track < b.Track : a.Index < b.Index;
    });
}

// Parses the whole text once, to find errors and the last tick, but keeps no events. Cursors
// decode the bytes again while they run, so the bytes have to live as long as the song.
TSmfSong::TOpened TSmfSong::Open(std::string_view bytes) {
    TOpened opened;
    TSmfSong song;
    song.FBytes = bytes;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    std::string error = WalkSmf(bytes, song.FFormat, song.FDivision, [&](size_t begin, size_t end, int number) {
        TTrackParser parser(data, begin, end, number);
        TSmfEventView event;
        std::string e;
        for (;;) {
            switch (parser.Next(event, e)) {
            // continue goes on with the next event of the loop, while the break for End leaves
            // just the switch and reaches the lines that record the track.
            case TParsed::Event: song.FEndTick = std::max(song.FEndTick, event.Tick); continue;
            case TParsed::Error: return e;
            case TParsed::End: break;
            }
            song.FEndTick = std::max(song.FEndTick, parser.EndTick());
            song.FPlaces.push_back({begin, end, number});
            return std::string();
        }
    });
    if (!error.empty()) {
        opened.Error = std::move(error);
        return opened;
    }
    opened.Song = std::move(song);
    return opened;
}

size_t TSmfSong::TrackCount() const { return FFile ? FFile->Tracks.size() : FPlaces.size(); }

// A parsed file's cursor walks its order; a file's bytes are read track by track, the
// tracks merged by the tick and number of each one's next event.
struct TSmfSong::TCursor::TImpl {
    // Next serves a song made from a parsed file. Parsers, Pending and Heap serve one made from
    // bytes, with one parser and one waiting event per track.
    const TSmfSong* Song = nullptr;
    size_t Next = 0;
    std::vector<TTrackParser> Parsers;
    std::vector<TSmfEventView> Pending;
    // Pairs of tick and track with the smallest on top, so equal ticks give the lower track first.
    // A track has at most one entry, the event waiting in Pending.
    std::priority_queue<std::pair<uint32_t, uint32_t>, std::vector<std::pair<uint32_t, uint32_t>>, std::greater<>>
        Heap;
    TSmfEventView Current;

    // Decodes the next event of one track and queues it. A track at its end is not queued again
    // and drops out of the merge; errors were already turned away by Open.
    void Advance(uint32_t track) {
        std::string error;
        if (Parsers[track].Next(Pending[track], error) == TParsed::Event) Heap.push({Pending[track].Tick, track});
    }
};

TSmfSong::TCursor::TCursor(std::unique_ptr<TImpl> impl) : FImpl(std::move(impl)) {}
// Defined here and not in the class because destroying the pointer needs the complete TImpl. The
// same holds for the moves.
TSmfSong::TCursor::~TCursor() = default;
TSmfSong::TCursor::TCursor(TCursor&&) noexcept = default;
TSmfSong::TCursor& TSmfSong::TCursor::operator=(TCursor&&) noexcept = default;

TSmfSong::TCursor TSmfSong::Events() const {
    auto impl = std::make_unique<TCursor::TImpl>();
    // The cursor refers to this song object, so the song must not be moved or destroyed while a
    // cursor is in use. Cursors are independent, and each call starts at the first event.
    impl->Song = this;
    if (!FFile) {
        const auto* data = reinterpret_cast<const uint8_t*>(FBytes.data());
        impl->Parsers.reserve(FPlaces.size());
        for (const TPlace& place : FPlaces) impl->Parsers.emplace_back(data, place.Begin, place.End, place.Number);
        impl->Pending.resize(FPlaces.size());
        // Each track puts its first event in the queue before the first call of Next; empty tracks
        // add nothing.
        for (uint32_t t = 0; t < FPlaces.size(); ++t) impl->Advance(t);
    }
    return TCursor(std::move(impl));
}

// Answers the next event in song order, or null after the last. The view is overwritten by the
// following call, so a caller that needs it longer copies it. FTrack is the track's index from 0
// for both kinds of song.
const TSmfEventView* TSmfSong::TCursor::Next() {
    TImpl& c = *FImpl;
    if (const TSmfFile* file = c.Song->FFile) {
        if (c.Next >= c.Song->FOrder.size()) return nullptr;
        const TScheduled& s = c.Song->FOrder[c.Next++];
        FTrack = s.Track;
        c.Current = TSmfEventView::Of(file->Tracks[s.Track].Events[s.Index]);
        return &c.Current;
    }
    if (c.Heap.empty()) return nullptr;
    const uint32_t track = c.Heap.top().second;
    c.Heap.pop();
    // Copied out before Advance, which overwrites the waiting event of this track.
    c.Current = c.Pending[track];
    FTrack = track;
    c.Advance(track);
    return &c.Current;
}

// ---------------------------------------------------------------------------------------
// TSmfTrackWriter

void TSmfTrackWriter::Put(const uint8_t* bytes, size_t count) {
    FSize += count;
    while (count > 0) {
        // A full piece is closed before more is added, so there is room for at least one byte and
        // the loop moves on. 100000 bytes fill one piece of 65536 and leave 34464 in the next;
        // earlier pieces are not copied again as the track grows.
        if (FPieces.empty() || FPieces.back().size() >= PieceSize) {
            // A small track grows as a vector does; a large one in whole pieces.
            FPieces.emplace_back();
            if (FPieces.size() > 1) FPieces.back().reserve(PieceSize);
        }
        std::vector<uint8_t>& piece = FPieces.back();
        const size_t n = std::min(count, PieceSize - piece.size());
        piece.insert(piece.end(), bytes, bytes + n);
        bytes += n;
        count -= n;
    }
}

void TSmfTrackWriter::Add(const TSmfEventView& event) {
    // The first error sticks and turns later calls into nothing, so a caller can add all events
    // and look at Error once at the end. Events after End are ignored too.
    if (!FError.empty() || FEnded) return;
    ++FEvents;
    const auto fail = [this](const std::string& what) { FError = ", event " + platform::FormatInt(FEvents) + ": " + what; };
    // Events are stored as distances from the one before, which cannot be negative, so they have
    // to arrive in tick order. Equal ticks are fine and give a delta of 0.
    if (event.Tick < FTick)
        return fail("tick " + platform::FormatInt(event.Tick) + " before tick " + platform::FormatInt(FTick) +
                    " of the event before it");
    if (event.Tick - FTick > MaxVarLen) return fail("delta time above 2^28");
    TEventHead head;
    head.PutVarLen(event.Tick - FTick);
    if (std::string error = EventHead(event, head); !error.empty()) return fail(error);
    FTick = event.Tick;
    Put(head.Bytes, head.Size);
    // A channel event is already complete in its head; the other kinds carry their data
    // separately.
    if (event.Kind != TSmfEventKind::Channel) Put(event.Data.data(), event.Data.size());
}

void TSmfTrackWriter::End(uint32_t endTick) {
    if (!FError.empty() || FEnded) return;
    FEnded = true;
    // An end before the last event is moved up to that event, as its delta would be negative
    // otherwise.
    endTick = std::max(FTick, endTick);
    if (endTick - FTick > MaxVarLen) {
        FError = ": end of track more than 2^28 ticks after its last event";
        return;
    }
    TEventHead head;
    head.PutVarLen(endTick - FTick);
    // The end event has no data, hence the length 0.
    for (const uint8_t b : {uint8_t{0xFF}, uint8_t{smEndOfTrack}, uint8_t{0x00}}) head.Put(b);
    Put(head.Bytes, head.Size);
    // The chunk's length field has 32 bits, and WriteSmf narrows the size to it once the error has
    // been checked.
    if (FSize > std::numeric_limits<uint32_t>::max()) FError = " is too long";
}

TSmfEvent MakePortEvent(uint32_t tick, uint8_t port) {
    return TSmfEvent::Meta(tick, smPort, {port});
}

TSmfEvent MakeTempoEvent(uint32_t tick, uint32_t usPerQuarter) {
    // The field has three bytes, and 0 is avoided because TTempoMap skips such a tempo. 500000 is
    // 0x07A120 and is stored as 07 A1 20.
    usPerQuarter = std::clamp<uint32_t>(usPerQuarter, 1, 0xFFFFFF);
    return TSmfEvent::Meta(tick, smTempo,
                           {static_cast<uint8_t>(usPerQuarter >> 16),
                            static_cast<uint8_t>(usPerQuarter >> 8), static_cast<uint8_t>(usPerQuarter)});
}

TSmfEvent MakeTextEvent(uint32_t tick, uint8_t type, std::string_view text) {
    return TSmfEvent::Meta(tick, type, std::vector<uint8_t>(text.begin(), text.end()));
}

// Packs a channel event with the status in the lowest byte and the port in the highest: 90 3C 40
// on port 1 is 0x01403C90. Meta type and data have no place in the word.
uint32_t MessageWord(const TSmfEvent& event, uint8_t port) {
    return uint32_t{event.Status} | (uint32_t{event.Data1} << 8) | (uint32_t{event.Data2} << 16) |
           (uint32_t{port} << 24);
}

// The reverse of MessageWord, except that the port in the top byte is ignored. Nothing comes back
// when the status is no channel status or a data byte that counts is above 0x7F.
std::optional<TSmfEvent> EventFromWord(uint32_t tick, uint32_t word) {
    const auto status = static_cast<uint8_t>(word);
    const auto data1 = static_cast<uint8_t>(word >> 8);
    const auto data2 = static_cast<uint8_t>(word >> 16);
    const int length = ChannelDataLength(status);
    if (length == 0 || data1 > 0x7F || (length == 2 && data2 > 0x7F)) return std::nullopt;
    return TSmfEvent::Channel(tick, status, data1, data2);
}

// ---------------------------------------------------------------------------------------
// TTempoMap

TTempoMap::TTempoMap(uint16_t division) : FDivision(division == 0 ? 1 : division) {
    FSegments.push_back({});
}

// The temporary song is needed only while the segments are built; the map keeps no reference to it
// or to the file.
TTempoMap::TTempoMap(const TSmfFile& file) : TTempoMap(TSmfSong(file)) {}

// The song's events come in tick order, those of one tick by track: the last change at a
// tick holds.
TTempoMap::TTempoMap(const TSmfSong& song) : TTempoMap(song.Division()) {
    TSmfSong::TCursor events = song.Events();
    while (const TSmfEventView* event = events.Next()) {
        // Longer tempo data is accepted and its first three bytes are used; shorter data is passed
        // over.
        if (event->Kind != TSmfEventKind::Meta || event->MetaType != smTempo || event->Data.size() < 3) continue;
        const uint32_t tempo = (uint32_t{event->Data[0]} << 16) | (uint32_t{event->Data[1]} << 8) | event->Data[2];
        if (tempo == 0) continue; // tempo 0 has no meaning
        TSegment& last = FSegments.back();
        // Replacing the segment keeps the start ticks strictly rising, and a tempo at tick 0 takes
        // the place of the default one.
        if (event->Tick == last.Tick) {
            last.UsPerQuarter = tempo;
            continue;
        }
        TSegment next;
        next.Tick = event->Tick;
        next.UsPerQuarter = tempo;
        // Time is kept as ticks times microseconds per quarter, not yet divided by the division,
        // so whole numbers add up without rounding from segment to segment. With 480 ticks per
        // quarter, 960 ticks at 500000 are 480000000, which is 1000000 microseconds after the
        // division. 32-bit ticks and 24-bit tempos keep the sum within 64 bits.
        next.ScaledTime = last.ScaledTime + uint64_t{event->Tick - last.Tick} * last.UsPerQuarter;
        FSegments.push_back(next);
    }
}

const TTempoMap::TSegment& TTempoMap::SegmentAt(uint32_t tick) const {
    // Finds the first segment that starts after the tick; the one before it applies. A tick on
    // which a segment starts belongs to that segment.
    auto it = std::upper_bound(FSegments.begin(), FSegments.end(), tick,
                               [](uint32_t t, const TSegment& s) { return t < s.Tick; });
    return *(it - 1); // the first segment starts at tick 0
}

uint64_t TTempoMap::ScaledAt(uint32_t tick) const {
    const TSegment& segment = SegmentAt(tick);
    return segment.ScaledTime + uint64_t{tick - segment.Tick} * segment.UsPerQuarter;
}

int64_t TTempoMap::MicrosAt(uint32_t tick) const {
    // The division cuts off the fraction, so the result is rounded down to a whole microsecond.
    // MsAt keeps the fraction.
    return static_cast<int64_t>(ScaledAt(tick) / FDivision);
}

double TTempoMap::MsAt(uint32_t tick) const {
    return static_cast<double>(ScaledAt(tick)) / (FDivision * 1000.0);
}

uint32_t TTempoMap::TempoAt(uint32_t tick) const { return SegmentAt(tick).UsPerQuarter; }

uint32_t TTempoMap::TickAt(double ms) const {
    constexpr uint32_t last = std::numeric_limits<uint32_t>::max();
    // Written as a negated comparison because any comparison with NaN is false.
    if (!(ms > 0)) return 0; // also NaN
    if (ms >= MsAt(last)) return last;
    // A first estimate in double arithmetic is within a tick or two of the answer; the
    // neighbourhood is then searched with MsAt itself, so a time that MsAt gave for a tick
    // gives that tick back, whatever the rounding of the estimate.
    const double scaled = ms * 1000.0 * FDivision;
    // The same search as in SegmentAt, by time. scaled is not negative here and the first segment
    // starts at time 0, so there is a segment before the one found.
    auto it = std::upper_bound(FSegments.begin(), FSegments.end(), scaled,
                               [](double t, const TSegment& s) { return t < static_cast<double>(s.ScaledTime); });
    const TSegment& segment = *(it - 1);
    const double estimate =
        static_cast<double>(segment.Tick) + (scaled - static_cast<double>(segment.ScaledTime)) / segment.UsPerQuarter;
    // Limited before the cast, since converting a double outside the range of the integer type is
    // undefined.
    uint32_t tick = estimate <= 0 ? 0 : estimate >= last ? last : static_cast<uint32_t>(estimate);
    while (tick > 0 && MsAt(tick) > ms) --tick;
    while (tick < last && MsAt(tick + 1) <= ms) ++tick;
    // Now MsAt(tick) <= ms < MsAt(tick + 1): the nearer of the two, a tie to the even one.
    if (tick == last) return tick;
    // At 480 ticks per quarter and tempo 500000 a tick lasts 1.0417 ms. For 1.6 ms the estimate is
    // 1.536, so tick is 1; it is 0.558 ms past tick 1 and 0.483 ms before tick 2, and the answer
    // is 2.
    const double below = ms - MsAt(tick);
    const double above = MsAt(tick + 1) - ms;
    if (above < below || (above == below && tick % 2 == 1)) ++tick;
    return tick;
}

} // namespace quillon::host
