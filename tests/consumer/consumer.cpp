/*
 * Calls the C++ wrappers and one plain export, exiting with 1 on mismatch.
 */
#include <lexivor/lexivor.hpp>

#include <cstdio>

int main() {
  if (lexivor::version() != 150 || COUNTWORDS("one two") != 2 ||
      lexivor::count_breaks("a b c") != 2) {
    std::puts("consumer: wrong answers");
    return 1;
  }
  std::puts("consumer: ok");
  return 0;
}
