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

// ---- Colours and keys ----------------------------------------------------

// The colour (0x00BBGGRR) of a colour name, 0 when none matches.
inline uint32_t word_color(std::string_view name) {
  std::string z(name);
  return static_cast<uint32_t>(WORDCOLOR(z.c_str()));
}

// The current colour of a display element (0 to 20), and a change of it;
// set_sys_color answers false, changing nothing, for another index.
inline uint32_t sys_color(int index) {
  return index < -32768 || index > 32767 ? 0 : lxv_get_sys_color(static_cast<int16_t>(index));
}
inline bool set_sys_color(int index, uint32_t color) {
  return index >= -32768 && index <= 32767 &&
         lxv_set_sys_color(static_cast<int16_t>(index), color) == LXV_OK;
}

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

namespace detail {
inline int16_t to_int16(long long n) {
  return static_cast<int16_t>(n < -32768 ? -32768 : n > 32767 ? 32767 : n);
}
} // namespace detail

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
