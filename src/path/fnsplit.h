// The path splitter: a DOS-style path cut into drive, directory, file name
// and extension.
#ifndef LXV_PATH_FNSPLIT_H
#define LXV_PATH_FNSPLIT_H

#include <cstddef>

#include "frame/abi.h"
#include "lexivor/lexivor.h"

namespace lxv {

// Presence bits: what the splitter found. They are the public LXV_PATH_HAS_
// bits under the splitter's own names (lexivor.h says what each means).
inline constexpr int PATH_HAS_WILDCARDS = LXV_PATH_HAS_WILDCARDS;
inline constexpr int PATH_HAS_EXTENSION = LXV_PATH_HAS_EXTENSION;
inline constexpr int PATH_HAS_FILENAME = LXV_PATH_HAS_FILENAME;
inline constexpr int PATH_HAS_DIRECTORY = LXV_PATH_HAS_DIRECTORY;
inline constexpr int PATH_HAS_DRIVE = LXV_PATH_HAS_DRIVE;

// Only the first 80 characters after the leading spaces are ever examined.
inline constexpr std::size_t path_work_length = LXV_PATH_TEXT_MAX;

// The longest text of each component: its field of lxv_path_parts less the
// NUL.
inline constexpr std::size_t drive_length = LXV_PATH_DRIVE_SIZE - 1;
inline constexpr std::size_t dir_length = LXV_PATH_DIR_SIZE - 1;
inline constexpr std::size_t file_length = LXV_PATH_FILE_SIZE - 1;
inline constexpr std::size_t ext_length = LXV_PATH_EXT_SIZE - 1;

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
