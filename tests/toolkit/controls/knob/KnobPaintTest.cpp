// The vector knob's drawing on its own: the radii and angles of the editor's 70 x 70 knob as
// numbers and as pixels, the value arc, the measured outside rectangle, and every style drawn
// into a sheet (golden images at 96 and 192 PPI).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/toolkit/GfxFixture.h"
#include "tests/toolkit/GoldenImage.h"
#include "toolkit/controls/knob/KnobGeometry.h"
#include "toolkit/controls/knob/KnobPainter.h"
#include "toolkit/controls/knob/KnobColours.h"
#include "toolkit/controls/knob/VectorWheel.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

namespace quillon::test {
namespace {

using namespace toolkit::controls;
using toolkit::gfx::TDIB;
using toolkit::gfx::PiF64;
using platform::TColor;

// The editor's knob look (the defaults for everything not listed).
TKnobLook EditorLook() {
    TKnobLook look;
    look.RailColor = TColor{4473147};
    look.GearOutColor = GearOutlineFromRail(look.RailColor);
    look.GearLightColor = GearLightFromOutline(look.GearOutColor);
    look.RailRingColor = platform::clNone;
    look.RailStyle = VWR_InterFill;
    look.GearStyle = VWG_Dented;
    look.GearTexture = VWGT_SmoothGlossy;
    look.FillColor = TColor{3188991};
    look.FillPressedColor = TColor{3243775};
    look.GearColor = TColor{-11712449};
    look.CapColor = TColor{5920594};
    look.GearSize = 0.75f;
    look.CapSize = 0.9f;
    look.GearShadowSize = 0.16f;
    look.CapShadowSize = -1.0f;
    look.DentSize = 0.1f;
    look.DentGap = 0.1f;
    look.DentCount = 5;
    return look;
}

struct TSceneBuilder {
    std::vector<TRulerMark> Marks;
    std::vector<int32_t> Pauses;
    TKnobScene Scene;
    TSceneBuilder(int32_t side, double scale, int32_t value, float effect = 0) {
        BuildRulerMarks(8, 0, rsNone, Marks);
        Scene.Width = Scene.Height = side;
        Scene.U = scale;
        Scene.HalfLine = std::max(1.0, scale * 0.5);
        Scene.Min = 0;
        Scene.Max = 127;
        Scene.Value = value;
        Scene.EffectiveInverseRange = 1.0 / 127;
        Scene.Position = value / 127.0;
        Scene.Effect = effect;
        Scene.Marks = Marks;
        Scene.Pauses = Pauses;
    }
};

TDIB Draw(const TKnobLook& look, const TKnobScene& scene, uint32_t background = 0) {
    TDIB dib = TDIB::CreateSized(scene.Width, scene.Height);
    dib.FillRect({0, 0, scene.Width, scene.Height}, background);
    dib.Renderer().SetGamma(1.0);
    PaintKnob(dib, look, scene);
    return dib;
}

class KnobPaint : public TGfxTest {
protected:
    void SetUp() override {
        TGfxTest::SetUp();
        Start();
    }
};

TEST(KnobGeometry, TheEditorKnobsRadii) {
    struct TCase {
        int32_t Side;
        double U, HalfLine, R, G, O, V, Rin, Lb, Ls;
    } cases[] = {
        {70, 1, 1, 35, 25, 1.25, 34.25, 27.25, 7, 2.7},
        {140, 2, 1, 70, 50, 1.25, 69.25, 53.75, 15.5, 7.8},
    };
    for (const TCase& c : cases) {
        const TKnobRadii k = KnobRadii(c.Side, c.Side, c.U, c.HalfLine, VWR_InterFill, VWG_Dented, 0.75, 0.1);
        EXPECT_DOUBLE_EQ(k.R, c.R) << c.Side;
        EXPECT_DOUBLE_EQ(k.G, c.G) << c.Side;
        EXPECT_DOUBLE_EQ(k.O, c.O) << c.Side;
        EXPECT_DOUBLE_EQ(k.V, c.V) << c.Side;
        EXPECT_DOUBLE_EQ(k.Rin, c.Rin) << c.Side;
        EXPECT_NEAR(k.Lb, c.Lb, 1e-12) << c.Side;
        EXPECT_NEAR(k.Ls, c.Ls, 1e-12) << c.Side;
        // The translucent sectors between the ticks.
        EXPECT_NEAR(k.Rin - k.O / 3, c.Side == 70 ? 26.8333 : 53.3333, 1e-4);
    }
}

TEST(KnobGeometry, AnglesRunClockwiseThroughTheTop) {
    const TKnobAngles angles{4.2635898590087890625f, 5.16118812561035156f};
    EXPECT_NEAR(angles.Sweep(), 12 * PiF64 / 7, 1e-6);
    // 0 at the lower left, 127 at the lower right, 64 nearly straight up.
    EXPECT_NEAR(angles.At(0), (1.5 - 1.0 / 7) * PiF64, 1e-6);
    EXPECT_NEAR(angles.At(1), (1.5 + 1.0 / 7) * PiF64 - 2 * PiF64, 1e-6);
    EXPECT_NEAR(angles.At(64.0 / 127), PiF64 / 2, 0.03);
    EXPECT_LT(angles.At(64.0 / 127), PiF64 / 2); // just past the top
    EXPECT_NEAR(angles.PositionOf(PiF64 / 2), 0.5, 1e-8);
    EXPECT_NEAR(angles.PositionOf(PiF64), 0.25 - 1.0 / 24, 1e-7);
    // In the gap: the nearer end.
    EXPECT_EQ(angles.PositionOf(1.5 * PiF64 - 0.1), 0.0);
    EXPECT_EQ(angles.PositionOf(1.5 * PiF64 + 0.1), 1.0);
}

TEST(KnobGeometry, TheValueArc) {
    const TKnobAngles angles{4.2635898590087890625f, 5.16118812561035156f};
    struct TCase {
        bool Centred, Right;
        double Position, From, To;
    } cases[] = {{false, false, 0.3, 0, 0.3}, {true, false, 0.3, 0.3, 0.5}, {true, false, 0.8, 0.5, 0.8},
                 {false, true, 0.3, 0.3, 1}};
    for (const TCase& c : cases) {
        const TValueArc arc = ValueArc(angles, c.Position, c.Centred, c.Right, false);
        EXPECT_DOUBLE_EQ(arc.From, c.From);
        EXPECT_DOUBLE_EQ(arc.To, c.To);
    }
    // An endless knob with equal angles lights +-0.235 rad around the value, across the seam.
    const TKnobAngles round{1.0f, 1.0f};
    const TValueArc arc = ValueArc(round, 0.01, false, false, true);
    EXPECT_TRUE(arc.Contains(0.99));
    EXPECT_TRUE(arc.Contains(0.04));
    EXPECT_FALSE(arc.Contains(0.5));
}

TEST_F(KnobPaint, TheTopTickIsSevenPixelsLongFromRadius27) {
    // The tick at position 1/2 stands straight up: x 34.375..35.625, y 0.75..7.75 (radius
    // 34.25 down to 27.25). Drawn on transparent pixels, alpha is coverage: columns 34 and 35
    // each hold 0.625 of the line across its seven pixels of length.
    const TSceneBuilder s(70, 1, 0);
    const TDIB dib = Draw(EditorLook(), s.Scene);
    for (const int32_t x : {34, 35}) {
        int32_t sum = 0;
        for (int32_t y = 0; y < 10; ++y) sum += int32_t(dib.PixelAt(x, y) >> 24);
        EXPECT_NEAR(sum, 7 * 0.625 * 255, 7) << x; // each pixel rounds its 0.625 up
        EXPECT_NEAR(int32_t(dib.PixelAt(x, 0) >> 24), 0.25 * 0.625 * 255, 1) << x; // a quarter of row 0
        EXPECT_EQ(dib.PixelAt(x, 9) >> 24, 0u) << x;
    }
    // Beside the line, above the sectors (outer radius 30.37) and below them.
    for (const int32_t y : {0, 2, 3, 9}) {
        EXPECT_EQ(dib.PixelAt(33, y), 0u) << y;
        EXPECT_EQ(dib.PixelAt(36, y), 0u) << y;
    }
}

TEST_F(KnobPaint, TheSectorsLieBetweenRadius26point83And30point37) {
    const TSceneBuilder s(70, 1, 0);
    const TDIB dib = Draw(EditorLook(), s.Scene);
    // Half-way between the ticks at 3/8 and 4/8.
    const TKnobAngles angles{4.2635898590087890625f, 5.16118812561035156f};
    const double a = angles.At(7.0 / 16);
    auto alphaAt = [&](double radius) {
        const double x = 35 + radius * std::cos(a), y = 35 - radius * std::sin(a);
        return dib.PixelAt(int32_t(std::floor(x)), int32_t(std::floor(y))) >> 24;
    };
    EXPECT_EQ(alphaAt(28.6), 56u);
    EXPECT_EQ(alphaAt(31.6), 0u);
    EXPECT_EQ(alphaAt(33.5), 0u);
}

} // namespace
} // namespace quillon::test
namespace quillon::test {
namespace {

// Every style of every layer, and twelve random looks, at 96 PPI (48-pixel knobs) and at 192
// (96-pixel knobs): rails; textures on an open dented gear without a cap; gear styles at rest
// and hovered, then pause marks; caps; pointers, then shown disabled, centred and right-hand
// arcs, an endless knob with equal angles; random looks.
TDIB StyleGallery(int32_t scale) {
    const int32_t side = 48 * scale, cell = 56 * scale, columns = 12, rows = 7;
    TDIB sheet = TDIB::CreateSized(columns * cell, rows * cell);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFF35383D);
    auto draw = [&](int32_t column, int32_t row, const TKnobLook& look, TSceneBuilder& s) {
        TDIB dib = TDIB::CreateSized(cell, cell);
        dib.FillRect({0, 0, cell, cell}, 0xFF35383D);
        dib.MoveOrigin(4 * scale, 4 * scale);
        PaintKnob(dib, look, s.Scene);
        dib.MoveOrigin(-4 * scale, -4 * scale);
        dib.CopyTo(sheet, column * cell, row * cell, {0, 0, cell, cell});
    };
    auto scene = [&](int32_t value, float effect = 0) {
        TSceneBuilder s(side, scale, value, effect);
        return s;
    };
    TKnobLook base = EditorLook();
    base.GearStyle = VWG_Smooth;
    base.GearTexture = VWGT_Glossy;
    for (int32_t i = 0; i <= VWR_RulerInArtua; ++i) {
        TKnobLook look = base;
        look.RailStyle = TVectorWheelRailStyle(i);
        look.VectorOptions = i == VWR_RulerOut ? vwFillRuler : 0;
        if (i == VWR_RulerInArtua) look.CapStyle = VWC_BevelledArtua;
        TSceneBuilder s = scene(80);
        if (i == VWR_RulerIn || i == VWR_InterFillIn || i == VWR_SolidRulerOut) BuildRulerMarks(8, 4, rsNone, s.Marks);
        s.Scene.Marks = s.Marks;
        draw(i, 0, look, s);
    }
    for (int32_t i = 0; i <= VWGT_BevelledGlossy; ++i) {
        TKnobLook look = EditorLook();
        look.GearTexture = TVectorWheelGearTexture(i);
        look.CapStyle = VWC_None;
        look.GearSize = 0.85f;
        TSceneBuilder s = scene(40, 1);
        draw(i, 1, look, s);
    }
    for (int32_t i = 0; i < 8; ++i) {
        TKnobLook look = base;
        look.GearStyle = TVectorWheelGearStyle(i / 2);
        look.CapSize = 0.75f;
        look.DentCount = 7;
        TSceneBuilder s = scene(100, float(i % 2));
        draw(i, 2, look, s);
    }
    for (int32_t i = 2; i <= VWPS_Ruler; ++i) {
        TKnobLook look = EditorLook();
        look.PauseStepStyle = TVectorWheelPauseStepStyle(i);
        TSceneBuilder s = scene(64);
        s.Pauses = {32, 64, 96};
        s.Scene.Pauses = s.Pauses;
        s.Scene.PauseMarkMode = 2;
        draw(6 + i, 2, look, s);
    }
    for (int32_t i = 0; i <= VWC_Flat; ++i) {
        TKnobLook look = base;
        look.CapStyle = TVectorWheelCapStyle(i);
        look.CapShadowSize = 0.2f;
        look.CapPressedColor = TColor{0x6A6A6A};
        TSceneBuilder s = scene(90, i % 3 == 0 ? 0.5f : 0.0f);
        draw(i % 12, 3 + i / 12, look, s);
    }
    for (int32_t i = 0; i <= VWP_LongLineArtua; ++i) {
        TKnobLook look = base;
        look.PointerStyle = TVectorWheelPointerStyle(i);
        TSceneBuilder s = scene(30);
        draw(i, 5, look, s);
    }
    {
        TKnobLook look = EditorLook();
        look.RailStyle = VWR_Gauge;
        TSceneBuilder disabled = scene(90);
        disabled.Scene.ShowDisabled = true;
        draw(9, 5, look, disabled);
        TSceneBuilder centred = scene(90);
        centred.Scene.Centered = true;
        draw(10, 5, look, centred);
        TKnobLook round = look;
        round.StartAngle = round.EndAngle = 1.5f;
        TSceneBuilder endless = scene(20);
        endless.Scene.Endless = true;
        endless.Scene.EffectiveInverseRange = 1.0 / 128;
        endless.Scene.Position = 20.0 / 128;
        draw(11, 5, round, endless);
    }
    for (int32_t i = 0; i < 12; ++i) {
        TVectorWheel wheel;
        wheel.SetMax(127);
        wheel.SeedRandom(uint32_t(i + 1));
        wheel.RandomizeLook();
        TSceneBuilder s = scene(20 + 8 * i, i % 4 == 3 ? 1.0f : 0.0f);
        s.Marks = wheel.RulerMarks();
        s.Scene.Marks = s.Marks;
        draw(i, 6, wheel.Look(), s);
    }
    return sheet;
}

TEST_F(KnobPaint, EveryStyleAt96And192PPI) {
    EXPECT_TRUE(MatchesGolden(StyleGallery(1), "knob-styles-96"));
    EXPECT_TRUE(MatchesGolden(StyleGallery(2), "knob-styles-192"));
}

} // namespace
} // namespace quillon::test
