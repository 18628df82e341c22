// The scroll bar as a user and its owner meet it: defaults, the range and move range, the
// knob's geometry, and the keys, arrows, extra buttons, wheel and knob drags.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/window/Messages.h"
#include "tests/toolkit/controls/scrollers/ScrollerFixture.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;

class QuickScroller : public TScrollerTest {};

TEST_F(QuickScroller, StartsWithItsDefaults) {
    auto& bar = Tree.Add<TQuickScroller>(*Panel, u"Bar", {0, 0, 100, 17});
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.SelMin(), 0);
    EXPECT_EQ(bar.MoveMin(), 0);
    EXPECT_EQ(bar.MoveMax(), 100);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(bar.SelLength(), 0);
    EXPECT_EQ(bar.MaxSelLength(), 0);
    EXPECT_EQ(bar.LineSize(), 1);
    EXPECT_EQ(bar.PageSize(), 10);
    EXPECT_EQ(bar.MoveSpeed(), 1.0f);
    EXPECT_EQ(bar.Orientation(), trHorizontal);
    EXPECT_EQ(bar.Options(), nbHideArrows | nbSlideKnob);
    EXPECT_EQ(bar.SmoothingTime(), 0);
    EXPECT_EQ(bar.InertiaTime(), 0);
    EXPECT_EQ(bar.ArrowsWidth(), 23);
    EXPECT_EQ(bar.LinkedScroller(), nullptr);
    EXPECT_EQ(bar.BtnStyle(), FS_GolFlat2);
    EXPECT_EQ(bar.Style(), ssDefault);
    EXPECT_EQ(bar.Color(), TColor{12632256});
    EXPECT_EQ(bar.DragMode(), dmNone);
    EXPECT_FALSE(bar.Gliding());
    EXPECT_EQ(bar.Knob().Tag(), -2);
    EXPECT_EQ(bar.Arrow(0).Tag(), 0);
    EXPECT_EQ(bar.Arrow(1).Tag(), 1);
    bar.SetOrientation(trVertical);
    EXPECT_EQ(bar.Arrow(0).Tag(), 2);
    EXPECT_EQ(bar.Arrow(1).Tag(), 3);
    bar.SetBtnStyle(FS_Transparent);
    EXPECT_EQ(bar.BtnStyle(), FS_VectorTransparent);
    bar.SetOptions(bar.Options() | nbCanSelect);
    EXPECT_EQ(bar.MaxSelLength(), 2147483647.0);

    auto& num = Tree.Add<TNumBar>(*Panel, u"Num", {0, 20, 100, 37});
    EXPECT_EQ(num.Options(), nbInteger | nbHideArrows | nbSlideKnob);
    num.SetOptions(nbCanSelect | nbElastic);
    EXPECT_EQ(num.Options(), nbInteger | nbElastic);
    auto& box = Tree.Add<TQuickScrollBoxScroller>(*Panel, u"Box", {0, 40, 100, 57});
    EXPECT_EQ(box.TabletOptions(), toTouchUIForceOff | toFlickFallbackKeys);
}

TEST_F(QuickScroller, TheIntegerFaceRoundsAndConverts) {
    auto& bar = AddBar();
    bar.SetMaxInt(50);
    bar.SetPosition(12.6);
    EXPECT_EQ(bar.Position(), 13); // nbInteger rounds the position itself
    EXPECT_EQ(bar.PositionInt(), 13);
    EXPECT_EQ(bar.DisplayedPos(), 13);
    bar.SetLineSizeInt(4);
    EXPECT_EQ(bar.LineSize(), 4.0);
    auto& other = AddBar(u"Other", {20, 80, 220, 97});
    bar.SetLinkedNumBar(&other);
    EXPECT_EQ(bar.LinkedNumBar(), &other);
    Tree.Clear();
}

