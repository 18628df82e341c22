// Stepping from the hot zones at a wheel's top and bottom edge (wwIncMode): the zones and
// their strengths, the repeat intervals on the virtual clock, the stepping cursors, and the
// endless wrap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/controls/wheel/WheelFixture.h"
#include "toolkit/controls/wheel/PointerRelocation.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
using TStrings = std::vector<std::string>;

class WheelSteppingTest : public TWheelTest {
protected:
    // A 29 x 29 digit-wheel-like wheel: one value per step.
    TCustomWheel& AddSteppingWheel(int32_t min, int32_t max, int32_t value) {
        auto& wheel = AddWheel(u"Wheel", {40, 100, 69, 129});
        wheel.SetMin(min);
        wheel.SetMax(max);
        wheel.SetMoveSpeed(16);
        wheel.SetOptions(wwIncMode);
        wheel.SetValue(value);
        return wheel;
    }
    // The times (ms after the press) at which the value changed, over a span.
    std::vector<int32_t> StepTimes(TCustomWheel& wheel, int32_t spanMs) {
        std::vector<int32_t> times;
        int32_t last = wheel.Value();
        for (int32_t t = 1; t <= spanMs; ++t) {
            Ui.Advance(1);
            if (wheel.Value() != last) times.push_back(t);
            last = wheel.Value();
        }
        return times;
    }
};

// Idle, only the outer 4-pixel strip arms stepping, stronger towards the edge; the middle
// and the inner part of the thirds arm nothing.
TEST_F(WheelSteppingTest, HotZonesAtTheEdges) {
    auto& wheel = AddSteppingWheel(1, 16, 8);
    Show();
    const std::vector<std::pair<int32_t, int32_t>> zones = {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0},  {8, 0},
                                                            {14, 0}, {20, 0}, {24, 0}, {25, -1}, {28, -4}};
    for (const auto& [y, strength] : zones) {
        Ui.MoveTo(wheel, {14, y});
        EXPECT_EQ(wheel.HotZone(), strength) << "y " << y;
    }
    // Without wwIncMode there are none.
    wheel.SetOptions(0);
    Ui.MoveTo(wheel, {14, 0});
    EXPECT_EQ(wheel.HotZone(), 0);
    // HotSideY reaches them beyond the control.
    wheel.SetOptions(wwIncMode);
    wheel.SetHotSideY(6);
    EXPECT_EQ(wheel.ClientRect(), (TRect{0, -6, 29, 35}));
    Ui.MoveTo(wheel, {14, -6});
    EXPECT_EQ(wheel.HotZone(), 5);
}

// A 1..16 wheel at strength 1 steps at once, again after 240 ms, then every 60 ms; stronger
// zones shorten both intervals by 2^((1 - strength) / 32).
TEST_F(WheelSteppingTest, SmallRangesStepAfter240ThenEvery60) {
    struct TCase {
        int32_t Y;
        std::vector<int32_t> Times;
    } cases[] = {
        {3, {240, 300, 360, 420}},  // strength 1
        {2, {235, 294, 353, 412}},  // 2: 240 x 0.97857 = 235, 60 x 0.97857 = 59
        {1, {230, 287, 344, 401}},  // 3: 230, 57
        {0, {225, 281, 337, 393}},  // 4: 225, 56
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("y " + std::to_string(c.Y));
        auto& wheel = AddSteppingWheel(1, 16, 2);
        Show();
        Ui.MoveTo(wheel, {14, c.Y});
        Ui.Press();
        EXPECT_EQ(wheel.InteractionState(), wsStepping);
        EXPECT_EQ(wheel.Value(), 3) << "the first step comes with the press";
        EXPECT_EQ(StepTimes(wheel, 420), c.Times);
        EXPECT_EQ(wheel.Value(), 7);
        Ui.Release();
        EXPECT_EQ(Log.back(), "release 7");
        EXPECT_EQ(StepTimes(wheel, 300), std::vector<int32_t>{}) << "the release stops it";
        Rebuild();
        Log.clear();
    }
}

