// One glide frame of a scroll bar on the headless backend, as a popup menu has its bar (300 x
// 17 design pixels, smoothing 350 ms, its own knob body on a transparent button style), at 96
// and at 192 PPI: each iteration gives the bar a new target far away (so the glide never
// settles), lets one animation frame of virtual time pass and runs the paint pass. "pixels" is
// the painted area per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/headless/HeadlessBackend.h"
#include "platform/system/EventLoop.h"
#include "platform/system/MainLoop.h"
#include "platform/window/Application.h"
#include "platform/window/Form.h"
#include "platform/window/WindowManager.h"
#include "toolkit/bases/GfxModule.h"
#include "toolkit/bases/QuickCustomControl.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/controls/scrollers/NumBar.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/text/FontPresets.h"
#include "toolkit/runtime/Animation.h"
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

struct TScene {
    TVirtualClock Clock;
    TEventLoop Loop{Clock};
    gfx::TDispMetrics Metrics;
    std::unique_ptr<TForm> Form;
    TNumBar* Bar = nullptr;

    explicit TScene(int32_t ppi) {
        SetMainLoop(&Loop);
        // The toolkit's start: the animation globals and the frame clock on this loop.
        gfx::StartGfx();
        Headless().Reset();
        Application().SetHintTracking(false);
        gfx::SetUpFonts({"", QUILLON_SHARED_DATA_BUILD_DIR, {}});
        Metrics.SetPPI(ppi, ppi);
        Form = std::make_unique<TForm>();
        Form->SetBounds(0, 0, 320, 40);
        auto* root = new TBenchRoot(Form.get());
        root->SetBounds(0, 0, 320, 40);
        root->SetColor(TColor{0x2A2622});
        root->SetParent(Form.get());
        root->SetPaintRoot(true);
        if (ppi != 96) gfx::SetMetrics(*root, Metrics);
        Bar = new TNumBar(Form.get());
        Bar->SetBounds(10, 10, 300, 17);
        Bar->SetOptions(nbElastic | nbAutoElastic | nbSlideKnob | nbPaint_Arrows | nbPaint_Handle);
        Bar->SetStyle(ssSimpleOpaque);
        Bar->SetBtnStyle(FS_VectorTransparent);
        Bar->SetColor(TColor{0x4A4440});
        Bar->SetSmoothingTime(350);
        Bar->SetInertiaTime(1500);
        Bar->SetRange(0, 2000, 0);
        Bar->SetParent(root);
        if (ppi != 96) Form->ScaleBy(ppi, 96);
        Form->Show();
        Loop.AdvanceTo(Clock.NowMs() + 1000);
        Loop.ProcessMessages();
        WindowManager().ResetStats();
    }
    ~TScene() {
        Form.reset();
        gfx::TearDownFonts();
        gfx::StopGfx();
        Application().SetHintTracking(true);
        Headless().Reset();
        SetMainLoop(nullptr);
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
