#include "cli_runner.h"

#include <gtest/gtest.h>

namespace {

using lxv::test::run_cli;

TEST(Cli, VersionWordsBreaks) {
  EXPECT_EQ(run_cli({"version"}).out, "150\n");
  auto r = run_cli({"words", "  one two\tthree "});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "3\n");
  EXPECT_EQ(run_cli({"breaks", "  one two\tthree "}).out, "5\n");
}

// One answer per input line; the line feed separates lines, a carriage
// return before it stays in the text and ends the count there.
TEST(Cli, BatchModeAnswersLineByLine) {
  auto r = run_cli({"words", "-"}, "a b c\n\n  x  \nab\r\nlast line no newline");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "3\n0\n1\n1\n4\n");
  EXPECT_EQ(run_cli({"breaks", "-"}, "a b\r c\n\t\n").out, "1\n1\n");
}

TEST(Cli, UsageErrorsExitTwo) {
  for (auto args : std::vector<std::vector<std::string>>{
           {}, {"words"}, {"nosuchcommand"}, {"words", "a", "b"}, {"version", "--bogus"}}) {
    auto r = run_cli(args);
    EXPECT_EQ(r.exit_code, 2) << ::testing::PrintToString(args);
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(Cli, HelpEverywhere) {
  for (auto args : std::vector<std::vector<std::string>>{{"--help"}, {"words", "--help"}}) {
    auto r = run_cli(args);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("Usage"), std::string::npos) << r.out;
  }
}

} // namespace
