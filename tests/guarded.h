// Guarded buffers for the fuzz targets and the tests: a buffer placed at the
// very end of a mapping whose next page is PROT_NONE, so that writing or
// reading one byte past it faults at once, and whose bytes before it are
// poisoned for AddressSanitizer, so that an underrun is caught too; or one
// placed at the very start, right after a PROT_NONE page. Every guard page
// of the tests is made here.
#ifndef LXV_TESTS_GUARDED_H
#define LXV_TESTS_GUARDED_H

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LXV_GUARDED_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LXV_GUARDED_ASAN 1
#endif
#if defined(LXV_GUARDED_ASAN)
#include <sanitizer/asan_interface.h>
#define LXV_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define LXV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define LXV_POISON(p, n) ((void)(p), (void)(n))
#define LXV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace lxv::guarded {

// Aborts with a message: a broken invariant is a finding.
[[noreturn]] inline void fail(const char *what, const char *file, int line) {
  std::fprintf(stderr, "INVARIANT BROKEN at %s:%d: %s\n", file, line, what);
  std::fflush(stderr);
  std::abort();
}

#define LXV_CHECK(cond)                                                                            \
  do {                                                                                             \
    if (!(cond))                                                                                   \
      ::lxv::guarded::fail(#cond, __FILE__, __LINE__);                                             \
  } while (0)

// One mapping of at least `capacity` usable bytes between two guard pages.
// place(n) hands out the last n bytes before the guard page after them,
// place_front(n) the first n after the guard page before them; each call
// invalidates the previous one. Not copyable.
class Region {
public:
  explicit Region(std::size_t capacity) {
    page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    usable_ = (capacity + page_ - 1) / page_ * page_;
    void *p = mmap(nullptr, page_ + usable_ + page_, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
      std::perror("mmap");
      std::abort();
    }
    base_ = static_cast<unsigned char *>(p) + page_;
    if (mprotect(base_ - page_, page_, PROT_NONE) != 0 ||
        mprotect(base_ + usable_, page_, PROT_NONE) != 0) {
      std::perror("mprotect");
      std::abort();
    }
  }
  ~Region() {
    LXV_UNPOISON(base_, usable_);
    munmap(base_ - page_, page_ + usable_ + page_);
  }
  Region(const Region &) = delete;
  Region &operator=(const Region &) = delete;

  // The usable bytes.
  std::size_t capacity() const { return usable_; }

  // n bytes that end exactly at the guard page, filled with `fill`; the
  // bytes of the mapping before them are poisoned.
  char *place(std::size_t n, unsigned char fill = 0xA5) {
    if (n > usable_)
      fail("guarded buffer larger than its region", __FILE__, __LINE__);
    LXV_UNPOISON(base_, usable_);
    unsigned char *start = base_ + usable_ - n;
    std::memset(start, fill, n);
    // AddressSanitizer poisons whole 8-byte granules, so the bytes just
    // before the buffer also hold a canary that front_intact() checks.
    front_ = std::min<std::size_t>(kCanaryBytes, usable_ - n);
    std::memset(start - front_, kCanary, front_);
    LXV_POISON(base_, usable_ - n);
    start_ = start;
    return reinterpret_cast<char *>(start);
  }

  // n bytes that start exactly at the guard page before them, filled with
  // `fill`; the bytes of the mapping after them are poisoned.
  char *place_front(std::size_t n, unsigned char fill = 0xA5) {
    if (n > usable_)
      fail("guarded buffer larger than its region", __FILE__, __LINE__);
    LXV_UNPOISON(base_, usable_);
    std::memset(base_, fill, n);
    LXV_POISON(base_ + n, usable_ - n);
    front_ = 0;
    start_ = base_;
    return reinterpret_cast<char *>(base_);
  }

  // Whether the bytes just before the last placed buffer are untouched.
  bool front_intact() const {
    LXV_UNPOISON(start_ - front_, front_);
    bool intact = true;
    for (std::size_t i = 1; i <= front_; ++i)
      intact = intact && start_[-static_cast<std::ptrdiff_t>(i)] == kCanary;
    LXV_POISON(start_ - front_, front_);
    return intact;
  }

  // The text with its NUL, the NUL being the last byte before the guard
  // page. The text must hold no NUL of its own to be read whole.
  char *place_text(std::string_view text) {
    char *p = place(text.size() + 1);
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    return p;
  }

  // A result buffer for a text of at most `longest` characters: its NUL is
  // the last byte before the guard page.
  char *place_result(std::size_t longest) { return place(longest + 1); }

private:
  static constexpr std::size_t kCanaryBytes = 16;
  static constexpr unsigned char kCanary = 0x5A;
  std::size_t page_ = 0, usable_ = 0, front_ = 0;
  unsigned char *base_ = nullptr, *start_ = nullptr;
};

// The length of a result written into a buffer of longest + 1 bytes, or
// fails when the buffer holds no NUL (the guard page already stops a write
// past it; this catches a result that was left unterminated).
inline std::size_t result_length(const char *buf, std::size_t longest) {
  const void *nul = std::memchr(buf, '\0', longest + 1);
  if (nul == nullptr)
    fail("result not NUL-terminated within its longest length", __FILE__, __LINE__);
  return static_cast<std::size_t>(static_cast<const char *>(nul) - buf);
}

} // namespace lxv::guarded

#endif
