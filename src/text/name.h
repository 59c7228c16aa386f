// Name case of a caller's text, in place.
#ifndef LXV_TEXT_NAME_H
#define LXV_TEXT_NAME_H

#include <cstddef>

namespace lxv {

// Capitalises the first letter of every word of the text of s (its bytes up
// to the first NUL or the n-th byte, whichever comes first; nothing after it
// is read or written): the first character, and every character right
// after a space or tab, when it is one of "a" to "z". The scan stops at the
// first carriage return; nothing else changes. A text over 240 characters
// is replaced by "String Too Long". Returns the length of the text it
// leaves.
std::size_t to_name(char *s, std::size_t n);

} // namespace lxv

#endif
