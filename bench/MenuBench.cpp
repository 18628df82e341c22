// The popup menu's costs, with the editor's 129-entry patch list at 96 and 192 PPI:
//   - a left press on a patch-combo-like opener to the list's first frame presented: the
//     opener fills its shared menu through the list builder (the editor's column breaks, the
//     current entry checked), opens it through the drop-down interface, and the menu lays out
//     its five columns, shows its window and paints it in the first paint pass;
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
#include "toolkit/bases/QuickCustomControl.h"
#include "toolkit/controls/DropDownMenu.h"
#include "toolkit/gfx/text/FontPresets.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/runtime/SharedSettings.h"
#include "toolkit/windows/menus/MenuBuilder.h"
#include "toolkit/windows/menus/QuickMenuItem.h"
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

// Opens the patch list below itself on a left press, as the patch combo does.
class TOpener : public gfx::TQuickCustomControl {
public:
    explicit TOpener(TComponent* owner) : TQuickCustomControl(owner), Entries(PatchEntries()) {}
    TStringList Entries;
    std::unique_ptr<controls::TDropDownMenu> Menu;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override {
        TQuickCustomControl::MouseDown(button, shift, x, y);
        if (!Menu) Menu = controls::MakeDropDownMenu(this);
        TMenuItem& items = Menu->Entries();
        items.Clear();
        TMenuBuildArgs args;
        args.OnItemCreated = [](TQuickMenuItem& item) {
            if (item.Tag() % 32 == 1) item.SetBreak(mbBreak);
            item.SetRadioItem(true);
            item.SetChecked(item.Tag() == 5);
        };
        SetMenuPathSeparator(u'\x01');
        BuildItems(items, Entries, args);
        SetMenuPathSeparator(u'\\');
        controls::TDropDownRequest request;
        request.Anchor = ClientToScreen({0, Height()});
        request.PopupComponent = this;
        request.MinWidth = Width();
        Menu->DropDown(request);
    }
    void Paint() override {
        if (gfx::TDIB* t = QuickCanvas().TargetDIB()) t->FillRect({0, 0, Width(), Height()}, 0xFF4A433D);
    }
};

struct TMenuScene {
    TVirtualClock Clock;
    TEventLoop Loop{Clock};
    std::unique_ptr<TForm> Form;
    TOpener* Opener = nullptr;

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
        Opener = new TOpener(Form.get());
        Opener->SetBounds(20 * scale, 20 * scale, 160 * scale, 24 * scale);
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
