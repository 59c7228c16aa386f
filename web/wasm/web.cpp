// What the JavaScript side of the package needs to know of the C interface's
// layout and of the faces' shared rules, so that no size, offset or range
// is written twice: the room an answer needs, where the parts of a split
// path and the token spans lie, and the range of the number arguments.
#include "lexivor/lexivor.h"
#include "numbers.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// The spans are read from JavaScript as pairs of 32-bit numbers.
static_assert(sizeof(lxv_token_span) == 2 * sizeof(uint32_t));

extern "C" {

// The bytes of the longest fixed-size answer with its NUL; a Roman numeral
// is measured before it is written.
__attribute__((export_name("lxv_web_answer_size"))) size_t lxv_web_answer_size(void) {
  return std::max({LXV_GETTOKEN_SIZE, LXV_GETWORDNUMBER_SIZE, LXV_PATH_ANSWER_SIZE,
                   LXV_GETORDINALEXT_SIZE, LXV_CHEQUE_SIZE});
}

// The bytes of a struct lxv_path_parts.
__attribute__((export_name("lxv_web_path_size"))) size_t lxv_web_path_size(void) {
  return sizeof(lxv_path_parts);
}

// Part `which` (0 drive, 1 directory, 2 file name, 3 extension) of a split
// path, NUL-terminated; null for another number.
__attribute__((export_name("lxv_web_path_part"))) const char *
lxv_web_path_part(const lxv_path_parts *parts, int32_t which) {
  switch (which) {
  case 0:
    return parts->drive;
  case 1:
    return parts->dir;
  case 2:
    return parts->file;
  case 3:
    return parts->ext;
  default:
    return nullptr;
  }
}

// n, with its top bit set when one of the n bytes at text is from 0x80 to
// 0x9F: the bytes whose characters code page 1252 places elsewhere than
// their own numbers, which JavaScript then looks up (a loop here is
// quicker than one there).
static uint32_t marked(const char *text, size_t n) {
  size_t i = 0;
  // Eight bytes at a time up to the first that has its top bit set.
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, text + i, sizeof word);
    if ((word & 0x8080808080808080u) != 0)
      break;
  }
  for (; i < n; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xE0) == 0x80)
      return static_cast<uint32_t>(n) | 0x80000000u;
  return static_cast<uint32_t>(n);
}

// The wording of one amount, a double or a text, into out, as marked()
// gives its length: the package's single calls, at the speed of a
// JavaScript function of its own.
__attribute__((export_name("lxv_web_amount_value"))) uint32_t lxv_web_amount_value(double amount,
                                                                                   char *out) {
  return marked(out, lxv_amount_in_words_value(&amount, out));
}
__attribute__((export_name("lxv_web_amount_text"))) uint32_t
lxv_web_amount_text(const char *text, size_t n, char *out) {
  return marked(out, lxv_amount_in_words(text, n, out));
}

// The most tokens a text has, and so the spans lxv_tokens may write.
__attribute__((export_name("lxv_web_max_tokens"))) size_t lxv_web_max_tokens(void) {
  return LXV_MAX_TOKENS;
}

// The number arguments every face takes (a Roman numeral's value, an
// ordinal's number, a token's number, a cipher key): lowest to highest,
// named in messages by the words of lxv_web_number_words.
__attribute__((export_name("lxv_web_number_lowest"))) int32_t lxv_web_number_lowest(void) {
  return static_cast<int32_t>(lxv::numbers::lowest);
}
__attribute__((export_name("lxv_web_number_highest"))) int32_t lxv_web_number_highest(void) {
  return static_cast<int32_t>(lxv::numbers::highest);
}
// Writes the words into out (room bytes, a NUL after them when they fit) and
// answers their length.
__attribute__((export_name("lxv_web_number_words"))) size_t lxv_web_number_words(char *out,
                                                                                 size_t room) {
  const std::string words = lxv::numbers::range_words();
  if (words.size() < room) {
    words.copy(out, words.size());
    out[words.size()] = '\0';
  }
  return words.size();
}

} // extern "C"
