// The editor's main panel (558 x 389 design pixels) repainted whole through the paint
// machinery on the headless backend, at 96 and at 192 PPI, in the state a new instance shows
// and with four controllers assigned (their rulers, labels and value texts). Each iteration
// invalidates the panel and runs the paint pass; "pixels" is the painted area per repaint.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/SynthEditorForm.h"
#include "editor/SynthResModule.h"
#include "engine/MidiEngine.h"
#include "engine/NameList.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/EventLoop.h"
#include "platform/system/MainLoop.h"
#include "platform/window/Application.h"
#include "platform/window/WindowManager.h"
#include "toolkit/gfx/text/FontPresets.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/windows/forms/WPControlForm.h"

namespace {

using namespace quillon;
namespace gfx = toolkit::gfx;

// A host that drops whatever the engine sends and answers each request with 0, so no host work
// enters the measure.
class TQuietHost final : public engine::TEngineHost {
public:
    void SendMidiMessage(int32_t) override {}
    intptr_t HostRequest(int32_t, int32_t, intptr_t) override { return 0; }
    void NotifyParamEdited(int32_t, int32_t) override {}
    void SendHintToHost(const std::u16string&) override {}
    void EndVoice(int64_t) override {}
    intptr_t QueryVoice(int64_t, int32_t) override { return 0; }
    void LockHost() override {}
    void UnlockHost() override {}
};

// Member order matters: Loop is built on Clock and Engine on Host, and destruction runs in
// reverse, so each goes before the object it refers to.
struct TScene {
    platform::TVirtualClock Clock;
    platform::TEventLoop Loop{Clock};
    TQuietHost Host;
    engine::TMidiEngine Engine{Host};
    std::vector<std::u16string> Drums;
    std::unique_ptr<editor::TSynthResModule> Module;
    std::unique_ptr<editor::TSynthEditorForm> Form;
    intptr_t Window = 0;

    TScene(int32_t ppi, bool assigned) {
        platform::SetMainLoop(&Loop);
        platform::Headless().Reset();
        platform::Application().SetHintTracking(false);
        gfx::SetUpFonts({"", QUILLON_SHARED_DATA_BUILD_DIR, {}});
        // These metrics are shared by the program, so they are set before the form is built and
        // put back by the destructor; otherwise one run's PPI would carry into the next.
        gfx::MainMetrics().SetPPI(ppi, ppi);
        engine::TNameList names;
        names.LoadFromFile((std::filesystem::path(QUILLON_SOURCE_DIR) / "data" / "Quillon" / "Data" / "GM Instruments.txt").u16string());
        Engine.InitSettings(0);
        Module = std::make_unique<editor::TSynthResModule>();
        Form = std::make_unique<editor::TSynthEditorForm>(Engine, *Module, names.Lines());
        // The form's constructor needs the engine, so the engine can be given its view only once
        // the form exists.
        Engine.AttachView(*Form);
        Engine.AttachNameLists(Form->InstrumentNames(), Drums);
        Engine.InitParamValuesFromKnobs();
        Engine.SetMidiChannel(0);
        Engine.UpdatePage();
        Engine.SetDefaultPageNames();
        if (assigned) {
            const int32_t numbers[] = {1, 74, 71, 91};
            for (int c = 0; c < 4; ++c) {
                model::TMIDICtrl& r = Engine.Ctrls[c];
                r.Number = numbers[c];
                r.Max = 127;
                r.Name = u"Controller";
                Engine.UpdateKnob(c);
                // Parameter numbers here are one above the controller index. The values are 0, 30,
                // 60 and 90, within the maximum of 127, so the four controllers show different
                // positions.
                Engine.ProcessParameter(c + 1, 30 * c, engine::ppSet | engine::ppUpdate);
            }
        }
        // Whole-number division: 96 gives 1 and 192 gives 2, for a window of 1116 x 778. A PPI
        // such as 144 would also give 1, so only multiples of 96 suit this scene.
        const int32_t k = ppi / 96;
        Window = platform::Headless().CreateForeignWindow({0, 0, 558 * k, 389 * k});
        Form->ShowInWindow(Window);
        // A virtual second passes so that timers due within it run before measuring. The counts
        // are cleared last, which keeps the first paint out of the pixel counter.
        Loop.AdvanceTo(Clock.NowMs() + 1000);
        Loop.ProcessMessages();
        platform::WindowManager().ResetStats();
    }
    ~TScene() {
        // The form goes first, while the module it was built with and the window it was shown in
        // still exist. The main loop is detached last, as Loop itself dies after this body.
        Form.reset();
        Module.reset();
        platform::Headless().DestroyForeignWindow(Window);
        gfx::TearDownFonts();
        gfx::ResetDispMetrics();
        platform::Application().SetHintTracking(true);
        platform::Headless().Reset();
        platform::SetMainLoop(nullptr);
    }
};

void BM_SynthPanelRepaint(benchmark::State& state) {
    TScene scene(int32_t(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        scene.Form->SynthPanel().Invalidate();
        scene.Loop.ProcessMessages();
    }
    // PaintedPixels has added up since the constructor's reset, so dividing by the iterations
    // gives the area of one repaint.
    state.counters["pixels"] =
        benchmark::Counter(double(platform::WindowManager().Stats().PaintedPixels) / double(state.iterations()));
}
BENCHMARK(BM_SynthPanelRepaint)
    ->ArgNames({"ppi", "assigned"})
    ->Args({96, 0})
    ->Args({192, 0})
    ->Args({96, 1})
    ->Args({192, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
