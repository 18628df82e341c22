#include "host/Smf.h"
#include "platform/system/NumberFormat.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>

#include "platform/system/File.h"

namespace quillon::host {

namespace {

constexpr uint32_t MaxVarLen = 0x0FFFFFFF; // four bytes of seven bits
// Files are read whole; a MIDI file of this size is already absurd.
constexpr uintmax_t MaxFileSize = 256u << 20;

std::string Hex2(unsigned value) { return "0x" + platform::FormatHex(value & 0xFFu, 2); }

// A chunk id as readable text: printable ASCII as is, anything else as \xHH.
std::string ChunkIdText(const uint8_t* id) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (id[i] >= 0x20 && id[i] < 0x7F && id[i] != '\\') {
            text.push_back(static_cast<char>(id[i]));
        } else {
            text += "\\x" + platform::FormatHex(id[i], 2);
        }
    }
    return text;
}

uint32_t ReadBE32(const uint8_t* p) {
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

void PutVarLen(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t groups[4];
    int count = 0;
    do {
        groups[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0 && count < 4);
    while (count > 1) out.push_back(static_cast<uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

// Reads one track chunk's events. Positions are offsets from the start of the file so that
// errors can name them.
class TTrackParser {
public:
    TTrackParser(const uint8_t* file, size_t begin, size_t end, int trackNumber,
                 const TSmfReadOptions& options)
        : FFile(file), FPos(begin), FEnd(end), FTrack(trackNumber), FOptions(options) {}

    // Answers an empty string on success.
    std::string Parse(TSmfTrack& track) {
        uint64_t tick = 0;
        uint8_t running = 0;
        while (FPos < FEnd) {
            uint32_t delta = 0;
            if (std::string error = ReadVarLen(delta, "delta time"); !error.empty()) return error;
            tick += delta;
            if (tick > std::numeric_limits<uint32_t>::max())
                return Where("tick count beyond 2^32", FPos);
            if (FPos >= FEnd) return Where("truncated event: the chunk ends after a delta time", FPos);

            const size_t statusPos = FPos;
            uint8_t status = FFile[FPos];
            if (status & 0x80) {
                ++FPos;
            } else if (running == 0) {
                return Where("data byte " + Hex2(status) + " without a status byte before it",
                             statusPos);
            } else {
                status = running;
            }

            if (status < 0xF0) {
                const int length = ChannelDataLength(status);
                if (FEnd - FPos < static_cast<size_t>(length))
                    return Where("truncated " + Hex2(status) + " message", statusPos);
                uint8_t data[2] = {0, 0};
                for (int i = 0; i < length; ++i) {
                    data[i] = FFile[FPos + i];
                    if (data[i] & 0x80)
                        return Where("status " + Hex2(status) + " followed by " + Hex2(data[i]) +
                                         " where a data byte belongs",
                                     FPos + i);
                }
                FPos += length;
                running = status;
                track.Events.push_back(
                    TSmfEvent::Channel(static_cast<uint32_t>(tick), status, data[0], data[1]));
            } else if (status == 0xFF) {
                if (FPos >= FEnd) return Where("truncated meta event", statusPos);
                const uint8_t type = FFile[FPos++];
                uint32_t length = 0;
                if (std::string error = ReadVarLen(length, "meta event length"); !error.empty())
                    return error;
                if (length > FEnd - FPos)
                    return Where("meta event length " + platform::FormatInt(length) +
                                     " runs past the end of the chunk (" +
                                     platform::FormatInt(FEnd - FPos) + " bytes left)",
                                 statusPos);
                if (type == smEndOfTrack) {
                    track.EndTick = static_cast<uint32_t>(tick);
                    return {};
                }
                if (FOptions.KeepMeta)
                    track.Events.push_back(TSmfEvent::Meta(
                        static_cast<uint32_t>(tick), type,
                        std::vector<uint8_t>(FFile + FPos, FFile + FPos + length)));
                FPos += length;
            } else if (status == 0xF0 || status == 0xF7) {
                uint32_t length = 0;
                if (std::string error = ReadVarLen(length, "sysex length"); !error.empty())
                    return error;
                if (length > FEnd - FPos)
                    return Where("sysex length " + platform::FormatInt(length) +
                                     " runs past the end of the chunk (" +
                                     platform::FormatInt(FEnd - FPos) + " bytes left)",
                                 statusPos);
                if (FOptions.KeepSysEx)
                    track.Events.push_back(TSmfEvent::SysEx(
                        static_cast<uint32_t>(tick), status,
                        std::vector<uint8_t>(FFile + FPos, FFile + FPos + length)));
                FPos += length;
            } else {
                return Where("invalid status byte " + Hex2(status), statusPos);
            }
        }
        // No end-of-track event: the track ends with its chunk.
        track.EndTick = static_cast<uint32_t>(tick);
        return {};
    }

private:
    std::string ReadVarLen(uint32_t& value, const char* what) {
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

    std::string Where(const std::string& what, size_t offset) const {
        return what + " in track " + platform::FormatInt(FTrack) + " at byte " + platform::FormatInt(offset);
    }

    const uint8_t* FFile;
    size_t FPos;
    size_t FEnd;
    int FTrack;
    const TSmfReadOptions& FOptions;
};

std::string WriteEvent(std::vector<uint8_t>& out, const TSmfEvent& event) {
    switch (event.Kind) {
    case TSmfEventKind::Channel: {
        const int length = ChannelDataLength(event.Status);
        if (length == 0) return "channel event with status " + Hex2(event.Status);
        if (event.Data1 > 0x7F || (length == 2 && event.Data2 > 0x7F))
            return "channel event " + Hex2(event.Status) + " with a data byte above 0x7F";
        out.push_back(event.Status);
        out.push_back(event.Data1);
        if (length == 2) out.push_back(event.Data2);
        return {};
    }
    case TSmfEventKind::Meta:
        if (event.MetaType == smEndOfTrack)
            return "end-of-track meta event among the events (the track's EndTick places it)";
        if (event.Data.size() > MaxVarLen) return "meta event data too long";
        out.push_back(0xFF);
        out.push_back(event.MetaType);
        PutVarLen(out, static_cast<uint32_t>(event.Data.size()));
        out.insert(out.end(), event.Data.begin(), event.Data.end());
        return {};
    case TSmfEventKind::SysEx:
        if (event.Status != 0xF0 && event.Status != 0xF7)
            return "sysex event with status " + Hex2(event.Status);
        if (event.Data.size() > MaxVarLen) return "sysex data too long";
        out.push_back(event.Status);
        PutVarLen(out, static_cast<uint32_t>(event.Data.size()));
        out.insert(out.end(), event.Data.begin(), event.Data.end());
        return {};
    }
    return "event of unknown kind";
}

} // namespace

TSmfEvent TSmfEvent::Channel(uint32_t tick, uint8_t status, uint8_t data1, uint8_t data2) {
    TSmfEvent event;
    event.Tick = tick;
    event.Kind = TSmfEventKind::Channel;
    event.Status = status;
    event.Data1 = data1;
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

int ChannelDataLength(uint8_t status) {
    if (status < 0x80 || status >= 0xF0) return 0;
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

TSmfReadResult ReadSmf(std::string_view bytes, const TSmfReadOptions& options) {
    TSmfReadResult result;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t size = bytes.size();
    auto fail = [&result](std::string error) {
        result.Error = std::move(error);
        return result;
    };

    if (size == 0) return fail("empty file: not a Standard MIDI File");
    if (size < 4 || std::string_view(bytes.data(), 4) != "MThd")
        return fail("not a Standard MIDI File: no 'MThd' header at byte 0");
    if (size < 8) return fail("truncated header chunk: the file ends at byte " + platform::FormatInt(size));
    const uint32_t headerLength = ReadBE32(data + 4);
    if (headerLength < 6)
        return fail("header chunk length " + platform::FormatInt(headerLength) + " at byte 4 is below 6");
    if (headerLength > size - 8)
        return fail("header chunk length " + platform::FormatInt(headerLength) +
                    " at byte 4 runs past the end of the file (" + platform::FormatInt(size) + " bytes)");

    TSmfFile file;
    const uint16_t format = ReadBE16(data + 8);
    const uint16_t trackCount = ReadBE16(data + 10);
    const uint16_t division = ReadBE16(data + 12);
    if (format == 2) return fail("format 2 (independent sequences) at byte 8 is not supported");
    if (format > 2) return fail("unknown format " + platform::FormatInt(format) + " at byte 8");
    if (division & 0x8000) {
        return fail("SMPTE time division 0x" + platform::FormatHex(division, 4) +
                    " at byte 12 is not supported (only ticks per quarter note)");
    }
    if (division == 0) return fail("time division 0 at byte 12: no ticks per quarter note");
    if (trackCount == 0) return fail("the header at byte 10 announces no tracks");
    file.Format = format;
    file.Division = division;

    size_t pos = 8 + size_t{headerLength};
    int tracksRead = 0;
    while (tracksRead < trackCount) {
        const int trackNumber = tracksRead + 1;
        if (pos >= size)
            return fail("track " + platform::FormatInt(trackNumber) + " of " + platform::FormatInt(trackCount) +
                        " missing: the file ends at byte " + platform::FormatInt(size));
        if (size - pos < 8)
            return fail("truncated chunk header at byte " + platform::FormatInt(pos) + " (track " +
                        platform::FormatInt(trackNumber) + ")");
        const uint32_t length = ReadBE32(data + pos + 4);
        const std::string id = ChunkIdText(data + pos);
        if (length > size - pos - 8)
            return fail("chunk '" + id + "' at byte " + platform::FormatInt(pos) + ": length " +
                        platform::FormatInt(length) + " runs past the end of the file (" +
                        platform::FormatInt(size - pos - 8) + " bytes left)");
        const size_t begin = pos + 8;
        const size_t end = begin + length;
        if (id == "MTrk") {
            TSmfTrack track;
            TTrackParser parser(data, begin, end, trackNumber, options);
            if (std::string error = parser.Parse(track); !error.empty()) return fail(error);
            file.Tracks.push_back(std::move(track));
            ++tracksRead;
        }
        pos = end;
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

TSmfWriteResult WriteSmf(const TSmfFile& file) {
    TSmfWriteResult result;
    auto fail = [&result](std::string error) {
        result.Bytes.clear();
        result.Error = std::move(error);
        return result;
    };
    if (file.Format > 1) return fail("format " + platform::FormatInt(file.Format) + " cannot be written");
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
        const std::string where = "track " + platform::FormatInt(t + 1);
        std::vector<uint8_t> body;
        uint32_t tick = 0;
        for (size_t e = 0; e < track.Events.size(); ++e) {
            const TSmfEvent& event = track.Events[e];
            const std::string eventWhere = where + ", event " + platform::FormatInt(e + 1);
            if (event.Tick < tick)
                return fail(eventWhere + ": tick " + platform::FormatInt(event.Tick) + " before tick " +
                            platform::FormatInt(tick) + " of the event before it");
            if (event.Tick - tick > MaxVarLen) return fail(eventWhere + ": delta time above 2^28");
            PutVarLen(body, event.Tick - tick);
            tick = event.Tick;
            if (std::string error = WriteEvent(body, event); !error.empty())
                return fail(eventWhere + ": " + error);
        }
        const uint32_t endTick = std::max(tick, track.EndTick);
        if (endTick - tick > MaxVarLen) return fail(where + ": end of track more than 2^28 ticks after its last event");
        PutVarLen(body, endTick - tick);
        body.insert(body.end(), {0xFF, smEndOfTrack, 0x00});
        if (body.size() > std::numeric_limits<uint32_t>::max()) return fail(where + " is too long");

        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        PutBE32(out, static_cast<uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    }
    return result;
}

std::string WriteSmfFile(const TSmfFile& file, const std::string& path) {
    TSmfWriteResult written = WriteSmf(file);
    if (!written.Error.empty()) return written.Error;
    platform::TFilePtr out = platform::OpenFile(platform::PathFromUtf8(path), "wb");
    if (!out) return "cannot create '" + path + "'";
    const bool whole = std::fwrite(written.Bytes.data(), 1, written.Bytes.size(), out.get()) == written.Bytes.size();
    if (std::fclose(out.release()) != 0 || !whole) return "cannot write '" + path + "'";
    return {};
}

TSmfEvent MakePortEvent(uint32_t tick, uint8_t port) {
    return TSmfEvent::Meta(tick, smPort, {port});
}

TSmfEvent MakeTempoEvent(uint32_t tick, uint32_t usPerQuarter) {
    usPerQuarter = std::clamp<uint32_t>(usPerQuarter, 1, 0xFFFFFF);
    return TSmfEvent::Meta(tick, smTempo,
                           {static_cast<uint8_t>(usPerQuarter >> 16),
                            static_cast<uint8_t>(usPerQuarter >> 8), static_cast<uint8_t>(usPerQuarter)});
}

TSmfEvent MakeTextEvent(uint32_t tick, uint8_t type, std::string_view text) {
    return TSmfEvent::Meta(tick, type, std::vector<uint8_t>(text.begin(), text.end()));
}

uint32_t MessageWord(const TSmfEvent& event, uint8_t port) {
    return uint32_t{event.Status} | (uint32_t{event.Data1} << 8) | (uint32_t{event.Data2} << 16) |
           (uint32_t{port} << 24);
}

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

TTempoMap::TTempoMap(const TSmfFile& file) : TTempoMap(file.Division) {
    struct TChange {
        uint32_t Tick;
        uint32_t Tempo;
    };
    std::vector<TChange> changes;
    for (const TSmfTrack& track : file.Tracks)
        for (const TSmfEvent& event : track.Events)
            if (event.Kind == TSmfEventKind::Meta && event.MetaType == smTempo && event.Data.size() >= 3) {
                const uint32_t tempo =
                    (uint32_t{event.Data[0]} << 16) | (uint32_t{event.Data[1]} << 8) | event.Data[2];
                if (tempo != 0) changes.push_back({event.Tick, tempo}); // tempo 0 has no meaning
            }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const TChange& a, const TChange& b) { return a.Tick < b.Tick; });
    for (const TChange& change : changes) {
        TSegment& last = FSegments.back();
        if (change.Tick == last.Tick) {
            last.UsPerQuarter = change.Tempo;
            continue;
        }
        TSegment next;
        next.Tick = change.Tick;
        next.UsPerQuarter = change.Tempo;
        next.ScaledTime = last.ScaledTime + uint64_t{change.Tick - last.Tick} * last.UsPerQuarter;
        FSegments.push_back(next);
    }
}

const TTempoMap::TSegment& TTempoMap::SegmentAt(uint32_t tick) const {
    auto it = std::upper_bound(FSegments.begin(), FSegments.end(), tick,
                               [](uint32_t t, const TSegment& s) { return t < s.Tick; });
    return *(it - 1); // the first segment starts at tick 0
}

uint64_t TTempoMap::ScaledAt(uint32_t tick) const {
    const TSegment& segment = SegmentAt(tick);
    return segment.ScaledTime + uint64_t{tick - segment.Tick} * segment.UsPerQuarter;
}

int64_t TTempoMap::MicrosAt(uint32_t tick) const {
    return static_cast<int64_t>(ScaledAt(tick) / FDivision);
}

double TTempoMap::MsAt(uint32_t tick) const {
    return static_cast<double>(ScaledAt(tick)) / (FDivision * 1000.0);
}

uint32_t TTempoMap::TempoAt(uint32_t tick) const { return SegmentAt(tick).UsPerQuarter; }

uint32_t TTempoMap::TickAt(double ms) const {
    constexpr uint32_t last = std::numeric_limits<uint32_t>::max();
    if (!(ms > 0)) return 0; // also NaN
    if (ms >= MsAt(last)) return last;
    // A first estimate in double arithmetic is within a tick or two of the answer; the
    // neighbourhood is then searched with MsAt itself, so a time that MsAt gave for a tick
    // gives that tick back, whatever the rounding of the estimate.
    const double scaled = ms * 1000.0 * FDivision;
    auto it = std::upper_bound(FSegments.begin(), FSegments.end(), scaled,
                               [](double t, const TSegment& s) { return t < static_cast<double>(s.ScaledTime); });
    const TSegment& segment = *(it - 1);
    const double estimate =
        static_cast<double>(segment.Tick) + (scaled - static_cast<double>(segment.ScaledTime)) / segment.UsPerQuarter;
    uint32_t tick = estimate <= 0 ? 0 : estimate >= last ? last : static_cast<uint32_t>(estimate);
    while (tick > 0 && MsAt(tick) > ms) --tick;
    while (tick < last && MsAt(tick + 1) <= ms) ++tick;
    // Now MsAt(tick) <= ms < MsAt(tick + 1): the nearer of the two, a tie to the even one.
    if (tick == last) return tick;
    const double below = ms - MsAt(tick);
    const double above = MsAt(tick + 1) - ms;
    if (above < below || (above == below && tick % 2 == 1)) ++tick;
    return tick;
}

} // namespace quillon::host
