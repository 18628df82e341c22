// Voices through the plugin's operation table: many held notes, then their ends. A host
// holding thousands of voices (a file of held notes, a sustained pad on every key) frees
// each in constant time, so the time per free does not grow with the number held; compare
// the "ns_per_free" counters of the three sizes.
//
//   FreeHeldVoices/N    N voices started and held (outside the timing), then released
//                       and freed in the order they started (timed)
//   FreeNewestVoices/N  the same, freed newest first
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <variant>
#include <vector>

#include "host/HostObject.h"
#include "host/PluginInstance.h"
#include "host/PluginLibrary.h"

namespace {

using namespace quillon;

struct TVoiceFixture {
    std::unique_ptr<host::TPluginLibrary> Library;
    std::unique_ptr<host::THost> Host;
    std::unique_ptr<host::TPluginInstance> Plug;

    TVoiceFixture() {
        auto opened = host::TPluginLibrary::Open(QUILLON_PLUGIN_PATH);
        Library = std::move(std::get<std::unique_ptr<host::TPluginLibrary>>(opened));
        Host = std::make_unique<host::THost>(std::filesystem::path(QUILLON_PLUGIN_PATH).parent_path());
        Plug = host::TPluginInstance::Create(*Library, *Host, 1);
        Host->SetRecording(false);
    }
    ~TVoiceFixture() {
        Plug.reset();
        Host.reset();
    }
};

enum class TFreeOrder { Oldest, Newest };

void FreeVoices(benchmark::State& state, TFreeOrder order) {
    TVoiceFixture f;
    host::TPluginInstance& plug = *f.Plug;
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<void*> handles(count);
    uint64_t frees = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < count; ++i)
            handles[i] = plug.StartVoice(static_cast<float>(static_cast<int>(i % 128) * 100 - 6000), static_cast<int64_t>(i));
        if (order == TFreeOrder::Newest) std::reverse(handles.begin(), handles.end());
        state.ResumeTiming();
        for (void* handle : handles) {
            plug.ReleaseVoice(handle);
            plug.FreeVoice(handle);
        }
        frees += count;
    }
    state.counters["ns_per_free"] =
        benchmark::Counter(static_cast<double>(frees), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FreeHeldVoices(benchmark::State& state) { FreeVoices(state, TFreeOrder::Oldest); }
BENCHMARK(FreeHeldVoices)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

void FreeNewestVoices(benchmark::State& state) { FreeVoices(state, TFreeOrder::Newest); }
BENCHMARK(FreeNewestVoices)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

} // namespace
