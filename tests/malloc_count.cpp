// Counts the heap allocations of a program it is linked into (the
// benchmarks, the drawing calls' allocation test): malloc and its relatives
// are replaced by versions that count and pass on to the C library's own.
// The library, linked in or loaded with dlopen, reaches them like every
// other caller (operator new included). Sanitizers replace them too, so
// their builds leave this out.
#include "malloc_count.h"

#include <cstddef>
#include <cstdint>

extern "C" {
void *__libc_malloc(std::size_t);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);
void *__libc_memalign(std::size_t, std::size_t);
}

namespace {
thread_local uint64_t allocation_count = 0;
thread_local std::size_t largest = 0, refused_above = 0;

// Counts a request of n bytes; false when it is to fail.
bool count(std::size_t n) {
  ++allocation_count;
  if (n > largest)
    largest = n;
  return refused_above == 0 || n <= refused_above;
}
} // namespace

uint64_t lxv::malloc_count::allocations() { return allocation_count; }
std::size_t lxv::malloc_count::largest_request() { return largest; }
void lxv::malloc_count::reset_largest_request() { largest = 0; }
void lxv::malloc_count::refuse_above(std::size_t limit) { refused_above = limit; }

extern "C" {

void *malloc(std::size_t n) {
  if (!count(n))
    return nullptr;
  return __libc_malloc(n);
}

void *calloc(std::size_t items, std::size_t n) {
  if (!count(items > SIZE_MAX / (n != 0 ? n : 1) ? SIZE_MAX : items * n))
    return nullptr;
  return __libc_calloc(items, n);
}

void *realloc(void *p, std::size_t n) {
  if (!count(n))
    return nullptr;
  return __libc_realloc(p, n);
}

void *memalign(std::size_t alignment, std::size_t n) {
  if (!count(n))
    return nullptr;
  return __libc_memalign(alignment, n);
}

void *aligned_alloc(std::size_t alignment, std::size_t n) {
  if (!count(n))
    return nullptr;
  return __libc_memalign(alignment, n);
}

int posix_memalign(void **p, std::size_t alignment, std::size_t n) {
  *p = count(n) ? __libc_memalign(alignment, n) : nullptr;
  return *p != nullptr ? 0 : 12; // ENOMEM
}

} // extern "C"
