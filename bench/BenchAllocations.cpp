/*
 * Replaces the program's ordinary and nothrow forms of operator new with malloc, adding one to the
 * calling thread's counter per request, and the matching deletes with free. A benchmark reads the
 * counter before and after its loop and takes the difference.
 */
#include "BenchAllocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local uint64_t ThreadAllocations = 0;

void* CountedAlloc(std::size_t size) {
    ++ThreadAllocations;
    // A zero size asks for one byte, since malloc(0) may return null, which here would throw
    // bad_alloc.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++ThreadAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++ThreadAllocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace quillon::bench {

uint64_t AllocationsOnThisThread() { return ThreadAllocations; }

} // namespace quillon::bench
