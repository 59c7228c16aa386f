#include "cases/cheque_cases.h"
#include "cli_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lxv::test::run_cli;
using lxv::test::run_cli_in;

// The shared table through the tool, in the C locale, where the bytes of
// the table pass as they are.
TEST(CliCheque, WordingsOfTheTable) {
  for (const auto &c : lxv::cases::cheque_cases) {
    auto r = run_cli({"cheque", "--style", c.style, "--", c.amount});
    EXPECT_EQ(r.exit_code, 0) << c.amount << " | " << c.style << ": " << r.err;
    EXPECT_EQ(r.out, std::string(c.wording) + "\n") << c.amount << " | " << c.style;
  }
  EXPECT_EQ(run_cli({"cheque", "1234.56"}).out,
            "One Thousand Two Hundred Thirty-Four and 56/100\n");
}

// A text that is not one amount is a usage error that shows it, with a
// caret under the first byte not read.
TEST(CliCheque, RefusalShowsWhereReadingStopped) {
  auto r = run_cli({"cheque", "1,234.56x"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "lexivor: AMOUNT: Unreadable Amount At Offset 8\n"
                   "  '1,234.56x'\n"
                   "           ^\n"
                   "Run 'lexivor cheque --help' for usage.\n");
  r = run_cli({"cheque", "1,23,4.56"});
  EXPECT_NE(r.err.find("  '1,23,4.56'\n         ^\n"), std::string::npos) << r.err;
  // The caret counts characters, not bytes, in the user's encoding; at the
  // end of a text that ends too early it stands after it.
  r = run_cli_in("C.UTF-8", {"cheque", "\xE2\x82\xAC"
                                       "1,234,56"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("  '\xE2\x82\xAC"
                       "1,234,56'\n            ^\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(run_cli_in("C.UTF-8", {"cheque",
                                   "\xE2\x82\xAC"
                                   "5",
                                   "--style", "EUR"})
                .out,
            "Five Euros\n");
}

TEST(CliCheque, OtherRefusals) {
  struct Case {
    std::vector<std::string> args;
    const char *message;
  };
  const Case cases[] = {
      {{"cheque", "-5"}, "lexivor: AMOUNT: Amount Out Of Range: '-5'\n"},
      {{"cheque", "5", "--style", "USD onely"}, "lexivor: --style: Unknown Style Word \"onely\"\n"},
      {{"cheque"}, "AMOUNT is missing"},
      {{"cheque", "1", "2"}, "lexivor: "},
  };
  for (const auto &c : cases) {
    auto r = run_cli(c.args);
    EXPECT_EQ(r.exit_code, 2) << ::testing::PrintToString(c.args);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// With -, every line is an amount; a line that is not stops the run, named,
// after the answers before it.
TEST(CliCheque, StandardInput) {
  auto r = run_cli({"cheque", "--style", "GBP", "-"}, "1.01\n1005\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "One Pound and One Penny\nOne Thousand and Five Pounds\n");
  r = run_cli({"cheque", "-"}, "1\n2x\n3\n");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.out, "One and 00/100\n");
  EXPECT_NE(r.err.find("AMOUNT (line 2 of standard input): Unreadable Amount At Offset 1\n"
                       "  '2x'\n    ^\n"),
            std::string::npos)
      << r.err;
}

TEST(CliCheque, Help) {
  auto r = run_cli({"cheque", "--help"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("--style"), std::string::npos) << r.out;
}

} // namespace
