/* A C caller linked against liblexivor.dll.a, the import library: the
 * exports are reached through the import table by name, with the calling
 * convention of lexivor.h. Prints its success line only when all answer. */
#include <lexivor/lexivor.h>

#include <stdio.h>

int main(void) {
  int failed = 0;
  if (GETLEXIVORVERSION() != 150) {
    printf("FAILED: GETLEXIVORVERSION\n");
    failed = 1;
  }
  if (WEP(0) != 1) {
    printf("FAILED: WEP\n");
    failed = 1;
  }
  if (COUNTWORDS("to be or not") != 4 || COUNTBREAKS("to be or not") != 3) {
    printf("FAILED: COUNTWORDS or COUNTBREAKS\n");
    failed = 1;
  }
  if (lxv_count_words("to be", 2) != 1) {
    printf("FAILED: lxv_count_words\n");
    failed = 1;
  }
  if (WORDCOLOR("brightred") != 0x000000FF) {
    printf("FAILED: WORDCOLOR\n");
    failed = 1;
  }
  if (failed)
    return 1;
  printf("import library test passed\n");
  return 0;
}
