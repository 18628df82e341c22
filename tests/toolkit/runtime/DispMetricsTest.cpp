// The display metrics: SetPPI's snapping, line widths and whole numbers, the scaling
// helpers, and the process-wide records filled from the shared settings and the screen.
#include <gtest/gtest.h>

#include "tests/toolkit/GfxFixture.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/runtime/SharedSettings.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

// Holds only the independent figures of an expected record. ExpectMetrics works out the inverse,
// float and half-scale fields from them, so a table row can't contradict itself.
struct TExpect {
    int32_t PPI;
    float Scale;
    int32_t LineWidth;
    int32_t ThinLineWidth;
    float LineScale;
    int32_t IntScale;
};

// Compares floats exactly, which suits the table: its scales and line scales are multiples of a
// quarter and exact in binary. HalfLineScale has a floor of 1: a line scale of 1.5 gives 0.75,
// raised to 1, while 3.0 gives 1.5.
void ExpectMetrics(const TDispMetrics& m, const TExpect& e, const std::string& what) {
    EXPECT_EQ(m.PPI, e.PPI) << what;
    EXPECT_EQ(m.Scale, e.Scale) << what;
    EXPECT_EQ(m.InvScale, 1.0f / e.Scale) << what;
    EXPECT_EQ(m.LineWidth, e.LineWidth) << what;
    EXPECT_EQ(m.ThinLineWidth, e.ThinLineWidth) << what;
    EXPECT_EQ(m.LineWidthF, static_cast<float>(e.LineWidth)) << what;
    EXPECT_EQ(m.ThinLineWidthF, static_cast<float>(e.ThinLineWidth)) << what;
    EXPECT_EQ(m.LineScale, e.LineScale) << what;
    EXPECT_EQ(m.HalfLineScale, std::max(1.0f, e.LineScale * 0.5f)) << what;
    EXPECT_EQ(m.IntScale, e.IntScale) << what;
}

// The fixture doesn't start the toolkit by itself. A test that reads the process-wide records
// first sets the screen and settings, then calls Start, which fills the records from them.
class DispMetrics : public TGfxTest {};

TEST_F(DispMetrics, SetPPISnapsTheScaleAndDerivesTheLineWidths) {
    struct TCase {
        int32_t In;
        int32_t Flags;
        TExpect Out;
    };
    // Scales go in quarters below 2 and in halves from there, between 1 and 4: 130 / 96 is 1.35,
    // so 1.25 and PPI 120. Line width is the whole part of the line scale, and the thin width that
    // of half of it, at least 1. With flags 0 the line scale is half the scale, so 240 gives 1.25
    // and width 1, while IntScale still follows the full scale and stays 2.
    const TCase cases[] = {
        {0, 1, {96, 1.0f, 1, 1, 1.0f, 1}},      {96, 1, {96, 1.0f, 1, 1, 1.0f, 1}},
        {120, 1, {120, 1.25f, 1, 1, 1.25f, 1}}, {130, 1, {120, 1.25f, 1, 1, 1.25f, 1}},
        {144, 1, {144, 1.5f, 1, 1, 1.5f, 1}},   {168, 1, {168, 1.75f, 1, 1, 1.75f, 1}},
        {192, 1, {192, 2.0f, 2, 1, 2.0f, 2}},   {216, 1, {192, 2.0f, 2, 1, 2.0f, 2}}, // 4.5 goes to 4
        {240, 1, {240, 2.5f, 2, 1, 2.5f, 2}},   {288, 1, {288, 3.0f, 3, 1, 3.0f, 3}},
        {384, 1, {384, 4.0f, 4, 2, 4.0f, 4}},   {500, 1, {384, 4.0f, 4, 2, 4.0f, 4}},
        {108, 1, {96, 1.0f, 1, 1, 1.0f, 1}},    // 4.5 quarters go to 4
        {144, 0, {144, 1.5f, 1, 1, 1.0f, 1}},   // half rate: 0.75 is raised to 1
        {240, 0, {240, 2.5f, 1, 1, 1.25f, 2}},  {384, 0, {384, 4.0f, 2, 1, 2.0f, 4}},
    };
    for (const TCase& c : cases) {
        // SetPPI reads this shared flag, so it has to be set before the call.
        SharedSettings().PPIFlags = c.Flags;
        TDispMetrics m;
        // The second argument is the true PPI, which is kept apart from the snapped one: 144 / 96
        // gives 1.5 in every row.
        m.SetPPI(c.In, 144);
        ExpectMetrics(m, c.Out, "ppi " + std::to_string(c.In) + " flags " + std::to_string(c.Flags));
        EXPECT_EQ(m.TruePPI, 144);
        EXPECT_EQ(m.TrueScale, 1.5f);
    }
}

