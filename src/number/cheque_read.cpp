// The strict reader of a cheque amount: the whole text is one amount, read
// from its decimal digits, or the offset of the first byte that is not.
#include "number/cheque.h"

#include <cstring>

namespace lxv {

namespace {

bool is_blank(unsigned char c) { return c == ' ' || c == '\t'; }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// The length of the currency sign at p (of n bytes), or 0: "$", the Windows
// character set's pound and euro signs, or the same two in UTF-8.
std::size_t sign_length(const unsigned char *p, std::size_t n) {
  if (n >= 1 && (p[0] == '$' || p[0] == 0xA3 || p[0] == 0x80))
    return 1;
  if (n >= 2 && p[0] == 0xC2 && p[1] == 0xA3)
    return 2;
  if (n >= 3 && p[0] == 0xE2 && p[1] == 0x82 && p[2] == 0xAC)
    return 3;
  return 0;
}

// One reading of the text with the group separator sep and the decimal
// mark mark: false with stop at the first byte that does not fit.
struct Reading {
  std::size_t stop = 0;
  bool negative = false;
  bool nonzero = false;  // a digit other than 0 was read
  int significant = 0;   // digits of the whole part from its first non-zero one
  uint64_t whole = 0;    // its value, while it has at most 18 digits
  int cents = 0;         // the first two digits after the mark, as hundredths
  bool round_up = false; // the third one is 5 or more
};

bool read_with(const unsigned char *p, std::size_t n, unsigned char sep, unsigned char mark,
               Reading &r) {
  std::size_t i = 0;
  auto fail = [&r, &i] {
    r.stop = i;
    return false;
  };
  while (i < n && is_blank(p[i]))
    ++i;
  if (i < n && p[i] == '-') {
    r.negative = true;
    ++i;
  }
  if (std::size_t sign = sign_length(p + i, n - i); sign != 0) {
    i += sign;
    while (i < n && is_blank(p[i]))
      ++i;
    if (!r.negative && i < n && p[i] == '-') {
      r.negative = true;
      ++i;
    }
  }

  // The whole part: runs of digits between single separators. With no
  // separator any number of digits; with them, either the western groups
  // (a first run of 1 to 3 digits, then runs of 3) or the Indian ones (a
  // first run of 1 or 2, runs of 2, a last run of 3). Both are followed
  // byte by byte, so that the reading stops at the first byte neither
  // allows.
  std::size_t runs = 0, run = 0;
  bool western = true, indian = true;
  for (;; ++i) {
    const unsigned char c = i < n ? p[i] : 0;
    if (is_digit(c)) {
      ++run;
      if (runs != 0) {
        western = western && run <= 3;
        indian = indian && run <= 3;
        if (!western && !indian)
          return fail();
      }
      if (c != '0' || r.significant != 0) {
        ++r.significant;
        if (r.significant <= 18)
          r.whole = r.whole * 10 + (c - '0');
      }
      continue;
    }
    if (c == sep && i < n) {
      if (run == 0)
        return fail();
      if (runs == 0) {
        western = run <= 3;
        indian = run <= 2;
      } else {
        western = western && run == 3;
        indian = indian && run == 2;
      }
      if (!western && !indian)
        return fail();
      ++runs;
      run = 0;
      continue;
    }
    if (run == 0 || (runs != 0 && run != 3))
      return fail();
    break;
  }
  r.nonzero = r.significant != 0;

  // The digits after the mark: the cents and the one that rounds them.
  if (i < n && p[i] == mark) {
    ++i;
    if (i >= n || !is_digit(p[i]))
      return fail();
    int k = 0;
    for (; i < n && is_digit(p[i]); ++i, ++k) {
      const int digit = p[i] - '0';
      r.nonzero = r.nonzero || digit != 0;
      if (k < 2)
        r.cents = r.cents * 10 + digit;
      else if (k == 2)
        r.round_up = digit >= 5;
    }
    if (k == 1)
      r.cents *= 10;
  }
  while (i < n && is_blank(p[i]))
    ++i;
  if (i != n)
    return fail();
  return true;
}

// Any other text: read in full, with the two readings.
} // namespace

ChequeRead read_amount_in_full(const char *s, std::size_t n, ChequeAmount &amount) {
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  ChequeRead result;
  n = strnlen(s, n);
  Reading r;
  if (!read_with(p, n, ',', '.', r)) {
    Reading swapped;
    if (!read_with(p, n, '.', ',', swapped)) {
      result.status = LXV_E_SYNTAX;
      result.where = r.stop > swapped.stop ? r.stop : swapped.stop;
      return result;
    }
    r = swapped;
  }
  // Half a cent or more is a cent more, which may make a unit more.
  uint64_t whole = r.whole;
  int cents = r.cents + (r.round_up ? 1 : 0);
  if (cents == 100) {
    cents = 0;
    ++whole;
  }
  if (r.significant > 18 || whole > cheque_whole_max || (r.negative && r.nonzero)) {
    result.status = LXV_E_RANGE;
    return result;
  }
  amount.whole = whole;
  amount.cents = cents;
  return result;
}

} // namespace lxv
