// The command line's conventions: mistyped commands, --version and help,
// texts that begin with a dash, the usage lines and where a usage error
// sends the reader.
#include "cli_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

using lxv::test::run_cli;

// Splits on line feeds with getline, so a final "\n" adds no empty entry and an empty text gives
// no lines, while a blank line in the middle stays as "". The help checks below rely on those
// blank lines to see where a section ends.
std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
  return lines;
}

// The commands, as the tool's help lists them.
std::vector<std::string> commands() {
  std::vector<std::string> names;
  // Nothing sets this back to false, so the command list has to be the last part of the help with
  // entries indented by exactly two spaces.
  bool listed = false;
  // An entry has its name at column 2. A description that wraps is indented further and is skipped
  // by the test on line[2]. For "  words   Count", the next space is at 7, so 7 - 2 = 5 characters
  // are taken: "words". A name with nothing after it is taken to the end of the line.
  for (const auto &line : lines_of(run_cli({"--help"}).out)) {
    if (line == "Commands:")
      listed = true;
    else if (listed && line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ')
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  return names;
}

TEST(CliConventions, AnUnknownCommandIsNamedWithTheClosest) {
  struct Row {
    std::vector<std::string> args;
    std::string named, meant; // meant: "" when nothing is close
  };
  // The slips cover swapped letters, wrong case and another spelling, and the bad name also comes
  // after a flag or as the argument of help. The last two rows must get no suggestion.
  const Row rows[] = {
      {{"wrods", "hi"}, "wrods", "words"},         {{"WORDS", "hi"}, "WORDS", "words"},
      {{"Reverse", "x"}, "Reverse", "reverse"},    {{"revrese", "x"}, "revrese", "reverse"},
      {{"colour", "Red"}, "colour", "color"},      {{"--help-all", "roamn"}, "roamn", "roman"},
      {{"help", "jusitfy"}, "jusitfy", "justify"}, {{"xyzzy"}, "xyzzy", ""},
      {{"help", "frobnicate"}, "frobnicate", ""},
  };
  for (const auto &row : rows) {
    auto r = run_cli(row.args);
    EXPECT_EQ(r.exit_code, 2) << ::testing::PrintToString(row.args);
    EXPECT_EQ(r.out, "");
    // rfind with position 0 tests for a prefix: the message has to open with these words, not
    // merely contain them.
    EXPECT_EQ(r.err.rfind("lexivor: '" + row.named + "' is not a command", 0), 0u) << r.err;
    if (row.meant.empty())
      EXPECT_EQ(r.err.find("did you mean"), std::string::npos) << r.err;
    else
      EXPECT_NE(r.err.find("did you mean '" + row.meant + "'?"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Run 'lexivor --help'"), std::string::npos) << r.err;
  }
  // The type is spelled out because run_cli also has an overload that takes a CliRun, and a bare
  // {} could stand for either.
  auto r = run_cli(std::vector<std::string>{});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("a command is required"), std::string::npos) << r.err;
}

TEST(CliConventions, VersionAndHelpCommand) {
  auto v = run_cli({"--version"});
  EXPECT_EQ(v.exit_code, 0) << v.err;
  EXPECT_EQ(v.out, "lexivor 1.50\n");
  EXPECT_EQ(run_cli({"version"}).out, "150\n");

  auto help = run_cli({"help"});
  EXPECT_EQ(help.exit_code, 0) << help.err;
  EXPECT_EQ(help.out, run_cli({"--help"}).out);
  auto names = commands();
  // Without this bound, a change in the help layout that left commands() empty would let the loop
  // below pass without checking anything.
  ASSERT_GT(names.size(), 20u);
  for (const auto &name : names) {
    auto r = run_cli({"help", name});
    EXPECT_EQ(r.exit_code, 0) << name << r.err;
    EXPECT_EQ(r.out, run_cli({name, "--help"}).out) << name;
  }
}

// A TEXT that begins with a dash goes after "--"; before it, one that looks
// like an option is reported so, or as the option it was likely meant to be.
TEST(CliConventions, TextThatBeginsWithADash) {
  struct Row {
    std::vector<std::string> args;
    std::string out;
  };
  // In the tokens row the text is "-a-b-" and the delimiter "-", which leaves two tokens. In the
  // encrypt row key 1 turns '-' into '.' and 'a' into 'b', and the answer comes out in reverse
  // order: "b.".
  const Row accepted[] = {
      {{"reverse", "--", "-abc"}, "cba-\n"},
      {{"words", "--", "-a b"}, "2\n"},
      {{"tokens", "--", "-a-b-", "-"}, "2\na\nb\n"},
      {{"name", "--", "--x"}, "--x\n"},
      {{"encrypt", "1", "--", "-a"}, "b.\n"},
      {{"ordinal", "--with-number", "-1"}, "-1st\n"}, // a negative number needs none
  };
  for (const auto &row : accepted) {
    auto r = run_cli(row.args);
    EXPECT_EQ(r.exit_code, 0) << ::testing::PrintToString(row.args) << r.err;
    EXPECT_EQ(r.out, row.out) << ::testing::PrintToString(row.args);
  }
  EXPECT_EQ(run_cli({"draw", "--trace", "--", "-x"}).exit_code, 0);

  struct Refused {
    std::vector<std::string> args;
    std::string said;
  };
  // A word near a known option gets that option as a suggestion; the others get the advice about
  // "--". The texts are compared as prefixes, so a row may stop partway through the message.
  const Refused refused[] = {
      {{"reverse", "-abc"},
       "'-abc' is not an option of reverse; use -- before a TEXT that begins with a dash"},
      {{"words", "--nope"}, "'--nope' is not an option of words; use -- before a TEXT"},
      {{"tokens", "-x", ","}, "'-x' is not an option of tokens; use --"},
      {{"draw", "Hi", "--trcae"}, "'--trcae' is not an option of draw; did you mean --trace?"},
      {{"ordinal", "21", "--with-numbr"},
       "'--with-numbr' is not an option of ordinal; did you mean --with-number?"},
  };
  for (const auto &row : refused) {
    auto r = run_cli(row.args);
    EXPECT_EQ(r.exit_code, 2) << ::testing::PrintToString(row.args);
    EXPECT_EQ(r.err.rfind("lexivor: " + row.said, 0), 0u) << r.err;
  }
}

// Required arguments are shown so in the usage line, a positional argument
// is named once in the list, and every line fits 80 columns.
TEST(CliConventions, UsageLinesAndHelpLayout) {
  const std::pair<std::vector<std::string>, std::string> usages[] = {
      {{"--help"}, "Usage: lexivor [OPTIONS] COMMAND"},
      {{"ordinal", "--help"}, "Usage: lexivor ordinal [OPTIONS] N"},
      {{"roman", "--help"}, "Usage: lexivor roman [OPTIONS] N"},
      {{"amount", "--help"}, "Usage: lexivor amount [OPTIONS] TEXT"},
      {{"token", "--help"}, "Usage: lexivor token [OPTIONS] TEXT DELIMITERS N"},
      {{"encrypt", "--help"}, "Usage: lexivor encrypt [OPTIONS] KEY TEXT"},
      {{"help", "--help"}, "Usage: lexivor help [OPTIONS] [COMMAND]"},
  };
  for (const auto &[args, usage] : usages) {
    // The usage has to equal a whole line of the help; a line with anything before or after it
    // does not count.
    auto lines = lines_of(run_cli(args).out);
    EXPECT_NE(std::find(lines.begin(), lines.end(), usage), lines.end())
        << usage << " in " << ::testing::PrintToString(lines);
  }

  std::vector<std::vector<std::string>> helps = {{"--help"}, {"--help-all"}};
  for (const auto &name : commands())
    helps.push_back({name, "--help"});
  for (const auto &args : helps) {
    auto r = run_cli(args);
    ASSERT_EQ(r.exit_code, 0) << ::testing::PrintToString(args);
    // True between the "Positionals:" heading and the next blank line or "Options:" heading, and
    // reset for each help text.
    bool positionals = false;
    for (const auto &line : lines_of(r.out)) {
      // size() counts bytes, so a character outside ASCII in the help would use up more than one
      // of the 80.
      EXPECT_LE(line.size(), 80u) << ::testing::PrintToString(args) << ": " << line;
      if (line.find("Positionals:") != std::string::npos) {
        positionals = true;
        continue;
      }
      if (line.empty() || line.find("Options:") != std::string::npos)
        positionals = false;
      // "  TEXT    The text, ..." (no "TEXT TEXT REQUIRED", no "N TEXT")
      std::size_t at = line.find_first_not_of(' ');
      // Only lines whose first letter is a capital are taken as argument names, which passes over
      // wrapped descriptions that go on in lower case. The cast is needed because isupper is
      // undefined for a negative char.
      if (positionals && at != std::string::npos &&
          std::isupper(static_cast<unsigned char>(line[at]))) {
        // At least two spaces must follow the name, or nothing at all. In "  N TEXT  The text" the
        // name ends at column 3, and the two characters there are " T", so the check fails.
        std::size_t end = line.find(' ', at);
        EXPECT_TRUE(end == std::string::npos || line.compare(end, 2, "  ") == 0)
            << ::testing::PrintToString(args) << ": " << line;
      }
    }
  }
}

TEST(CliConventions, AUsageErrorPointsToTheCommandsHelp) {
  const std::pair<std::vector<std::string>, std::string> rows[] = {
      {{"draw"}, "draw"},
      {{"draw", "x"}, "draw"},
      {{"ordinal", "x"}, "ordinal"},
      {{"tokens", "a"}, "tokens"},
      {{"reverse", "-abc"}, "reverse"},
      {{"roman", "--bogus", "5"}, "roman"},
      {{"roman", "-"}, "roman"}, // with a bad line
      {{"--bogus"}, ""},
  };
  for (const auto &[args, command] : rows) {
    // The input matters to the "roman -" row, which reads "x" as its bad line.
    auto r = run_cli(args, "x\n");
    EXPECT_EQ(r.exit_code, 2) << ::testing::PrintToString(args);
    // With no command this becomes "Run 'lexivor --help' for ", and with draw "Run 'lexivor draw
    // --help' for ", without a doubled space in either.
    std::string pointer =
        "Run 'lexivor " + (command.empty() ? std::string() : command + " ") + "--help' for ";
    EXPECT_NE(r.err.find(pointer), std::string::npos) << r.err;
  }
}

TEST(CliConventions, AlignCentreIsCenter) {
  auto center = run_cli({"draw", "Hi", "--trace", "--align", "center"});
  ASSERT_EQ(center.exit_code, 0) << center.err;
  for (const char *word : {"centre", "CENTRE", "Center"}) {
    auto r = run_cli({"draw", "Hi", "--trace", "--align", word});
    EXPECT_EQ(r.exit_code, 0) << word << r.err;
    EXPECT_EQ(r.out, center.out) << word;
  }
  // The default alignment has to give another trace; otherwise the comparisons above would hold
  // even if --align did nothing.
  EXPECT_NE(run_cli({"draw", "Hi", "--trace"}).out, center.out);
  EXPECT_EQ(run_cli({"draw", "Hi", "--trace", "--align", "middle"}).exit_code, 2);
  EXPECT_NE(run_cli({"draw", "--help"}).out.find("centre"), std::string::npos);
}

} // namespace

// The parser's errors are said in the tool's own words, with exit status 2
// and where to look.
TEST(CliConventions, UsageErrorsAreInTheToolsOwnWords) {
  struct Row {
    std::vector<std::string> args;
    std::string said, pointer;
  };
  // An unknown option ahead of the command points to the general help even when a valid command
  // follows it. For --size, a word and a number out of range get the same message.
  const Row rows[] = {
      {{"-x"}, "unknown option '-x'", "lexivor --help"},
      {{"--bogus", "words", "a"}, "unknown option '--bogus'", "lexivor --help"},
      {{"--bogus=1", "words", "a"}, "unknown option '--bogus=1'", "lexivor --help"},
      {{"draw", "hi", "--size", "abc"},
       "--size: 'abc' is not a whole number from 1 to 1000",
       "lexivor draw --help"},
      {{"draw", "hi", "--size", "0"},
       "--size: '0' is not a whole number from 1 to 1000",
       "lexivor draw --help"},
      {{"draw", "hi", "--size"}, "--size needs a value", "lexivor draw --help"},
      {{"draw", "hi", "--align", "middle", "-o", "x.png"},
       "--align: 'middle' is not one of left, center, right",
       "lexivor draw --help"},
      {{"words", "a", "b"},
       "unexpected argument 'b' (a TEXT with spaces goes in quotes)",
       "lexivor words --help"},
      {{"roman", "1", "2", "3"}, "unexpected arguments '2' '3'", "lexivor roman --help"},
      {{"tokens", "a"}, "DELIMITERS is missing", "lexivor tokens --help"},
  };
  for (const auto &row : rows) {
    auto r = run_cli(row.args);
    std::string shown = ::testing::PrintToString(row.args);
    EXPECT_EQ(r.exit_code, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_EQ(r.err.rfind("lexivor: " + row.said, 0), 0u) << shown << ": " << r.err;
    // The closing quote is part of the match, so a pointer to "lexivor draw --help" cannot pass
    // for "lexivor --help" or the reverse.
    EXPECT_NE(r.err.find("Run '" + row.pointer + "'"), std::string::npos) << shown << r.err;
    // Pieces of the parser's own wording that must not come through. The search minds case:
    // "--size needs a value" does not contain "Value ". The tool's "a command is required" would
    // match "required", so a run without arguments cannot be a row here.
    for (const char *theirs : {"Value ", "not in range", "The following", "required", "subcommand"})
      EXPECT_EQ(r.err.find(theirs), std::string::npos) << shown << ": " << r.err;
  }
}
