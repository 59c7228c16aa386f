// Text in the user's encoding: the tool converts every argument, line and
// answer between it and the Windows character set (code page 1252), in
// which the library works.
#include "cli_runner.h"

#include <gtest/gtest.h>

namespace {

using lxv::test::run_cli;
using lxv::test::run_cli_in;

const std::string utf8 = "C.UTF-8";

// A text in code page 1252 as UTF-8, for the characters the tests use: the
// euro sign and those from 0xA0 on, which are the Unicode ones of the same
// number.
std::string utf8_of(const std::string &windows) {
  std::string out;
  for (char c : windows) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else if (b == 0x80) {
      out += "\xE2\x82\xAC";
    } else {
      EXPECT_GE(b, 0xA0) << "no such character in the table";
      out += static_cast<char>(0xC0 | b >> 6);
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

std::vector<std::string> utf8_of(const std::vector<std::string> &args) {
  std::vector<std::string> out;
  for (const auto &a : args)
    out.push_back(utf8_of(a));
  return out;
}

// Every command gives in a UTF-8 locale, for the text in UTF-8, what it
// gives in bytes for the same text in code page 1252: the library sees the
// same bytes, and its answer comes back in UTF-8. Lengths and counts are
// those of the 1252 bytes (an 8-character file name is 8 bytes there).
TEST(CliEncoding, EveryCommandSeesTheWindowsBytesOfAUtf8Text) {
  struct Row {
    std::vector<std::string> args; // in code page 1252
    std::string input;
  };
  const Row rows[] = {
      {{"reverse", "caf\xE9 cr\xE8me \x80"}, ""},
      {{"reverse", "-"},
       "\xDCn\xEF"
       "c\xF6"
       "d\xE9\n\xE0 la carte\n"},
      {{"name", "\xE9lodie d'\xE2ge"}, ""},
      {{"words", "caf\xE9 cr\xE8me br\xFBl\xE9"
                 "e"},
       ""},
      {{"breaks", "\xE0 \xE9\t\xFC"}, ""},
      {{"tokens", "\xE9t\xE9\xA7hiver\xA7", "\xA7"}, ""},
      {{"token", "\xE9t\xE9,hiver", ",", "2"}, ""},
      {{"path", "C:\\CAF\xC9\\\xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9.T\xC9X"}, ""},
      {{"file", "-"}, "\xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9.TXT\nA\xC9.B\n"},
      {{"dir", "\\\xC0\xC1\xC2\\x"}, ""},
      {{"encrypt", "3", "Cr\xE8me \xE0 9"}, ""},
      {{"decrypt", "3", "-"}, "\xEC\xF0\xEF\n"},
      {{"draw",
        "\xDCn\xEF"
        "c\xF6"
        "d\xE9 caf\xE9",
        "--trace"},
       ""},
      {{"justify", "caf\xE9 cr\xE8me", "--width", "200", "--trace"}, ""},
  };
  for (const auto &row : rows) {
    auto bytes = run_cli(row.args, row.input);
    ASSERT_EQ(bytes.exit_code, 0) << ::testing::PrintToString(row.args) << bytes.err;
    auto r = run_cli_in(utf8, utf8_of(row.args), utf8_of(row.input));
    EXPECT_EQ(r.exit_code, 0) << ::testing::PrintToString(row.args) << r.err;
    EXPECT_EQ(r.out, utf8_of(bytes.out)) << ::testing::PrintToString(row.args);
  }
}

TEST(CliEncoding, Utf8RoundTrips) {
  EXPECT_EQ(run_cli_in(utf8, {"reverse", "café"}).out, "éfac\n");
  EXPECT_EQ(run_cli_in(utf8, {"words", "café crème"}).out, "2\n");
  // The trace shows the bytes the library was given: four for "café".
  auto r = run_cli_in(utf8, {"draw", "café", "--trace"});
  EXPECT_NE(r.out.find("TextOut(5, 12, 12, \"caf\\xE9\", 4)"), std::string::npos) << r.out;

  // The cipher's answer is text in the user's encoding too, and reads back.
  std::string text = "Crème à 9 € le matin, Zoë";
  auto e = run_cli_in(utf8, {"encrypt", "5", text});
  ASSERT_EQ(e.exit_code, 0) << e.err;
  ASSERT_NE(e.out, text + "\n");
  std::string enciphered = e.out.substr(0, e.out.size() - 1);
  EXPECT_EQ(run_cli_in(utf8, {"decrypt", "5", enciphered}).out, text + "\n");
  EXPECT_EQ(run_cli_in(utf8, {"decrypt", "5", "-"}, e.out).out, text + "\n");
}

// A character that code page 1252 cannot hold, or bytes that are not text
// in the encoding, end the run with exit status 1 and a message that names
// them and where they were, after the answers before them; nothing is
// substituted.
TEST(CliEncoding, WhatCannotBeConvertedIsNamedWithItsLine) {
  struct Row {
    std::vector<std::string> args;
    std::string input, out;
    std::vector<std::string> said;
  };
  const Row rows[] = {
      {{"reverse", "中文"}, "", "", {"TEXT: ", "U+4E2D", "(中)", "code page 1252"}},
      {{"reverse", "-"}, "ok\n€\nx中\nok\n", "ko\n€\n", {"line 3 of standard input", "U+4E2D"}},
      {{"tokens", "a", "中"}, "", "", {"DELIMITERS: ", "U+4E2D"}},
      {{"draw", "a", "--font", "宋体", "--trace"}, "", "", {"--font: ", "U+5B8B"}},
      {{"words", "caf\xE9"}, "", "", {"TEXT: ", "0xE9", "UTF-8", "--encoding"}},
      {{"words", "-"}, "a\n\xE9t\xE9\n", "1\n", {"line 2 of standard input", "0xE9"}},
      {{"roman", "-"}, "4\n\xF0\x9F\x98\x80\n", "IV\n", {"line 2 of standard input", "U+1F600"}},
      // An answer with a byte that has no character in 1252 (0x41 + 64).
      {{"encrypt", "64", "-"}, "a\nA\n", "¡\n", {"line 2 of the output", "0x81", "bytes"}},
      // or whose character the encoding cannot hold (0x40 + 64 is the euro).
      {{"encrypt", "--encoding", "latin1", "64", "@"},
       "",
       "",
       {"line 1 of the output", "U+20AC", "latin1"}},
  };
  for (const auto &row : rows) {
    auto r = run_cli_in(utf8, row.args, row.input);
    EXPECT_EQ(r.exit_code, 1) << ::testing::PrintToString(row.args);
    EXPECT_EQ(r.out, row.out) << ::testing::PrintToString(row.args);
    EXPECT_EQ(r.err.rfind("lexivor: ", 0), 0u) << r.err;
    for (const auto &part : row.said)
      EXPECT_NE(r.err.find(part), std::string::npos) << part << " in " << r.err;
  }
}

// The line of the output named is counted over every buffer written before
// it: here 90,000 answers of one to three bytes, several buffers' worth.
TEST(CliEncoding, TheLineOfTheOutputIsCountedAcrossBuffers) {
  std::string input, out;
  for (int i = 0; i < 30000; ++i) {
    input += "1\n11\n111\n";
    out += "q\nqq\nqqq\n"; // 0x31 + 64
  }
  auto r = run_cli_in(utf8, {"encrypt", "64", "-"}, input + "A\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(r.out == out) << r.out.size() << " bytes written";
  EXPECT_NE(r.err.find("line 90001 of the output"), std::string::npos) << r.err;
}

TEST(CliEncoding, EncodingOptionNamesAnotherOrNone) {
  struct Row {
    std::string locale;
    std::vector<std::string> args;
    std::string input, out;
  };
  const Row rows[] = {
      // bytes: every byte as it is, in any locale.
      {utf8,
       {"reverse", "--encoding", "bytes", "caf\xE9"},
       "",
       "\xE9"
       "fac\n"},
      {utf8, {"reverse", "--encoding", "BYTES", "-"}, "\xE9t\xE9\n", "\xE9t\xE9\n"},
      {utf8, {"encrypt", "--encoding", "bytes", "64", "A"}, "", "\x81\n"},
      {utf8, {"words", "--encoding", "bytes", "café"}, "", "1\n"},
      // Latin-1 by either name: its bytes from 0xA0 on are those of 1252.
      {utf8,
       {"reverse", "--encoding", "latin1", "caf\xE9"},
       "",
       "\xE9"
       "fac\n"},
      {utf8, {"reverse", "--encoding", "ISO-8859-1", "-"}, "\xE0 la\n", "al \xE0\n"},
      {"C", {"reverse", "--encoding", "UTF-8", "café"}, "", "éfac\n"},
      {"C", {"reverse", "--encoding", "CP1252", "\x80\xE9"}, "", "\xE9\x80\n"},
      // A locale that is not installed still names its encoding.
      {"xx_XX.UTF-8", {"reverse", "café"}, "", "éfac\n"},
      {"xx_XX.ISO-8859-1@euro",
       {"reverse", "caf\xE9"},
       "",
       "\xE9"
       "fac\n"},
      // The C locale names no encoding: bytes pass as they are.
      {"C",
       {"reverse", "caf\xC3\xA9"},
       "",
       "\xA9\xC3"
       "fac\n"},
      {"POSIX", {"encrypt", "64", "A"}, "", "\x81\n"},
  };
  for (const auto &row : rows) {
    auto r = run_cli_in(row.locale, row.args, row.input);
    EXPECT_EQ(r.exit_code, 0) << ::testing::PrintToString(row.args) << r.err;
    EXPECT_EQ(r.out, row.out) << ::testing::PrintToString(row.args);
  }
  // --hex reads and writes hexadecimal whatever the encoding.
  EXPECT_EQ(run_cli_in(utf8, {"encrypt", "--hex", "64", "41"}).out, "81\n");
}

TEST(CliEncoding, AnEncodingThatCannotBeUsedIsAUsageError) {
  for (std::string name : {"no-such-encoding", "UTF-16", "UTF-8//TRANSLIT", ""}) {
    for (const auto &args :
         std::vector<std::vector<std::string>>{{"reverse", "--encoding", name, "abc"},
                                               {"roman", "--encoding", name, "-"},
                                               {"amount", "--encoding", name, "-INF"}}) {
      auto r = run_cli_in(utf8, args, "5\n");
      EXPECT_EQ(r.exit_code, 2) << ::testing::PrintToString(args);
      EXPECT_EQ(r.out, "") << ::testing::PrintToString(args);
      EXPECT_NE(r.err.find("--encoding: '" + name + "'"), std::string::npos) << r.err;
    }
  }
}

// Messages quote a text as the user wrote it, and a line cut for its length
// inside a character is still only a bad line.
TEST(CliEncoding, MessagesQuoteInTheUserEncoding) {
  auto r = run_cli_in(utf8, {"roman", "é"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("'é' is not a whole number"), std::string::npos) << r.err;
  r = run_cli_in(utf8, {"roman", "-"}, "1\n\t€\n");
  EXPECT_NE(r.err.find("line 2 of standard input): '\\t€'"), std::string::npos) << r.err;
  // The number commands keep 4096 bytes of a line: here the cut falls in
  // the middle of a character.
  std::string line = "x";
  for (int i = 0; i < 3000; ++i)
    line += "é";
  r = run_cli_in(utf8, {"roman", "-"}, line + "\n");
  EXPECT_EQ(r.exit_code, 2) << r.err;
  EXPECT_NE(r.err.find("'xéééé"), std::string::npos) << r.err;
  for (const char *cmd : {"reverse", "words", "roman", "draw", "path"})
    EXPECT_NE(run_cli({cmd, "--help"}).out.find("--encoding NAME"), std::string::npos) << cmd;
}

} // namespace
