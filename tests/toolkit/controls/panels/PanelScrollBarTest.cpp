// The vector panel's two scroll bars as a user sees them: content beyond the panel shows them
// with the layout's bounds, range and steps; the wheel glides the content; dragging a knob
// scrolls it; with sbElastic a grab past the start overshoots and springs back, without it the
// content stops there; with sbInertia a flick coasts; with sbPan the extra buttons step;
// all on the virtual clock. And the golden of a scrolled panel at 96 and 192 PPI
// (tests/golden/panel-scrolled.png).
#include <gtest/gtest.h>

#include <memory>

#include "platform/window/Form.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/controls/panels/CustomVectorPanel.h"
#include "toolkit/controls/scrollers/NumBar.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
namespace gfx = toolkit::gfx;

class PanelScrollBar : public TToolkitTest {
protected:
    void TearDown() override {
        Tree.Clear();
        FormHolder.reset();
        TToolkitTest::TearDown();
    }
    // A 200 x 150 panel holding a 400 x 500 child: both axes scroll, their maxima follow it.
    TCustomVectorPanel& ScrollingPanel(TQuickScrollBoxOptions extra = 0) {
        auto& p = Tree.Add<TCustomVectorPanel>(*Form.Root, u"Panel", TRect::FromSize(20, 20, 200, 150));
        p.SetColor(TColor{0x4A4038});
        p.SetBorderStyle(toolkit::controls::bsNone);
        Content = &Tree.Add<TPanel>(p, u"Content", TRect::FromSize(0, 0, 400, 500), TColor{0x808080});
        p.SetScrollOptions(sbScrollChildren | sbAutoHMax | sbAutoVMax | extra);
        Form.Show();
        Ui.Settle();
        return p;
    }
    std::unique_ptr<TRootForm> FormHolder = std::make_unique<TRootForm>(300, 220, TColor{0x30302C});
    TRootForm& Form = *FormHolder;
    TControlTree Tree;
    TPanel* Content = nullptr;
};

TEST_F(PanelScrollBar, ContentBeyondThePanelShowsBothBars) {
    auto& panel = ScrollingPanel();
    ASSERT_NE(panel.HBar(), nullptr);
    ASSERT_NE(panel.VBar(), nullptr);
    EXPECT_EQ(panel.HMax(), 400 - 200);
    EXPECT_EQ(panel.VMax(), 500 - 150);
    for (const auto& [bar, layout] : {std::pair{panel.HBar(), panel.HScroller()}, std::pair{panel.VBar(), panel.VScroller()}}) {
        EXPECT_TRUE(bar->Visible());
        EXPECT_EQ(bar->BoundsRect(), layout.Bounds);
        EXPECT_EQ(bar->Orientation(), layout.Vertical ? trVertical : trHorizontal);
        EXPECT_EQ(bar->MinInt(), 0);
        EXPECT_EQ(bar->MaxInt(), layout.Max);
        EXPECT_EQ(bar->LineSizeInt(), 32);
        EXPECT_EQ(bar->PageSizeInt(), 128);
        EXPECT_EQ(bar->ArrowsWidth(), layout.ArrowLength);
        EXPECT_EQ(bar->Style(), panel.ScrollerStyle());
        EXPECT_EQ(bar->InertiaTime(), 0);
        // The knob is as long as the view is of the content.
        const int32_t view = layout.Vertical ? 150 : 200;
        EXPECT_EQ(bar->KnobLength(), bar->TrackLength() * view / (view + layout.Max)) << layout.Vertical;
    }
    // With the default frameless buttons the knob still shows a body of its own.
    TQuickScrollBoxScroller& v = *panel.VBar();
    const int32_t across = v.Width() / 2;
    EXPECT_NE(Ui.Pixel(v, {across, v.KnobStart() + v.KnobLength() / 5}),
              Ui.Pixel(v, {across, v.KnobStart() + v.KnobLength() + 10}));
    // Content that fits hides them again.
    Content->SetBounds(0, 0, 100, 100);
    panel.AlignScrollers();
    EXPECT_FALSE(panel.HBar()->Visible());
    EXPECT_FALSE(panel.VBar()->Visible());
    // A panel that never scrolls makes none.
    auto& plain = Tree.Add<TCustomVectorPanel>(*Form.Root, u"Plain", TRect::FromSize(230, 20, 60, 60));
    plain.SetVMax(0);
    EXPECT_EQ(plain.VBar(), nullptr);
}

TEST_F(PanelScrollBar, TheWheelGlidesTheContentALine) {
    auto& panel = ScrollingPanel();
    Ui.Wheel(panel, -120);
    Ui.Advance(50);
    const int32_t midway = panel.VPos();
    Ui.Advance(1000);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 32);
    EXPECT_EQ(panel.VPos(), 32);
    EXPECT_EQ(Content->Top(), -32);
    EXPECT_EQ(panel.VBar()->PositionInt(), 32);
    // With Alt the horizontal bar takes it.
    Ui.KeyDown(VK_MENU);
    Ui.Wheel(panel, -120);
    Ui.KeyUp(VK_MENU);
    Ui.Advance(1000);
    EXPECT_EQ(panel.HPos(), 32);
    EXPECT_EQ(Content->Left(), -32);
    // SetVPos jumps, bar and content together.
    panel.SetVPos(200);
    EXPECT_EQ(panel.VBar()->PositionInt(), 200);
    EXPECT_EQ(Content->Top(), -200);
}

