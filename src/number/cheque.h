// A money amount in words for cheques and invoices, read exactly from its
// decimal digits and worded in a style the caller names: the strict reader
// of the amount (cheque_read.cpp), the style words (cheque_style.cpp) and
// the composition (cheque_words.cpp).
#ifndef LXV_NUMBER_CHEQUE_H
#define LXV_NUMBER_CHEQUE_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lexivor/lexivor.h"

namespace lxv {

// The largest whole part that is worded, 18 nines.
inline constexpr uint64_t cheque_whole_max = 999999999999999999u;

// An amount as it was read: whole units (0 to cheque_whole_max) and cents
// (0 to 99), the cents rounded half up from the exact digits of the text.
struct ChequeAmount {
  uint64_t whole = 0;
  int cents = 0;
};

// What a reader found: LXV_OK, LXV_E_SYNTAX with where the offset of the
// first byte that could not be read, LXV_E_RANGE, or (for the style)
// LXV_E_STYLE with where the offset of the word and length its length.
struct ChequeRead {
  // What was wrong with a style word.
  enum Why : uint8_t { unknown_word, bad_name, minor_alone };
  int32_t status = LXV_OK;
  std::size_t where = 0;
  std::size_t length = 0;
  Why why = unknown_word;
};

// Reads the whole of s (its first n bytes, or up to its first NUL; no byte
// past either is read) as one amount: optional blanks, an optional "-", an
// optional currency sign ("$", "\xA3" or "\x80", or the UTF-8 "£" or "€")
// and blanks, digits with correctly placed group separators ("1,234,567"
// or "12,34,567") or none, an optional decimal mark followed by digits,
// optional blanks. The separator is "," and the mark "."; when the text
// does not read so, it is read with the two swapped ("1.234,56"). A text
// that reads neither way stops at the byte the farther reading reached. A
// minus before an amount that is not zero, more than 18 digits of whole
// units, or cents that carry the whole part past them, is out of range.
// (read_cheque_amount, below, reads the usual form itself and calls this
// full reader for any other.)
ChequeRead read_amount_in_full(const char *s, std::size_t n, ChequeAmount &amount);

// The form most amounts are written in, at most 18 digits and at most one
// "." with digits after it, and nothing else, read in one pass: true with
// the amount set; false, for the full reading, for any other text. The
// text ends at n or at its first NUL.
inline bool read_plain(const unsigned char *p, std::size_t n, ChequeAmount &amount) {
  // The value of the digit at i as unsigned: below 10 for a digit alone; the
  // end of the text, a NUL and every other byte give more.
  auto digit = [p, n](std::size_t i) { return (i < n ? p[i] : 0u) - unsigned{'0'}; };
  std::size_t i = 0;
  uint64_t whole = 0;
  for (unsigned d; i < 18 && (d = digit(i)) < 10; ++i)
    whole = whole * 10 + d;
  if (i == 0)
    return false;
  int cents = 0;
  if (i < n && p[i] == '.') {
    const std::size_t first = ++i;
    for (unsigned d; (d = digit(i)) < 10; ++i) {
      if (i - first < 2)
        cents = cents * 10 + static_cast<int>(d);
      else if (i - first == 2 && d >= 5)
        ++cents;
    }
    if (i == first)
      return false;
    if (i - first == 1)
      cents *= 10;
  }
  if (i < n && p[i] != 0)
    return false;
  if (cents == 100) {
    cents = 0;
    ++whole;
  }
  amount.whole = whole;
  amount.cents = cents;
  return whole <= cheque_whole_max;
}

// The reading of read_amount_in_full.
inline ChequeRead read_cheque_amount(const char *s, std::size_t n, ChequeAmount &amount) {
  if (read_plain(reinterpret_cast<const unsigned char *>(s), n, amount))
    return {};
  return read_amount_in_full(s, n, amount);
}

// How a wording is written: the names of the currency (all empty when none
// is named; the minor names empty when the cents are written as a
// fraction), and the switches of the style words.
struct ChequeStyle {
  enum Case : uint8_t { title, upper, lower };
  std::string_view major_one, major_many, minor_one, minor_many;
  bool fraction = false;    // the cents as "and NN/100", before the currency name
  bool only = false;        // "Only" at the end
  bool british_and = false; // "One Hundred and Five"
  bool indian = false;      // Lakh and Crore
  Case letter_case = title;
  // The names are the library's own, each with cheque_name_room bytes
  // readable from its start; a custom name has only its own.
  bool padded_names = false;
};

// The room of each of the library's own currency names.
inline constexpr std::size_t cheque_name_room = 16;

// Reads the style words of s (its first n bytes, or up to its first NUL),
// separated by blanks, into style; the names it sets point into s.
ChequeRead read_cheque_style(const char *s, std::size_t n, ChequeStyle &style);

// The two halves of read_cheque_style: the style that is one currency code
// alone, the most usual, read at once (true when s is one), and the style
// of any words.
bool read_currency_code(const char *s, std::size_t n, ChequeStyle &style);
ChequeRead read_style_words(const char *s, std::size_t n, ChequeStyle &style);

// The longest wording, without its NUL, and the longest custom name.
inline constexpr std::size_t cheque_longest = LXV_CHEQUE_SIZE - 1;
inline constexpr std::size_t cheque_name_max = LXV_CHEQUE_NAME_MAX;

// Composes the wording of amount in style into out (LXV_CHEQUE_SIZE bytes),
// with its NUL, and returns its length. Bytes of out after the NUL may be
// written too.
std::size_t write_cheque(const ChequeAmount &amount, const ChequeStyle &style, char *out);

} // namespace lxv

#endif
