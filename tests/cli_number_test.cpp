/*
 * Runs the ordinal, roman and amount commands through run_cli and compares exit code, standard
 * output and error text. Single answers come first, then batches read from standard input with
 * "-", then calls that must fail. Exit code 2 marks a usage error, with a message in err.
 */
#include "cli_runner.h"

#include <gtest/gtest.h>

namespace {

using lxv::test::run_cli;

// Without --with-number only the ending is printed, so 21 gives "st". 112 takes "th" although it
// ends in 2. Roman numerals have no zero or negatives: both answer an empty line and still exit
// with 0.
TEST(CliNumber, OrdinalRomanAmount) {
  EXPECT_EQ(run_cli({"ordinal", "21"}).out, "st\n");
  EXPECT_EQ(run_cli({"ordinal", "--with-number", "112"}).out, "112th\n");
  EXPECT_EQ(run_cli({"ordinal", "-21", "--with-number"}).out, "-21st\n");
  EXPECT_EQ(run_cli({"roman", "1994"}).out, "MCMXCIV\n");
  EXPECT_EQ(run_cli({"roman", "0"}).out, "\n");
  auto r = run_cli({"roman", "-5"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "\n");
  EXPECT_EQ(run_cli({"amount", "1234.56"}).out,
            "One Thousand Two Hundred Thirty-Four and 56/100\n");
  EXPECT_EQ(run_cli({"amount", ""}).out, "Zero and 00/100\n");
}

// Amounts that begin with "-" are amounts, not options.
TEST(CliNumber, AmountsBeginningWithMinus) {
  // The last row puts "--" before the amount.
  for (auto args : std::vector<std::vector<std::string>>{
           {"amount", "-5"}, {"amount", "-INF"}, {"amount", "-.5"}, {"amount", "--", "-NAN"}}) {
    auto r = run_cli(args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Amount Out Of Range\n") << ::testing::PrintToString(args);
  }
  // A minus sign with no value behind it, as in "-e5", reads as zero and so is not out of range.
  EXPECT_EQ(run_cli({"amount", "-0"}).out, "Zero and 00/100\n");
  EXPECT_EQ(run_cli({"amount", "-e5"}).out, "Zero and 00/100\n");
}

// The last input line has no line feed and is still answered.
TEST(CliNumber, BatchModeAnswersLineByLine) {
  EXPECT_EQ(run_cli({"ordinal", "-", "--with-number"}, "1\n2\n3\n11\n-22").out,
            "1st\n2nd\n3rd\n11th\n-22nd\n");
  EXPECT_EQ(run_cli({"roman", "-"}, "4\n0\n4000\n").out, "IV\n\nMMMM\n");
  // The empty line counts as zero, 5.999 rounds up into the next whole number, and the carriage
  // return after 0.015 does not spoil the amount.
  auto r = run_cli({"amount", "-"}, "1234.56\n\n5.999\n-1\n0.015\r\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "One Thousand Two Hundred Thirty-Four and 56/100\nZero and 00/100\n"
                   "Six and 00/100\nAmount Out Of Range\nZero and 02/100\n");
}

// A line that is no 16-bit number stops the run; the answers before it stay.
TEST(CliNumber, BadLineInBatchIsAUsageError) {
  auto r = run_cli({"roman", "-"}, "1\n2\n99999\n4\n");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.out, "I\nII\n");
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("-32768 to 32767"), std::string::npos) << r.err;
}

TEST(CliNumber, UsageErrorsExitTwo) {
  // The rows cover a missing argument, one too many, numbers one step outside either end of the
  // range, text that is no whole number, and an unknown option.
  for (auto args : std::vector<std::vector<std::string>>{{"ordinal"},
                                                         {"ordinal", "32768"},
                                                         {"ordinal", "-32769"},
                                                         {"roman", "70000"},
                                                         {"roman", "1.5"},
                                                         {"roman", "x"},
                                                         {"roman", "-x"},
                                                         {"roman", "1", "2"},
                                                         {"amount"},
                                                         {"amount", "1", "2"},
                                                         {"amount", "--bogus"}}) {
    auto r = run_cli(args);
    EXPECT_EQ(r.exit_code, 2) << ::testing::PrintToString(args);
    EXPECT_FALSE(r.err.empty());
    // Nothing may reach standard output when the arguments themselves are wrong.
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  EXPECT_NE(run_cli({"roman", "70000"}).err.find("-32768 to 32767"), std::string::npos);
}

TEST(CliNumber, Help) {
  for (const char *command : {"ordinal", "roman", "amount"}) {
    auto r = run_cli({command, "--help"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("Usage"), std::string::npos) << r.out;
  }
}

} // namespace
