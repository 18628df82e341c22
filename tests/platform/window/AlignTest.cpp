// Alignment of children: the align groups in their order with padding and margins, anchors
// keeping their distances while the parent is resized, custom placement, and the alignment
// lock that holds alignment back until it is released.
#include <gtest/gtest.h>

#include "platform/window/Form.h"
#include "tests/platform/window/FrameworkFixture.h"
#include "tests/platform/window/PlainControls.h"

namespace quillon::test {
namespace {

using namespace platform;

// Every test starts from a form of 400 by 300 whose whole area is free for children: a lone client
// control ends up at exactly 0, 0, 400, 300. The expected rectangles are worked out from that.
class TAlignment : public TFrameworkTest {
protected:
    void SetUp() override {
        TFrameworkTest::SetUp();
        Form = std::make_unique<TForm>();
        Form->SetBounds(0, 0, 400, 300);
    }
    void TearDown() override {
        // The form goes before the base class takes down the framework that the form was made in.
        Form.reset();
        TFrameworkTest::TearDown();
    }
    // The parent comes last, so the box joins with its size and align already set and is placed in
    // that one step. The form owns the box whatever its parent is, so tests need not delete it.
    TPlainBox* Box(TWinControl* parent, TAlign align, TRect bounds) {
        auto* b = new TPlainBox(Form.get());
        b->SetBoundsRect(bounds);
        b->SetAlign(align);
        b->SetParent(parent);
        return b;
    }
    std::unique_ptr<TForm> Form;
};

TEST_F(TAlignment, GroupsTakeTheirSidesInOrderAndTheClientControlTheRest) {
    TPlainBox* left = Box(Form.get(), alLeft, {0, 0, 50, 10});
    TPlainBox* top = Box(Form.get(), alTop, {0, 0, 10, 30});
    TPlainBox* bottom = Box(Form.get(), alBottom, {0, 0, 10, 20});
    TPlainBox* right = Box(Form.get(), alRight, {0, 0, 60, 10});
    TPlainBox* client = Box(Form.get(), alClient, {0, 0, 10, 10});
    // Top and bottom go first although left was made first, and take the full width: 0 to 30 and
    // 280 to 300. Left and right share the height between them, and the client keeps 50 to 340.
    // Each box keeps its own size across its side, such as the left one's width of 50.
    EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 400, 30}));
    EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 280, 400, 300}));
    EXPECT_EQ(left->BoundsRect(), (TRect{0, 30, 50, 280}));
    EXPECT_EQ(right->BoundsRect(), (TRect{340, 30, 400, 280}));
    EXPECT_EQ(client->BoundsRect(), (TRect{50, 30, 340, 280}));
    // The parent's size changes: everything follows.
    Form->SetBounds(0, 0, 500, 200);
    EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 180, 500, 200}));
    // The right box still takes 60, so the client ends at 500 - 60 = 440, and at 200 - 20 = 180
    // below.
    EXPECT_EQ(client->BoundsRect(), (TRect{50, 30, 440, 180}));
    // A hidden control gives its space back.
    top->Hide();
    EXPECT_EQ(client->BoundsRect(), (TRect{50, 0, 440, 180}));
}

TEST_F(TAlignment, ControlsOfOneSideStackInTheOrderOfTheirPositions) {
    // Each new one joins below those already aligned unless it lies above them.
    TPlainBox* a = Box(Form.get(), alTop, TRect::FromSize(0, 100, 10, 20));
    // By now the first box has moved from 100 to 0, so 50 lies below it and this one lands at 20.
    // The positions asked for decide the order and are then replaced.
    TPlainBox* b = Box(Form.get(), alTop, TRect::FromSize(0, 50, 10, 10));
    EXPECT_EQ(a->BoundsRect(), (TRect{0, 0, 400, 20}));
    EXPECT_EQ(b->BoundsRect(), (TRect{0, 20, 400, 30}));
    // Moving one to the place of the other puts it first: the control that moved wins ties.
    b->SetTop(0);
    EXPECT_EQ(b->BoundsRect(), (TRect{0, 0, 400, 10}));
    EXPECT_EQ(a->BoundsRect(), (TRect{0, 10, 400, 30}));
    // Bottom-aligned ones stack upwards the same way.
    TPlainBox* c = Box(Form.get(), alBottom, TRect::FromSize(0, 0, 10, 15));
    // The first bottom box stands at 285 by now. This one arrives at 0, above it, and so stacks on
    // top of it, ending at 285 with its height of 5.
    TPlainBox* d = Box(Form.get(), alBottom, TRect::FromSize(0, 0, 10, 5));
    EXPECT_EQ(c->BoundsRect(), (TRect{0, 285, 400, 300}));
    EXPECT_EQ(d->BoundsRect(), (TRect{0, 280, 400, 285}));
}

TEST_F(TAlignment, PaddingAndMarginsKeepTheirDistances) {
    Form->Padding().SetBounds(5, 6, 7, 8);
    TPlainBox* top = Box(Form.get(), alTop, {0, 0, 10, 20});
    top->Margins().SetBounds(1, 2, 3, 4);
    top->SetAlignWithMargins(true);
    TPlainBox* client = Box(Form.get(), alClient, {});
    // The padding leaves 5, 6 to 393, 292. The margins then move the box in to 5 + 1 = 6, 6 + 2 =
    // 8 and 393 - 3 = 390, with its height of 20 kept. The client starts below the bottom margin,
    // at 28 + 4 = 32, and has no margins of its own in use.
    EXPECT_EQ(top->BoundsRect(), (TRect{6, 8, 390, 28}));
    EXPECT_EQ(client->BoundsRect(), (TRect{5, 32, 393, 292}));
    // Margins only count for controls that align with them.
    top->Margins().SetTop(10);
    EXPECT_EQ(top->BoundsRect(), (TRect{6, 16, 390, 36}));
    top->SetAlignWithMargins(false);
    EXPECT_EQ(top->BoundsRect(), (TRect{5, 6, 393, 26}));
}

