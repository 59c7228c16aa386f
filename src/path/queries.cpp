// The path queries and the path exports.
#include "path/queries.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "frame/abi.h"
#include "lexivor/lexivor.h"
#include "path/fnsplit.h"

namespace lxv {

namespace {

// The component buffers of one query live in the call frame, as large as
// the fields of lxv_path_parts: the path is split where it lies instead of
// being copied into a fixed work buffer first, so a path of any length is
// answered by the splitter's rule and nothing can overrun.
struct Query {
  int bit;
  const char *ErrorMsg;
  std::size_t longest_component; // the component's longest text
  std::size_t answer_size;       // the public size of the query's answer
};

// In the order of PathQuery.
constexpr Query queries[] = {
    {PATH_HAS_EXTENSION, "Missing Extension", ext_length, LXV_EXTFROMPATH_SIZE},
    {PATH_HAS_DRIVE, "Missing Drive", drive_length, LXV_DRIVEFROMPATH_SIZE},
    {PATH_HAS_DIRECTORY, "Missing Directory", dir_length, LXV_DIRFROMPATH_SIZE},
    {PATH_HAS_FILENAME, "Missing FileName", file_length, LXV_FILENAMEONLYFROMPATH_SIZE},
    {PATH_HAS_FILENAME, "Missing FileName", file_length + ext_length,
     LXV_FULLFILENAMEFROMPATH_SIZE},
};

// Each public answer size is the longer of the component and the message,
// and its NUL; LXV_PATH_ANSWER_SIZE is the largest of them.
constexpr bool answer_sizes_match() {
  std::size_t largest = 0;
  for (const Query &q : queries) {
    std::size_t longest = std::max(q.longest_component, std::char_traits<char>::length(q.ErrorMsg));
    if (q.answer_size != longest + 1)
      return false;
    largest = std::max(largest, q.answer_size);
  }
  return largest == LXV_PATH_ANSWER_SIZE;
}
static_assert(answer_sizes_match());

} // namespace

void path_query(PathQuery which, const char *path, std::size_t n, char *out) {
  // A null answer buffer is not written, as the platform's own copy treats it.
  if (out == nullptr)
    return;
  lxv_path_parts parts;
  char *const drive = parts.drive, *const dir = parts.dir, *const file = parts.file,
              *const ext = parts.ext;
  const int flags = fnsplit(path, n, drive, dir, file, ext);
  const Query &q = queries[static_cast<int>(which)];
  if ((flags & q.bit) == 0) {
    std::strcpy(out, q.ErrorMsg);
    return;
  }
  // The full name appends the extension buffer as the split left it (empty,
  // a lone dot, or the dot and up to three characters) without testing it.
  char FinalString[file_length + ext_length + 1];
  std::strcpy(FinalString, file);
  std::strcat(FinalString, ext);
  const char *answers[] = {ext, drive, dir, file, FinalString};
  std::strcpy(out, answers[static_cast<int>(which)]);
}

} // namespace lxv

extern "C" {

LXV_API void LXV_CALL FULLFILENAMEFROMPATH(const char *lpPath, char *lpString) {
  lxv::path_query(lxv::PathQuery::full_filename, lxv::text_or_empty(lpPath), lxv::to_nul, lpString);
}

LXV_API void LXV_CALL FILENAMEONLYFROMPATH(const char *lpPath, char *lpString) {
  lxv::path_query(lxv::PathQuery::filename_only, lxv::text_or_empty(lpPath), lxv::to_nul, lpString);
}

LXV_API void LXV_CALL DIRFROMPATH(const char *lpPath, char *lpString) {
  lxv::path_query(lxv::PathQuery::directory, lxv::text_or_empty(lpPath), lxv::to_nul, lpString);
}

LXV_API void LXV_CALL DRIVEFROMPATH(const char *lpPath, char *lpString) {
  lxv::path_query(lxv::PathQuery::drive, lxv::text_or_empty(lpPath), lxv::to_nul, lpString);
}

LXV_API void LXV_CALL EXTFROMPATH(const char *lpPath, char *lpString) {
  lxv::path_query(lxv::PathQuery::extension, lxv::text_or_empty(lpPath), lxv::to_nul, lpString);
}

LXV_API int16_t LXV_CALL lxv_split_path(const char *path, size_t length,
                                        struct lxv_path_parts *out) {
  return static_cast<int16_t>(lxv::fnsplit(lxv::text_or_empty(path), path == nullptr ? 0 : length,
                                           out ? out->drive : nullptr, out ? out->dir : nullptr,
                                           out ? out->file : nullptr, out ? out->ext : nullptr));
}

} // extern "C"
