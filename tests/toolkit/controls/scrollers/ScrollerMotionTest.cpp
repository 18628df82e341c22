// The bar in motion, frame by frame on the virtual clock: glides through the two smoothing
// stages, the elastic overshoot and its spring back, the throw after a drag and the page snap.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/window/Messages.h"
#include "tests/toolkit/controls/scrollers/ScrollerFixture.h"
#include "toolkit/controls/scrollers/ScrollerMotion.h"
#include "toolkit/runtime/SharedSettings.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;

class ScrollerMotion : public TScrollerTest {
protected:
    // A double-valued bar (no rounding) for exact frame arithmetic.
    TQuickScroller& AddFineBar() {
        auto& bar = Tree.Add<TQuickScroller>(*Panel, u"Fine", {20, 40, 220, 57});
        bar.OnChange = [this](TComponent&) { ++Changes; };
        bar.OnRelease = [this](TComponent&) { ++Releases; };
        return bar;
    }
    int32_t Changes = 0, Releases = 0;
};

TEST(ScrollerArctan, MatchesTheLibraryEverywhere) {
    for (const double x : {0.0, 1e-9, 0.1, 0.2679, 0.27, 0.5, 0.99, 1.0, 1.01, 3.7320508, 4.0, 17.5, 1e6, 1e300}) {
        EXPECT_NEAR(PortableArctan(x), std::atan(x), 4e-16) << x;
        EXPECT_NEAR(PortableArctan(-x), -std::atan(x), 4e-16) << x;
    }
    EXPECT_EQ(PortableArctan(INFINITY), std::atan(1.0) * 2);
}

TEST_F(ScrollerMotion, AnOvershootShowsCompressedAndSpringsBack) {
    auto& bar = AddFineBar();
    bar.SetOptions(bar.Options() | nbElastic | nbAutoElastic);
    bar.SetRange(0, 1000, 0);
    bar.SetSmoothingTime(200);
    Show();
    ASSERT_EQ(bar.Min(), -300);

    // 300 below MoveMin, 300 the margin: arctan(4) x 37.5 below it.
    bar.SetPosition(-300);
    EXPECT_NEAR(bar.DisplayedPosition(), -std::atan(4.0) * 37.5, 1e-12);
    EXPECT_NEAR(bar.DisplayedPosition(), -49.72, 0.005);
    // Above MoveMax, the same on the other side; the outer limits hold.
    bar.SetPosition(1150);
    EXPECT_NEAR(bar.DisplayedPosition(), 1000 + std::atan(2.0) * 37.5, 1e-12);
    bar.SetPosition(5000);
    EXPECT_EQ(bar.Position(), 1300);
    EXPECT_NEAR(bar.DisplayedPosition(), 1000 + std::atan(4.0) * 37.5, 1e-12);

    // Dragged 300 pixels past the start (content-style, with the right button)...
    bar.SetPosition(0);
    Ui.Drag(bar, {10, 8}, {310, 8}, 6, mbRight);
    // ... the position springs back to MoveMin at once, the display glides there from the
    // compressed overshoot, rising every frame and never past it.
    EXPECT_EQ(bar.Position(), 0);
    ASSERT_TRUE(bar.Gliding());
    double shown = bar.DisplayedPosition();
    EXPECT_NEAR(shown, -std::atan(4.0) * 37.5, 1e-12);
    Changes = 0;
    int32_t frames = 0;
    while (bar.Gliding() && frames < 200) {
        Frame();
        ++frames;
        EXPECT_GT(bar.DisplayedPosition(), shown);
        EXPECT_LE(bar.DisplayedPosition(), 0);
        shown = bar.DisplayedPosition();
        if (frames == 20) {
            EXPECT_GT(shown, -0.5) << "within half a pixel after 20 frames";
        }
    }
    EXPECT_FALSE(bar.Gliding());
    EXPECT_EQ(bar.DisplayedPosition(), 0);
    EXPECT_EQ(Changes, frames);

    // Home and End go to the ends of the move range, not into the margin.
    bar.SetTabStop(true);
    bar.SetFocus();
    Ui.Key(VK_END);
    EXPECT_EQ(bar.Position(), 1000);
    Ui.Key(VK_HOME);
    EXPECT_EQ(bar.Position(), 0);
}

// A glide: the value is there at once, the display follows through two stages, softly at first.
TEST_F(ScrollerMotion, GlidesThroughTwoSmoothingStages) {
    auto& bar = AddFineBar();
    bar.SetSmoothingTime(300);
    bar.SetTabStop(true);
    Show();
    bar.SetFocus();
    Ui.Key(VK_END);
    EXPECT_EQ(bar.Position(), 100);
    EXPECT_EQ(bar.DisplayedPosition(), 0);
    // The expected curve, from the stages' own rule.
    const double k = TGlideStages::Coefficient(300, toolkit::gfx::SmoothingFactor(), toolkit::gfx::AnimInterval(), 1);
    TGlideStages expected;
    expected.Reset(0);
    double step = 0, last = 0;
    Changes = 0;
    for (int32_t i = 0; i < 4; ++i) {
        Frame();
        EXPECT_DOUBLE_EQ(bar.DisplayedPosition(), expected.Step(100, k)) << "frame " << i;
        if (i == 1) {
            EXPECT_GT(bar.DisplayedPosition() - last, step) << "a soft start";
        }
        step = bar.DisplayedPosition() - last;
        last = bar.DisplayedPosition();
    }
    EXPECT_EQ(Changes, 4);
    const int32_t frames = Settle(bar);
    EXPECT_GT(frames, 5);
    EXPECT_EQ(bar.DisplayedPosition(), 100);
    EXPECT_EQ(bar.KnobStart(), 178);

    // Without the shared smoothing there is no glide.
    toolkit::gfx::SetSmoothingFactor(0);
    Ui.Key(VK_HOME);
    EXPECT_FALSE(bar.Gliding());
    EXPECT_EQ(bar.DisplayedPosition(), 0);
    toolkit::gfx::SetSmoothingFactor(toolkit::gfx::SharedSettings().SmoothingFactor);
}

