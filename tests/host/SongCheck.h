// Whether what the plugins sent for a song is the song: the song's channel events, tick
// for tick, except the differences the host has by design (README, "What differs by
// design"). The expected stream is derived here from the input file alone, by those
// listed rules, and compared with the channel events of the --out file, so the check
// knows nothing of the player's code. Header-only; one thread.
//
// The rules, for a per-channel play on one port:
//   - first, at tick 0, each channel's instance (in channel order) sends the plugin's
//     bend-range setup: CC 101 0, CC 100 0, CC 6 12;
//   - then the input's channel events in the order a sequencer meets them (by tick, then
//     track, then position in the track), each unchanged, except that
//       poly pressure is not sent;
//       a note on with velocity 0 becomes a note off with velocity 64;
//       a note off with no sounding note of its channel and pitch is not sent;
//       data entry (CC 6, CC 38) while the channel has registered parameter 0 selected is
//       not sent: it sets the channel's bend range;
//       a pitch bend is sent at its tick over the plugin's range of +/- 12 semitones in
//       whole cents: the same pitch within two thirds of a cent, limited to the range;
//   - last, at the song's end, a note off with velocity 64 for each note still sounding,
//     by channel and pitch, the oldest first.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/host/SmfByHand.h"

namespace quillon::test {

struct TChannelEvent {
    uint32_t Tick = 0;
    uint8_t Status = 0;
    uint8_t Data1 = 0;
    uint8_t Data2 = 0;
    double BendCents = 0; // expected pitch bends: the pitch the input asks for, in cents

    bool operator==(const TChannelEvent& o) const {
        return Tick == o.Tick && Status == o.Status && Data1 == o.Data1 && Data2 == o.Data2;
    }
};

inline std::string Describe(const TChannelEvent& e) {
    char text[64];
    std::snprintf(text, sizeof text, "tick %u: %02X %02X %02X", e.Tick, e.Status, e.Data1, e.Data2);
    return text;
}

// A file's channel events in the order a sequencer meets them.
inline std::vector<TChannelEvent> MergedChannelEvents(const THandFile& file) {
    struct TKeyed {
        uint32_t Tick;
        size_t Track;
        size_t Index;
        TChannelEvent Event;
    };
    std::vector<TKeyed> keyed;
    for (size_t t = 0; t < file.Tracks.size(); ++t)
        for (size_t i = 0; i < file.Tracks[t].size(); ++i) {
            const THandEvent& e = file.Tracks[t][i];
            if (e.Status >= 0x80 && e.Status < 0xF0) keyed.push_back({e.Tick, t, i, {e.Tick, e.Status, e.Data1, e.Data2}});
        }
    std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed& a, const TKeyed& b) {
        return std::tie(a.Tick, a.Track, a.Index) < std::tie(b.Tick, b.Track, b.Index);
    });
    std::vector<TChannelEvent> events;
    for (const TKeyed& k : keyed) events.push_back(k.Event);
    return events;
}

inline uint32_t SongEndTick(const THandFile& file) {
    uint32_t end = 0;
    for (size_t t = 0; t < file.Tracks.size(); ++t) {
        if (t < file.EndTicks.size()) end = std::max(end, file.EndTicks[t]);
        for (const THandEvent& e : file.Tracks[t]) end = std::max(end, e.Tick);
    }
    return end;
}

