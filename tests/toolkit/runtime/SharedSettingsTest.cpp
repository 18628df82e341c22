// The shared settings: their defaults, what a missing or malformed value gives, the start-up
// order with its hooks, and the input device.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/toolkit/GfxFixture.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/runtime/SharedSettings.h"
#include "toolkit/runtime/TouchHardware.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

// Unlike a fixture that starts the toolkit in SetUp, this one leaves Start to each case, because
// start-up reads the settings and the declared screen and digitizer: whatever a case wants seen
// must be in place before it calls Start. The hooks append to Log, so the order of the entries
// shows the order of the start-up steps.
class SharedSettingsTest : public TGfxTest {
protected:
    void SetUp() override {
        TGfxTest::SetUp();
        SharedSettingsHooks().RebuildCursors = [this] { Log.push_back("cursors"); };
        SharedSettingsHooks().RefreshPopupDefaults = [this] { Log.push_back("popups"); };
        SharedSettingsHooks().FreeScratchBitmaps = [this] { Log.push_back("scratch"); };
    }
    void TearDown() override {
        // The hooks outlive the fixture and capture this, so they are emptied before the base
        // tears down; a later call would otherwise write to a destroyed Log.
        SharedSettingsHooks() = TSharedSettingsHooks{};
        TGfxTest::TearDown();
    }
    std::vector<std::string> Log;
};

TEST_F(SharedSettingsTest, AMissingKeyGivesEveryDefault) {
    Start();
    const TSharedSettings& s = SharedSettings();
    EXPECT_EQ(s.InputDeviceType, 0);
    EXPECT_EQ(s.FancyAnimations, 2);
    EXPECT_EQ(s.SmoothingFactor, 128);
    EXPECT_EQ(SmoothingFactor(), 128);
    EXPECT_TRUE(s.MenuTransparency);
    // A PPI of 0 means none is set, and the metrics then follow the screen.
    EXPECT_EQ(s.MainPPI, 0);
    EXPECT_EQ(s.PopupsPPI, 0);
    EXPECT_EQ(s.ToolbarsPPI, 0);
    EXPECT_EQ(s.CursorsPPI, 0);
    EXPECT_EQ(s.RoundedPPI, 0);
    EXPECT_EQ(s.TruePPI, 0);
    EXPECT_EQ(s.PPIFlags, 1);
    EXPECT_EQ(ReadHighVisibility(), 0);
}

TEST_F(SharedSettingsTest, ValuesAreReadAndApplied) {
    Setting(u"Input device type", 1);
    Setting(u"Fancy animations", 3);
    Setting(u"Smoothing factor", 0);
    Setting(u"Menu transparency", 0);
    Setting(u"Cursors PPI", 120);
    Setting(u"High Visibility", 1);
    Start();
    const TSharedSettings& s = SharedSettings();
    EXPECT_EQ(s.InputDeviceType, 1);
    EXPECT_EQ(s.FancyAnimations, 3);
    EXPECT_EQ(SmoothingFactor(), 0);
    // A smoothing factor of 0 gives the coefficient 1.
    EXPECT_EQ(SmoothCoef(), 1.0f);
    EXPECT_FALSE(s.MenuTransparency);
    EXPECT_EQ(s.CursorsPPI, 120);
    EXPECT_EQ(ReadHighVisibility(), 1);
}

#ifndef _WIN32
// A damaged value gives its default and changes nothing else.
TEST_F(SharedSettingsTest, AMalformedValueGivesItsDefaultAndNothingElse) {
    const std::filesystem::path file = platform::UserSettings().Location(SharedSettingsKey);
    std::filesystem::create_directories(file.parent_path());
    // Written as raw text, since these values are not plain numbers. The temporary stream closes
    // at the end of the statement, so the file is complete before Start reads it. The good lines
    // stand between bad ones to show that reading carries on after a damaged value.
    std::ofstream(file) << "Main PPI=lots\nFancy animations=3\nPPI flags=0x1\nSmoothing factor=64\n"
                           "Menu transparency=\nToolbars PPI=144.0\n";
    Start();
    EXPECT_EQ(SharedSettings().MainPPI, 0);
    EXPECT_EQ(MainMetrics().PPI, 96);
    EXPECT_EQ(SharedSettings().FancyAnimations, 3);
    EXPECT_EQ(SharedSettings().PPIFlags, 1);
    EXPECT_EQ(SmoothingFactor(), 64);
    EXPECT_TRUE(SharedSettings().MenuTransparency);
    // "144.0" is refused as a whole rather than cut to 144, so the toolbars stay at the screen's
    // 96.
    EXPECT_EQ(ToolbarMetrics().PPI, 96);
}
#endif

