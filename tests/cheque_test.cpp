/*
 * Checks how an amount and a style text become the words of a cheque, through the export
 * lxv_cheque_words and the C++ call lexivor::cheque. Table rows and fixed messages pin exact
 * texts, while the random tests compare against GETWORDNUMBER or turn the words back into a number
 * with read_back. Tests that need only the outcome go through cheque_words, which supplies a
 * full-size buffer and returns an Answer; those about buffer room, text lengths and null pointers
 * call the export directly. The random generators have fixed seeds, so a failing amount comes up
 * again on the next run.
 */
#include "cases/cheque_cases.h"
#include "lexivor/lexivor.hpp"
#include "shared_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace {

using lxv::cases::cheque_cases;
using lxv::cases::cheque_refusals;

struct Answer {
  int32_t status;
  // The wording's length without its NUL on success, or the offset in the amount or style text on
  // a refusal.
  std::size_t where;
  std::string text;
};

// Text is read up to the first NUL, so the export has to terminate both wordings and refusal
// messages. The buffer is filled with 'x' and where starts at 12345 so that an export which leaves
// either untouched does not pass for one that answered.
Answer cheque_words(std::string_view amount, std::string_view style) {
  // Static, so the export is bound once and not again in each of the million calls below.
  static auto *words = LXV_EXPORT(lxv_cheque_words);
  char out[LXV_CHEQUE_SIZE];
  std::memset(out, 'x', sizeof out);
  std::size_t where = 12345;
  const int32_t status =
      words(amount.data(), amount.size(), style.data(), style.size(), out, sizeof out, &where);
  return {status, where, out};
}

TEST(Cheque, WordingsThroughTheExportAndTheCppApi) {
  for (const auto &c : cheque_cases) {
    SCOPED_TRACE(std::string(c.amount) + " | " + c.style);
    const Answer a = cheque_words(c.amount, c.style);
    EXPECT_EQ(a.status, LXV_OK);
    EXPECT_EQ(a.text, c.wording);
    EXPECT_EQ(a.where, std::strlen(c.wording));
    EXPECT_EQ(lexivor::cheque(c.amount, c.style), c.wording);
  }
}

TEST(Cheque, RefusalsSayWhereAndWhy) {
  for (const auto &c : cheque_refusals) {
    SCOPED_TRACE(std::string(c.amount) + " | " + c.style);
    const Answer a = cheque_words(c.amount, c.style);
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.where, c.where);
    // A refusal still fills the buffer, with the message that the exception must repeat below.
    EXPECT_FALSE(a.text.empty());
    try {
      lexivor::cheque(c.amount, c.style);
      // Reached only when the call returns normally; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "no cheque_error";
    } catch (const lexivor::cheque_error &e) {
      EXPECT_EQ(e.status(), c.status);
      EXPECT_EQ(e.offset(), c.where);
      EXPECT_EQ(std::string(e.what()), a.text);
    }
  }
}

