// The path splitter and the five path queries, on any bytes: each answer in
// a result buffer that ends at a guard page one byte past its longest
// length, the path in a buffer that ends at one too.
//
// Input: the path, all of it (the exports read it up to its first NUL).
#include "fuzz_input.h"
#include "guarded.h"
#include "lexivor/lexivor.hpp"

#include <string>

namespace {

using Query = void(LXV_CALL *)(const char *, char *);

struct QueryCheck {
  Query query;
  std::string (*cpp)(std::string_view);
  std::size_t longest;
  int bit;
  const char *message;
};

const QueryCheck queries[] = {
    {EXTFROMPATH, lexivor::ext_from_path, 17, LXV_PATH_HAS_EXTENSION, "Missing Extension"},
    {DRIVEFROMPATH, lexivor::drive_from_path, 13, LXV_PATH_HAS_DRIVE, "Missing Drive"},
    {DIRFROMPATH, lexivor::dir_from_path, 65, LXV_PATH_HAS_DIRECTORY, "Missing Directory"},
    {FILENAMEONLYFROMPATH, lexivor::filename_only_from_path, 16, LXV_PATH_HAS_FILENAME,
     "Missing FileName"},
    {FULLFILENAMEFROMPATH, lexivor::full_filename_from_path, 16, LXV_PATH_HAS_FILENAME,
     "Missing FileName"},
};

// The working text: the path without its leading spaces, its first 80
// characters.
std::string_view working_text(std::string_view path) {
  std::size_t skip = path.find_first_not_of(' ');
  path.remove_prefix(skip == std::string_view::npos ? path.size() : skip);
  return path.substr(0, 80);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  static lxv::guarded::Region input(1 << 16), result(1 << 12), exact(1 << 16);
  std::string_view path = lxv::fuzz::Input(data, size).text();

  // The split with an explicit length reads no byte past it, and answers
  // as the split of the path up to its first NUL.
  char *bytes = exact.place(size);
  if (size > 0)
    std::memcpy(bytes, data, size);
  lxv_path_parts parts;
  int16_t flags = lxv_split_path(bytes, size, &parts);
  LXV_CHECK(std::memcmp(bytes, data, size) == 0);
  LXV_CHECK(lxv_split_path(bytes, size, nullptr) == flags);
  const lexivor::PathParts cpp = lexivor::split_path(std::string_view(bytes, size));
  LXV_CHECK(cpp.flags == flags && cpp.drive == parts.drive && cpp.dir == parts.dir &&
            cpp.file == parts.file && cpp.ext == parts.ext);

  // The components are NUL-terminated within their sizes, present exactly
  // when their bits say, and tile the working text when nothing was cut.
  const std::string_view drive(parts.drive, lxv::guarded::result_length(parts.drive, 2));
  const std::string_view dir(parts.dir, lxv::guarded::result_length(parts.dir, 65));
  const std::string_view file(parts.file, lxv::guarded::result_length(parts.file, 8));
  const std::string_view ext(parts.ext, lxv::guarded::result_length(parts.ext, 4));
  LXV_CHECK(drive.empty() == !(flags & LXV_PATH_HAS_DRIVE));
  LXV_CHECK(dir.empty() == !(flags & LXV_PATH_HAS_DIRECTORY));
  LXV_CHECK(file.empty() == !(flags & LXV_PATH_HAS_FILENAME));
  LXV_CHECK(ext.empty() == !(flags & LXV_PATH_HAS_EXTENSION));
  const std::string_view work = working_text(path);
  const std::string joined = std::string(drive) + std::string(dir) + std::string(file) +
                             std::string(ext);
  const bool cut = dir.size() == 65 || file.size() == 8 || ext.size() == 4;
  if (!cut)
    LXV_CHECK(joined == work);
  else
    LXV_CHECK(joined.size() <= work.size());

  // Each query answers its component or its message, in a buffer that ends
  // one byte past its longest answer's NUL; the path is left as it was.
  const char *text = input.place_text(path);
  for (const QueryCheck &q : queries) {
    char *out = result.place_result(q.longest);
    q.query(text, out);
    std::string_view answer(out, lxv::guarded::result_length(out, q.longest));
    LXV_CHECK(result.front_intact());
    LXV_CHECK(std::string_view(text) == path && input.front_intact());
    if (!(flags & q.bit))
      LXV_CHECK(answer == q.message);
    else if (q.query == FULLFILENAMEFROMPATH)
      LXV_CHECK(answer == std::string(file) + std::string(ext));
    else if (q.query == FILENAMEONLYFROMPATH)
      LXV_CHECK(answer == file);
    else if (q.query == EXTFROMPATH)
      LXV_CHECK(answer == ext);
    else if (q.query == DRIVEFROMPATH)
      LXV_CHECK(answer == drive);
    else
      LXV_CHECK(answer == dir);
    LXV_CHECK(q.cpp(path) == answer);
    LXV_CHECK(q.cpp(std::string_view(bytes, size)) == answer);
  }
  return 0;
}
