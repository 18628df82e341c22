// Touch on a wheel: drags through the touch engine (DoTouch) by the travel since the previous
// move, scaled by 2 / TrueScale and damped by sideways drift; mouse input that touch made
// (three times the mouse's speed); the touch reset; and the two-finger gestures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/headless/HeadlessBackend.h"
#include "tests/toolkit/controls/wheel/WheelFixture.h"
#include "toolkit/bases/TouchEngine.h"
#include "toolkit/controls/wheel/PointerRelocation.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/runtime/TouchHardware.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
using TStrings = std::vector<std::string>;
using TContact = THeadlessDriver::TContact;

constexpr uint32_t Down = TOUCHEVENTF_DOWN | TOUCHEVENTF_INRANGE | TOUCHEVENTF_PRIMARY;
constexpr uint32_t Move = TOUCHEVENTF_MOVE | TOUCHEVENTF_INRANGE | TOUCHEVENTF_PRIMARY;
constexpr uint32_t Up = TOUCHEVENTF_UP | TOUCHEVENTF_PRIMARY;
constexpr double Ln2 = 0.69314718055994530942;

class WheelTouchTest : public TWheelTest {
protected:
    void SetUp() override {
        TWheelTest::SetUp();
        TDigitizerFacts facts;
        facts.Capabilities = 0x01; // integrated touch
        facts.ConvertibleSlateMode = 0;
        facts.MaxTouches = 10;
        facts.TouchInput = true;
        Headless().SetDigitizer(facts);
        toolkit::gfx::DetectTouchHardware();
    }
    void Finger(float x, float y, uint32_t flags) { Ui.Touch({TContact{1, x, y, flags}}); }
    // One design pixel of touch motion in sub-step units on the 0..127 wheel (MoveSpeed 16,
    // SlowMotionDiv 4): 2 / TrueScale pointer units, each 64 units.
    double UnitsPerPixel(const TCustomWheel& wheel) const { return 2.0 / wheel.Metrics().TrueScale * 16 * 4; }
};

// Every move drags by the motion since the move before. With a fixed reference at the touch
// point the second move of 3 pixels would count 6, the third 9, and the value would run away.
TEST_F(WheelTouchTest, EachMoveDragsByItsOwnTravel) {
    auto& wheel = AddMidiWheel(u"Wheel", 20);
    Show();
    toolkit::gfx::SetTouchMode(wheel, toolkit::gfx::tmOn);
    ASSERT_TRUE(wheel.HasStyle(csTouch));
    const TPoint c = Centre(wheel);
    const float x = static_cast<float>(c.X), y = static_cast<float>(c.Y);
    Finger(x, y, Down);
    EXPECT_EQ(wheel.InteractionState(), wsTouchDragging);
    EXPECT_TRUE(wheel.Pressed());
    const double start = wheel.DragAccumulator();
    std::vector<double> travel;
    for (int32_t i = 1; i <= 4; ++i) {
        Finger(x, y - 3.0f * i, Move);
        travel.push_back(wheel.DragAccumulator() - start);
    }
    const double step = 3 * UnitsPerPixel(wheel);
    EXPECT_EQ(travel, (std::vector<double>{step, 2 * step, 3 * step, 4 * step}));
    EXPECT_EQ(wheel.Value(), 20 + static_cast<int32_t>(std::lround(4 * step / 64)));
    Log.clear();
    Finger(x, y - 12.0f, Up);
    EXPECT_EQ(wheel.InteractionState(), wsIdle);
    EXPECT_FALSE(wheel.Pressed());
    EXPECT_EQ(Log, (TStrings{"release " + std::to_string(wheel.Value())}));
    EXPECT_FALSE(PointerRelocation().Active()) << "touch through the engine moves no pointer";
}

// Past 12 pixels of sideways drift from the touch point, the value motion is damped by
// 2^(-0.005 x (drift - 12)).
TEST_F(WheelTouchTest, SidewaysDriftDampsTheDrag) {
    auto& wheel = AddMidiWheel(u"Wheel", 20);
    Show();
    toolkit::gfx::SetTouchMode(wheel, toolkit::gfx::tmOn);
    const TPoint c = Centre(wheel);
    const float x = static_cast<float>(c.X), y = static_cast<float>(c.Y);
    Finger(x, y, Down);
    const double start = wheel.DragAccumulator();
    Finger(x + 10, y - 2, Move); // within the free drift
    const double free = wheel.DragAccumulator() - start;
    EXPECT_DOUBLE_EQ(free, 2 * UnitsPerPixel(wheel));
    Finger(x + 22, y - 4, Move); // 22 pixels aside
    const double damped = wheel.DragAccumulator() - start - free;
    EXPECT_DOUBLE_EQ(damped, 2 * UnitsPerPixel(wheel) * toolkit::gfx::ExpF64(-0.005 * Ln2 * 10));
    Finger(x + 22, y - 4, Up);
}

