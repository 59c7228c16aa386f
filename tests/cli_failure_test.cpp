// The tool when its standard output fails and when a line of standard input
// is bad or huge.
#include "cli_runner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

namespace {

using lxv::test::CliOutput;
using lxv::test::CliResult;
using lxv::test::CliRun;
using lxv::test::run_cli;

// The message comes first on standard error (a sanitizer build may add its
// own report after it).
::testing::AssertionResult says_cannot_write(const CliResult &r, int error) {
  std::string message = std::string("lexivor: cannot write: ") + std::strerror(error) + "\n";
  if (r.exit_code == 1 && r.err.compare(0, message.size(), message) == 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "exit status " << r.exit_code << ", standard error " << ::testing::PrintToString(r.err);
}

CliRun run_of(std::vector<std::string> args, CliOutput output, std::string input = "") {
  CliRun run;
  run.args = std::move(args);
  run.output = output;
  run.input = std::move(input);
  run.timeout_seconds = 20;
  return run;
}

// Every command that writes, its help and the usage text.
const std::vector<std::vector<std::string>> every_writer = {
    {"version"},
    {"--help"},
    {"--help-all"},
    {"roman", "--help"},
    {"words", "to be or not"},
    {"breaks", "to be or not"},
    {"path", "C:\\DIR\\NAME.EXT"},
    {"ext", "a.txt"},
    {"drive", "C:x"},
    {"dir", "\\a\\b"},
    {"file", "a.txt"},
    {"fullname", "a.txt"},
    {"tokens", "a,b", ","},
    {"token", "a,b", ",", "2"},
    {"reverse", "abc"},
    {"name", "john smith"},
    {"encrypt", "1", "abc"},
    {"decrypt", "--hex", "1", "4142"},
    {"ordinal", "--with-number", "21"},
    {"roman", "1994"},
    {"amount", "1234.56"},
    {"color", "BrightRed"},
    {"colors"},
    {"key", "CapsLock"},
    {"keys"},
    {"draw", "Hi", "--trace"},
    {"justify", "a b", "--width", "100", "--trace"},
};

TEST(CliOutputFailure, EveryCommandReportsAFullDisk) {
  for (const auto &args : every_writer) {
    auto r = run_cli(run_of(args, CliOutput::full_disk));
    EXPECT_FALSE(r.timed_out) << ::testing::PrintToString(args);
    EXPECT_TRUE(says_cannot_write(r, ENOSPC)) << ::testing::PrintToString(args);
  }
}

TEST(CliOutputFailure, ClosedStandardOutputIsReported) {
  for (const auto &args : {every_writer[0], every_writer[1], every_writer[4], every_writer[25]}) {
    auto r = run_cli(run_of(args, CliOutput::closed));
    EXPECT_TRUE(says_cannot_write(r, EBADF)) << ::testing::PrintToString(args);
  }
}

// Endless standard input: the first failed write ends the run.
TEST(CliOutputFailure, FirstFailedWriteStopsAnEndlessRun) {
  struct Row {
    std::vector<std::string> args;
    std::string line;
  };
  const Row rows[] = {
      {{"words", "-"}, "a b\n"}, {{"breaks", "-"}, "a b\n"},      {{"reverse", "-"}, "abc\n"},
      {{"roman", "-"}, "12\n"},  {{"amount", "-"}, "1.5\n"},      {{"color", "-"}, "Red\n"},
      {{"ext", "-"}, "a.txt\n"}, {{"tokens", "-", ","}, "a,b\n"}, {{"encrypt", "3", "-"}, "ab\n"}};
  for (const auto &row : rows) {
    for (CliOutput output : {CliOutput::full_disk, CliOutput::closed, CliOutput::broken_pipe}) {
      CliRun run = run_of(row.args, output, row.line);
      run.endless_input = true;
      run.ignore_sigpipe = true;
      run.timeout_seconds = 10;
      auto r = run_cli(run);
      int error = output == CliOutput::full_disk ? ENOSPC
                  : output == CliOutput::closed  ? EBADF
                                                 : EPIPE;
      EXPECT_FALSE(r.timed_out) << ::testing::PrintToString(row.args);
      EXPECT_TRUE(says_cannot_write(r, error)) << ::testing::PrintToString(row.args);
    }
  }
}

// With SIGPIPE at its default a closed pipe ends the run silently, as for
// any program in a pipeline.
TEST(CliOutputFailure, BrokenPipeWithDefaultSigpipeEndsSilently) {
  CliRun run = run_of({"words", "-"}, CliOutput::broken_pipe, "a b\n");
  run.endless_input = true;
  auto r = run_cli(run);
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 128 + SIGPIPE);
  EXPECT_EQ(r.err, "");
}

// A standard input that cannot be read is an error, not an empty input.
TEST(CliInputFailure, UnreadableStandardInputIsReported) {
  const std::string message =
      std::string("lexivor: cannot read standard input: ") + std::strerror(EISDIR) + "\n";
  for (std::vector<std::string> args : {std::vector<std::string>{"words", "-"},
                                        {"amount", "-"},
                                        {"roman", "-"},
                                        {"draw", "-", "--trace"}}) {
    CliRun run = run_of(args, CliOutput::file);
    run.input_directory = true;
    auto r = run_cli(run);
    EXPECT_EQ(r.exit_code, 1) << ::testing::PrintToString(args);
    EXPECT_EQ(r.err.substr(0, message.size()), message) << ::testing::PrintToString(args);
    EXPECT_EQ(r.out, "") << ::testing::PrintToString(args);
  }
}

// A message quotes at most 80 bytes of a bad line, with "..." and the
// line's length after them, and costs no more memory than a good line.
TEST(CliBadLine, HugeLineGivesAShortMessageInLittleMemory) {
  const std::size_t huge = 10u << 20;
  struct Row {
    std::vector<std::string> args;
    std::string first;
    char fill;
  };
  const Row rows[] = {{{"roman", "-"}, "1\n", '7'},
                      {{"ordinal", "-"}, "1\n", 'x'},
                      {{"encrypt", "--hex", "1", "-"}, "41\n", 'z'}};
  for (const auto &row : rows) {
    CliRun run = run_of(row.args, CliOutput::file, row.first + std::string(10, row.fill) + "\n");
    run.measure_memory = true;
    auto small = run_cli(run);
    run.input = row.first + std::string(huge, row.fill) + "\n2\n";
    auto big = run_cli(run);
    EXPECT_EQ(big.exit_code, 2) << ::testing::PrintToString(row.args);
    EXPECT_EQ(big.out, small.out) << ::testing::PrintToString(row.args);
    EXPECT_LT(big.err.size(), 300u) << ::testing::PrintToString(row.args);
    std::string quoted = "'" + std::string(80, row.fill) + "...' (10485760 bytes)";
    EXPECT_NE(big.err.find(quoted), std::string::npos) << big.err;
    EXPECT_NE(big.err.find("line 2"), std::string::npos) << big.err;
    // The cipher's text may be that long, so its lines are read whole.
    if (row.fill != 'z') {
      EXPECT_LT(big.peak_kib - small.peak_kib, 4096)
          << ::testing::PrintToString(row.args) << ": " << small.peak_kib << " KiB for a short "
          << "bad line, " << big.peak_kib << " KiB for 10 MiB";
    }
  }
}

TEST(CliBadLine, ControlCharactersAreEscaped) {
  struct Row {
    std::string line, shown;
  };
  const Row rows[] = {{"12\r", "'12\\r'"},
                      {"1\t2", "'1\\t2'"},
                      {"\x01\x1f\x7f!", "'\\x01\\x1f\\x7f!'"},
                      {"\x1b[31mred", "'\\x1b[31mred'"},
                      {"caf\xc3\xa9", "'caf\xc3\xa9'"}};
  for (const auto &row : rows) {
    auto r = run_cli({"roman", "-"}, row.line + "\n");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find(row.shown), std::string::npos) << r.err;
    auto a = run_cli({"roman", row.line});
    EXPECT_NE(a.err.find(row.shown), std::string::npos) << a.err;
  }
  auto r = run_cli({"decrypt", "--hex", "1", "-"}, "41\t\r\n");
  EXPECT_NE(r.err.find("'41\\t\\r'"), std::string::npos) << r.err;
}

// Lines up to the cut are read whole: a number with many leading zeros is
// still a number.
TEST(CliBadLine, LongGoodNumberLinesStayGood) {
  auto r =
      run_cli({"roman", "-"}, std::string(4000, '0') + "12\n-" + std::string(300, '0') + "5\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "XII\n\n");
}

} // namespace