TEST_F(QuickScroller, SetsItsRangeAndMoveRange) {
    auto& bar = AddBar();
    bar.SetRange(5, 50, 0);
    EXPECT_EQ(bar.MoveMin(), 5);
    EXPECT_EQ(bar.MoveMax(), 50);
    bar.SetMoveMin(10);
    EXPECT_EQ(bar.MoveMin(), 10);
    EXPECT_EQ(bar.MoveMax(), 50); // the other end goes back to Max
    bar.SetMoveMax(40);
    EXPECT_EQ(bar.MoveMin(), 5); // and here back to Min
    EXPECT_EQ(bar.MoveMax(), 40);
    bar.SetMoveMin(-20);
    EXPECT_EQ(bar.MoveMin(), 5); // limited to Min .. Max

    // Max never below Min; the position follows the range in.
    bar.SetPosition(45);
    bar.SetMax(30);
    EXPECT_EQ(bar.Position(), 30);
    bar.SetMax(1);
    EXPECT_EQ(bar.Max(), 5);
    EXPECT_FALSE(bar.Enabled());
}

TEST_F(QuickScroller, AutoElasticWidensTheRangeByThreeHundredScaledPixels) {
    auto& bar = AddBar();
    bar.SetOptions(bar.Options() | nbElastic | nbAutoElastic);
    bar.SetRange(0, 1000, 0);
    EXPECT_EQ(bar.Min(), -300);
    EXPECT_EQ(bar.Max(), 1300);
    EXPECT_EQ(bar.MoveMin(), 0);
    EXPECT_EQ(bar.MoveMax(), 1000);
    // Setting one end keeps the other's margin single.
    bar.SetMax(800);
    EXPECT_EQ(bar.Min(), -300);
    EXPECT_EQ(bar.Max(), 1100);
    // No margin on an empty range, nor without fancy animations.
    bar.SetRange(0, 0, 0);
    EXPECT_EQ(bar.Min(), 0);
    toolkit::gfx::SharedSettings().FancyAnimations = 0;
    bar.SetRange(0, 1000, 0);
    EXPECT_EQ(bar.Min(), 0);
    toolkit::gfx::SharedSettings().FancyAnimations = 2;
}

TEST_F(QuickScroller, AnEmptyRangeDisablesTheBarAndHidesKnobAndArrows) {
    auto& bar = AddBar();
    bar.SetOptions(bar.Options() & ~nbHideArrows);
    Show();
    EXPECT_TRUE(bar.Knob().Visible());
    EXPECT_TRUE(bar.Arrow(0).Visible());
    EXPECT_TRUE(bar.Arrow(1).Visible());
    bar.SetRange(7, 7, 0);
    EXPECT_FALSE(bar.Enabled());
    EXPECT_FALSE(bar.Knob().Visible());
    EXPECT_FALSE(bar.Arrow(0).Visible());
    EXPECT_FALSE(bar.Arrow(1).Visible());
    Ui.Click(bar, At(bar, 100));
    EXPECT_EQ(bar.Position(), 7);
    bar.SetRange(0, 10, 0);
    EXPECT_TRUE(bar.Knob().Visible());
    EXPECT_TRUE(bar.Arrow(1).Visible());
}

