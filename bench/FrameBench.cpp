// One repaint of a vector frame into a control-sized bitmap at 96 and 192 PPI: a sober push
// button of 72 x 24 design pixels with a double border, a combo of 120 x 22 while its menu is
// open (gradient border), a 40 x 25 digit wheel glowing under the pointer, and a pad of
// 48 x 48 flashing. The bitmap and its renderer are made before the loop, as a control's
// canvas is; "allocs" counts the heap allocations of one repaint (the budget is none).
#include <benchmark/benchmark.h>

#include "BenchAllocations.h"
#include "toolkit/controls/frames/BtnFramePainter.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/runtime/DispMetrics.h"

namespace {

using namespace quillon::toolkit::controls;
using quillon::platform::TColor;

TBtnFrameDesc Frame(int64_t which) {
    TBtnFrameDesc d;
    d.Color = TColor{3880753};
    d.BackColor = TColor{0x2A2622};
    switch (which) {
    case 0:
        d.Rect = {0, 0, 72, 24};
        d.Corners = AllCorners(BC_Rounded_Medium);
        d.Style = FS_Sober;
        d.BorderStyleEx = bsxDouble | bsxOpaque;
        break;
    case 1:
        d.Rect = {0, 0, 120, 22};
        d.Corners = AllCorners(BC_Rounded_Rel_Light);
        d.Style = FS_SoberCombo;
        d.Level = 1;
        d.BorderStyleEx = bsxSingle | bsxGradient;
        break;
    case 2:
        d.Rect = {0, 0, 40, 25};
        d.Corners = AllCorners(BC_Cushion_Light_H);
        d.Style = FS_DigiWheel;
        d.Glow = 0.6f;
        d.BorderStyleEx = bsxSingle | bsxOpaque | bsxMiter;
        break;
    default:
        d.Rect = {0, 0, 48, 48};
        d.Corners = AllCorners(BC_Pad_Medium);
        d.Style = FS_Pad;
        d.ExtraColor = TColor{0x2F7FE8};
        d.Level = 0.5f;
        d.Flash = 0.4f;
        d.BorderStyleEx = bsxSingle | bsxOpaque;
        break;
    }
    return d;
}

void BM_FrameRepaint(benchmark::State& state) {
    quillon::toolkit::gfx::TDispMetrics metrics;
    const int32_t ppi = int32_t(state.range(1));
    metrics.SetPPI(ppi, ppi);
    const float s = metrics.Scale;
    TBtnFrameDesc d = Frame(state.range(0));
    d.Rect = {0, 0, d.Rect.Right * s, d.Rect.Bottom * s};
    d.Metrics = &metrics;
    quillon::toolkit::gfx::TDIB dib =
        quillon::toolkit::gfx::TDIB::CreateSized(int32_t(d.Rect.Right), int32_t(d.Rect.Bottom));
    TBtnFrameDesc first = d;
    DrawBtnFrame(first, dib); // the renderer's storage grows to the frame once
    const uint64_t before = quillon::bench::AllocationsOnThisThread();
    for (auto _ : state) {
        TBtnFrameDesc again = d;
        DrawBtnFrame(again, dib);
        benchmark::DoNotOptimize(again.Rect);
        benchmark::ClobberMemory();
    }
    state.counters["allocs"] = benchmark::Counter(double(quillon::bench::AllocationsOnThisThread() - before),
                                                  benchmark::Counter::kAvgIterations);
    static const char* const Names[] = {"sober 72x24", "combo 120x22 open", "digit wheel 40x25", "pad 48x48"};
    state.SetLabel(Names[state.range(0)]);
}
BENCHMARK(BM_FrameRepaint)->ArgsProduct({{0, 1, 2, 3}, {96, 192}})->Unit(benchmark::kMicrosecond);

} // namespace
