/*
 * Rounds a request plus its header up to a power of two, whose exponent picks a mutex-guarded free
 * list, with malloc as the fallback when that list is empty or the class is too large to keep. The
 * exponent is written in front of the block, and freeing and growing read it back from there, so
 * both need the exact pointer that allocation returned and an intact header.
 */
#include "platform/posix/recycled.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace lxv::platform::posix {

namespace {

// Before each block: its size class, in a header that keeps the block
// aligned as malloc aligns it.
union alignas(std::max_align_t) Header {
  unsigned size_class;
  Header *next; // while on a free list
};
constexpr unsigned kClasses = 64;
constexpr unsigned kLargestKept = 20; // 1 MiB

// With a 16-byte header, 100 bytes need 116 and get class 7 (128 bytes); 112 still fit there,
// while 113 need 129 and get class 8.
unsigned class_of(std::size_t n) {
  return static_cast<unsigned>(std::bit_width(std::max<std::size_t>(n + sizeof(Header), 32) - 1));
}

std::size_t room_of(unsigned size_class) {
  return (std::size_t{1} << size_class) - sizeof(Header);
}

struct FreeLists {
  std::mutex mutex;
  Header *free[kClasses] = {};
};

FreeLists &free_lists() {
  static auto *lists = new FreeLists; // blocks may be given back as the process ends
  return *lists;
}

} // namespace

void *recycled_alloc(std::size_t n) {
  unsigned k = class_of(n);
  if (k >= kClasses)
    return nullptr;
  Header *h = nullptr;
  if (k <= kLargestKept) {
    auto &lists = free_lists();
    std::lock_guard lock(lists.mutex);
    if ((h = lists.free[k]) != nullptr)
      lists.free[k] = h->next;
  }
  if (h == nullptr && (h = static_cast<Header *>(std::malloc(std::size_t{1} << k))) == nullptr)
    return nullptr;
  h->size_class = k;
  return h + 1;
}

void recycled_free(void *block) {
  if (block == nullptr)
    return;
  Header *h = static_cast<Header *>(block) - 1;
  // Read before next is stored below, since both share the union's memory; allocation writes the
  // class anew for the same reason.
  unsigned k = h->size_class;
  if (k > kLargestKept) {
    std::free(h);
    return;
  }
  auto &lists = free_lists();
  std::lock_guard lock(lists.mutex);
  h->next = lists.free[k];
  lists.free[k] = h;
}

void *recycled_realloc(void *block, std::size_t old_size, std::size_t new_size) {
  if (block == nullptr)
    return recycled_alloc(new_size);
  if (new_size <= room_of((static_cast<Header *>(block) - 1)->size_class))
    return block;
  void *moved = recycled_alloc(new_size);
  if (moved == nullptr)
    return nullptr;
  std::memcpy(moved, block, std::min(old_size, new_size));
  recycled_free(block);
  return moved;
}

} // namespace lxv::platform::posix
