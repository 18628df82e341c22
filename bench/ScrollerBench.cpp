// One glide frame of a scroll bar on the headless backend, as a popup menu has its bar (300 x
// 17 design pixels, smoothing 350 ms, its own knob body on a transparent button style), at 96
// and at 192 PPI: each iteration gives the bar a new target far away (so the glide never
// settles), lets one animation frame of virtual time pass and runs the paint pass. "pixels" is
// the painted area per frame.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "platform/window/WindowManager.h"
#include "toolkit/controls/scrollers/NumBar.h"
#include "toolkit/runtime/Animation.h"

namespace {

using namespace quillon::platform;
using namespace quillon::toolkit::controls;
namespace gfx = quillon::toolkit::gfx;
using quillon::bench::TBenchScene;

// A 300 px menu-style bar on its panel.
struct TScene : TBenchScene {
    TNumBar* Bar = nullptr;

    explicit TScene(int32_t ppi) : TBenchScene(ppi, 320, 40) {
        Bar = new TNumBar(Form.get());
        Bar->SetBounds(10, 10, 300, 17);
        Bar->SetOptions(nbElastic | nbAutoElastic | nbSlideKnob | nbPaint_Arrows | nbPaint_Handle);
        Bar->SetStyle(ssSimpleOpaque);
        Bar->SetBtnStyle(FS_VectorTransparent);
        Bar->SetColor(TColor{0x4A4440});
        Bar->SetSmoothingTime(350);
        Bar->SetInertiaTime(1500);
        Bar->SetRange(0, 2000, 0);
        Bar->SetParent(Root);
        Show();
    }
};

void BM_ScrollerGlideFrame(benchmark::State& state) {
    TScene scene(int32_t(state.range(0)));
    int64_t frames = 0;
    for (auto _ : state) {
        if (frames++ % 8 == 0)
            scene.Bar->MoveTo(scene.Bar->Position() > 1000 ? 0 : 2000, 0, TScrollNotify::Yes, TScrollGlide::Yes);
        scene.Loop.AdvanceTo(scene.Clock.NowMs() + gfx::AnimInterval());
        scene.Loop.ProcessMessages();
    }
    state.counters["pixels"] =
        benchmark::Counter(double(WindowManager().Stats().PaintedPixels) / double(state.iterations()));
}
BENCHMARK(BM_ScrollerGlideFrame)->ArgName("ppi")->Arg(96)->Arg(192);

} // namespace
