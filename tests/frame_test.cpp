#include "frame/frame.h"
#include "frame/keyword.h"
#include "lexivor/lexivor.hpp"
#include "platform/platform.h"
#include "shared_library.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(Frame, VersionAndUnload) {
  EXPECT_EQ(LXV_EXPORT(GETLEXIVORVERSION)(), 150);
  EXPECT_EQ(lexivor::version(), 150);
  for (int16_t reason : {0, 1, -1, 32767})
    EXPECT_EQ(LXV_EXPORT(WEP)(reason), 1);
}

// The library was loaded into this program before main, with the declared
// heap: the data segment was unlocked exactly once.
TEST(Frame, LoadingUnlocksTheDataSegmentOnce) {
  EXPECT_EQ(lxv::platform::unlock_segment_calls(), 1);
}

// How many times WEP had run when a child process armed the check below, or
// -1 when none did.
std::atomic<int> weps_before_exit{-1};

// Runs after the library's own unload hook (a destructor of a smaller
// priority number runs later): a child process that armed it reports how
// many times WEP ran between its exit and now, and ends with 0 for once.
__attribute__((destructor(101))) void report_weps_at_unload() {
  int before = weps_before_exit.load();
  if (before < 0)
    return;
  int ran = lxv::wep_calls() - before;
  std::fprintf(stderr, "WEP ran %d time(s) at unload\n", ran);
  std::fflush(stderr);
  _exit(ran == 1 ? 0 : 1);
}

// The library is unloaded with the program: at exit WEP runs once.
TEST(Frame, UnloadingRunsWepOnce) {
  // A new process of this program, not a fork of one that may have threads.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        weps_before_exit = lxv::wep_calls();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "WEP ran 1 time\\(s\\) at unload");
  GTEST_FLAG_SET(death_test_style, style);
}

TEST(Frame, LibMainUnlocksOnlyWithAHeap) {
  int before = lxv::platform::unlock_segment_calls();
  EXPECT_EQ(lxv::LIBMAIN(1, 2, 0, ""), 1);
  EXPECT_EQ(lxv::platform::unlock_segment_calls(), before);
  EXPECT_EQ(lxv::LIBMAIN(1, 2, 1024, nullptr), 1);
  EXPECT_EQ(lxv::platform::unlock_segment_calls(), before + 1);
}

TEST(Platform, StringServices) {
  using namespace lxv::platform;
  char buf[8] = "xxxxxxx";
  EXPECT_EQ(lstrcpy(buf, "abc"), buf);
  EXPECT_EQ(std::memcmp(buf, "abc\0xxx", 8), 0);
  EXPECT_EQ(lstrcpy(buf, nullptr), buf);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(lstrcpy(nullptr, "abc"), nullptr);
  EXPECT_EQ(lstrlen("abc"), 3u);
  EXPECT_EQ(lstrlen(""), 0u);
  EXPECT_EQ(lstrlen(nullptr), 0u);
}

TEST(Keyword, CompareFoldsOnlyAsciiLetters) {
  using lxv::compare_keyword;
  EXPECT_EQ(compare_keyword("ScrollLock", "SCROLLLOCK"), 0);
  EXPECT_EQ(compare_keyword("", nullptr), 0);
  EXPECT_NE(compare_keyword("bold", "bold "), 0);
  EXPECT_LT(compare_keyword("a", "B"), 0);
  EXPECT_NE(compare_keyword("\xC9", "\xE9"), 0);
  EXPECT_NE(compare_keyword("Red\xAD", "red"), 0);
}

} // namespace

#include "frame/keyword.h"

namespace {

TEST(Keyword, WholeWordWithoutCaseElseTheDefault) {
  static const char *const table[] = {"sunken", "raised", "plain"};
  struct Row {
    const char *word;
    int index;
  };
  for (auto [word, index] : {Row{"sunken", 0}, Row{"RAISED", 1}, Row{"Plain", 2}, Row{"plain ", 7},
                             Row{"", 7}, Row{nullptr, 7}, Row{"rais", 7}}) {
    EXPECT_EQ(lxv::lookup_keyword(word, table, 7), index) << (word ? word : "(null)");
  }
}

} // namespace
