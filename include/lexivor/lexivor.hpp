// LEXIVOR for C++: the same functions as the C interface, taking
// std::string_view and answering std::string or small structs. A thin inline
// layer over lexivor.h: every answer is the export's answer for the same
// text, for texts of any length.
#ifndef LEXIVOR_LEXIVOR_HPP
#define LEXIVOR_LEXIVOR_HPP

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lexivor/lexivor.h"

namespace lexivor {

// The library's version, 150 for 1.50.
inline int version() { return GETLEXIVORVERSION(); }

namespace detail {
// A number as the 16-bit argument of an export: the nearest 16-bit value.
inline int16_t to_int16(long long n) {
  return static_cast<int16_t>(n < -32768 ? -32768 : n > 32767 ? 32767 : n);
}

// A number argument (a numeral's value, an ordinal's number, a token's
// number, a cipher key): std::out_of_range, naming the function and the
// number, outside LXV_NUMBER_MIN..LXV_NUMBER_MAX, as every face refuses it.
inline int16_t number_arg(long long n, const char *function) {
  if (n < LXV_NUMBER_MIN || n > LXV_NUMBER_MAX)
    throw std::out_of_range(std::string("lexivor::") + function + ": " + std::to_string(n) +
                            " is not a whole number from " + std::to_string(LXV_NUMBER_MIN) +
                            " to " + std::to_string(LXV_NUMBER_MAX));
  return static_cast<int16_t>(n);
}
} // namespace detail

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

// The four components of a DOS-style path and the LXV_PATH_HAS_ bits. The
// path ends at the end of the view or at its first NUL; leading spaces are
// skipped and only the next 80 characters count. Components are cut to 2,
// 65, 8 and 4 characters; the bits describe them before the cut.
struct PathParts {
  std::string drive, dir, file, ext;
  int flags = 0;
  bool has(int bit) const { return (flags & bit) != 0; }
};

inline PathParts split_path(std::string_view path) {
  lxv_path_parts parts;
  int flags = lxv_split_path(path.data(), path.size(), &parts);
  return {parts.drive, parts.dir, parts.file, parts.ext, flags};
}

// The answers of the five path exports: the component, or the export's
// message when the path has none. The path ends at the end of the view or at
// its first NUL.
namespace detail {
using path_query = void(LXV_CALL *)(const char *, char *);
inline std::string path_answer(path_query query, std::string_view path) {
  std::string z(path.substr(0, path.find('\0')));
  char answer[LXV_PATH_ANSWER_SIZE];
  query(z.c_str(), answer);
  return answer;
}
} // namespace detail

// The extension with its dot, or "Missing Extension".
inline std::string ext_from_path(std::string_view path) {
  return detail::path_answer(EXTFROMPATH, path);
}

// The drive letter and colon, or "Missing Drive".
inline std::string drive_from_path(std::string_view path) {
  return detail::path_answer(DRIVEFROMPATH, path);
}

// The directory with its separators, or "Missing Directory".
inline std::string dir_from_path(std::string_view path) {
  return detail::path_answer(DIRFROMPATH, path);
}

// The file name without its extension, or "Missing FileName".
inline std::string filename_only_from_path(std::string_view path) {
  return detail::path_answer(FILENAMEONLYFROMPATH, path);
}

// The file name followed by its extension (if any), or "Missing FileName"
// when there is no file name.
inline std::string full_filename_from_path(std::string_view path) {
  return detail::path_answer(FULLFILENAMEFROMPATH, path);
}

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
// beyond the count the last; the empty text when there is no token. GETTOKEN
// answers it. std::out_of_range for n outside LXV_NUMBER_MIN..LXV_NUMBER_MAX.
inline std::string token(std::string_view text, std::string_view delimiters, long n) {
  int16_t number = detail::number_arg(n, "token");
  std::string z(text), d(delimiters);
  char answer[LXV_GETTOKEN_SIZE];
  GETTOKEN(z.c_str(), d.c_str(), number, answer);
  return answer;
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
// text over 240 characters. std::out_of_range for a key outside
// LXV_NUMBER_MIN..LXV_NUMBER_MAX.
inline std::string encrypt(std::string_view text, int key) {
  int16_t k = detail::number_arg(key, "encrypt");
  std::string s(text);
  s.resize(lxv_encrypt(s.data(), s.size(), k));
  return s;
}

// The text deciphered with key: as encrypt(), lowering instead of raising.
inline std::string decrypt(std::string_view text, int key) {
  int16_t k = detail::number_arg(key, "decrypt");
  std::string s(text);
  s.resize(lxv_decrypt(s.data(), s.size(), k));
  return s;
}

// ---- Number wording ------------------------------------------------------

// The English ordinal suffix of number: "st", "nd", "rd" or "th" ("th" for
// last two digits 10 to 19). A negative number takes the suffix of its
// absolute value. std::out_of_range outside LXV_NUMBER_MIN..LXV_NUMBER_MAX.
inline std::string ordinal_suffix(int number) {
  return lxv_ordinal_suffix(detail::number_arg(number, "ordinal_suffix"));
}

// value in Roman numerals: repeated "M" for the thousands, the empty text
// for 0 and below. std::out_of_range outside LXV_NUMBER_MIN..LXV_NUMBER_MAX.
inline std::string roman(int value) {
  int16_t v = detail::number_arg(value, "roman");
  std::string numeral(lxv_roman(v, nullptr, 0), '\0');
  lxv_roman(v, numeral.data(), numeral.size() + 1);
  return numeral;
}

// The amount text in words as on a cheque, as GETWORDNUMBER writes it:
// "One Thousand Two Hundred Thirty-Four and 56/100", or "Amount Out Of Range".
inline std::string amount_in_words(std::string_view amount) {
  char wording[LXV_GETWORDNUMBER_SIZE];
  return std::string(wording, lxv_amount_in_words(amount.data(), amount.size(), wording));
}

// The amount in words, as for a text of the same value.
inline std::string amount_in_words(double amount) {
  char wording[LXV_GETWORDNUMBER_SIZE];
  return std::string(wording, lxv_amount_in_words_value(&amount, wording));
}

// Why cheque() could not word an amount: status() is LXV_E_SYNTAX (the
// amount does not read whole), LXV_E_RANGE (negative, or 10^18 or more) or
// LXV_E_STYLE (a style word not known or not well formed); offset() is the
// offset of the first byte of the amount not read, or of the style word, and
// 0 for LXV_E_RANGE; what() is the library's message ("Unreadable Amount At
// Offset 2", "Amount Out Of Range", "Unknown Style Word \"xyz\"").
class cheque_error : public std::invalid_argument {
public:
  cheque_error(int status, std::size_t offset, const char *message)
      : std::invalid_argument(message), status_(status), offset_(offset) {}
  int status() const noexcept { return status_; }
  std::size_t offset() const noexcept { return offset_; }

private:
  int status_;
  std::size_t offset_;
};

// The amount text in words as on a cheque, in a style (lxv_cheque_words
// tells the amounts and the style words): cheque("1234.56", "USD") is "One
// Thousand Two Hundred Thirty-Four Dollars and Fifty-Six Cents", and with no
// style the wording is amount_in_words()'s. Read exactly from the digits,
// the whole text as one amount; throws cheque_error otherwise.
inline std::string cheque(std::string_view amount, std::string_view style = {}) {
  char wording[LXV_CHEQUE_SIZE];
  std::size_t where = 0;
  const int32_t status = lxv_cheque_words(amount.data(), amount.size(), style.data(), style.size(),
                                          wording, sizeof wording, &where);
  if (status != LXV_OK)
    throw cheque_error(status, where, wording);
  return std::string(wording, where);
}

// ---- Colours and keys ----------------------------------------------------

// The colour (0x00BBGGRR) of a colour name, 0 when none matches.
inline uint32_t word_color(std::string_view name) {
  std::string z(name);
  return static_cast<uint32_t>(WORDCOLOR(z.c_str()));
}

// Whether name is one of WORDCOLOR's colour names, matched as it matches
// them.
inline bool is_color_name(std::string_view name) {
  std::string z(name);
  return lxv_color_index(z.c_str()) >= 0;
}

// The current colour of a display element (0 to 20), and a change of it;
// set_sys_color answers false, changing nothing, for another index, and
// always on Windows, where the colours are the system's and only read.
inline uint32_t sys_color(int index) {
  return index < -32768 || index > 32767 ? 0 : lxv_get_sys_color(static_cast<int16_t>(index));
}
inline bool set_sys_color(int index, uint32_t color) {
  return index >= -32768 && index <= 32767 &&
         lxv_set_sys_color(static_cast<int16_t>(index), color) == LXV_OK;
}

// Whether the named lock key is on ("ScrollLock", "NumLock", "CapsLock") or
// shift key is held down ("Rshift", "Lshift", "Control", "Alt"), in any
// case; any other name answers for "ScrollLock". Read at every call.
inline bool key_state(std::string_view name) {
  std::string z(name);
  return GETSTATEOFKEY(z.c_str()) != 0;
}

// Where the keyboard's state is read from.
enum class KeySource : int32_t {
  none = LXV_KEYS_NONE,         // nothing to read: every state is off
  x_server = LXV_KEYS_X_SERVER, // the X server that DISPLAY names
  console = LXV_KEYS_CONSOLE,   // a keyboard of the Linux console
  windows = LXV_KEYS_WINDOWS,   // Windows' own key state (the Windows DLL)
};

// Reads the keyboard afresh and tells which source answered.
inline KeySource key_source() { return static_cast<KeySource>(lxv_key_source()); }

// ---- Drawing -------------------------------------------------------------
// On POSIX systems lexivor/surface.hpp gives device contexts to draw into.

// How superprint draws a string: SUPERPRINT's keywords and values. Words
// that match nothing select SUPERPRINT's defaults (an unknown 3-D word is
// "sunken", an unknown style "plain", an unknown alignment "left").
struct TextStyle {
  std::string font = "Arial";
  std::string style = "plain";  // "bold", "italic", "bolditalic", "plain"
  std::string effect = "plain"; // 3-D: "sunken", "raised", "plain"
  std::string align = "left";   // "left", "center", "right" of the point
  int point_size = 12;
  uint32_t color = 0x000000;  // 0x00BBGGRR, as word_color gives it
  uint32_t shadow = 0x404040; // of the "sunken" and "raised" shadow copy
  int rotation = 0;           // whole degrees counter-clockwise, 0 to 359
};

// Draws text at (x, y) of dc with SUPERPRINT; dc is left as it was found.
// Numbers beyond 16 bits are taken as the nearest 16-bit value.
inline void superprint(lxv_hdc dc, int x, int y, std::string_view text,
                       const TextStyle &style = {}) {
  std::string z(text);
  SUPERPRINT(dc, detail::to_int16(x), detail::to_int16(y), z.c_str(), style.font.c_str(),
             style.style.c_str(), style.effect.c_str(), style.align.c_str(),
             detail::to_int16(style.point_size), style.color, style.shadow,
             detail::to_int16(style.rotation));
}

// Draws line at (x, y) of dc with JUSTIFYLINE, in dc's current font and
// colour, its blanks and tabs widened (or narrowed) so that it fills width.
// A line of any length is drawn whole.
inline void justify_line(lxv_hdc dc, int x, int y, int width, std::string_view line) {
  std::string z(line);
  JUSTIFYLINE(dc, detail::to_int16(x), detail::to_int16(y), detail::to_int16(width), z.c_str());
}

} // namespace lexivor

#endif
