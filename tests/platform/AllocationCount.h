// Counts the heap allocations the calling thread makes, for checks that a path allocates
// nothing. The test program replaces the global operator new (in EventLoopTest.cpp) with one
// that counts and forwards to malloc. ThreadSanitizer brings its own operator new, which may
// not be replaced; there nothing is counted and the checks skip.
#pragma once

#include <cstdint>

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