// The knob's length and place by the rules, on a 200-pixel bar without a border (painted
// through its panel): the track is the bar less the arrows.
TEST_F(QuickScroller, MeasuresAndPlacesTheKnob) {
    auto& bar = AddBar();
    Show();
    EXPECT_EQ(bar.TrackStart(), 0);
    EXPECT_EQ(bar.TrackLength(), 200);
    EXPECT_EQ(bar.KnobLength(), 22); // round(200 / 101) raised to min(22, 2/3 of 200)
    bar.SetPosition(50);
    EXPECT_EQ(bar.KnobStart(), 89); // round(178 / 100 x 50)
    EXPECT_EQ(bar.Knob().Left(), 89);
    EXPECT_EQ(bar.Knob().Width(), 22);
    EXPECT_EQ(bar.Knob().Height(), 17);

    bar.SetMax(3);
    EXPECT_EQ(bar.KnobLength(), 50); // round(200 / 4)
    bar.SetOptions(bar.Options() & ~nbHideArrows);
    EXPECT_EQ(bar.TrackStart(), 23);
    EXPECT_EQ(bar.TrackLength(), 154);
    EXPECT_EQ(bar.Arrow(1).Left(), 177);
    bar.SetOptions(bar.Options() | nbPages); // the knob as long as the bar is thick
    EXPECT_EQ(bar.KnobLength(), 17);
    bar.SetOptions((bar.Options() & ~nbPages) | nb1To1KnobWidth);
    bar.SetMax(100);
    EXPECT_EQ(bar.KnobLength(), 54); // 154 - 100
    bar.OnSetKnobWidth = [](TComponent&, int32_t& w) { w = 300; };
    bar.SetMax(99);
    EXPECT_EQ(bar.KnobLength(), 154); // at most the track
    bar.OnSetKnobWidth = nullptr;

    // A bar too short for its arrows shows none; one too short for a knob shows no knob.
    bar.SetOptions(bar.Options() & ~nb1To1KnobWidth);
    bar.SetBounds(bar.Left(), bar.Top(), 40, 17);
    EXPECT_FALSE(bar.ArrowsShown());
    bar.SetBounds(bar.Left(), bar.Top(), 11, 17); // the least knob, 11, is not below 11
    EXPECT_FALSE(bar.KnobShown());
}

TEST_F(QuickScroller, LaysItsPartsOutForScaleOrientationAndOptions) {
    auto& bar = AddBar();
    bar.SetOptions(bar.Options() & ~nbHideArrows);
    Show();
    Form->ScaleBy(2, 1);
    EXPECT_EQ(bar.Width(), 400);
    EXPECT_EQ(bar.ArrowsWidth(), 46);
    EXPECT_EQ(bar.Arrow(0).BoundsRect(), (TRect{0, 0, 46, 34}));
    EXPECT_EQ(bar.Arrow(1).BoundsRect(), (TRect{354, 0, 400, 34}));
    EXPECT_EQ(bar.Knob().Height(), 34);
    // The arrows alone share the length: (length + border) / 2 each.
    bar.SetOptions(bar.Options() | nbArrowsOnly);
    EXPECT_EQ(bar.ArrowsWidth(), 200);
    EXPECT_EQ(bar.TrackLength(), 0);
    EXPECT_FALSE(bar.KnobShown());
    // Pages: the arrows take what the pages leave, the knob is as long as the bar is thick.
    bar.SetOptions((bar.Options() & ~nbArrowsOnly) | nbPages);
    bar.SetPageSize(20); // 6 pages of 34 pixels
    EXPECT_EQ(bar.ArrowsWidth(), (400 - 6 * 34) / 2);
    EXPECT_EQ(bar.KnobLength(), 34);
    // Vertical: the axes swap.
    bar.SetOptions(bar.Options() & ~nbPages);
    bar.SetOrientation(trVertical);
    bar.SetBounds(bar.Left(), bar.Top(), 34, 200);
    EXPECT_EQ(bar.Arrow(1).BoundsRect(), (TRect{0, 154, 34, 200}));
    EXPECT_EQ(bar.Knob().Width(), 34);
    EXPECT_EQ(bar.Knob().Top(), 46);
}

