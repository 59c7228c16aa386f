// Reversal in place.
#include "text/reverse.h"

#include <utility>

#include "frame/abi.h"
#include "lexivor/lexivor.h"
#include "text/common.h"

namespace lxv {

std::size_t reverse(char *s, std::size_t n) {
  std::size_t length = text_length(s, n);
  if (length < 2)
    return length;
  for (std::size_t i = 0, j = length - 1; i < j; ++i, --j)
    std::swap(s[i], s[j]);
  return length;
}

} // namespace lxv

extern "C" {

// Works in the caller's text alone, so calls may overlap freely.
LXV_API void LXV_CALL REVERSESTRING(char *lpString) {
  if (lpString != nullptr)
    lxv::reverse(lpString, lxv::to_nul);
}

LXV_API size_t LXV_CALL lxv_reverse(char *text, size_t length) {
  return text == nullptr ? 0 : lxv::reverse(text, length);
}

} // extern "C"
