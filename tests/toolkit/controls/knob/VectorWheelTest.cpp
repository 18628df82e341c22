// The vector knob as a user meets it: the editor's 70 x 70 knob placed on a panel by name,
// its ruler, colours and outside rectangle, where its dot points at 0, 64 and 127, the hover
// that opens its dents and turns its dot, the right-Ctrl jump, the hit test and the rescale,
// and its looks as golden sheets at 96 and 192 PPI.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/AllocationCount.h"
#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/bases/StateSheet.h"
#include "tests/toolkit/controls/knob/EditorKnob.h"
#include "tests/toolkit/controls/wheel/WheelFixture.h"
#include "toolkit/controls/knob/KnobColours.h"
#include "toolkit/controls/knob/KnobPainter.h"
#include "toolkit/controls/knob/VectorWheel.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
using toolkit::gfx::TDIB;

constexpr uint16_t VK_RCONTROL = 0xA3;
constexpr TColor PanelColour{0x3D3835};

class VectorWheelTest : public TWheelTest {
protected:
    void SetUp() override {
        TWheelTest::SetUp();
        Panel->SetColor(PanelColour);
    }
    TVectorWheel& AddKnob(std::u16string_view name = u"Knob1", TRect bounds = {83, 51, 153, 121}) {
        auto& knob = Tree.Add<TVectorWheel>(*Panel, name, bounds);
        MakeEditorKnob(knob);
        knob.OnChange = [this](TComponent& c) { Log.push_back("change " + std::to_string(static_cast<TVectorWheel&>(c).Value())); };
        knob.OnRelease = [this](TComponent& c) { Log.push_back("release " + std::to_string(static_cast<TVectorWheel&>(c).Value())); };
        return knob;
    }
    TVectorWheel& Knob(std::u16string_view name = u"Knob1") const { return dynamic_cast<TVectorWheel&>(Ui.Named(name)); }
    // The composed pixel at (x, y) of the knob.
    uint32_t At(const TVectorWheel& knob, double x, double y) const {
        return Ui.Pixel(knob, {int32_t(std::floor(x)), int32_t(std::floor(y))});
    }
    // The dot's centre: radius 0.975 F - 1.5u - d with F 20 and d 1.25 (16.75) at the pointer.
    void DotCentre(const TVectorWheel& knob, double& x, double& y) const {
        const double a = knob.StartAngle() - knob.DisplayPos() * (2 * toolkit::gfx::PiF64 - knob.EndAngle() + knob.StartAngle());
        x = 35 + 16.75 * std::cos(a);
        y = 35 - 16.75 * std::sin(a);
    }
};

TEST_F(VectorWheelTest, ConstructionAndTheColourRules) {
    TVectorWheel knob;
    EXPECT_EQ(ColorValue(knob.GearColor()), -11712449) << "5064767 stored with its top byte 255";
    EXPECT_EQ(knob.StartAngle(), 4.2635898590087890625f);
    EXPECT_EQ(knob.EndAngle(), 5.16118812561035156f);
    EXPECT_EQ(knob.RailStyle(), VWR_Gauge);
    EXPECT_EQ(knob.GearStyle(), VWG_None);
    EXPECT_EQ(knob.DentCount(), 7);
    EXPECT_EQ(knob.FXWhen(), FX_OnPress);
    EXPECT_EQ(ColorValue(knob.RailRingColor()), 536870911);

    // vwRaiseCap: DentSize := (c - Width) / c with c = round(Width x CapSize) on each resize.
    knob.SetCapSize(0.9f);
    knob.SetVectorOptions(vwRaiseCap);
    knob.SetBounds(0, 0, 70, 70);
    EXPECT_FLOAT_EQ(knob.DentSize(), (63.0f - 70.0f) / 63.0f);
    knob.SetVectorOptions(0);

    // The rail colour gives the gear outline (every channel less 0.3125 Y) and the gear light.
    knob.SetRailColor(TColor{4473147}); // red 0x3B, green 0x41, blue 0x44: Y 63
    EXPECT_EQ(knob.GearOutColor(), (TColor{0x44413B - 0x131313}));
    EXPECT_EQ(knob.GearLightColor(), GearLightFromOutline(knob.GearOutColor()));
    const TColor outline = knob.GearOutColor();
    knob.SetVectorOptions(vwAutoGearOutColor);
    knob.SetRailColor(TColor{0x808080});
    EXPECT_EQ(knob.GearOutColor(), outline) << "vwAutoGearOutColor keeps it";
    EXPECT_FALSE(knob.StoresRailColor() && knob.HasVectorOption(vwAutoRailColor));

    // KnobColor (the form files' Color) reads the cap and sets rail, gear and cap.
    knob.SetKnobColor(TColor{0x102030});
    EXPECT_EQ(knob.KnobColor(), (TColor{0x102030}));
    EXPECT_EQ(knob.RailColor(), (TColor{0x102030}));
    EXPECT_EQ(ColorValue(knob.GearColor()), int32_t(0xFF102030u));
}