TEST(Cheque, Messages) {
  struct Case {
    const char *amount, *style, *message;
  };
  // Offsets count from zero: in "12abc" the digits at 0 and 1 are read, so reading stops at 2. The
  // last row shows that an overlong style word is quoted only in part.
  const Case cases[] = {
      {"12abc", "", "Unreadable Amount At Offset 2"},
      {"-5", "USD", "Amount Out Of Range"},
      {"5", "USD onely", "Unknown Style Word \"onely\""},
      {"5", "major=", "Bad Currency Name \"major=\""},
      {"5", "only minor=Cent/Cents", "Minor Name Without Major Name \"minor=Cent/Cents\""},
      {"5",
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
       "Unknown Style Word \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(cheque_words(c.amount, c.style).text, c.message) << c.amount << " | " << c.style;
}

// A buffer too small for the wording is left empty, with the length it
// needs; one byte more takes it. A null buffer measures.
TEST(Cheque, NoRoomLeavesTheBufferEmpty) {
  auto *words = LXV_EXPORT(lxv_cheque_words);
  const std::string amount = "999,999,999,999,999,999.99";
  const std::string wording = lexivor::cheque(amount, "GBP only");
  // The last size holds every letter but not the NUL, so it must fail too.
  for (std::size_t room : {std::size_t{0}, std::size_t{1}, std::size_t{20}, wording.size()}) {
    SCOPED_TRACE(room);
    // The bytes past the stated room stay 'x' unless the export writes beyond it.
    std::string out(wording.size() + 8, 'x');
    std::size_t where = 0;
    EXPECT_EQ(words(amount.data(), amount.size(), "GBP only", 8, out.data(), room, &where),
              LXV_E_ROOM);
    EXPECT_EQ(where, wording.size());
    // With room 0 not even the NUL may be written; with more room only the first byte changes, so
    // no partial wording is left behind.
    EXPECT_EQ(out, (room == 0 ? "" : std::string(1, '\0')) +
                       std::string(out.size() - (room == 0 ? 0 : 1), 'x'));
  }
  std::string out(wording.size() + 1, 'x');
  std::size_t where = 0;
  EXPECT_EQ(words(amount.data(), amount.size(), "GBP only", 8, out.data(), out.size(), &where),
            LXV_OK);
  EXPECT_EQ(out.c_str(), wording);
  where = 0;
  EXPECT_EQ(words(amount.data(), amount.size(), "GBP only", 8, nullptr, 0, &where), LXV_OK);
  EXPECT_EQ(where, wording.size());
  // The pointer for the length may be null as well.
  EXPECT_EQ(words(amount.data(), amount.size(), "GBP only", 8, nullptr, 0, nullptr), LXV_OK);
}

// The texts end at their length or their first NUL; null texts are empty.
TEST(Cheque, ExplicitLengthsAndNulls) {
  auto *words = LXV_EXPORT(lxv_cheque_words);
  char out[LXV_CHEQUE_SIZE];
  std::size_t where = 0;
  EXPECT_EQ(words("12345", 3, "USDX", 3, out, sizeof out, &where), LXV_OK);
  EXPECT_STREQ(out, "One Hundred Twenty-Three Dollars");
  // The literal is split because "\0345" would be read as the octal escape \034 followed by 5, not
  // as a NUL and three digits.
  EXPECT_EQ(words("12\0"
                  "345",
                  6, "USD\0X", 5, out, sizeof out, &where),
            LXV_OK);
  EXPECT_STREQ(out, "Twelve Dollars");
  // SIZE_MAX leaves the NUL alone to end the text.
  EXPECT_EQ(words("7", SIZE_MAX, "USD", SIZE_MAX, out, sizeof out, &where), LXV_OK);
  EXPECT_STREQ(out, "Seven Dollars");
  EXPECT_EQ(words("7", 1, nullptr, 99, out, sizeof out, &where), LXV_OK);
  EXPECT_STREQ(out, "Seven and 00/100");
  EXPECT_EQ(words(nullptr, 99, "USD", 3, out, sizeof out, &where), LXV_E_SYNTAX);
  EXPECT_EQ(where, 0u);
}

// With no style, every amount of whole units and cents below 10^12 words as
// GETWORDNUMBER words it.
TEST(Cheque, NoStyleIsTheAmountInWords) {
  auto *get_word_number = LXV_EXPORT(GETWORDNUMBER);
  std::mt19937_64 random(2027);
  for (int i = 0; i < 100000; ++i) {
    char amount[32];
    // Every seventh number is divided by a million and so falls below 1,000,000; otherwise nearly
    // all would have eleven or twelve digits and short wordings would hardly be tried.
    const uint64_t whole = random() % 1000000000000u / (i % 7 == 0 ? 1000000u : 1u);
    std::snprintf(amount, sizeof amount, "%llu.%02d", static_cast<unsigned long long>(whole),
                  static_cast<int>(random() % 100));
    char expected[LXV_GETWORDNUMBER_SIZE];
    get_word_number(amount, expected);
    ASSERT_EQ(cheque_words(amount, "").text, expected) << amount;
  }
}

// ---- Exactness --------------------------------------------------------------
// A million random amounts of 18 integer digits and up to six decimals: the
// wording, read back to a number by a reader of English number words of
// this test's own, is the integer part of the text, and its cents are the
// text's first two decimals rounded half up by the third.

// The number that words of the wording's whole part name, or -1.
int64_t read_back(std::string_view words) {
  static constexpr std::string_view small[20] = {
      "Zero",     "One",     "Two",     "Three",     "Four",     "Five",    "Six",
      "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",  "Thirteen",
      "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
  static constexpr std::string_view tens[10] = {"",      "",      "Twenty",  "Thirty", "Forty",
                                                "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
  struct Scale {
    std::string_view word;
    int64_t value;
  };
  static constexpr Scale scales[] = {{"Quadrillion", 1000000000000000},
                                     {"Trillion", 1000000000000},
                                     {"Billion", 1000000000},
                                     {"Million", 1000000},
                                     {"Thousand", 1000}};
  // Group collects the words since the last scale word, and a scale word moves it into total. "One
  // Thousand Two Hundred Thirty-Four" gives 1, then total 1000 and group 0, then 2, 200, 230 and
  // 234, which makes 1234.
  int64_t total = 0, group = 0;
  while (!words.empty()) {
    // Splitting at hyphens too turns "Thirty-Four" into 30 and 4. A doubled separator yields an
    // empty word, which matches nothing and ends in -1.
    const std::size_t end = words.find_first_of(" -");
    const std::string_view word = words.substr(0, end);
    words = end == std::string_view::npos ? std::string_view() : words.substr(end + 1);
    bool known = false;
    for (int v = 0; v < 20 && !known; ++v)
      if (word == small[v])
        group += v, known = true;
    for (int v = 2; v < 10 && !known; ++v)
      if (word == tens[v])
        group += 10 * v, known = true;
    if (!known && word == "Hundred")
      group *= 100, known = true;
    for (const Scale &s : scales)
      if (!known && word == s.word)
        total += group * s.value, group = 0, known = true;
    if (!known)
      return -1;
  }
  return total + group;
}

TEST(Cheque, ExactOverAMillionRandomAmounts) {
  std::mt19937_64 random(1802);
  std::string amount;
  for (int i = 0; i < 1000000; ++i) {
    amount.clear();
    int64_t whole = 0;
    for (int k = 0; k < 18; ++k) {
      const int digit = static_cast<int>(random() % 10) + (k == 0 ? 1 : 0);
      amount += static_cast<char>('0' + digit % 10);
      whole = whole * 10 + digit % 10;
    }
    const int decimals = static_cast<int>(random() % 7);
    // Decimals not written stay zero, so ".5" counts as 50 cents.
    int digits[6] = {0, 0, 0, 0, 0, 0};
    if (decimals != 0)
      amount += '.';
    for (int k = 0; k < decimals; ++k) {
      digits[k] = static_cast<int>(random() % 10);
      amount += static_cast<char>('0' + digits[k]);
    }
    // Only the third decimal decides: .994999 gives 99 cents, while .995 gives 100, which carries
    // into the whole units.
    int cents = digits[0] * 10 + digits[1] + (digits[2] >= 5 ? 1 : 0);
    if (cents == 100)
      cents = 0, ++whole;

    const Answer a = cheque_words(amount, "");
    // Only that carry can get here: 18 nines with .995 become 10^18, one past the largest whole
    // amount accepted.
    if (whole > 999999999999999999) {
      ASSERT_EQ(a.status, LXV_E_RANGE) << amount;
      continue;
    }
    ASSERT_EQ(a.status, LXV_OK) << amount;
    // The last " and " is the one before the cents, so what precedes it is the whole part.
    const std::size_t cut = a.text.rfind(" and ");
    ASSERT_NE(cut, std::string::npos) << a.text;
    char tail[16];
    std::snprintf(tail, sizeof tail, " and %02d/100", cents);
    ASSERT_EQ(a.text.substr(cut), tail) << amount;
    ASSERT_EQ(read_back(std::string_view(a.text).substr(0, cut)), whole) << amount;
  }
}

// The wording of the longest amounts fits LXV_CHEQUE_SIZE with room to
// spare for the longest names.
TEST(Cheque, LongestWordingsFit) {
  const std::string name(LXV_CHEQUE_NAME_MAX, 'N');
  const std::string names = "major=" + name + "/" + name + " minor=" + name + "/" + name;
  std::size_t longest = 0;
  for (const char *amount : {"777,777,777,777,777,777.77", "373,373,373,373,373,373.77",
                             "77,77,77,77,77,77,77,777.77", "999,999,999,999,999,999.99"})
    for (const char *style : {"and only", "indian and only"}) {
      const std::string wording = lexivor::cheque(amount, names + " " + style);
      longest = std::max(longest, wording.size());
    }
  // Strictly less, because the size must also hold the NUL.
  EXPECT_LT(longest, std::size_t{LXV_CHEQUE_SIZE});
}

} // namespace
