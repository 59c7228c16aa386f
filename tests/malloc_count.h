// The heap allocation counter of tests/malloc_count.cpp.
#ifndef LXV_TESTS_MALLOC_COUNT_H
#define LXV_TESTS_MALLOC_COUNT_H

#include <cstdint>

namespace lxv::malloc_count {

// Heap allocations made by this thread since the program started.
uint64_t allocations();

} // namespace lxv::malloc_count

#endif
