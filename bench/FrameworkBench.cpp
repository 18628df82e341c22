// The window framework's costs on the headless backend, for a tree of 10 windowed panels with
// 20 windowless boxes each (200 windowless and 10 windowed controls) on one 800 x 600 form:
//   - message dispatch: a message sent to a windowed control's window, and one performed on
//     a windowless control;
//   - hit testing: the control under a screen point (the window manager's hit test through
//     WM_NCHITTEST, then the windowless child);
//   - a routed pointer move: native input through the queue, the hit test, the cursor, the
//     hover tracking and the windowless routing to the box's MouseMove (and the idle paint
//     pass, which finds nothing to do);
//   - painting: one box invalidated and repainted, and the whole form repainted, with the
//     pixels painted per iteration as a counter (plain fills; the toolkit's paint roots will
//     add their own measures).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/window/Application.h"
#include "platform/system/EventLoop.h"
#include "platform/window/Form.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/MainLoop.h"
#include "platform/window/WinControl.h"
#include "platform/window/WindowManager.h"

namespace {

using namespace quillon::platform;

class TBenchBox : public TControl {
public:
    explicit TBenchBox(TComponent* owner) : TControl(owner) { SetControlStyle(ControlStyle() | csOpaque); }
    int64_t Moves = 0;
    void Paint() override { Canvas()->FillRect(ClientRect(), Color()); }

protected:
    void MouseMove(TShiftState, int32_t, int32_t) override { ++Moves; }
};

class TBenchPanel : public TWinControl {
public:
    explicit TBenchPanel(TComponent* owner) : TWinControl(owner) { SetControlStyle(ControlStyle() | csAcceptsControls); }
};

struct TTree {
    TVirtualClock Clock;
    TEventLoop Loop{Clock};
    std::unique_ptr<TForm> Form;
    std::vector<TBenchPanel*> Panels;
    std::vector<TBenchBox*> Boxes;

    TTree() {
        SetMainLoop(&Loop);
        Headless().Reset();
        // The framework's own hint tracking costs a hit test per idle pass; the plugin turns it
        // off, and so does this measure.
        Application().SetHintTracking(false);
        Form = std::make_unique<TForm>();
        Form->SetBounds(0, 0, 800, 600);
        for (int p = 0; p < 10; ++p) {
            auto* panel = new TBenchPanel(Form.get());
            panel->SetBounds(10 + (p % 5) * 156, 10 + (p / 5) * 290, 150, 280);
            panel->SetColor(quillon::platform::TColor(0x303030 + p));
            panel->SetParent(Form.get());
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
    }
    ~TTree() {
        Form.reset();
        Application().SetHintTracking(true);
        Headless().Reset();
        SetMainLoop(nullptr);
    }
    // Screen points over the boxes and between them, from a fixed seed.
    std::vector<TPoint> Points() const {
        std::mt19937 rng(7);
        std::uniform_int_distribution<int32_t> x(0, 799), y(0, 599);
        std::vector<TPoint> points(1024);
        for (TPoint& p : points) p = {x(rng), y(rng)};
        return points;
    }
};

void BM_SendMessageToWindow(benchmark::State& state) {
    TTree tree;
    const THandle h = tree.Panels[3]->Handle();
    for (auto _ : state) benchmark::DoNotOptimize(WindowManager().SendMessage(h, WM_NULL));
}
BENCHMARK(BM_SendMessageToWindow);

void BM_PerformOnWindowless(benchmark::State& state) {
    TTree tree;
    TControl* box = tree.Boxes[77];
    for (auto _ : state) benchmark::DoNotOptimize(box->Perform(CM_HITTEST, 0, MakeLParam(3, 3)));
}
BENCHMARK(BM_PerformOnWindowless);

void BM_PostAndDeliver(benchmark::State& state) {
    TTree tree;
    const THandle h = tree.Panels[3]->Handle();
    for (auto _ : state) {
        WindowManager().PostMessage(h, WM_NULL);
        tree.Loop.ProcessMessages();
    }
}
BENCHMARK(BM_PostAndDeliver);

void BM_HitTest(benchmark::State& state) {
    TTree tree;
    const std::vector<TPoint> points = tree.Points();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FindControlAtPoint(points[i++ % points.size()], false));
}
BENCHMARK(BM_HitTest);

void BM_RoutedPointerMove(benchmark::State& state) {
    TTree tree;
    const std::vector<TPoint> points = tree.Points();
    size_t i = 0;
    for (auto _ : state) {
        Headless().MoveMouse(points[i++ % points.size()]);
        tree.Loop.ProcessMessages();
    }
    int64_t moves = 0;
    for (const TBenchBox* b : tree.Boxes) moves += b->Moves;
    state.counters["boxHits%"] = benchmark::Counter(100.0 * double(moves) / double(state.iterations()));
}
BENCHMARK(BM_RoutedPointerMove);

void BM_RepaintOneBox(benchmark::State& state) {
    TTree tree;
    for (auto _ : state) {
        tree.Boxes[77]->Invalidate();
        tree.Loop.ProcessMessages();
    }
    const TPaintStats& s = WindowManager().Stats();
    state.counters["pixels"] = benchmark::Counter(double(s.PaintedPixels) / double(state.iterations()));
    state.counters["paintMsgs"] = benchmark::Counter(double(s.PaintMessages) / double(state.iterations()));
}
BENCHMARK(BM_RepaintOneBox);

void BM_RepaintWholeForm(benchmark::State& state) {
    TTree tree;
    for (auto _ : state) {
        WindowManager().InvalidateRect(tree.Form->Handle());
        for (TBenchPanel* p : tree.Panels) p->Invalidate();
        tree.Loop.ProcessMessages();
    }
    const TPaintStats& s = WindowManager().Stats();
    state.counters["pixels"] = benchmark::Counter(double(s.PaintedPixels) / double(state.iterations()));
    state.counters["paintMsgs"] = benchmark::Counter(double(s.PaintMessages) / double(state.iterations()));
}
BENCHMARK(BM_RepaintWholeForm);

} // namespace
