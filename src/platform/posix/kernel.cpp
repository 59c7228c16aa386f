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

} // namespace lxv::platform
