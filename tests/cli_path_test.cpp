/*
 * Checks how the tool splits a path into drive, directory, file name and extension. The path
 * command prints the four parts, a bit mask and five answers as one table, while ext, drive, dir,
 * file and fullname print one answer each. The paths go in as arguments or, with "-", as lines of
 * standard input, and run_cli hands back the text to compare.
 */
#include "cli_runner.h"

#include <gtest/gtest.h>

namespace {

using lxv::test::run_cli;

// The mask adds up the parts found: 0x1E is 0x02 + 0x04 + 0x08 + 0x10 for the four named. The bit
// 0x01, absent here, stands for wildcards, as the batch test shows with 0x07.
TEST(CliPath, TableOfComponentsBitsAndAnswers) {
  auto r = run_cli({"path", "C:\\DIR\\NAME.EXT"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "drive                 C:\n"
                   "directory             \\DIR\\\n"
                   "file name             NAME\n"
                   "extension             .EXT\n"
                   "bits                  0x1E (extension, file name, directory, drive)\n"
                   "EXTFROMPATH           .EXT\n"
                   "DRIVEFROMPATH         C:\n"
                   "DIRFROMPATH           \\DIR\\\n"
                   "FILENAMEONLYFROMPATH  NAME\n"
                   "FULLFILENAMEFROMPATH  NAME.EXT\n");
  // An empty path is no error. The parts stay blank without trailing spaces, while the answers
  // below them say what is missing.
  EXPECT_EQ(run_cli({"path", ""}).out, "drive\ndirectory\nfile name\nextension\n"
                                       "bits                  0x00 (none)\n"
                                       "EXTFROMPATH           Missing Extension\n"
                                       "DRIVEFROMPATH         Missing Drive\n"
                                       "DIRFROMPATH           Missing Directory\n"
                                       "FILENAMEONLYFROMPATH  Missing FileName\n"
                                       "FULLFILENAMEFROMPATH  Missing FileName\n");
}

// The extension starts at the last dot, so "a.b.c" has the name "a.b" and ".ext" has no name at
// all. Names are cut to eight characters and extensions to a dot and three, which turns
// "verylongname.text" into "verylong.tex". Both kinds of slash end a directory.
TEST(CliPath, OneAnswerPerCommand) {
  struct {
    const char *command, *path, *out;
  } rows[] = {
      {"ext", "C:\\DIR\\NAME.EXT", ".EXT\n"},
      {"drive", "C:\\DIR\\NAME.EXT", "C:\n"},
      {"dir", "dir/sub/file.txt", "dir/sub/\n"},
      {"file", "a.b.c", "a.b\n"},
      {"fullname", "verylongname.text", "verylong.tex\n"},
      {"ext", "README", "Missing Extension\n"},
      {"drive", "README", "Missing Drive\n"},
      {"dir", "README", "Missing Directory\n"},
      {"file", ".ext", "Missing FileName\n"},
      {"fullname", "dir\\", "Missing FileName\n"},
  };
  for (const auto &row : rows) {
    auto r = run_cli({row.command, row.path});
    EXPECT_EQ(r.exit_code, 0) << row.command << " " << row.path;
    EXPECT_EQ(r.out, row.out) << row.command << " " << row.path;
  }
}

// One answer per line of standard input; `path` separates its tables with
// a blank line.
TEST(CliPath, BatchModeAnswersLineByLine) {
  // The empty second line gets its own answer, so output lines stay in step with input lines.
  EXPECT_EQ(run_cli({"ext", "-"}, "a.txt\n\nC:\\x.c\nno-newline.h").out,
            ".txt\nMissing Extension\n.c\n.h\n");
  auto r = run_cli({"path", "-"}, "a.b\n*.*\n");
  EXPECT_EQ(r.exit_code, 0);
  // The second table starts with a bare "drive" because "*.*" has none.
  EXPECT_NE(r.out.find("FULLFILENAMEFROMPATH  a.b\n\ndrive\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("0x07 (wildcards, extension, file name)"), std::string::npos) << r.out;
}

TEST(CliPath, UsageErrorsExitTwo) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"path"}, {"ext"}, {"fullname", "a", "b"}, {"dir", "--bogus", "x"}}) {
    auto r = run_cli(args);
    EXPECT_EQ(r.exit_code, 2) << ::testing::PrintToString(args);
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.out.empty());
  }
  auto help = run_cli({"path", "--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("Usage"), std::string::npos);
}

} // namespace
