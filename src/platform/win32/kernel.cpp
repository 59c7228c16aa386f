// String services and segment handling on Windows: the kernel's own string
// functions. The keywords' comparison is the library's own on every build
// (frame/keyword.h): the user module's lstrcmpiA follows the locale and
// ignores some bytes, such as the soft hyphen.
#include "platform/win32/win32.h"

#include <atomic>

namespace lxv::platform {

char *lstrcpy(char *dst, const char *src) {
  if (dst == nullptr || src == nullptr)
    return dst;
  return lstrcpyA(dst, src);
}

std::size_t lstrlen(const char *s) {
  return s == nullptr ? 0 : static_cast<std::size_t>(lstrlenA(s));
}

// Nothing moves in a flat address space: unlocking only counts.
static std::atomic<int> unlock_calls{0};

void UnlockSegment(int16_t) { unlock_calls.fetch_add(1, std::memory_order_relaxed); }

int unlock_segment_calls() { return unlock_calls.load(std::memory_order_relaxed); }

} // namespace lxv::platform
