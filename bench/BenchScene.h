// A toolkit scene for the control benchmarks: a virtual clock and loop, the headless screen,
// the build's fonts and the toolkit's start, and a form holding a paint-root panel in the
// given colour at 96 PPI design size, with the panel's metrics at the PPI asked for. A bench
// puts its control on Root, then calls Show (the form is scaled to the PPI as a form file is
// loaded), which lets a second go by so every glide and fade rests, and clears the paint counts.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/headless/HeadlessBackend.h"
#include "platform/system/EventLoop.h"
#include "platform/system/MainLoop.h"
#include "platform/window/Application.h"
#include "platform/window/Form.h"
#include "platform/window/PixelBuffer.h"
#include "platform/window/WindowManager.h"
#include "toolkit/bases/GfxModule.h"
#include "toolkit/bases/QuickCustomControl.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/text/FontPresets.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::bench {

// The panel the controls sit on: a plain fill in its colour.
class TBenchRoot : public toolkit::gfx::TQuickCustomControl {
public:
    explicit TBenchRoot(platform::TComponent* owner) : TQuickCustomControl(owner) {
        SetControlStyle(ControlStyle() | platform::csAcceptsControls);
    }
    void Paint() override {
        QuickCanvas().TargetDIB()->FillRect({0, 0, Width(), Height()}, platform::OpaquePixel(Color()));
    }
};

struct TBenchScene {
    platform::TVirtualClock Clock;
    platform::TEventLoop Loop{Clock};
    toolkit::gfx::TDispMetrics Metrics;
    std::unique_ptr<platform::TForm> Form;
    TBenchRoot* Root = nullptr;
    int32_t PPI;

    TBenchScene(int32_t ppi, int32_t width, int32_t height) : PPI(ppi) {
        platform::SetMainLoop(&Loop);
        toolkit::gfx::StartGfx();
        platform::Headless().Reset();
        platform::Application().SetHintTracking(false);
        toolkit::gfx::SetUpFonts({"", QUILLON_SHARED_DATA_BUILD_DIR, {}});
        Metrics.SetPPI(ppi, ppi);
        Form = std::make_unique<platform::TForm>();
        Form->SetBounds(0, 0, width, height);
        Root = new TBenchRoot(Form.get());
        Root->SetBounds(0, 0, width, height);
        Root->SetColor(platform::TColor{0x2A2622});
        Root->SetParent(Form.get());
        Root->SetPaintRoot(true);
        if (ppi != 96) toolkit::gfx::SetMetrics(*Root, Metrics);
    }
    void Show() {
        if (PPI != 96) Form->ScaleBy(PPI, 96);
        Form->Show();
        Loop.AdvanceTo(Clock.NowMs() + 1000);
        Loop.ProcessMessages();
        platform::WindowManager().ResetStats();
    }
    ~TBenchScene() {
        Form.reset();
        toolkit::gfx::TearDownFonts();
        toolkit::gfx::StopGfx();
        platform::Application().SetHintTracking(true);
        platform::Headless().Reset();
        platform::SetMainLoop(nullptr);
    }
};

} // namespace quillon::bench
