// The path queries and the path exports.
#include "path/queries.h"

#include <cstring>

#include "frame/abi.h"
#include "lexivor/lexivor.h"
#include "path/fnsplit.h"

namespace lxv {

namespace {

// The component buffers of one query (4, 69, 10 and 6 bytes) have room for
// the longest component of each kind. They live in the call frame: the path is split
// where it lies instead of being copied into a fixed work buffer first, so a
// path of any length is answered by the splitter's rule and nothing can
// overrun.
struct Query {
  int bit;
  const char *ErrorMsg;
};

// In the order of PathQuery.
constexpr Query queries[] = {
    {PATH_HAS_EXTENSION, "Missing Extension"}, {PATH_HAS_DRIVE, "Missing Drive"},
    {PATH_HAS_DIRECTORY, "Missing Directory"}, {PATH_HAS_FILENAME, "Missing FileName"},
    {PATH_HAS_FILENAME, "Missing FileName"},
};

} // namespace

void path_query(PathQuery which, const char *path, std::size_t n, char *out) {
  // A null answer buffer is not written, as the platform's own copy treats it.
  if (out == nullptr)
    return;
  char drive[4], dir[69], file[10], ext[6];
  const int flags = fnsplit(path, n, drive, dir, file, ext);
  const Query &q = queries[static_cast<int>(which)];
  if ((flags & q.bit) == 0) {
    std::strcpy(out, q.ErrorMsg);
    return;
  }
  // The full name appends the extension buffer as the split left it (empty,
  // a lone dot, or the dot and up to three characters) without testing it.
  char FinalString[sizeof file + sizeof ext];
  std::strcpy(FinalString, file);
  std::strcat(FinalString, ext);
  const char *answers[] = {ext, drive, dir, file, FinalString};
  std::strcpy(out, answers[static_cast<int>(which)]);
}

} // namespace lxv

extern "C" {

LXV_API void LXV_CALL FULLFILENAMEFROMPATH(const char *lpPath, char *lpString) {
  lxv::path_query(lxv::PathQuery::full_filename, lxv::text_or_empty(lpPath), lxv::to_nul,
                  lpString);
}

LXV_API void LXV_CALL FILENAMEONLYFROMPATH(const char *lpPath, char *lpString) {
  lxv::path_query(lxv::PathQuery::filename_only, lxv::text_or_empty(lpPath), lxv::to_nul,
                  lpString);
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