TEST_F(QuickScroller, PaintsByItsHandlersAndLightensWithTheFocus) {
    auto& bar = AddBar();
    bar.SetStyle(ssSimpleOpaque);
    bar.SetColor(TColor{0x404040});
    std::vector<std::string> painted;
    bar.OnPaintKnob = [&](TComponent& sender, toolkit::gfx::TDIB& dib, const TRect& r) {
        painted.push_back(&sender == &bar ? "bar" : &sender == &bar.Knob() ? "knob" : "other");
        dib.FillRect(r, 0xFFFF0000u);
    };
    Show();
    EXPECT_TRUE(painted.empty()); // without the painting options the handler is not asked
    EXPECT_EQ(bar.TrackColour(0), TColor{0x404040});
    EXPECT_EQ(PixelOf(bar, 150, 8), 0xFF404040u);
    bar.SetTabStop(true);
    bar.SetFocus();
    Ui.Settle();
    EXPECT_EQ(bar.TrackColour(0), TColor{0x474747}); // a third of 86 x 64 / 256 lighter
    EXPECT_EQ(PixelOf(bar, 150, 8), 0xFF474747u);

    bar.SetOptions(bar.Options() | nbPaint_Handle);
    bar.Invalidate();
    Ui.Settle();
    EXPECT_EQ(painted, std::vector<std::string>{"knob"});
    EXPECT_EQ(PixelOf(bar, bar.KnobStart() + 3, 8), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(bar, 150, 8), 0xFF474747u);
    bar.SetOptions(bar.Options() | nbPaint_Background);
    painted.clear();
    bar.Invalidate();
    Ui.Settle();
    EXPECT_EQ(painted.front(), "bar");
    EXPECT_EQ(PixelOf(bar, 150, 8), 0xFFFF0000u);
}

TEST_F(QuickScroller, TheKnobFitsItsNumberAndSnapsToThreePixels) {
    auto& bar = AddBar();
    bar.SetMax(1000);
    bar.SetOptions(bar.Options() | nbShowNumber);
    const int32_t text = bar.Knob().QuickFont().MeasureText(u"1000").Width;
    EXPECT_EQ(bar.KnobLength(), text + 16);
    bar.SetOptions((bar.Options() & ~nbShowNumber) | nbSnapKnobWidth);
    bar.SetMax(7); // round(200 / 8) = 25, down to 24
    EXPECT_EQ(bar.KnobLength(), 24);
    bar.SetStyle(ssSimple); // only the default style snaps
    bar.SetMax(6);
    bar.SetMax(7);
    EXPECT_EQ(bar.KnobLength(), 25);
}

struct TKeyCase {
    const char* Name;
    TNumBarOptions Extra;
    double From;
    uint16_t Key;
    double To;
};

TEST_F(QuickScroller, KeysMoveThePositionAndTheirReleaseEndsTheAction) {
    const TKeyCase cases[] = {
        {"Right at the end stays", 0, 100, VK_RIGHT, 100},
        {"Right at the end of an endless bar wraps", nbEndless, 100, VK_RIGHT, 0},
        {"Left at the start of an endless bar wraps", nbEndless, 0, VK_LEFT, 100},
        {"Left", 0, 50, VK_LEFT, 49},
        {"Down", 0, 50, VK_DOWN, 51},
        {"Page down", 0, 50, VK_NEXT, 60},
        {"Page up", 0, 5, VK_PRIOR, 0},
        {"Home", 0, 50, VK_HOME, 0},
        {"End", 0, 50, VK_END, 100},
        {"Insert", 0, 10, VK_INSERT, 50},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Rebuild();
        auto& bar = AddBar(u"Keys");
        bar.SetOptions(bar.Options() | c.Extra);
        bar.SetTabStop(true);
        Show();
        bar.SetFocus();
        bar.SetPosition(c.From);
        Log.clear();
        Ui.KeyDown(c.Key);
        EXPECT_EQ(bar.Position(), c.To);
        Ui.KeyUp(c.Key);
        std::vector<std::string> expected;
        if (c.To != c.From) expected.push_back("change " + std::to_string(long(c.To)));
        expected.push_back("release " + std::to_string(long(c.To)));
        EXPECT_EQ(Log, expected);
    }
}

