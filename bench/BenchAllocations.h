// Heap allocations of the calling thread, counted by the benchmark program's replacement of
// the global operator new (BenchAllocations.cpp, the one such replacement in the program), so
// a benchmark can report how many allocations one iteration makes.
#pragma once

#include <cstdint>

namespace quillon::bench {

uint64_t AllocationsOnThisThread();

} // namespace quillon::bench
