// Paths split into drive, directory, file name and extension, the answers
// of the five path queries, and what each query answers. Plain data, shared
// by every test program that runs them (through the static library, the
// shared library or the Windows DLL) and by the fuzzers and their seeds.
#ifndef LXV_TESTS_CASES_PATH_CASES_H
#define LXV_TESTS_CASES_PATH_CASES_H

#include <cstddef>
#include <string>
#include <string_view>

#include "lexivor/lexivor.h"

namespace lxv::cases {

// Presence bits: 0x01 wildcards, 0x02 extension, 0x04 file name,
// 0x08 directory, 0x10 drive.
struct SplitCase {
  const char *path;
  const char *drive, *dir, *file, *ext;
  int bits;
};

// The answers of EXTFROMPATH, DRIVEFROMPATH, DIRFROMPATH,
// FILENAMEONLYFROMPATH and FULLFILENAMEFROMPATH.
struct QueryCase {
  const char *path;
  const char *ext, *drive, *dir, *file, *fullname;
};

// The five path queries, in the order of QueryCase's answers. Each program
// binds the exports its own way (linked, from the shared library, from the
// DLL) by expanding the list with its own X:
//   X(export, C++ function, answer size, bit tested, message, answer)
// where answer names both the QueryCase column and the PathAnswer.
#define LXV_PATH_QUERIES(X)                                                                        \
  X(EXTFROMPATH, ext_from_path, LXV_EXTFROMPATH_SIZE, LXV_PATH_HAS_EXTENSION, "Missing Extension", \
    ext)                                                                                           \
  X(DRIVEFROMPATH, drive_from_path, LXV_DRIVEFROMPATH_SIZE, LXV_PATH_HAS_DRIVE, "Missing Drive",   \
    drive)                                                                                         \
  X(DIRFROMPATH, dir_from_path, LXV_DIRFROMPATH_SIZE, LXV_PATH_HAS_DIRECTORY, "Missing Directory", \
    dir)                                                                                           \
  X(FILENAMEONLYFROMPATH, filename_only_from_path, LXV_FILENAMEONLYFROMPATH_SIZE,                  \
    LXV_PATH_HAS_FILENAME, "Missing FileName", file)                                               \
  X(FULLFILENAMEFROMPATH, full_filename_from_path, LXV_FULLFILENAMEFROMPATH_SIZE,                  \
    LXV_PATH_HAS_FILENAME, "Missing FileName", fullname)

// The component a query answers when its bit is set; fullname is the file
// name followed by the extension.
enum class PathAnswer { ext, drive, dir, file, fullname };

// One query: its export's name, the bytes its longest answer and the NUL
// take, the bit it tests, its message, and its column of query_cases.
struct PathQueryRule {
  const char *name;
  std::size_t size;
  int bit;
  const char *message;
  PathAnswer answer;
  const char *QueryCase::*column;
};

#define LXV_PATH_QUERY_RULE(name, cpp, size, bit, message, answer)                                 \
  {#name, size, bit, message, PathAnswer::answer, &QueryCase::answer},
inline constexpr PathQueryRule path_query_rules[] = {LXV_PATH_QUERIES(LXV_PATH_QUERY_RULE)};
#undef LXV_PATH_QUERY_RULE

// What query q answers for a path split into p (any struct with drive, dir,
// file and ext) with the presence bits `bits`: its component when its bit
// is set, else its message.
template <class Parts>
std::string path_answer_for(const PathQueryRule &q, const Parts &p, int bits) {
  if ((bits & q.bit) == 0)
    return q.message;
  switch (q.answer) {
  case PathAnswer::ext:
    return std::string(p.ext);
  case PathAnswer::drive:
    return std::string(p.drive);
  case PathAnswer::dir:
    return std::string(p.dir);
  case PathAnswer::file:
    return std::string(p.file);
  case PathAnswer::fullname:
    return std::string(p.file) + std::string(p.ext);
  }
  return {};
}

// The splitter's working text: the path without its leading spaces, cut to
// its first LXV_PATH_TEXT_MAX characters.
inline std::string_view working_text(std::string_view path) {
  std::size_t skip = path.find_first_not_of(' ');
  path.remove_prefix(skip == std::string_view::npos ? path.size() : skip);
  return path.substr(0, LXV_PATH_TEXT_MAX);
}

// The last two rows of split_cases and the last row of query_cases are
// longer than the 80 characters that count: "C:\", 70 or 100 letters D,
// then "\NAME.EXT".
inline constexpr SplitCase split_cases[] = {
    {"", "", "", "", "", 0x00},
    {"   ", "", "", "", "", 0x00},
    {"C:\\DIR\\NAME.EXT", "C:", "\\DIR\\", "NAME", ".EXT", 0x1E},
    {"  C:\\A\\B.C", "C:", "\\A\\", "B", ".C", 0x1E},
    {"C:\\A\\B.C  ", "C:", "\\A\\", "B", ".C  ", 0x1E},
    {"C:/dir/file.c", "C:", "/dir/", "file", ".c", 0x1E},
    {"C:NAME.EXT", "C:", "", "NAME", ".EXT", 0x16},
    {"C:", "C:", "", "", "", 0x10},
    {"C:\\", "C:", "\\", "", "", 0x18},
    {"C:.", "C:", ".", "", "", 0x18},
    {"C:\\..", "C:", "\\..", "", "", 0x18},
    {"\\", "", "\\", "", "", 0x08},
    {"dir\\", "", "dir\\", "", "", 0x08},
    {"x.y\\", "", "x.y\\", "", "", 0x08},
    {".", "", ".", "", "", 0x08},
    {"..", "", "..", "", "", 0x08},
    {"...", "", "..", "", ".", 0x0A},
    {"a\\..", "", "a\\..", "", "", 0x08},
    {"..\\x", "", "..\\", "x", "", 0x0C},
    {"name.", "", "", "name", ".", 0x06},
    {".ext", "", "", "", ".ext", 0x02},
    {"..ext", "", ".", "", ".ext", 0x0A},
    {".a.b", "", "", ".a", ".b", 0x06},
    {"x..", "", "", "x.", ".", 0x06},
    {"dir\\.ext", "", "dir\\", "", ".ext", 0x0A},
    {"a.b.c", "", "", "a.b", ".c", 0x06},
    {"a..b", "", "", "a.", ".b", 0x06},
    {"verylongname.txt", "", "", "verylong", ".txt", 0x06},
    {"name.longext", "", "", "name", ".lon", 0x06},
    {"*.*", "", "", "*", ".*", 0x07},
    {"d?r\\k*m.e?t", "", "d?r\\", "k*m", ".e?t", 0x0F},
    {"dir*\\name", "", "dir*\\", "name", "", 0x0C},
    {"AB:C", "", "", "AB:C", "", 0x04},
    {":x", "", "", ":x", "", 0x04},
    {":.", "", "", ":", ".", 0x06},
    {"a:b:c", "a:", "", "b:c", "", 0x14},
    {"\\\\server\\share\\f.txt", "", "\\\\server\\share\\", "f", ".txt", 0x0E},
    // A tab is not skipped; every byte is a character; blanks stay.
    {"\tC:\\X", "", "\tC:\\", "X", "", 0x0C},
    {"\xE9t\xE9.\xFF\x01", "", "", "\xE9t\xE9", ".\xFF\x01", 0x06},
    {"C:\\a b\\c d.e f", "C:", "\\a b\\", "c d", ".e f", 0x1E},
    {"C:\\DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD"
     "DDDDDDDDDDDDDDDDDDDDDDDDD\\NAME.EXT",
     "C:",
     "\\DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD"
     "DDDDDDDDDDDDDDDDD",
     "NAME", ".E", 0x1E},
    {"C:\\DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD"
     "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD"
     "DDDDDDD\\NAME.EXT",
     "C:", "\\", "DDDDDDDD", "", 0x1C},
};

inline constexpr QueryCase query_cases[] = {
    {"C:\\DIR\\NAME.EXT", ".EXT", "C:", "\\DIR\\", "NAME", "NAME.EXT"},
    {"  D:\\X\\Y.Z", ".Z", "D:", "\\X\\", "Y", "Y.Z"},
    {"dir/sub/file.txt", ".txt", "Missing Drive", "dir/sub/", "file", "file.txt"},
    {"C:", "Missing Extension", "C:", "Missing Directory", "Missing FileName", "Missing FileName"},
    {"C:\\", "Missing Extension", "C:", "\\", "Missing FileName", "Missing FileName"},
    {"C:NAME", "Missing Extension", "C:", "Missing Directory", "NAME", "NAME"},
    {"README", "Missing Extension", "Missing Drive", "Missing Directory", "README", "README"},
    {"name.", ".", "Missing Drive", "Missing Directory", "name", "name."},
    {".ext", ".ext", "Missing Drive", "Missing Directory", "Missing FileName", "Missing FileName"},
    {"a.b.c", ".c", "Missing Drive", "Missing Directory", "a.b", "a.b.c"},
    {"dir\\", "Missing Extension", "Missing Drive", "dir\\", "Missing FileName",
     "Missing FileName"},
    {"..", "Missing Extension", "Missing Drive", "..", "Missing FileName", "Missing FileName"},
    {"C:\\DIR\\*.*", ".*", "C:", "\\DIR\\", "*", "*.*"},
    {"verylongname.text", ".tex", "Missing Drive", "Missing Directory", "verylong", "verylong.tex"},
    {"", "Missing Extension", "Missing Drive", "Missing Directory", "Missing FileName",
     "Missing FileName"},
    {"C:\\DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD"
     "DDDDDDDDDDDDDDDDDDDDDDDDD\\NAME.EXT",
     ".E", "C:", "\\DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD", "NAME",
     "NAME.E"},
};

// Calls made one after the other: no answer holds anything of the call
// before it.
struct QuerySequence {
  const char *first, *first_answer, *second, *second_answer;
};

inline constexpr QuerySequence filename_only_sequence = {"C:\\LONGNAME.TXT", "LONGNAME", "C:\\A",
                                                         "A"};
inline constexpr QuerySequence ext_sequence = {"A.TXT", ".TXT", "A.C", ".C"};

} // namespace lxv::cases

#endif
