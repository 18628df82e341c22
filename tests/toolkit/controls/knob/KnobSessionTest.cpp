// A scripted session with the editor's knob on the headless screen and the virtual clock: it
// is turned by a drag, the mouse wheel, the stepping zone at its top edge (on a knob with
// wwIncMode) and a finger, and every frame's value (and, where it glides, display position)
// is checked against what the wheel's rules give.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/headless/HeadlessBackend.h"
#include "tests/toolkit/controls/knob/EditorKnob.h"
#include "tests/toolkit/controls/wheel/WheelFixture.h"
#include "toolkit/bases/TouchEngine.h"
#include "toolkit/controls/knob/VectorWheel.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/runtime/TouchHardware.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
using TContact = THeadlessDriver::TContact;

constexpr uint32_t Down = TOUCHEVENTF_DOWN | TOUCHEVENTF_INRANGE | TOUCHEVENTF_PRIMARY;
constexpr uint32_t Move = TOUCHEVENTF_MOVE | TOUCHEVENTF_INRANGE | TOUCHEVENTF_PRIMARY;
constexpr uint32_t Up = TOUCHEVENTF_UP | TOUCHEVENTF_PRIMARY;

class KnobSessionTest : public TWheelTest {
protected:
    TVectorWheel& AddEditorKnob(std::u16string_view name, TRect bounds) {
        auto& knob = Tree.Add<TVectorWheel>(*Panel, name, bounds);
        MakeEditorKnob(knob);
        knob.OnChange = [this](TComponent& c) {
            Log.push_back("change " + std::to_string(static_cast<TVectorWheel&>(c).Value()));
        };
        knob.OnRelease = [this](TComponent& c) {
            Log.push_back("release " + std::to_string(static_cast<TVectorWheel&>(c).Value()));
        };
        return knob;
    }
    // The display positions of a glide, frame by frame, until it rests on the value.
    std::vector<double> Glide(const TVectorWheel& knob) {
        std::vector<double> frames{knob.DisplayPos()};
        for (int32_t ms = 0; ms < 2000 && knob.Smoothing(); ++ms) {
            Ui.Advance(1);
            if (knob.DisplayPos() != frames.back()) frames.push_back(knob.DisplayPos());
        }
        return frames;
    }
    // Each frame covers SmoothCoef of what is left; the last lands on the target.
    void ExpectClosedForm(const std::vector<double>& frames, double target) {
        const double k = toolkit::gfx::SmoothCoef();
        EXPECT_NEAR(k, 1 - toolkit::gfx::ExpF64(toolkit::gfx::LnOnePercent * 16 / (128 * 1.07421875)), 1e-6);
        ASSERT_GE(frames.size(), 3u);
        for (size_t i = 1; i + 1 < frames.size(); ++i)
            EXPECT_EQ(frames[i], frames[i - 1] + (target - frames[i - 1]) * k) << "frame " << i;
        EXPECT_LT(std::fabs(target - frames[frames.size() - 2]), 0.0005 / (1 - k));
        EXPECT_EQ(frames.back(), target);
    }
};

