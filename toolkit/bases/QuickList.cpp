/*
 * Implements the untyped pointer storage under TQuickList: additions reallocate only when the
 * array is full, deletions keep the capacity, and the items themselves are never freed here.
 */
#include "toolkit/bases/QuickList.h"

#include <algorithm>

namespace quillon::toolkit::gfx {

void TCustomQuickList::Grow() {
    // An empty list starts with 16 slots; a full one of 64 grows to 80, then 100, then 125.
    const int32_t capacity = GrownCapacity(FCapacity);
    auto items = std::make_unique<void*[]>(size_t(capacity));
    std::copy_n(FItems.get(), size_t(FCount), items.get());
    FItems = std::move(items);
    FCapacity = capacity;
}

int32_t TCustomQuickList::Add(void* item) {
    if (FCount == FCapacity) Grow();
    FItems[size_t(FCount)] = item;
    return FCount++;
}

void TCustomQuickList::Insert(int32_t index, void* item) {
    index = std::clamp(index, 0, FCount);
    if (FCount == FCapacity) Grow();
    void** items = FItems.get();
    // Source and target overlap, so the tail moves from its last item backwards, before anything
    // is overwritten.
    std::move_backward(items + index, items + FCount, items + FCount + 1);
    items[index] = item;
    ++FCount;
}

void TCustomQuickList::Delete(int32_t index) {
    if (index < 0 || index >= FCount) return;
    void** items = FItems.get();
    if (FOrdered)
        std::move(items + index + 1, items + FCount, items + index);
    else
        items[index] = items[FCount - 1];
    --FCount;
}

int32_t TCustomQuickList::IndexOf(const void* item) const {
    for (int32_t i = 0; i < FCount; ++i)
        if (FItems[size_t(i)] == item) return i;
    return -1;
}

int32_t TCustomQuickList::Remove(void* item) {
    const int32_t i = IndexOf(item);
    // An absent item gives -1, which Delete ignores.
    Delete(i);
    return i;
}

void TCustomQuickList::Free() {
    FItems.reset();
    FCount = 0;
    FCapacity = 0;
}

} // namespace quillon::toolkit::gfx
