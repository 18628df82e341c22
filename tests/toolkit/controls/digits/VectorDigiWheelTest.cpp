// The editor's digit wheels, used as a user does: the bank wheel that shows no bank as three
// dots, the port wheel that takes typed digits while held, the channel wheel stepped from its
// edge on the virtual clock, the mouse wheel; and their looks at 96 and 192 PPI.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/window/Messages.h"
#include "tests/support/AllocationCount.h"
#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/bases/StateSheet.h"
#include "tests/toolkit/controls/wheel/WheelFixture.h"
#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/controls/digits/VectorDigiWheel.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
namespace gfx = toolkit::gfx;

TRect At(int32_t left, int32_t top, int32_t width, int32_t height) { return TRect::FromSize(left, top, width, height); }

// The editor's digit wheel: 40 x 25, simple frame, hollow arrows, the cushioned corners.
void MakeEditorLook(TVectorDigiWheel& w) {
    w.SetOptions(wwSmoothing | wwIncMode);
    w.SetMoveSpeed(4);
    w.SetSlowMotionDiv(4);
    w.SetStyle(VDWS_Simple);
    w.SetArrowStyle(VDWA_Hollow);
    w.SetBorderStyleEx(bsxSingle | bsxOpaque | bsxMiter);
    w.SetAllCorners(BC_Cushion_Light_H);
    w.SetFXWhen(FX_OnOver);
    w.SetColor(TColor{4406386});
    w.QuickFont().SetName("P_DigitWheel");
    w.QuickFont().SetColor(11201279);
}

class VectorDigiWheelTest : public TWheelTest {
protected:
    TTempFolder System{"digi-wheel"};
    std::unique_ptr<TFontSetup> Fonts;
    void SetUp() override {
        TWheelTest::SetUp();
        Fonts = std::make_unique<TFontSetup>(System.Path());
        Panel->SetColor(TColor{0x2A2622});
    }
    void TearDown() override {
        Tree.Clear();
        Fonts.reset();
        TWheelTest::TearDown();
    }
    TVectorDigiWheel& AddDigits(std::u16string_view name, int32_t min, int32_t max, int32_t value) {
        auto& w = Tree.Add<TVectorDigiWheel>(*Panel, name, At(40, 100, 40, 25));
        MakeEditorLook(w);
        w.SetMin(min);
        w.SetMax(max);
        w.SetValue(value);
        w.OnChange = [this](TComponent& c) { Log.push_back("change " + std::to_string(static_cast<TVectorDigiWheel&>(c).Value())); };
        return w;
    }
};

TEST_F(VectorDigiWheelTest, NoBankShowsThreeDotsAndOneNotchShowsZero) {
    auto& bank = AddDigits(u"Bank", -1, 127, -1);
    Show();
    EXPECT_EQ(bank.Caption(), u"\u22EF");
    Ui.MoveTo(bank);
    Ui.Wheel(120);
    EXPECT_EQ(bank.Value(), 0);
    EXPECT_EQ(bank.Caption(), u"0");
    Ui.Wheel(-120);
    EXPECT_EQ(bank.Caption(), u"\u22EF");
    bank.SetNullValue(0);
    EXPECT_EQ(bank.Caption(), u"-1") << "NullValue refreshes the text";
    bank.OnGetText = [](TVectorDigiWheel&, int32_t value, std::u16string& text) {
        if (value < 0) text = u"none";
    };
    bank.RefreshText();
    EXPECT_EQ(bank.Caption(), u"none");
}

