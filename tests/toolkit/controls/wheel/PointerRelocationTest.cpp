// The pointer relocation service on its own: one owner, the wrap rectangle from the monitor
// and the clip, the multiplier, the host's hooks, and failures that end it quietly.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/headless/HeadlessBackend.h"
#include "platform/window/Screen.h"
#include "tests/toolkit/controls/wheel/WheelFixture.h"
#include "toolkit/controls/wheel/PointerRelocation.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;

class PointerRelocationTest : public TWheelTest {
protected:
    void TearDown() override {
        PointerRelocation().Hooks = {};
        TWheelTest::TearDown();
    }
};

TEST_F(PointerRelocationTest, OneOwnerAndTheWrapRectangle) {
    std::vector<TMonitorFacts> monitors(2);
    monitors[0].Bounds = monitors[0].WorkArea = {0, 0, 1920, 1080};
    monitors[0].Primary = true;
    monitors[1].Bounds = monitors[1].WorkArea = {1920, 0, 3200, 1024};
    Headless().SetMonitors(monitors);
    auto& a = AddWheel(u"A", {10, 10, 39, 39});
    auto& b = AddWheel(u"B", {50, 10, 79, 39});
    Show();
    TPointerRelocation& r = PointerRelocation();
    ASSERT_TRUE(r.Begin(a, {2000, 500}, 0));
    EXPECT_FALSE(r.Begin(b, {10, 10}, 0)) << "one owner at a time";
    EXPECT_EQ(r.Owner(), &a);
    EXPECT_EQ(r.WrapRect(), (TRect{1952, 32, 3168, 992})) << "the monitor holding the point, less 32";
    EXPECT_EQ(r.Multiplier(), 1);
    r.End(b);
    EXPECT_TRUE(r.Active()) << "only the owner ends it";
    r.End(a);
    EXPECT_FALSE(r.Active());

    // Touch and pen: three times; a clip rectangle narrows the wrap.
    r.Hooks.ClipRect = [] { return std::optional<TRect>(TRect{100, 100, 900, 700}); };
    for (const TShiftState s : {ssTouch, ssPen}) {
        ASSERT_TRUE(r.Begin(b, {500, 400}, s));
        EXPECT_EQ(r.Multiplier(), 3);
        EXPECT_EQ(r.WrapRect(), (TRect{132, 132, 868, 668}));
        r.End(b);
    }
}

// The host's hooks read and move the cursor; a failing one ends the relocation with the
// cursor shown, and the drag goes no further.
TEST_F(PointerRelocationTest, HooksAndTheirFailures) {
    auto& wheel = AddMidiWheel(u"Wheel", 40);
    Show();
    TPointerRelocation& r = PointerRelocation();
    const TPoint from = Centre(wheel);
    TPoint hooked = from;
    bool fail = false;
    std::vector<TPoint> began, moved;
    r.Hooks.Began = [&](THandle window, TPoint p) {
        EXPECT_EQ(window, Form->Handle());
        began.push_back(p);
    };
    r.Hooks.GetCursorPos = [&](TPoint& p) {
        p = hooked;
        return !fail;
    };
    r.Hooks.SetCursorPos = [&](TPoint p) {
        moved.push_back(p);
        hooked = p;
        return true;
    };
    Ui.MoveTo(from);
    Ui.Press();
    EXPECT_EQ(began, (std::vector<TPoint>{from}));
    hooked = {from.X, from.Y - 5};
    Ui.MoveTo({from.X, from.Y - 1}); // any move makes the wheel read
    EXPECT_EQ(wheel.Value(), 45) << "the hook's position counts";
    hooked = {from.X, 10};
    Ui.MoveTo({from.X, from.Y - 2});
    EXPECT_EQ(moved, (std::vector<TPoint>{{from.X, 1048 - 22}})) << "carried to the bottom";
    fail = true;
    Ui.MoveTo({from.X, from.Y - 3});
    EXPECT_FALSE(r.Active());
    EXPECT_EQ(Screen().Cursor(), crDefault) << "shown again";
    const int32_t value = wheel.Value();
    fail = false;
    hooked = {from.X, 900};
    Ui.MoveTo({from.X, from.Y - 4});
    EXPECT_EQ(wheel.Value(), value);
    Ui.Release();
    EXPECT_EQ(moved.size(), 1u) << "an abandoned relocation does not put the pointer back";
}

// A wheel that loses the capture, or is freed, mid-drag ends the drag and the relocation.
TEST_F(PointerRelocationTest, LosingTheCaptureOrTheWheelEndsTheDrag) {
    auto& wheel = AddMidiWheel(u"Wheel", 40);
    auto& other = AddWheel(u"Other", {200, 100, 229, 129});
    Show();
    const TPoint from = Centre(wheel);
    Ui.MoveTo(from);
    Ui.Press();
    Ui.MoveTo({from.X, from.Y - 3});
    CaptureMouse(other);
    EXPECT_EQ(wheel.InteractionState(), wsIdle);
    EXPECT_FALSE(wheel.Pressed());
    EXPECT_FALSE(PointerRelocation().Active());
    EXPECT_EQ(Log.back(), "release 43");
    ReleaseMouse(other);
    Ui.Release();
    auto* doomed = new TCustomWheel(nullptr);
    doomed->SetParent(Panel);
    doomed->SetBounds(300, 100, 29, 29);
    bool told = false;
    doomed->OnRelease = [&](TComponent&) { told = true; };
    Ui.Settle();
    Ui.MoveTo(*doomed);
    Ui.Press();
    EXPECT_EQ(doomed->InteractionState(), wsDragging);
    ASSERT_EQ(PointerRelocation().Owner(), doomed);
    delete doomed;
    EXPECT_FALSE(PointerRelocation().Active());
    EXPECT_EQ(Screen().Cursor(), crDefault);
    EXPECT_FALSE(told) << "a wheel being freed tells nobody";
    Ui.Release();
}

} // namespace
} // namespace quillon::test
