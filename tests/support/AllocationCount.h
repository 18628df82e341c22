// Counts the heap allocations the calling thread makes, for checks that a path allocates
// nothing. The test program replaces the global operator new with one that counts and
// forwards to malloc: exactly one file of each program that uses this defines
// QUILLON_DEFINE_ALLOCATION_COUNTER before including it. ThreadSanitizer brings its own operator new, which may
// not be replaced; there nothing is counted and the checks skip.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_THREAD__)
#define QUILLON_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUILLON_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef QUILLON_COUNTS_ALLOCATIONS
#define QUILLON_COUNTS_ALLOCATIONS 1
#endif

// Skips the calling test where allocations are not counted.
#define QUILLON_SKIP_UNLESS_COUNTING_ALLOCATIONS()                                                         \
    do {                                                                                                   \
        if (!QUILLON_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under ThreadSanitizer"; \
    } while (false)

namespace quillon::test {

uint64_t AllocationsOnThisThread();

} // namespace quillon::test

#ifdef QUILLON_DEFINE_ALLOCATION_COUNTER
#if QUILLON_COUNTS_ALLOCATIONS
namespace {
thread_local uint64_t ThreadAllocations = 0;

void* CountedAlloc(std::size_t size) {
    ++ThreadAllocations;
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
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace quillon::test {
uint64_t AllocationsOnThisThread() { return ThreadAllocations; }
} // namespace quillon::test
#else
namespace quillon::test {
uint64_t AllocationsOnThisThread() { return 0; }
} // namespace quillon::test
#endif
#endif // QUILLON_DEFINE_ALLOCATION_COUNTER
