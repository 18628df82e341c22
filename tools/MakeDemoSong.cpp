// make-demo-song: writes the songs the reference host plays through the plugin. They are
// made in code so that they can be remade exactly.
//
// Usage: make-demo-song [--soundtrack] [OUT.mid]    (default: demo.mid in the current folder)
//
// The demo song (data/demo/demo.mid): a band of five channels, about 32 seconds, format 1,
// 480 ticks per quarter, 4/4, fourteen bars in A minor:
//   track 1  conductor: name, a text event, time signature, a General MIDI On sysex and
//            tempo 100 bpm, 112 bpm from bar 3, 96 bpm in bar 13 and 84 bpm in bar 14
//   track 2  lead, channel 1: program 80 (square lead), from bar 11 program 65 (alto sax);
//            modulation (CC 1) on its long notes, pitch-bend scoops into notes, channel
//            pressure swells, a volume fade at the end
//   track 3  bass, channel 2: program 33 (fingered bass), eighth-note patterns
//   track 4  keys, channel 3: program 4 (electric piano), chords held by the sustain pedal
//            (CC 64) bar by bar
//   track 5  strings, channel 4: program 48, expression swells (CC 11), reverb (CC 91),
//            a pan sweep in the bridge
//   track 6  drums, channel 10: kick, snare, hi-hats, fills and crashes
//
// The soundtrack (--soundtrack): a game-like loop of exactly 20,000 notes on eight
// channels (seven instruments and drums on channel 10), 96 ticks per quarter, a tempo
// change at every loop section, each channel opened the way game music files do it (bend
// range 12 set through registered parameter 0, then the null parameter, volume, pan,
// reverb, chorus), with expression envelopes, vibrato bends, modulation, channel
// pressure, loop markers and a GM reset sysex. Its notes come from a fixed-seed generator.
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "host/Smf.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/Process.h"

using namespace quillon::host;

namespace {

// Collects one track's events and sorts them so that at one tick meta events come first,
// then note offs, then controllers and programs, then note ons: a note ending where the
// next begins never cuts the next one short.
class TTrackBuilder {
public:
    TTrackBuilder(int channel, uint32_t end) : FChannel(static_cast<uint8_t>(channel)), FEnd(end) {}

    void Meta(TSmfEvent event) { Add(std::move(event), 0); }
    void Note(uint32_t tick, uint32_t length, int note, int velocity, int release = 64) {
        Add(TSmfEvent::Channel(tick, 0x90 | FChannel, Byte(note), Byte(std::max(velocity, 1))), 3);
        Add(TSmfEvent::Channel(tick + length, 0x80 | FChannel, Byte(note), Byte(release)), 1);
        ++FNotes;
    }
    void Control(uint32_t tick, int number, int value) {
        Add(TSmfEvent::Channel(tick, 0xB0 | FChannel, Byte(number), Byte(value)), 2);
    }
    void Program(uint32_t tick, int program) { Add(TSmfEvent::Channel(tick, 0xC0 | FChannel, Byte(program)), 2); }
    void Pressure(uint32_t tick, int value) { Add(TSmfEvent::Channel(tick, 0xD0 | FChannel, Byte(value)), 2); }
    void Bend(uint32_t tick, int value) {
        value = std::clamp(value, 0, 16383);
        Add(TSmfEvent::Channel(tick, 0xE0 | FChannel, Byte(value & 0x7F), Byte(value >> 7)), 2);
    }
    // A controller moving in equal steps from one value to another.
    void Sweep(int number, uint32_t from, uint32_t to, uint32_t step, int startValue, int endValue) {
        const uint32_t steps = std::max<uint32_t>(1, (to - from) / step);
        for (uint32_t i = 0; i <= steps; ++i)
            Control(from + i * step, number,
                    startValue + (endValue - startValue) * static_cast<int>(i) / static_cast<int>(steps));
    }
    int Notes() const { return FNotes; }

