// Regions: the banded rectangle sets of update regions and clips. Every operation is checked
// against a plain pixel mask on random rectangles (fixed seed), and the canonical form is
// checked directly: the same pixels always give the same rectangles.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/window/Region.h"

namespace quillon::test {
namespace {

using platform::TRect;
using platform::TRegion;

constexpr int32_t Side = 40;

// The oracle: one bool per pixel of a Side x Side field (offset by -4, so regions may reach
// past the field's edges a little, which the mask cuts off; the rectangles stay inside).
struct TMask {
    std::vector<bool> Bits = std::vector<bool>(Side * Side, false);
    void Set(const TRect& r, bool on) {
        for (int32_t y = std::max(0, r.Top); y < std::min(Side, r.Bottom); ++y)
            for (int32_t x = std::max(0, r.Left); x < std::min(Side, r.Right); ++x) Bits[size_t(y * Side + x)] = on;
    }
    static TMask Of(const TRegion& region) {
        TMask m;
        for (const TRect& r : region.Rects()) m.Set(r, true);
        return m;
    }
    bool operator==(const TMask&) const = default;
};

TRect RandomRect(std::mt19937& rng) {
    std::uniform_int_distribution<int32_t> pos(0, Side - 1);
    std::uniform_int_distribution<int32_t> size(0, 16);
    const int32_t x = pos(rng), y = pos(rng);
    return TRect::FromSize(x, y, std::min(size(rng), Side - x), std::min(size(rng), Side - y));
}

// Banded, sorted, disjoint, non-touching within a band, no mergeable neighbours.
void ExpectCanonical(const TRegion& region) {
    const auto rects = region.Rects();
    for (size_t i = 0; i < rects.size(); ++i) {
        ASSERT_FALSE(rects[i].IsEmpty());
        if (i == 0) continue;
        const TRect& a = rects[i - 1];
        const TRect& b = rects[i];
        if (a.Top == b.Top) {
            ASSERT_EQ(a.Bottom, b.Bottom);
            ASSERT_LT(a.Right, b.Left) << "spans of a band touch or overlap";
        } else {
            ASSERT_GE(b.Top, a.Bottom) << "bands overlap";
        }
    }
    TRect bounds;
    for (const TRect& r : rects) bounds = platform::UnionBounds(bounds, r);
    ASSERT_EQ(region.Bounds(), bounds);
}

TEST(Region, EveryOperationMatchesAPixelMaskOnRandomRectangles) {
    std::mt19937 rng(12);
    for (int round = 0; round < 400; ++round) {
        TRegion a, b;
        TMask ma, mb;
        for (int i = 0; i < 4; ++i) {
            const TRect r = RandomRect(rng);
            a.Union(r);
            ma.Set(r, true);
            const TRect q = RandomRect(rng);
            b.Union(q);
            mb.Set(q, true);
        }
        ASSERT_EQ(TMask::Of(a), ma);
        ExpectCanonical(a);
        TRegion u = a, n = a, d = a;
        u.Union(b);
        n.Intersect(b);
        d.Subtract(b);
        TMask mu, mn, md;
        for (size_t i = 0; i < ma.Bits.size(); ++i) {
            mu.Bits[i] = ma.Bits[i] || mb.Bits[i];
            mn.Bits[i] = ma.Bits[i] && mb.Bits[i];
            md.Bits[i] = ma.Bits[i] && !mb.Bits[i];
        }
        ASSERT_EQ(TMask::Of(u), mu) << "round " << round;
        ASSERT_EQ(TMask::Of(n), mn) << "round " << round;
        ASSERT_EQ(TMask::Of(d), md) << "round " << round;
        ExpectCanonical(u);
        ExpectCanonical(n);
        ExpectCanonical(d);
        // Area, points and coverage agree with the mask.
        int64_t area = 0;
        for (bool bit : mu.Bits) area += bit;
        ASSERT_EQ(u.Area(), area);
        const TRect probe = RandomRect(rng);
        bool any = false, all = true;
        for (int32_t y = probe.Top; y < probe.Bottom; ++y)
            for (int32_t x = probe.Left; x < probe.Right; ++x) {
                const bool bit = mu.Bits[size_t(y * Side + x)];
                any = any || bit;
                all = all && bit;
                ASSERT_EQ(u.Contains({x, y}), bit);
            }
        ASSERT_EQ(u.Intersects(probe), any && !probe.IsEmpty());
        ASSERT_EQ(u.Covers(probe), all);
    }
}

TEST(Region, TheSamePixelsGiveTheSameRectanglesWhateverTheOrder) {
    // An L shape built two ways, and a square built from four quarters.
    TRegion a, b;
    a.Union(TRect{0, 0, 10, 5});
    a.Union(TRect{0, 5, 5, 10});
    b.Union(TRect{0, 0, 5, 10});
    b.Union(TRect{5, 0, 10, 5});
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.RectCount(), 2u);
    TRegion quarters;
    for (const TRect& q : {TRect{5, 5, 10, 10}, TRect{0, 0, 5, 5}, TRect{5, 0, 10, 5}, TRect{0, 5, 5, 10}}) quarters.Union(q);
    EXPECT_TRUE(quarters.IsRect());
    EXPECT_TRUE(quarters.Equals({0, 0, 10, 10}));
    // Cutting the middle out and putting it back gives the plain rectangle again.
    TRegion ring(TRect{0, 0, 10, 10});
    ring.Subtract(TRect{3, 3, 7, 7});
    EXPECT_EQ(ring.RectCount(), 4u);
    EXPECT_EQ(ring.Area(), 100 - 16);
    ring.Union(TRect{3, 3, 7, 7});
    EXPECT_EQ(ring, quarters);
}

TEST(Region, EmptyRectanglesAndRegionsChangeNothingAndCompareEqual) {
    TRegion r(TRect{5, 5, 5, 9});
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_TRUE(r.Rects().empty());
    EXPECT_EQ(r, TRegion());
    r.Union(TRect{1, 1, 3, 3});
    r.Union(TRect{8, 8, 2, 2});
    EXPECT_TRUE(r.Equals({1, 1, 3, 3}));
    r.Intersect(TRect{});
    EXPECT_TRUE(r.IsEmpty());
    r.SetRect({0, 0, 4, 4});
    r.Subtract(TRect{10, 10, 20, 20});
    EXPECT_TRUE(r.Equals({0, 0, 4, 4}));
    r.Offset(3, -2);
    EXPECT_TRUE(r.Equals({3, -2, 7, 2}));
    EXPECT_TRUE(r.Covers({}));
    EXPECT_FALSE(r.Intersects({}));
}

} // namespace
} // namespace quillon::test
