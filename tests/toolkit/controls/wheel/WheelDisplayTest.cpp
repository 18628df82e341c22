// What a wheel's painting reads: the display position gliding towards the value frame by
// frame (only while shown), the short way round on endless wheels, and the hover and press
// effect level; and the engine's echo of a value into the wheel that sent it, which must
// not disturb a drag, a pause or a glide.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/toolkit/controls/wheel/WheelFixture.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/runtime/SharedSettings.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
namespace gfx = toolkit::gfx;

class WheelDisplayTest : public TWheelTest {
protected:
    // The display position after each animation frame until the glide ends (at most 100).
    std::vector<double> GlideFrames(TCustomWheel& wheel) {
        std::vector<double> frames;
        for (int32_t i = 0; i < 100 && wheel.Smoothing(); ++i) {
            Ui.Advance(gfx::AnimInterval());
            frames.push_back(wheel.DisplayPos());
        }
        return frames;
    }
};

// A glide covers SmoothCoef of the way left on every frame: after n frames (1 - k)^n of the
// distance is left, until less than 0.0005 is and the display lands on the target.
TEST_F(WheelDisplayTest, AGlideFollowsTheClosedFormFrameByFrame) {
    auto& wheel = AddMidiWheel(u"Wheel", 0);
    wheel.SetOptions(wwSmoothing);
    Show();
    const double k = gfx::SmoothCoef();
    ASSERT_GT(k, 0.0);
    ASSERT_LT(k, 1.0);
    wheel.SetValue(127);
    EXPECT_EQ(wheel.DisplayPos(), 0.0) << "the glide starts with the next frame";
    EXPECT_TRUE(wheel.Smoothing());
    const std::vector<double> frames = GlideFrames(wheel);
    ASSERT_FALSE(frames.empty());
    const int32_t n = static_cast<int32_t>(frames.size());
    for (int32_t i = 0; i + 1 < n; ++i) EXPECT_NEAR(frames[i], 1 - std::pow(1 - k, i + 1), 1e-12) << "frame " << i + 1;
    EXPECT_EQ(frames.back(), 1.0);
    // It lands on the first frame that finds less than 0.0005 left.
    EXPECT_GE(std::pow(1 - k, n - 2), 0.0005);
    EXPECT_LT(std::pow(1 - k, n - 1), 0.0005);
    EXPECT_FALSE(wheel.Smoothing());
}

// Hidden wheels, a smoothing factor of 0 and a wheel without wwSmoothing jump at once.
TEST_F(WheelDisplayTest, TheDisplayJumpsWhenItCannotGlide) {
    auto& wheel = AddMidiWheel(u"Wheel", 0);
    wheel.SetOptions(wwSmoothing);
    Show();
    wheel.Hide();
    wheel.SetValue(127);
    EXPECT_EQ(wheel.DisplayPos(), 1.0);
    EXPECT_FALSE(wheel.Smoothing());
    wheel.Show();
    gfx::SetSmoothingFactor(0);
    wheel.SetValue(0);
    EXPECT_EQ(wheel.DisplayPos(), 0.0);
    gfx::SetSmoothingFactor(128);
    wheel.SetOptions(0);
    wheel.SetValue(64);
    EXPECT_DOUBLE_EQ(wheel.DisplayPos(), 64.0 / 127);
}

// A mouse drag moves the display at once; with wwTweakSmoothing it glides.
TEST_F(WheelDisplayTest, MouseDragsGlideOnlyWithTweakSmoothing) {
    for (const bool tweak : {false, true}) {
        auto& wheel = AddMidiWheel(u"Wheel", 0);
        wheel.SetOptions(wwSmoothing | (tweak ? wwTweakSmoothing : 0));
        Show();
        const TPoint from = Centre(wheel);
        Ui.MoveTo(from);
        Ui.Press();
        Ui.MoveTo({from.X, from.Y - 10});
        EXPECT_EQ(wheel.Smoothing(), tweak);
        EXPECT_EQ(wheel.DisplayPos() == 10.0 / 127, !tweak);
        Ui.Release();
        Rebuild();
    }
}

// An endless 0..9 wheel stepped up from 9 glides from 0.9 up across the seam to 0.
TEST_F(WheelDisplayTest, EndlessWheelsGlideTheShortWay) {
    auto& wheel = AddWheel(u"Wheel", {40, 100, 69, 129});
    wheel.SetMax(9);
    wheel.SetMoveSpeed(2);
    wheel.SetOptions(wwEndless | wwSmoothing);
    wheel.SetValue(9);
    EXPECT_DOUBLE_EQ(wheel.DisplayPos(), 0.9);
    Show();
    Ui.Wheel(wheel, 120);
    EXPECT_EQ(wheel.Value(), 0);
    const std::vector<double> frames = GlideFrames(wheel);
    ASSERT_GT(frames.size(), 2u);
    EXPECT_EQ(frames.back(), 0.0);
    double unwrapped = 0.9;
    for (const double f : frames) {
        const double up = f < 0.5 ? f + 1 : f;
        EXPECT_GT(up, unwrapped) << "always upwards";
        unwrapped = up;
    }
}

