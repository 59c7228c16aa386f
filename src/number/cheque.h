// A money amount in words for cheques and invoices, read exactly from its
// decimal digits and worded in a style the caller names: the strict reader
// of the amount (cheque_read.cpp), the style words (cheque_style.cpp) and
// the composition (cheque_words.cpp). The usual forms of both, an amount
// of digits and cents and a currency code alone, are read here, inline in
// the export.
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
// text ends at n or at its first NUL; no byte past either is read.
[[gnu::always_inline]] inline bool read_plain(const unsigned char *p, std::size_t n,
                                              ChequeAmount &amount) {
  // The byte at i, or NUL at the end of the text.
  auto at = [p, n](std::size_t i) -> unsigned char { return i < n ? p[i] : 0; };
  // The whole part: at most 19 digits are taken, one test a digit besides
  // the count; a 19th is left to the full reading.
  const unsigned char *const stop = p + (n < 19 ? n : 19);
  const unsigned char *q = p;
  uint64_t whole = 0;
  for (; q != stop; ++q) {
    const uint64_t digit = uint64_t{*q} - '0';
    if (digit > 9)
      break;
    whole = whole * 10 + digit;
  }
  std::size_t i = static_cast<std::size_t>(q - p);
  if (i - 1 >= 18)
    return false;
  // The cents: the first two digits after the point (a digit alone is
  // tenths), and a third of 5 or more rounds them up; the digits after the
  // third only have to be digits.
  auto digit_at = [&at](std::size_t j) { return uint64_t{at(j)} - '0'; };
  int cents = 0;
  if (at(i) == '.') {
    const uint64_t tenths = digit_at(++i);
    if (tenths > 9)
      return false;
    cents = static_cast<int>(tenths) * 10;
    if (const uint64_t hundredths = digit_at(++i); hundredths <= 9) {
      cents += static_cast<int>(hundredths);
      if (const uint64_t third = digit_at(++i); third <= 9) {
        cents += third >= 5;
        while (digit_at(++i) <= 9)
          continue;
      }
    }
  }
  if (at(i) != 0)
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

// The bytes of a word of at most 8, each with the bit of case set, as one
// number: two words of letters are the same word in any case exactly when
// their numbers are equal (a byte of 0 never ends up 0, so the length
// counts too).
constexpr uint64_t folded_word(std::string_view word) {
  uint64_t v = 0;
  for (std::size_t i = 0; i < word.size(); ++i)
    v |= static_cast<uint64_t>(static_cast<unsigned char>(word[i]) | 0x20) << (8 * i);
  return v;
}

// The names of a currency and the ways it is written.
struct Currency {
  std::string_view major_one, major_many, minor_one, minor_many;
  bool british_and, indian;
};

namespace currencies {

// The names, each in cheque_name_room bytes of its own, so that a wording
// may copy a fixed number of bytes of any of them.
struct Name {
  char text[cheque_name_room];
  std::size_t size;
  constexpr std::string_view view() const { return {text, size}; }
};

inline constexpr Name names[] = {{"Dollar", 6}, {"Dollars", 7}, {"Cent", 4},  {"Cents", 5},
                                 {"Euro", 4},   {"Euros", 5},   {"Pound", 5}, {"Pounds", 6},
                                 {"Penny", 5},  {"Pence", 5},   {"Rupee", 5}, {"Rupees", 6},
                                 {"Paisa", 5},  {"Paise", 5}};

inline constexpr Currency dollars = {names[0].view(), names[1].view(), names[2].view(),
                                     names[3].view(), false,           false};
inline constexpr Currency euros = {names[4].view(), names[5].view(), names[2].view(),
                                   names[3].view(), false,           false};
inline constexpr Currency pounds = {
    names[6].view(), names[7].view(), names[8].view(), names[9].view(), true, false};
inline constexpr Currency rupees = {
    names[10].view(), names[11].view(), names[12].view(), names[13].view(), false, true};

} // namespace currencies

// Sets the names and the ways of writing of currency in style.
inline void set_currency(ChequeStyle &style, const Currency &currency) {
  style.major_one = currency.major_one;
  style.major_many = currency.major_many;
  style.minor_one = currency.minor_one;
  style.minor_many = currency.minor_many;
  style.british_and = currency.british_and;
  style.indian = currency.indian;
  style.padded_names = true;
}

// The currency that s (its first n bytes, or up to its first NUL) names
// when it is one currency code alone, the most usual style, or null.
// Inline, so that the export knows the currency it reads.
[[gnu::always_inline]] inline const Currency *currency_of_code(const char *s, std::size_t n) {
  if (n < 3 || s[0] == '\0' || s[1] == '\0' || s[2] == '\0' || (n > 3 && s[3] != '\0'))
    return nullptr;
  switch (folded_word({s, 3})) {
  case folded_word("usd"):
    return &currencies::dollars;
  case folded_word("eur"):
    return &currencies::euros;
  case folded_word("gbp"):
    return &currencies::pounds;
  case folded_word("inr"):
    return &currencies::rupees;
  default:
    return nullptr;
  }
}

// The style that is one currency code alone, read at once: true with style
// set when s is one.
inline bool read_currency_code(const char *s, std::size_t n, ChequeStyle &style) {
  const Currency *currency = currency_of_code(s, n);
  if (currency == nullptr)
    return false;
  set_currency(style, *currency);
  return true;
}

// Reads the style words of s (its first n bytes, or up to its first NUL),
// separated by blanks, into style; the names it sets point into s.
ChequeRead read_cheque_style(const char *s, std::size_t n, ChequeStyle &style);

// The style words of read_cheque_style that are not one currency code alone.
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
