// The path splitter and the five path queries, on any bytes: each answer in
// a result buffer that ends at a guard page one byte past its longest
// length, the path in a buffer that ends at one too.
//
// Input: the path, all of it (the exports read it up to its first NUL).
#include "cases/path_cases.h"
#include "fuzz_input.h"
#include "guarded.h"
#include "lexivor/lexivor.hpp"

#include <iterator>
#include <string>

namespace {

using Query = void(LXV_CALL *)(const char *, char *);

// The queries as linked, in the order of their rules.
struct QueryCheck {
  Query query;
  std::string (*cpp)(std::string_view);
};
#define LXV_BIND(name, cpp, size, bit, message, answer) {name, lexivor::cpp},
const QueryCheck queries[] = {LXV_PATH_QUERIES(LXV_BIND)};
#undef LXV_BIND
static_assert(std::size(queries) == std::size(lxv::cases::path_query_rules));

// The components as they came out of the split.
struct Parts {
  std::string_view drive, dir, file, ext;
};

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
  const Parts split{
      {parts.drive, lxv::guarded::result_length(parts.drive, LXV_PATH_DRIVE_SIZE - 1)},
      {parts.dir, lxv::guarded::result_length(parts.dir, LXV_PATH_DIR_SIZE - 1)},
      {parts.file, lxv::guarded::result_length(parts.file, LXV_PATH_FILE_SIZE - 1)},
      {parts.ext, lxv::guarded::result_length(parts.ext, LXV_PATH_EXT_SIZE - 1)}};
  const auto &[drive, dir, file, ext] = split;
  LXV_CHECK(drive.empty() == !(flags & LXV_PATH_HAS_DRIVE));
  LXV_CHECK(dir.empty() == !(flags & LXV_PATH_HAS_DIRECTORY));
  LXV_CHECK(file.empty() == !(flags & LXV_PATH_HAS_FILENAME));
  LXV_CHECK(ext.empty() == !(flags & LXV_PATH_HAS_EXTENSION));
  const std::string_view work = lxv::cases::working_text(path);
  const std::string joined =
      std::string(drive) + std::string(dir) + std::string(file) + std::string(ext);
  const bool cut = dir.size() == LXV_PATH_DIR_SIZE - 1 || file.size() == LXV_PATH_FILE_SIZE - 1 ||
                   ext.size() == LXV_PATH_EXT_SIZE - 1;
  if (!cut)
    LXV_CHECK(joined == work);
  else
    LXV_CHECK(joined.size() <= work.size());

  // Each query answers its component or its message, in a buffer that ends
  // one byte past its longest answer's NUL; the path is left as it was.
  const char *text = input.place_text(path);
  for (std::size_t i = 0; i < std::size(queries); ++i) {
    const QueryCheck &q = queries[i];
    const lxv::cases::PathQueryRule &rule = lxv::cases::path_query_rules[i];
    char *out = result.place_result(rule.size - 1);
    q.query(text, out);
    std::string_view answer(out, lxv::guarded::result_length(out, rule.size - 1));
    LXV_CHECK(result.front_intact());
    LXV_CHECK(std::string_view(text) == path && input.front_intact());
    LXV_CHECK(answer == lxv::cases::path_answer_for(rule, split, flags));
    LXV_CHECK(q.cpp(path) == answer);
    LXV_CHECK(q.cpp(std::string_view(bytes, size)) == answer);
  }
  return 0;
}
