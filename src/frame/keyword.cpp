/*
 * Turns a word into a table index by comparing it, case folded, with each entry; the caller's
 * fallback stands when nothing matches.
 */
#include "frame/keyword.h"

namespace lxv {

namespace {

unsigned char fold(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

} // namespace

int compare_keyword(const char *a, const char *b) {
  const auto *p = reinterpret_cast<const unsigned char *>(a ? a : "");
  const auto *q = reinterpret_cast<const unsigned char *>(b ? b : "");
  for (;; ++p, ++q) {
    unsigned char x = fold(*p), y = fold(*q);
    if (x != y || x == 0)
      return x - y;
  }
}

int lookup_keyword(const char *word, std::span<const char *const> table, int fallback) {
  int index = fallback;
  // The loop does not stop at a match, so among equal entries the last one wins.
  for (std::size_t i = 0; i < table.size(); ++i)
    if (compare_keyword(word, table[i]) == 0)
      index = static_cast<int>(i);
  return index;
}

} // namespace lxv
