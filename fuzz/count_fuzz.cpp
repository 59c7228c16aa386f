// Word and break counting: COUNTWORDS, COUNTBREAKS and their C++ and
// length-taking forms, on any bytes.
//
// Input: the line, all of it (the exports read it up to its first NUL).
#include "fuzz_input.h"
#include "guarded.h"
#include "lexivor/lexivor.hpp"

#include <string>

namespace {

// A direct reading of the rule: words are runs of bytes other than space and
// tab, breaks are spaces and tabs, and the line ends at a NUL or a CR.
void model(std::string_view line, std::size_t &words, std::size_t &breaks) {
  words = breaks = 0;
  bool in_word = false;
  for (char ch : line) {
    if (ch == '\0' || ch == '\r')
      break;
    bool blank = ch == ' ' || ch == '\t';
    breaks += blank;
    words += !blank && !in_word;
    in_word = !blank;
  }
}

int16_t capped(std::size_t n) { return n > 32767 ? int16_t{32767} : static_cast<int16_t>(n); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  static lxv::guarded::Region region(1 << 16);
  std::string_view all(reinterpret_cast<const char *>(data), size);
  std::string_view line = lxv::fuzz::Input(data, size).text();

  std::size_t words, breaks;
  model(all, words, breaks);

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
  LXV_CHECK(std::memcmp(exact, data, size) == 0);
  return 0;
}
