// Counts the heap allocations of a program it is linked into (the
// benchmarks, the drawing calls' memory test, the picture loader's test),
// and the bytes it holds: malloc, free and their relatives are replaced by
// versions that count and pass on to the C library's own.
// The library, linked in or loaded with dlopen, reaches them like every
// other caller (operator new included). Sanitizers replace them too, so
// their builds leave this out.
#include "malloc_count.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

#include <malloc.h>

extern "C" {
void *__libc_malloc(std::size_t);
void __libc_free(void *);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);
void *__libc_memalign(std::size_t, std::size_t);
}

namespace {
thread_local uint64_t allocation_count = 0;
thread_local std::size_t largest = 0, refused_above = 0;
std::atomic<int64_t> held{0};

// Counts a request of n bytes; false when it is to fail.
bool request(std::size_t n) {
  ++allocation_count;
  if (n > largest)
    largest = n;
  return refused_above == 0 || n <= refused_above;
}

// Counts a block that was made (or, with sign -1, is about to go).
void *count(void *p, int64_t sign = 1) {
  if (p != nullptr)
    held.fetch_add(sign * static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}
} // namespace

uint64_t lxv::malloc_count::allocations() { return allocation_count; }
int64_t lxv::malloc_count::bytes_in_use() { return held.load(std::memory_order_relaxed); }
std::size_t lxv::malloc_count::largest_request() { return largest; }
void lxv::malloc_count::reset_largest_request() { largest = 0; }
void lxv::malloc_count::refuse_above(std::size_t limit) { refused_above = limit; }

extern "C" {

void *malloc(std::size_t n) { return request(n) ? count(__libc_malloc(n)) : nullptr; }

void free(void *p) {
  count(p, -1);
  __libc_free(p);
}

void *calloc(std::size_t items, std::size_t n) {
  if (!request(items > SIZE_MAX / (n != 0 ? n : 1) ? SIZE_MAX : items * n))
    return nullptr;
  return count(__libc_calloc(items, n));
}

void *realloc(void *p, std::size_t n) {
  if (!request(n))
    return nullptr;
  auto before = p != nullptr ? static_cast<int64_t>(malloc_usable_size(p)) : 0;
  void *q = __libc_realloc(p, n);
  if (q == nullptr && n != 0)
    return nullptr; // p is left as it was
  held.fetch_sub(before, std::memory_order_relaxed);
  return count(q);
}

void *memalign(std::size_t alignment, std::size_t n) {
  return request(n) ? count(__libc_memalign(alignment, n)) : nullptr;
}

void *aligned_alloc(std::size_t alignment, std::size_t n) {
  return request(n) ? count(__libc_memalign(alignment, n)) : nullptr;
}

int posix_memalign(void **p, std::size_t alignment, std::size_t n) {
  *p = request(n) ? count(__libc_memalign(alignment, n)) : nullptr;
  return *p != nullptr ? 0 : 12; // ENOMEM
}

} // extern "C"