TEST_F(DispMetrics, WholeNumbersAreTakenDown) {
    struct TCase {
        double In;
        int32_t Out;
    };
    // Rounding goes towards minus infinity, not zero, so -0.5 becomes -1. A tiny shortfall is
    // forgiven: 2.0 - 1e-8 still counts as 2, but 2.9999 does not reach 3.
    for (const TCase& c : {TCase{2.0, 2}, TCase{2.5, 2}, TCase{2.9999, 2}, TCase{2.0 - 1e-8, 2}, TCase{-0.5, -1},
                           TCase{-3.75, -4}, TCase{0.0, 0}})
        EXPECT_EQ(TakeDown(c.In), c.Out) << c.In;
    TDispMetrics m;
    m.SetPPI(120, 120);
    EXPECT_EQ(m.ScaleInt(2), 2); // 2.5
    EXPECT_EQ(m.ScaleInt(4), 5);
    EXPECT_EQ(m.ScaleInt(11), 13); // 13.75
    EXPECT_EQ(m.ScaleF(10.0f), 12.5f);
    EXPECT_EQ(m.InvScaleF(10.0f), 8.0f);
    EXPECT_EQ(m.TrueScaleInt(3), 3);
    EXPECT_EQ(m.TrueScaleF(4.0f), 5.0f);
    // No record is passed here: the result follows the latest SetPPI, even one on a local record,
    // so the order of these calls matters.
    EXPECT_EQ(TwiceTrueScale(), 2); // 2.5 taken down
    m.SetPPI(96, 144);
    EXPECT_EQ(TwiceTrueScale(), 3);
    // ScaleInt uses the snapped scale of 1.0, not the true scale of 1.5, which would give 24.
    EXPECT_EQ(m.ScaleInt(16), 16);
}

TEST_F(DispMetrics, MainPPIZeroTakesTheScreen) {
    Start();
    ExpectMetrics(MainMetrics(), {96, 1.0f, 1, 1, 1.0f, 1}, "main");
    ExpectMetrics(UnscaledMetrics(), {96, 1.0f, 1, 1, 1.0f, 1}, "unscaled");
    EXPECT_EQ(MainMetrics().TruePPI, 96);
    EXPECT_TRUE(PPIWarning().empty());
    StopGfx();

    // The screen is read at Start, so the change needs a stop before it and a new start after it.
    platform::Headless().SetScreen(2560, 1440, 144);
    Start();
    EXPECT_EQ(MainMetrics().PPI, 144);
    EXPECT_EQ(PopupMetrics().PPI, 144);
    EXPECT_EQ(ToolbarMetrics().PPI, 144);
    EXPECT_EQ(RoundedMetrics().PPI, 192); // (144 + 48) div 96 x 96
    EXPECT_EQ(UnscaledMetrics().PPI, 96);
}

