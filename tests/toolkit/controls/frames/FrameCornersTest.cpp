// Corner geometry, content rectangles, edge spans and the precise hit test of vector frames,
// checked as numbers, as path text and by pointing at the outline.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "toolkit/controls/frames/FrameCorners.h"
#include "toolkit/controls/frames/FrameHitTest.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/bitmaps/ScratchPool.h"
#include "toolkit/gfx/vector/VectorRenderer.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::test {
namespace {

using namespace toolkit::controls;
using toolkit::gfx::TRectF;

// It returns a reference because the case table stores &Unscaled() as a pointer; a returned copy
// would have no address to take.
const toolkit::gfx::TDispMetrics& Unscaled() { return toolkit::gfx::UnscaledMetrics(); }

// A 60 x 20 rectangle: a = 30, b = 10, m = 10.
TEST(FrameCorners, EachCornerStyleHasItsRadiiCurveAndTension) {
    // Rows of the table point at this object, so it has to be declared before the table and live
    // until the loop is done.
    toolkit::gfx::TDispMetrics twice;
    twice.SetPPI(192, 192);
    struct TCase {
        TBtnCornerStyle Style;
        const toolkit::gfx::TDispMetrics* Metrics;
        float Rx, Ry;
        uint8_t Kind;
        float Tension;
    };
    // A negative radius marks an inward corner: BC_Arrow_In_H rounds -3.709 to -4 and adds 0.15. A
    // skew's radius spans a whole side, 20 for BC_Skew_H and 60 for BC_AltSkew_V, and the 25 of
    // BC_Arrow_Out_V exceeds b, so radii are not limited to the half height.
    const TCase cases[] = {
        {BC_Square, &Unscaled(), 0, 0, 0, 1},
        {BC_Rounded_Light, &twice, 2.0f / 3, 2.0f / 3, 1, 1},
        {BC_Rounded_Medium, &twice, 7, 7, 1, 1},
        {BC_Rounded_Full, &Unscaled(), 10, 10, 1, 1},
        {BC_Rounded_Full_V, &Unscaled(), 30, 30, 1, 1},
        {BC_Rounded_Rel_Light, &Unscaled(), 0.625f, 0.625f, 1, 1},
        {BC_Balloon_Medium, &Unscaled(), 20.0f / 3, 20.0f / 3, 1, 0},
        {BC_Balloon_Full, &Unscaled(), 30, 10, 1, 0.5f},
        {BC_Pad_Soft, &twice, 8, 8, 12, 0.92f},
        {BC_Pad_Full, &Unscaled(), 9, 9, 13, 0.76f},
        {BC_Pad_Cut, &Unscaled(), 4, 4, 12, 1.0f / 3},
        {BC_Bulge_H, &twice, 8, 10, 1, 2.0f / 3},
        {BC_Drop_H, &Unscaled(), 20.0f / 3, 10, 1, 1},
        {BC_Drop_V, &Unscaled(), 30, 10, 1, 1},
        {BC_Bean_Alt_H, &Unscaled(), 10, 10, 1, 0.15f},
        {BC_Cushion_Medium_H, &Unscaled(), 5, 10, 1, 0.1f},
        {BC_Drop_In_H, &Unscaled(), -20.0f / 3, 10, 1, 1},
        {BC_Arrow_In_H, &Unscaled(), -3.85f, 10, 4, 0.45f}, // round(-3.709) + 0.15
        {BC_Arrow_Out_H, &Unscaled(), 8, 10, 2, 0.225f},    // round(8.24)
        {BC_Arrow_Out_V, &Unscaled(), 30, 25, 3, 0.225f},   // round(24.73)
        {BC_Skew_H, &Unscaled(), 13.181981f, 20, 8, 0.3f},
        {BC_AltSkew_V, &Unscaled(), 60, 42.727922f, 11, 0.3f},
        {BC_SharpSkew_H, &Unscaled(), 10, 20, 0, 1},
    };
    for (const TCase& c : cases) {
        // AllCorners gives the four corners one style, so a single row of expected values serves
        // them all.
        const TFrameCornerGeometry g = BuildFrameCorners(AllCorners(c.Style), {0, 0, 60, 20}, *c.Metrics);
        for (const toolkit::gfx::TStyledCorner& corner : g.Corners) {
            EXPECT_NEAR(corner.RadiusX, c.Rx, 1e-4) << int(c.Style);
            EXPECT_NEAR(corner.RadiusY, c.Ry, 1e-4) << int(c.Style);
            EXPECT_EQ(corner.Kind, c.Kind) << int(c.Style);
            EXPECT_NEAR(corner.Tension, c.Tension, 1e-6) << int(c.Style);
        }
    }
}

TEST(FrameCorners, InwardCornersMoveTheirSideInToKeepTheOuterExtent) {
    // Corners are listed clockwise from the top left, so the first entry moves the left side in by
    // 20 / 3 and the third moves the right side in by 3.85.
    TBtnCorners corners = {BC_Drop_In_H, BC_Square, BC_Arrow_In_H, BC_Square};
    TFrameCornerGeometry g = BuildFrameCorners(corners, {0, 0, 60, 20}, Unscaled());
    EXPECT_NEAR(g.Left, 20.0f / 3, 1e-5);
    EXPECT_NEAR(g.Right, 60 - 3.85f, 1e-5);
    corners = {BC_Arrow_In_V, BC_Square, BC_Square, BC_Square};
    // With the rectangle turned to 20 x 60, the vertical arrow costs the top the same 3.85 that
    // the horizontal one cost the right side above. The bottom corners are square, so that side
    // stays at 60.
    g = BuildFrameCorners(corners, {0, 0, 20, 60}, Unscaled());
    EXPECT_NEAR(g.Top, 3.85f, 1e-5);
    EXPECT_EQ(g.Bottom, 60);
    // The inward end still reaches the rectangle's left edge on its top and bottom rows: the
    // outline starts on the moved side and its curve comes back out to x = 0.
    TBtnFrameDesc d;
    d.Rect = {0, 0, 60, 20};
    d.Corners = {BC_Drop_In_H, BC_Square, BC_Square, BC_Drop_In_H};
    toolkit::gfx::TDIB dib = toolkit::gfx::TDIB::CreateSized(60, 20);
    AddFramePath(dib, BuildFrameCorners(d));
    // The curve is a quarter ellipse with radii 6.6667 and 10. Its control points lie 0.5523 of a
    // radius along: 10 - 5.5228 = 4.4772 down the side, and 0.5523 * 6.6667 = 3.6819 along the
    // top.
    EXPECT_EQ(dib.Renderer().Path().ToText().substr(0, 40), "M 6.6667 10 C 6.6667 4.4772 3.6819 0 0 0");
}

TEST(FrameCorners, AnOutwardArrowPointsFromTheMiddleOfItsSideAndGivesUpAQuarterOfTheHalfHeight) {
    TBtnFrameDesc d;
    d.Rect = {0, 0, 60, 20};
    d.Corners = {BC_Arrow_Out_H, BC_Square, BC_Square, BC_Arrow_Out_H};
    toolkit::gfx::TDIB dib = toolkit::gfx::TDIB::CreateSized(60, 20);
    // The tip: both left curves meet at (0, 10), where the path starts.
    AddFramePath(dib, BuildFrameCorners(d));
    EXPECT_EQ(dib.Renderer().Path().ToText().substr(0, 8), "M 0 10 C");
    EXPECT_TRUE(FrameHitTest(d, dib, 1.0, 10.0));
    EXPECT_FALSE(FrameHitTest(d, dib, 1.0, 1.0));  // beside the point
    EXPECT_TRUE(FrameHitTest(d, dib, 50.0, 1.0));  // the square right end
    const TRectF content = FrameContentRect(d);
    // With b = 10 the point costs 2.5 on the left. The tolerance of 1e-4 absorbs the 1/65536 inset
    // that the next test checks.
    EXPECT_NEAR(content.Left, 2.5, 1e-4); // b / 4
    EXPECT_NEAR(content.Right, 60, 1e-4);
}

TEST(FrameCorners, TheContentRectangleGivesUpTheLargerIntrusionOfEachSide) {
    struct TCase {
        TBtnCorners Corners;
        TRectF Content; // of {0, 0, 60, 20}, before the 1/65536 on each side
    };
    // Each side takes the larger demand of its two corners. In the fourth row the left gives up 10
    // / 6, a quarter of BC_Drop_H's radius of 20 / 3, while the top gives up 10 to
    // BC_Rounded_Full_V alone.
    const TCase cases[] = {
        {AllCorners(BC_Square), {0, 0, 60, 20}},
        {AllCorners(BC_Rounded_Full), {2.5f, 2.5f, 57.5f, 17.5f}},
        {AllCorners(BC_Rounded_Full_MoreRoom), {1, 1, 59, 19}},
        {{BC_Rounded_Full_V, BC_Square, BC_Square, BC_Drop_H}, {10.0f / 6, 10, 60, 20}},
        {{BC_Square, BC_Drop_In_H, BC_Square, BC_Square}, {0, 0, 60 - 20.0f / 3, 20}},
        {{BC_Skew_H, BC_Square, BC_SharpSkew_V, BC_Square}, {6, 0, 60, 2}},
        {{BC_Square, BC_Arrow_In_V, BC_Arrow_In_H, BC_Square}, {0, 11, 56, 20}},
    };
    // The inset is about 1.53e-5, more than the tolerance of 1e-5 below, so a rectangle without it
    // would fail.
    constexpr float e = 1.0f / 65536;
    for (const TCase& c : cases) {
        const TRectF r = FrameContentRect(c.Corners, {0, 0, 60, 20});
        EXPECT_NEAR(r.Left, c.Content.Left + e, 1e-5);
        EXPECT_NEAR(r.Top, c.Content.Top + e, 1e-5);
        EXPECT_NEAR(r.Right, c.Content.Right - e, 1e-5);
        EXPECT_NEAR(r.Bottom, c.Content.Bottom - e, 1e-5);
    }
}

TEST(FrameCorners, TheEdgeSpanLeavesOutTheCornersButNotTheBeans) {
    TBtnFrameDesc d;
    d.Rect = {0, 0, 60, 20};
    d.Corners = AllCorners(BC_Bean);
    EXPECT_EQ(FrameEdgeSpan(d, feBottom), (TFrameSpan{0, 60}));
    EXPECT_EQ(FrameEdgeSpan(d, feRight), (TFrameSpan{0, 20}));
    d.Corners = AllCorners(BC_Rounded_Full);
    EXPECT_EQ(FrameEdgeSpan(d, feBottom), (TFrameSpan{10, 50}));
    // On the 20 high side the two radii of 10 meet, which leaves an empty span at 10 rather than a
    // reversed one.
    EXPECT_EQ(FrameEdgeSpan(d, feRight), (TFrameSpan{10, 10}));
    d.Corners = {BC_Square, BC_Square, BC_Square, BC_Arrow_Out_H};
    // An outward arrow of radius 8 holds back only 0.85 of it, so the bottom edge starts at 6.8.
    EXPECT_NEAR(FrameEdgeSpan(d, feBottom).Start, 0.85f * 8, 1e-5);
}

TEST(FrameHitTest, ARoundedFrameLetsClicksBesideItsCornersThrough) {
    TBtnFrameDesc d;
    d.Rect = {0, 0, 40, 20};
    d.Corners = AllCorners(BC_Rounded_Full);
    const size_t pooled = toolkit::gfx::ScratchPool().Count();
    EXPECT_TRUE(FrameHitTestScratch(d, 40, 20, 20, 10));
    EXPECT_TRUE(FrameHitTestScratch(d, 40, 20, 10, 0.5));
    // This point is about 13.4 from the corner's arc centre at (10, 10), beyond the radius of 10,
    // although it lies inside the rectangle.
    EXPECT_FALSE(FrameHitTestScratch(d, 40, 20, 0.5, 0.5));
    EXPECT_FALSE(FrameHitTestScratch(d, 40, 20, 39.5, 19.5));
    EXPECT_FALSE(FrameHitTestScratch(d, 40, 20, 45, 10));
    // Each query gave its scratch bitmap back, so one bitmap served them all.
    EXPECT_LE(toolkit::gfx::ScratchPool().Count(), pooled + 1);
    // An empty frame has no inside, so even its own origin is a miss.
    d.Rect = {0, 0, 0, 0};
    EXPECT_FALSE(FrameHitTestScratch(d, 1, 1, 0, 0));
}

} // namespace
} // namespace quillon::test
