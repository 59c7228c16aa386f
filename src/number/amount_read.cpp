// A money amount in words: reading the amount text into its digits, and
// their value as a double.
#include "number/amount.h"
#include "number/amount_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <version>

namespace lxv {

namespace {

// From this power of ten of the last kept digit on, up or down, the value
// over- or underflows a double whatever the 18 digits are; the text handed
// to the conversion carries at most this one.
constexpr int64_t decided_exponent = 100000;

// 10^0 to 10^22, each a double exactly.
constexpr double exact_powers_of_ten[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The double nearest to the decimal text [text, end), where end points into
// text's own array with room for a NUL; false when it over- or underflows.
// A C++ library without from_chars of a double (the WebAssembly build's)
// uses its C library's strtod, which rounds to the nearest double too.
bool nearest_double(char *text, char *end, double &value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(text, end, value).ec != std::errc::result_out_of_range;
#else
  *end = '\0';
  errno = 0;
  value = std::strtod(text, nullptr);
  return errno != ERANGE;
#endif
}

} // namespace

AmountDigits read_digits_to_nul(const char *s) {
  return amount_reader::read_digits_in<false>(s, SIZE_MAX);
}

AmountDigits read_digits_bounded(const char *s, std::size_t n) {
  return amount_reader::read_digits_in<true>(s, n);
}

double amount_value(const AmountDigits &d) {
  if (d.kind == AmountDigits::infinity)
    return d.negative ? -std::numeric_limits<double>::infinity()
                      : std::numeric_limits<double>::infinity();
  if (d.kind == AmountDigits::not_a_number)
    return std::numeric_limits<double>::quiet_NaN();
  if (d.kept == 0)
    return 0.0;

  // The decimal value digits x 10^exponent, rounded to the nearest double.
  // Up to 15 digits and a power of ten up to 22 away, both are doubles
  // exactly, so one division or multiplication rounds the value once, to
  // the nearest double, as the long conversion below would.
  if (d.kept <= 15 && d.exponent >= -22 && d.exponent <= 22) {
    auto value = static_cast<double>(d.value);
    value = d.exponent < 0 ? value / exact_powers_of_ten[-d.exponent]
                           : value * exact_powers_of_ten[d.exponent];
    return d.negative ? -value : value;
  }
  // The digits kept are those of their value, whose first is not a 0.
  char text[amount_reader::significant_digits + 1 + 8]; // digits, "e", sign, 6 digits, NUL
  uint64_t rest = d.value;
  for (int k = d.kept - 1; k >= 0; --k, rest /= 10)
    text[k] = static_cast<char>('0' + rest % 10);
  text[d.kept] = 'e';
  const int64_t exponent = std::clamp(d.exponent, -decided_exponent, decided_exponent);
  char *end = std::to_chars(text + d.kept + 1, text + sizeof text, exponent).ptr;
  double value = 0.0;
  if (!nearest_double(text, end, value))
    value = exponent + d.kept > 0 ? std::numeric_limits<double>::max() : 0.0;
  return d.negative ? -value : value;
}

double read_amount(const char *s, std::size_t n) { return amount_value(read_digits(s, n)); }

} // namespace lxv
