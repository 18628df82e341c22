// The vector knob's repaint, the editor's 70 x 70 knob (InterFill rail, five-dent gear with
// the smooth glossy texture, soft-bump cap, dot) at 96 and 192 PPI:
//   - one knob painted into its bitmap, at rest and mid-hover (effect level 0.5, dents half
//     open), as the control's Paint does it (the look and the scene gathered, the six steps);
//   - one glide frame of the editor's nine knobs: each knob's display position moves and the
//     paint pass repaints the nine through their paint root on the headless screen.
// The budget: a knob repaint at most 50 us at 96 PPI and 150 us at 192, allocating nothing.
// Counters per iteration: "allocs", the heap allocations made on the benchmark's thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchAllocations.h"
#include "editor/KnobSlot.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/EventLoop.h"
#include "platform/system/MainLoop.h"
#include "platform/window/Application.h"
#include "platform/window/Form.h"
#include "toolkit/bases/GfxModule.h"
#include "toolkit/bases/QuickCustomControl.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/controls/knob/KnobPainter.h"
#include "toolkit/controls/knob/VectorWheel.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/runtime/DispMetrics.h"

namespace {

using namespace quillon;
using namespace quillon::platform;
using namespace quillon::toolkit::controls;
using quillon::toolkit::gfx::TDIB;

class TBenchPanel : public quillon::toolkit::gfx::TQuickCustomControl {
public:
    explicit TBenchPanel(TComponent* owner) : TQuickCustomControl(owner) {
        SetControlStyle(ControlStyle() | csAcceptsControls);
    }
    void Paint() override {
        QuickCanvas().TargetDIB()->FillRect({0, 0, Width(), Height()}, 0xFF3D3835);
    }
};

struct TToolkit {
    TVirtualClock Clock;
    TEventLoop Loop{Clock};
    TToolkit() {
        SetMainLoop(&Loop);
        Headless().Reset();
        Application().SetHintTracking(false);
        toolkit::gfx::StartGfx();
    }
    ~TToolkit() {
        toolkit::gfx::StopGfx();
        Application().SetHintTracking(true);
        Headless().Reset();
        SetMainLoop(nullptr);
    }
};

// One knob: args (PPI, effect level in percent).
void BM_KnobRepaint(benchmark::State& state) {
    TToolkit toolkit;
    const int32_t scale = int32_t(state.range(0)) / 96;
    TVectorWheel knob;
    editor::SetUpSlotKnob(knob);
    knob.SetBounds(0, 0, 70 * scale, 70 * scale);
    knob.SetValue(80);
    knob.SetDisplayPos(80 / 127.0);
    toolkit::gfx::TDispMetrics metrics;
    metrics.SetPPI(int32_t(state.range(0)), int32_t(state.range(0)));
    TKnobScene scene = knob.Scene();
    scene.U = metrics.LineWidthF;
    scene.HalfLine = metrics.HalfLineScale;
    scene.Effect = float(state.range(1)) / 100;
    TDIB dib = TDIB::CreateSized(knob.Width(), knob.Height());
    PaintKnob(dib, knob.Look(), scene); // the renderer grows its storage once
    const uint64_t before = bench::AllocationsOnThisThread();
    for (auto _ : state) {
        dib.FillRect({0, 0, dib.Width(), dib.Height()}, 0xFF3D3835);
        PaintKnob(dib, knob.Look(), scene);
        benchmark::DoNotOptimize(dib.Bits());
    }
    state.counters["allocs"] = benchmark::Counter(double(bench::AllocationsOnThisThread() - before) / double(state.iterations()));
}
BENCHMARK(BM_KnobRepaint)->ArgNames({"ppi", "effect%"})->Args({96, 0})->Args({96, 50})->Args({192, 0})->Args({192, 50});

// One glide frame of nine knobs on the editor's panel: args (PPI).
void BM_KnobGlideFrameOfNine(benchmark::State& state) {
    TToolkit toolkit;
    const int32_t scale = int32_t(state.range(0)) / 96;
    toolkit::gfx::TDispMetrics metrics;
    metrics.SetPPI(int32_t(state.range(0)), int32_t(state.range(0)));
    auto form = std::make_unique<TForm>();
    form->SetBounds(0, 0, 558, 389);
    auto* root = new TBenchPanel(form.get());
    root->SetBounds(0, 0, 558, 389);
    root->SetParent(form.get());
    root->SetPaintRoot(true);
    toolkit::gfx::SetMetrics(*root, metrics);
    std::vector<TVectorWheel*> knobs;
    for (int32_t k = 0; k < 9; ++k) {
        auto* knob = new TVectorWheel(form.get());
        editor::SetUpSlotKnob(*knob);
        knob->SetBounds(83 + 152 * (k % 3), 51 + 84 * (k / 3), 70, 70);
        knob->SetParent(root);
        knobs.push_back(knob);
    }
    if (scale != 1) form->ScaleBy(scale, 1);
    form->Show();
    toolkit.Loop.ProcessMessages();
    double pos = 0;
    for (TVectorWheel* knob : knobs) knob->SetDisplayPos(pos += 0.1);
    toolkit.Loop.ProcessMessages();
    const uint64_t before = bench::AllocationsOnThisThread();
    int64_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t k = 0; k < knobs.size(); ++k) knobs[k]->SetDisplayPos(double((frame + int64_t(k) * 7) % 128) / 127.0);
        toolkit.Loop.ProcessMessages();
    }
    state.counters["allocs"] = benchmark::Counter(double(bench::AllocationsOnThisThread() - before) / double(state.iterations()));
    form.reset();
}
BENCHMARK(BM_KnobGlideFrameOfNine)->ArgName("ppi")->Arg(96)->Arg(192);

} // namespace
