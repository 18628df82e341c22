// The popup menu's costs, with the editor's 129-entry patch list at 96 and 192 PPI:
//   - a left press on the patch combo to the list's first frame presented: the combo fills
//     its shared menu (the editor's column breaks, the current entry checked), opens it through
//     the drop-down interface, and the menu lays out its five columns, shows its window and
//     paints it in the first paint pass;
//   - one frame of the opening animation ("Fancy animations" 3): the items slide and fade in,
//     so the whole window repaints at its opening level.
// The goals at 96 PPI: at most 4 ms to the first frame and 2 ms per opening frame.
// Counters per iteration: "allocs", the heap allocations made on the benchmark's thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "BenchAllocations.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/EventLoop.h"
#include "platform/system/MainLoop.h"
#include "platform/system/StringList.h"
#include "platform/system/TextCodec.h"
#include "platform/window/Application.h"
#include "platform/window/Form.h"
#include "platform/window/Messages.h"
#include "toolkit/bases/GfxModule.h"
#include "toolkit/controls/combos/QuickCombo.h"
#include "toolkit/gfx/text/FontPresets.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/runtime/SharedSettings.h"
#include "toolkit/windows/menus/QuickPopupMenu.h"

namespace {

using namespace quillon;
using namespace quillon::platform;
using namespace quillon::toolkit::windows;
namespace gfx = quillon::toolkit::gfx;
namespace controls = quillon::toolkit::controls;

TStringList PatchEntries() {
    TStringList names;
    names.LoadFromFile(std::filesystem::path(QUILLON_SOURCE_DIR) / "data" / "Quillon" / "Data" / "GM Instruments.txt");
    TStringList entries;
    for (int32_t i = 0; i < names.Count(); ++i) {
        std::u16string text = names[i];
        if (i > 0) text = u"\uE5A0" + AsciiToUtf16(std::to_string(i)) + u"\u0002\u2001 \u2001\uE5FF" + text;
        entries.Add(text);
    }
    return entries;
}

// The editor's patch combo: its settings, the patch entries, a new column at 1, 33, 65, 97.
controls::TQuickCombo* MakePatchCombo(TForm& form) {
    using namespace controls;
    auto* combo = new TQuickCombo(&form);
    combo->SetStyle(FS_SoberCombo);
    combo->SetColor(TColor{3091238});
    combo->SetOptions(tbOnOver | tbHasDownGlyph | tbAutoSize | tbBorder | tbTransparent | tbOwnPopupProp |
                      tbFlatCornersOnPopup | tbDownArrow);
    combo->QuickFont().SetName("P_NormalBold");
    combo->SetItems(PatchEntries());
    combo->OnGetItemFlags = [](TQuickCombo&, int32_t index, uint32_t& flags) {
        if (index % 32 == 1) flags |= cifBarBreak;
    };
    combo->SetValue(5);
    return combo;
}

struct TMenuScene {
    TVirtualClock Clock;
    TEventLoop Loop{Clock};
    std::unique_ptr<TForm> Form;
    controls::TQuickCombo* Opener = nullptr;

    explicit TMenuScene(int32_t ppi, int32_t fancy) {
        SetMainLoop(&Loop);
        Headless().Reset();
        const int32_t scale = ppi / 96;
        Headless().SetScreen(1920 * scale, 1080 * scale, ppi);
        Application().SetHintTracking(false);
        gfx::StartGfx();
        gfx::SetUpFonts({"", QUILLON_SHARED_DATA_BUILD_DIR, {}});
        gfx::SharedSettings().FancyAnimations = fancy;
        gfx::PopupMetrics().SetPPI(ppi, ppi);
        RegisterPopupMenus();
        RefreshDefaultMenuProp();
        Form = std::make_unique<TForm>();
        Form->SetBounds(0, 0, 400 * scale, 200 * scale);
        Opener = MakePatchCombo(*Form);
        Opener->SetBounds(20 * scale, 20 * scale, 181 * scale, 25 * scale);
        Opener->SetParent(Form.get());
        Form->Show();
        Loop.ProcessMessages();
        Headless().MoveMouse(Opener->ClientToScreen({10, 10}));
        Loop.ProcessMessages();
    }
    ~TMenuScene() {
        Form.reset();
        UnregisterPopupMenus();
        gfx::TearDownFonts();
        gfx::StopGfx();
        Application().SetHintTracking(true);
        Headless().Reset();
        SetMainLoop(nullptr);
    }
};

void BM_MenuClickToFirstFrame(benchmark::State& state) {
    TMenuScene scene(int32_t(state.range(0)), 2);
    const uint64_t before = bench::AllocationsOnThisThread();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bool opened = false;
        Headless().Later([&] {
            // The loop has run out of messages: the list's first frame is on the screen.
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            opened = ActiveMenu() && ActiveMenu()->TopWindow();
            CloseActiveMenu();
        });
        Headless().PressButton(mbLeft);
        scene.Loop.ProcessMessages();
        Headless().ReleaseButton(mbLeft);
        scene.Loop.ProcessMessages();
        if (!opened) state.SkipWithError("the menu did not open");
    }
    state.counters["allocs"] = benchmark::Counter(double(bench::AllocationsOnThisThread() - before) / double(state.iterations()));
}
BENCHMARK(BM_MenuClickToFirstFrame)->ArgName("ppi")->Arg(96)->Arg(192)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MenuOpeningFrame(benchmark::State& state) {
    TMenuScene scene(int32_t(state.range(0)), 3);
    uint64_t allocs = 0;
    int64_t frames = 0;
    Headless().Later([&] {
        TQuickPopupMenuWindow* w = ActiveMenu() ? ActiveMenu()->TopWindow() : nullptr;
        if (!w) {
            state.SkipWithError("the menu did not open");
            return;
        }
        const uint64_t before = bench::AllocationsOnThisThread();
        double level = 1;
        for (auto _ : state) {
            // One frame: the opening level falls and the item area repaints.
            level = level > 0.05 ? level * 0.8 : 1;
            w->SetOpeningLevel(level);
            w->Invalidate();
            scene.Loop.ProcessMessages();
            ++frames;
        }
        allocs = bench::AllocationsOnThisThread() - before;
        CloseActiveMenu();
    });
    Headless().PressButton(mbLeft);
    scene.Loop.ProcessMessages();
    Headless().ReleaseButton(mbLeft);
    scene.Loop.ProcessMessages();
    state.counters["allocs"] = benchmark::Counter(frames ? double(allocs) / double(frames) : 0);
}
BENCHMARK(BM_MenuOpeningFrame)->ArgName("ppi")->Arg(96)->Arg(192)->Unit(benchmark::kMillisecond);

} // namespace
