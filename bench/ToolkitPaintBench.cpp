// The toolkit's paint machinery on the headless backend, for one paint root of 800 x 600 on a
// form, holding 10 windowed panels painted through it with 20 windowless boxes each (200
// windowless and 10 windowed toolkit controls, the framework benchmark's tree):
//   - the whole root repainted: the list painted back to front into the surface, with each
//     control's Paint called for the bounding box of what shows of it, or per rectangle;
//   - one box invalidated through the list and repainted, opaque and translucent (the
//     translucent one through a scratch bitmap, mixed back);
//   - building the paint list afresh.
// Counters per iteration: "pixels" the window manager's painted area, "touched" the pixels
// the controls' Paint calls were asked for (the area of their bitmap clips), "paints" the
// Paint calls, and for the list its entries.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/window/Application.h"
#include "platform/system/EventLoop.h"
#include "platform/window/Form.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/MainLoop.h"
#include "platform/window/WindowManager.h"
#include "toolkit/bases/QuickCustomControl.h"
#include "toolkit/bases/QuickGraphicControl.h"
#include "toolkit/bases/QuickPaint.h"

namespace {

using namespace quillon::platform;
using namespace quillon::toolkit::gfx;

int64_t GTouched = 0;
int64_t GPaints = 0;

void Fill(const TQuickControlCanvasEx& canvas, const TControl& c) {
    quillon::toolkit::gfx::TDIB& dib = *canvas.TargetDIB();
    const quillon::toolkit::gfx::TRect clip = dib.ClipRect();
    GTouched += int64_t(clip.Width()) * clip.Height();
    ++GPaints;
    dib.FillRect({0, 0, c.Width(), c.Height()}, OpaquePixel(c.Color()));
}

class TBenchBox : public TQuickGraphicControl {
public:
    using TQuickGraphicControl::TQuickGraphicControl;
    void Paint() override { Fill(QuickCanvas(), *this); }
};

class TBenchPanel : public TQuickCustomControl {
public:
    explicit TBenchPanel(TComponent* owner) : TQuickCustomControl(owner) {
        SetControlStyle(ControlStyle() | csAcceptsControls);
    }
    void Paint() override { Fill(QuickCanvas(), *this); }
};

struct TTree {
    TVirtualClock Clock;
    TEventLoop Loop{Clock};
    std::unique_ptr<TForm> Form;
    TBenchPanel* Root = nullptr;
    std::vector<TBenchPanel*> Panels;
    std::vector<TBenchBox*> Boxes;

    TTree() {
        SetMainLoop(&Loop);
        Headless().Reset();
        Application().SetHintTracking(false);
        Form = std::make_unique<TForm>();
        Form->SetBounds(0, 0, 800, 600);
        Root = new TBenchPanel(Form.get());
        Root->SetBounds(0, 0, 800, 600);
        Root->SetColor(TColor{0x202020});
        Root->SetParent(Form.get());
        Root->SetPaintRoot(true);
        for (int p = 0; p < 10; ++p) {
            auto* panel = new TBenchPanel(Form.get());
            panel->SetBounds(10 + (p % 5) * 156, 10 + (p / 5) * 290, 150, 280);
            panel->SetColor(quillon::platform::TColor(0x303030 + p));
            panel->SetParent(Root);
            Panels.push_back(panel);
            for (int b = 0; b < 20; ++b) {
                auto* box = new TBenchBox(Form.get());
                box->SetBounds(5 + (b % 4) * 36, 5 + (b / 4) * 55, 30, 50);
                box->SetColor(quillon::platform::TColor(0x8080F0 - b));
                box->SetParent(panel);
                Boxes.push_back(box);
            }
        }
        Form->Show();
        Loop.ProcessMessages();
        WindowManager().ResetStats();
        GTouched = 0;
        GPaints = 0;
    }
    ~TTree() {
        Form.reset();
        Application().SetHintTracking(true);
        Headless().Reset();
        SetMainLoop(nullptr);
    }
    void Report(benchmark::State& state) const {
        const double n = double(state.iterations());
        state.counters["pixels"] = benchmark::Counter(double(WindowManager().Stats().PaintedPixels) / n);
        state.counters["touched"] = benchmark::Counter(double(GTouched) / n);
        state.counters["paints"] = benchmark::Counter(double(GPaints) / n);
    }
};

void BM_ToolkitRepaintWholeRoot(benchmark::State& state) {
    TTree tree;
    for (auto _ : state) {
        tree.Root->Invalidate();
        tree.Loop.ProcessMessages();
    }
    tree.Report(state);
}
BENCHMARK(BM_ToolkitRepaintWholeRoot);

// The root and the panels paint once per rectangle of what shows of them (qfPerRectPaint),
// instead of once for its bounding box, which is their whole area.
void BM_ToolkitRepaintWholeRootPerRect(benchmark::State& state) {
    TTree tree;
    tree.Root->SetQuickFlag(qfPerRectPaint, true);
    for (TBenchPanel* p : tree.Panels) p->SetQuickFlag(qfPerRectPaint, true);
    for (auto _ : state) {
        tree.Root->Invalidate();
        tree.Loop.ProcessMessages();
    }
    tree.Report(state);
}
BENCHMARK(BM_ToolkitRepaintWholeRootPerRect);

void BM_ToolkitRepaintOneBox(benchmark::State& state) {
    TTree tree;
    for (auto _ : state) {
        tree.Boxes[77]->Invalidate();
        tree.Loop.ProcessMessages();
    }
    tree.Report(state);
}
BENCHMARK(BM_ToolkitRepaintOneBox);

void BM_ToolkitRepaintOneTranslucentBox(benchmark::State& state) {
    TTree tree;
    tree.Boxes[77]->SetPaintAlpha(160);
    tree.Loop.ProcessMessages();
    WindowManager().ResetStats();
    GTouched = GPaints = 0;
    for (auto _ : state) {
        tree.Boxes[77]->Invalidate();
        tree.Loop.ProcessMessages();
    }
    tree.Report(state);
}
BENCHMARK(BM_ToolkitRepaintOneTranslucentBox);

void BM_ToolkitBuildPaintList(benchmark::State& state) {
    TTree tree;
    for (auto _ : state) {
        InvalidatePaintList(tree.Root);
        RebuildPaintList(*tree.Root);
    }
    state.counters["entries"] = benchmark::Counter(double(tree.Root->QuickCanvas().PaintList().Count()));
}
BENCHMARK(BM_ToolkitBuildPaintList);

} // namespace
