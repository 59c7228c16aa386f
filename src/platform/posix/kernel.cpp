// String services for POSIX systems (the segment handling is in load.cpp).
#include "platform/platform.h"

#include <cstring>

namespace lxv::platform {

// A null src leaves dst unchanged; otherwise dst needs room for src and its ending zero.
char *lstrcpy(char *dst, const char *src) {
  if (dst == nullptr || src == nullptr)
    return dst;
  return std::strcpy(dst, src);
}

std::size_t lstrlen(const char *s) { return s == nullptr ? 0 : std::strlen(s); }

// Folds ASCII letters only, whatever the locale.
static unsigned char fold(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

int lstrcmpi(const char *a, const char *b) {
  const auto *p = reinterpret_cast<const unsigned char *>(a ? a : "");
  const auto *q = reinterpret_cast<const unsigned char *>(b ? b : "");
  for (;; ++p, ++q) {
    unsigned char x = fold(*p), y = fold(*q);
    // Equal strings end at their shared zero; a prefix sorts first: "ab" against "ABC" gives 0 -
    // 99 = -99.
    if (x != y || x == 0)
      return x - y;
  }
}

} // namespace lxv::platform
