// The path splitter: a DOS-style path cut into drive, directory, file name
// and extension.
#ifndef LXV_PATH_FNSPLIT_H
#define LXV_PATH_FNSPLIT_H

#include <cstddef>

#include "frame/abi.h"

namespace lxv {

// Presence bits: what the splitter found.
inline constexpr int PATH_HAS_WILDCARDS = 0x01; // "*" or "?" in the file name or extension
inline constexpr int PATH_HAS_EXTENSION = 0x02; // an extension, even a lone dot
inline constexpr int PATH_HAS_FILENAME = 0x04;  // a file name that is not empty
inline constexpr int PATH_HAS_DIRECTORY = 0x08; // a directory that is not empty
inline constexpr int PATH_HAS_DRIVE = 0x10;     // a drive colon in the second position

// Only the first 80 characters after the leading spaces are ever examined.
inline constexpr std::size_t path_work_length = 80;

// The longest text of each component; its buffer needs one byte more.
inline constexpr std::size_t drive_length = 2;
inline constexpr std::size_t dir_length = 65;
inline constexpr std::size_t file_length = 8;
inline constexpr std::size_t ext_length = 4;

// Splits the path, which ends at its first NUL or after n bytes, whichever
// is first. The working text is the path without its leading spaces (code
// 32 only), cut to its first 80 characters; nothing after it is read.
//
// Each of drive, dir, file and ext that is not null receives its component,
// NUL-terminated and cut to its longest length (2, 65, 8, 4), or the empty
// text when the component is absent. A null pointer is neither cleared nor
// written, and changes nothing else. Returns the presence bits, which
// describe the components before they were cut. Keeps no state.
int fnsplit(const char *path, std::size_t n, char *drive, char *dir, char *file, char *ext);

// The same, for a NUL-terminated path.
inline int fnsplit(const char *path, char *drive, char *dir, char *file, char *ext) {
  return fnsplit(path, to_nul, drive, dir, file, ext);
}

} // namespace lxv

#endif
