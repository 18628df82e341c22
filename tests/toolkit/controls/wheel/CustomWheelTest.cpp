// The wheel under the mouse: the value model, drags in sub-step units with pauses, the
// hidden wrapping pointer, the mouse wheel, resets, stepping zones with their intervals and
// cursors, and when OnRelease fires. Everything through the headless driver on the virtual
// clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <string>
#include <vector>

#include "platform/window/Screen.h"
#include "platform/window/WindowManager.h"
#include "tests/toolkit/controls/wheel/WheelFixture.h"
#include "toolkit/controls/wheel/PointerRelocation.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
using TStrings = std::vector<std::string>;

class CustomWheelTest : public TWheelTest {
protected:
    // Presses at the wheel's centre and drags up one pixel at a time (down for negative
    // pixels), answering the value after each pixel; releases unless asked not to.
    std::vector<int32_t> DragUp(TCustomWheel& wheel, int32_t pixels, TMouseButton button = mbLeft, bool release = true) {
        const TPoint from = Centre(wheel);
        Ui.MoveTo(from);
        Ui.Press(button);
        std::vector<int32_t> values;
        const int32_t dir = pixels < 0 ? -1 : 1;
        for (int32_t i = 1; i <= std::abs(pixels); ++i) {
            Ui.MoveTo({from.X, from.Y - dir * i});
            values.push_back(wheel.Value());
        }
        if (release) Ui.Release(button);
        return values;
    }
};

// Value, limits and the default, set from code.
TEST_F(CustomWheelTest, AssigningTheValueNeverNotifies) {
    auto& wheel = AddMidiWheel();
    EXPECT_EQ(wheel.DefaultValue(), 2147483647);
    EXPECT_FALSE(wheel.HasDefault());
    wheel.SetValue(200);
    EXPECT_EQ(wheel.Value(), 127) << "clamped to Max";
    wheel.SetValue(-5);
    EXPECT_EQ(wheel.Value(), 0);
    EXPECT_TRUE(Log.empty());

    wheel.SetValueEx(10, true);
    wheel.SetValueEx(10, true);
    EXPECT_EQ(Log, (TStrings{"change 10"})) << "only a change notifies";

    // New limits leave the value where it was until the next one is set.
    wheel.SetValue(100);
    wheel.SetMax(50);
    EXPECT_EQ(wheel.Value(), 100);
    EXPECT_DOUBLE_EQ(wheel.InvRange(), 1.0 / 50);
    wheel.SetValue(100);
    EXPECT_EQ(wheel.Value(), 50);

    // Max below Min: everything clamps to Max, and the ranges are 0.
    wheel.SetMin(60);
    EXPECT_EQ(wheel.InvRange(), 0.0);
    EXPECT_EQ(wheel.EffectiveInvRange(), 0.0);
    wheel.SetValue(55);
    EXPECT_EQ(wheel.Value(), 50);
    EXPECT_EQ(wheel.DisplayPos(), 0.0);

    // No default: a reset does nothing.
    Log.clear();
    wheel.ResetToDefault();
    EXPECT_TRUE(Log.empty());
}

TEST_F(CustomWheelTest, ConstructionDefaults) {
    auto& wheel = AddWheel(u"Wheel", {0, 0, 29, 29});
    EXPECT_EQ(wheel.Max(), 65536);
    EXPECT_EQ(wheel.MoveSpeed(), 32);
    EXPECT_EQ(wheel.SlowMotionDiv(), 4);
    EXPECT_EQ(wheel.ShiftSpeedMultiplier(), 2);
    EXPECT_EQ(wheel.Options(), wwAutoSize);
    EXPECT_EQ(wheel.Orientation(), 1);
    EXPECT_EQ(wheel.HighVisibility(), HV_OnDown);
    EXPECT_EQ(wheel.FineDragMask(), ssCtrl | ssRight);
    wheel.SetMouseButton(mbRight);
    EXPECT_EQ(wheel.FineDragMask(), ssCtrl | ssLeft);
    TCustomWheel fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 29);
    EXPECT_EQ(fresh.Height(), 29);
}

