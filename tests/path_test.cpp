#include "cases/path_cases.h"
#include "lexivor/lexivor.hpp"
#include "path/fnsplit.h"
#include "shared_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using lxv::cases::query_cases;
using lxv::cases::split_cases;

using QueryFn = void LXV_CALL(const char *, char *);

// One path query as the shared library exports it, with the longest answer
// it may write, and its rule.
struct Query {
  const char *name;
  QueryFn *fn;
  std::size_t longest;
  std::string (*cpp)(std::string_view);
  const lxv::cases::PathQueryRule &rule;
};

const std::vector<Query> &queries() {
  static const std::vector<Query> q = [] {
    std::vector<Query> bound;
#define LXV_BIND(fn, cpp, answer_size, bit, message, answer)                                       \
  bound.push_back({#fn, LXV_EXPORT(fn), answer_size - 1, lexivor::cpp,                             \
                   lxv::cases::path_query_rules[bound.size()]});
    LXV_PATH_QUERIES(LXV_BIND)
#undef LXV_BIND
    return bound;
  }();
  return q;
}

constexpr unsigned char guard = 0xA5;
constexpr std::size_t guard_bytes = 16;

// Calls a query with a result buffer of exactly its longest answer plus the
// NUL, followed by guard bytes that must stay untouched.
std::string ask(const Query &q, const char *path) {
  std::vector<char> buffer(q.longest + 1 + guard_bytes, static_cast<char>(guard));
  q.fn(path, buffer.data());
  for (std::size_t i = q.longest + 1; i < buffer.size(); ++i)
    EXPECT_EQ(static_cast<unsigned char>(buffer[i]), guard)
        << q.name << " wrote past " << q.longest + 1 << " bytes";
  EXPECT_LE(strnlen(buffer.data(), buffer.size()), q.longest) << q.name;
  return std::string(buffer.data());
}

// The four components split by the internal routine into buffers of exactly
// the documented sizes, each followed by guard bytes that must stay.
struct Guarded {
  std::vector<char> drive, dir, file, ext;
  Guarded()
      : drive(3 + guard_bytes, static_cast<char>(guard)),
        dir(66 + guard_bytes, static_cast<char>(guard)),
        file(9 + guard_bytes, static_cast<char>(guard)),
        ext(5 + guard_bytes, static_cast<char>(guard)) {}
  void expect_guards() const {
    for (const auto *b : {&drive, &dir, &file, &ext})
      for (std::size_t i = b->size() - guard_bytes; i < b->size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>((*b)[i]), guard) << "component written too far";
  }
};

// What a query answers for a split.
std::string text_of(const Query &q, const lexivor::PathParts &p) {
  return lxv::cases::path_answer_for(q.rule, p, p.flags);
}

std::string working_text(const std::string &path) {
  return std::string(lxv::cases::working_text(path));
}

TEST(Path, SplitTableThroughTheExport) {
  auto *split = LXV_EXPORT(lxv_split_path);
  for (const auto &c : split_cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.path)));
    lxv_path_parts parts;
    std::memset(&parts, 'X', sizeof parts);
    EXPECT_EQ(split(c.path, std::strlen(c.path), &parts), c.bits);
    EXPECT_STREQ(parts.drive, c.drive);
    EXPECT_STREQ(parts.dir, c.dir);
    EXPECT_STREQ(parts.file, c.file);
    EXPECT_STREQ(parts.ext, c.ext);

    auto p = lexivor::split_path(c.path);
    EXPECT_EQ(p.flags, c.bits);
    EXPECT_EQ(p.drive, c.drive);
    EXPECT_EQ(p.dir, c.dir);
    EXPECT_EQ(p.file, c.file);
    EXPECT_EQ(p.ext, c.ext);

    Guarded g;
    EXPECT_EQ(lxv::fnsplit(c.path, g.drive.data(), g.dir.data(), g.file.data(), g.ext.data()),
              c.bits);
    g.expect_guards();
    EXPECT_STREQ(g.dir.data(), c.dir);
  }
}

// The split table seen through the five queries: each answers its
// component when its bit is set, else its message.
TEST(Path, SplitTableThroughTheQueries) {
  for (const auto &c : split_cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.path)));
    lexivor::PathParts p{c.drive, c.dir, c.file, c.ext, c.bits};
    for (const auto &q : queries()) {
      EXPECT_EQ(ask(q, c.path), text_of(q, p)) << q.name;
      EXPECT_EQ(q.cpp(c.path), text_of(q, p)) << q.name;
    }
  }
}

