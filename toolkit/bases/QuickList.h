// The toolkit's small lists: TCustomQuickList (a growable array of pointers), TQuickList
// (typed plain pointers on top of it) and TBufList (records it owns and reuses).
//
// TCustomQuickList keeps a count, a capacity and an Ordered flag. Growing adds 16 slots while
// the capacity is at most 64 and a quarter of the capacity beyond, so small lists stay small
// and large ones grow geometrically. Deleting from an unordered list moves the last item into
// the hole (O(1), the order changes); from an ordered one the tail shifts down.
//
// TBufList<T> owns its records. Records stay constructed when the count shrinks (Clear only
// sets the count to 0) and are reused when it grows again: Add returns the next record as it
// was left, ready to fill, so a list that is rebuilt every layout allocates nothing once it
// has held its largest number of records (records that keep buffers of their own, such as
// regions, keep them too). Indexes and references stay valid until the list grows.
//
// Owned by whoever holds them; no thread safety (the user-interface thread's).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace quillon::toolkit::gfx {

class TCustomQuickList {
public:
    TCustomQuickList() = default;
    explicit TCustomQuickList(bool ordered) : FOrdered(ordered) {}
    TCustomQuickList(const TCustomQuickList&) = delete;
    TCustomQuickList& operator=(const TCustomQuickList&) = delete;

    int32_t Count() const { return FCount; }
    int32_t Capacity() const { return FCapacity; }
    bool Ordered() const { return FOrdered; }
    void SetOrdered(bool ordered) { FOrdered = ordered; }

    void* Get(int32_t index) const { return index >= 0 && index < FCount ? FItems[size_t(index)] : nullptr; }
    void Set(int32_t index, void* item) {
        if (index >= 0 && index < FCount) FItems[size_t(index)] = item;
    }
    // Answers the index of the new item.
    int32_t Add(void* item);
    void Insert(int32_t index, void* item);
    void Delete(int32_t index);
    // Deletes the first occurrence; answers its index, or -1.
    int32_t Remove(void* item);
    int32_t IndexOf(const void* item) const;
    void Clear() { FCount = 0; }
    // Drops the storage too.
    void Free();

    // The capacity a full list of this capacity grows to.
    static int32_t GrownCapacity(int32_t capacity) { return capacity <= 64 ? capacity + 16 : capacity + capacity / 4; }

private:
    void Grow();

    std::unique_ptr<void*[]> FItems;
    int32_t FCount = 0;
    int32_t FCapacity = 0;
    bool FOrdered = false;
};

template <class T>
class TQuickList : public TCustomQuickList {
public:
    using TCustomQuickList::TCustomQuickList;
    T* operator[](int32_t index) const { return static_cast<T*>(Get(index)); }
    int32_t Add(T* item) { return TCustomQuickList::Add(item); }
    void Insert(int32_t index, T* item) { TCustomQuickList::Insert(index, item); }
    int32_t Remove(T* item) { return TCustomQuickList::Remove(item); }
    int32_t IndexOf(const T* item) const { return TCustomQuickList::IndexOf(item); }
};

template <class T>
class TBufList {
public:
    TBufList() = default;
    TBufList(const TBufList&) = delete;
    TBufList& operator=(const TBufList&) = delete;

    int32_t Count() const { return FCount; }
    bool Empty() const { return FCount == 0; }
    // Records ever made (kept for reuse).
    int32_t Allocated() const { return static_cast<int32_t>(FRecords.size()); }
    T& operator[](int32_t index) { return FRecords[size_t(index)]; }
    const T& operator[](int32_t index) const { return FRecords[size_t(index)]; }
    // The next record, as it was left by its last use (a new one is value-initialised).
    T& Add() {
        if (size_t(FCount) == FRecords.size()) FRecords.emplace_back();
        return FRecords[size_t(FCount++)];
    }
    // Takes the last record off the list again (it stays for reuse).
    void DropLast() {
        if (FCount > 0) --FCount;
    }
    void Clear() { FCount = 0; }

private:
    std::vector<T> FRecords;
    int32_t FCount = 0;
};

} // namespace quillon::toolkit::gfx
