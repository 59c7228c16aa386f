// The heap allocation counter of tests/malloc_count.cpp.
#ifndef LXV_TESTS_MALLOC_COUNT_H
#define LXV_TESTS_MALLOC_COUNT_H

#include <cstddef>
#include <cstdint>

namespace lxv::malloc_count {

// Heap allocations made by this thread since the program started.
uint64_t allocations();

// Bytes of heap blocks the whole program holds now: those allocated since
// it started and not yet freed, each as large as the C library made it.
int64_t bytes_in_use();

// The largest single request (in bytes) this thread made since the last
// reset_largest_request().
std::size_t largest_request();
void reset_largest_request();

// Makes this thread's requests of more than limit bytes fail, as when memory
// is short, so that a test of a call that should take little survives a
// call that takes much; 0 lets every request through again.
void refuse_above(std::size_t limit);

} // namespace lxv::malloc_count

#endif
