// The frame styles of the vector forms: the borders, offsets and limits each style gives at
// the form's scale, the border in use as the window is maximised and restored, and where the
// form's children and its caption bar go when the border moves.
#include <gtest/gtest.h>

#include "tests/support/ControlTree.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/windows/forms/FormCaptionBar.h"
#include "toolkit/windows/forms/FrameStyles.h"
#include "toolkit/windows/forms/VectorForm.h"
#include "toolkit/windows/forms/WPControl.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;

// A stand-in for the caption bar: a panel that hears the form's activation.
class TTestCaptionBar : public TWPControl, public TFormCaptionBar {
public:
    explicit TTestCaptionBar(TComponent* owner) : TWPControl(owner) {}
    TControl& BarControl() override { return *this; }
    void SetActivation(double level) override { Activation = level; }
    double Activation = -1;
};

class FrameStyles : public TToolkitTest {
protected:
    void TearDown() override {
        Tree.Clear();
        toolkit::gfx::ResetDispMetrics();
        TToolkitTest::TearDown();
    }
    TControlTree Tree;
};

struct TStyleCase {
    int32_t Style;
    int32_t PPI;
    TRect WindowBorder, Alternative;
    TPoint Offsets, MaximizedOffsets;
    bool Resizable;
};

TEST_F(FrameStyles, EachStyleScalesWithTheFormsMetrics) {
    const TStyleCase cases[] = {
        {0, 96, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0}, {2, 1}, false},
        {1, 96, {1, 1, 1, 1}, {0, 0, 0, 0}, {2, 2}, {2, 1}, false},
        {2, 96, {4, 4, 4, 4}, {0, 0, 0, 0}, {-2, -2}, {2, 1}, false},
        {3, 96, {7, 7, 7, 7}, {0, 0, 0, 0}, {-5, -4}, {2, 1}, false},
        {4, 96, {6, 6, 6, 6}, {0, 0, 0, 0}, {-2, -2}, {2, 1}, true},
        {5, 96, {6, 6, 6, 6}, {4, 4, 4, 4}, {-2, -2}, {-2, -3}, true},
        // 1.5: halves go to the even neighbour (7 x 1.5 = 10.5 -> 10, -5 x 1.5 = -7.5 -> -8).
        {3, 144, {10, 10, 10, 10}, {0, 0, 0, 0}, {-8, -6}, {3, 2}, false},
        {5, 144, {9, 9, 9, 9}, {6, 6, 6, 6}, {-3, -3}, {-3, -4}, true},
        {5, 192, {12, 12, 12, 12}, {8, 8, 8, 8}, {-4, -4}, {-4, -6}, true},
        {9, 96, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0}, {2, 1}, false}, // unknown: style 0
    };
    for (const TStyleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.Style << " at " << c.PPI);
        toolkit::gfx::TDispMetrics metrics;
        metrics.SetPPI(c.PPI, c.PPI);
        TVectorForm& form = Tree.Form<TVectorForm>(u"Form", {100, 100, 300, 250});
        toolkit::gfx::SetMetrics(form, metrics);
        form.SetFrameStyle(c.Style);
        EXPECT_EQ(form.WindowBorder(), c.WindowBorder);
        EXPECT_EQ(form.NCBorder(), c.WindowBorder);
        EXPECT_EQ(form.AlternativeBorder(), c.Alternative);
        EXPECT_EQ(form.FrameOffsets(), c.Offsets);
        EXPECT_EQ(form.MaximizedOffsets(), c.MaximizedOffsets);
        const int32_t most = c.PPI == 96 ? 8192 : 8192 * c.PPI / 96;
        EXPECT_EQ(form.MinMax(), c.Resizable ? (TMinMax{{0, 0}, {most, most}}) : (TMinMax{{200, 150}, {200, 150}}));
        Tree.Clear();
    }
    const TAppliedFrameStyle flat = ApplyFrameStyle(FrameStyle(5), 1, true);
    EXPECT_EQ(flat.MaximizedOffsets, (TPoint{-4, -4}));
}

// The border in use is the sizing border while the window is shown normally and the margins
// while it is maximised; Padding, the children and the caption bar follow it.
TEST_F(FrameStyles, TheBorderInUseFollowsTheWindowState) {
    TVectorForm& form = Tree.Form<TVectorForm>(u"Form", {100, 100, 300, 250});
    auto& bar = Tree.Add<TTestCaptionBar>(form, u"Bar", {0, 0, 100, 20});
    bar.SetAlign(alTop);
    form.SetCaptionBar(&bar);
    auto& knob = Tree.Add<TWPControl>(form, u"Knob", {10, 30, 40, 40});
    form.SetFrameStyle(5);
    form.Show();

    EXPECT_EQ(form.NCBorder(), (TRect{6, 6, 6, 6}));
    EXPECT_EQ(form.Padding().Left(), 6);
    EXPECT_EQ(form.Padding().Top(), 6);
    // The bar sits at the frame offsets (-2, -2, -2, 0) inside the border.
    EXPECT_EQ(bar.BoundsRect(), (TRect{4, 4, 196, 24}));
    // The client origin moved by (6, 6 - 2) from (0, 0).
    EXPECT_EQ(knob.BoundsRect(), (TRect{16, 34, 46, 44}));
    EXPECT_EQ(form.CaptionSize(), 24 + 6);

    form.SetMaximized(true);
    const TRect work = Screen().WorkAreaRect();
    EXPECT_EQ(form.BoundsRect(), work);
    EXPECT_EQ(form.NCBorder(), (TRect{4, 4, 4, 4}));
    // The maximised offsets are (-4 + 2, -4 + 1): the bar at (2, 1), and the client origin at
    // (4, 4 - 3) instead of (6, 6 - 2).
    EXPECT_EQ(form.MaximizedOffsets(), (TPoint{-2, -3}));
    EXPECT_EQ(bar.BoundsRect(), (TRect{2, 1, work.Width() - 2, 21}));
    EXPECT_EQ(knob.BoundsRect(), (TRect{14, 31, 44, 41}));

    form.SetMaximized(false);
    EXPECT_EQ(form.BoundsRect(), (TRect{100, 100, 300, 250}));
    EXPECT_EQ(form.NCBorder(), (TRect{6, 6, 6, 6}));
    EXPECT_EQ(bar.BoundsRect(), (TRect{4, 4, 196, 24}));
    EXPECT_EQ(knob.BoundsRect(), (TRect{16, 34, 46, 44}));
}

TEST_F(FrameStyles, AFreedCaptionBarIsForgotten) {
    TVectorForm& form = Tree.Form<TVectorForm>(u"Form", {100, 100, 300, 250});
    auto* bar = new TTestCaptionBar(nullptr);
    bar->SetParent(&form);
    bar->SetBounds(0, 0, 100, 20);
    form.SetCaptionBar(bar);
    EXPECT_EQ(form.CaptionSize(), 20);
    delete bar;
    EXPECT_EQ(form.CaptionBar(), nullptr);
    EXPECT_EQ(form.CaptionSize(), 0);
}

} // namespace
} // namespace quillon::test
