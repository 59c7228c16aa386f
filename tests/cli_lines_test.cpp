// How the tool cuts standard input into lines, with and without --crlf.
#include "cli_runner.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using lxv::test::run_cli;

TEST(CliLines, CrlfEndsALineAtTheCarriageReturnBeforeItsLineFeed) {
  struct Row {
    std::vector<std::string> args;
    std::string input, out;
  };
  const Row rows[] = {
      {{"roman", "--crlf", "-"}, "12\r\n4\n", "XII\nIV\n"},
      {{"ordinal", "-", "--crlf", "--with-number"}, "21\r\n", "21st\n"},
      {{"color", "--crlf", "-"}, "BrightRed\r\n", "0x000000FF #FF0000\n"},
      {{"amount", "--crlf", "-"}, "1.5\r\n", "One and 50/100\n"},
      {{"ext", "--crlf", "-"}, "a.txt\r\n", ".txt\n"},
      {{"token", "--crlf", "-", ",", "2"}, "a,b\r\n", "b\n"},
      {{"decrypt", "--crlf", "--hex", "1", "-"}, "4142\r\n", "4140\n"},
      // Only the one carriage return before the line feed, and one that ends
      // the last line.
      {{"reverse", "--crlf", "-"}, "a\r\r\n\r\nb\r", "\ra\n\nb\n"},
      // Without --crlf it stays part of the line, which a text command
      // hands to the library.
      {{"reverse", "-"}, "ab\r\n", "\rba\n"},
      {{"words", "-"}, "a b\r\n", "2\n"},
  };
  for (const auto &row : rows) {
    auto r = run_cli(row.args, row.input);
    EXPECT_EQ(r.exit_code, 0) << ::testing::PrintToString(row.args) << r.err;
    EXPECT_EQ(r.out, row.out) << ::testing::PrintToString(row.args);
  }
  // A command of a name or a number refuses a line that holds one, alike,
  // naming the line and --crlf.
  for (const char *cmd : {"color", "key", "roman", "ordinal"}) {
    auto r = run_cli({cmd, "-"}, std::string(cmd[0] == 'c'   ? "Red"
                                             : cmd[0] == 'k' ? "Alt"
                                                             : "7") +
                                     "\n" + (cmd[0] == 'c' ? "BrightRed" : "12") + "\r\n");
    EXPECT_EQ(r.exit_code, 2) << cmd;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1)
        << cmd << ": the first line answered";
    EXPECT_NE(r.err.find("(line 2 of standard input)"), std::string::npos) << cmd << r.err;
    EXPECT_NE(r.err.find("--crlf ends each line of standard input at CR LF"), std::string::npos)
        << cmd << r.err;
  }
  auto named = run_cli({"color", "Bright\rRed"});
  EXPECT_EQ(named.exit_code, 2);
  EXPECT_NE(named.err.find("'Bright\\rRed' is no name (it holds a carriage return)"),
            std::string::npos)
      << named.err;
  auto r = run_cli({"roman", "--crlf", "5"});
  EXPECT_EQ(r.out, "V\n");
  for (const char *cmd : {"roman", "words", "draw", "color"})
    EXPECT_NE(run_cli({cmd, "--help"}).out.find("--crlf"), std::string::npos) << cmd;
  EXPECT_EQ(run_cli({"colors", "--crlf"}).exit_code, 2);
}

