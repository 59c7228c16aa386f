// The classes of bytes the functions share.
#ifndef LXV_FRAME_CHARS_H
#define LXV_FRAME_CHARS_H

namespace lxv {

// A blank separates words: a space or a tab.
inline constexpr bool is_blank(unsigned char c) { return c == 0x20 || c == 0x09; }
inline constexpr bool is_blank(char c) { return is_blank(static_cast<unsigned char>(c)); }

} // namespace lxv

#endif
