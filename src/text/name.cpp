// Name case: the first letter of every word as a capital.
#include "text/name.h"

#include <algorithm>
#include <cstring>

#include "frame/abi.h"
#include "frame/chars.h"
#include "lexivor/lexivor.h"
#include "text/common.h"

namespace lxv {

namespace {

// Only "a" to "z" have capitals here; accented letters stay as they are.
inline void capitalise(char &c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 0x61 && u <= 0x7A)
    c = static_cast<char>(u - 0x20);
}

} // namespace

std::size_t to_name(char *s, std::size_t n) {
  char WorkString[in_place_work_size];
  static constexpr const char *ErrorString = too_long_message;
  std::size_t length;
  if (take_text(s, n, WorkString, ErrorString, length)) {
    capitalise(WorkString[0]);
    // The line ends at a carriage return: what follows is copied back as it is.
    for (std::size_t i = 0; WorkString[i] != '\0' && WorkString[i] != '\r'; ++i)
      if (i > 0 && is_blank(static_cast<unsigned char>(WorkString[i - 1])))
        capitalise(WorkString[i]);
  }
  return copy_back(s, length, WorkString);
}

} // namespace lxv

extern "C" {

LXV_API void LXV_CALL TONAME(char *lpString) {
  if (lpString != nullptr)
    lxv::to_name(lpString, lxv::to_nul);
}

LXV_API size_t LXV_CALL lxv_to_name(char *text, size_t length) {
  return text == nullptr ? 0 : lxv::to_name(text, length);
}

} // extern "C"
