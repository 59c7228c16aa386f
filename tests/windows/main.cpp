// The Windows test program: lexivor_wine_tests SUITE... runs the named suites
// (or every suite for "all") against LEXIVOR.DLL, prints each failed check,
// and ends with "lexivor wine tests passed: SUITE... (N checks)" when all
// passed. Exit status 0 when all passed, 1 when a check failed, 2 for a usage
// error.
#include "harness.h"

#include <cstdarg>
#include <cstring>
#include <vector>

namespace lxv::wine {

namespace {

// Both totals run over all suites; main compares failures before and after a suite to judge that
// suite alone.
int checks = 0;
int failures = 0;

// Suites register from constructors of static objects, whose order across source files is not
// fixed. A static inside the function is built on first use, so it exists for the first of them.
std::vector<const Suite *> &suites() {
  static std::vector<const Suite *> all;
  return all;
}

} // namespace

void check(bool ok, const char *format, ...) {
  ++checks;
  if (ok)
    return;
  ++failures;
  std::fputs("FAILED: ", stdout);
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::fputc('\n', stdout);
}

std::string quoted(const char *text) {
  if (text == nullptr)
    return "(null)";
  std::string out = "\"";
  for (const char *p = text; *p != '\0'; ++p) {
    // Unsigned, so that a byte such as 0x80 compares as 128 and prints as \x80, not as a
    // sign-extended number.
    auto c = static_cast<unsigned char>(*p);
    char esc[8];
    if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else if (c == '"' || c == '\\')
      out += {'\\', static_cast<char>(c)};
    else if (c < 0x20 || c >= 0x7F) {
      std::snprintf(esc, sizeof esc, "\\x%02X", c);
      out += esc;
    } else
      out += static_cast<char>(c);
  }
  return out + "\"";
}

// Stops at the first NUL inside the string, as the pointer form does.
std::string quoted(const std::string &text) { return quoted(text.c_str()); }

// Keeps the address of the object, so a Suite must last as long as the program; LXV_SUITE makes
// static ones.
Suite::Suite(const char *suite_name, void (*suite_run)()) : name(suite_name), run(suite_run) {
  suites().push_back(this);
}

Dll::Dll() : handle_(LoadLibraryA("LEXIVOR.DLL")) {
  if (handle_ == nullptr) {
    std::printf("FAILED: LoadLibrary(\"LEXIVOR.DLL\"): error %lu\n", GetLastError());
    // ExitProcess skips the C library's normal exit, so the message is flushed first.
    std::fflush(stdout);
    ExitProcess(1);
  }
}

// The DLL is loaded at the first call, not at program start; the lifetime suite tests whether that
// has happened.
Dll &Dll::instance() {
  static Dll dll;
  return dll;
}

} // namespace lxv::wine

int main(int argc, char **argv) {
  using namespace lxv::wine;
  if (argc < 2) {
    std::fprintf(stderr, "usage: lexivor_wine_tests SUITE... | all\nsuites:");
    for (const Suite *s : suites())
      std::fprintf(stderr, " %s", s->name);
    std::fputc('\n', stderr);
    return 2;
  }
  std::string ran;
  for (int i = 1; i < argc; ++i) {
    bool found = false;
    for (const Suite *s : suites()) {
      // A suite named twice on the command line runs twice.
      if (std::strcmp(argv[i], "all") == 0 || std::strcmp(argv[i], s->name) == 0) {
        found = true;
        int before = failures;
        s->run();
        std::printf("%s: %s\n", s->name, failures == before ? "ok" : "FAILED");
        ran += ran.empty() ? "" : " ";
        ran += s->name;
      }
    }
    if (!found) {
      // Suites named before the unknown one have already run, but the status is still 2 and no
      // success line appears.
      std::fprintf(stderr, "lexivor_wine_tests: no suite named '%s'\n", argv[i]);
      return 2;
    }
  }
  std::fflush(stdout);
  if (failures != 0) {
    std::printf("%d of %d checks failed\n", failures, checks);
    return 1;
  }
  std::printf("lexivor wine tests passed: %s (%d checks)\n", ran.c_str(), checks);
  return 0;
}