TEST_F(VectorWheelTest, RulerMarksAndRulerPauses) {
    auto& knob = AddKnob();
    struct TCase {
        int32_t Big, Small;
        size_t Marks;
        int32_t BigEvery;
    } cases[] = {{8, 0, 9, 1}, {8, 4, 33, 4}, {0, 0, 0, 0}, {0, 5, 6, 0}, {3, 2, 7, 2}};
    for (const TCase& c : cases) {
        knob.SetRulerBigSteps(c.Big);
        knob.SetRulerSmallSteps(c.Small);
        const auto& marks = knob.RulerMarks();
        ASSERT_EQ(marks.size(), c.Marks) << c.Big << "/" << c.Small;
        for (size_t i = 0; i < marks.size(); ++i) {
            EXPECT_FLOAT_EQ(marks[i].Position, float(i) / float(c.Marks - 1));
            EXPECT_EQ(marks[i].IsBig(), c.BigEvery > 0 && i % size_t(c.BigEvery) == 0) << i;
        }
    }
    // Big marks as pauses on 0..127: 1/8 of 127 is 15.875, so 16; 4/8 is 63.5, so 64.
    knob.SetRulerSmallSteps(0);
    knob.SetRulerBigSteps(8);
    EXPECT_TRUE(knob.Pauses().empty());
    knob.SetOptions(knob.Options() | wwRulerPauses);
    knob.SetRulerBigSteps(8);
    EXPECT_EQ(knob.Pauses(), (std::vector<int32_t>{16, 32, 48, 64, 79, 95, 111}));
    knob.SetOptions((knob.Options() & ~wwRulerPauses) | wwRulerPauses_Small);
    knob.SetRulerSmallSteps(2);
    EXPECT_EQ(knob.Pauses().size(), 15u);
    EXPECT_EQ(knob.Pauses().front(), 8);
}

// The dot at 0 sits lower left, at 64 nearly straight up, at 127 lower right, in the fill
// colour.
TEST_F(VectorWheelTest, TheDotAt0_64And127) {
    auto& knob = AddKnob();
    Show();
    struct TCase {
        int32_t Value;
        int32_t X, Y; // the pixel holding the dot's centre
    } cases[] = {{0, 27, 50}, {64, 35, 18}, {127, 42, 50}};
    for (const TCase& c : cases) {
        knob.SetValue(c.Value);
        knob.FinishSmoothing();
        Ui.Settle();
        double x = 0, y = 0;
        DotCentre(knob, x, y);
        EXPECT_EQ(int32_t(std::floor(x)), c.X) << c.Value;
        EXPECT_EQ(int32_t(std::floor(y)), c.Y) << c.Value;
        EXPECT_EQ(Ui.Pixel(knob, {c.X, c.Y}), 0xFFFFA830u) << c.Value << ": FillColor 3188991";
    }
}

