// Playing a 100,000-note file through the plugin without rendering: plugin calls per
// second and the host's share of each call. The goal is at least 1,000,000 calls per
// second; the "calls_per_s" counter says where we are, and ns per call minus the engine's
// own cost (EngineBench) is the host's overhead.
//
//   PlayHundredThousandNotes          the file on 3 channels through one instance
//   PlayOneInstanceSixteenChannels    the file spread over 16 channels through one instance
//                                     (a --state play: CC 1 mapped to parameter 1)
//   PlayPerChannelSixteenChannels     the same file through 16 instances, one per channel,
//                                     as quillon-host plays it by default: CC 1 reaches a
//                                     knob of each channel's instance
// The last two compare the per-channel play with the single-instance figure on the same
// file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <variant>
#include <vector>

#include "host/ChannelParts.h"
#include "host/Player.h"
#include "host/Session.h"

namespace {

using namespace quillon::host;

TSmfFile HundredThousandNotes(int channels) {
    TSmfFile song;
    song.Division = 480;
    TSmfTrack track;
    uint32_t tick = 0;
    for (int i = 0; i < 100000; ++i) {
        const uint8_t note = static_cast<uint8_t>(36 + (i * 7) % 48);
        const uint8_t channel = static_cast<uint8_t>(i % channels);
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

void Report(benchmark::State& state, uint64_t calls) {
    state.counters["calls_per_s"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
    state.counters["ns_per_call"] = benchmark::Counter(
        static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PlayOneInstance(benchmark::State& state, int channels) {
    const TSmfFile song = HundredThousandNotes(channels);
    auto opened = OpenSession(QUILLON_PLUGIN_PATH);
    TSession& s = std::get<TSession>(opened);
    s.Host->SetRecording(false);
    std::vector<TPlayPart> parts = {{s.Instance.get(), {}, 0xFFFF, {{1, 1}}}};
    uint64_t calls = 0;
    for (auto _ : state) {
        const TPlayResult r = PlaySmf(song, parts, *s.Host, {});
        calls += r.PluginCalls;
        benchmark::DoNotOptimize(r.Words.data());
    }
    Report(state, calls);
}

void PlayHundredThousandNotes(benchmark::State& state) { PlayOneInstance(state, 3); }
BENCHMARK(PlayHundredThousandNotes)->Unit(benchmark::kMillisecond);

void PlayOneInstanceSixteenChannels(benchmark::State& state) { PlayOneInstance(state, 16); }
BENCHMARK(PlayOneInstanceSixteenChannels)->Unit(benchmark::kMillisecond);

void PlayPerChannelSixteenChannels(benchmark::State& state) {
    const TSmfFile song = HundredThousandNotes(16);
    auto opened = OpenSession(QUILLON_PLUGIN_PATH);
    TSession& s = std::get<TSession>(opened);
    s.Host->SetRecording(false);
    s.Instance.reset();
    std::vector<std::unique_ptr<TPluginInstance>> instances;
    std::vector<TPlayPart> parts;
    for (const TChannelPart& p : PlanChannelParts(song, 0)) {
        instances.push_back(TPluginInstance::Create(*s.Plugin, *s.Host, p.Channel + 1));
        parts.push_back({instances.back().get(), quillon::model::SaveStateChunk(p.State),
                         static_cast<uint16_t>(1u << p.Channel), p.Automation});
    }
    uint64_t calls = 0;
    for (auto _ : state) {
        const TPlayResult r = PlaySmf(song, parts, *s.Host, {});
        calls += r.PluginCalls;
        benchmark::DoNotOptimize(r.Words.data());
    }
    Report(state, calls);
    state.counters["instances"] = static_cast<double>(parts.size());
}
BENCHMARK(PlayPerChannelSixteenChannels)->Unit(benchmark::kMillisecond);

} // namespace
