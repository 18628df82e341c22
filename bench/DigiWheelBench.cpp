// One digit wheel repainted through the paint machinery on the headless backend, as the
// editor has it (40 x 25 design pixels, simple frame, hollow arrows, P_DigitWheel), at 96 and
// at 192 PPI: at rest, with its hover effect fully risen (arrows turned and parted), and
// showing no value (the three dots). Each iteration marks the wheel and runs the paint pass;
// "pixels" is the painted area per repaint.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "platform/window/WindowManager.h"
#include "toolkit/controls/digits/VectorDigiWheel.h"
#include "toolkit/gfx/text/QuickFont.h"

namespace {

using namespace quillon::platform;
using namespace quillon::toolkit::controls;
using quillon::bench::TBenchScene;

enum TLook { lkRest, lkHover, lkNull };

// The editor's digit wheel, 40 x 25, alone on its panel.
struct TScene : TBenchScene {
    TVectorDigiWheel* Wheel = nullptr;

    TScene(int32_t ppi, TLook look) : TBenchScene(ppi, 80, 48) {
        Wheel = new TVectorDigiWheel(Form.get());
        Wheel->SetBounds(8, 8, 40, 25);
        Wheel->SetOptions(wwSmoothing | wwIncMode);
        Wheel->SetStyle(VDWS_Simple);
        Wheel->SetArrowStyle(VDWA_Hollow);
        Wheel->SetBorderStyleEx(bsxSingle | bsxOpaque | bsxMiter);
        Wheel->SetAllCorners(BC_Cushion_Light_H);
        Wheel->SetFXWhen(FX_OnOver);
        Wheel->SetColor(TColor{4406386});
        Wheel->QuickFont().SetName("P_DigitWheel");
        Wheel->QuickFont().SetColor(11201279);
        Wheel->SetMin(-1);
        Wheel->SetMax(255);
        Wheel->SetValue(look == lkNull ? -1 : 128);
        Wheel->SetParent(Root);
        if (look == lkHover) Wheel->SetHover(true);
        Show();
    }
};

void BM_DigitWheelRepaint(benchmark::State& state) {
    TScene scene(int32_t(state.range(0)), TLook(state.range(1)));
    for (auto _ : state) {
        scene.Wheel->Invalidate();
        scene.Loop.ProcessMessages();
    }
    state.counters["pixels"] =
        benchmark::Counter(double(WindowManager().Stats().PaintedPixels) / double(state.iterations()));
}
BENCHMARK(BM_DigitWheelRepaint)
    ->ArgNames({"ppi", "look"})
    ->Args({96, lkRest})
    ->Args({192, lkRest})
    ->Args({96, lkHover})
    ->Args({192, lkHover})
    ->Args({96, lkNull})
    ->Args({192, lkNull});

} // namespace
