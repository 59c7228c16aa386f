// The five path queries: one component of a path, or a message when the
// path has none.
#ifndef LXV_PATH_QUERIES_H
#define LXV_PATH_QUERIES_H

#include <cstddef>

namespace lxv {

enum class PathQuery { extension, drive, directory, filename_only, full_filename };

// Writes into out, with its NUL, the answer of query `which` for the path
// (ending at its first NUL or after n bytes): the component, or the query's
// message ("Missing Extension", "Missing Drive", "Missing Directory",
// "Missing FileName"). Never more than 65 characters for the directory, 17
// for the extension, 16 for either file name and 13 for the drive. The path
// is read in place, whatever its length, and read completely before out is
// written, so out may be the path's own storage.
// A null out is not written.
void path_query(PathQuery which, const char *path, std::size_t n, char *out);

} // namespace lxv

#endif
