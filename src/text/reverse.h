// Reversal of a caller's text, in place.
#ifndef LXV_TEXT_REVERSE_H
#define LXV_TEXT_REVERSE_H

#include <cstddef>

namespace lxv {

// Reverses the text of s (its bytes up to the first NUL or the n-th byte,
// whichever comes first; nothing after it is read or written) where it
// lies, carriage returns and line feeds included; any length. The NUL does
// not move. Returns the length of the text.
std::size_t reverse(char *s, std::size_t n);

} // namespace lxv

#endif
