// The text edit's cost of typing: one character typed at the end of "Filter cutoff" in a
// 150 px single-line edit with the focus, to the repainted field presented (the character
// goes in, the text is laid out again, the caret's place and the scroll follow, the field
// repaints in the next paint pass). Backspace then takes the character out again, untimed.
// The goal: at most 200 us at 96 PPI.
// Counters per iteration: "allocs", the heap allocations made on the benchmark's thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchAllocations.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/EventLoop.h"
#include "platform/system/MainLoop.h"
#include "platform/window/Application.h"
#include "platform/window/Form.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowManager.h"
#include "toolkit/bases/GfxModule.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/gfx/text/FontPresets.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/windows/edits/QuickEdit.h"

namespace {

using namespace quillon;
using namespace quillon::platform;
using namespace quillon::toolkit::windows;
namespace gfx = quillon::toolkit::gfx;

void BM_EditTypeCharacter(benchmark::State& state) {
    TVirtualClock clock;
    TEventLoop loop{clock};
    SetMainLoop(&loop);
    Headless().Reset();
    const int32_t ppi = int32_t(state.range(0)), scale = ppi / 96;
    Headless().SetScreen(1920 * scale, 1080 * scale, ppi);
    Application().SetHintTracking(false);
    gfx::StartGfx();
    gfx::SetUpFonts({"", QUILLON_SHARED_DATA_BUILD_DIR, {}});
    gfx::TDispMetrics metrics;
    metrics.SetPPI(ppi, ppi);
    {
        auto form = std::make_unique<TForm>();
        form->SetBounds(0, 0, 300 * scale, 100 * scale);
        auto* edit = new TQuickEdit(form.get());
        edit->SetBounds(10 * scale, 10 * scale, 150 * scale, 22 * scale);
        edit->SetParent(form.get());
        gfx::SetMetrics(*edit, metrics);
        edit->QuickFont().SetName("P_Normal");
        edit->QuickFont().SetHeight(float(11 * scale));
        edit->SetText(u"Filter cutoff");
        form->Show();
        loop.ProcessMessages();
        edit->SetFocus();
        edit->Select(13, 13);
        loop.ProcessMessages();
        const uint64_t before = bench::AllocationsOnThisThread();
        WindowManager().ResetStats();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            Headless().TypeText(u"s");
            loop.ProcessMessages();
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            Headless().PressKey(VK_BACK);
            Headless().ReleaseKey(VK_BACK);
            loop.ProcessMessages();
        }
        // Each iteration paints twice: the typed character and the Backspace.
        state.counters["painted_px"] = benchmark::Counter(double(WindowManager().Stats().PaintedPixels) / double(2 * state.iterations()));
        state.counters["allocs"] =
            benchmark::Counter(double(bench::AllocationsOnThisThread() - before) / double(state.iterations()));
        if (edit->Text() != u"Filter cutoff") state.SkipWithError("the edit did not type");
    }
    gfx::TearDownFonts();
    gfx::StopGfx();
    Application().SetHintTracking(true);
    Headless().Reset();
    SetMainLoop(nullptr);
}
BENCHMARK(BM_EditTypeCharacter)->ArgName("ppi")->Arg(96)->Arg(192)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
