// Presenting on an X server: the changed rectangles of a 640 x 400 surface reach the window
// through MIT-SHM or through XPutImage, the whole surface and one 48 x 48 knob's rectangle,
// each until the server has handled it (a round trip after every present). The backend is
// used directly, beside the headless one the other benchmarks run on. Needs a display: run
// the program under xvfb-run (or a desktop); without DISPLAY the cases say so and skip.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/x11/X11Backend.h"

namespace {

using namespace quillon::platform;

void PresentOnX11(benchmark::State& state, TX11PresentPath path, TRect changed) {
    static TX11OpenResult opened = TX11Backend::Open();
    if (!opened.Backend) {
        state.SkipWithError(opened.Error.c_str());
        return;
    }
    TX11Backend& x11 = *opened.Backend;
    if (path == TX11PresentPath::Shm && !x11.ShmAvailable()) {
        state.SkipWithError("the X server offers no MIT-SHM");
        return;
    }
    x11.SetPresentPath(path);
    TSurfaceParams params;
    params.Bounds = TRect::FromSize(20, 20, 640, 400);
    params.NoActivate = true;
    const TSurfaceId surface = x11.CreateSurface(params);
    x11.ShowSurface(surface, true);
    TPixelImage pixels(640, 400);
    for (int32_t y = 0; y < 400; ++y)
        for (int32_t x = 0; x < 640; ++x) pixels.Buffer().Row(y)[x] = 0xFF000000u | uint32_t(x * 0x10101 + y);
    const TRegion region(changed);
    x11.Present(surface, pixels.Buffer(), region);
    x11.Sync();
    for (auto _ : state) {
        x11.Present(surface, pixels.Buffer(), region);
        x11.Sync();
    }
    state.SetItemsProcessed(state.iterations() * changed.Width() * changed.Height());
    x11.DestroySurface(surface);
    x11.Sync();
}

const TRect Whole{0, 0, 640, 400};
const TRect Knob = TRect::FromSize(300, 180, 48, 48);

void BM_X11PresentShmWhole(benchmark::State& state) { PresentOnX11(state, TX11PresentPath::Shm, Whole); }
void BM_X11PresentPutImageWhole(benchmark::State& state) { PresentOnX11(state, TX11PresentPath::PutImage, Whole); }
void BM_X11PresentShmKnob(benchmark::State& state) { PresentOnX11(state, TX11PresentPath::Shm, Knob); }
void BM_X11PresentPutImageKnob(benchmark::State& state) { PresentOnX11(state, TX11PresentPath::PutImage, Knob); }

BENCHMARK(BM_X11PresentShmWhole);
BENCHMARK(BM_X11PresentPutImageWhole);
BENCHMARK(BM_X11PresentShmKnob);
BENCHMARK(BM_X11PresentPutImageKnob);

} // namespace
