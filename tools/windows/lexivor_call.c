/* lexivor_call: calls one function of LEXIVOR.DLL, found by name and by
 * ordinal, on a text, and prints both answers. A Windows console program:
 *   lexivor_call NAME TEXT
 * NAME is one of the functions that take one text: COUNTWORDS, COUNTBREAKS,
 * GETSTATEOFKEY, WORDCOLOR, GETWORDNUMBER and the five path functions. Exit
 * status 0 when both answers agree, 1 when they differ or the DLL lacks the
 * function, 2 for a usage error. */
#include <lexivor/lexivor.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>
#include <string.h>

enum kind { COUNT, COLOR, TEXT_RESULT };

struct function {
  const char *name;
  int ordinal;
  enum kind kind;
};

static const struct function functions[] = {
    {"COUNTWORDS", 14, COUNT},
    {"COUNTBREAKS", 13, COUNT},
    {"GETSTATEOFKEY", 15, COUNT},
    {"WORDCOLOR", 9, COLOR},
    {"GETWORDNUMBER", 2, TEXT_RESULT},
    {"FULLFILENAMEFROMPATH", 17, TEXT_RESULT},
    {"FILENAMEONLYFROMPATH", 18, TEXT_RESULT},
    {"DIRFROMPATH", 19, TEXT_RESULT},
    {"DRIVEFROMPATH", 20, TEXT_RESULT},
    {"EXTFROMPATH", 21, TEXT_RESULT},
};

typedef int16_t(LXV_CALL *count_fn)(const char *);
typedef int32_t(LXV_CALL *color_fn)(const char *);
typedef void(LXV_CALL *text_fn)(const char *, char *);

/* The answer of the function at p for text, printed into out. */
static void answer(enum kind kind, FARPROC p, const char *text, char *out, size_t size) {
  char result[LXV_GETWORDNUMBER_SIZE]; /* the longest text answer of these functions */
  switch (kind) {
  case COUNT:
    snprintf(out, size, "%d", ((count_fn)(void (*)(void))p)(text));
    break;
  case COLOR:
    snprintf(out, size, "0x%06lX", (unsigned long)((color_fn)(void (*)(void))p)(text));
    break;
  case TEXT_RESULT:
    memset(result, 0, sizeof result);
    ((text_fn)(void (*)(void))p)(text, result);
    snprintf(out, size, "\"%s\"", result);
    break;
  }
}

int main(int argc, char **argv) {
  const struct function *f = NULL;
  size_t i;
  if (argc != 3) {
    fprintf(stderr, "usage: lexivor_call NAME TEXT\n");
    return 2;
  }
  for (i = 0; i < sizeof functions / sizeof functions[0]; ++i)
    if (strcmp(functions[i].name, argv[1]) == 0)
      f = &functions[i];
  if (f == NULL) {
    fprintf(stderr, "lexivor_call: '%s' is not a function that takes one text\n", argv[1]);
    return 2;
  }
  HMODULE dll = LoadLibraryA("LEXIVOR.DLL");
  if (dll == NULL) {
    fprintf(stderr, "lexivor_call: cannot load LEXIVOR.DLL (error %lu)\n", GetLastError());
    return 1;
  }
  FARPROC by_name = GetProcAddress(dll, f->name);
  FARPROC by_ordinal = GetProcAddress(dll, MAKEINTRESOURCEA(f->ordinal));
  if (by_name == NULL || by_ordinal == NULL) {
    fprintf(stderr, "lexivor_call: this LEXIVOR.DLL has no %s yet\n", f->name);
    return 1;
  }
  char a[1100], b[1100];
  answer(f->kind, by_name, argv[2], a, sizeof a);
  answer(f->kind, by_ordinal, argv[2], b, sizeof b);
  printf("%s by name: %s, by ordinal %d: %s (%d-bit LEXIVOR.DLL)\n", f->name, a, f->ordinal, b,
         (int)(8 * sizeof(void *)));
  return strcmp(a, b) == 0 ? 0 : 1;
}
