/*
 * Hands out reusable 32-bit bitmaps by first fit, with the in-use mark kept in each bitmap's own
 * clip rectangle, so Get, Release and FreeUnused share no other state than the entry list.
 */
#include "toolkit/gfx/bitmaps/ScratchPool.h"

#include <algorithm>

namespace quillon::toolkit::gfx {

TDIB* TScratchPool::Get(int32_t width, int32_t height, TImageKind kind) {
    width = std::max(1, width);
    height = std::max(1, height);
    for (TEntry& entry : FBitmaps) {
        TDIB& dib = *entry.Dib;
        if (!IsFree(dib)) continue;
        if (kind == TImageKind::DIBSection && entry.Kind == TImageKind::MemoryImage) continue;
        // New pixels take entry.Kind, not the requested kind: a DIB section lent to a memory-image
        // request stays one, and the recorded kind stays true.
        if (dib.Empty() || dib.Width() < width || dib.Height() < height)
            dib.AssignImage(TDIBSharedImage::Make(width, height, 32, entry.Kind));
        dib.SetClipRect({0, 0, width, height});
        return &dib;
    }
    // Growing the vector moves only the owning pointers, so bitmaps already handed out keep their
    // addresses.
    FBitmaps.push_back({std::make_unique<TDIB>(TDIB::CreateSized(width, height, 32, kind)), kind});
    return FBitmaps.back().Dib.get();
}

void TScratchPool::Release(TDIB* dib) {
    if (!dib) return;
    if (dib->IsMemoryImage()) dib->Clear();
    dib->FClipRect.Left = INT32_MAX;
}

void TScratchPool::FreeUnused() {
    std::erase_if(FBitmaps, [](const TEntry& entry) { return IsFree(*entry.Dib); });
}

TScratchPool& ScratchPool() {
    static TScratchPool pool;
    return pool;
}

TDIB* GetScratchDIB(int32_t width, int32_t height, TImageKind kind) { return ScratchPool().Get(width, height, kind); }
void ReleaseScratchDIB(TDIB* dib) { ScratchPool().Release(dib); }
void FreeScratchPool() { ScratchPool().FreeUnused(); }

} // namespace quillon::toolkit::gfx
