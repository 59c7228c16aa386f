// The shift cipher: a text reversed and two byte ranges shifted by a key.
#ifndef LXV_TEXT_CIPHER_H
#define LXV_TEXT_CIPHER_H

#include <cstddef>
#include <cstdint>

namespace lxv {

// The text of s is its bytes up to the first NUL or the n-th byte, whichever
// comes first. A text over 240 characters is replaced by "String Too Long".
// Otherwise the text is reversed and then walked from its first byte up to
// a carriage return: bytes 0x20..0x79 and 0x80..0xFF are raised (encrypt) or
// lowered (decrypt) by KeyCode, clamped to 1..64, modulo 256; other bytes
// stay. Each byte is judged by its value before the shift. The result ends
// at its first NUL, which the shift may have made, and is written over the
// text; its length is returned. The key is only an argument.
std::size_t encrypt(char *s, std::size_t n, int32_t KeyCode);
std::size_t decrypt(char *s, std::size_t n, int32_t KeyCode);

} // namespace lxv

#endif
