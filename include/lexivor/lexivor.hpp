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
// message when the path has none. The path ends at the end of the view or at
// its first NUL.
namespace detail {
using path_query = void(LXV_CALL *)(const char *, char *);
inline std::string path_answer(path_query query, std::string_view path) {
  std::string z(path.substr(0, path.find('\0')));
  char answer[66]; // the longest answer, a directory, and its NUL
  query(z.c_str(), answer);
  return answer;
}
} // namespace detail

// The extension with its dot, or "Missing Extension".
inline std::string ext_from_path(std::string_view path) {
  return detail::path_answer(EXTFROMPATH, path);
}

// The drive letter and colon, or "Missing Drive".
inline std::string drive_from_path(std::string_view path) {
  return detail::path_answer(DRIVEFROMPATH, path);
}

// The directory with its separators, or "Missing Directory".
inline std::string dir_from_path(std::string_view path) {
  return detail::path_answer(DIRFROMPATH, path);
}

// The file name without its extension, or "Missing FileName".
inline std::string filename_only_from_path(std::string_view path) {
  return detail::path_answer(FILENAMEONLYFROMPATH, path);
}

// The file name followed by its extension (if any), or "Missing FileName"
// when there is no file name.
inline std::string full_filename_from_path(std::string_view path) {
  return detail::path_answer(FULLFILENAMEFROMPATH, path);
}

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

} // namespace lexivor

#endif