TEST_F(VectorDigiWheelTest, ANotchMovesOneTwoWithShiftOneWithCtrl) {
    struct Case {
        TShiftState shift;
        int32_t delta;
        int32_t moved;
    };
    const Case cases[] = {{0, 120, 1}, {0, -120, -1}, {ssShift, 120, 2}, {ssCtrl, 120, 1}, {ssCtrl, -120, -1}};
    auto& port = AddDigits(u"Port", 0, 255, 100);
    port.SetMoveSpeed(32); // plays no part for digit wheels
    Show();
    Ui.MoveTo(port);
    for (const Case& c : cases) {
        port.SetValue(100);
        if (c.shift & ssShift) Ui.KeyDown(VK_SHIFT);
        if (c.shift & ssCtrl) Ui.KeyDown(VK_CONTROL);
        Ui.Wheel(c.delta);
        if (c.shift & ssShift) Ui.KeyUp(VK_SHIFT);
        if (c.shift & ssCtrl) Ui.KeyUp(VK_CONTROL);
        EXPECT_EQ(port.Value(), 100 + c.moved) << "shift " << c.shift << " delta " << c.delta;
    }
}

TEST_F(VectorDigiWheelTest, DigitsTypedWhileHeldMakeTheNumber) {
    auto& port = AddDigits(u"Port", 0, 255, 0);
    Show();
    Ui.MoveTo(port);
    Ui.Press();
    Ui.Type(u"128");
    EXPECT_EQ(port.Value(), 128);
    EXPECT_EQ(port.TypedDigits(), u"128");
    Ui.Type(u"9"); // 1289, clamped
    EXPECT_EQ(port.Value(), 255);
    Ui.Type(u"x"); // not a digit: passes on
    EXPECT_EQ(port.TypedDigits(), u"1289");
    Ui.Release();
    Ui.Type(u"3"); // not held: nothing
    EXPECT_EQ(port.Value(), 255);
    Ui.Press();
    Ui.Type(u"7");
    EXPECT_EQ(port.Value(), 7) << "each press starts a new number";
    Ui.Release();
    EXPECT_EQ(Log, (std::vector<std::string>{"change 1", "change 12", "change 128", "change 255", "change 7"}));
}

// Held on the strength-1 edge, a channel wheel steps at once, again after 240 ms, then every
// 60 ms; the port wheel's wide range keeps the same intervals.
TEST_F(VectorDigiWheelTest, SteppingFromTheEdgeRepeatsAfter240ThenEvery60) {
    auto& channel = AddDigits(u"Channel", 1, 16, 1);
    auto& port = AddDigits(u"Port", 1, 255, 1);
    port.SetLeft(120);
    Show();
    for (TVectorDigiWheel* each : {&channel, &port}) {
        TVectorDigiWheel& wheel = *each;
        Ui.MoveTo(wheel, {10, 3}); // zone 8 px, edge 4 px: strength round(4 - 3) = 1
        EXPECT_EQ(wheel.HotZone(), 1);
        Ui.Press();
        EXPECT_EQ(wheel.InteractionState(), wsStepping);
        EXPECT_EQ(wheel.Value(), 2) << "at once";
        Ui.Advance(239);
        EXPECT_EQ(wheel.Value(), 2);
        Ui.Advance(1);
        EXPECT_EQ(wheel.Value(), 3) << "after 240 ms";
        Ui.Advance(59);
        EXPECT_EQ(wheel.Value(), 3);
        Ui.Advance(1);
        EXPECT_EQ(wheel.Value(), 4);
        Ui.Advance(120);
        EXPECT_EQ(wheel.Value(), 6) << "every 60 ms";
        Ui.Release();
        EXPECT_EQ(wheel.RepeatInterval(true), 240);
        EXPECT_EQ(wheel.RepeatInterval(false), 60);
    }
}

TEST_F(VectorDigiWheelTest, LoadingAlwaysTurnsOnIncMode) {
    auto& wheel = Tree.Add<TVectorDigiWheel>(*Panel, u"Loaded", At(40, 100, 40, 25));
    EXPECT_EQ(wheel.Cursor(), crSizeNS);
    wheel.BeginLoading();
    wheel.SetOptions(wwSmoothing);
    wheel.EndLoading();
    EXPECT_TRUE(wheel.HasOption(wwIncMode));
    EXPECT_EQ(wheel.Cursor(), TVectorDigiWheel::LoadedCursor);
}

