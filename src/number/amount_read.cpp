// A money amount in words: reading the amount text.
#include "number/amount.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace lxv {

namespace {

constexpr int significant_digits = 18;

// The written exponent stops growing here: with it the value over- or
// underflows whatever the digits are, for the power of ten the digits
// themselves give is at most the text's length away from 0, and no text in
// memory comes near 10^17 bytes. It also keeps the sums far from wrapping.
constexpr int64_t exponent_limit = 100000000000000000; // 10^17

// From this power of ten of the last kept digit on, up or down, the value
// over- or underflows a double whatever the 18 digits are; the text handed
// to the conversion carries at most this one.
constexpr int64_t decided_exponent = 100000;

// 10^0 to 10^22, each a double exactly.
constexpr double exact_powers_of_ten[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

} // namespace

AmountDigits read_digits(const char *s, std::size_t n) {
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  // The byte at i, or NUL at the end of the text. Every loop below stops at
  // a NUL, so nothing past the first one is read either.
  auto at = [p, n](std::size_t i) -> unsigned char { return i < n ? p[i] : 0; };
  AmountDigits d;
  std::size_t i = 0;
  while (is_space(at(i)))
    ++i;
  if (at(i) == '+' || at(i) == '-') {
    d.negative = at(i) == '-';
    ++i;
    if (at(i) == 'I' && at(i + 1) == 'N' && at(i + 2) == 'F') {
      d.kind = AmountDigits::infinity;
      return d;
    }
    if (at(i) == 'N' && at(i + 1) == 'A' && at(i + 2) == 'N') {
      d.kind = AmountDigits::not_a_number;
      return d;
    }
  }

  // The digits before the point, then, after one point, the digits after
  // it. A digit is kept while fewer than 18 are; leading zeros are not
  // kept. A digit dropped before the point moves the power of ten of the
  // last kept digit up by one; a kept digit or a leading zero after the
  // point moves it down by one.
  auto keep = [&d](unsigned char c) {
    d.digits[d.kept++] = static_cast<char>(c);
    d.value = d.value * 10 + (c - '0');
  };
  unsigned char c;
  for (; is_digit(c = at(i)); ++i) {
    if (d.kept == 0 && c == '0')
      continue; // a leading zero
    if (d.kept < significant_digits)
      keep(c);
    else
      ++d.exponent; // a dropped digit
  }
  if (c == '.') {
    while (is_digit(c = at(++i))) {
      if (d.kept == 0 && c == '0') {
        --d.exponent; // a leading zero after the point
      } else if (d.kept < significant_digits) {
        keep(c);
        --d.exponent;
      }
    }
  }
  if (d.kept == 0)
    return d;

  if (at(i) == 'e' || at(i) == 'E') {
    std::size_t j = i + 1;
    bool exponent_negative = false;
    if (at(j) == '+' || at(j) == '-')
      exponent_negative = at(j++) == '-';
    int64_t written = 0;
    for (; is_digit(at(j)); ++j)
      written = std::min(written * 10 + (at(j) - '0'), exponent_limit);
    d.exponent += exponent_negative ? -written : written;
  }
  return d;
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
  char text[significant_digits + 1 + 8];
  char *end = std::copy(d.digits, d.digits + d.kept, text);
  *end++ = 'e';
  const int64_t exponent = std::clamp(d.exponent, -decided_exponent, decided_exponent);
  end = std::to_chars(end, text + sizeof text, exponent).ptr;
  double value = 0.0;
  auto [rest, error] = std::from_chars(text, end, value);
  (void)rest;
  if (error == std::errc::result_out_of_range)
    value = exponent + d.kept > 0 ? std::numeric_limits<double>::max() : 0.0;
  return d.negative ? -value : value;
}

double read_amount(const char *s, std::size_t n) { return amount_value(read_digits(s, n)); }

} // namespace lxv
