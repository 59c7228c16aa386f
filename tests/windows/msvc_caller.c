/* A program made as Microsoft's tools make one: compiled for the MSVC
 * target, linked with its linker's rules (lld-link, /SAFESEH on for x86 by
 * default) against the package's LEXIVOR.lib, with no C runtime. It calls
 * the exports through the import table and answers by its exit code: 0 when
 * all answer, else the number of the first that did not. */
#include <lexivor/lexivor.h>

int LXV_CALL start(void) {
  char words[LXV_GETWORDNUMBER_SIZE];
  char roman[LXV_GETROMANNUMBER_SIZE];
  GETWORDNUMBER("12", words);
  GETROMANNUMBER(1999, roman);
  if (GETLEXIVORVERSION() != 150)
    return 1;
  if (COUNTWORDS("to be or not") != 4)
    return 2;
  if (words[0] != 'T' || words[1] != 'w' || words[5] != 'e') /* "Twelve and 00/100" */
    return 3;
  if (roman[0] != 'M' || roman[1] != 'C' || roman[7] != '\0') /* "MCMXCIX" */
    return 4;
  if (WORDCOLOR("brightred") != 0x000000FF)
    return 5;
  if (lxv_count_words("to be", 2) != 1)
    return 6;
  return 0;
}
