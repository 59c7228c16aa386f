// String services and segment handling for POSIX systems.
#include "platform/platform.h"

#include <atomic>
#include <cstring>

namespace lxv::platform {

char *lstrcpy(char *dst, const char *src) {
  if (dst == nullptr || src == nullptr)
    return dst;
  return std::strcpy(dst, src);
}

std::size_t lstrlen(const char *s) { return s == nullptr ? 0 : std::strlen(s); }

static unsigned char fold(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

int lstrcmpi(const char *a, const char *b) {
  const auto *p = reinterpret_cast<const unsigned char *>(a ? a : "");
  const auto *q = reinterpret_cast<const unsigned char *>(b ? b : "");
  for (;; ++p, ++q) {
    unsigned char x = fold(*p), y = fold(*q);
    if (x != y || x == 0)
      return x - y;
  }
}

static std::atomic<int> unlock_calls{0};

void UnlockSegment(int16_t) { unlock_calls.fetch_add(1, std::memory_order_relaxed); }

int unlock_segment_calls() { return unlock_calls.load(std::memory_order_relaxed); }

} // namespace lxv::platform
