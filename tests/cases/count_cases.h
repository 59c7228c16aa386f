// Word and break counts of one line. Plain data, shared by every test
// program that runs them (through the static library, the shared library or
// the Windows DLL).
#ifndef LXV_TESTS_CASES_COUNT_CASES_H
#define LXV_TESTS_CASES_COUNT_CASES_H

namespace lxv::cases {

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
