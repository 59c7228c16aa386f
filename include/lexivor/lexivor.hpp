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

// Whether the named lock key is on ("ScrollLock", "NumLock", "CapsLock") or
// shift key is held down ("Rshift", "Lshift", "Control", "Alt"), in any
// case; any other name answers for "ScrollLock". Read at every call.
inline bool key_state(std::string_view name) {
  std::string z(name);
  return GETSTATEOFKEY(z.c_str()) != 0;
}

// Where the keyboard's state is read from.
enum class KeySource : int32_t {
  none = LXV_KEYS_NONE,           // nothing to read: every state is off
  x_server = LXV_KEYS_X_SERVER,   // the X server that DISPLAY names
  console = LXV_KEYS_CONSOLE,     // a keyboard of the Linux console
};

// Reads the keyboard afresh and tells which source answered.
inline KeySource key_source() { return static_cast<KeySource>(lxv_key_source()); }

// ---- Drawing -------------------------------------------------------------

} // namespace lexivor

#endif
