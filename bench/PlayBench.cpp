// Playing a 100,000-note file through the plugin without rendering: plugin calls per
// second and the host's share of each call. The goal is at least 1,000,000 calls per
// second; the "calls_per_s" counter of PlayHundredThousandNotes says where we are, and
// ns per call minus the engine's own cost (EngineBench) is the host's overhead.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <variant>

#include "host/Player.h"
#include "host/Session.h"

namespace {

using namespace quillon::host;

TSmfFile HundredThousandNotes() {
    TSmfFile song;
    song.Division = 480;
    TSmfTrack track;
    uint32_t tick = 0;
    for (int i = 0; i < 100000; ++i) {
        const uint8_t note = static_cast<uint8_t>(36 + (i * 7) % 48);
        const uint8_t channel = static_cast<uint8_t>(i % 3);
        track.Events.push_back(TSmfEvent::Channel(tick, 0x90 | channel, note, 100));
        if (i % 16 == 0) track.Events.push_back(TSmfEvent::Channel(tick, 0xB0 | channel, 1, (i / 16) & 127));
        if (i % 32 == 0) track.Events.push_back(TSmfEvent::Channel(tick, 0xE0 | channel, 0, (i / 32) & 127));
        track.Events.push_back(TSmfEvent::Channel(tick + 60, 0x80 | channel, note, 64));
        tick += 120;
    }
    track.EndTick = tick;
    song.Tracks.push_back(std::move(track));
    return song;
}

void PlayHundredThousandNotes(benchmark::State& state) {
    const TSmfFile song = HundredThousandNotes();
    auto opened = OpenSession(QUILLON_PLUGIN_PATH);
    TSession& s = std::get<TSession>(opened);
    s.Host->SetRecording(false);
    TPlayOptions options;
    options.Maps[1] = 1;
    uint64_t calls = 0;
    for (auto _ : state) {
        const TPlayResult r = PlaySmf(song, *s.Instance, *s.Host, options);
        calls += r.PluginCalls;
        benchmark::DoNotOptimize(r.Words.data());
    }
    state.counters["calls_per_s"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
    state.counters["ns_per_call"] = benchmark::Counter(
        static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlayHundredThousandNotes)->Unit(benchmark::kMillisecond);

} // namespace
