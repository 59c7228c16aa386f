// The path splitter.
#include "path/fnsplit.h"

#include <algorithm>
#include <cstring>

namespace lxv {

namespace {

// After the drive, the backslash and the forward slash are equivalent.
inline bool is_separator(char c) { return c == '\\' || c == '/'; }

// Copies text[from, to), cut to limit characters, with a NUL into out,
// unless the caller does not want the component.
void take(char *out, const char *text, std::size_t from, std::size_t to, std::size_t limit) {
  if (out == nullptr)
    return;
  std::size_t n = std::min(to - from, limit);
  std::memcpy(out, text + from, n);
  out[n] = '\0';
}

// Whether the dot at w[at], the last character of the final component, ends
// a "." or ".." entry: what precedes the one or two dots is a separator, the
// drive colon, or nothing.
bool ends_dot_entry(const char *w, std::size_t at, bool has_drive_colon) {
  std::size_t before = at;
  if (before > 0 && w[before - 1] == '.')
    --before;
  if (before == 0)
    return true;
  std::size_t p = before - 1;
  return is_separator(w[p]) || (p == 1 && has_drive_colon);
}

} // namespace

int fnsplit(const char *path, std::size_t n, char *drive, char *dir, char *file, char *ext) {
  for (char *out : {drive, dir, file, ext})
    if (out != nullptr)
      *out = '\0';

  std::size_t skip = 0;
  while (skip < n && path[skip] == ' ')
    ++skip;
  const char *w = path + skip;
  std::size_t length = 0;
  while (length < path_work_length && length < n - skip && w[length] != '\0')
    ++length;

  // A colon counts as the drive's only in the second position.
  const bool has_drive_colon = length >= 2 && w[1] == ':';

  int bits = 0;
  bool directory_mode = false; // once the final component is done with
  bool have_ext = false;
  std::size_t end = length; // where the next component taken ends

  // What runs from start to the end mark: the file name while the final
  // component is still open, else the directory.
  auto finish = [&](std::size_t start) {
    if (!directory_mode) {
      take(file, w, start, end, file_length);
      if (end > start)
        bits |= PATH_HAS_FILENAME;
    } else {
      take(dir, w, start, end, dir_length);
      if (end > start)
        bits |= PATH_HAS_DIRECTORY;
    }
  };

  for (std::size_t i = length; i-- > 0;) {
    const char c = w[i];
    if (c == '*' || c == '?') {
      if (!directory_mode)
        bits |= PATH_HAS_WILDCARDS;
    } else if (c == '.') {
      if (directory_mode)
        continue;
      if (i + 1 == end && ends_dot_entry(w, i, has_drive_colon)) {
        directory_mode = true; // the dots belong to the directory
      } else if (!have_ext) {
        take(ext, w, i, end, ext_length);
        bits |= PATH_HAS_EXTENSION;
        have_ext = true;
        end = i;
      }
    } else if (is_separator(c)) {
      if (directory_mode)
        continue;
      finish(i + 1);
      end = i + 1; // the separator stays with the directory
      directory_mode = true;
    } else if (i == 1 && has_drive_colon) {
      finish(2);
      take(drive, w, 0, 2, drive_length);
      return bits | PATH_HAS_DRIVE; // the drive letter is not examined
    }
  }
  finish(0);
  return bits;
}

} // namespace lxv