TEST_F(QuickScroller, ArrowsStepAtOnceThenRepeatAfter240AndEvery30Ms) {
    auto& bar = AddBar();
    bar.SetOptions(bar.Options() & ~nbHideArrows);
    bar.SetLineSize(-2); // its absolute value is used
    Show();
    Ui.MoveTo(bar, At(bar, 190));
    Ui.Press();
    EXPECT_EQ(bar.Position(), 2);
    EXPECT_TRUE(bar.Arrow(1).Down());
    Ui.Advance(239);
    EXPECT_EQ(bar.Position(), 2);
    Ui.Advance(1);
    EXPECT_EQ(bar.Position(), 4);
    Ui.Advance(29);
    EXPECT_EQ(bar.Position(), 4);
    Ui.Advance(1);
    EXPECT_EQ(bar.Position(), 6);
    Ui.Advance(60);
    EXPECT_EQ(bar.Position(), 10);
    Log.clear();
    Ui.Release();
    EXPECT_EQ(Log, std::vector<std::string>{"release 10"});
    EXPECT_FALSE(bar.Arrow(1).Down());
    Ui.Advance(300);
    EXPECT_EQ(bar.Position(), 10);

    // The backward arrow, reversed by nbReversed.
    Ui.Click(bar, At(bar, 5));
    EXPECT_EQ(bar.Position(), 8);
    bar.SetOptions(bar.Options() | nbReversed);
    Ui.Click(bar, At(bar, 5));
    EXPECT_EQ(bar.Position(), 10);
}

TEST_F(QuickScroller, ExtraButtonsPressTheArrows) {
    for (const TTrackBarOrientation o : {trHorizontal, trVertical}) {
        SCOPED_TRACE(o == trHorizontal ? "horizontal" : "vertical");
        Rebuild();
        auto& bar = AddBar(u"Extra", o == trHorizontal ? TRect{20, 40, 220, 57} : TRect{20, 40, 37, 240});
        bar.SetOrientation(o);
        bar.SetPosition(50);
        Show();
        Ui.Click(bar, mbX1);
        EXPECT_EQ(bar.Position(), o == trHorizontal ? 49 : 51);
        Ui.Click(bar, mbX2);
        Ui.Click(bar, mbX2);
        EXPECT_EQ(bar.Position(), o == trHorizontal ? 51 : 49);
    }
}

TEST_F(QuickScroller, TheWheelStepsByLinesOrByOne) {
    auto& bar = AddBar();
    bar.SetOptions(bar.Options() & ~nbHideArrows);
    bar.SetPosition(50);
    Show();
    Log.clear();
    Ui.MoveTo(bar);
    Ui.Wheel(-120);
    EXPECT_EQ(bar.Position(), 53); // three lines
    EXPECT_EQ(Log, (std::vector<std::string>{"change 53", "release 53"}));
    Ui.Advance(50);
    EXPECT_GT(bar.Arrow(1).Level(), 0.0f); // the forward arrow flashes
    EXPECT_FALSE(bar.Arrow(1).Down());
    Ui.Advance(400);
    EXPECT_EQ(bar.Arrow(1).Level(), 0.0f);
    Ui.Wheel(240);
    EXPECT_EQ(bar.Position(), 47);
    bar.SetLineSize(10); // at least Max / 16: one step a notch
    Ui.Wheel(-120);
    EXPECT_EQ(bar.Position(), 57);
    bar.SetLineSize(1);
    bar.SetOptions(bar.Options() | nbPages); // one page a notch, snapped to a page on release
    Ui.Wheel(-120);
    EXPECT_EQ(bar.Position(), 70);
}