// The stream the rules above give for an input file, with the file's bend range in cents
// until it sets its own.
inline std::vector<TChannelEvent> ExpectedPerChannelStream(const THandFile& input, double bendRangeCents = 200) {
    const std::vector<TChannelEvent> in = MergedChannelEvents(input);
    std::set<int> channels;
    for (const TChannelEvent& e : in) channels.insert(e.Status & 0x0F);
    std::vector<TChannelEvent> out;
    for (const int c : channels)
        for (const auto& [number, value] : {std::pair{101, 0}, std::pair{100, 0}, std::pair{6, 12}})
            out.push_back({0, static_cast<uint8_t>(0xB0 | c), static_cast<uint8_t>(number), static_cast<uint8_t>(value)});

    struct TChannel {
        int Msb = -1, Lsb = -1;
        bool Registered = false;
        int Semitones = 0, Cents = 0;
        double Range = 0;
    };
    std::map<int, TChannel> state;
    for (const int c : channels) state[c].Range = bendRangeCents;
    std::map<std::pair<int, int>, int> sounding;
    for (const TChannelEvent& e : in) {
        const int c = e.Status & 0x0F;
        TChannel& s = state[c];
        switch (e.Status & 0xF0) {
        case 0xA0: break;
        case 0x90:
            if (e.Data2 > 0) {
                ++sounding[{c, e.Data1}];
                out.push_back(e);
                break;
            }
            [[fallthrough]];
        case 0x80:
            if (sounding[{c, e.Data1}] > 0) {
                --sounding[{c, e.Data1}];
                out.push_back({e.Tick, static_cast<uint8_t>(0x80 | c), e.Data1,
                               static_cast<uint8_t>((e.Status & 0xF0) == 0x80 ? e.Data2 : 64)});
            }
            break;
        case 0xB0:
            if (e.Data1 == 101 || e.Data1 == 100) {
                (e.Data1 == 101 ? s.Msb : s.Lsb) = e.Data2;
                s.Registered = !(s.Msb == 127 && s.Lsb == 127);
            } else if (e.Data1 == 99 || e.Data1 == 98) {
                s.Registered = false;
            }
            if ((e.Data1 == 6 || e.Data1 == 38) && s.Registered && s.Msb == 0 && s.Lsb == 0) {
                (e.Data1 == 6 ? s.Semitones : s.Cents) = e.Data2;
                s.Range = s.Semitones * 100.0 + s.Cents;
                break;
            }
            out.push_back(e);
            break;
        case 0xE0: {
            TChannelEvent bend = e;
            bend.BendCents = ((e.Data1 | e.Data2 << 7) - 8192) / 8192.0 * s.Range;
            out.push_back(bend);
            break;
        }
        default: out.push_back(e); break;
        }
    }
    const uint32_t end = SongEndTick(input);
    for (const auto& [key, count] : sounding)
        for (int i = 0; i < count; ++i)
            out.push_back({end, static_cast<uint8_t>(0x80 | key.first), static_cast<uint8_t>(key.second), 64});
    return out;
}

// The channel events of a written file, track by track (one port: one track after the
// tempo track).
inline std::vector<TChannelEvent> ChannelEventsInOrder(const THandFile& file) {
    std::vector<TChannelEvent> events;
    for (const std::vector<THandEvent>& track : file.Tracks)
        for (const THandEvent& e : track)
            if (e.Status >= 0x80 && e.Status < 0xF0) events.push_back({e.Tick, e.Status, e.Data1, e.Data2});
    return events;
}

// Compares an actual stream with the expected one; a bend matches when it has the tick
// and channel and comes within two thirds of a cent of the pitch (limited to +/- 1200).
inline void ExpectSameStream(const std::vector<TChannelEvent>& actual, const std::vector<TChannelEvent>& expected,
                             const std::string& what) {
    EXPECT_EQ(actual.size(), expected.size()) << what;
    int reported = 0;
    for (size_t i = 0; i < std::min(actual.size(), expected.size()) && reported < 5; ++i) {
        const TChannelEvent& a = actual[i];
        const TChannelEvent& e = expected[i];
        bool same = a == e;
        if ((e.Status & 0xF0) == 0xE0 && a.Tick == e.Tick && a.Status == e.Status) {
            const double cents = ((a.Data1 | a.Data2 << 7) - 8192) * 1200.0 / 8192.0;
            same = std::fabs(cents - std::clamp(e.BendCents, -1200.0, 1200.0)) <= 0.67;
        }
        if (!same) {
            ADD_FAILURE() << what << ": event " << i << " is " << Describe(a) << ", expected " << Describe(e)
                          << ((e.Status & 0xF0) == 0xE0 ? " (" + std::to_string(e.BendCents) + " cents)" : "");
            ++reported;
        }
    }
}

} // namespace quillon::test
