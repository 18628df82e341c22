// Input on the headless backend, as a user gives it: the hit test finds the window and then
// the windowless control under the pointer, the capture keeps a press with its control until
// release, keys go to the focused control, the wheel goes to the control under the pointer
// and then up its parents, and enter/leave follow the pointer.
#include <gtest/gtest.h>

#include "platform/window/Form.h"
#include "tests/platform/window/FrameworkFixture.h"
#include "tests/platform/window/PlainControls.h"

namespace quillon::test {
namespace {

using namespace platform;

// A form at (100, 50), 300 x 200, with a panel (windowed) at (10, 10) 120 x 80 holding a box
// at (5, 5) 40 x 30, and a box on the form itself at (200, 20) 60 x 60.
class TInputRouting : public TFrameworkTest {
protected:
    void SetUp() override {
        TFrameworkTest::SetUp();
        Form = std::make_unique<TForm>();
        Form->SetBounds(100, 50, 300, 200);
        Panel = new TPlainPanel(Form.get(), &Log, "panel");
        Panel->SetBounds(10, 10, 120, 80);
        Panel->SetParent(Form.get());
        Inner = new TPlainBox(Form.get(), &Log, "inner");
        Inner->SetBounds(5, 5, 40, 30);
        Inner->SetParent(Panel);
        Outer = new TPlainBox(Form.get(), &Log, "outer");
        Outer->SetBounds(200, 20, 60, 60);
        Outer->SetParent(Form.get());
        Form->Show();
        Ui.Settle();
        Log.clear();
    }
    void TearDown() override {
        Form.reset();
        TFrameworkTest::TearDown();
    }
    // Only the lines of these events.
    TEventLog Only(std::initializer_list<const char*> kinds) const { return LinesOf(Log, kinds); }

