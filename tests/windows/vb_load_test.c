/* LexivorLoad of LexivorWrappers.bas as a Visual Basic host does it, on the
 * unpacked Windows package: the DLL of this program's bitness, loaded by its
 * full path from the package's x86 or x64 folder, is the one that every
 * later load by the bare name "LEXIVOR.DLL" (a Declare's) finds, even with
 * another LEXIVOR.DLL beside the program; the other folder's DLL does not
 * load here at all. Usage: lexivor_vb_load_test <package folder>. Prints
 * "vb load test passed" when every check passed. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>
#include <string.h>
#include <wchar.h>

static int failures = 0;

static void check(int ok, const char *what) {
  if (!ok) {
    ++failures;
    printf("FAILED: %s (error %lu)\n", what, GetLastError());
  }
}

typedef short(__stdcall *count_words_fn)(const char *);

int main(int argc, char **argv) {
  wchar_t folder[MAX_PATH], mine[MAX_PATH], other[MAX_PATH], found[MAX_PATH];
  HMODULE loaded, by_name, wrong;
  count_words_fn count_words;
  int i, n;
  if (argc != 2) {
    printf("usage: lexivor_vb_load_test <package folder>\n");
    return 2;
  }
  /* A POSIX path is reached through Wine's drive Z:. */
  n = swprintf(folder, MAX_PATH, L"%ls%hs\\", argv[1][0] == '/' ? L"Z:" : L"", argv[1]);
  for (i = 0; i < n; ++i)
    if (folder[i] == L'/')
      folder[i] = L'\\';
#ifdef _WIN64
  swprintf(mine, MAX_PATH, L"%lsx64\\LEXIVOR.DLL", folder);
  swprintf(other, MAX_PATH, L"%lsx86\\LEXIVOR.DLL", folder);
#else
  swprintf(mine, MAX_PATH, L"%lsx86\\LEXIVOR.DLL", folder);
  swprintf(other, MAX_PATH, L"%lsx64\\LEXIVOR.DLL", folder);
#endif
  check(GetModuleHandleA("LEXIVOR.DLL") == NULL, "LEXIVOR.DLL is loaded before LexivorLoad");
  loaded = LoadLibraryW(mine);
  check(loaded != NULL, "the package's DLL of this bitness does not load by its full path");
  if (loaded == NULL)
    return 1;
  by_name = LoadLibraryA("LEXIVOR.DLL");
  check(by_name == loaded, "a load by the bare name finds another LEXIVOR.DLL");
  check(GetModuleFileNameW(by_name, found, MAX_PATH) > 0 && _wcsicmp(found, mine) == 0,
        "the DLL found by name is not the package's");
  count_words = (count_words_fn)(void (*)(void))GetProcAddress(by_name, "COUNTWORDS");
  check(count_words != NULL && count_words("to be or not") == 4, "COUNTWORDS does not answer 4");
  wrong = LoadLibraryW(other);
  check(wrong == NULL && GetLastError() == ERROR_BAD_EXE_FORMAT,
        "the DLL of the other bitness is not refused as a bad format");
  if (failures == 0)
    printf("vb load test passed\n");
  return failures == 0 ? 0 : 1;
}
