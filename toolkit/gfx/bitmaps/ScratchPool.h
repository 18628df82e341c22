// The process-wide pool of scratch bitmaps that the paint machinery paints every frame into.
//
// Rules: GetScratchDIB hands out a bitmap the pool owns, with ClipRect (0, 0, width,
// height); the caller must restore any origin it moves and must give every bitmap back with
// ReleaseScratchDIB. A pooled bitmap is free while the left edge of its ClipRect holds
// 2147483647. Requests search the pool in order: a request for a DIB section skips
// memory images, a request for a memory image takes either kind; a free bitmap whose pixels
// were freed or that is smaller than asked gets new pixels of exactly the size asked (a
// larger one keeps its size). When none is free a new 32-bit bitmap is appended. Releasing
// a memory image frees its pixels; a DIB section keeps them for the next paint.
//
// The pool lives from the toolkit's load to its stop (StopGfx), which frees it with
// FreeScratchPool; a change of the display scale frees it too (the shared settings' hook
// FreeScratchBitmaps), since the sizes it kept no longer fit. Freeing never takes a bitmap
// that is still in use: that one stays until it is given back and the pool is freed again
// (or the pool itself goes). UI thread only: the pool is unsynchronised.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/gfx/bitmaps/DIB.h"

namespace quillon::toolkit::gfx {

class TScratchPool {
public:
    TDIB* Get(int32_t width, int32_t height, TImageKind kind);
    void Release(TDIB* dib);
    void Clear() { FBitmaps.clear(); }
    // Frees every bitmap that is free; those in use stay.
    void FreeUnused();
    size_t Count() const { return FBitmaps.size(); }
    static bool IsFree(const TDIB& dib) { return dib.FClipRect.Left == INT32_MAX; }

private:
    struct TEntry {
        std::unique_ptr<TDIB> Dib;
        TImageKind Kind; // kept while a released memory image has no pixels
    };
    std::vector<TEntry> FBitmaps;
};

// The process-wide pool.
TScratchPool& ScratchPool();

TDIB* GetScratchDIB(int32_t width, int32_t height, TImageKind kind = TImageKind::DIBSection);
void ReleaseScratchDIB(TDIB* dib);
// Frees every pooled bitmap that is not in use (the toolkit's stop, a new display scale).
void FreeScratchPool();

} // namespace quillon::toolkit::gfx
