// The sizing zones of a borderless vector form, used with the mouse: the pointer's shape over
// each zone, and what a drag from there does to the window (the corners, the edges, a press
// on the background that moves the window), with the size limits and the sizing steps.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless/HeadlessBackend.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/windows/forms/ResizeHitTest.h"
#include "toolkit/windows/forms/ChildVectorForm.h"
#include "toolkit/windows/forms/VectorForm.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;
using Shape = TStandardCursor;

class FormSizing : public TToolkitTest {
protected:
    // A resizable vector form (frame style 4: a 6-pixel sizing border) at (100, 100), 200 x 150.
    TVectorForm& MakeForm() {
        TVectorForm& form = Tree.Form<TVectorForm>(u"Form", {100, 100, 300, 250});
        form.SetFrameStyle(4);
        form.Show();
        return form;
    }
    std::optional<Shape> ShapeAt(TVectorForm& form, TPoint local) {
        Ui.MoveTo(form, local);
        return Headless().StandardShapeOf(Headless().CursorShape());
    }
    void TearDown() override {
        Tree.Clear();
        TToolkitTest::TearDown();
    }
    TControlTree Tree;
};

struct TSizingCase {
    const char* What;
    TPoint From;  // in the form
    TPoint By;    // the drag
    Shape Pointer;
    TRect After;  // the window's bounds on the screen
};

TEST_F(FormSizing, EachZoneShowsItsPointerAndSizesItsEdges) {
    const TSizingCase cases[] = {
        {"bottom-right corner", {197, 147}, {20, 10}, Shape::SizeNWSE, {100, 100, 320, 260}},
        {"left border near the bottom", {2, 140}, {-20, 10}, Shape::SizeNESW, {80, 100, 300, 260}},
        {"top border near the right end", {190, 2}, {20, -10}, Shape::SizeNESW, {100, 90, 320, 250}},
        {"left border 12 below the top", {2, 12}, {-20, -10}, Shape::SizeNWSE, {80, 90, 300, 250}},
        {"left border 13 below the top", {2, 13}, {-20, -10}, Shape::SizeWE, {80, 100, 300, 250}},
        {"left edge", {2, 75}, {-20, 10}, Shape::SizeWE, {80, 100, 300, 250}},
        {"right edge, its first pixel", {194, 75}, {20, 10}, Shape::SizeWE, {100, 100, 320, 250}},
        {"bottom edge", {100, 147}, {20, 10}, Shape::SizeNS, {100, 100, 300, 260}},
        {"top edge", {100, 0}, {20, -10}, Shape::SizeNS, {100, 90, 300, 250}},
        {"inside the border: the window moves", {100, 75}, {20, 10}, Shape::Arrow, {120, 110, 320, 260}},
        {"just inside the left border", {6, 75}, {20, 10}, Shape::Arrow, {120, 110, 320, 260}},
    };
    for (const TSizingCase& c : cases) {
        SCOPED_TRACE(c.What);
        TVectorForm& form = MakeForm();
        EXPECT_EQ(ShapeAt(form, c.From), c.Pointer);
        Ui.Drag(form, c.From, c.From + c.By);
        EXPECT_EQ(form.BoundsRect(), c.After);
        Tree.Clear();
    }
}

// A form fixed in one direction has no corners: the border beside the corner sizes only the
// direction that can change, and the fixed one keeps its size.
TEST_F(FormSizing, AFormFixedInOneDirectionHasNoCorners) {
    TVectorForm& form = MakeForm();
    form.SetMinMax({{0, 150}, {8192, 150}});
    EXPECT_EQ(ShapeAt(form, {2, 5}), Shape::SizeWE);
    EXPECT_EQ(ShapeAt(form, {197, 147}), Shape::SizeWE);
    EXPECT_EQ(ShapeAt(form, {100, 147}), Shape::Arrow);
    Ui.Drag(form, {2, 5}, {-18, 15});
    EXPECT_EQ(form.BoundsRect(), (TRect{80, 100, 300, 250}));

    form.SetMinMax({{200, 0}, {200, 8192}});
    EXPECT_EQ(ShapeAt(form, {190, 2}), Shape::SizeNS);
    EXPECT_EQ(ShapeAt(form, {2, 75}), Shape::Arrow);
}

