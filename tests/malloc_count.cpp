// Counts the heap allocations of a program it is linked into (the
// benchmarks, the drawing calls' allocation test): malloc and its relatives
// are replaced by versions that count and pass on to the C library's own.
// The library, linked in or loaded with dlopen, reaches them like every
// other caller (operator new included). Sanitizers replace them too, so
// their builds leave this out.
#include "malloc_count.h"

#include <cstddef>

extern "C" {
void *__libc_malloc(std::size_t);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);
void *__libc_memalign(std::size_t, std::size_t);
}

namespace {
thread_local uint64_t allocation_count = 0;
}

uint64_t lxv::malloc_count::allocations() { return allocation_count; }

extern "C" {

void *malloc(std::size_t n) {
  ++allocation_count;
  return __libc_malloc(n);
}

void *calloc(std::size_t count, std::size_t n) {
  ++allocation_count;
  return __libc_calloc(count, n);
}

void *realloc(void *p, std::size_t n) {
  ++allocation_count;
  return __libc_realloc(p, n);
}

void *memalign(std::size_t alignment, std::size_t n) {
  ++allocation_count;
  return __libc_memalign(alignment, n);
}

void *aligned_alloc(std::size_t alignment, std::size_t n) {
  ++allocation_count;
  return __libc_memalign(alignment, n);
}

int posix_memalign(void **p, std::size_t alignment, std::size_t n) {
  ++allocation_count;
  *p = __libc_memalign(alignment, n);
  return *p != nullptr ? 0 : 12; // ENOMEM
}

} // extern "C"