// Standard input is read in blocks of 64 KiB: a line, or the carriage
// return and line feed that end it, may lie across two of them.
TEST(CliLines, LinesAcrossBlocks) {
  const std::size_t block = 1 << 16;
  for (std::size_t before : {block - 5, block - 4, block - 3, block - 2, block - 1}) {
    std::string head(before - 1, 'y');
    auto r = run_cli({"reverse", "--crlf", "-"}, head + "\nab\r\ncd\n");
    EXPECT_EQ(r.out, head + "\nba\ndc\n") << before;
  }
  // The number commands keep 4096 bytes of a line: a line of 4096 bytes
  // and a carriage return is still a number with --crlf, one byte more is
  // not; here both lie across two blocks.
  std::string ones;
  for (int i = 0; i < 32760; ++i)
    ones += "1\n";
  std::string expected;
  for (int i = 0; i < 32760; ++i)
    expected += "I\n";
  auto r = run_cli({"roman", "--crlf", "-"}, ones + std::string(4094, '0') + "12\r\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, expected + "XII\n");
  r = run_cli({"roman", "--crlf", "-"}, ones + std::string(4095, '0') + "12\r\n");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.out, expected);
  EXPECT_NE(r.err.find("line 32761"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("(4097 bytes)"), std::string::npos) << r.err;
}

// A NUL byte ends every text the library takes: a line that holds one ends
// the run with its number and exit status 1, in every command that reads
// lines, rather than be answered in part.
TEST(CliLines, ALineWithANulByteIsRefusedByEveryCommand) {
  const std::vector<std::vector<std::string>> commands = {
      {"words", "-"},
      {"breaks", "-"},
      {"path", "-"},
      {"ext", "-"},
      {"drive", "-"},
      {"dir", "-"},
      {"file", "-"},
      {"fullname", "-"},
      {"tokens", "-", " "},
      {"token", "-", " ", "1"},
      {"reverse", "-"},
      {"name", "-"},
      {"encrypt", "3", "-"},
      {"decrypt", "3", "-"},
      {"ordinal", "-"},
      {"roman", "-"},
      {"amount", "-"},
      {"color", "-"},
      {"key", "-"},
      {"draw", "-", "--trace"},
      {"justify", "-", "--width", "90", "--trace"},
  };
  const std::string input("1\n2\n3\0 4\n5\n", 10);
  for (const auto &args : commands) {
    auto r = run_cli(args, input);
    EXPECT_EQ(r.exit_code, 1) << ::testing::PrintToString(args);
    EXPECT_NE(r.err.find("lexivor: line 3 holds a NUL byte, which ends a text (is the input a "
                         "binary file?)"),
              std::string::npos)
        << ::testing::PrintToString(args) << r.err;
  }
}

// A NUL byte is found in any block of standard input: in a line after the
// first block, and in a line across two blocks on either side of their edge.
TEST(CliLines, ANulByteIsFoundInEveryBlock) {
  const std::size_t block = 1 << 16;
  std::string lines; // one block of lines "1"
  while (lines.size() < block)
    lines += "1\n";
  const std::string nul(1, '\0');
  struct Row {
    std::string input, said;
  };
  const Row rows[] = {
      {lines + "2\n3" + nul + "\n", "line 32,770 holds a NUL byte"},
      {lines.substr(0, block - 2) + "ab" + "c" + nul + "d\n", "line 32,768 holds a NUL byte"},
      {lines.substr(0, block - 2) + "a" + nul + "bc\n", "line 32,768 holds a NUL byte"},
  };
  for (const char *cmd : {"amount", "words", "reverse", "roman"}) {
    for (const auto &row : rows) {
      auto r = run_cli({cmd, "-"}, row.input);
      EXPECT_EQ(r.exit_code, 1) << cmd;
      EXPECT_NE(r.err.find(row.said), std::string::npos) << cmd << ": " << r.err;
    }
  }
}

// In bytes (--hex) a NUL byte ends the text too: the bytes from it on come
// back as they were, after a space that shows where the text ended and reads
// back as hexadecimal.
TEST(CliLines, HexBytesAfterANulAreKept) {
  struct Row {
    std::vector<std::string> args;
    std::string out;
  };
  const Row rows[] = {
      {{"encrypt", "--hex", "3", "41004243"}, "44 004243\n"},
      {{"decrypt", "--hex", "3", "44 004243"}, "41 004243\n"},
      {{"encrypt", "--hex", "3", "004142"}, " 004142\n"},
      {{"encrypt", "--hex", "3", "4142"}, "4544\n"},
  };
  for (const auto &row : rows) {
    auto r = run_cli(row.args);
    EXPECT_EQ(r.exit_code, 0) << ::testing::PrintToString(row.args) << r.err;
    EXPECT_EQ(r.out, row.out) << ::testing::PrintToString(row.args);
  }
}

} // namespace