    TSmfTrack Finish() {
        std::stable_sort(FEvents.begin(), FEvents.end(), [](const TOrdered& a, const TOrdered& b) {
            return a.Event.Tick != b.Event.Tick ? a.Event.Tick < b.Event.Tick : a.Rank < b.Rank;
        });
        TSmfTrack track;
        for (TOrdered& e : FEvents) track.Events.push_back(std::move(e.Event));
        track.EndTick = FEnd;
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
    uint32_t FEnd;
    int FNotes = 0;
    std::vector<TOrdered> FEvents;
};

// ---------------------------------------------------------------------------------------
// The demo song

namespace demo {

constexpr uint32_t Quarter = 480;
constexpr uint32_t Eighth = Quarter / 2;
constexpr uint32_t Sixteenth = Quarter / 4;
constexpr uint32_t Bar = 4 * Quarter;
constexpr int Bars = 14;
constexpr uint32_t SongEnd = Bars * Bar;

uint32_t At(int bar, uint32_t offset = 0) { return static_cast<uint32_t>(bar) * Bar + offset; }

// The harmony, one chord a bar: the bass root and three chord tones around middle C.
struct TChord {
    int Root;
    int Tones[3];
};
constexpr TChord Chords[Bars] = {
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, // Am F Am F
    {48, {55, 60, 64}}, {43, {55, 59, 62}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, // C G Am F
    {48, {55, 60, 64}}, {43, {55, 59, 62}}, {38, {57, 62, 65}}, {40, {56, 59, 64}}, // C G Dm E
    {45, {57, 60, 64}}, {45, {57, 60, 64}},                                         // Am Am
};

TSmfTrack Conductor() {
    TTrackBuilder t(0, SongEnd);
    t.Meta(MakeTextEvent(0, smTrackName, "Quillon demo"));
    t.Meta(MakeTextEvent(0, smText, "Demo song for the Quillon reference host: lead, bass, keys, strings and drums"));
    t.Meta(TSmfEvent::Meta(0, smTimeSignature, {4, 2, 24, 8}));
    t.Meta(MakeTempoEvent(0, 600000));                 // 100 bpm
    t.Meta(TSmfEvent::SysEx(0, 0xF0, {0x7E, 0x7F, 0x09, 0x01, 0xF7})); // General MIDI On
    t.Meta(MakeTempoEvent(At(2), 60000000 / 112));     // 112 bpm
    t.Meta(MakeTempoEvent(At(12), 625000));            // 96 bpm
    t.Meta(MakeTempoEvent(At(13), 60000000 / 84));     // 84 bpm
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
        {2, 0, 2, 76}, {2, 2, 1, 72}, {2, 3, 1, 74}, {2, 4, 2, 76}, {2, 6, 2, 69},
        {3, 0, 3, 72}, {3, 3, 1, 69}, {3, 4, 2, 72}, {3, 6, 2, 74},
        {4, 0, 1, 76}, {4, 1, 1, 79}, {4, 2, 2, 76}, {4, 4, 2, 74}, {4, 6, 2, 72},
        {5, 0, 6, 69}, {5, 6, 2, 67},
        {6, 0, 1, 67}, {6, 1, 1, 69}, {6, 2, 2, 72}, {6, 4, 2, 76}, {6, 6, 2, 79},
        {7, 0, 8, 74},
        {8, 0, 2, 76}, {8, 2, 1, 74}, {8, 3, 1, 72}, {8, 4, 2, 74}, {8, 6, 2, 76},
        {9, 0, 4, 74}, {9, 4, 2, 71}, {9, 6, 2, 67},
        {10, 0, 2, 77}, {10, 2, 1, 76}, {10, 3, 1, 74}, {10, 4, 4, 69},
        {11, 0, 2, 68}, {11, 2, 2, 71}, {11, 4, 4, 76},
        {12, 0, 2, 72}, {12, 2, 2, 71}, {12, 4, 4, 69},
        {13, 0, 8, 69},
    };
    TTrackBuilder t(0, SongEnd);
    t.Meta(MakeTextEvent(0, smTrackName, "Lead"));
    t.Program(0, 80); // Lead 1 (square)
    t.Control(0, 7, 96);
    t.Control(0, 10, 64);
    t.Control(0, 1, 0);
    t.Bend(0, 8192);
    for (const TNote& n : melody)
        t.Note(At(n.Bar, n.Start * Eighth), n.Length * Eighth - 24, n.Pitch, n.Start % 2 == 0 ? 100 : 84, 50);

    // Vibrato on the long notes: the modulation wheel comes in and goes back.
    t.Sweep(1, At(5, Quarter), At(5, 3 * Quarter), Sixteenth, 0, 90);
    t.Control(At(5, 3 * Quarter + Eighth), 1, 0);
    t.Sweep(1, At(7, Quarter), At(7, 3 * Quarter + Eighth), Sixteenth, 0, 110);
    t.Control(At(8), 1, 0);
    // Scoops: the note starts a semitone low (half the +/- 2 semitone range down) and slides
    // up.
    for (const int bar : {5, 11}) {
        const uint32_t start = bar == 5 ? At(5) : At(11, 4 * Eighth);
        for (int i = 0; i <= 8; ++i) t.Bend(start + static_cast<uint32_t>(i) * 20, 4096 + 4096 * i / 8);
    }
    // Channel pressure swells on the held notes of bars 8 and 14.
    for (int i = 0; i < 8; ++i) t.Pressure(At(7, static_cast<uint32_t>(i) * Eighth), 20 + i * 12);
    t.Pressure(At(8), 0);
    for (int i = 0; i < 8; ++i) t.Pressure(At(13, static_cast<uint32_t>(i) * Eighth), 100 - i * 12);
    // The bridge on an alto sax, and back to the square lead for the ending.
    t.Program(At(10), 65);
    t.Program(At(12), 80);
    t.Sweep(7, At(13), At(14) - Eighth, Eighth, 96, 40); // fade out
    return t.Finish();
}

TSmfTrack Bass() {
    static const int pattern[8] = {0, 0, 12, 0, 7, 0, 12, 7};
    TTrackBuilder t(1, SongEnd);
    t.Meta(MakeTextEvent(0, smTrackName, "Bass"));
    t.Program(0, 33); // Electric bass (finger)
    t.Control(0, 7, 110);
    t.Control(0, 10, 60);
    for (int bar = 2; bar < 12; ++bar)
        for (int i = 0; i < 8; ++i)
            t.Note(At(bar, static_cast<uint32_t>(i) * Eighth), Eighth - 40, Chords[bar].Root + pattern[i],
                   i % 2 == 0 ? 104 : 84);
    t.Note(At(12), Bar - 40, Chords[12].Root, 100);
    t.Note(At(13), Bar - 20, Chords[13].Root - 12, 110);
    return t.Finish();
}

TSmfTrack Keys() {
    TTrackBuilder t(2, SongEnd);
    t.Meta(MakeTextEvent(0, smTrackName, "Keys"));
    t.Program(0, 4); // Electric piano 1
    t.Control(0, 7, 84);
    t.Control(0, 10, 40);
    for (int bar = 0; bar < Bars; ++bar) {
        // The pedal goes down just after each bar starts and comes up just before the next.
        t.Control(At(bar, 10), 64, 127);
        t.Control(At(bar + 1) - 10, 64, 0);
        const bool last = bar == Bars - 1;
        for (const int tone : Chords[bar].Tones) {
            t.Note(At(bar), last ? Bar - 30 : 3 * Eighth, tone, 80);
            if (!last) {
                t.Note(At(bar, 3 * Eighth), Eighth, tone, 64);
                t.Note(At(bar, 6 * Eighth), Eighth, tone, 70);
            }
        }
    }
    return t.Finish();
}

TSmfTrack Strings() {
    TTrackBuilder t(3, SongEnd);
    t.Meta(MakeTextEvent(0, smTrackName, "Strings"));
    t.Program(0, 48); // String ensemble 1
    t.Control(0, 7, 76);
    t.Control(0, 10, 88);
    t.Control(0, 91, 80);
    for (int bar = 0; bar < Bars; ++bar)
        for (const int tone : Chords[bar].Tones) t.Note(At(bar), Bar - 30, tone + 12, 70);
    // Swells over every two bars, and a pan sweep across in the bridge.
    for (int bar = 0; bar < Bars; bar += 2) {
        t.Sweep(11, At(bar), At(bar + 1), Eighth, 40, 110);
        t.Sweep(11, At(bar + 1) + Eighth, At(bar + 2) - Eighth, Eighth, 105, 60);
    }
    t.Sweep(10, At(10), At(12) - Eighth, Eighth, 88, 30);
    t.Control(At(12), 10, 88);
    return t.Finish();
}

TSmfTrack Drums() {
    enum { Kick = 36, Snare = 38, ClosedHat = 42, OpenHat = 46, Crash = 49, HighTom = 50, MidTom = 47, LowTom = 45 };
    TTrackBuilder t(9, SongEnd);
    t.Meta(MakeTextEvent(0, smTrackName, "Drums"));
    t.Control(0, 7, 112);
    t.Control(0, 10, 64);
    // The intro: hi-hats alone, then a tom fill into the band.
    for (int i = 0; i < 4; ++i) t.Note(At(0, static_cast<uint32_t>(i) * Quarter), 60, ClosedHat, 70);
    for (int i = 0; i < 6; ++i) t.Note(At(1, static_cast<uint32_t>(i) * Eighth), 60, ClosedHat, i % 2 == 0 ? 80 : 60);
    static const int fill[4] = {HighTom, HighTom, MidTom, LowTom};
    for (int i = 0; i < 4; ++i) t.Note(At(1, 3 * Quarter + static_cast<uint32_t>(i) * Sixteenth), 60, fill[i], 90 + i * 6);
    for (int bar = 2; bar < 12; ++bar) {
        if (bar == 2 || bar == 6 || bar == 10) t.Note(At(bar), Quarter, Crash, 100);
        for (int i = 0; i < 8; ++i) {
            const bool open = bar % 4 == 1 && i == 7;
            t.Note(At(bar, static_cast<uint32_t>(i) * Eighth), open ? Eighth : 60, open ? OpenHat : ClosedHat,
                   i % 2 == 0 ? 84 : 60);
        }
        t.Note(At(bar), 60, Kick, 112);
        t.Note(At(bar, 2 * Quarter), 60, Kick, 100);
        if (bar % 2 == 1) t.Note(At(bar, 2 * Quarter + Eighth), 60, Kick, 88);
        t.Note(At(bar, Quarter), 60, Snare, 100);
        t.Note(At(bar, 3 * Quarter), 60, Snare, bar == 11 ? 70 : 104);
        if (bar == 11)
            for (int i = 1; i < 4; ++i) t.Note(At(bar, 3 * Quarter + static_cast<uint32_t>(i) * Sixteenth), 60, Snare, 80 + i * 12);
    }
    // The ending: half time, then one last hit.
    t.Note(At(12), Quarter, Crash, 96);
    t.Note(At(12), 60, Kick, 110);
    t.Note(At(12, 2 * Quarter), 60, Snare, 96);
    for (int i = 0; i < 4; ++i) t.Note(At(12, static_cast<uint32_t>(i) * Quarter), 60, ClosedHat, 70);
    t.Note(At(13), Bar - 20, Crash, 112);
    t.Note(At(13), 60, Kick, 120);
    return t.Finish();
}

TSmfFile Song() {
    TSmfFile song;
    song.Format = 1;
    song.Division = Quarter;
    song.Tracks = {Conductor(), Lead(), Bass(), Keys(), Strings(), Drums()};
    return song;
}

} // namespace demo

// ---------------------------------------------------------------------------------------
// The soundtrack

namespace soundtrack {

constexpr uint32_t Quarter = 96;
constexpr uint32_t Sixteenth = Quarter / 4;
constexpr uint32_t Bar = 4 * Quarter;
constexpr int NoteCount = 20000;
constexpr int SectionBars = 8;

// std::mt19937's sequence is fixed by the standard; the distributions are not, so the
// generator draws its numbers itself.
class TDice {
public:
    explicit TDice(uint32_t seed) : FEngine(seed) {}
    int Below(int n) { return static_cast<int>(FEngine() % static_cast<uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::mt19937 FEngine;
};

struct TVoice {
    int Channel;
    int Program;
    int Volume;
    int Pan;
};
constexpr TVoice Voices[8] = {
    {0, 80, 100, 64}, // square lead
    {1, 81, 80, 44},  // saw harmony
    {2, 38, 108, 64}, // synth bass
    {3, 11, 70, 96},  // vibraphone arpeggio
    {4, 89, 64, 30},  // warm pad
    {5, 49, 72, 100}, // slow strings
    {6, 61, 84, 80},  // brass hits
    {9, 0, 112, 64},  // drums
};

// One bar's chord: a root in the bass octave and the scale around it.
constexpr int Progression[8] = {45, 41, 43, 40, 45, 48, 43, 40}; // A F G E A C G E
constexpr int MinorScale[7] = {0, 2, 3, 5, 7, 8, 10};

TSmfFile Song() {
    TDice dice(20240611);
    // Bars are added until the song holds NoteCount notes; the last bar is cut to fit.
    std::vector<TTrackBuilder> tracks;
    for (const TVoice& v : Voices) tracks.emplace_back(v.Channel, 0);
    int notes = 0;
    auto note = [&](size_t voice, uint32_t tick, uint32_t length, int pitch, int velocity) {
        if (notes >= NoteCount) return;
        tracks[voice].Note(tick, length, pitch, velocity, dice.Below(128));
        ++notes;
    };

    for (size_t v = 0; v < std::size(Voices); ++v) {
        TTrackBuilder& t = tracks[v];
        t.Meta(MakeTextEvent(0, smTrackName, v == 7 ? "Drums" : "Channel " + quillon::platform::FormatInt(Voices[v].Channel + 1)));
        // Bend range 12 through registered parameter 0, then the null parameter.
        t.Control(0, 101, 0);
        t.Control(0, 100, 0);
        t.Control(0, 6, 12);
        t.Control(0, 38, 0);
        t.Control(0, 101, 127);
        t.Control(0, 100, 127);
        t.Program(0, Voices[v].Program);
        t.Control(0, 7, Voices[v].Volume);
        t.Control(0, 10, Voices[v].Pan);
        t.Control(0, 91, 40 + static_cast<int>(v) * 6);
        t.Control(0, 93, static_cast<int>(v) * 9);
    }

    uint32_t bar = 0;
    for (; notes < NoteCount; ++bar) {
        const uint32_t start = bar * Bar;
        const int root = Progression[bar % 8] + (bar / 32 % 2 == 1 ? 2 : 0); // every fourth section a tone up
        auto scale = [root](int degree) {
            const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
            return root + 12 * octave + MinorScale[((degree % 7) + 7) % 7];
        };
        // Lead: a phrase of eighths and sixteenths on the scale, with vibrato bends on its
        // long notes.
        for (uint32_t tick = 0; tick < Bar;) {
            const uint32_t length = dice.Chance(30) ? Sixteenth : dice.Chance(70) ? 2 * Sixteenth : 4 * Sixteenth;
            if (!dice.Chance(15)) {
                note(0, start + tick, length - 4, scale(14 + dice.Below(9)), 80 + dice.Below(40));
                if (length == 4 * Sixteenth)
                    for (uint32_t i = 1; i <= 8; ++i)
                        tracks[0].Bend(start + tick + i * (length / 8), 8192 + (i % 2 == 0 ? 0 : (i % 4 == 1 ? 120 : -120)));
            }
            tick += length;
        }
        tracks[0].Bend(start + Bar - 1, 8192);
        // Harmony: thirds above the root on the beats.
        for (uint32_t beat = 0; beat < 4; ++beat)
            if (dice.Chance(70)) note(1, start + beat * Quarter, Quarter - 8, scale(9 + 2 * dice.Below(3)), 70 + dice.Below(30));
        // Bass: driving eighths with octave jumps, a slide up into every fourth bar.
        for (uint32_t i = 0; i < 8; ++i)
            note(2, start + i * 2 * Sixteenth, 2 * Sixteenth - 6, root - 12 + (i % 4 == 2 ? 12 : 0) + (i == 7 ? 7 : 0),
                 96 + dice.Below(24));
        if (bar % 4 == 3)
            for (uint32_t i = 0; i < 6; ++i) tracks[2].Bend(start + 3 * Quarter + i * 8, 8192 - 1365 + 273 * static_cast<int>(i));
        // Arpeggio: sixteenths over the chord, with the modulation wheel breathing.
        static const int arp[4] = {0, 2, 4, 7};
        for (uint32_t i = 0; i < 16; ++i)
            note(3, start + i * Sixteenth, Sixteenth - 2, scale(7 + arp[(i + bar) % 4]), 60 + dice.Below(30));
        tracks[3].Control(start, 1, static_cast<int>(bar * 13 % 100));
        // Pad: the chord held for the bar, its expression swelling.
        for (int tone : {0, 2, 4}) note(4, start, Bar - 6, scale(7 + tone), 60);
        tracks[4].Sweep(11, start, start + Bar - Quarter, Quarter, 50, 100);
        // Strings: one long note every two bars, pressure rising through it.
        if (bar % 2 == 0) {
            note(5, start, 2 * Bar - 12, scale(11 + dice.Below(3)), 70);
            for (uint32_t i = 0; i < 4; ++i) tracks[5].Pressure(start + i * Quarter * 2, 30 + static_cast<int>(i) * 20);
        }
        // Brass hits at the start of sections and on some off-beats.
        if (bar % SectionBars == 0 || dice.Chance(25))
            for (int tone : {0, 4, 7}) note(6, start + (bar % SectionBars == 0 ? 0 : 7 * Sixteenth * 2), Sixteenth * 3, scale(7) + tone, 110);
        // Drums: kick, snare, sixteenth hats, a crash every section and fills at its end.
        const bool fill = bar % SectionBars == SectionBars - 1;
        for (uint32_t i = 0; i < 16; ++i) {
            const uint32_t tick = start + i * Sixteenth;
            if (fill && i >= 12) {
                note(7, tick, Sixteenth, 50 - static_cast<int>(i - 12) * 3, 100 + static_cast<int>(i - 12) * 8);
                continue;
            }
            note(7, tick, Sixteenth / 2, i % 4 == 2 ? 46 : 42, i % 2 == 0 ? 80 : 55);
            if (i % 8 == 0 || (i == 10 && dice.Chance(50))) note(7, tick, Sixteenth, 36, 115);
            if (i % 8 == 4) note(7, tick, Sixteenth, 38, 105);
        }
        if (bar % SectionBars == 0) note(7, start, Quarter, 49, 110);
    }

    const uint32_t end = bar * Bar;
    TTrackBuilder conductor(0, end);
    conductor.Meta(MakeTextEvent(0, smTrackName, "Stage 3 - Crystal Caverns (loop)"));
    conductor.Meta(TSmfEvent::Meta(0, smTimeSignature, {4, 2, 24, 8}));
    conductor.Meta(TSmfEvent::SysEx(0, 0xF0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    conductor.Meta(MakeTextEvent(0, 0x06, "loopStart"));
    static const uint32_t tempos[4] = {400000, 375000, 352941, 428571}; // 150, 160, 170, 140 bpm
    for (uint32_t b = 0; b < bar; b += SectionBars)
        conductor.Meta(MakeTempoEvent(b * Bar, tempos[b / SectionBars % 4]));
    conductor.Meta(MakeTextEvent(end, 0x06, "loopEnd"));

    TSmfFile song;
    song.Format = 1;
    song.Division = Quarter;
    song.Tracks.push_back(conductor.Finish());
    for (TTrackBuilder& t : tracks) {
        TSmfTrack track = t.Finish();
        track.EndTick = end;
        song.Tracks.push_back(std::move(track));
    }
    return song;
}

} // namespace soundtrack

} // namespace

int main(int argc, char** argv) {
    quillon::platform::UseBinaryStandardStreams();
    std::vector<std::string> args = quillon::platform::CommandLineArgs(argc, argv);
    bool soundtrack = false;
    if (!args.empty() && args[0] == "--soundtrack") {
        soundtrack = true;
        args.erase(args.begin());
    }
    if (args.size() > 1 || (!args.empty() && args[0].starts_with("-"))) {
        std::fprintf(stderr, "usage: make-demo-song [--soundtrack] [OUT.mid]\n");
        return 2;
    }
    const std::string path = args.empty() ? "demo.mid" : args[0];
    const TSmfFile song = soundtrack ? soundtrack::Song() : demo::Song();
    if (const std::string error = WriteSmfFile(song, path); !error.empty()) {
        std::fprintf(stderr, "make-demo-song: %s\n", error.c_str());
        return 1;
    }
    uint32_t end = 0;
    size_t notes = 0;
    for (const TSmfTrack& t : song.Tracks) {
        end = std::max(end, t.EndTick);
        for (const TSmfEvent& e : t.Events) {
            end = std::max(end, e.Tick); // a track ends at its last event when that is later
            notes += e.Kind == TSmfEventKind::Channel && (e.Status & 0xF0) == 0x90;
        }
    }
    const TTempoMap tempo(song);
    using quillon::platform::FormatInt;
    const std::string summary = "wrote " + path + ": " + FormatInt(static_cast<int64_t>(song.Tracks.size())) +
                                " tracks, " + FormatInt(static_cast<int64_t>(notes)) + " notes, " +
                                quillon::platform::FormatFixed(tempo.MsAt(end) / 1000.0, 1) + " s\n";
    std::fputs(summary.c_str(), stdout);
    return 0;
}
