// Word and break counting over one line of text.
#ifndef LXV_TEXT_COUNT_H
#define LXV_TEXT_COUNT_H

#include <cstddef>
#include <span>

namespace lxv {

// The line is the text up to its first NUL or carriage return, or its first
// n bytes, whichever is shorter; nothing after that end is read. Space and
// tab are blanks; every other byte, the line feed and 0x80..0xFF included,
// is a word character.

// The number of maximal runs of word characters in the line.
std::size_t count_words(const char *s, std::size_t n);

// The number of spaces and tabs in the line, each counted on its own.
std::size_t count_breaks(const char *s, std::size_t n);

// The same counts byte by byte: the portable path, which every processor
// runs.
std::size_t count_words_bytes(const char *s, std::size_t n);
std::size_t count_breaks_bytes(const char *s, std::size_t n);

// The ways this build can count: the byte loop, then the block walk where
// the target has one; usable says whether the processor runs it. Listed so
// that the tests can hold every path to the rule.
struct CountPath {
  const char *name;
  bool usable;
  std::size_t (*words)(const char *s, std::size_t n);
  std::size_t (*breaks)(const char *s, std::size_t n);
};
std::span<const CountPath> count_paths();

// The path count_words and count_breaks take on this processor: the last
// usable one of count_paths, chosen at the first count.
const CountPath &count_path();

} // namespace lxv

#endif
