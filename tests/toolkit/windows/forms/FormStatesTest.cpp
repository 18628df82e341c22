// A form's states as its user and its program see them: collapsing to the caption, the
// snapping of child forms to the edges they touch when their container is sized, the
// metrics a form adopts when it is shown, and the client panel that leaves its form for a
// foreign window and comes back.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessBackend.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/windows/forms/ChildVectorForm.h"
#include "toolkit/windows/forms/VectorForm.h"
#include "toolkit/windows/forms/WPControl.h"
#include "toolkit/windows/forms/WPControlForm.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;
namespace gfx = toolkit::gfx;

class FormStates : public TToolkitTest {
protected:
    void TearDown() override {
        Tree.Clear();
        gfx::ResetDispMetrics();
        TToolkitTest::TearDown();
    }
    TControlTree Tree;
};

TEST_F(FormStates, NewContainersAndFormsStartWithTheirDefaults) {
    TWPControl panel;
    EXPECT_EQ(panel.Options(), 0);
    EXPECT_EQ(panel.FillAlpha(), 256);
    EXPECT_TRUE(panel.NoFlicker());
    EXPECT_FALSE(panel.Transparent());
    EXPECT_TRUE(panel.ParentColor());
    EXPECT_TRUE(panel.WallPaper().Empty());
    EXPECT_TRUE(panel.HasStyle(csAcceptsControls));
    TWPControlForm client;
    EXPECT_TRUE(client.PaintRoot());

    TVectorForm form;
    EXPECT_EQ(form.Options(), wpPlainBackground | wpMovable);
    EXPECT_EQ(form.WindowBorder(), (TRect{0, 0, 0, 0}));
    EXPECT_EQ(form.NCBorder(), (TRect{0, 0, 0, 0}));
    EXPECT_EQ(form.MinMax(), (TMinMax{{0, 0}, {8192, 8192}}));
    EXPECT_EQ(form.SizingSnap(), (TPoint{1, 1}));
    EXPECT_FALSE(form.Captionized());
    EXPECT_FALSE(form.Maximized());
    EXPECT_EQ(form.FrameStyleIndex(), -1);
    EXPECT_EQ(form.MetricsKind(), fmMain);
    EXPECT_TRUE(form.HasQuickFlag(gfx::qfSolid | gfx::qfPaintRoot | gfx::qfPerRectPaint));
    EXPECT_EQ(form.Style(), fsSober);
    EXPECT_EQ(form.ActivationLevel(), 0);
    EXPECT_FALSE(form.FocusLevels().SweepRunning());
}

// The form's OnMove and the container's: told when the place changes, not the size alone.
TEST_F(FormStates, MovesAreTold) {
    TVectorForm& form = Tree.Form<TVectorForm>(u"Form", {100, 100, 300, 250});
    auto& panel = Tree.Add<TWPControl>(form, u"Panel", {10, 10, 60, 60});
    int formMoves = 0, panelMoves = 0;
    form.OnMove = [&](TComponent&) { ++formMoves; };
    panel.OnMove = [&](TComponent&) { ++panelMoves; };
    form.Show();
    Ui.Drag(form, {100, 75}, {120, 85});
    EXPECT_EQ(form.BoundsRect(), (TRect{120, 110, 320, 260}));
    EXPECT_GE(formMoves, 1);
    const int moves = formMoves;
    form.SetBounds(120, 110, 250, 150);
    EXPECT_EQ(formMoves, moves);
    panel.SetBounds(20, 10, 50, 50);
    panel.SetBounds(20, 10, 60, 50);
    EXPECT_EQ(panelMoves, 1);
}

TEST_F(FormStates, CaptionizedKeepsTheTopEdgeAndComesBack) {
    TVectorForm& form = Tree.Form<TVectorForm>(u"Form", {100, 100, 300, 250});
    form.SetFrameStyle(4);
    form.SetCaptionSize(26);
    form.Show();
    form.SetCaptionized(true);
    EXPECT_EQ(form.BoundsRect(), (TRect{100, 100, 300, 126}));
    // Collapsed, the height cannot be sized; the width still can.
    Ui.Drag(form, {100, 23}, {100, 80});
    EXPECT_EQ(form.BoundsRect(), (TRect{100, 157, 300, 183}));
    Ui.Drag(form, {197, 10}, {217, 10});
    EXPECT_EQ(form.BoundsRect(), (TRect{100, 157, 320, 183}));
    form.SetCaptionized(false);
    EXPECT_EQ(form.BoundsRect(), (TRect{100, 157, 320, 307}));
}