// Alt held at the touch resets to the default instead of dragging.
TEST_F(WheelTouchTest, AltTouchResets) {
    auto& wheel = AddMidiWheel(u"Wheel", 90);
    wheel.SetDefaultValue(64);
    Show();
    toolkit::gfx::SetTouchMode(wheel, toolkit::gfx::tmOn);
    const TPoint c = Centre(wheel);
    Ui.KeyDown(VK_MENU);
    Finger(static_cast<float>(c.X), static_cast<float>(c.Y), Down);
    Ui.KeyUp(VK_MENU);
    EXPECT_EQ(Log, (TStrings{"change 64", "release 64"}));
    EXPECT_EQ(wheel.InteractionState(), wsIdle);
    Finger(static_cast<float>(c.X), static_cast<float>(c.Y), Up);
}

// Without touch mode, touch reaches the wheel as mouse input: the relocation moves three
// times as far, neither wraps nor puts the pointer back, and the press never steps.
TEST_F(WheelTouchTest, MouseInputFromTouchMovesThreeTimes) {
    auto& wheel = AddMidiWheel(u"Wheel", 20);
    wheel.SetOptions(wwIncMode);
    Show();
    // At the top edge: a mouse press would step, a touch press drags.
    const TPoint top = wheel.ClientToScreen({14, 1});
    const float x = static_cast<float>(top.X), y = static_cast<float>(top.Y);
    Finger(x, y, Down);
    EXPECT_EQ(wheel.InteractionState(), wsDragging);
    EXPECT_EQ(PointerRelocation().Multiplier(), 3);
    Finger(x, y - 2, Move);
    EXPECT_EQ(wheel.Value(), 26);
    Finger(x, y - 2, Up);
    EXPECT_EQ(Screen().CursorPos(), (TPoint{top.X, top.Y - 2})) << "the finger is where it is";
    // wwFixedMoveSpeed keeps the mouse's speed.
    wheel.SetOptions(wwFixedMoveSpeed);
    wheel.SetValue(20);
    Ui.Advance(600);
    Finger(x, y, Down);
    EXPECT_EQ(PointerRelocation().Multiplier(), 1);
    Finger(x, y - 2, Move);
    EXPECT_EQ(wheel.Value(), 22);
    Finger(x, y - 2, Up);
}

// A zoom drags by half the change of the fingers' distance, a rotation by 64 per radian
// (clockwise down); a two-finger tap resets.
TEST_F(WheelTouchTest, Gestures) {
    auto& wheel = AddMidiWheel(u"Wheel", 40);
    wheel.SetDefaultValue(64);
    Show();
    EXPECT_TRUE(wheel.DoGesture({igZoom, gfBegin, {}, 100, 0}));
    EXPECT_TRUE(wheel.Pressed());
    wheel.DoGesture({igZoom, 0, {}, 110, 0});
    EXPECT_EQ(wheel.Value(), 45);
    wheel.DoGesture({igZoom, 0, {}, 120, 0});
    EXPECT_EQ(wheel.Value(), 50) << "the reference follows";
    wheel.DoGesture({igZoom, gfEnd, {}, 120, 0});
    EXPECT_FALSE(wheel.Pressed());
    EXPECT_EQ(Log.back(), "release 50");

    wheel.DoGesture({igRotate, gfBegin, {}, 0, 0});
    wheel.DoGesture({igRotate, 0, {}, 0, 0.25});
    EXPECT_EQ(wheel.Value(), 34);
    wheel.DoGesture({igRotate, gfEnd, {}, 0, 0.25});

    Log.clear();
    EXPECT_TRUE(wheel.DoGesture({igTwoFingerTap, gfBegin | gfEnd, {}, 0, 0}));
    EXPECT_EQ(Log, (TStrings{"change 64", "release 64"}));
    EXPECT_FALSE(wheel.DoGesture({igOther, gfBegin, {}, 0, 0}));
}

} // namespace
} // namespace quillon::test
