// Word and break counting over one line of text.
#ifndef LXV_TEXT_COUNT_H
#define LXV_TEXT_COUNT_H

#include <cstddef>

namespace lxv {

// The line is the text up to its first NUL or carriage return, or its first
// n bytes, whichever is shorter; nothing after that end is read. Space and
// tab are blanks; every other byte, the line feed and 0x80..0xFF included,
// is a word character.

// The number of maximal runs of word characters in the line.
std::size_t count_words(const char *s, std::size_t n);

// The number of spaces and tabs in the line, each counted on its own.
std::size_t count_breaks(const char *s, std::size_t n);

} // namespace lxv

#endif
