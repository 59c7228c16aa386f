// LEXIVOR for C++: the same functions as the C interface, taking
// std::string_view and answering std::string or small structs. A thin inline
// layer over lexivor.h: every answer is the export's answer for the same
// text, for texts of any length.
#ifndef LEXIVOR_LEXIVOR_HPP
#define LEXIVOR_LEXIVOR_HPP

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lexivor/lexivor.h"

namespace lexivor {

// The library's version, 150 for 1.50.
inline int version() { return GETLEXIVORVERSION(); }

// ---- Counting ------------------------------------------------------------

// The number of words of the line: runs of bytes other than space and tab,
// up to the first NUL or carriage return. Not capped at 32,767 as the
// export's 16-bit answer is.
inline std::size_t count_words(std::string_view text) {
  return lxv_count_words(text.data(), text.size());
}

// The number of spaces and tabs of the line, up to the first NUL or carriage
// return. Not capped at 32,767.
inline std::size_t count_breaks(std::string_view text) {
  return lxv_count_breaks(text.data(), text.size());
}

// ---- Paths ---------------------------------------------------------------

// ---- Tokens, reversal, name case, cipher ---------------------------------

// ---- Number wording ------------------------------------------------------

// The English ordinal suffix of number: "st", "nd", "rd" or "th" ("th" for
// last two digits 10 to 19). A negative number takes the suffix of its
// absolute value.
inline std::string ordinal_suffix(int number) { return lxv_ordinal_suffix(number); }

// number in Roman numerals: repeated "M" for the thousands without bound,
// the empty text for 0 and below.
inline std::string roman(int value) {
  std::string numeral(lxv_roman(value, nullptr, 0), '\0');
  lxv_roman(value, numeral.data(), numeral.size() + 1);
  return numeral;
}

// The amount text in words as on a cheque, as GETWORDNUMBER writes it:
// "One Thousand Two Hundred Thirty-Four and 56/100", or "Amount Out Of Range".
inline std::string amount_in_words(std::string_view amount) {
  char wording[256];
  return std::string(wording, lxv_amount_in_words(amount.data(), amount.size(), wording));
}

// The amount in words, as for a text of the same value.
inline std::string amount_in_words(double amount) {
  char wording[256];
  return std::string(wording, lxv_amount_in_words_value(&amount, wording));
}

// ---- Colours and keys ----------------------------------------------------

// ---- Drawing -------------------------------------------------------------

} // namespace lexivor

#endif