TEST_F(KnobSessionTest, TurnedByDragWheelSteppingAndTouch) {
    auto& knob = AddEditorKnob(u"Knob1", {83, 51, 153, 121});
    auto& stepper = AddEditorKnob(u"Knob2", {235, 51, 305, 121});
    stepper.SetOptions(stepper.Options() | wwIncMode);
    // A touch screen (the finger comes last).
    TDigitizerFacts facts;
    facts.Capabilities = 0x01; // integrated touch
    facts.ConvertibleSlateMode = 0;
    facts.MaxTouches = 10;
    facts.TouchInput = true;
    Headless().SetDigitizer(facts);
    toolkit::gfx::DetectTouchHardware();
    Show();

    // 1. A drag up of 10 pixels, one value per pixel; the display follows at once.
    const TPoint centre = Centre(Ui.Named(u"Knob1"));
    Ui.MoveTo(centre);
    Ui.Press();
    for (int32_t i = 1; i <= 10; ++i) {
        Ui.MoveTo({centre.X, centre.Y - i});
        EXPECT_EQ(knob.Value(), i) << "pixel " << i;
        EXPECT_EQ(knob.DisplayPos(), i * knob.EffectiveInvRange()) << "pixel " << i;
    }
    // Down again by 4 with Ctrl: a quarter value per pixel.
    Ui.KeyDown(VK_CONTROL);
    const int32_t fine[] = {10, 10, 9, 9}; // 9.75, 9.5 (half to even), 9.25, 9
    for (int32_t i = 1; i <= 4; ++i) {
        Ui.MoveTo({centre.X, centre.Y - 10 + i});
        EXPECT_EQ(knob.Value(), fine[i - 1]) << "fine pixel " << i;
    }
    Ui.KeyUp(VK_CONTROL);
    Ui.Release();
    EXPECT_EQ(Log.back(), "release 9");
    EXPECT_EQ(Headless().CursorPos(), centre) << "the pointer is back where the press was";

    // 2. A wheel notch up moves 8; the display glides there frame by frame.
    Log.clear();
    Ui.Wheel(knob, 120);
    EXPECT_EQ(knob.Value(), 17);
    EXPECT_EQ(Log, (std::vector<std::string>{"change 17", "release 17"}));
    ExpectClosedForm(Glide(knob), 17 * knob.EffectiveInvRange());
    Ui.Wheel(knob, -120);
    EXPECT_EQ(knob.Value(), 9);
    ExpectClosedForm(Glide(knob), 9 * knob.EffectiveInvRange());

    // 3. The stepping zone at the top edge of the wwIncMode knob: the square grown by
    // HotSideY 4 is 78 high, its edge strip 9; at y = 4 the strength is 1. A 0..127 knob steps
    // at once and then every 30 ms, one value a step.
    stepper.SetValue(40);
    stepper.FinishSmoothing();
    Ui.MoveTo(stepper, {35, 4});
    EXPECT_EQ(stepper.HotZone(), 1);
    Ui.MoveTo(stepper, {35, 5});
    EXPECT_EQ(stepper.HotZone(), 0);
    Ui.MoveTo(stepper, {35, 0});
    EXPECT_EQ(stepper.HotZone(), 5);
    Ui.MoveTo(stepper, {35, 4});
    Ui.Press();
    EXPECT_EQ(stepper.InteractionState(), 2);
    std::vector<int32_t> values{stepper.Value()};
    for (int32_t tick = 1; tick <= 5; ++tick) {
        Ui.Advance(30);
        values.push_back(stepper.Value());
    }
    EXPECT_EQ(values, (std::vector<int32_t>{41, 42, 43, 44, 45, 46}));
    // Stepping does not glide: the display is on the value at every tick.
    EXPECT_EQ(stepper.DisplayPos(), 46 * stepper.EffectiveInvRange());
    Ui.Release();
    Ui.Advance(100);
    EXPECT_EQ(stepper.Value(), 46);

    // 4. A finger on the first knob: touch through the touch engine drags by 2 / TrueScale
    // pointer units a pixel, two values; the display glides behind it.
    toolkit::gfx::SetTouchMode(knob, toolkit::gfx::tmOn);
    ASSERT_TRUE(knob.HasStyle(csTouch));
    const float x = float(centre.X), y = float(centre.Y);
    Ui.Touch({TContact{1, x, y, Down}});
    EXPECT_EQ(knob.InteractionState(), -1);
    std::vector<int32_t> touched;
    for (int32_t i = 1; i <= 5; ++i) {
        Ui.Touch({TContact{1, x, y - 2.0f * i, Move}});
        touched.push_back(knob.Value());
    }
    EXPECT_EQ(touched, (std::vector<int32_t>{13, 17, 21, 25, 29}));
    Log.clear();
    Ui.Touch({TContact{1, x, y - 10.0f, Up}});
    EXPECT_EQ(Log, (std::vector<std::string>{"release 29"}));
    ExpectClosedForm(Glide(knob), 29 * knob.EffectiveInvRange());
}

} // namespace
} // namespace quillon::test