    TEventLog Log;
    std::unique_ptr<TForm> Form;
    TPlainPanel* Panel = nullptr;
    TPlainBox* Inner = nullptr;
    TPlainBox* Outer = nullptr;
};

TEST_F(TInputRouting, AClickReachesTheWindowlessControlUnderThePointerInItsOwnCoordinates) {
    Ui.Click(*Inner, {7, 9});
    // The click comes before the release's own event, as the component library has it.
    EXPECT_EQ(Only({"down", "up", "click"}), (TEventLog{"inner down L 7,9", "inner click", "inner up L 7,9"}));
    Log.clear();
    // Beside the box, the panel itself.
    Ui.Click(*Panel, {100, 70});
    EXPECT_EQ(Only({"down", "up", "click"}), (TEventLog{"panel down L 100,70", "panel click", "panel up L 100,70"}));
}

TEST_F(TInputRouting, ACaptureKeepsThePressWithItsControlUntilRelease) {
    // Press on the inner box, drag out of the panel and over the other box, release there.
    Ui.MoveTo(*Inner, {10, 10});
    Ui.Press();
    Ui.MoveTo(*Outer, {5, 5});
    Ui.Release();
    // Every move and the release go to the inner box, in its coordinates; no click, since the
    // release is outside it.
    const TPoint outer = Outer->ClientToScreen({5, 5}) - Inner->ClientToScreen({});
    EXPECT_EQ(Only({"down", "up", "click", "move"}),
              (TEventLog{"inner move 10,10", "inner down L 10,10", "inner move " + Pos(outer.X, outer.Y), "inner up L " + Pos(outer.X, outer.Y)}));
    EXPECT_EQ(CaptureControl(), nullptr);
    EXPECT_EQ(WindowManager().Capture(), 0);
    // The next move goes where the pointer is.
    Log.clear();
    Ui.MoveTo(*Outer, {6, 6});
    EXPECT_EQ(Only({"move"}), (TEventLog{"outer move 6,6"}));
}

TEST_F(TInputRouting, AControlThatIsNotHitLetsTheClickThroughToWhatLiesBelow) {
    // A second box over the inner one, not solid.
    auto* cover = new TPlainBox(Form.get(), &Log, "cover");
    cover->SetBounds(0, 0, 60, 60);
    cover->SetParent(Panel);
    cover->Solid = false;
    Ui.Click(*Inner, {2, 2});
    EXPECT_EQ(Only({"click"}), (TEventLog{"inner click"}));
    cover->Solid = true;
    Log.clear();
    Ui.Advance(1000); // not a double click
    Ui.Click(*Inner, {2, 2});
    EXPECT_EQ(Only({"click"}), (TEventLog{"cover click"}));
}

TEST_F(TInputRouting, DisabledAndHiddenControlsAreNotHit) {
    Inner->SetEnabled(false);
    Ui.Click(*Inner, {2, 2});
    EXPECT_EQ(Only({"click"}), (TEventLog{"panel click"}));
    Inner->SetEnabled(true);
    Inner->Hide();
    Log.clear();
    Ui.Advance(1000);
    Ui.Click(*Panel, {7, 7});
    EXPECT_EQ(Only({"click"}), (TEventLog{"panel click"}));
}

TEST_F(TInputRouting, TheWheelGoesToTheControlUnderThePointerThenUpItsParents) {
    Ui.Wheel(*Inner, -120);
    // Nobody uses it: the inner box, the panel, then the form (which logs nothing) saw it.
    EXPECT_EQ(Only({"wheel"}), (TEventLog{"inner wheel -120", "panel wheel -120"}));
    Log.clear();
    Panel->WheelUsed = true;
    Ui.Wheel(120);
    EXPECT_EQ(Only({"wheel"}), (TEventLog{"inner wheel 120", "panel wheel 120"}));
    Log.clear();
    Inner->WheelUsed = true;
    Ui.Wheel(120);
    EXPECT_EQ(Only({"wheel"}), (TEventLog{"inner wheel 120"}));
}

TEST_F(TInputRouting, EnterAndLeaveFollowThePointer) {
    Ui.MoveTo(*Inner, {1, 1});
    Ui.MoveTo(*Inner, {2, 2});
    Ui.MoveTo(*Panel, {100, 70});
    Ui.MoveTo(*Outer, {1, 1});
    Ui.MoveTo({5, 5}); // off the form
    EXPECT_EQ(Only({"enter", "leave"}),
              (TEventLog{"inner enter", "inner leave", "panel enter", "panel leave", "outer enter", "outer leave"}));
    EXPECT_EQ(Application().MouseControl(), nullptr);
}

TEST_F(TInputRouting, ADoubleClickNeedsTheSecondPressSoonAndNear) {
    Ui.DoubleClick(*Inner, {4, 4});
    EXPECT_EQ(Only({"down", "dblclick", "double"}), (TEventLog{"inner down L 4,4", "inner dblclick", "inner double L 4,4"}));
    Log.clear();
    // Too late.
    Ui.Click();
    Ui.Advance(501);
    Ui.Click();
    EXPECT_EQ(Only({"down", "dblclick"}), (TEventLog{"inner down L 4,4", "inner down L 4,4"}));
    Log.clear();
    // Too far.
    Ui.Advance(1000);
    Ui.Click(*Inner, {4, 4});
    Ui.Click(*Inner, {9, 4});
    EXPECT_EQ(Only({"down", "dblclick"}), (TEventLog{"inner down L 4,4", "inner down L 9,4"}));
}

TEST_F(TInputRouting, EveryButtonArrivesWithItsName) {
    for (TMouseButton b : {mbRight, mbMiddle, mbX1, mbX2}) Ui.Click(*Outer, {3, 3}, b);
    EXPECT_EQ(Only({"down", "up"}), (TEventLog{"outer down R 3,3", "outer up R 3,3", "outer down M 3,3", "outer up M 3,3",
                                               "outer down X1 3,3", "outer up X1 3,3", "outer down X2 3,3", "outer up X2 3,3"}));
}

} // namespace
} // namespace quillon::test
