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
#include <vector>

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

// The texts below end at their first NUL, as the exports read them, and the
// answers are the texts the exports leave.

// The number of tokens of text between the bytes of delimiters: runs of
// delimiters separate like one, and a token is never empty. 0 for a text
// over 1023 characters, an empty text or no delimiters.
inline std::size_t token_count(std::string_view text, std::string_view delimiters) {
  return lxv_tokens(text.data(), text.size(), delimiters.data(), delimiters.size(), nullptr, 0);
}

// Every token of text, in order, found in one pass: the tokens that token()
// answers for 1 to token_count().
inline std::vector<std::string> tokens(std::string_view text, std::string_view delimiters) {
  lxv_token_span spans[LXV_MAX_TOKENS];
  std::size_t n = lxv_tokens(text.data(), text.size(), delimiters.data(), delimiters.size(), spans,
                             LXV_MAX_TOKENS);
  std::vector<std::string> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    out.emplace_back(text.substr(spans[i].offset, spans[i].length));
  return out;
}

// Token number n of text, counted from 1: 0 or less gives the first token,
// beyond the count the last; the empty text when there is no token.
inline std::string token(std::string_view text, std::string_view delimiters, long n) {
  lxv_token_span spans[LXV_MAX_TOKENS];
  std::size_t count = lxv_tokens(text.data(), text.size(), delimiters.data(), delimiters.size(),
                                 spans, LXV_MAX_TOKENS);
  if (count == 0)
    return {};
  std::size_t k = n <= 1 ? 1 : static_cast<std::size_t>(n);
  if (k > count)
    k = count;
  return std::string(text.substr(spans[k - 1].offset, spans[k - 1].length));
}

// The text with its bytes in reverse order (a CR LF pair becomes LF CR).
inline std::string reversed(std::string_view text) {
  std::string s(text);
  s.resize(lxv_reverse(s.data(), s.size()));
  return s;
}

// The text with the first letter ("a" to "z") of every word made a capital;
// words start at the beginning and after a space or tab, and nothing after
// the first carriage return changes. "String Too Long" for a text over 240
// characters.
inline std::string to_name(std::string_view text) {
  std::string s(text);
  s.resize(lxv_to_name(s.data(), s.size()));
  return s;
}

// The text enciphered with key (clamped to 1..64): reversed, and the bytes
// 0x20..0x79 and 0x80..0xFF up to the first carriage return raised by the
// key modulo 256; cut short where that makes a NUL. "String Too Long" for a
// text over 240 characters.
inline std::string encrypt(std::string_view text, int key) {
  std::string s(text);
  s.resize(lxv_encrypt(s.data(), s.size(), key));
  return s;
}

// The text deciphered with key: as encrypt(), lowering instead of raising.
inline std::string decrypt(std::string_view text, int key) {
  std::string s(text);
  s.resize(lxv_decrypt(s.data(), s.size(), key));
  return s;
}

// ---- Number wording ------------------------------------------------------

// ---- Colours and keys ----------------------------------------------------

// ---- Drawing -------------------------------------------------------------

} // namespace lexivor

#endif