TEST_F(QuickScroller, TheKnobFollowsThePointer) {
    auto& bar = AddBar();
    Show();
    // A press on the knob keeps the grab point (nbSlideKnob): 178 pixels of travel, 100 units.
    Ui.Drag(bar, At(bar, 5), At(bar, 94));
    EXPECT_EQ(bar.Position(), 50);
    EXPECT_EQ(bar.KnobStart(), 89);
    // A press on the track centres the knob on the pointer.
    Ui.Click(bar, At(bar, 11 + 178 / 4));
    EXPECT_EQ(bar.Position(), 25);
    // nbSlideKnobOnly: the grab point keeps its place, the knob does not jump.
    bar.SetOptions(bar.Options() | nbSlideKnobOnly);
    Ui.Drag(bar, At(bar, 180), At(bar, 198));
    EXPECT_EQ(bar.Position(), 35);
    // Past the end the knob stops at the move range.
    Ui.Drag(bar, At(bar, bar.KnobStart() + 5), At(bar, 400));
    EXPECT_EQ(bar.Position(), 100);
}

TEST_F(QuickScroller, IncrementalScrollSteppingFromTheTrack) {
    auto& bar = AddBar();
    bar.SetOptions(bar.Options() | nbIncrementalScroll);
    bar.SetPosition(50);
    Show();
    Ui.Click(bar, At(bar, 190));
    EXPECT_EQ(bar.Position(), 51);
    Ui.Click(bar, At(bar, 10));
    EXPECT_EQ(bar.Position(), 50);
    // Shift inverts the choice: the knob jumps to the pointer.
    Ui.MoveTo(bar, At(bar, 11));
    Ui.KeyDown(VK_SHIFT);
    Ui.Click();
    Ui.KeyUp(VK_SHIFT);
    EXPECT_EQ(bar.Position(), 0);
}

TEST_F(QuickScroller, GrabModeMovesTheContentAndTheLinkedBar) {
    auto& bar = AddBar(u"H");
    auto& v = AddBar(u"V", {250, 40, 267, 240});
    v.SetOrientation(trVertical);
    bar.SetLinkedNumBar(&v);
    bar.SetPosition(50);
    v.SetPosition(50);
    bar.SetMoveSpeed(0.5f);
    Show();
    Ui.Drag(bar, At(bar, 100), TPoint{80, 8 - 10}, 4, mbRight);
    EXPECT_EQ(bar.Position(), 60); // -(-20) x 0.5
    EXPECT_EQ(v.Position(), 60);   // -(-10) x 1
    EXPECT_EQ(bar.DragMode(), dmNone);
    EXPECT_EQ(v.DragMode(), dmNone);
    // Content-style dragging of the knob: the position moves against the pointer.
    bar.SetOptions(bar.Options() | nbReversed);
    Ui.Drag(bar, At(bar, 100), At(bar, 110));
    EXPECT_EQ(bar.Position(), 50);
}

TEST_F(QuickScroller, ASelectionBarDragsItsEnds) {
    auto& bar = Tree.Add<TQuickScroller>(*Panel, u"Sel", {20, 40, 220, 57});
    bar.SetOptions(nbCanSelect | nbInteger | nbHideArrows);
    bar.SetRange(0, 200, 10);
    bar.SetPosition(50);
    bar.SetSelLength(50);
    Show();
    EXPECT_EQ(bar.KnobStart(), 50);
    EXPECT_EQ(bar.KnobLength(), 50);
    // The end zone: the selection grows with the pointer.
    Ui.Drag(bar, At(bar, 98), At(bar, 118));
    EXPECT_EQ(bar.Position(), 50);
    EXPECT_EQ(bar.SelLength(), 70);
    // The start zone, never closer than SelMin to the end.
    Ui.Drag(bar, At(bar, 51), At(bar, 190));
    EXPECT_EQ(bar.Position(), 110);
    EXPECT_EQ(bar.SelLength(), 10);
    // Ctrl: a new selection from the press point.
    Ui.MoveTo(bar, At(bar, 20));
    Ui.KeyDown(VK_CONTROL);
    Ui.Drag(bar, At(bar, 20), At(bar, 60));
    Ui.KeyUp(VK_CONTROL);
    EXPECT_EQ(bar.Position(), 20);
    EXPECT_EQ(bar.SelLength(), 40);
}

} // namespace
} // namespace quillon::test
