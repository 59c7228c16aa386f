// The Windows test program's own small harness: LEXIVOR.DLL loaded with
// LoadLibrary, exports found with GetProcAddress, checks that count and
// report, and suites chosen by name on the command line. Every suite ends
// with one success line, printed only when every check of it passed: a
// crash under Wine may still exit with status 0, so the runner checks that
// line, not the status alone.
#ifndef LXV_TESTS_WINDOWS_HARNESS_H
#define LXV_TESTS_WINDOWS_HARNESS_H

#include "lexivor/lexivor.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <string>

namespace lxv::wine {

// One check: counts it, and prints the message of a failed one, formatted
// as printf does.
void check(bool ok, const char *format, ...) __attribute__((format(printf, 2, 3)));

// The quoted, escaped form of a text for messages: "a\tb\x80".
std::string quoted(const char *text);
std::string quoted(const std::string &text);

// LEXIVOR.DLL, loaded once from the program's folder.
class Dll {
public:
  static Dll &instance();
  HMODULE handle() const { return handle_; }
  FARPROC by_name(const char *name) const { return GetProcAddress(handle_, name); }
  FARPROC by_ordinal(int ordinal) const {
    return GetProcAddress(handle_, MAKEINTRESOURCEA(ordinal));
  }
  // The export of that name typed as lexivor.h declares it, or null (a
  // failed check) when the DLL does not have it.
  template <typename F> F *get(const char *name) const {
    FARPROC p = by_name(name);
    check(p != nullptr, "%s is not exported by name", name);
    return reinterpret_cast<F *>(reinterpret_cast<void *>(p));
  }

private:
  Dll();
  HMODULE handle_;
};

// The export `name` of the DLL, typed as its declaration in lexivor.h.
#define LXV_DLL(name) (::lxv::wine::Dll::instance().get<decltype(name)>(#name))

// Suites register themselves by name.
struct Suite {
  const char *name;
  void (*run)();
  Suite(const char *suite_name, void (*suite_run)());
};

#define LXV_SUITE(name)                                                                            \
  static void suite_##name();                                                                      \
  static const ::lxv::wine::Suite registered_##name(#name, suite_##name);                          \
  static void suite_##name()

} // namespace lxv::wine

#endif