TEST_F(SharedSettingsTest, StartUpAppliesTheScreenThenTheSettings) {
    platform::Headless().SetScreen(1920, 1080, 120);
    Setting(u"Main PPI", 144);
    Start();
    // The screen's PPI first, then the settings: each apply re-applies the input device
    // (keeping the cursors) and frees the scratch bitmaps; loading applies the device once.
    EXPECT_EQ(Log, (std::vector<std::string>{"popups", "scratch", "popups", "popups", "scratch"}));
    // The setting is applied last, so 144 replaces the screen's 120. The popups have no PPI of
    // their own and follow the main one.
    EXPECT_EQ(MainMetrics().PPI, 144);
    EXPECT_EQ(PopupMetrics().PPI, 144);
}

TEST_F(SharedSettingsTest, AProcessThatIsNotPPIAwareSkipsTheScreensPPI) {
    platform::Headless().SetScreen(1920, 1080, 144);
    platform::Headless().SetPPIAware(false);
    Start();
    // The leading "popups", "scratch" pair of an aware process is gone: what remains is the load's
    // single "popups", then the pair from applying the settings.
    EXPECT_EQ(Log, (std::vector<std::string>{"popups", "popups", "scratch"}));
    EXPECT_EQ(MainMetrics().PPI, 144); // the settings' apply still takes the screen's PPI
}

TEST_F(SharedSettingsTest, TheInputDeviceRebuildsTheCursorsOnlyWhenAskedAndChanged) {
    Start();
    // The toolkit's start hangs its cursor glyphs there; this case listens instead.
    SharedSettingsHooks().RebuildCursors = [this] { Log.push_back("cursors"); };
    Log.clear();
    // The device goes from 0 to 1 with the cursors asked for, which logs "popups" and "cursors".
    // The next call changes it back without asking, and the last changes nothing, yet both still
    // refresh the popup defaults.
    SetInputDevice(1, true);
    SetInputDevice(0, false);
    SetInputDevice(0, false);
    EXPECT_EQ(Log, (std::vector<std::string>{"popups", "cursors", "popups", "popups"}));
    EXPECT_EQ(SharedSettings().InputDeviceType, 0);
}

TEST(TouchHardware, CapabilityAndTouchPointsFollowTheDigitizer) {
    // The facts are filled by position: capability bits, touch count, Tablet PC, convertible slate
    // mode (0 means slate), docked, touch input. The expected capability is 2 for touch in slate
    // mode, otherwise 1 with a pen or a Tablet PC, otherwise 0. Touch alone outside slate mode
    // therefore gives 0 even with 5 points.
    struct TCase {
        platform::TDigitizerFacts Facts;
        bool Touch, Pen, Tablet, Slate;
        int32_t Capability, MaxTouches;
    };
    const TCase cases[] = {
        {{0, 0, 0, 1, 0, false}, false, false, false, false, 0, 0},
        {{0x01, 10, 0, 0, 0, true}, true, false, false, true, 2, 10},   // touch screen in slate mode
        {{0x01, 0, 0, 0, 0, true}, true, false, false, true, 2, 2},     // no point count: 2
        {{0x01, 5, 0, 1, 0, true}, true, false, false, false, 0, 5},    // touch, not in slate mode
        {{0x04, 0, 0, 1, 0, false}, false, true, false, false, 1, 0},   // pen
        {{0x08 | 0x01, 1, 0, 1, 1, false}, true, true, false, false, 1, 1},
        {{0, 0, 1, 1, 0, false}, false, false, true, false, 1, 0},      // Tablet PC
        {{0, 0, 0, 0, 0, false}, false, false, false, true, 0, 0},      // slate without touch
    };
    for (const TCase& c : cases) {
        // FromFacts works from its argument alone, so these cases need neither the fixture nor a
        // started toolkit.
        const TTouchHardware h = TTouchHardware::FromFacts(c.Facts);
        EXPECT_EQ(h.IntegratedTouch, c.Touch);
        EXPECT_EQ(h.Pen, c.Pen);
        EXPECT_EQ(h.TabletPC, c.Tablet);
        EXPECT_EQ(h.SlateMode, c.Slate);
        EXPECT_EQ(h.TouchCapability, c.Capability) << c.Facts.Capabilities;
        EXPECT_EQ(h.MaxTouches, c.MaxTouches) << c.Facts.Capabilities;
        EXPECT_EQ(h.TouchWindows, c.Facts.TouchInput);
    }
}

TEST_F(SharedSettingsTest, TheToolkitDetectsTheDeclaredTouchHardwareAtStart) {
    platform::TDigitizerFacts touch;
    touch.Capabilities = 0xC1;
    touch.MaxTouches = 10;
    // Zero puts the device in slate mode; with 1 the same touch screen would have capability 0
    // instead of 2.
    touch.ConvertibleSlateMode = 0;
    touch.SystemDocked = 1;
    touch.TouchInput = true;
    // Detection runs during Start, so the digitizer has to be declared first.
    platform::Headless().SetDigitizer(touch);
    Start();
    EXPECT_EQ(TouchHardware().TouchCapability, 2);
    EXPECT_EQ(TouchHardware().MaxTouches, 10);
    EXPECT_TRUE(TouchHardware().Docked);
    EXPECT_TRUE(TouchHardware().TouchWindows);
}

} // namespace
} // namespace quillon::test
