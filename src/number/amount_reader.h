// The amount reader: the digit loops that read an amount text into its
// digits. Inline, so that the wording of an amount text (amount_words.cpp)
// takes the digits in registers; amount_read.cpp compiles it on its own too.
#ifndef LXV_NUMBER_AMOUNT_READER_H
#define LXV_NUMBER_AMOUNT_READER_H

#include "number/amount.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace lxv::amount_reader {

inline constexpr std::size_t significant_digits = 18;

// The written exponent stops growing here: with it the value over- or
// underflows whatever the digits are, for the power of ten the digits
// themselves give is at most the text's length away from 0, and no text in
// memory comes near 10^17 bytes. It also keeps the sums far from wrapping.
inline constexpr int64_t exponent_limit = 100000000000000000; // 10^17

inline bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// The reading of read_digits_to_nul (Bounded false: the text ends at its
// NUL) and read_digits_bounded (the text ends at its NUL or after n bytes).
template <bool Bounded>
[[gnu::always_inline]] inline AmountDigits read_digits_in(const char *s, std::size_t n) {
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  // The byte at i, or NUL at the end of the text. Every loop below stops at
  // a NUL, so nothing past the first one is read either.
  auto at = [p, n](std::size_t i) -> unsigned char { return !Bounded || i < n ? p[i] : 0; };
  AmountDigits d;
  std::size_t i = 0;
  // Most amounts start with their first significant digit: the blanks, the
  // sign and the leading zeros are looked for only when they do not.
  if (static_cast<unsigned>(at(0) - '1') > 8) {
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
    while (at(i) == '0')
      ++i;
  }

  // The digits before the point, then, after one point, the digits after
  // it. Leading zeros are not kept; then up to 18 digits are. A run of
  // digits is taken with one test a digit, and its digits are counted from
  // where it ends; a run that brings more digits than there is room for is
  // valued again up to the last one kept. A digit dropped before the point
  // moves the power of ten of the last kept digit up by one; a leading zero
  // or a kept digit after the point moves it down by one. (The counts are
  // kept apart from d, which the bytes of the text might alias, so that
  // they stay in registers.)
  uint64_t value = 0;
  std::size_t kept = 0;
  // Takes the run of digits from i, of which at most room are kept; returns
  // its length.
  auto take_run = [&](std::size_t room) {
    const std::size_t start = i;
    uint64_t run_value = value; // wraps for runs far longer than room
    for (;;) {
      const uint64_t digit = uint64_t{at(i)} - '0';
      if (digit > 9)
        break;
      run_value = run_value * 10 + digit;
      ++i;
    }
    const std::size_t length = i - start;
    if (length <= room) [[likely]] {
      value = run_value;
      kept += length;
    } else {
      for (std::size_t j = start; j < start + room; ++j)
        value = value * 10 + (p[j] - '0');
      kept += room;
    }
    return length;
  };
  int64_t exponent = static_cast<int64_t>(take_run(significant_digits) - kept);
  if (at(i) == '.') {
    ++i;
    if (kept == 0)
      for (; at(i) == '0'; ++i)
        --exponent;
    const std::size_t before = kept;
    take_run(significant_digits - kept);
    exponent -= static_cast<int64_t>(kept - before);
  }
  d.value = value;
  d.kept = static_cast<int>(kept);
  d.exponent = exponent;
  if (kept == 0)
    return d;

  if ((at(i) | 0x20) == 'e') {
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

} // namespace lxv::amount_reader

#endif