TEST(Path, QueryTableThroughTheExports) {
  for (const auto &c : query_cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.path)));
    for (const auto &q : queries()) {
      EXPECT_EQ(ask(q, c.path), c.*q.rule.column) << q.name;
      EXPECT_EQ(q.cpp(c.path), c.*q.rule.column) << q.name;
    }
  }
}

TEST(Path, NothingLeftFromAnEarlierCall) {
  for (auto [q, s] : {std::pair{queries()[3], lxv::cases::filename_only_sequence},
                      std::pair{queries()[0], lxv::cases::ext_sequence}}) {
    char answer[LXV_PATH_ANSWER_SIZE];
    q.fn(s.first, answer);
    EXPECT_STREQ(answer, s.first_answer);
    q.fn(s.second, answer);
    EXPECT_STREQ(answer, s.second_answer);
  }
  // A component the path lacks is cleared, whatever the buffer held.
  char drive[3] = "Z:", dir[66] = "\\OLD\\", file[9] = "OLDNAME", ext[5] = ".OLD";
  EXPECT_EQ(lxv::fnsplit("", drive, dir, file, ext), 0);
  EXPECT_STREQ(drive, "");
  EXPECT_STREQ(dir, "");
  EXPECT_STREQ(file, "");
  EXPECT_STREQ(ext, "");
}

// A null output is neither cleared nor written, and the bits and the other
// components are those of a call with all four buffers.
TEST(Path, NullOutputsChangeNothingElse) {
  for (const auto &c : split_cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.path)));
    for (int wanted = 0; wanted < 16; ++wanted) {
      Guarded g;
      char *drive = (wanted & 1) ? g.drive.data() : nullptr;
      char *dir = (wanted & 2) ? g.dir.data() : nullptr;
      char *file = (wanted & 4) ? g.file.data() : nullptr;
      char *ext = (wanted & 8) ? g.ext.data() : nullptr;
      ASSERT_EQ(lxv::fnsplit(c.path, drive, dir, file, ext), c.bits) << wanted;
      g.expect_guards();
      if (drive) {
        EXPECT_STREQ(drive, c.drive);
      }
      if (dir) {
        EXPECT_STREQ(dir, c.dir);
      }
      if (file) {
        EXPECT_STREQ(file, c.file);
      }
      if (ext) {
        EXPECT_STREQ(ext, c.ext);
      }
    }
    EXPECT_EQ(lxv_split_path(c.path, std::strlen(c.path), nullptr), c.bits);
  }
}

TEST(Path, NullPathIsTheEmptyPath) {
  char answer[LXV_PATH_ANSWER_SIZE];
  EXTFROMPATH(nullptr, answer);
  EXPECT_STREQ(answer, "Missing Extension");
  DIRFROMPATH(nullptr, answer);
  EXPECT_STREQ(answer, "Missing Directory");
  lxv_path_parts parts;
  EXPECT_EQ(lxv_split_path(nullptr, 12, &parts), 0);
  EXPECT_STREQ(parts.dir, "");
}

// The path is read completely before the answer is written, so a caller may
// pass one buffer for both.
TEST(Path, AnswerMayOverwriteThePath) {
  char text[LXV_PATH_ANSWER_SIZE] = "C:\\DIR\\NAME.EXT";
  FULLFILENAMEFROMPATH(text, text);
  EXPECT_STREQ(text, "NAME.EXT");
  std::strcpy(text, "C:\\DIR\\NAME.EXT");
  DIRFROMPATH(text, text);
  EXPECT_STREQ(text, "\\DIR\\");
}

TEST(Path, TheViewEndsAtItsLengthOrAtANul) {
  std::string text = "C:\\DIR\\NAME.EXT and more";
  auto p = lexivor::split_path(std::string_view(text).substr(0, 15));
  EXPECT_EQ(p.ext, ".EXT");
  EXPECT_EQ(p.flags, 0x1E);
  p = lexivor::split_path(std::string_view("C:\\DIR\\NA\0ME.EXT", 16));
  EXPECT_EQ(p.file, "NA");
  EXPECT_EQ(p.ext, "");
  EXPECT_EQ(p.flags, 0x1C);
  EXPECT_EQ(lexivor::full_filename_from_path(std::string_view("a.b\0c", 5)), "a.b");
  // Leading spaces count against the length too.
  EXPECT_EQ(lexivor::split_path(std::string_view("    C:", 3)).flags, 0);
}

