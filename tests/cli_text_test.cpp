/*
 * Checks the commands that cut, turn round, capitalise and encipher text. Each test passes
 * arguments, and for "-" also standard input, to run_cli and compares the exact bytes that come
 * back. The cipher is tested in raw and hexadecimal form, and once as a round trip in which the
 * output of one run is the input of the next.
 */
#include "cli_runner.h"

#include <gtest/gtest.h>

namespace {

using lxv::test::run_cli;

// Empty pieces do not count, so "a,b,,c," has three tokens. The number is printed first, then one
// token per line.
TEST(CliText, Tokens) {
  auto r = run_cli({"tokens", "a,b,,c,", ","});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "3\na\nb\nc\n");
  EXPECT_EQ(run_cli({"tokens", ",,,", ","}).out, "0\n");
  // In the place of the delimiter "-" is an ordinary character and does not ask for standard
  // input.
  EXPECT_EQ(run_cli({"tokens", "a-b", "-"}).out, "2\na\nb\n");
  EXPECT_EQ(run_cli({"token", "a,b,,c,", ",", "2"}).out, "b\n");
  // Positions count from 1; those below give the first token and those beyond the end the last.
  EXPECT_EQ(run_cli({"token", "a,b,,c,", ",", "-5"}).out, "a\n");
  EXPECT_EQ(run_cli({"token", "a,b,,c,", ",", "99"}).out, "c\n");
  EXPECT_EQ(run_cli({"token", "", ",", "1"}).out, "\n");
}

TEST(CliText, ReverseAndName) {
  EXPECT_EQ(run_cli({"reverse", "ABCDE"}).out, "EDCBA\n");
  // A new word starts after the space but not after the apostrophe or the hyphen.
  EXPECT_EQ(run_cli({"name", "john o'neil-smith"}).out, "John O'neil-smith\n");
  EXPECT_EQ(run_cli({"name", std::string(241, 'x')}).out, "String Too Long\n");
}

TEST(CliText, CipherRawAndHex) {
  // Each byte is raised by the key and the order is reversed: "abc" becomes b, c, d and is written
  // "dcb".
  EXPECT_EQ(run_cli({"encrypt", "1", "abc"}).out, "dcb\n");
  EXPECT_EQ(run_cli({"decrypt", "1", "dcb"}).out, "abc\n");
  // With key 1, FF wraps to 00. The reversed bytes are 43 00 42, and the output ends before the
  // zero. Key 14 turns FF into 0D, so there all three bytes come out.
  EXPECT_EQ(run_cli({"encrypt", "--hex", "1", "41ff42"}).out, "43\n");
  EXPECT_EQ(run_cli({"decrypt", "--hex", "1", "41 42"}).out, "4140\n");
  EXPECT_EQ(run_cli({"encrypt", "--hex", "14", "61FF62"}).out, "700d6f\n");
  // Keys outside 1..64 are taken as the nearest.
  EXPECT_EQ(run_cli({"encrypt", "-5", "A"}).out, "B\n");
  // The key becomes 64, which is 0x40, and 0x41 + 0x40 is 0x81.
  EXPECT_EQ(run_cli({"encrypt", "1000", "A"}).out, "\x81\n");
}

// The raw bytes of encrypt read back by decrypt from standard input.
TEST(CliText, CipherRoundTripThroughAPipe) {
  std::string text = "Meet me at the old mill, 9 pm.";
  auto e = run_cli({"encrypt", "5", text});
  ASSERT_EQ(e.exit_code, 0);
  EXPECT_NE(e.out, text + "\n");
  // Key 5 makes no line feed out of this text, so the only one in e.out is the one that ends the
  // line.
  auto d = run_cli({"decrypt", "5", "-"}, e.out);
  EXPECT_EQ(d.exit_code, 0);
  EXPECT_EQ(d.out, text + "\n");
}

TEST(CliText, BatchModeAnswersLineByLine) {
  // The empty line answers with a count of 0 and no tokens.
  EXPECT_EQ(run_cli({"tokens", "-", ","}, "a,b\n\nc").out, "2\na\nb\n0\n1\nc\n");
  EXPECT_EQ(run_cli({"token", "-", ",", "2"}, "a,b\nc\n").out, "b\nc\n");
  EXPECT_EQ(run_cli({"reverse", "-"}, "ab\nxyz\n").out, "ba\nzyx\n");
  // Without --crlf the carriage return belongs to the name and is printed with it.
  EXPECT_EQ(run_cli({"name", "-"}, "a b\nc d\r\n").out, "A B\nC D\r\n");
  EXPECT_EQ(run_cli({"encrypt", "--hex", "2", "-"}, "41\n4243\n").out, "43\n4544\n");
}

TEST(CliText, UsageErrorsExitTwo) {
  // Among the rows are a position beyond 16 bits, a key that is no number, an odd count of
  // hexadecimal digits and digits that are not hexadecimal.
  for (auto args : std::vector<std::vector<std::string>>{{"tokens", "a"},
                                                         {"token", "a", ","},
                                                         {"token", "a", ",", "x"},
                                                         {"token", "a", ",", "40000"},
                                                         {"reverse"},
                                                         {"name", "a", "b"},
                                                         {"encrypt", "abc"},
                                                         {"encrypt", "k", "abc"},
                                                         {"decrypt", "--hex", "1", "4"},
                                                         {"decrypt", "--hex", "1", "zz"}}) {
    auto r = run_cli(args);
    EXPECT_EQ(r.exit_code, 2) << ::testing::PrintToString(args);
    EXPECT_FALSE(r.err.empty()) << ::testing::PrintToString(args);
    EXPECT_TRUE(r.out.empty()) << ::testing::PrintToString(args);
  }
}

TEST(CliText, Help) {
  for (const char *cmd : {"tokens", "token", "reverse", "name", "encrypt", "decrypt"}) {
    auto r = run_cli({cmd, "--help"});
    EXPECT_EQ(r.exit_code, 0) << cmd;
    EXPECT_NE(r.out.find("Usage"), std::string::npos) << cmd;
  }
}

} // namespace