TEST_F(VectorDigiWheelTest, HoverPartsAndTurnsTheArrows) {
    auto& wheel = AddDigits(u"Port", 0, 255, 64);
    Show();
    const gfx::TDIB rest = ImageOf(wheel);
    Ui.MoveTo(wheel);
    Ui.Advance(400);
    EXPECT_GT(wheel.EffectLevel(), 0.99f);
    const gfx::TDIB hovered = ImageOf(wheel);
    // The arrows live in the right-hand strip: it changes, the digits' area keeps its pixels
    // but for the 0.4-pixel nudge of the text.
    bool stripChanged = false;
    for (int32_t y = 0; y < 25; ++y)
        for (int32_t x = 29; x < 38; ++x) stripChanged |= rest.PixelAt(x, y) != hovered.PixelAt(x, y);
    EXPECT_TRUE(stripChanged);
    Ui.MoveTo(Form->ClientToScreen({380, 280}));
    Ui.Advance(1000);
    EXPECT_LT(wheel.EffectLevel(), 0.01f);
}

// Once painted, a repaint at rest, hovered or with no value allocates nothing (the wheel's own
// paint, into a bitmap: the test driver's paint pass allocates for itself).
TEST_F(VectorDigiWheelTest, ARepaintAllocatesNothing) {
    QUILLON_SKIP_UNLESS_COUNTING_ALLOCATIONS();
    auto& port = AddDigits(u"Port", -1, 255, 128);
    Show();
    gfx::TDIB dib = gfx::TDIB::CreateSized(port.Width(), port.Height());
    TDeviceContext dc(TPixelBuffer{dib.Bits(), dib.Width(), dib.Height(), dib.Stride()});
    for (int32_t value : {128, -1}) {
        port.SetValue(value);
        for (bool hover : {false, true}) {
            port.SetHover(hover);
            Ui.Advance(1000);
            gfx::PaintStandalone(port, dc, &dib);
            const uint64_t before = AllocationsOnThisThread();
            gfx::PaintStandalone(port, dc, &dib);
            EXPECT_EQ(AllocationsOnThisThread() - before, 0u) << "value " << value << " hover " << hover;
        }
    }
    EXPECT_EQ(dib.PixelAt(20, 12) >> 24, 255u) << "the frame was painted";
}

// The editor's digit wheels in their states, and the other styles.
TEST_F(VectorDigiWheelTest, DigitWheelSheet) {
    Tree.Clear();
    const gfx::TDIB sheet = TwoPPISheet(
        Ui, {292, 41}, TColor{0x2A2622},
        [](TSheetScene& scene) {
            auto add = [&](std::u16string_view name, int32_t x, int32_t min, int32_t max, int32_t value) -> TVectorDigiWheel& {
                auto& w = scene.Tree.Add<TVectorDigiWheel>(*scene.Form.Root, name, At(x, 8, 32 + (max > 99 ? 8 : 0), 25));
                MakeEditorLook(w);
                w.SetMin(min);
                w.SetMax(max);
                w.SetValue(value);
                return w;
            };
            add(u"Channel", 8, 1, 16, 10);
            add(u"Bank", 44, -1, 127, -1);
            add(u"Hovered", 88, 0, 255, 128).SetHover(true);
            add(u"Pressed", 132, 0, 255, 64).SetPressed(true);
            auto& glow = add(u"Glow", 176, 0, 127, 100);
            glow.SetStyle(VDWS_Default);
            glow.SetArrowStyle(VDWA_Default);
            glow.SetHover(true);
            auto& plain = add(u"Plain", 220, 0, 127, 7);
            plain.SetStyle(VDWS_Default);
            plain.SetArrowStyle(VDWA_Default);
            plain.SetTextAlign(ttaLeft);
            auto& bare = add(u"Bare", 264, 0, 16, 0);
            bare.SetArrowStyle(VDWA_None);
            bare.SetTextAlign(ttaCenter);
            bare.SetWidth(20);
        },
        [this](TSheetScene&) { Ui.Advance(400); });
    EXPECT_TRUE(MatchesGolden(sheet, "digit-wheel-sheet"));
}

} // namespace
} // namespace quillon::test
