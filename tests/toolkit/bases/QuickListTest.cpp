// The toolkit's small lists: growth, deletion in ordered and unordered lists, record reuse.
#include <gtest/gtest.h>

#include "toolkit/bases/QuickList.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

TEST(QuickList, GrowsBySixteenUpToSixtyFourThenByAQuarter) {
    TQuickList<int> list;
    // Only the addresses matter; the list holds pointers, so the ints are never given values.
    int items[200];
    std::vector<int32_t> capacities;
    for (int& item : items) {
        const int32_t before = list.Capacity();
        list.Add(&item);
        if (list.Capacity() != before) capacities.push_back(list.Capacity());
    }
    // A quarter is rounded down: 125 + 31 = 156, 156 + 39 = 195, 195 + 48 = 243, the first
    // capacity that holds all 200.
    EXPECT_EQ(capacities, (std::vector<int32_t>{16, 32, 48, 64, 80, 100, 125, 156, 195, 243}));
    EXPECT_EQ(list.Count(), 200);
    EXPECT_EQ(list[199], &items[199]);
}

TEST(QuickList, DeletingMovesTheLastItemUnlessTheListIsOrdered) {
    int a, b, c, d;
    TQuickList<int> unordered;
    TQuickList<int> ordered(true);
    for (int* p : {&a, &b, &c, &d}) {
        unordered.Add(p);
        ordered.Add(p);
    }
    // From a, b, c, d the unordered list becomes a, d, c, while the ordered one closes the gap to
    // a, c, d.
    unordered.Delete(1);
    ordered.Delete(1);
    EXPECT_EQ(unordered[0], &a);
    EXPECT_EQ(unordered[1], &d);
    EXPECT_EQ(unordered[2], &c);
    EXPECT_EQ(ordered[1], &c);
    EXPECT_EQ(ordered[2], &d);
    // Remove returns the index the item had, or -1 once it is gone.
    EXPECT_EQ(ordered.Remove(&d), 2);
    EXPECT_EQ(ordered.Remove(&d), -1);
    ordered.Insert(0, &d);
    EXPECT_EQ(ordered.IndexOf(&d), 0);
    EXPECT_EQ(ordered[5], nullptr); // outside: nothing
    ordered.Delete(9);              // outside: nothing
    EXPECT_EQ(ordered.Count(), 3);
}

TEST(QuickList, BufListKeepsItsRecordsForReuse) {
    TBufList<std::vector<int>> list;
    list.Add().assign(100, 7);
    list.Add().assign(3, 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Allocated(), 2);
    // Add after Clear hands out the first record again without resetting it, so a caller must
    // overwrite the old contents itself.
    std::vector<int>& again = list.Add();
    EXPECT_EQ(again.size(), 100u); // as it was left, its buffer with it
    EXPECT_GE(again.capacity(), 100u);
    list.DropLast();
    EXPECT_TRUE(list.Empty());
}

} // namespace
} // namespace quillon::test