// Child forms in a container with wpSnapChildren: the one on the right edge follows it, the
// one on the bottom edge follows that, the one at the top left stays, a maximised or hidden
// one stays, and one with wpSnapHResize spanning the width is stretched.
TEST_F(FormStates, ChildFormsFollowTheEdgesTheyTouch) {
    TVectorForm& host = Tree.Form<TVectorForm>(u"Host", {100, 100, 500, 400});
    auto& panel = Tree.Add<TWPControl>(host, u"Panel", {0, 0, 400, 300});
    panel.SetOptions(wpSnapChildren);
    auto& right = Tree.Add<TChildVectorForm>(panel, u"Right", {300, 20, 400, 80});
    auto& bottom = Tree.Add<TChildVectorForm>(panel, u"Bottom", {20, 250, 120, 300});
    auto& corner = Tree.Add<TChildVectorForm>(panel, u"Corner", {300, 250, 400, 300});
    auto& topLeft = Tree.Add<TChildVectorForm>(panel, u"TopLeft", {0, 0, 100, 50});
    auto& hidden = Tree.Add<TChildVectorForm>(panel, u"Hidden", {300, 100, 400, 150});
    auto& wide = Tree.Add<TChildVectorForm>(panel, u"Wide", {0, 160, 400, 200});
    wide.SetOptions(wide.Options() | wpSnapHResize);
    for (TChildVectorForm* f : {&right, &bottom, &corner, &topLeft, &wide}) f->Show();
    host.Show();

    panel.SetBounds(0, 0, 450, 280);
    EXPECT_EQ(right.BoundsRect(), (TRect{350, 20, 450, 80}));
    EXPECT_EQ(bottom.BoundsRect(), (TRect{20, 230, 120, 280}));
    EXPECT_EQ(corner.BoundsRect(), (TRect{350, 230, 450, 280}));
    EXPECT_EQ(topLeft.BoundsRect(), (TRect{0, 0, 100, 50}));
    EXPECT_EQ(hidden.BoundsRect(), (TRect{300, 100, 400, 150}));
    EXPECT_EQ(wide.BoundsRect(), (TRect{0, 160, 450, 200}));

    // Without the option nothing follows.
    panel.SetOptions(0);
    panel.SetBounds(0, 0, 400, 300);
    EXPECT_EQ(right.BoundsRect(), (TRect{350, 20, 450, 80}));
}

// A form adopts the metrics of its kind when it is shown: its controls take them, and the form
// is scaled from the PPI it was laid out for. Shown again it is not scaled again; when the
// metrics change between two showings it is scaled from the old PPI to the new one.
TEST_F(FormStates, AFormAdoptsTheMetricsOfItsKindWhenShown) {
    gfx::PopupMetrics().SetPPI(192, 192);
    TVectorForm& dialog = Tree.Form<TVectorForm>(u"Dialog", {100, 100, 338, 355});
    dialog.SetMetricsKind(fmPopup);
    auto& panel = Tree.Add<TWPControl>(dialog, u"Panel", {10, 10, 110, 60});
    dialog.SetFrameStyle(3);
    dialog.Show();
    EXPECT_EQ(&dialog.Metrics(), &gfx::PopupMetrics());
    EXPECT_EQ(&panel.Metrics(), &gfx::PopupMetrics());
    EXPECT_EQ(dialog.BoundsRect(), (TRect{100, 100, 576, 610}));
    EXPECT_EQ(dialog.WindowBorder(), (TRect{14, 14, 14, 14}));
    // The panel's place in the border scaled with the form: (10 + 7) x 2 = 34.
    EXPECT_EQ(panel.BoundsRect(), (TRect{34, 34, 234, 134}));
    EXPECT_EQ(dialog.MinMax().Max, (TPoint{476, 510}));
    dialog.Hide();
    dialog.Show();
    EXPECT_EQ(dialog.BoundsRect(), (TRect{100, 100, 576, 610}));
    // The display changed between two showings: from 192 to 144 PPI.
    dialog.Hide();
    gfx::PopupMetrics().SetPPI(144, 144);
    dialog.Show();
    EXPECT_EQ(dialog.BoundsRect(), (TRect{100, 100, 457, 483}));
    EXPECT_EQ(dialog.WindowBorder(), (TRect{10, 10, 10, 10}));

    TVectorForm& main = Tree.Form<TVectorForm>(u"Main", {0, 0, 200, 100});
    main.Show();
    EXPECT_EQ(&main.Metrics(), &gfx::MainMetrics());
    EXPECT_EQ(main.BoundsRect(), (TRect{0, 0, 200, 100}));
}

TEST_F(FormStates, TheClientPanelGoesIntoAForeignWindowAndBack) {
    TVectorForm& form = Tree.Form<TVectorForm>(u"Form", {100, 100, 300, 250});
    auto& panel = Tree.Add<TWPControlForm>(form, u"Panel", {0, 0, 120, 80});
    panel.SetColor(TColor{0x3B3731});
    form.Show();
    const TNativeHandle host = Headless().CreateForeignWindow({400, 300, 700, 600});
    panel.PlaceIntoWindow(host);
    Ui.Settle();
    EXPECT_TRUE(panel.Placed());
    EXPECT_EQ(panel.Parent(), nullptr);
    EXPECT_TRUE(panel.Showing());
    EXPECT_EQ(Ui.Pixel(panel, {60, 40}), 0xFF31373Bu);
    panel.ReturnToForm();
    EXPECT_FALSE(panel.Placed());
    EXPECT_EQ(panel.Parent(), &form);
    EXPECT_EQ(panel.ParentWindow(), 0u);
    Tree.Clear();
    Headless().DestroyForeignWindow(host);
}

} // namespace
} // namespace quillon::test
