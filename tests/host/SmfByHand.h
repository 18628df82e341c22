// A second reader of Standard MIDI Files, for checking what the host writes and reads
// against the file format itself rather than against host/Smf.cpp: it shares no code with
// the host and is written from the format's rules alone.
//
//   file   = "MThd" len(4) format(2) tracks(2) division(2) [rest of len], then chunks
//   chunk  = id(4) len(4) bytes; "MTrk" chunks are tracks, others are skipped
//   event  = delta(varlen) then: status 80-EF and 1 or 2 data bytes (C0-DF take 1), or a
//            data byte reusing the last channel status (running status), or
//            FF type len(varlen) data, or F0/F7 len(varlen) data (these two end any
//            running status)
//   varlen = up to four bytes of seven bits, the high bit set on all but the last
// Big-endian throughout. Header-only; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::test {

struct THandEvent {
    uint32_t Tick = 0;
    uint8_t Status = 0; // 80-EF for channel messages, FF meta, F0/F7 sysex
    uint8_t Data1 = 0;  // channel: first data byte; meta: the type
    uint8_t Data2 = 0;  // channel: second data byte (0 for two-byte messages)
    std::string Data;   // meta and sysex: the bytes after the length
};

struct THandFile {
    int Format = 0;
    int Division = 0;
    std::vector<std::vector<THandEvent>> Tracks; // each in file order, end of track left out
    std::vector<uint32_t> EndTicks;              // the tick of each track's end-of-track event
};

// The file, or nothing (with the reason in error) when it breaks a rule above.
inline std::optional<THandFile> ReadByHand(std::string_view bytes, std::string* error = nullptr) {
    auto fail = [error](const std::string& why) -> std::optional<THandFile> {
        if (error) *error = why;
        return std::nullopt;
    };
    const auto byte = [&bytes](size_t at) { return static_cast<uint8_t>(bytes[at]); };
    const auto be = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | byte(at + static_cast<size_t>(i));
        return v;
    };
    if (bytes.size() < 14 || bytes.substr(0, 4) != "MThd") return fail("no header chunk");
    const uint32_t headerLength = be(4, 4);
    if (headerLength < 6 || 8 + uint64_t{headerLength} > bytes.size()) return fail("bad header length");
    THandFile file;
    file.Format = static_cast<int>(be(8, 2));
    const uint32_t trackCount = be(10, 2);
    file.Division = static_cast<int>(be(12, 2));
    size_t pos = 8 + headerLength;
    while (file.Tracks.size() < trackCount) {
        if (pos + 8 > bytes.size()) return fail("missing track");
        const std::string_view id = bytes.substr(pos, 4);
        const uint32_t length = be(pos + 4, 4);
        const size_t begin = pos + 8;
        if (begin + uint64_t{length} > bytes.size()) return fail("chunk runs past the end");
        const size_t end = begin + length;
        pos = end;
        if (id != "MTrk") continue;
        std::vector<THandEvent> events;
        uint32_t tick = 0;
        uint8_t running = 0;
        bool ended = false;
        size_t p = begin;
        const auto varlen = [&](uint32_t& value) {
            value = 0;
            for (int i = 0; i < 4; ++i) {
                if (p >= end) return false;
                const uint8_t b = byte(p++);
                value = (value << 7) | (b & 0x7Fu);
                if (!(b & 0x80)) return true;
            }
            return false;
        };
        while (p < end && !ended) {
            uint32_t delta = 0;
            if (!varlen(delta)) return fail("bad delta time");
            tick += delta;
            if (p >= end) return fail("event missing after a delta time");
            THandEvent e;
            e.Tick = tick;
            uint8_t status = byte(p);
            if (status < 0x80) {
                if (running == 0) return fail("running status without a status");
                status = running;
            } else {
                ++p;
            }
            e.Status = status;
            if (status < 0xF0) {
                running = status;
                const int count = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
                if (p + static_cast<size_t>(count) > end) return fail("channel message cut short");
                e.Data1 = byte(p++);
                if (count == 2) e.Data2 = byte(p++);
                if (e.Data1 > 0x7F || e.Data2 > 0x7F) return fail("data byte above 7F");
                events.push_back(e);
            } else if (status == 0xFF) {
                running = 0;
                if (p >= end) return fail("meta event cut short");
                e.Data1 = byte(p++);
                uint32_t n = 0;
                if (!varlen(n) || p + n > end) return fail("meta length runs past the chunk");
                e.Data = std::string(bytes.substr(p, n));
                p += n;
                if (e.Data1 == 0x2F) {
                    ended = true;
                    file.EndTicks.push_back(tick);
                } else {
                    events.push_back(e);
                }
            } else if (status == 0xF0 || status == 0xF7) {
                running = 0;
                uint32_t n = 0;
                if (!varlen(n) || p + n > end) return fail("sysex length runs past the chunk");
                e.Data = std::string(bytes.substr(p, n));
                p += n;
                events.push_back(e);
            } else {
                return fail("status byte F1-FE in a file");
            }
        }
        if (!ended) file.EndTicks.push_back(tick);
        file.Tracks.push_back(std::move(events));
    }
    return file;
}

} // namespace quillon::test