TEST_F(TAlignment, AnchorsKeepDistancesToTheSidesWhenTheParentGrows) {
    struct TCase {
        TAnchors Anchors;
        TRect After;
    };
    // The parent grows by 100 across and 50 down. Right and bottom anchors move the box by that
    // much, and opposite anchors stretch it: 140 becomes 240. With neither left nor right the
    // centre keeps its proportion: 120 of 400 becomes 150 of 500, so a width of 40 runs from 130
    // to 170.
    const TCase cases[] = {
        {akLeft | akTop, {100, 100, 140, 120}},
        {akRight | akBottom, {200, 150, 240, 170}},
        {akLeft | akRight | akTop, {100, 100, 240, 120}},
        {akLeft | akTop | akBottom, {100, 100, 140, 170}},
        {akTop, {130, 100, 170, 120}}, // centred between left and right: 120 of 400 stays 120 of 500 ... in proportion
    };
    for (const TCase& c : cases) {
        // Back to the starting size before the box joins, as its distances are measured against
        // the parent's size.
        Form->SetBounds(0, 0, 400, 300);
        auto* box = new TPlainBox(Form.get());
        box->SetBounds(100, 100, 40, 20);
        box->SetParent(Form.get());
        box->SetAnchors(c.Anchors);
        Form->SetBounds(0, 0, 500, 350);
        EXPECT_EQ(box->BoundsRect(), c.After) << int(c.Anchors);
        // Shrinking back gives the first place again; repeated resizes do not drift.
        Form->SetBounds(0, 0, 437, 311);
        // At a width of 437 the centre in the last case falls at 131.1, which must be rounded.
        // Working on from rounded places would gather errors, while returning exactly to 100 shows
        // that the first place was kept.
        Form->SetBounds(0, 0, 400, 300);
        EXPECT_EQ(box->BoundsRect(), (TRect{100, 100, 140, 120})) << int(c.Anchors);
        delete box;
    }
}

TEST_F(TAlignment, AControlMovedByHandTakesItsNewPlaceAsItsAnchorRule) {
    auto* box = new TPlainBox(Form.get());
    box->SetBounds(100, 100, 40, 20);
    box->SetParent(Form.get());
    box->SetAnchors(akRight | akTop);
    // The right edge is now at 340, 60 from the parent's side. At a width of 450 it goes to 390,
    // so the left is 350. The old distance of 260 would have given 150.
    box->SetLeft(300);
    Form->SetBounds(0, 0, 450, 300);
    EXPECT_EQ(box->Left(), 350);
}

TEST_F(TAlignment, CustomAlignmentAsksTheParentsHandler) {
    TPlainBox* a = Box(Form.get(), alCustom, {0, 0, 10, 10});
    TPlainBox* b = Box(Form.get(), alCustom, {0, 0, 10, 10});
    int32_t next = 0;
    // The handler is set after the boxes joined, so it needs the Realign below to be asked. It
    // changes the rectangle through its references, and the counter shows the order of the calls:
    // the first box gets left 0, the second 25.
    Form->OnAlignPosition = [&](TComponent&, TControl&, int32_t& l, int32_t& t, int32_t& w, int32_t& h) {
        l = next;
        t = 5;
        w = 20;
        h = 20;
        next += 25;
    };
    Form->Realign();
    EXPECT_EQ(a->BoundsRect(), (TRect{0, 5, 20, 25}));
    EXPECT_EQ(b->BoundsRect(), (TRect{25, 5, 45, 25}));
}

TEST_F(TAlignment, TheLockHoldsAlignmentBackAndRunsItOnceWhenReleased) {
    struct TCountingForm : TForm {
        int Alignments = 0;
        void AlignControls(TControl* c, TRect& r) override {
            ++Alignments;
            TForm::AlignControls(c, r);
        }
    } form;
    form.SetBounds(0, 0, 300, 200);
    auto* top = new TPlainBox(&form);
    top->SetParent(&form);
    // Counted after the box has joined, because joining may align as well.
    const int before = form.Alignments;
    form.DisableAlign();
    top->SetAlign(alTop);
    top->SetHeight(40);
    form.SetBounds(0, 0, 350, 200);
    EXPECT_EQ(form.Alignments, before);
    EXPECT_TRUE(form.AlignDisabled());
    // The new box has no width yet, and alTop has not stretched it because the lock still holds.
    EXPECT_EQ(top->Width(), 0);
    form.EnableAlign();
    // Three changes were made under the lock: the align, the height and the form's size. They cost
    // one pass between them, and it uses the latest values, 350 wide and 40 high.
    EXPECT_EQ(form.Alignments, before + 1);
    EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 350, 40}));
    delete top;
}

TEST_F(TAlignment, LoadingPostponesAlignmentToLoaded) {
    Form->BeginLoading();
    // The box is made while its owner is loading, so it is loading too, and joining the form
    // leaves its 10 by 10 untouched.
    TPlainBox* client = Box(Form.get(), alClient, {0, 0, 10, 10});
    EXPECT_EQ(client->BoundsRect(), (TRect{0, 0, 10, 10}));
    EXPECT_TRUE(client->Loading());
    Form->EndLoading();
    EXPECT_FALSE(client->Loading());
    EXPECT_EQ(client->BoundsRect(), (TRect{0, 0, 400, 300}));
}

} // namespace
} // namespace quillon::test
