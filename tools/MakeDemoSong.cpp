// make-demo-song: writes the demo song that the reference host plays through the plugin
// (data/demo/demo.mid). The song is made in code so that it can be remade exactly.
//
// Usage: make-demo-song [output.mid]      (default: demo.mid in the current folder)
//
// About 20 seconds, format 1, 480 ticks per quarter, 4/4, ten bars of A minor - F - C - G:
//   track 1  conductor: name, a text event, time signature, a General MIDI On sysex and
//            tempo 120 bpm, 132 bpm from bar 5, 100 bpm from bar 9
//   track 2  lead on channel 1: program 80, volume (CC 7) and pan (CC 10) moves, a
//            modulation wheel sweep (CC 1, bars 3-6), a brightness sweep (CC 74, bars 5-10)
//            and a pitch bend in bar 8
//   track 3  bass on channel 2: program 33
//   track 4  drums on channel 10
// The sysex and text events are there to show that players skip what they do not use.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/Smf.h"
#include "platform/NumberFormat.h"

using namespace quillon::host;

namespace {

constexpr uint32_t Quarter = 480;
constexpr uint32_t Eighth = Quarter / 2;
constexpr uint32_t Sixteenth = Quarter / 4;
constexpr uint32_t Bar = 4 * Quarter;
constexpr int Bars = 10;
constexpr uint32_t SongEnd = Bars * Bar;

// Collects one track's events and sorts them so that at one tick meta events come first,
// then note offs, then controllers and programs, then note ons: a note ending where the
// next begins never cuts the next one short.
class TTrackBuilder {
public:
    explicit TTrackBuilder(int channel) : FChannel(static_cast<uint8_t>(channel)) {}

    void Meta(TSmfEvent event) { Add(std::move(event), 0); }
    void Note(uint32_t tick, uint32_t length, int note, int velocity) {
        Add(TSmfEvent::Channel(tick, 0x90 | FChannel, Byte(note), Byte(velocity)), 3);
        Add(TSmfEvent::Channel(tick + length, 0x80 | FChannel, Byte(note), 64), 1);
    }
    void Control(uint32_t tick, int number, int value) {
        Add(TSmfEvent::Channel(tick, 0xB0 | FChannel, Byte(number), Byte(value)), 2);
    }
    void Program(uint32_t tick, int program) { Add(TSmfEvent::Channel(tick, 0xC0 | FChannel, Byte(program)), 2); }
    void Pressure(uint32_t tick, int value) { Add(TSmfEvent::Channel(tick, 0xD0 | FChannel, Byte(value)), 2); }
    void Bend(uint32_t tick, int value) {
        Add(TSmfEvent::Channel(tick, 0xE0 | FChannel, Byte(value & 0x7F), Byte(value >> 7)), 2);
    }
    // A controller moving in steps of a sixteenth from one value to another.
    void Sweep(int number, uint32_t from, uint32_t to, int startValue, int endValue) {
        const uint32_t steps = (to - from) / Sixteenth;
        for (uint32_t i = 0; i <= steps; ++i)
            Control(from + i * Sixteenth, number,
                    startValue + (endValue - startValue) * static_cast<int>(i) / static_cast<int>(steps));
    }

    TSmfTrack Finish() {
        std::stable_sort(FEvents.begin(), FEvents.end(), [](const TOrdered& a, const TOrdered& b) {
            return a.Event.Tick != b.Event.Tick ? a.Event.Tick < b.Event.Tick : a.Rank < b.Rank;
        });
        TSmfTrack track;
        for (TOrdered& e : FEvents) track.Events.push_back(std::move(e.Event));
        track.EndTick = SongEnd;
        return track;
    }

private:
    struct TOrdered {
        TSmfEvent Event;
        int Rank;
    };
    static uint8_t Byte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 127)); }
    void Add(TSmfEvent event, int rank) { FEvents.push_back({std::move(event), rank}); }

    uint8_t FChannel;
    std::vector<TOrdered> FEvents;
};

uint32_t At(int bar, uint32_t offset = 0) { return static_cast<uint32_t>(bar) * Bar + offset; }

TSmfTrack Conductor() {
    TTrackBuilder t(0);
    t.Meta(MakeTextEvent(0, smTrackName, "Quillon demo"));
    t.Meta(MakeTextEvent(0, smText, "Demo song for the Quillon reference host: lead, bass and drums"));
    t.Meta(TSmfEvent::Meta(0, smTimeSignature, {4, 2, 24, 8}));
    t.Meta(MakeTempoEvent(0, 500000));            // 120 bpm
    t.Meta(TSmfEvent::SysEx(0, 0xF0, {0x7E, 0x7F, 0x09, 0x01, 0xF7})); // General MIDI On
    t.Meta(MakeTempoEvent(At(4), 60000000 / 132)); // 132 bpm
    t.Meta(MakeTempoEvent(At(8), 600000));         // 100 bpm
    return t.Finish();
}

