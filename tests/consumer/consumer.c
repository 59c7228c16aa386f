/*
 * Exits with 1 unless the C header's three calls answer as expected.
 */
#include <lexivor/lexivor.h>

#include <stdio.h>

int main(void) {
  if (GETLEXIVORVERSION() != 150 || COUNTWORDS("a b\tc") != 3 || COUNTBREAKS("a b\tc") != 2) {
    puts("consumer: wrong answers");
    return 1;
  }
  puts("consumer: ok");
  return 0;
}