// Hovering grows the gear by a pixel, opens the five dents over 300 ms and turns the dot to
// FillPressedColor; leaving closes them over 900 ms.
TEST_F(VectorWheelTest, HoverOpensTheDentsIn300msAndClosesThemIn900ms) {
    auto& knob = AddKnob();
    // At 34 the pointer is at 0.898 pi, so the gear's arc segment 2 (72 degrees clockwise of
    // it) stands at the top, and the dip of segment 1 at 126 degrees.
    knob.SetValue(34);
    Show();
    knob.FinishSmoothing();
    Ui.Settle();
    double x = 0, y = 0;
    DotCentre(knob, x, y);
    const double dent = 0.7 * toolkit::gfx::PiF64;
    auto pixelAt = [&](double angle, double radius) {
        return At(knob, 35 + radius * std::cos(angle), 35 - radius * std::sin(angle));
    };
    // The outline colour, under the translucent shadow drawn over it.
    const uint32_t outline = toolkit::gfx::ToPixelColour(knob.GearOutColor());
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)) > 4) return false;
        return true;
    };
    // At rest the outline ring spans radius 24..25: row 10 at the top; row 9 lies outside.
    const uint32_t restDent = pixelAt(dent, 23.5), restRow9 = Ui.Pixel(knob, {35, 9});
    EXPECT_TRUE(near(Ui.Pixel(knob, {35, 10}), outline));
    EXPECT_FALSE(near(restRow9, outline));
    EXPECT_EQ(At(knob, x, y), 0xFFFFA830u);

    Ui.MoveTo(knob);
    Ui.Advance(150);
    EXPECT_GT(knob.EffectLevel(), 0.7f);
    EXPECT_LT(knob.EffectLevel(), 0.95f);
    Ui.Advance(160); // the first frame at or past 300 ms
    EXPECT_GE(knob.EffectLevel(), 0.99f) << "99 % after 300 ms";
    Ui.Advance(300);
    EXPECT_EQ(knob.EffectLevel(), 1.0f);
    EXPECT_EQ(At(knob, x, y), 0xFFFF7E31u) << "the dot in FillPressedColor 3243775";
    EXPECT_NE(pixelAt(dent, 23.5), restDent) << "the dent is open";
    EXPECT_TRUE(near(Ui.Pixel(knob, {35, 9}), outline)) << "the gear grew by a pixel: its outline spans 25..26";

    Ui.MoveTo({10, 10});
    Ui.Advance(450);
    EXPECT_GT(knob.EffectLevel(), 0.05f);
    Ui.Advance(462);
    EXPECT_LE(knob.EffectLevel(), 0.01f) << "1 % after 900 ms";
    Ui.Advance(600);
    EXPECT_EQ(knob.EffectLevel(), 0.0f);
    EXPECT_EQ(pixelAt(dent, 23.5), restDent);
    EXPECT_EQ(Ui.Pixel(knob, {35, 9}), restRow9) << "nothing of the hover is left under the knob";
}

// A click with the right-hand Ctrl held jumps to the value under the pointer: the top of a
// 0..127 knob is 64. With wwNoRightClick nothing happens.
TEST_F(VectorWheelTest, ARightCtrlClickAtTheTopGives64) {
    auto& knob = AddKnob();
    knob.SetValue(10);
    Show();
    Ui.KeyDown(VK_RCONTROL);
    Ui.Click(knob, {35, 4});
    Ui.KeyUp(VK_RCONTROL);
    EXPECT_EQ(knob.Value(), 64);
    EXPECT_EQ(Log, (std::vector<std::string>{"change 64", "release 64"}));
    // The lower left and lower right of the gap go to the nearer end.
    int32_t value = -1;
    EXPECT_EQ(knob.ValueAtPoint(30, 69, value), 1);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(knob.ValueAtPoint(39, 69, value), 1);
    EXPECT_EQ(value, 127);

    knob.SetOptions(knob.Options() | wwNoRightClick);
    Log.clear();
    Ui.KeyDown(VK_RCONTROL);
    Ui.Click(knob, {60, 35});
    Ui.KeyUp(VK_RCONTROL);
    EXPECT_EQ(knob.Value(), 64);
    EXPECT_TRUE(Log.empty());
}

