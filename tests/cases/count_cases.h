// Word and break counts of one line. Plain data, shared by every test
// program that runs them (through the static library, the shared library or
// the Windows DLL).
#ifndef LXV_TESTS_CASES_COUNT_CASES_H
#define LXV_TESTS_CASES_COUNT_CASES_H

#include <string_view>
#include <utility>

namespace lxv::cases {

// Words and breaks as the counting rule reads them, byte by byte: the
// reference that the tests and the fuzz target hold every counting path to.
inline std::pair<int, int> counted_by_rule(std::string_view s) {
  int words = 0, breaks = 0;
  bool in_word = false;
  for (char ch : s) {
    if (ch == '\r' || ch == '\0')
      break;
    bool blank = ch == ' ' || ch == '\t';
    breaks += blank;
    words += !blank && !in_word;
    in_word = !blank;
  }
  return {words, breaks};
}

struct CountCase {
  const char *text;
  int words, breaks;
};

inline constexpr CountCase count_cases[] = {
    {"", 0, 0},
    {" ", 0, 1},
    {"  \t ", 0, 4},
    {"a", 1, 0},
    {"a b", 2, 1},
    {"  a  b  ", 2, 6},
    {"\ta\t\tb c", 3, 4},
    {"a \t \t b", 2, 5},
    {"\r", 0, 0},
    {"\rabc", 0, 0},
    {"ab\rcd ef", 1, 0},
    {"a\nb", 1, 0},
    {"a\n b", 2, 1},
    {"one,two;three", 1, 0},
    {"\xE9t\xE9 \x80\xFF", 2, 1},
    {"trailing words \r  after", 2, 2},
};

} // namespace lxv::cases

#endif
