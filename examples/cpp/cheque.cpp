// Writes the lines of a cheque for each amount on the command line: the
// amount in words, the day of the month with its ordinal suffix, and the
// year in Roman numerals.
#include <lexivor/lexivor.hpp>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string_view>

int main(int argc, char **argv) {
  if (argc < 4) {
    std::cerr << "usage: cheque DAY YEAR AMOUNT...\n";
    return 2;
  }
  int day = 0, year = 0;
  std::string_view d = argv[1], y = argv[2];
  std::from_chars(d.data(), d.data() + d.size(), day);
  std::from_chars(y.data(), y.data() + y.size(), year);
  for (int i = 3; i < argc; i++)
    std::cout << lexivor::amount_in_words(argv[i]) << ", the " << day
              << lexivor::ordinal_suffix(day) << ", " << lexivor::roman(year) << '\n';
  return 0;
}