TSmfTrack Lead() {
    struct TNote {
        int Bar;
        int Start;  // in eighths
        int Length; // in eighths
        int Pitch;
    };
    static const TNote melody[] = {
        {0, 0, 2, 76}, {0, 2, 1, 72}, {0, 3, 1, 74}, {0, 4, 2, 76}, {0, 6, 2, 69},
        {1, 0, 2, 72}, {1, 2, 1, 69}, {1, 3, 1, 72}, {1, 4, 4, 74},
        {2, 0, 1, 76}, {2, 1, 1, 79}, {2, 2, 2, 76}, {2, 4, 2, 74}, {2, 6, 2, 72},
        {3, 0, 4, 74}, {3, 4, 2, 71}, {3, 6, 2, 67},
        {4, 0, 2, 81}, {4, 2, 1, 79}, {4, 3, 1, 76}, {4, 4, 2, 74}, {4, 6, 2, 76},
        {5, 0, 2, 72}, {5, 2, 1, 74}, {5, 3, 1, 72}, {5, 4, 4, 69},
        {6, 0, 1, 67}, {6, 1, 1, 69}, {6, 2, 2, 72}, {6, 4, 2, 76}, {6, 6, 2, 79},
        {7, 0, 8, 74},
        {8, 0, 2, 72}, {8, 2, 2, 69}, {8, 4, 2, 72}, {8, 6, 2, 74},
        {9, 0, 8, 69},
    };
    TTrackBuilder t(0);
    t.Meta(MakeTextEvent(0, smTrackName, "Lead"));
    t.Program(0, 80); // Lead 1 (square)
    t.Control(0, 7, 100);
    t.Control(0, 10, 64);
    t.Control(0, 1, 0);
    t.Control(0, 74, 40);
    t.Bend(0, 8192);
    for (const TNote& n : melody)
        t.Note(At(n.Bar, n.Start * Eighth), n.Length * Eighth - 20, n.Pitch, n.Start % 2 == 0 ? 104 : 88);

    t.Sweep(1, At(2), At(4) - Sixteenth, 0, 127); // modulation up over bars 3-4
    t.Sweep(1, At(4), At(6) - Sixteenth, 127, 0); // and down over bars 5-6
    t.Sweep(74, At(4), At(8) - Sixteenth, 40, 120);
    t.Sweep(74, At(8), At(10) - Sixteenth, 120, 50);
    // Bar 8: the long note bends up a whole tone on beat 2 and back on beat 4.
    for (int i = 0; i <= 12; ++i) t.Bend(At(7, Quarter + i * 40), 8192 + 4096 * i / 12);
    for (int i = 1; i <= 6; ++i) t.Bend(At(7, 3 * Quarter + i * 40), 12288 - 4096 * i / 6);
    t.Sweep(10, At(8), At(9) - Sixteenth, 64, 24);  // pan to the left
    t.Sweep(10, At(9), At(10) - Sixteenth, 24, 104); // and across to the right
    t.Sweep(7, At(9), At(10) - Sixteenth, 100, 50); // fade out
    // Controls the demo setup maps onto the plugin's knobs: CC 71 to the NRPN, channel
    // pressure to the aftertouch knob, CC 16 to the note knob (drum hits at bar 9).
    t.Sweep(71, At(0), At(2) - Sixteenth, 20, 110);
    for (int i = 0; i < 8; ++i) t.Pressure(At(6, i * Eighth), (i + 1) * 12);
    t.Pressure(At(7), 0);
    static const int hits[] = {0, 30, 0, 60, 0, 90, 0, 120};
    for (int i = 0; i < 8; ++i) t.Control(At(8, i * Eighth), 16, hits[i]);
    t.Control(At(9), 16, 0); // back to rest: the last hit ends
    return t.Finish();
}

TSmfTrack Bass() {
    static const int roots[Bars] = {45, 41, 48, 43, 45, 41, 48, 43, 41, 45}; // A F C G A F C G F A
    static const int pattern[8] = {0, 0, 12, 0, 7, 0, 12, 7};
    TTrackBuilder t(1);
    t.Meta(MakeTextEvent(0, smTrackName, "Bass"));
    // No program, volume or pan here: the plugin instance has one channel of its own, which
    // the lead's messages steer; bass and drums keep their channels through the note colour.
    for (int bar = 0; bar < Bars - 1; ++bar)
        for (int i = 0; i < 8; ++i) t.Note(At(bar, i * Eighth), Eighth - 30, roots[bar] + pattern[i], i % 2 == 0 ? 100 : 80);
    t.Note(At(Bars - 1), Bar - 20, roots[Bars - 1], 100);
    return t.Finish();
}

TSmfTrack Drums() {
    enum { Kick = 36, Snare = 38, ClosedHat = 42, Crash = 49 };
    TTrackBuilder t(9);
    t.Meta(MakeTextEvent(0, smTrackName, "Drums"));
    for (int bar = 0; bar < Bars - 1; ++bar) {
        if (bar % 4 == 0) t.Note(At(bar), Quarter, Crash, 100);
        for (int i = 0; i < 8; ++i) t.Note(At(bar, i * Eighth), 60, ClosedHat, i % 2 == 0 ? 80 : 60);
        t.Note(At(bar), 60, Kick, 110);
        t.Note(At(bar, 2 * Quarter), 60, Kick, 100);
        if (bar % 2 == 1) t.Note(At(bar, 2 * Quarter + Eighth), 60, Kick, 90);
        t.Note(At(bar, Quarter), 60, Snare, 100);
        t.Note(At(bar, 3 * Quarter), 60, Snare, 105);
    }
    t.Note(At(Bars - 1), Bar - 20, Crash, 110);
    t.Note(At(Bars - 1), 60, Kick, 120);
    return t.Finish();
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: make-demo-song [output.mid]\n");
        return 2;
    }
    const std::string path = argc == 2 ? argv[1] : "demo.mid";
    TSmfFile song;
    song.Format = 1;
    song.Division = Quarter;
    song.Tracks = {Conductor(), Lead(), Bass(), Drums()};
    if (const std::string error = WriteSmfFile(song, path); !error.empty()) {
        std::fprintf(stderr, "make-demo-song: %s\n", error.c_str());
        return 1;
    }
    const TTempoMap tempo(song);
    const std::string summary = "wrote " + path + ": " + quillon::platform::FormatInt(static_cast<int64_t>(song.Tracks.size())) +
                                " tracks, " + quillon::platform::FormatFixed(tempo.MsAt(SongEnd) / 1000.0, 1) + " s\n";
    std::fputs(summary.c_str(), stdout);
    return 0;
}
