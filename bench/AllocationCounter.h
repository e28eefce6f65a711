#pragma once
// Counts every operator new of the benchmark binary, so a benchmark can
// report the heap allocations of a steady frame. Replacing the global
// operator new can happen once per binary: reuse this, do not add another.
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}  // namespace bench
