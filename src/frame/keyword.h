// Keyword tables: constant lists of English words that a function searches
// for its argument.
#ifndef LXV_FRAME_KEYWORD_H
#define LXV_FRAME_KEYWORD_H

#include <span>

namespace lxv {

// The index of the entry of table that equals word as a whole, without
// regard to case (compare_keyword), searched in table order; fallback, the table's
// own default, when none does. A null word matches only an empty entry.
int lookup_keyword(const char *word, std::span<const char *const> table, int fallback);

// The keywords' comparison, the same on every build: byte by byte, with the
// ASCII letters folded to lower case and every other byte as it is; 0 when
// a and b are equal, else negative or positive as a sorts before or after
// b. A null pointer compares as the empty text.
int compare_keyword(const char *a, const char *b);

} // namespace lxv

#endif
