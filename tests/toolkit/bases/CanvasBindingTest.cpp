// Nothing a control's Paint sets on the bitmap's renderer reaches the next control's Paint:
// the binding puts the renderer back in its resting state (paints, band, join, fill rule,
// transformation) before each one.
#include <gtest/gtest.h>

#include "tests/support/ControlTree.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

// Draws a disc and a ring with whatever state the renderer is in, then (when Messy) leaves
// every part of that state changed.
class TShapes : public TQuickGraphicControl {
public:
    using TQuickGraphicControl::TQuickGraphicControl;
    bool Messy = false;
    void Paint() override {
        TVectorRenderer& r = QuickCanvas().TargetDIB()->Renderer();
        r.BeginPath();
        r.AddEllipse(15, 15, 10, 10, 1);
        r.Draw(rdFillAndBand);
        if (!Messy) return;
        r.SetFillColour(0xFFFF0000);
        r.SetLinearGradient(0, 0, 30, 0, ptBand);
        r.SetBandWidth(6, 3);
        r.SetLineJoin(3);
        r.SetFillRule(TFillRule::EvenOdd);
        r.Rotate(0.5);
        r.Scale(2, 2);
        r.MoveTo(3, 3);
    }
};

using CanvasBinding = TToolkitTest;

TEST_F(CanvasBinding, EachPaintStartsFromTheRenderersRestingState) {
    const auto drawn = [&](bool messyNeighbour) {
        TRootForm form;
        TControlTree tree;
        auto& first = tree.Add<TShapes>(*form.Root, u"First", {10, 10, 40, 40});
        auto& second = tree.Add<TShapes>(*form.Root, u"Second", {60, 10, 90, 40});
        first.Messy = messyNeighbour;
        form.Show();
        Ui.Settle();
        second.Invalidate();
        first.Invalidate();
        Ui.Settle();
        const TDIB image = ImageOf(second);
        tree.Clear();
        form.Hide();
        return image;
    };
    const TDIB alone = drawn(false);
    const TDIB afterMess = drawn(true);
    ASSERT_EQ(alone.Width(), afterMess.Width());
    for (int32_t y = 0; y < alone.Height(); ++y)
        for (int32_t x = 0; x < alone.Width(); ++x)
            ASSERT_EQ(afterMess.PixelAt(x, y), alone.PixelAt(x, y)) << "at " << x << "," << y;
    EXPECT_NE(alone.PixelAt(15, 15), alone.PixelAt(1, 1)) << "the disc is drawn";
}

} // namespace
} // namespace quillon::test