TEST_F(DispMetrics, TheSettingsSetEachRecord) {
    platform::Headless().SetScreen(3840, 2700, 96); // limit 506: 500 is not clipped
    Setting(u"Main PPI", 130);
    Setting(u"Popups PPI", 500);
    Setting(u"Toolbars PPI", 95); // below 96: Main PPI
    Setting(u"Rounded PPI", 250); // (250 + 48) div 96 x 96 = 288
    Start();
    EXPECT_EQ(MainMetrics().PPI, 120);
    EXPECT_EQ(MainMetrics().Scale, 1.25f);
    // 500 passes the desktop limit, but SetPPI still caps the scale at 4. That cap raises no
    // warning.
    EXPECT_EQ(PopupMetrics().PPI, 384);
    EXPECT_EQ(PopupMetrics().Scale, 4.0f);
    EXPECT_EQ(ToolbarMetrics().PPI, 120);
    EXPECT_EQ(RoundedMetrics().PPI, 288);
    EXPECT_TRUE(PPIWarning().empty());
}

TEST_F(DispMetrics, RoundedPPIZeroFollowsMainPPI) {
    Setting(u"Main PPI", 144);
    Start();
    // The screen is not set here, so 192 comes from Main PPI: (144 + 48) div 96 is 2.
    EXPECT_EQ(RoundedMetrics().PPI, 192);
    EXPECT_EQ(RoundedMetrics().Scale, 2.0f);
}

TEST_F(DispMetrics, PPIFlagsZeroScalesLinesAtHalfRate) {
    Setting(u"Main PPI", 144);
    Setting(u"PPI flags", 0);
    Start();
    EXPECT_EQ(MainMetrics().Scale, 1.5f);
    EXPECT_EQ(MainMetrics().LineScale, 1.0f);
    EXPECT_EQ(MainMetrics().LineWidth, 1);
}

TEST_F(DispMetrics, ADesktopTooSmallClipsTheScaleWithTheWarning) {
    platform::Headless().SetScreen(1600, 900, 96);
    Setting(u"Main PPI", 192);
    Setting(u"Toolbars PPI", 120);
    Setting(u"Rounded PPI", 384); // not clipped
    Start();
    // 168.75 is taken down to 168, which is exactly scale 1.75. Popups PPI is unset and ends at
    // the same value; the toolbars' 120 is below the limit and stays.
    EXPECT_EQ(MainMetrics().PPI, 168); // 900 x 96 div 512
    EXPECT_EQ(MainMetrics().Scale, 1.75f);
    EXPECT_EQ(PopupMetrics().PPI, 168);
    EXPECT_EQ(ToolbarMetrics().PPI, 120);
    EXPECT_EQ(RoundedMetrics().PPI, 384);
    EXPECT_EQ(PPIWarning(), "The GUI scaling factor has been clipped for safety on this desktop.");
    // Applying settings again works without a restart and replaces the warning: 120 is below the
    // limit of 168, so nothing is clipped.
    ApplyPPISettings(120, 0, 0, 0, 0);
    EXPECT_TRUE(PPIWarning().empty());
}

TEST_F(DispMetrics, TruePPIComesFromTheSettingTheMonitorOrMainPPI) {
    struct TCase {
        int32_t Setting;
        int32_t Raw;
        int32_t Expected;
    };
    // Main PPI is 120 in every row, so an expected 120 can only come from the fallback.
    const TCase cases[] = {
        {0, 0, 120},     // not reported: Main PPI
        {0, 110, 110},   // (110 + 110) div 2
        {0, 96, 96},     // sum 192 is not above 193
        {0, 500, 400},   // capped
        {150, 110, 150}, // the setting wins
        {90, 110, 110},  // a setting below 96 does not count
    };
    for (const TCase& c : cases) {
        // Each row needs a fresh start to be read. On the first pass nothing has been started yet,
        // so StopGfx must accept that too.
        StopGfx();
        platform::Headless().SetScreen(1920, 1080, 96, c.Raw);
        Setting(u"Main PPI", 120);
        Setting(u"True PPI", c.Setting);
        Start();
        EXPECT_EQ(MainMetrics().TruePPI, c.Expected) << c.Setting << " " << c.Raw;
        EXPECT_EQ(PopupMetrics().TruePPI, c.Expected);
        // The true scale is not snapped to quarters: 110 gives about 1.146.
        EXPECT_EQ(MainMetrics().TrueScale, static_cast<float>(c.Expected / 96.0));
    }
}

} // namespace
} // namespace quillon::test