// The same 100 pixels thrown with a flick and with a slow last movement.
TEST_F(ScrollerMotion, ASlowReleaseThrowsMuchLessFarThanAFlick) {
    auto& bar = AddFineBar();
    bar.SetRange(0, 10000, 0);
    bar.SetInertiaTime(1000);
    bar.SetPosition(5000);
    Show();
    auto throwDistance = [&](int64_t pause) {
        bar.SetPosition(5000);
        Ui.MoveTo(bar, {150, 8});
        Ui.Press(mbRight);
        for (int32_t x = 125; x >= 50; x -= 25) {
            Ui.Advance(8);
            Ui.MoveTo(bar, {x, 8});
        }
        Ui.Advance(pause);
        const double released = bar.Position();
        EXPECT_EQ(released, 5100);
        Ui.Release(mbRight);
        Settle(bar);
        EXPECT_FALSE(bar.Throwing());
        return bar.Position() - released;
    };
    const double flick = throwDistance(0);
    const double slow = throwDistance(150);
    EXPECT_GT(flick, 400);
    EXPECT_GT(slow, 0);
    EXPECT_LT(slow * 10, flick);
}

TEST_F(ScrollerMotion, AThrowDecaysByTheFadeFactorEachFrame) {
    auto& bar = AddFineBar();
    bar.SetRange(0, 10000, 0);
    bar.SetInertiaTime(600);
    bar.SetPosition(5000);
    Show();
    Ui.MoveTo(bar, {150, 8});
    Ui.Press(mbRight);
    Ui.Advance(10);
    Ui.MoveTo(bar, {100, 8});
    Ui.Release(mbRight);
    ASSERT_TRUE(bar.Throwing());
    const double fade = std::exp(std::log(0.01) * toolkit::gfx::AnimInterval() / 600.0);
    double before = bar.Position();
    double step = 0;
    for (int32_t i = 0; i < 5; ++i) {
        Frame();
        const double d = bar.Position() - before;
        before = bar.Position();
        if (i > 0) {
            EXPECT_NEAR(d / step, fade, 1e-9) << "frame " << i;
        }
        step = d;
    }
    // A press stops it.
    Ui.Click(bar, {150, 8}, mbRight);
    EXPECT_FALSE(bar.Throwing());
}

// A whole-number bar coasts as far as its unrounded throw goes: the fractions of each frame's
// step are kept, not rounded away frame by frame.
TEST_F(ScrollerMotion, AWholeNumberBarCoastsAsFarAsItsThrow) {
    auto& bar = AddBar();
    bar.SetRange(0, 10000, 0);
    bar.SetInertiaTime(1000);
    bar.SetPosition(5000);
    Show();
    Ui.MoveTo(bar, {150, 8});
    Ui.Press(mbRight);
    Ui.Advance(40);
    Ui.MoveTo(bar, {113, 8});
    Ui.Release(mbRight);
    ASSERT_TRUE(bar.Throwing());
    double v = bar.ThrowVelocity(), expected = bar.Position();
    const double fade = std::exp(std::log(0.01) * toolkit::gfx::AnimInterval() / 1000.0);
    for (v *= fade; std::fabs(v) > IntegerStopThreshold; v *= fade) expected += v;
    Settle(bar);
    EXPECT_EQ(bar.Position(), std::round(expected));
}

TEST_F(ScrollerMotion, AThrowPastTheEndSpringsBackAndSnapsToAPage) {
    auto& bar = AddFineBar();
    bar.SetOptions(bar.Options() | nbElastic | nbAutoElastic | nbSnapToPage);
    bar.SetRange(0, 1000, 0);
    bar.SetPageSize(100);
    bar.SetInertiaTime(1000);
    bar.SetPosition(950);
    Show();
    Ui.MoveTo(bar, {150, 8});
    Ui.Press(mbRight);
    Ui.Advance(10);
    Ui.MoveTo(bar, {120, 8});
    Ui.Release(mbRight);
    ASSERT_TRUE(bar.Throwing());
    Settle(bar);
    EXPECT_EQ(bar.Position(), 1000);
    EXPECT_EQ(bar.DisplayedPosition(), 1000);

    // A knob drag to 37 % snaps to the nearest page on release.
    bar.SetInertiaTime(0);
    bar.SetPosition(0);
    Ui.Drag(bar, {5, 8}, {5 + 66, 8});
    Settle(bar);
    EXPECT_EQ(bar.Position(), 400);
}

} // namespace
} // namespace quillon::test
