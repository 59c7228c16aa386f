// Keyword tables: constant lists of English words that a function searches
// for its argument.
#ifndef LXV_FRAME_KEYWORD_H
#define LXV_FRAME_KEYWORD_H

#include <span>

namespace lxv {

// The index of the entry of table that equals word as a whole, without
// regard to case (lstrcmpi), searched in table order; fallback, the table's
// own default, when none does. A null word matches only an empty entry.
int lookup_keyword(const char *word, std::span<const char *const> table, int fallback);

} // namespace lxv

#endif
