// Reversal and name case of a caller's text, in place.
#ifndef LXV_TEXT_REVERSE_H
#define LXV_TEXT_REVERSE_H

#include <cstddef>

namespace lxv {

// The text of s is its bytes up to the first NUL or the n-th byte, whichever
// comes first; nothing after it is read or written. Both routines return the
// length of the text they leave.

// Reverses the text where it lies, carriage returns and line feeds included;
// any length. The NUL does not move.
std::size_t reverse(char *s, std::size_t n);

// Capitalises the first letter of every word: the first character, and every
// character right after a space or tab, when it is one of "a" to "z". The
// scan stops at the first carriage return; nothing else changes. A text over
// 240 characters is replaced by "String Too Long".
std::size_t to_name(char *s, std::size_t n);

} // namespace lxv

#endif
