// Who holds the mouse, as a user meets it: a press whose capture is taken away ends, in
// whichever way it is taken; the capture handed on from holder to holder tells each one once;
// a holder that goes leaves nothing behind.
#include <gtest/gtest.h>

#include <functional>

#include "platform/window/Form.h"
#include "tests/platform/window/FrameworkFixture.h"
#include "tests/platform/window/PlainControls.h"

namespace quillon::test {
namespace {

using namespace platform;

// A form at (100, 50), 300 x 200, with two windowed panels side by side, and a box on the
// first panel.
class TMouseCapture : public TFrameworkTest {
protected:
    void SetUp() override {
        TFrameworkTest::SetUp();
        Build();
    }
    void TearDown() override {
        Form.reset();
        TFrameworkTest::TearDown();
    }
    // A fresh form (the old one goes first).
    void Build() {
        Form.reset();
        Form = std::make_unique<TForm>();
        Form->SetBounds(100, 50, 300, 200);
        Panel = new TPlainPanel(Form.get(), &Log, "panel");
        Panel->SetBounds(10, 10, 120, 80);
        Panel->SetParent(Form.get());
        Other = new TPlainPanel(Form.get(), &Log, "other");
        Other->SetBounds(150, 10, 120, 80);
        Other->SetParent(Form.get());
        Box = new TPlainBox(Form.get(), &Log, "box");
        Box->SetBounds(5, 5, 40, 30);
        Box->SetParent(Panel);
        Form->Show();
        Ui.Settle();
        Log.clear();
    }
    // Only the lines of these events.
    TEventLog Only(std::initializer_list<const char*> kinds) const { return LinesOf(Log, kinds); }

    TEventLog Log;
    std::unique_ptr<TForm> Form;
    TPlainPanel* Panel = nullptr;
    TPlainPanel* Other = nullptr;
    TPlainBox* Box = nullptr;
};

// Every way a press can lose its capture without giving it up: the box hears of it once, the
// press ends at once as a release at (-1, -1) (no click), and nothing names the box as the
// holder any more.
TEST_F(TMouseCapture, APressWhoseCaptureIsTakenAwayEndsOnce) {
    struct TCase {
        const char* Name;
        std::function<void()> TakeAway;
    };
    const TCase cases[] = {
        {"a windowed control takes it", [this] { Other->SetMouseCapture(true); }},
        {"another window takes it", [this] { WindowManager().SetCapture(Form->Handle()); }},
        {"someone else releases it", [] { WindowManager().ReleaseCapture(); }},
        {"its window is hidden", [this] { Panel->Hide(); }},
        {"its window is disabled", [this] { Panel->SetEnabled(false); }},
        {"its window is destroyed", [this] { Panel->DestroyHandle(); }},
        {"its window is freed", [this] { delete Panel; }},
        {"it moves to another window", [this] { Box->SetParent(Other); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Build();
        Ui.MoveTo(*Box, {7, 8});
        Ui.Press();
        ASSERT_EQ(CaptureControl(), Box);
        const THandle window = Panel->Handle();
        c.TakeAway();
        EXPECT_EQ(Only({"lost", "up", "click"}), (TEventLog{"box lost", "box up L -1,-1"}));
        EXPECT_EQ(Box->ControlState() & (csLButtonDown | csClicked), 0u);
        EXPECT_NE(CaptureControl(), Box);
        EXPECT_NE(WindowManager().Capture(), window);
        Ui.Release();
        EXPECT_EQ(Only({"lost", "click"}), (TEventLog{"box lost"}));
    }
}

TEST_F(TMouseCapture, APressGivingUpItsOwnCaptureTellsNobody) {
    Ui.Click(*Box, {7, 8});
    Ui.Click(*Panel, {100, 60});
    EXPECT_EQ(Only({"lost", "up", "click"}), (TEventLog{"box click", "box up L 7,8", "panel click", "panel up L 100,60"}));
    EXPECT_EQ(CaptureControl(), nullptr);
    EXPECT_EQ(WindowManager().Capture(), 0);
}

// Windowed panel, then the windowless box in the panel's own window, then another window:
// each holder that is passed over hears of it once, and no one else does.
TEST_F(TMouseCapture, TheCaptureHandedOnTellsEachHolderOnceThatItLostIt) {
    const THandle panel = Panel->Handle();
    Panel->SetMouseCapture(true);
    EXPECT_EQ(CaptureControl(), Panel);
    Box->SetMouseCapture(true);
    EXPECT_EQ(CaptureControl(), Box);
    EXPECT_EQ(WindowManager().Capture(), panel);
    EXPECT_EQ(Only({"lost"}), (TEventLog{"panel lost"}));
    // Input goes to the holder inside the window.
    Ui.MoveTo(*Other, {3, 4});
    const TPoint at = Other->ClientToScreen({3, 4}) - Box->ClientToScreen({});
    EXPECT_EQ(Only({"move"}).back(), "box move " + Pos(at.X, at.Y));
    WindowManager().SetCapture(Other->Handle());
    EXPECT_EQ(CaptureControl(), nullptr);
    EXPECT_EQ(Only({"lost"}), (TEventLog{"panel lost", "box lost"}));
    // The window that took it by itself had no control in the record: nobody hears of it
    // passing on, nor of a holder's own release.
    Other->SetMouseCapture(true);
    Other->SetMouseCapture(false);
    EXPECT_EQ(WindowManager().Capture(), 0);
    EXPECT_EQ(Only({"lost"}), (TEventLog{"panel lost", "box lost"}));
}

// Freeing the holder (windowless or windowed) during its press ends the capture without a
// trace; the context-menu owner goes the same way.
TEST_F(TMouseCapture, AHolderThatIsFreedLeavesNoRecord) {
    struct TCase {
        const char* Name;
        std::function<TControl*()> Holder;
        std::function<void()> Free;
    };
    const TCase cases[] = {
        {"the windowless holder", [this] { return Box; }, [this] { delete Box; }},
        {"the windowed holder", [this] { return Panel; }, [this] { delete Panel; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Build();
        Ui.MoveTo(c.Holder() == Box ? Box->ClientToScreen({7, 8}) : Panel->ClientToScreen({100, 60}));
        Ui.Press();
        ASSERT_EQ(CaptureControl(), c.Holder());
        SetContextMenuOwner(Box);
        c.Free();
        EXPECT_EQ(CaptureControl(), nullptr);
        EXPECT_EQ(WindowManager().Capture(), 0);
        Ui.Release();
        Ui.Click(*Other, {3, 4});
        EXPECT_EQ(Only({"lost", "other up"}), (TEventLog{"other up L 3,4"}));
        Form.reset();
        EXPECT_EQ(ContextMenuOwner(), nullptr);
    }
}

} // namespace
} // namespace quillon::test
