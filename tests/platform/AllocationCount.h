// Counts the heap allocations the calling thread makes, for checks that a path allocates
// nothing. The test program replaces the global operator new (in EventLoopTest.cpp) with one
// that counts and forwards to malloc.
#pragma once

#include <cstdint>

namespace quillon::test {

uint64_t AllocationsOnThisThread();

} // namespace quillon::test
