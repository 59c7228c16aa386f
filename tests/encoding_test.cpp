// The codec between a user's encoding and code page 1252, as any face of the
// library uses it.
#include "encoding.h"

#include <gtest/gtest.h>

namespace {

using lxv::encoding::Codec;
using lxv::encoding::Failure;

// Non-fatal on purpose: ASSERT_NE returns without a value, so it cannot stand in a function that
// returns a pointer. A null codec can therefore come back, and a caller has to check it before the
// first use.
std::unique_ptr<Codec> opened(const char *name) {
  std::string why;
  auto codec = Codec::open(name, why);
  EXPECT_NE(codec, nullptr) << name << ": " << why;
  return codec;
}

TEST(Encoding, ConvertsBothWaysAndStopsAtWhatCannotCross) {
  auto utf8 = opened("UTF-8");
  ASSERT_NE(utf8, nullptr);
  std::string out;
  Failure failure;
  // Nine UTF-8 bytes become six: C3 A9 turns into E9 and E2 82 AC into 80. The result then feeds
  // from_windows, which must give the nine bytes back.
  ASSERT_TRUE(utf8->to_windows("caf\xC3\xA9 \xE2\x82\xAC", out, failure));
  EXPECT_EQ(out, "caf\xE9 \x80");
  std::string back;
  ASSERT_TRUE(utf8->from_windows(out, back, failure));
  EXPECT_EQ(back, "caf\xC3\xA9 \xE2\x82\xAC");

  struct Row {
    std::string text;
    bool to_windows;
    // Byte offset in the input, not in the converted text: in the third row the first character
    // takes two bytes, so the failure is at 2 while one byte has been converted.
    std::size_t at;
    Failure::Kind kind;
    std::string message, converted;
  };
  const Row rows[] = {
      {"ab\xE4\xB8\xAD", true, 2, Failure::unheld,
       "U+4E2D (\xE4\xB8\xAD) is not in the Windows character set (code page 1252)", "ab"},
      {"a\xC2\x81", true, 1, Failure::unheld,
       "U+0081 is not in the Windows character set (code page 1252)", "a"},
      {"\xC3\xA9\xE9t", true, 2, Failure::invalid, "byte 0xE9 is not valid UTF-8", "\xE9"},
      {"ab\xE4\xB8", true, 2, Failure::incomplete,
       "byte 0xE4 is not valid UTF-8: the text ends inside the character it begins", "ab"},
      {"x\xE9\x81", false, 2, Failure::invalid,
       "byte 0x81 is no character of the Windows character set (code page 1252)", "x\xC3\xA9"},
  };
  for (const auto &row : rows) {
    std::string converted;
    // New for each row, so that nothing left by the row before can pass for this row's result.
    Failure f;
    bool ok = row.to_windows ? utf8->to_windows(row.text, converted, f)
                             : utf8->from_windows(row.text, converted, f);
    EXPECT_FALSE(ok) << row.message;
    EXPECT_EQ(f.at, row.at) << row.message;
    EXPECT_EQ(f.kind, row.kind) << row.message;
    EXPECT_EQ(f.message, row.message);
    EXPECT_EQ(converted, row.converted) << row.message;
  }

  auto latin1 = opened("ISO-8859-1");
  ASSERT_NE(latin1, nullptr);
  std::string written;
  // 0x80 is the euro sign in code page 1252, and ISO-8859-1 has no such character.
  EXPECT_FALSE(latin1->from_windows("1 \x80", written, failure));
  EXPECT_EQ(failure.message, "U+20AC (byte 0x80) cannot be written in ISO-8859-1");
}

TEST(Encoding, WhichNamesOpenAndWhatNeedsNoConversion) {
  std::string why;
  for (const char *refused : {"no-such-encoding", "UTF-16", "UTF-32LE", "UTF-8//TRANSLIT", ""}) {
    // The reused message cannot pass for the next one: no quoted name in this list occurs inside
    // another, and the empty name must show as two quotes side by side.
    EXPECT_EQ(Codec::open(refused, why), nullptr) << refused;
    EXPECT_NE(why.find(std::string("'") + refused + "'"), std::string::npos) << why;
  }
  auto bytes = opened("bytes");
  ASSERT_NE(bytes, nullptr);
  EXPECT_TRUE(bytes->passes_bytes());
  // 0x81 is no character of code page 1252, yet the pass-through codec has nothing to change in
  // it.
  EXPECT_FALSE(bytes->changes("\x81\xFF"));

  // ASCII stays as it is in UTF-8 and the 8-bit sets, but not in an
  // encoding whose escapes switch to another set.
  auto utf8 = opened("UTF-8"), jis = opened("ISO-2022-JP");
  ASSERT_NE(utf8, nullptr);
  ASSERT_NE(jis, nullptr);
  EXPECT_FALSE(utf8->changes("plain \x1b[1m text\n"));
  EXPECT_TRUE(utf8->changes("caf\xE9"));
  EXPECT_TRUE(jis->changes("plain"));
  std::string out;
  Failure failure;
  EXPECT_TRUE(jis->to_windows("abc", out, failure));
  EXPECT_EQ(out, "abc");
}

} // namespace
