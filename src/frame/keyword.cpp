/*
 * Turns a word into its table position by a linear comparison scan.
 */
#include "frame/keyword.h"

#include "platform/platform.h"

namespace lxv {

int lookup_keyword(const char *word, std::span<const char *const> table, int fallback) {
  int index = fallback;
  // Runs past a match, so the last of duplicate entries wins.
  for (std::size_t i = 0; i < table.size(); ++i)
    if (platform::lstrcmpi(word, table[i]) == 0)
      index = static_cast<int>(i);
  return index;
}

} // namespace lxv
