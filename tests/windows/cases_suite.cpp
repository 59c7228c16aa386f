// The case tables of tests/cases, shared with the Linux tests, run through
// the DLL's exports: the answers must be byte for byte those of Linux.
#include "cases/count_cases.h"
#include "harness.h"

#include <cstring>

namespace {

using lxv::wine::check;
using lxv::wine::quoted;

void run_count_cases() {
  auto words = LXV_DLL(COUNTWORDS);
  auto breaks = LXV_DLL(COUNTBREAKS);
  auto words_n = LXV_DLL(lxv_count_words);
  auto breaks_n = LXV_DLL(lxv_count_breaks);
  if (!words || !breaks || !words_n || !breaks_n)
    return;
  for (const auto &c : lxv::cases::count_cases) {
    check(words(c.text) == c.words, "COUNTWORDS(%s) is %d, not %d", quoted(c.text).c_str(),
          words(c.text), c.words);
    check(breaks(c.text) == c.breaks, "COUNTBREAKS(%s) is %d, not %d", quoted(c.text).c_str(),
          breaks(c.text), c.breaks);
    std::size_t n = std::strlen(c.text);
    check(words_n(c.text, n) == static_cast<std::size_t>(c.words), "lxv_count_words(%s)",
          quoted(c.text).c_str());
    check(breaks_n(c.text, n) == static_cast<std::size_t>(c.breaks), "lxv_count_breaks(%s)",
          quoted(c.text).c_str());
  }
}

LXV_SUITE(cases) { run_count_cases(); }

} // namespace