// One value per pixel of upward drag; a quarter with Ctrl or with the right button.
TEST_F(CustomWheelTest, DragsMoveOneValuePerPixelAndAQuarterWhenFine) {
    struct TCase {
        const char* Name;
        uint16_t Key;
        TMouseButton Button;
        int32_t Pixels;
        int32_t Expected;
    } cases[] = {
        {"normal up", 0, mbLeft, 10, 50},
        {"normal down", 0, mbLeft, -10, 30},
        {"Ctrl", VK_CONTROL, mbLeft, 8, 42},
        {"right button", 0, mbRight, 8, 42},
        {"right button down", 0, mbRight, -8, 38},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& wheel = AddMidiWheel(u"Wheel", 40);
        Show();
        Log.clear();
        if (c.Key) Ui.KeyDown(c.Key);
        const std::vector<int32_t> values = DragUp(wheel, c.Pixels, c.Button);
        if (c.Key) Ui.KeyUp(c.Key);
        EXPECT_EQ(values.back(), c.Expected);
        EXPECT_EQ(Log.back(), "release " + std::to_string(c.Expected));
        Rebuild();
    }
}

// The pointer is hidden while dragging; past the wrap rectangle's edge it comes back in at
// the other side and the value keeps going; after the release it is where the press was.
TEST_F(CustomWheelTest, TheHiddenPointerWrapsAndComesBack) {
    auto& wheel = AddMidiWheel();
    wheel.SetMax(1000);
    Show();
    const TPoint from = Centre(wheel);
    Ui.MoveTo(from);
    Ui.Press();
    EXPECT_EQ(Screen().Cursor(), crNone);
    const TRect wrap = PointerRelocation().WrapRect();
    EXPECT_EQ(wrap, (TRect{32, 32, 1888, 1048}));
    bool wrapped = false;
    for (int32_t i = 0; i < 50; ++i) {
        const TPoint at = Screen().CursorPos();
        Ui.MoveTo({at.X, at.Y - 10});
        if (Screen().CursorPos().Y > from.Y) wrapped = true;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(wheel.Value(), 500) << "every pixel counted across the seam";
    Ui.Release();
    EXPECT_EQ(Screen().CursorPos(), from);
    EXPECT_EQ(Screen().Cursor(), crDefault);
    EXPECT_FALSE(PointerRelocation().Active());
}

// A pause at 64 holds the drag for MoveSpeed x 20 x SlowMotionDiv = 1280 units: 20 pixels of
// normal drag, 80 of fine drag; the value shows 64 for that many pixels more than it would
// without the pause. Shift from the press passes straight through it.
TEST_F(CustomWheelTest, APauseHoldsTheDragFor1280Units) {
    struct TCase {
        const char* Name;
        uint16_t Key;
        TMouseButton Button;
        int32_t HeldPixels;
    } cases[] = {
        {"normal", 0, mbLeft, 20},
        {"fine (right button)", 0, mbRight, 80},
        {"Shift", VK_SHIFT, mbLeft, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        int32_t pixelsAt64[2] = {0, 0};
        for (const bool pause : {false, true}) {
            auto& wheel = AddMidiWheel(u"Wheel", 60);
            if (pause) wheel.SetOptions(wheel.Options() | wwPause);
            wheel.SetDefaultValue(64);
            EXPECT_EQ(wheel.Pauses(), pause ? std::vector<int32_t>{64} : std::vector<int32_t>{});
            EXPECT_EQ(wheel.PauseWidth(), 1280);
            Show();
            if (c.Key) Ui.KeyDown(c.Key);
            const std::vector<int32_t> values = DragUp(wheel, 120, c.Button);
            if (c.Key) Ui.KeyUp(c.Key);
            EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
            EXPECT_GT(values.back(), 64);
            pixelsAt64[pause] = static_cast<int32_t>(std::count(values.begin(), values.end(), 64));
            Rebuild();
        }
        EXPECT_EQ(pixelsAt64[1] - pixelsAt64[0], c.HeldPixels);
    }
}

// A drag that starts on the pause leaves it at once in either direction.
TEST_F(CustomWheelTest, ADragFromThePauseLeavesItAtOnce) {
    auto& wheel = AddMidiWheel(u"Wheel", 64);
    wheel.SetOptions(wheel.Options() | wwPause);
    wheel.SetDefaultValue(64);
    Show();
    EXPECT_EQ(DragUp(wheel, 1).back(), 65);
    wheel.SetValue(64);
    EXPECT_EQ(DragUp(wheel, -1).back(), 63);
    // Down through it from above, the pause holds as well.
    wheel.SetValue(66);
    const std::vector<int32_t> down = DragUp(wheel, -23);
    EXPECT_EQ(down[1], 64);
    EXPECT_EQ(down[21], 64);
    EXPECT_EQ(down[22], 63);
}

// Turning wwPause off keeps the pause values; switching it on takes the default again.
TEST_F(CustomWheelTest, PauseOptionFollowsTheDefault) {
    auto& wheel = AddMidiWheel();
    wheel.SetOptions(wwPause);
    EXPECT_TRUE(wheel.Pauses().empty()) << "no default, nothing to stick at";
    wheel.SetOptions(0);
    wheel.SetDefaultValue(30);
    EXPECT_TRUE(wheel.Pauses().empty());
    wheel.SetOptions(wwPause);
    EXPECT_EQ(wheel.Pauses(), (std::vector<int32_t>{30}));
    wheel.SetDefaultValue(40);
    EXPECT_EQ(wheel.Pauses(), (std::vector<int32_t>{40}));
    wheel.SetOptions(0);
    EXPECT_EQ(wheel.Pauses(), (std::vector<int32_t>{40}));
    wheel.SetPauses({10, 20});
    wheel.SetOptions(wwPause);
    EXPECT_EQ(wheel.Pauses(), (std::vector<int32_t>{40}));
}

// A notch moves MoveSpeed / 2 values (8 here), 4 with Ctrl, 16 with Shift; OnRelease follows
// OnChange. Alt jumps to the next pause value.
TEST_F(CustomWheelTest, TheMouseWheel) {
    struct TCase {
        const char* Name;
        uint16_t Key;
        int32_t Delta;
        bool Horizontal;
        int32_t Expected;
    } cases[] = {
        {"up", 0, 120, false, 48},       {"down", 0, -120, false, 32},   {"Ctrl", VK_CONTROL, 120, false, 44},
        {"Shift", VK_SHIFT, 120, false, 56}, {"horizontal", 0, 120, true, 32}, {"Alt up", VK_MENU, 120, false, 64},
        {"Alt down", VK_MENU, -120, false, 20},
    };
    auto& wheel = AddMidiWheel(u"Wheel", 40);
    wheel.SetPauses({20, 64, 100});
    Show();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        wheel.SetValue(40);
        Log.clear();
        Ui.MoveTo(wheel);
        if (c.Key) Ui.KeyDown(c.Key);
        Ui.Wheel(c.Delta, c.Horizontal);
        if (c.Key) Ui.KeyUp(c.Key);
        const std::string v = std::to_string(c.Expected);
        EXPECT_EQ(Log, (TStrings{"change " + v, "release " + v}));
    }
    // A wheel step stops at the nearest pause it would cross; Alt past the last pause goes to
    // the end of the range.
    wheel.SetValue(60);
    Ui.Wheel(120);
    EXPECT_EQ(wheel.Value(), 64);
    wheel.SetValue(100);
    Ui.KeyDown(VK_MENU);
    Ui.Wheel(120);
    Ui.KeyUp(VK_MENU);
    EXPECT_EQ(wheel.Value(), 127);
}

// Alt-click, middle click and a double tap restore the default (change, then release); with
// no default nothing is reset.
TEST_F(CustomWheelTest, ResetsRestoreTheDefault) {
    enum TWay { AltClick, MiddleClick, DoubleTap };
    for (const bool hasDefault : {true, false}) {
        for (const TWay way : {AltClick, MiddleClick, DoubleTap}) {
            SCOPED_TRACE(std::to_string(way) + (hasDefault ? " with a default" : " without one"));
            auto& wheel = AddMidiWheel(u"Wheel", 90);
            if (hasDefault) wheel.SetDefaultValue(64);
            Show();
            Log.clear();
            const TPoint at = Centre(wheel);
            if (way == AltClick) {
                Ui.KeyDown(VK_MENU);
                Ui.Click(at);
                Ui.KeyUp(VK_MENU);
            } else if (way == MiddleClick) {
                Ui.Click(at, mbMiddle);
            } else {
                using TContact = THeadlessDriver::TContact;
                const float x = static_cast<float>(at.X), y = static_cast<float>(at.Y);
                for (int tap = 0; tap < 2; ++tap) {
                    Ui.Touch({TContact{1, x, y, TOUCHEVENTF_DOWN | TOUCHEVENTF_INRANGE | TOUCHEVENTF_PRIMARY}});
                    Ui.Touch({TContact{1, x, y, TOUCHEVENTF_UP | TOUCHEVENTF_PRIMARY}});
                    Ui.Advance(50);
                }
            }
            EXPECT_EQ(wheel.Value(), hasDefault ? 64 : 90);
            if (hasDefault) {
                EXPECT_EQ(Log, (TStrings{"change 64", "release 64"}));
            }
            EXPECT_EQ(wheel.InteractionState(), wsIdle);
            EXPECT_FALSE(PointerRelocation().Active());
            EXPECT_EQ(CaptureControl(), nullptr);
            Rebuild();
        }
    }
}

// A drag that ends on its start value fires no OnRelease unless wwNeedRelease is set; with
// wwDelayedChange OnRelease also comes 60 ms after the last movement.
TEST_F(CustomWheelTest, WhenOnReleaseFires) {
    auto& wheel = AddMidiWheel(u"Wheel", 40);
    Show();
    const TPoint from = Centre(wheel);
    DragUp(wheel, 5);
    EXPECT_EQ(Log, (TStrings{"change 41", "change 42", "change 43", "change 44", "change 45", "release 45"}))
        << "every pixel notifies";
    Log.clear();
    // Up and back down to where it began.
    Ui.MoveTo(from);
    Ui.Press();
    Ui.MoveTo({from.X, from.Y - 3});
    Ui.MoveTo(from);
    Ui.Release();
    EXPECT_EQ(Log, (TStrings{"change 48", "change 45"}));
    wheel.SetOptions(wheel.Options() | wwNeedRelease);
    Log.clear();
    Ui.Click(from);
    EXPECT_EQ(Log, (TStrings{"release 45"}));

    wheel.SetOptions(wwDelayedChange);
    Log.clear();
    Ui.MoveTo(from);
    Ui.Press();
    Ui.MoveTo({from.X, from.Y - 2});
    Ui.Advance(59);
    EXPECT_EQ(Log, (TStrings{"change 47"}));
    Ui.MoveTo({from.X, from.Y - 3});
    Ui.Advance(59);
    EXPECT_EQ(Log, (TStrings{"change 47", "change 48"})) << "each movement starts the 60 ms afresh";
    Ui.Advance(1);
    EXPECT_EQ(Log, (TStrings{"change 47", "change 48", "release 48"}));
    Ui.Advance(200);
    EXPECT_EQ(Log.size(), 3u) << "one-shot";
    Ui.Release();
    EXPECT_EQ(Log.back(), "release 48");
}

// A press while another control holds the pointer relocation starts no drag.
TEST_F(CustomWheelTest, NoDragWhileAnotherControlRelocatesThePointer) {
    auto& wheel = AddMidiWheel(u"Wheel", 40);
    auto& other = AddWheel(u"Other", {200, 100, 229, 129});
    Show();
    ASSERT_TRUE(PointerRelocation().Begin(other, {10, 10}, 0));
    const std::vector<int32_t> values = DragUp(wheel, 5);
    EXPECT_EQ(values.back(), 40);
    EXPECT_EQ(wheel.InteractionState(), wsIdle);
    EXPECT_FALSE(wheel.Pressed());
    PointerRelocation().End(other);
    EXPECT_EQ(DragUp(wheel, 5).back(), 45);
}

// Loading turns on smoothing for ranges above 32 and leaves smaller ones as stored.
TEST_F(CustomWheelTest, LoadingTurnsOnSmoothingForWideRanges) {
    for (const auto& [min, max, smooth] : {std::tuple{0, 127, true}, std::tuple{1, 16, false}, std::tuple{0, 32, false}}) {
        TCustomWheel wheel(nullptr);
        wheel.BeginLoading();
        wheel.SetOptions(wwAutoSize);
        wheel.SetMin(min);
        wheel.SetMax(max);
        wheel.EndLoading();
        EXPECT_EQ(wheel.HasOption(wwSmoothing), smooth) << min << ".." << max;
    }
}

// Extra mouse buttons step (the first down, the second up), with pointer relocation.
TEST_F(CustomWheelTest, ExtraButtonsStep) {
    auto& wheel = AddMidiWheel(u"Wheel", 40);
    wheel.SetMax(255);
    Show();
    Ui.MoveTo(wheel);
    Ui.Press(mbX2);
    EXPECT_EQ(wheel.InteractionState(), wsButtonStepping);
    EXPECT_EQ(wheel.Value(), 41);
    EXPECT_TRUE(PointerRelocation().Active());
    Ui.Advance(90);
    EXPECT_EQ(wheel.Value(), 44);
    Ui.Release(mbX2);
    EXPECT_EQ(Log.back(), "release 44");
    Ui.Press(mbX1);
    EXPECT_EQ(wheel.Value(), 43);
    Ui.Release(mbX1);
    EXPECT_EQ(wheel.InteractionState(), wsIdle);
    EXPECT_FALSE(PointerRelocation().Active());
}

} // namespace
} // namespace quillon::test