// Paths far longer than any work buffer: only the first 80 characters after
// the leading spaces matter, and nothing is written past the answers.
TEST(Path, PathsOfAnyLength) {
  std::string long_path = "C:\\" + std::string(100000 - 12, 'D') + "\\NAME.EXT";
  ASSERT_EQ(long_path.size(), 100000u);
  std::string spaced = std::string(10000, ' ') + "C:\\DIR\\NAME.EXT";
  struct {
    const std::string &path;
    const char *answers[5];
    int bits;
  } rows[] = {
      {long_path, {"Missing Extension", "C:", "\\", "DDDDDDDD", "DDDDDDDD"}, 0x1C},
      {spaced, {".EXT", "C:", "\\DIR\\", "NAME", "NAME.EXT"}, 0x1E},
  };
  for (const auto &r : rows) {
    // A copy in storage of its exact size, so that a read past its end is
    // caught by the address sanitizer.
    std::vector<char> path(r.path.begin(), r.path.end());
    path.push_back('\0');
    for (std::size_t i = 0; i < queries().size(); ++i) {
      EXPECT_EQ(ask(queries()[i], path.data()), r.answers[i]) << queries()[i].name;
      EXPECT_EQ(queries()[i].cpp(r.path), r.answers[i]) << queries()[i].name;
    }
    EXPECT_EQ(lxv_split_path(path.data(), path.size(), nullptr), r.bits);
  }
}

// Random paths of bytes 0x01..0xFF, rich in separators, dots, colons and
// wildcards, some with leading spaces and some longer than 80 characters.
std::string random_path(std::mt19937 &rng) {
  static const char common[] = "\\/..::*?ab Z\t";
  std::string path;
  if (rng() % 4 == 0)
    path.append(rng() % 5, ' ');
  if (rng() % 3 == 0)
    path += "C:";
  std::size_t length = rng() % 100;
  for (std::size_t i = 0; i < length; ++i)
    path +=
        rng() % 4 == 0 ? static_cast<char>(1 + rng() % 255) : common[rng() % (sizeof common - 1)];
  return path;
}

// The four components tile the working text: put back together, they are
// it, unless one was cut to its length. The bits agree with the components,
// and every query answers what the split says, within its longest length.
TEST(Path, ComponentsTileTheWorkingTextOnRandomPaths) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 20000; ++round) {
    std::string path = random_path(rng);
    SCOPED_TRACE(::testing::PrintToString(path));
    Guarded g;
    int bits =
        lxv::fnsplit(path.c_str(), g.drive.data(), g.dir.data(), g.file.data(), g.ext.data());
    g.expect_guards();
    auto p = lexivor::split_path(path);
    ASSERT_EQ(p.flags, bits);
    ASSERT_EQ(p.dir, g.dir.data());
    ASSERT_EQ(p.ext, g.ext.data());
    ASSERT_EQ(bits & ~0x1F, 0);

    std::string work = working_text(path);
    bool cut = p.dir.size() == 65 || p.file.size() == 8 || p.ext.size() == 4;
    if (!cut) {
      ASSERT_EQ(p.drive + p.dir + p.file + p.ext, work);
      ASSERT_EQ(p.has(LXV_PATH_HAS_WILDCARDS),
                (p.file + p.ext).find_first_of("*?") != std::string::npos);
    }
    ASSERT_EQ(p.has(LXV_PATH_HAS_DRIVE), work.size() >= 2 && work[1] == ':');
    ASSERT_EQ(p.drive, p.has(LXV_PATH_HAS_DRIVE) ? work.substr(0, 2) : "");
    ASSERT_EQ(p.has(LXV_PATH_HAS_FILENAME), !p.file.empty());
    ASSERT_EQ(p.has(LXV_PATH_HAS_DIRECTORY), !p.dir.empty());
    ASSERT_EQ(p.has(LXV_PATH_HAS_EXTENSION), !p.ext.empty());
    ASSERT_TRUE(p.ext.empty() || p.ext[0] == '.');

    for (const auto &q : queries()) {
      ASSERT_EQ(ask(q, path.c_str()), text_of(q, p)) << q.name;
      ASSERT_EQ(q.cpp(path), text_of(q, p)) << q.name;
    }
  }
}

// Long random texts of any bytes answer as their working text does.
TEST(Path, LongRandomPathsAnswerAsTheirFirst80Characters) {
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    std::string path(rng() % 3 == 0 ? 10000 : 300, ' ');
    std::size_t lead = rng() % 200;
    for (std::size_t i = lead; i < path.size(); ++i)
      path[i] = static_cast<char>(1 + rng() % 255);
    std::string work = working_text(path);
    for (const auto &q : queries())
      ASSERT_EQ(ask(q, path.c_str()), ask(q, work.c_str())) << q.name;
  }
}

} // namespace
