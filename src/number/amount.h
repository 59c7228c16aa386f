// A money amount in words, as written on a cheque: the reading of the amount
// text (amount_read.cpp) and the composition of the wording
// (amount_words.cpp).
#ifndef LXV_NUMBER_AMOUNT_H
#define LXV_NUMBER_AMOUNT_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lexivor/lexivor.h"

namespace lxv {

// The number at the start of an amount text, as read by read_digits: its
// significant digits, as a number, and the power of ten of the last one.
struct AmountDigits {
  enum Kind : uint8_t { number, infinity, not_a_number };
  Kind kind = number;
  bool negative = false;
  // The count of significant digits kept (at most 18; 0 when no digit but
  // zeros was read), and their value, whose first digit is not a 0.
  int kept = 0;
  uint64_t value = 0;
  // The power of ten of the last digit kept: the value is value x
  // 10^exponent. Exact for every text that fits in memory; beyond +-10^18
  // only where the value over- or underflows whatever the digits are.
  int64_t exponent = 0;
};

// Reads the decimal number at the start of the text s (its first n bytes,
// or up to its first NUL; no byte past either is read): leading tab, line
// feed, vertical tab, form feed, carriage return and blanks skipped; an
// optional sign; right after an explicit sign, "INF" (infinity) or "NAN"
// (not a number) in capitals; digits with at most one "."; an optional
// exponent ("e" or "E", optional sign, digits). Reading stops at the first
// byte that does not fit. Only the first 18 significant digits are kept;
// later digits before the point still count for the magnitude. One reader,
// compiled twice: for a text that only its NUL ends (n is SIZE_MAX), whose
// loops need no test of a length, and for one of at most n bytes.
AmountDigits read_digits_to_nul(const char *s);
AmountDigits read_digits_bounded(const char *s, std::size_t n);
inline AmountDigits read_digits(const char *s, std::size_t n) {
  return n == SIZE_MAX ? read_digits_to_nul(s) : read_digits_bounded(s, n);
}

// The value of the number read, rounded to the nearest double: no digit
// reads as 0, a value too large for a double as the largest double, one too
// small as 0. No locale, no hexadecimal form.
double amount_value(const AmountDigits &d);

// amount_value(read_digits(s, n)).
double read_amount(const char *s, std::size_t n);

// The longest wording, without its NUL.
inline constexpr std::size_t longest_wording = 189;
static_assert(longest_wording + 1 == LXV_GETWORDNUMBER_SIZE);

// Composes the wording of amt in out (longest_wording + 1 bytes), with its
// NUL and nothing after it, and returns its length: "One Thousand Two
// Hundred Thirty-Four and 56/100". Amounts from 0 up to 2 x 10^15 are
// worded; cents that round to 100 carry into the whole part ("5.999" is "Six
// and 00/100"); amounts below 0, of 2 x 10^15 or more, infinite or not a
// number give "Amount Out Of Range". Allocates nothing.
std::size_t fmt_money(double amt, char *out);

// The answer for amounts that are not worded.
inline constexpr std::string_view amount_out_of_range = "Amount Out Of Range";

} // namespace lxv

#endif
