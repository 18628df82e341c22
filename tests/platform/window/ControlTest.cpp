// What every control carries: coordinates between itself, its parents and the screen; fonts,
// colours and hint switches that follow the parent's until set; scaling; the paint
// machinery's hooks with their defaults; z-order; and the notifications of its parent.
#include <gtest/gtest.h>

#include "platform/window/Form.h"
#include "tests/platform/window/FrameworkFixture.h"
#include "tests/platform/window/PlainControls.h"

namespace quillon::test {
namespace {

using namespace platform;

// Four levels lie inside each other: the form at 100, 50 on the screen, Panel at 20, 30 in it,
// Inner at 5, 6 in that and Box at 7, 8 innermost. The two panels have windows of their own while
// Box is drawn in Inner's. The form owns all three whatever their parents are, so resetting it
// deletes them.
class TControls : public TFrameworkTest {
protected:
    void SetUp() override {
        TFrameworkTest::SetUp();
        Form = std::make_unique<TForm>();
        Form->SetBounds(100, 50, 400, 300);
        Panel = new TPlainPanel(Form.get());
        Panel->SetBounds(20, 30, 200, 150);
        Panel->SetParent(Form.get());
        Inner = new TPlainPanel(Form.get());
        Inner->SetBounds(5, 6, 100, 100);
        Inner->SetParent(Panel);
        Box = new TPlainBox(Form.get());
        Box->SetBounds(7, 8, 20, 20);
        Box->SetParent(Inner);
    }
    void TearDown() override {
        Form.reset();
        TFrameworkTest::TearDown();
    }
    std::unique_ptr<TForm> Form;
    TPlainPanel* Panel = nullptr;
    TPlainPanel* Inner = nullptr;
    TPlainBox* Box = nullptr;
};

TEST_F(TControls, PointsConvertBetweenAControlItsAncestorsAndTheScreen) {
    // Before any window exists, and after.
    for (int shown = 0; shown < 2; ++shown) {
        // The first pass runs without any window, so positions must come from the controls' own
        // bounds. The second must give the same numbers with the windows there.
        if (shown) {
            Form->Show();
            Ui.Settle();
        }
        EXPECT_EQ(Box->ClientOrigin(), (TPoint{100 + 20 + 5 + 7, 50 + 30 + 6 + 8})) << shown;
        // The origin adds up to 132, 94, and the point 1, 2 inside the box brings it to 133, 96.
        EXPECT_EQ(Box->ClientToScreen({1, 2}), (TPoint{133, 96})) << shown;
        EXPECT_EQ(Box->ScreenToClient({133, 96}), (TPoint{1, 2})) << shown;
        EXPECT_EQ(Inner->ClientToScreen({}), (TPoint{125, 86})) << shown;
    }
    EXPECT_EQ(Box->ClientToParent({1, 2}), (TPoint{8, 10}));
    // With an ancestor named, each level between is added: 1 + 7 + 5 + 20 = 33 and 2 + 8 + 6 + 30
    // = 46. Without one the conversion stops at the direct parent, as in the line before.
    EXPECT_EQ(Box->ClientToParent({1, 2}, Form.get()), (TPoint{33, 46}));
    EXPECT_EQ(Box->ParentToClient({33, 46}, Form.get()), (TPoint{1, 2}));
    EXPECT_EQ(Inner->ClientToParent({0, 0}, Panel), (TPoint{5, 6}));
    EXPECT_EQ(WindowManager().ClientToScreen(Inner->Handle(), {1, 1}), (TPoint{126, 87}));
    // A control under the point, found from the screen.
    EXPECT_EQ(FindControlAtPoint({133, 96}, false), Box);
    // This is 1, 1 inside Inner, short of Box at 7, 8, so the panel itself is found. The next
    // point lies outside the form.
    EXPECT_EQ(FindControlAtPoint({126, 87}, false), Inner);
    EXPECT_EQ(FindControlAtPoint({50, 30}, false), nullptr);
}

TEST_F(TControls, FontsFollowTheParentsUntilTheirOwnIsChanged) {
    int boxChanges = 0;
    struct TFontWatch : TPlainBox {
        using TPlainBox::TPlainBox;
        int* Changes = nullptr;
        void WndProc(TMessage& m) override {
            // Counted before the base class handles the message. The pointer is null until the
            // test sets it, so earlier messages are let through uncounted.
            if (m.Msg == CM_FONTCHANGED && Changes) ++*Changes;
            TPlainBox::WndProc(m);
        }
    };
    auto* watch = new TFontWatch(Form.get());
    watch->Changes = &boxChanges;
    watch->SetParent(Inner);
    Form->Font().SetName(u"Liberation Sans");
    Form->Font().SetHeight(-15);
    EXPECT_EQ(Box->Font().Name(), u"Liberation Sans");
    EXPECT_EQ(Box->Font().Height(), -15);
    // A negative height is the letter height in pixels: 15 * 72 / 96 = 11.25 points at 96 dots per
    // inch, rounded to 11.
    EXPECT_EQ(Box->Font().Size(), 11);
    EXPECT_TRUE(Box->ParentFont());
    // Two changes on the form gave two messages, though the watching box sits below two panels.
    EXPECT_EQ(boxChanges, 2);
    // The panel gets a font of its own: it stops following, and its children follow it.
    Panel->Font().SetStyle(fsBold);
    EXPECT_FALSE(Panel->ParentFont());
    EXPECT_EQ(Box->Font().Style(), fsBold);
    Form->Font().SetColor(clRed);
    // The red stopped at Panel, which had a font of its own by then. Box follows Panel and not the
    // form, so it did not turn red either.
    EXPECT_EQ(Panel->Font().Color(), clWindowText);
    EXPECT_EQ(Box->Font().Color(), clWindowText);
    // Following again takes the parent's at once; a control joining a parent takes its font.
    Panel->SetParentFont(true);
    EXPECT_EQ(Box->Font().Color(), clRed);
    // Following again replaces the whole font, so the bold style set on the panel has gone along
    // with the old colour.
    EXPECT_EQ(Box->Font().Style(), 0);
    auto* late = new TPlainBox(Form.get());
    late->SetParent(Panel);
    EXPECT_EQ(late->Font().Color(), clRed);
    // Assigning an equal font changes nothing and tells nothing.
    const int before = boxChanges;
    TFont same = Form->Font();
    Form->SetFont(same);
    EXPECT_EQ(boxChanges, before);
}

TEST_F(TControls, ColoursAndHintSwitchesFollowTheParentsUntilSet) {
    Form->SetColor(TColor{0x112233});
    EXPECT_EQ(Panel->Color(), TColor{0x112233});
    EXPECT_EQ(Box->Color(), TColor{0x112233});
    Inner->SetColor(TColor{0x445566});
    EXPECT_FALSE(Inner->ParentColor());
    EXPECT_EQ(Box->Color(), TColor{0x445566});
    Form->SetColor(TColor{0x778899});
    EXPECT_EQ(Inner->Color(), TColor{0x445566});
    // A parent colour message may bring its colour with it (wparam non-zero).
    Inner->NotifyControls(CM_PARENTCOLORCHANGED, 1, 0x0A0B0C);
    // The colour came with the message and was sent to the children alone, so Box takes it while
    // Inner is not given it. Box still counts as following.
    EXPECT_EQ(Box->Color(), TColor{0x0A0B0C});
    EXPECT_TRUE(Box->ParentColor());
    Form->SetShowHint(true);
    EXPECT_TRUE(Box->ShowHint());
    Box->SetShowHint(false);
    // Off and on again sends the change down once more. Inner follows it, while Box keeps the
    // false it was given.
    Form->SetShowHint(false);
    Form->SetShowHint(true);
    EXPECT_FALSE(Box->ShowHint());
    EXPECT_TRUE(Inner->ShowHint());
    Box->SetHint(u"short|long");
    EXPECT_EQ(Box->Hint(), u"short|long");
}

TEST_F(TControls, ScalingScalesBoundsMarginsPaddingAndOwnFontsButNotParentFonts) {
    Box->Margins().SetBounds(4, 4, 4, 4);
    Panel->Padding().SetBounds(2, 2, 2, 2);
    Inner->Font().SetHeight(-10);
    Form->Font().SetHeight(-13);
    auto* fixed = new TPlainBox(Form.get());
    fixed->SetBounds(10, 10, 33, 33);
    // The fixed width keeps 33 while the position and the height are still scaled.
    fixed->SetControlStyle(fixed->ControlStyle() | csFixedWidth);
    fixed->SetParent(Panel);
    Form->ScaleBy(3, 2);
    // The form keeps its place on the screen; its size and contents grow.
    EXPECT_EQ(Form->BoundsRect(), (TRect{100, 50, 700, 500}));
    // The edges are scaled, not the sizes: 20, 30, 220, 180 times 3/2 is 30, 45, 330, 270.
    EXPECT_EQ(Panel->BoundsRect(), (TRect{30, 45, 330, 270}));
    // Halves round up here: the left edge of 7 gives 10.5 and so 11, the right edge of 27 gives
    // 40.5 and so 41.
    EXPECT_EQ(Box->BoundsRect(), (TRect{11, 12, 41, 42}));
    EXPECT_EQ(Box->Margins().Left(), 6);
    EXPECT_EQ(Panel->Padding().Top(), 3);
    // The left goes from 10 to 15 and the right is 15 + 33 = 48. The bottom is 43 * 3/2 = 64.5,
    // rounded to 65.
    EXPECT_EQ(fixed->BoundsRect(), (TRect{15, 15, 48, 65}));
    EXPECT_EQ(Form->Font().Height(), -20);  // -19.5, away from zero
    // A font that follows its parent's must not be scaled again on its own, or the panel would end
    // at -30 instead of -20.
    EXPECT_EQ(Panel->Font().Height(), -20); // follows the form's
    EXPECT_EQ(Inner->Font().Height(), -15);
    EXPECT_EQ(Box->Font().Height(), -15);   // follows its parent's
    // Right edges are scaled, so neighbours stay neighbours.
    auto* a = new TPlainBox(Form.get());
    a->SetBounds(1, 0, 3, 3);
    a->SetParent(Panel);
    auto* b = new TPlainBox(Form.get());
    b->SetBounds(4, 0, 3, 3);
    b->SetParent(Panel);
    Panel->ScaleBy(3, 2);
    // Both edges start at 4 and end at 6. Scaling the width apart would give 4.5, rounded to 5,
    // and with the left edge at 2 the first box would end at 7, over its neighbour.
    EXPECT_EQ(a->BoundsRect().Right, b->Left());
}

TEST_F(TControls, ThePaintHooksHaveTheirDefaults) {
    // Starts as an empty rectangle away from the origin, so the check shows that the hook writes
    // all four sides.
    TRect r{1, 1, 1, 1};
    Box->GetRect_Opacity(r);
    EXPECT_EQ(r, (TRect{0, 0, 20, 20}));
    // 256 stands for fully opaque, so 255 already leaves the control with no opaque area.
    Box->SetPaintAlpha(255);
    Box->GetRect_Opacity(r);
    EXPECT_TRUE(r.IsEmpty());
    Box->SetPaintAlpha(256);
    // Even at full alpha a control without csOpaque promises no opaque area. The outside rectangle
    // and the base clip still cover its whole 20 by 20.
    Box->SetControlStyle(Box->ControlStyle() & ~csOpaque);
    Box->GetRect_Opacity(r);
    EXPECT_TRUE(r.IsEmpty());
    Box->GetRect_Outside(r);
    EXPECT_EQ(r, (TRect{0, 0, 20, 20}));
    EXPECT_TRUE(Box->GetRgn_BaseClip().Equals({0, 0, 20, 20}));
    EXPECT_EQ(Box->PaintAlpha(), 256);
    EXPECT_NE(Box->Canvas(), nullptr);
    // The canvas object exists from the start, but it has no handle while nothing is being
    // painted.
    EXPECT_EQ(Box->Canvas()->Handle(), nullptr);
    int touches = 0;
    Box->OnTouch = [&](TComponent&) { ++touches; };
    Box->DoTouch();
    EXPECT_EQ(touches, 1);
    // Setting the opacity marks the control for painting.
    Form->Show();
    Ui.Settle();
    Box->SetPaintAlpha(100);
    // Box has no window, so the area is marked in Inner's window. Its bounds are in Inner's
    // coordinates already and need no conversion.
    EXPECT_TRUE(WindowManager().UpdateRegion(Inner->Handle()).Covers(Box->BoundsRect()));
    // A canvas of one's own replaces the control's.
    struct TOwnCanvas : TControlCanvas {};
    auto canvas = std::make_unique<TOwnCanvas>();
    // Kept for the comparison, because the control owns the canvas after the move.
    TControlCanvas* raw = canvas.get();
    Box->SetCanvas(std::move(canvas));
    EXPECT_EQ(Box->Canvas(), raw);
    // Handing the canvas over also ties it to its new control.
    EXPECT_EQ(raw->Control(), Box);
}

TEST_F(TControls, WindowlessAndWindowedChildrenKeepTheirOwnZOrders) {
    auto* back = new TPlainBox(Form.get());
    back->SetParent(Inner);
    auto* other = new TPlainPanel(Form.get());
    other->SetParent(Panel);
    EXPECT_EQ(Inner->ControlCount(), 2);
    EXPECT_EQ(Inner->Controls(0), Box);
    EXPECT_EQ(Inner->Controls(1), back);
    back->SendToBack();
    EXPECT_EQ(Inner->Controls(0), back);
    // Windowless first, then windowed, each bottom to top.
    auto* label = new TPlainBox(Form.get());
    label->SetParent(Panel);
    // The label joined last but has no window, so it comes ahead of both windowed panels.
    EXPECT_EQ(Panel->Controls(0), label);
    EXPECT_EQ(Panel->Controls(1), Inner);
    EXPECT_EQ(Panel->Controls(2), other);
    Form->Show();
    Ui.Settle();
    Inner->BringToFront();
    EXPECT_EQ(Panel->Controls(2), Inner);
    // Bringing a panel to the front changes the order of the real windows as well as the parent's
    // list. The label is absent because it has no window.
    EXPECT_EQ(WindowManager().Children(Panel->Handle()), (std::vector<THandle>{other->Handle(), Inner->Handle()}));
    EXPECT_TRUE(Panel->ContainsControl(Box));
    // The search goes down through the levels, so Panel contains Box by way of Inner. The label is
    // Inner's sibling and not inside it.
    EXPECT_FALSE(Inner->ContainsControl(label));
}

TEST_F(TControls, AParentHearsOfChildrenJoiningAndLeavingIt) {
    struct TListening : TPlainPanel {
        using TPlainPanel::TPlainPanel;
        std::vector<std::pair<TControl*, intptr_t>> Changes;
        void WndProc(TMessage& m) override {
            // The message carries the child in its wparam and 1 for joining or 0 for leaving in
            // its lparam.
            if (m.Msg == CM_CONTROLCHANGE) Changes.push_back({reinterpret_cast<TControl*>(m.WParam), m.LParam});
            TPlainPanel::WndProc(m);
        }
    };
    auto* parent = new TListening(Form.get());
    parent->SetParent(Form.get());
    Box->SetParent(parent);
    Box->SetParent(Panel);
    auto* gone = new TPlainBox(Form.get());
    gone->SetParent(parent);
    delete gone;
    // Box joins and leaves, then the new box joins and leaves by being deleted. For that last
    // entry the test compares the flag alone, as its pointer no longer has an object behind it.
    ASSERT_EQ(parent->Changes.size(), 4u);
    EXPECT_EQ(parent->Changes[0], (std::pair<TControl*, intptr_t>{Box, 1}));
    EXPECT_EQ(parent->Changes[1], (std::pair<TControl*, intptr_t>{Box, 0}));
    EXPECT_EQ(parent->Changes[3].second, 0);
    EXPECT_EQ(parent->ControlCount(), 0);
}

TEST_F(TControls, DeletingAParentLeavesItsChildrenWithoutParentForTheirOwnersToDelete) {
    Form->Show();
    Ui.Settle();
    delete Panel;
    EXPECT_EQ(Inner->Parent(), nullptr);
    // Inner's window lay inside the deleted panel's and went with it. The control lives on because
    // the form, not the panel, is its owner.
    EXPECT_FALSE(Inner->HandleAllocated());
    // The loss of the parent stops at the direct children; deeper levels stay joined.
    EXPECT_EQ(Box->Parent(), Inner);
    EXPECT_EQ(Form->ControlCount(), 0);
    // The owner deletes the rest when it goes.
    Form.reset();
}

TEST_F(TControls, TheCaptureFollowsTheControlThatAskedForIt) {
    Form->Show();
    Ui.Settle();
    Box->SetMouseCapture(true);
    EXPECT_EQ(CaptureControl(), Box);
    EXPECT_TRUE(Box->MouseCapture());
    // A control without a window cannot hold the system's capture, so its parent's window takes it
    // and the framework remembers which control asked.
    EXPECT_EQ(WindowManager().Capture(), Inner->Handle());
    // Another window taking it ends the control's capture.
    Panel->SetMouseCapture(true);
    EXPECT_EQ(CaptureControl(), Panel);
    EXPECT_FALSE(Box->MouseCapture());
    Panel->SetMouseCapture(false);
    // Giving the capture up leaves no window holding it. It does not return to Box, which had it
    // before.
    EXPECT_EQ(WindowManager().Capture(), 0);
    Box->SetMouseCapture(true);
    // Deleting the control while it holds the capture must release both records, or mouse input
    // would go on being sent to a freed control.
    delete Box;
    EXPECT_EQ(CaptureControl(), nullptr);
    EXPECT_EQ(WindowManager().Capture(), 0);
}

} // namespace
} // namespace quillon::test