TEST_F(VectorWheelTest, ThePreciseHitTestIsTheKnobsCircle) {
    auto& knob = AddKnob();
    Show();
    struct TCase {
        int32_t X, Y;
        bool Rect, Circle;
    } cases[] = {{35, 35, true, true}, {2, 2, true, false}, {-3, 35, true, true}, {-8, 35, false, false},
                 {35, -4, true, true}, {67, 67, true, false}, {60, 60, true, true}};
    for (const TCase& c : cases) {
        knob.SetPreciseHitTest(false);
        EXPECT_EQ(knob.HitsKnob(c.X, c.Y), c.Rect) << c.X << "," << c.Y;
        knob.SetPreciseHitTest(true);
        EXPECT_EQ(knob.HitsKnob(c.X, c.Y), c.Circle) << c.X << "," << c.Y;
    }
    // Through the window: a press in the corner misses the precise knob.
    Ui.MoveTo(knob, {1, 1});
    Ui.Press();
    EXPECT_EQ(knob.InteractionState(), 0);
    Ui.Release();
}

// Pause marks lie outside the control: the outside rectangle grows when they come.
TEST_F(VectorWheelTest, PauseMarksGrowTheOutsideRectangle) {
    auto& knob = AddKnob();
    Show();
    TRect outside;
    knob.GetRect_Outside(outside);
    EXPECT_EQ(outside, (TRect{0, 0, 70, 70}));
    knob.SetDefaultValue(64);
    knob.SetOptions(knob.Options() | wwPause);
    EXPECT_EQ(knob.PauseMarkMode(), 2);
    knob.GetRect_Outside(outside);
    // The dot of the pause at the top: centre radius V + 2u = 36.25, disc 1.25: up to 37.5
    // above the centre, 2.5 above the control.
    EXPECT_EQ(outside.Top, -3);
    EXPECT_EQ(outside.Left, 0);
    knob.SetPauseStepStyle(VWPS_None);
    EXPECT_EQ(knob.PauseMarkMode(), 0);
    knob.GetRect_Outside(outside);
    EXPECT_EQ(outside, (TRect{0, 0, 70, 70}));
}

// The paint's hooks and the parent's colour: OnAdjustParams recolours the dot,
// OnGhostVectorCircle adds its arc to a gauge, and with vwAutoRailColor the rail follows the
// panel's colour (k = -8) and the gear outline with it.
TEST_F(VectorWheelTest, TheHooksAndTheParentsColour) {
    auto& knob = AddKnob();
    knob.SetValue(64);
    Show();
    knob.FinishSmoothing();
    double x = 0, y = 0;
    DotCentre(knob, x, y);
    knob.OnAdjustParams = [](TComponent&, TColor& fill) { fill = TColor{0x00FF00}; };
    knob.Invalidate();
    Ui.Settle();
    EXPECT_EQ(At(knob, x, y), 0xFF00FF00u);
    knob.OnAdjustParams = nullptr;

    knob.SetRailStyle(VWR_Gauge);
    Ui.Settle();
    const uint32_t before = Ui.Pixel(knob, {1, 35}); // on the ring at the left (radius 33..34)
    knob.OnGhostVectorCircle = [](TComponent&, TColor& colour, float& start, float& end, float& width) {
        colour = TColor{0xFFFFFF};
        start = 3.5f;
        end = 2.8f;
        width = 1;
    };
    knob.Invalidate();
    Ui.Settle();
    const uint32_t ghost = Ui.Pixel(knob, {1, 35});
    EXPECT_GT(ghost & 0xFF, before & 0xFF) << "a light translucent arc over the ring";

    knob.SetVectorOptions(vwAutoRailColor);
    Panel->SetColor(TColor{0x808080});
    Ui.Settle();
    EXPECT_EQ(knob.RailColor(), ShiftByLuminance(TColor{0x808080}, -8)); // 128 - 4
    EXPECT_EQ(knob.RailColor(), (TColor{0x7C7C7C}));
    EXPECT_EQ(knob.GearOutColor(), GearOutlineFromRail(TColor{0x7C7C7C}));
    EXPECT_FALSE(knob.StoresRailColor());
}