// A 0..255 wheel steps every 30 ms from the start; at the bottom it steps down.
TEST_F(WheelSteppingTest, WideRangesStepEvery30) {
    auto& wheel = AddSteppingWheel(0, 255, 100);
    Show();
    Ui.MoveTo(wheel, {14, 3});
    Ui.Press();
    EXPECT_EQ(wheel.Value(), 101);
    EXPECT_EQ(StepTimes(wheel, 120), (std::vector<int32_t>{30, 60, 90, 120}));
    Ui.Release();
    Ui.MoveTo(wheel, {14, 25});
    Ui.Press();
    EXPECT_EQ(wheel.Value(), 104);
    EXPECT_EQ(StepTimes(wheel, 60), (std::vector<int32_t>{30, 60}));
    EXPECT_EQ(wheel.Value(), 102);
    Ui.Release();
    EXPECT_FALSE(PointerRelocation().Active()) << "a hot zone press does not relocate the pointer";
}

// Once stepping, the whole third keeps it going (at strength 1); leaving it pauses the steps.
TEST_F(WheelSteppingTest, TheWholeThirdKeepsSteppingGoing) {
    auto& wheel = AddSteppingWheel(0, 255, 100);
    Show();
    Ui.MoveTo(wheel, {14, 0});
    Ui.Press();
    Ui.MoveTo(wheel, {14, 8});
    EXPECT_EQ(wheel.HotZone(), 1);
    EXPECT_EQ(StepTimes(wheel, 60).size(), 2u);
    Ui.MoveTo(wheel, {14, 14});
    EXPECT_EQ(wheel.HotZone(), 0);
    EXPECT_TRUE(StepTimes(wheel, 60).empty());
    Ui.Release();
}

// The stepping cursors 202 (up) and 203 (down) show over an armed zone; the control's own
// cursor comes back outside, including one set while a stepping cursor showed.
TEST_F(WheelSteppingTest, SteppingCursors) {
    auto& wheel = AddSteppingWheel(0, 255, 100);
    wheel.SetCursor(crHandPoint);
    Show();
    Ui.MoveTo(wheel, {14, 1});
    EXPECT_EQ(wheel.Cursor(), crWheelVertIncrease);
    Ui.MoveTo(wheel, {14, 27});
    EXPECT_EQ(wheel.Cursor(), crWheelVertDecrease);
    Ui.MoveTo(wheel, {14, 14});
    EXPECT_EQ(wheel.Cursor(), crHandPoint);
    Ui.MoveTo(wheel, {14, 1});
    wheel.SetCursor(crCross);
    EXPECT_EQ(wheel.Cursor(), crWheelVertIncrease) << "the stepping cursor stays while armed";
    Ui.MoveTo(wheel, {14, 14});
    EXPECT_EQ(wheel.Cursor(), crCross);
    // Leaving the control takes the stepping cursor away too.
    Ui.MoveTo(wheel, {14, 1});
    Ui.MoveTo(TPoint{0, 0});
    EXPECT_EQ(wheel.Cursor(), crCross);
    EXPECT_EQ(wheel.HotZone(), 0);
}

// An endless 0..9 wheel stepped up from 9 shows 0, and down from 0 shows 9.
TEST_F(WheelSteppingTest, EndlessWheelsWrap) {
    auto& wheel = AddSteppingWheel(0, 9, 9);
    wheel.SetOptions(wwIncMode | wwEndless);
    Show();
    Ui.MoveTo(wheel, {14, 3});
    Ui.Press();
    EXPECT_EQ(wheel.Value(), 0);
    Ui.Advance(240);
    EXPECT_EQ(wheel.Value(), 1);
    Ui.Release();
    wheel.SetValue(0);
    Ui.MoveTo(wheel, {14, 26});
    Ui.Press();
    EXPECT_EQ(wheel.Value(), 9);
    Ui.Release();
    // A drag goes round as well.
    wheel.SetValue(8);
    wheel.SetOptions(wwEndless);
    const TPoint from = Centre(wheel);
    Ui.MoveTo(from);
    Ui.Press();
    std::vector<int32_t> values;
    for (int32_t i = 1; i <= 4; ++i) {
        Ui.MoveTo({from.X, from.Y - i});
        values.push_back(wheel.Value());
    }
    Ui.Release();
    EXPECT_EQ(values, (std::vector<int32_t>{9, 0, 1, 2}));
}

} // namespace
} // namespace quillon::test
