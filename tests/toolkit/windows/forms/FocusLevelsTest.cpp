// The animated focus levels of vector forms: the glide of each level and its snapping, then
// the levels as a user sees them on the virtual clock (a form activated and deactivated, sized
// through a corner, and shown with the sweep), with what the form tells its caption bar and
// its controls, and the animation timer left alone once everything rests.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/ControlTree.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/runtime/SharedSettings.h"
#include "toolkit/windows/forms/FocusLevels.h"
#include "toolkit/windows/forms/FormCaptionBar.h"
#include "toolkit/windows/forms/VectorForm.h"
#include "toolkit/windows/forms/WPControl.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;
namespace gfx = toolkit::gfx;

// A fade that tells the durations apart: the factor is 1 - T / 1000.
double TellingFade(double ms) { return 1 - ms / 1000; }

// Step multiplies the remaining gap by the fade's factor for the level's duration. A rise over 300
// ms has the factor 0.7, so from 0 the level reaches 1 - 0.7 = 0.3; a fall over 600 ms has 0.4, so
// from 1 it reaches 0.4.
TEST(FocusLevelGlide, EachLevelGlidesWithItsOwnTimesAndSnaps) {
    struct TCase {
        const char* What;
        TFocusLevels Start;
        TFocusGoals Goals;
        TFocusLevels After;
        uint32_t Changed;
    };
    // In order: active, being sized, animated, and the fancy level, which must be at least 2 for
    // the sizing glow.
    const TFocusGoals active{true, false, true, 2}, inactive{false, false, true, 2};
    const TFocusGoals sizing{true, true, true, 2}, sizingPlain{true, true, true, 1};
    // Snapping looks at the gap left after the step, not before: 0.0003 * 0.7 = 0.00021 is below
    // 2^-12 and becomes 1, while 0.0004 * 0.7 = 0.00028 stays. Falling, 0.0006 * 0.4 = 0.00024
    // snaps and 0.0007 * 0.4 = 0.00028 doesn't.
    const TCase cases[] = {
        {"activation rises by 300 ms", {0, 0, 1}, active, {0.3, 0, 1}, flActivation},
        {"activation falls by 600 ms", {1, 0, 1}, inactive, {0.4, 0, 1}, flActivation},
        // 2^-12 = 0.000244140625.
        {"snaps to 1 within 2^-12", {1 - 0.0003, 0, 1}, active, {1, 0, 1}, flActivation},
        {"just short of 1", {1 - 0.0004, 0, 1}, active, {1 - 0.0004 * 0.7, 0, 1}, flActivation},
        {"snaps to 0 within 2^-12", {0.0006, 0, 1}, inactive, {0, 0, 1}, flActivation},
        {"just short of 0", {0.0007, 0, 1}, inactive, {0.0007 * 0.4, 0, 1}, flActivation},
        {"without animation it follows at once", {0.25, 0, 1}, {true, false, false, 2}, {1, 0, 1}, flActivation},
        {"sizing rises by 200 ms", {1, 0, 1}, sizing, {1, 0.2, 1}, flOther},
        {"sizing falls by 300 ms", {1, 1, 1}, active, {1, 0.7, 1}, flOther},
        {"no sizing glow below fancy level 2", {1, 0, 1}, sizingPlain, {1, 0, 1}, 0},
        {"the sweep grows by the frame time", {1, 0, 0.5}, active, {1, 0, 0.5 + 18.0 / 900}, flOther},
        {"and rests at 1", {1, 0, 0.99}, active, {1, 0, 1}, flOther},
        {"at rest nothing changes", {1, 0, 1}, active, {1, 0, 1}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFocusLevels levels = c.Start;
        // The 18 is the frame time in milliseconds and moves only the sweep, by 18 / 900 = 0.02 a
        // step: 0.5 becomes 0.52, and 0.99 stops at 1. The result tells what changed, with sizing
        // and sweep sharing flOther, and is 0 at rest.
        EXPECT_EQ(levels.Step(c.Goals, 18, &TellingFade), c.Changed);
        EXPECT_DOUBLE_EQ(levels.Activation, c.After.Activation);
        EXPECT_DOUBLE_EQ(levels.Sizing, c.After.Sizing);
        EXPECT_DOUBLE_EQ(levels.Sweep, c.After.Sweep);
    }
}

// A control that is its own caption bar and records each level it is told, so a test can check
// both the last value and the number of notifications.
class TTestCaptionBar : public TWPControl, public TFormCaptionBar {
public:
    explicit TTestCaptionBar(TComponent* owner) : TWPControl(owner) {}
    TControl& BarControl() override { return *this; }
    void SetActivation(double level) override { Levels.push_back(level); }
    std::vector<double> Levels;
};

class FocusLevels : public TToolkitTest {
protected:
    void TearDown() override {
        // Tree is a member and would outlive the base TearDown, so its forms are cleared while the
        // toolkit is still up.
        Tree.Clear();
        TToolkitTest::TearDown();
    }
    // A timer that doesn't exist counts as no tasks, so "at rest" holds whether or not one was
    // ever created.
    size_t AnimTasks() const { return gfx::SharedAnimTimer() ? gfx::SharedAnimTimer()->TaskCount() : 0; }
    TControlTree Tree;
};

TEST_F(FocusLevels, AFormGlidesToItsActivationAndTellsItsBarAndControls) {
    TVectorForm& form = Tree.Form<TVectorForm>(u"Form", {100, 100, 300, 250});
    form.SetColor(TColor{0x3B3731});
    auto& bar = Tree.Add<TTestCaptionBar>(form, u"Bar", {0, 0, 200, 20});
    form.SetCaptionBar(&bar);
    auto& panel = Tree.Add<TWPControl>(form, u"Panel", {10, 30, 110, 80});
    int effects = 0;
    form.OnFocusFX = [&](TComponent&) { ++effects; };
    form.Show();
    Ui.Settle(); // the activation arrives
    EXPECT_EQ(AnimTasks(), 1u);
    Ui.Advance(100);
    const double rising = form.ActivationLevel();
    // Wide bounds: they show that the level is under way without fixing the curve or the number of
    // frames.
    EXPECT_GT(rising, 0.2);
    EXPECT_LT(rising, 0.9);
    Ui.Advance(2000);
    // An exact comparison is possible because the level snaps; a gap that only shrank by a factor
    // would creep towards 1 and keep the timer task alive.
    EXPECT_EQ(form.ActivationLevel(), 1);
    EXPECT_EQ(AnimTasks(), 0u);
    ASSERT_FALSE(bar.Levels.empty());
    EXPECT_EQ(bar.Levels.back(), 1);
    // OnFocusFX fires once for each level the bar is told, so the two counts must agree.
    EXPECT_EQ(static_cast<size_t>(effects), bar.Levels.size());
    EXPECT_EQ(form.GetBackColor(), TColor{0x3B3731});
    // The panel was never given a colour of its own; it takes the form's current background, and
    // follows it again below when the form fades.
    EXPECT_EQ(panel.Color(), TColor{0x3B3731});

    // Another window takes the activation: the form falls back, 4 steps lighter.
    TVectorForm& other = Tree.Form<TVectorForm>(u"Other", {600, 100, 700, 200});
    other.Show();
    Ui.Settle();
    // Falling takes twice as long as rising (600 ms against 300), so the level is still between
    // its ends here.
    Ui.Advance(300);
    EXPECT_GT(form.ActivationLevel(), 0.1);
    EXPECT_LT(form.ActivationLevel(), 0.9);
    Ui.Advance(4000);
    EXPECT_EQ(form.ActivationLevel(), 0);
    // Each byte is 4 higher than in the active colour: 3B to 3F, 37 to 3B, 31 to 35.
    EXPECT_EQ(form.GetBackColor(), TColor{0x3F3B35});
    EXPECT_EQ(panel.Color(), TColor{0x3F3B35});
    EXPECT_EQ(bar.Levels.back(), 0);
    EXPECT_EQ(AnimTasks(), 0u);

    // Without the animation the level follows at once.
    form.SetOptions(form.Options() | wpNoFocusAnim);
    // Showing the form again takes the activation back from the other one. Settle without an
    // Advance is enough, since no glide has to run.
    form.Show();
    Ui.Settle();
    EXPECT_EQ(form.ActivationLevel(), 1);
}

TEST_F(FocusLevels, SizingThroughAZoneGlowsUntilReleased) {
    TVectorForm& form = Tree.Form<TVectorForm>(u"Form", {100, 100, 300, 250});
    form.SetFrameStyle(4);
    form.Show();
    // Lets the activation finish first, so that only the sizing glow is left to animate.
    Ui.Advance(2000);
    // Three pixels short of both far edges of the 200 x 150 form, inside the bottom-right corner
    // zone.
    Ui.MoveTo(form, {197, 147});
    Ui.Press();
    EXPECT_TRUE(form.SizingNow());
    EXPECT_EQ(form.LastSizingZone(), HTBOTTOMRIGHT);
    // The pointer stays still: the press alone raises the glow, and holding it keeps the level at
    // 1.
    Ui.Advance(1000);
    EXPECT_EQ(form.FocusLevels().Sizing, 1);
    Ui.Release();
    EXPECT_FALSE(form.SizingNow());
    Ui.Advance(1000);
    EXPECT_EQ(form.FocusLevels().Sizing, 0);
    EXPECT_EQ(AnimTasks(), 0u);

    // A move by the background is no sizing.
    Ui.Drag(form, {100, 75}, {120, 85});
    EXPECT_EQ(form.FocusLevels().Sizing, 0);
    EXPECT_EQ(AnimTasks(), 0u);
}

TEST_F(FocusLevels, TheSweepRunsOnceWhenShownWithFancyAnimations) {
    // Set before the forms are shown, since showing is what starts the sweep.
    gfx::SharedSettings().FancyAnimations = 3;
    TVectorForm& form = Tree.Form<TVectorForm>(u"Form", {100, 100, 300, 250});
    TVectorForm& plain = Tree.Form<TVectorForm>(u"Plain", {400, 100, 600, 250});
    form.SetFrameStyle(4);
    form.Show();
    plain.Show(); // frame style 0: no top border, no sweep
    EXPECT_TRUE(form.FocusLevels().SweepRunning());
    EXPECT_FALSE(plain.FocusLevels().SweepRunning());
    // Half of the sweep's 900 ms, so about 0.5, with room for whole frames. The next 600 ms bring
    // the total to 1050, past its end.
    Ui.Advance(450);
    EXPECT_GT(form.FocusLevels().Sweep, 0.4);
    EXPECT_LT(form.FocusLevels().Sweep, 0.6);
    Ui.Advance(600);
    EXPECT_FALSE(form.FocusLevels().SweepRunning());

    // Each further case hides the form first, because the sweep belongs to the change from hidden
    // to shown.
    form.Hide();
    form.SetOptions(form.Options() | wpNoBorderAnimOnShow);
    form.Show();
    EXPECT_FALSE(form.FocusLevels().SweepRunning());
    gfx::SharedSettings().FancyAnimations = 2;
    form.Hide();
    // The option is taken out again, so that the fancy level of 2 is the only thing left to hold
    // the sweep back.
    form.SetOptions(form.Options() & ~wpNoBorderAnimOnShow);
    form.Show();
    EXPECT_FALSE(form.FocusLevels().SweepRunning());
}

} // namespace
} // namespace quillon::test