// FX_OnPress: the level rises while pressed, (level - 1) x f(300) + 1 per frame, and falls
// after the release, level x f(900), f(T) = e^(ln 0.01 x frame time / T); it stops at 1 and 0.
TEST_F(WheelDisplayTest, ThePressEffectRisesIn300AndFallsIn900) {
    auto& wheel = AddMidiWheel(u"Wheel", 40);
    Show();
    const double frame = gfx::AnimInterval();
    const double rise = gfx::ExpF64(gfx::LnOnePercent * frame / 300);
    const double fall = gfx::ExpF64(gfx::LnOnePercent * frame / 900);
    Ui.MoveTo(wheel);
    Ui.Press();
    EXPECT_TRUE(wheel.EffectRising());
    float expected = 0;
    int32_t frames = 0;
    while (expected < 1) {
        Ui.Advance(gfx::AnimInterval());
        expected = static_cast<float>((expected - 1.0) * rise + 1.0);
        if (expected >= 0.99951171875f) expected = 1;
        ASSERT_EQ(wheel.EffectLevel(), expected) << "rising frame " << frames;
        ASSERT_LT(++frames, 200);
    }
    // 99 % of the way in 300 ms.
    EXPECT_EQ(frames, static_cast<int32_t>(std::ceil(std::log(0.00048828125) / std::log(rise))));
    Ui.Release();
    EXPECT_FALSE(wheel.EffectRising());
    while (expected > 0) {
        Ui.Advance(gfx::AnimInterval());
        expected = static_cast<float>(expected * fall);
        if (expected <= 0.00048828125f) expected = 0;
        ASSERT_EQ(wheel.EffectLevel(), expected) << "falling";
    }
    Ui.Advance(100);
    EXPECT_EQ(wheel.EffectLevel(), 0.0f);
}

// FX_OnOver with FX_BlinkOnOver pulses while hovered; wwShowDisabled keeps it down; with no
// fancy animations the level jumps.
TEST_F(WheelDisplayTest, HoverEffects) {
    auto& wheel = AddMidiWheel(u"Wheel", 40);
    wheel.SetFXWhen(FX_OnOver);
    wheel.SetFXBlink(FX_BlinkOnOver);
    Show();
    Ui.MoveTo(wheel);
    EXPECT_TRUE(wheel.Hovered());
    EXPECT_TRUE(wheel.EffectRising());
    int32_t turns = 0;
    bool rising = true;
    for (int32_t i = 0; i < 200; ++i) {
        Ui.Advance(gfx::AnimInterval());
        if (wheel.EffectRising() != rising) ++turns;
        rising = wheel.EffectRising();
    }
    EXPECT_GE(turns, 3) << "it blinks while the pointer stays";
    Ui.MoveTo(TPoint{0, 0});
    EXPECT_FALSE(wheel.Hovered());
    Ui.Advance(3000);
    EXPECT_EQ(wheel.EffectLevel(), 0.0f);

    wheel.SetOptions(wheel.Options() | wwShowDisabled);
    Ui.MoveTo(wheel);
    Ui.Advance(300);
    EXPECT_EQ(wheel.EffectLevel(), 0.0f);

    wheel.SetOptions(0);
    wheel.SetFXBlink(FX_NoBlink);
    Ui.MoveTo(TPoint{0, 0});
    gfx::SharedSettings().FancyAnimations = 0;
    Ui.MoveTo(wheel);
    EXPECT_EQ(wheel.EffectLevel(), 1.0f);
    gfx::SharedSettings().FancyAnimations = 2;
}

// The engine writes every value it is sent back into the wheel (with the knob handler's
// update flag, from code: no notification). Drags through a pause and glides come out the
// same, frame by frame, with and without the echo.
TEST_F(WheelDisplayTest, TheEchoDisturbsNothing) {
    struct TRun {
        std::vector<int32_t> Values;
        std::vector<double> Display;
        std::vector<std::string> Log;
    };
    const auto run = [this](bool echo) {
        TRun r;
        auto& wheel = AddMidiWheel(u"Wheel", 58);
        wheel.SetOptions(wwPause | wwSmoothing | wwTweakSmoothing);
        wheel.SetDefaultValue(64);
        if (echo) {
            const auto log = wheel.OnChange;
            wheel.OnChange = [&wheel, log](TComponent& c) {
                wheel.SetValue(wheel.Value());
                log(c);
            };
        }
        Show();
        const TPoint from = Centre(wheel);
        Ui.MoveTo(from);
        Ui.Press();
        for (int32_t i = 1; i <= 40; ++i) {
            Ui.MoveTo({from.X, from.Y - i});
            Ui.Advance(8);
            r.Values.push_back(wheel.Value());
            r.Display.push_back(wheel.DisplayPos());
        }
        Ui.Release();
        for (int32_t i = 0; i < 30; ++i) {
            Ui.Advance(gfx::AnimInterval());
            r.Display.push_back(wheel.DisplayPos());
        }
        r.Log = Log;
        Log.clear();
        Rebuild();
        return r;
    };
    const TRun plain = run(false);
    const TRun echoed = run(true);
    EXPECT_EQ(plain.Values[5], 64);
    EXPECT_EQ(plain.Values[25], 64);
    EXPECT_EQ(plain.Values.back(), 78);
    EXPECT_EQ(echoed.Values, plain.Values);
    EXPECT_EQ(echoed.Display, plain.Display);
    EXPECT_EQ(echoed.Log, plain.Log);
}

} // namespace
} // namespace quillon::test
