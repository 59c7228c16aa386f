// The amount in words: GETWORDNUMBER, in a result buffer that ends at a
// guard page one byte past its longest answer (189 characters), with its
// C++ and lxv_ forms, from any text and any double.
//
// Input: the amount text up to a NUL; after it, 8 bytes read as a double
// when present.
#include "fuzz_input.h"
#include "guarded.h"
#include "lexivor/lexivor.hpp"

#include <string>

namespace {

constexpr std::size_t kLongest = 189;

// A wording is "Amount Out Of Range" or ends with " and NN/100" (or is
// "Zero and NN/100" and the like): letters, blanks and hyphens before it.
bool well_formed(std::string_view w) {
  if (w == "Amount Out Of Range")
    return true;
  if (w.size() < 12 || w.substr(w.size() - 4) != "/100")
    return false;
  std::string_view cents = w.substr(w.size() - 6, 2);
  if (cents[0] < '0' || cents[0] > '9' || cents[1] < '0' || cents[1] > '9')
    return false;
  if (w.substr(w.size() - 11, 5) != " and ")
    return false;
  for (char c : w.substr(0, w.size() - 11))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '-'))
      return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  static lxv::guarded::Region input(1 << 16), result(1 << 12), exact(1 << 16);
  lxv::fuzz::Input in(data, size);
  const std::string_view text = in.text();
  const std::string_view rest = in.rest();

  const char *t = input.place_text(text);
  char *out = result.place_result(kLongest);
  GETWORDNUMBER(t, out);
  const std::string wording(out, lxv::guarded::result_length(out, kLongest));
  LXV_CHECK(result.front_intact());
  LXV_CHECK(std::string_view(t) == text && input.front_intact());
  LXV_CHECK(well_formed(wording));
  LXV_CHECK(lexivor::amount_in_words(text) == wording);

  // With an explicit length the text is read no further than it.
  char *bytes = exact.place(size);
  if (size > 0)
    std::memcpy(bytes, data, size);
  out = result.place_result(kLongest);
  std::size_t n = lxv_amount_in_words(bytes, size, out);
  LXV_CHECK(n == wording.size() && std::string_view(out) == wording);
  LXV_CHECK(lxv_amount_in_words(bytes, size, nullptr) == n);
  // It writes nothing past the wording's NUL: a buffer of exactly the
  // wording and its NUL ends at the guard page.
  out = result.place(n + 1);
  LXV_CHECK(lxv_amount_in_words(bytes, size, out) == n && std::string_view(out) == wording);

  if (rest.size() >= 8) {
    double value;
    std::memcpy(&value, rest.data(), sizeof value);
    out = result.place_result(kLongest);
    std::size_t m = lxv_amount_in_words_value(&value, out);
    LXV_CHECK(m == lxv::guarded::result_length(out, kLongest));
    LXV_CHECK(well_formed(std::string_view(out, m)));
    LXV_CHECK(lexivor::amount_in_words(value) == std::string_view(out, m));
  }
  return 0;
}
