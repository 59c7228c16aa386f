// Every counting path of this build against the rule read as a plain loop:
// random lines at every alignment and length, lines that end right before a
// page that cannot be read, and one long line. And which path the build
// counts with.
#include "guarded.h"
#include "text/count.h"

#include "cases/count_cases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace lxv {
// Test names and messages show a path by its name.
void PrintTo(const CountPath &path, std::ostream *os) { *os << path.name; }
} // namespace lxv

namespace {

using lxv::CountPath;

// Bytes of every class, the terminators rare enough that lines run long, or
// none at all.
std::string random_bytes(std::mt19937 &rng, std::size_t n, bool with_terminators) {
  static const char common[] = {' ', '\t', 'a', 'Z', '\n', ',', '\x80', '\xFF', '\x01', '\x0B'};
  std::string s(n, ' ');
  for (auto &ch : s) {
    unsigned r = rng() % 200;
    if (with_terminators && r == 0)
      ch = '\r';
    else if (with_terminators && r == 1)
      ch = '\0';
    else if (r < 100)
      ch = common[r % sizeof common];
    else
      ch = static_cast<char>(rng());
    if (!with_terminators && (ch == '\0' || ch == '\r'))
      ch = '.';
  }
  return s;
}

void expect_same(const CountPath &path, const char *s, std::size_t n) {
  auto [words, breaks] =
      lxv::cases::counted_by_rule(n == SIZE_MAX ? std::string_view(s) : std::string_view(s, n));
  ASSERT_EQ(path.words(s, n), static_cast<std::size_t>(words)) << path.name << " n=" << n;
  ASSERT_EQ(path.breaks(s, n), static_cast<std::size_t>(breaks)) << path.name << " n=" << n;
}

// The block walk is what ships on x86-64, at the widest vector width that
// the processor runs, and the sanitizer and fuzz builds run the same one
// (this test runs in them too): only a processor without AVX2 counts byte by
// byte. The walk this processor takes is recorded in the test's output.
TEST(CountPath, IsTheWidestBlockWalkTheProcessorRuns) {
  auto paths = lxv::count_paths();
  ASSERT_STREQ(paths.front().name, "bytes");
  RecordProperty("count_path", lxv::count_path().name);
#if defined(__x86_64__)
  __builtin_cpu_init();
  bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  bool avx512 = avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_STREQ(paths[1].name, "avx2");
  EXPECT_EQ(paths[1].usable, avx2);
  EXPECT_STREQ(paths[2].name, "avx512");
  EXPECT_EQ(paths[2].usable, avx512);
  EXPECT_STREQ(lxv::count_path().name, avx512 ? "avx512" : avx2 ? "avx2" : "bytes");
#else
  EXPECT_STREQ(lxv::count_path().name, "bytes");
#endif
}

class EveryPath : public ::testing::TestWithParam<CountPath> {};

TEST_P(EveryPath, AgreesAtEveryAlignmentAndLength) {
  const CountPath &path = GetParam();
  std::mt19937 rng(2024);
  alignas(64) static char buffer[64 + 400 + 64];
  for (std::size_t align = 0; align < 64; ++align)
    for (std::size_t length = 0; length <= 300; ++length) {
      std::string text = random_bytes(rng, length, length % 3 == 0);
      // Bytes outside the line that would change the counts if they were
      // taken for part of it.
      std::memset(buffer, 'x', sizeof buffer);
      std::memcpy(buffer + align, text.data(), length);
      buffer[align + length] = '\0';
      char *s = buffer + align;
      expect_same(path, s, SIZE_MAX);
      expect_same(path, s, length);
      expect_same(path, s, length / 2);
      buffer[align + length] = 'x'; // the length alone ends the line
      expect_same(path, s, length);
    }
}

// The line's last byte is the last readable one: a read past the aligned
// block that holds it would fault. Long enough for lines that cover several
// steps of four blocks whole.
TEST_P(EveryPath, NeverReadsIntoTheNextPage) {
  const CountPath &path = GetParam();
  lxv::guarded::Region region(4096);
  char *end = region.place(region.capacity()) + region.capacity();
  std::mt19937 rng(7);
  for (std::size_t length = 0; length <= 1100; ++length) {
    std::string text = random_bytes(rng, length, false);
    // Ended by a NUL in the page's last byte.
    std::memcpy(end - 1 - length, text.data(), length);
    end[-1] = '\0';
    expect_same(path, end - 1 - length, SIZE_MAX);
    // Ended by its length at the page's end, with no terminator at all.
    std::memcpy(end - length, text.data(), length);
    expect_same(path, end - length, length);
  }
}

// The walk takes four blocks at a time only where a line covers them whole:
// lines that start anywhere in such a step and end at every byte of the
// steps after it, by a NUL, a carriage return or their length.
TEST_P(EveryPath, EndsAtEveryByteOfAStep) {
  const CountPath &path = GetParam();
  std::mt19937 rng(31);
  alignas(256) static char buffer[256 + 1100 + 64];
  std::string text = random_bytes(rng, sizeof buffer, false);
  for (std::size_t start : {0, 1, 63, 64, 100, 191, 192, 255})
    for (std::size_t length = 0; length <= 1100; ++length) {
      std::memcpy(buffer, text.data(), sizeof buffer);
      char *s = buffer + start;
      expect_same(path, s, length);
      for (char terminator : {'\0', '\r'}) {
        s[length] = terminator;
        expect_same(path, s, SIZE_MAX);
        expect_same(path, s, length + 1 + length % 5);
      }
    }
}

TEST_P(EveryPath, AgreesOnALongLine) {
  const CountPath &path = GetParam();
  std::mt19937 rng(99);
  std::string text = random_bytes(rng, std::size_t{1} << 20, false);
  for (std::size_t at = 0; at < 4; ++at)
    expect_same(path, text.c_str() + at, SIZE_MAX);
  text[700001] = '\r';
  expect_same(path, text.c_str(), SIZE_MAX);
}

std::vector<CountPath> usable_paths() {
  std::vector<CountPath> usable;
  for (const auto &p : lxv::count_paths())
    if (p.usable)
      usable.push_back(p);
  return usable;
}

INSTANTIATE_TEST_SUITE_P(CountPaths, EveryPath, ::testing::ValuesIn(usable_paths()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
