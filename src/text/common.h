// Limits and helpers shared by the text functions.
#ifndef LXV_TEXT_COMMON_H
#define LXV_TEXT_COMMON_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lexivor/lexivor.h"

namespace lxv {

// The longest text that the name case and the cipher accept; a longer one
// is replaced by too_long_message.
inline constexpr std::size_t max_in_place_text = LXV_NAME_TEXT_MAX;
static_assert(LXV_CIPHER_TEXT_MAX == LXV_NAME_TEXT_MAX, "name case and the cipher share one limit");

// The size of their work buffers: 256 characters and the NUL.
inline constexpr std::size_t in_place_work_size = 257;
static_assert(max_in_place_text < in_place_work_size);

// The message that replaces a text over 240 characters.
inline constexpr char too_long_message[] = "String Too Long";

// The length of s up to its first NUL, reading at most n bytes (the C
// library's scans, which read many bytes at a time).
inline std::size_t text_length(const char *s, std::size_t n) {
  return n == SIZE_MAX ? std::strlen(s) : strnlen(s, n);
}

// Takes the caller's text, of at most n bytes, into WorkString and sets
// length to its length. A text over 240 characters is refused: WorkString
// then holds ErrorString and the answer is false.
inline bool take_text(const char *s, std::size_t n, char *WorkString, const char *ErrorString,
                      std::size_t &length) {
  length = text_length(s, n < max_in_place_text + 1 ? n : max_in_place_text + 1);
  if (length > max_in_place_text) {
    std::strcpy(WorkString, ErrorString);
    return false;
  }
  std::memcpy(WorkString, s, length);
  WorkString[length] = '\0';
  return true;
}

// Copies the NUL-terminated text of work back over the caller's text of
// `length` bytes at s and returns the copy's length. The copy is never longer
// than the text; a NUL follows it when it is shorter (where the text was
// the length of the copy, its own terminator, if any, already follows).
inline std::size_t copy_back(char *s, std::size_t length, const char *work) {
  std::size_t m = std::strlen(work);
  std::memcpy(s, work, m);
  if (m < length)
    s[m] = '\0';
  return m;
}

} // namespace lxv

#endif
