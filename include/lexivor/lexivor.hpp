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
// message when the path has none.

// The extension with its dot, or "Missing Extension".
inline std::string ext_from_path(std::string_view path) {
  auto p = split_path(path);
  return p.has(LXV_PATH_HAS_EXTENSION) ? p.ext : "Missing Extension";
}

// The drive letter and colon, or "Missing Drive".
inline std::string drive_from_path(std::string_view path) {
  auto p = split_path(path);
  return p.has(LXV_PATH_HAS_DRIVE) ? p.drive : "Missing Drive";
}

// The directory with its separators, or "Missing Directory".
inline std::string dir_from_path(std::string_view path) {
  auto p = split_path(path);
  return p.has(LXV_PATH_HAS_DIRECTORY) ? p.dir : "Missing Directory";
}

// The file name without its extension, or "Missing FileName".
inline std::string filename_only_from_path(std::string_view path) {
  auto p = split_path(path);
  return p.has(LXV_PATH_HAS_FILENAME) ? p.file : "Missing FileName";
}

// The file name followed by its extension (if any), or "Missing FileName"
// when there is no file name.
inline std::string full_filename_from_path(std::string_view path) {
  auto p = split_path(path);
  return p.has(LXV_PATH_HAS_FILENAME) ? p.file + p.ext : "Missing FileName";
}

// ---- Tokens, reversal, name case, cipher ---------------------------------

// ---- Number wording ------------------------------------------------------

// ---- Colours and keys ----------------------------------------------------

// ---- Drawing -------------------------------------------------------------

} // namespace lexivor

#endif