TEST_F(FormSizing, SizesStayWithinTheLimitsAndOnTheSteps) {
    TVectorForm& form = MakeForm();
    form.SetMinMax({{120, 100}, {260, 190}});
    form.SetSizingSnap({10, 25});
    Ui.Drag(form, {197, 147}, {297, 247});
    EXPECT_EQ(form.BoundsRect(), (TRect{100, 100, 360, 290}));
    Ui.Drag(form, {257, 187}, {161, 103});
    EXPECT_EQ(form.BoundsRect(), (TRect{100, 100, 260, 200}));
    // From the left the right edge stays where it is.
    Ui.Drag(form, {2, 75}, {-200, 75});
    EXPECT_EQ(form.BoundsRect(), (TRect{0, 100, 260, 200}));
}

// Fixed styles, a maximised form and a form without wpMovable: no zones, and a press on the
// background moves the window only while wpMovable is set without wpNoMoveFromClient.
TEST_F(FormSizing, FixedOrMaximisedFormsHaveNoZones) {
    TVectorForm& form = MakeForm();
    form.SetFrameStyle(3);
    EXPECT_EQ(ShapeAt(form, {2, 75}), Shape::Arrow);
    EXPECT_EQ(form.MinMax().Min, (TPoint{200, 150}));
    Ui.Drag(form, {2, 75}, {22, 85});
    EXPECT_EQ(form.BoundsRect(), (TRect{120, 110, 320, 260}));
    form.SetOptions(form.Options() | wpNoMoveFromClient);
    Ui.Drag(form, {2, 75}, {22, 85});
    EXPECT_EQ(form.BoundsRect(), (TRect{120, 110, 320, 260}));

    form.SetFrameStyle(4);
    form.SetMaximized(true);
    EXPECT_FALSE(form.Resizable());
    EXPECT_EQ(ShapeAt(form, {2, 75}), Shape::Arrow);
}

// A form inside another window offers no zones (nothing could size it): its border takes
// presses as its client area does.
TEST_F(FormSizing, AChildFormHasNoZones) {
    TVectorForm& host = MakeForm();
    auto& child = Tree.Add<TChildVectorForm>(host, u"Child", {20, 20, 120, 100});
    child.SetFrameStyle(4);
    child.Show();
    EXPECT_EQ(ShapeAt(host, {22, 60}), Shape::Arrow);
    int presses = 0;
    child.OnMouseDown = [&](TComponent&, TMouseButton, TShiftState, int32_t, int32_t) { ++presses; };
    Ui.Click(child, {2, 40});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(host.BoundsRect(), (TRect{100, 100, 300, 250}));
}

// The hit test alone, at the edges of the corner reach min(size / 3, 13).
TEST(ResizeZones, CornersReachAThirdOfASmallSide) {
    const TResizeZones small{{4, 4, 4, 4}, {30, 24}, true, true};
    EXPECT_EQ(ResizeZoneAt({1, 7}, small), HTTOPLEFT);    // 24 / 3 = 8
    EXPECT_EQ(ResizeZoneAt({1, 8}, small), HTLEFT);
    EXPECT_EQ(ResizeZoneAt({1, 16}, small), HTBOTTOMLEFT);
    EXPECT_EQ(ResizeZoneAt({9, 1}, small), HTTOPLEFT);    // 30 / 3 = 10
    EXPECT_EQ(ResizeZoneAt({10, 1}, small), HTTOP);
    EXPECT_EQ(ResizeZoneAt({20, 23}, small), HTBOTTOMRIGHT);
    EXPECT_EQ(ResizeZoneAt({15, 12}, small), HTCLIENT);
}

} // namespace
} // namespace quillon::test
