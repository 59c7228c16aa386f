// Word and break counting: COUNTWORDS, COUNTBREAKS and their C++ and
// length-taking forms, on any bytes.
//
// Input: the line, all of it (the exports read it up to its first NUL).
#include "cases/count_cases.h"
#include "fuzz_input.h"
#include "guarded.h"
#include "lexivor/lexivor.hpp"
#include "text/count.h"

#include <string>

namespace {

int16_t capped(std::size_t n) { return n > 32767 ? int16_t{32767} : static_cast<int16_t>(n); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  static lxv::guarded::Region region(1 << 16);
  std::string_view all(reinterpret_cast<const char *>(data), size);
  std::string_view line = lxv::fuzz::Input(data, size).text();

  auto [rule_words, rule_breaks] = lxv::cases::counted_by_rule(all);
  auto words = static_cast<std::size_t>(rule_words), breaks = static_cast<std::size_t>(rule_breaks);

  // The exports read a NUL-terminated text that ends at the guard page.
  const char *text = region.place_text(line);
  LXV_CHECK(COUNTWORDS(text) == capped(words));
  LXV_CHECK(COUNTBREAKS(text) == capped(breaks));
  LXV_CHECK(COUNTWORDS(nullptr) == 0 && COUNTBREAKS(nullptr) == 0);
  LXV_CHECK(std::string_view(text) == line && region.front_intact());

  // The C++ interface and the length-taking functions, on the whole input
  // including anything after a NUL, read no byte past its length.
  char *exact = region.place(size);
  if (size > 0)
    std::memcpy(exact, data, size);
  LXV_CHECK(lexivor::count_words(std::string_view(exact, size)) == words);
  LXV_CHECK(lexivor::count_breaks(std::string_view(exact, size)) == breaks);
  LXV_CHECK(lxv_count_words(exact, size) == words);
  LXV_CHECK(lxv_count_breaks(exact, size) == breaks);
  // The exports counted with the walk that ships: the widest path that the
  // processor runs. And every path of the build agrees with it.
  const lxv::CountPath *widest = nullptr;
  for (const auto &path : lxv::count_paths())
    if (path.usable)
      widest = &path;
  LXV_CHECK(&lxv::count_path() == widest);
  for (const auto &path : lxv::count_paths())
    if (path.usable)
      LXV_CHECK(path.words(exact, size) == words && path.breaks(exact, size) == breaks);
  LXV_CHECK(std::memcmp(exact, data, size) == 0);
  return 0;
}
