// Ordinal suffixes and Roman numerals: GETORDINALEXT and GETROMANNUMBER in
// result buffers that end at a guard page one byte past their longest
// answers (2 and 43 characters), and the 32-bit lxv_ forms with a result
// buffer of any size.
//
// Input: the 16-bit value, a 32-bit value, then one byte: the size of the
// buffer given to lxv_roman.
#include "fuzz_input.h"
#include "guarded.h"
#include "lexivor/lexivor.hpp"

#include <stdexcept>
#include <string>

namespace {

std::string model_suffix(long n) {
  long r = n % 100;
  if (r < 0)
    r = -r;
  if (r >= 10 && r <= 19)
    return "th";
  const char *text[] = {"th", "st", "nd", "rd"};
  return r % 10 <= 3 ? text[r % 10] : "th";
}

std::string model_roman(long v) {
  static const std::pair<int, const char *> pieces[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  std::string s;
  for (const auto &[value, piece] : pieces)
    while (v >= value) {
      s += piece;
      v -= value;
    }
  return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  static lxv::guarded::Region result(1 << 12);
  lxv::fuzz::Input in(data, size);
  const int16_t value = in.int16();
  const auto wide = static_cast<int32_t>(in.uint32());
  const uint8_t buffer_size = in.byte();

  char *out = result.place_result(2);
  GETORDINALEXT(value, out);
  std::string_view suffix(out, lxv::guarded::result_length(out, 2));
  LXV_CHECK(result.front_intact());
  LXV_CHECK(suffix == model_suffix(value));
  LXV_CHECK(suffix == lxv_ordinal_suffix(value));
  // The C++ API takes the exports' range and refuses the rest.
  if (wide >= LXV_NUMBER_MIN && wide <= LXV_NUMBER_MAX) {
    LXV_CHECK(lexivor::ordinal_suffix(wide) == model_suffix(wide));
  } else {
    bool refused = false;
    try {
      (void)lexivor::ordinal_suffix(wide);
    } catch (const std::out_of_range &) {
      refused = true;
    }
    LXV_CHECK(refused);
  }

  out = result.place_result(43);
  GETROMANNUMBER(value, out);
  std::string_view numeral(out, lxv::guarded::result_length(out, 43));
  LXV_CHECK(result.front_intact());
  LXV_CHECK(numeral == model_roman(value));
  LXV_CHECK(lexivor::roman(value) == numeral);

  // lxv_roman writes at most size - 1 characters and a NUL, and tells the
  // whole numeral's length. Values are kept below a hundred "M".
  const int32_t v = wide % 100000;
  const std::string whole = model_roman(v);
  char *small = buffer_size ? result.place(buffer_size) : nullptr;
  std::size_t n = lxv_roman(v, small, buffer_size);
  LXV_CHECK(n == whole.size());
  if (buffer_size) {
    std::size_t k = std::min<std::size_t>(whole.size(), buffer_size - 1u);
    LXV_CHECK(std::string_view(small, lxv::guarded::result_length(small, buffer_size - 1u)) ==
              std::string_view(whole).substr(0, k));
    LXV_CHECK(result.front_intact());
  }
  return 0;
}