// Once the bitmap's renderer has drawn the knob, a repaint (at rest, hovered, pressed, with
// pause marks) allocates nothing.
TEST_F(VectorWheelTest, ARepaintAllocatesNothing) {
    QUILLON_SKIP_UNLESS_COUNTING_ALLOCATIONS();
    auto& knob = AddKnob();
    knob.SetDefaultValue(64);
    knob.SetOptions(knob.Options() | wwPause);
    TDIB dib = TDIB::CreateSized(70, 70);
    const float levels[] = {0, 0.5f, 1};
    for (const float level : levels) {
        TKnobScene scene = knob.Scene();
        scene.Effect = level;
        PaintKnob(dib, knob.Look(), scene);
    }
    const uint64_t before = AllocationsOnThisThread();
    for (int32_t value : {0, 64, 100}) {
        knob.SetValue(value);
        for (const float level : levels) {
            TKnobScene scene = knob.Scene();
            scene.Effect = level;
            scene.Pressed = level == 1;
            PaintKnob(dib, knob.Look(), scene);
        }
    }
    EXPECT_EQ(AllocationsOnThisThread() - before, 0u);
}

TEST_F(VectorWheelTest, ARescaleKeepsTheWidthsParity) {
    struct TCase {
        int32_t Side, M, D, Expected;
    } cases[] = {{70, 3, 2, 104}, {29, 3, 2, 45}, {70, 2, 1, 140}, {29, 2, 1, 59}};
    for (const TCase& c : cases) {
        TVectorWheel knob;
        knob.SetBounds(0, 0, c.Side, c.Side);
        knob.ScaleBy(c.M, c.D);
        EXPECT_EQ(knob.Width(), c.Expected) << c.Side << " x " << c.M << "/" << c.D;
        EXPECT_EQ(knob.Height(), c.Expected);
    }
}

// The editor's knob as a user sees it, at 96 PPI and (below) at 192: at rest at 0, 64 and 127;
// hovered; pressed; shown disabled; resting on a pause with its mark; the pause passed with
// Shift held (mark at half strength).
TEST_F(VectorWheelTest, TheEditorKnobsLooks) {
    constexpr int32_t Pad = 8, Side = 70, Cells = 8;
    const int32_t cell = Side + 2 * Pad;
    TDIB sheet = TDIB::CreateSized(2 * cell * Cells, 3 * cell);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFF35383D);
    toolkit::gfx::TDispMetrics twice;
    twice.SetPPI(192, 192);
    int32_t top = 0;
    for (int32_t scale = 1; scale <= 2; ++scale) {
        for (int32_t state = 0; state < Cells; ++state) {
            TRootForm form(cell, cell, PanelColour);
            if (scale == 2) toolkit::gfx::SetMetrics(*form.Root, twice);
            TControlTree tree;
            auto& knob = tree.Add<TVectorWheel>(*form.Root, u"Knob", {Pad, Pad, Pad + Side, Pad + Side});
            MakeEditorKnob(knob);
            if (scale == 2) form.ScaleBy(2, 1);
            form.Show();
            const int32_t values[] = {0, 64, 127, 90, 90, 90, 64, 64};
            knob.SetValue(values[state]);
            knob.FinishSmoothing();
            const TPoint away{form.Left() + form.Width() + 200, form.Top() + form.Height() + 200};
            Ui.MoveTo(away);
            switch (state) {
            case 3: Ui.MoveTo(knob); break;
            case 4:
                Ui.MoveTo(knob);
                Ui.Press();
                break;
            case 5: knob.SetOptions(knob.Options() | wwShowDisabled); break;
            case 6:
            case 7:
                knob.SetDefaultValue(64);
                knob.SetOptions(knob.Options() | wwPause);
                if (state == 7) {
                    Ui.KeyDown(VK_SHIFT);
                    Ui.MoveTo(knob);
                    Ui.Press();
                }
                break;
            }
            Ui.Advance(1000);
            const TDIB image = ToDIB(Ui.Image(*form.Root));
            // Each 96 PPI cell centred over its 192 PPI one.
            image.CopyTo(sheet, state * cell * 2 + (scale == 1 ? cell / 2 : 0), top, {0, 0, image.Width(), image.Height()});
            if (state == 4 || state == 7) Ui.Release();
            if (state == 7) Ui.KeyUp(VK_SHIFT);
            Ui.MoveTo(away);
            tree.Clear();
            form.Hide();
        }
        top += cell * scale;
    }
    EXPECT_TRUE(MatchesGolden(sheet, "knob-editor-looks"));
}

} // namespace
} // namespace quillon::test