// With sbPan the extra buttons over the content step the vertical bar, repeating while held.
TEST_F(PanelScrollBar, ExtraButtonsStepTheBarWithPanning) {
    auto& panel = ScrollingPanel(sbPan);
    Content->SetBounds(40, 40, 400, 500); // the panel's own background at the top left
    panel.AlignScrollers();
    Ui.MoveTo(panel, {20, 20});
    Ui.Click(mbX1);
    Ui.Advance(1000);
    EXPECT_EQ(panel.VPos(), 32);
    Ui.Click(mbX2);
    Ui.Advance(1000);
    EXPECT_EQ(panel.VPos(), 0);
    Ui.Press(mbX1); // held: a step, then one every 30 ms after 240 ms
    Ui.Advance(300);
    Ui.Release(mbX1);
    Ui.Advance(1000);
    EXPECT_GT(panel.VPos(), 32);
}

TEST_F(PanelScrollBar, AGrabPastTheStartOvershootsOnlyWhenElastic) {
    struct Case {
        TQuickScrollBoxOptions options;
        bool overshoots;
    };
    for (const Case c : {Case{0, false}, Case{sbElastic, true}}) {
        auto& panel = ScrollingPanel(c.options);
        TQuickScrollBoxScroller& bar = *panel.VBar();
        const int32_t x = bar.Width() / 2;
        const int32_t from = bar.KnobStart() + bar.KnobLength() / 2;
        // A right-button grab pulls the content down, far past its start, and holds there.
        Ui.MoveTo(bar, {x, from});
        Ui.Press(mbRight);
        for (int32_t step = 1; step <= 10; ++step) {
            Ui.MoveTo(bar, {x, from + step * 40});
            Ui.Advance(16);
        }
        Ui.Advance(500);
        const int32_t held = panel.VPos();
        const int32_t heldTop = Content->Top();
        Ui.Release(mbRight);
        Ui.Advance(3000);
        if (c.overshoots) {
            EXPECT_LT(held, 0); // shown compressed beyond the start
            EXPECT_GT(held, -300);
            EXPECT_EQ(heldTop, -held);
        } else {
            EXPECT_EQ(held, 0);
        }
        EXPECT_EQ(panel.VPos(), 0); // back at the start
        EXPECT_EQ(Content->Top(), 0);
        Tree.Clear();
    }
}

TEST_F(PanelScrollBar, AFlickCoastsOnlyWithInertia) {
    for (const bool inertia : {false, true}) {
        auto& panel = ScrollingPanel(inertia ? sbInertia : 0);
        TQuickScrollBoxScroller& bar = *panel.VBar();
        EXPECT_EQ(bar.InertiaTime(), inertia ? 1500 : 0);
        const int32_t x = bar.Width() / 2;
        const int32_t from = bar.KnobStart() + bar.KnobLength() / 2;
        Ui.MoveTo(bar, {x, from});
        Ui.Press();
        for (int32_t step = 1; step <= 3; ++step) {
            Ui.MoveTo(bar, {x, from + step * 6});
            Ui.Advance(16);
        }
        const int32_t released = panel.VPos();
        EXPECT_GT(released, 0); // the knob drag scrolled the content
        EXPECT_EQ(Content->Top(), -released);
        Ui.Release();
        Ui.Advance(3000);
        if (inertia) EXPECT_GT(panel.VPos(), released + 10);
        else EXPECT_EQ(panel.VPos(), released);
        Tree.Clear();
    }
}

TEST_F(PanelScrollBar, AScrolledPanelAtTwoResolutions) {
    gfx::TDIB sheet = gfx::TDIB::CreateSized(3 * 8 + 3 * 200, 2 * 8 + 2 * 150);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFF18191B);
    gfx::TDispMetrics twice;
    twice.SetPPI(192, 192);
    int32_t x = 8;
    for (const int32_t scale : {1, 2}) {
        TRootForm form(200 * scale, 150 * scale, TColor{0x2A2622});
        if (scale == 2) gfx::SetMetrics(*form.Root, twice);
        TControlTree tree;
        auto& panel = tree.Add<TCustomVectorPanel>(*form.Root, u"Panel", TRect::FromSize(0, 0, 200, 150));
        panel.SetColor(TColor{0x463C34});
        panel.SetScrollerColor(TColor{0x5A5048});
        panel.SetBorderStyle(toolkit::controls::bsNone);
        // A grid of tiles, four across and six down, each 70 x 50 with a gap of 10.
        for (int32_t row = 0; row < 6; ++row)
            for (int32_t col = 0; col < 4; ++col) {
                const uint32_t shade = uint32_t(0x60 + 0x18 * ((row + col) % 4));
                tree.Add<TPanel>(panel, u"Tile", TRect::FromSize(10 + 80 * col, 10 + 60 * row, 70, 50),
                                 TColor{int32_t(shade | (shade - 0x10) << 8 | (shade - 0x20) << 16)});
            }
        if (scale == 2) form.ScaleBy(2, 1);
        panel.SetScrollOptions(sbScrollChildren | sbAutoHMax | sbAutoVMax | sbElastic);
        form.Show();
        Ui.Settle();
        panel.SetHPos(60 * scale);
        Ui.Wheel(panel, -240);
        Ui.Advance(1500);
        Ui.Settle();
        const gfx::TDIB cell = ToDIB(Ui.Image(*form.Root));
        cell.CopyTo(sheet, x, 8, {0, 0, cell.Width(), cell.Height()});
        x += cell.Width() + 8;
        tree.Clear();
        form.Hide();
    }
    EXPECT_TRUE(MatchesGolden(sheet, "panel-scrolled"));
}

} // namespace
} // namespace quillon::test
