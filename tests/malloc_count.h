// The heap allocation counter of tests/malloc_count.cpp.
#ifndef LXV_TESTS_MALLOC_COUNT_H
#define LXV_TESTS_MALLOC_COUNT_H

#include <cstdint>

namespace lxv::malloc_count {

// Heap allocations made by this thread since the program started.
uint64_t allocations();

// Bytes of heap blocks the whole program holds now: those allocated since
// it started and not yet freed, each as large as the C library made it.
int64_t bytes_in_use();

} // namespace lxv::malloc_count

#endif
