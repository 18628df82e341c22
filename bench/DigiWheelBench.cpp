// One digit wheel repainted through the paint machinery on the headless backend, as the
// editor has it (40 x 25 design pixels, simple frame, hollow arrows, P_DigitWheel), at 96 and
// at 192 PPI: at rest, with its hover effect fully risen (arrows turned and parted), and
// showing no value (the three dots). Each iteration marks the wheel and runs the paint pass;
// "pixels" is the painted area per repaint.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/headless/HeadlessBackend.h"
#include "platform/system/EventLoop.h"
#include "platform/system/MainLoop.h"
#include "platform/window/Application.h"
#include "platform/window/Form.h"
#include "platform/window/WindowManager.h"
#include "toolkit/bases/QuickCustomControl.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/controls/digits/VectorDigiWheel.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/text/FontPresets.h"
#include "toolkit/runtime/DispMetrics.h"

namespace {

using namespace quillon::platform;
using namespace quillon::toolkit::controls;
namespace gfx = quillon::toolkit::gfx;

class TBenchRoot : public gfx::TQuickCustomControl {
public:
    explicit TBenchRoot(TComponent* owner) : TQuickCustomControl(owner) {
        SetControlStyle(ControlStyle() | csAcceptsControls);
    }
    void Paint() override { QuickCanvas().TargetDIB()->FillRect({0, 0, Width(), Height()}, OpaquePixel(Color())); }
};

enum TLook { lkRest, lkHover, lkNull };

struct TScene {
    TVirtualClock Clock;
    TEventLoop Loop{Clock};
    gfx::TDispMetrics Metrics;
    std::unique_ptr<TForm> Form;
    TVectorDigiWheel* Wheel = nullptr;

    TScene(int32_t ppi, TLook look) {
        SetMainLoop(&Loop);
        Headless().Reset();
        Application().SetHintTracking(false);
        gfx::SetUpFonts({"", QUILLON_SHARED_DATA_BUILD_DIR, {}});
        Metrics.SetPPI(ppi, ppi);
        Form = std::make_unique<TForm>();
        Form->SetBounds(0, 0, 80, 48);
        auto* root = new TBenchRoot(Form.get());
        root->SetBounds(0, 0, 80, 48);
        root->SetColor(TColor{0x2A2622});
        root->SetParent(Form.get());
        root->SetPaintRoot(true);
        if (ppi != 96) gfx::SetMetrics(*root, Metrics);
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
        Wheel->SetParent(root);
        if (ppi != 96) Form->ScaleBy(ppi, 96);
        Form->Show();
        if (look == lkHover) Wheel->SetHover(true);
        Loop.AdvanceTo(Clock.NowMs() + 1000);
        Loop.ProcessMessages();
        WindowManager().ResetStats();
    }
    ~TScene() {
        Form.reset();
        gfx::TearDownFonts();
        Application().SetHintTracking(true);
        Headless().Reset();
        SetMainLoop(nullptr);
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
