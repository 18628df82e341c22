// The cost of a MIDI word through the whole path: host -> operation table -> engine ->
// host's SendMidiMessage, against a bare loop that builds the same words. The goal is at
// most 100 ns per word; compare the "ns_per_word" counters of the ABI runs with the bare
// loop's.
#include <benchmark/benchmark.h>

#include <memory>
#include <variant>
#include <vector>

#include "model/StateChunk.h"
#include "host/HostObject.h"
#include "host/PluginInstance.h"
#include "host/PluginLibrary.h"

namespace {

using namespace quillon;

struct TFixture {
    std::unique_ptr<host::TPluginLibrary> Library;
    std::unique_ptr<host::THost> Host;
    std::unique_ptr<host::TPluginInstance> Plug;
    int64_t Words = 0;

    TFixture() {
        auto opened = host::TPluginLibrary::Open(QUILLON_PLUGIN_PATH);
        Library = std::move(std::get<std::unique_ptr<host::TPluginLibrary>>(opened));
        Host = std::make_unique<host::THost>(std::filesystem::path(QUILLON_PLUGIN_PATH).parent_path());
        Plug = host::TPluginInstance::Create(*Library, *Host, 1);
        // Controller 0: an active 14-bit non-registered parameter (four words a value).
        model::TStateRecord s;
        s.Ctrls[0].Number = 300;
        s.Ctrls[0].CtrlType = model::ctNonRegistered;
        s.Ctrls[0].Max = 16383;
        Plug->LoadState(model::SaveStateChunk(s));
        Host->SetRecording(false);
        Host->OnEvent = [this](const host::THostEvent& e) { Words += e.Kind == host::THostEventKind::Midi; };
    }
    ~TFixture() {
        Plug.reset();
        Host.reset();
    }
};

void ReportWords(benchmark::State& state, int64_t words) {
    state.counters["words"] = benchmark::Counter(static_cast<double>(words));
    state.counters["ns_per_word"] = benchmark::Counter(
        static_cast<double>(words), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ProcessParameterNrpn14(benchmark::State& state) {
    TFixture f;
    QPlugInstance* raw = f.Plug->Raw();
    int32_t v = 0;
    for (auto _ : state) {
        raw->Vtbl->ProcessParameter(raw, 1, v, QPP_Set);
        v = (v + 1) & 16383;
    }
    ReportWords(state, f.Words);
}
BENCHMARK(ProcessParameterNrpn14);

void VoiceCycle(benchmark::State& state) {
    TFixture f;
    QPlugInstance* raw = f.Plug->Raw();
    QVoiceParams params{};
    int64_t tag = 0;
    for (auto _ : state) {
        params.PitchCents = static_cast<float>((tag % 48) * 100 - 2400);
        void* voice = raw->Vtbl->StartVoice(raw, &params, tag);
        raw->Vtbl->ReleaseVoice(raw, voice);
        raw->Vtbl->FreeVoice(raw, voice);
        ++tag;
    }
    ReportWords(state, f.Words);
}
BENCHMARK(VoiceCycle);

// The same four words built and handed to a sink that the compiler cannot remove.
void BareNrpnWords(benchmark::State& state) {
    int64_t words = 0;
    int32_t v = 0;
    std::vector<int32_t> sink(4);
    for (auto _ : state) {
        const int32_t n = 300;
        sink[0] = 0xB0 | (99 << 8) | ((n / 128) << 16);
        sink[1] = 0xB0 | (98 << 8) | ((n % 128) << 16);
        sink[2] = 0xB0 | (6 << 8) | ((v / 128) << 16);
        sink[3] = 0xB0 | (38 << 8) | ((v % 128) << 16);
        benchmark::DoNotOptimize(sink.data());
        benchmark::ClobberMemory();
        words += 4;
        v = (v + 1) & 16383;
    }
    ReportWords(state, words);
}
BENCHMARK(BareNrpnWords);

} // namespace
