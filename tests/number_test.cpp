/*
 * Checks ordinal suffixes, Roman numerals and amounts in words by calling the upper-case exports,
 * the lxv_ functions and the C++ interface, and by holding them to the same answers. Known cases
 * come from shared tables. The wider sweeps use a second reckoning instead: numerals are added
 * back up, readings are compared with strtod, and wordings are composed from integers. Buffers are
 * filled with a marker byte before many calls, so that a missing or stray write shows. The random
 * sweeps have fixed seeds, so a failing text comes up again on the next run.
 */
#include "cases/number_cases.h"
#include "lexivor/lexivor.hpp"
#include "number/amount.h"
#include "shared_library.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using lxv::cases::AmountCase;

// ---- Ordinal suffixes -------------------------------------------------------

TEST(Ordinal, CaseTableThroughTheExports) {
  auto *get_ordinal_ext = LXV_EXPORT(GETORDINALEXT);
  auto *ordinal_suffix = LXV_EXPORT(lxv_ordinal_suffix);
  for (const auto &c : lxv::cases::ordinal_cases) {
    SCOPED_TRACE(c.number);
    char out[8];
    // The fill keeps text left by the previous case from passing for an answer when a call writes
    // nothing.
    std::memset(out, 'x', sizeof out);
    // The export is handed a 16-bit number, so table numbers must fit int16_t; the cast would turn
    // a larger one into another number with perhaps another suffix.
    get_ordinal_ext(static_cast<int16_t>(c.number), out);
    EXPECT_STREQ(out, c.suffix);
    EXPECT_STREQ(ordinal_suffix(c.number), c.suffix);
    EXPECT_EQ(lexivor::ordinal_suffix(c.number), c.suffix);
  }
}

// The lxv_ function takes any 32-bit int; the rule looks at the last two
// digits.
TEST(Ordinal, BeyondSixteenBits) {
  // 100011 ends in 11 and takes "th" although its last digit is 1, while 1000001 ends in 01 and
  // takes "st". The sign does not count: -1000002 goes by 02. INT_MIN ends in 48 and has no
  // positive counterpart in 32 bits, so it covers the number that cannot simply be negated.
  EXPECT_STREQ(lxv_ordinal_suffix(100011), "th");
  EXPECT_STREQ(lxv_ordinal_suffix(1000001), "st");
  EXPECT_STREQ(lxv_ordinal_suffix(-1000002), "nd");
  EXPECT_STREQ(lxv_ordinal_suffix(INT_MAX), "th");
  EXPECT_STREQ(lxv_ordinal_suffix(INT_MIN), "th");
  EXPECT_STREQ(lxv_ordinal_suffix(2147483641), "st");
}

// ---- Roman numerals ---------------------------------------------------------

TEST(Roman, CaseTableThroughTheExports) {
  auto *get_roman_number = LXV_EXPORT(GETROMANNUMBER);
  auto *roman = LXV_EXPORT(lxv_roman);
  for (const auto &c : lxv::cases::roman_cases) {
    SCOPED_TRACE(c.value);
    char out[64];
    std::memset(out, 'x', sizeof out);
    get_roman_number(static_cast<int16_t>(c.value), out);
    EXPECT_STREQ(out, c.numeral);
    std::memset(out, 'x', sizeof out);
    // The result is the length of the numeral without its NUL. The buffer is filled again first,
    // so that the export's text cannot stand in for this call's.
    EXPECT_EQ(roman(c.value, out, sizeof out), std::strlen(c.numeral));
    EXPECT_STREQ(out, c.numeral);
    EXPECT_EQ(lexivor::roman(c.value), c.numeral);
  }
}

// Every 16-bit value: the numeral reads back as its value, its length stays
// within 43 and 31888 is the one that reaches it.
TEST(Roman, EverySixteenBitValueReadsBack) {
  // Adds a numeral up from left to right, taking a digit away when a larger one follows it.
  // MCMXCIV gives 1000 - 100 + 1000 - 10 + 100 - 1 + 5 = 1994.
  auto value_of = [](const std::string &numeral) {
    auto digit = [](char c) {
      switch (c) {
      case 'I':
        return 1;
      case 'V':
        return 5;
      case 'X':
        return 10;
      case 'L':
        return 50;
      case 'C':
        return 100;
      case 'D':
        return 500;
      default:
        return 1000;
      }
    };
    int total = 0;
    for (std::size_t i = 0; i < numeral.size(); ++i) {
      int d = digit(numeral[i]);
      // The size test comes first, so the last digit is never compared with one past the end and
      // is always added.
      total += i + 1 < numeral.size() && d < digit(numeral[i + 1]) ? -d : d;
    }
    return total;
  };
  std::size_t longest = 0;
  int longest_at = 0;
  for (int v = 1; v <= 32767; ++v) {
    char out[80];
    GETROMANNUMBER(static_cast<int16_t>(v), out);
    std::string numeral = out;
    ASSERT_EQ(value_of(numeral), v) << numeral;
    // The strict comparison keeps the first value that reaches a length. 31888 is 31 times M
    // followed by DCCCLXXXVIII, which makes 31 + 12 = 43 characters.
    if (numeral.size() > longest) {
      longest = numeral.size();
      longest_at = v;
    }
  }
  EXPECT_EQ(longest, 43u);
  EXPECT_EQ(longest_at, 31888);
}

TEST(Roman, BeyondSixteenBitsAndShortBuffers) {
  // Measures with a null buffer, then writes into a string of just that length. The size passed is
  // one more, for the NUL, which lands on the terminator that std::string keeps after its
  // characters.
  auto numeral = [](int32_t value) {
    std::string out(lxv_roman(value, nullptr, 0), '\0');
    lxv_roman(value, out.data(), out.size() + 1);
    return out;
  };
  // M is the largest digit, so the thousands are written as that many M: 40000 is 40 of them.
  // INT_MAX is only measured, as its numeral runs to over two million characters: 2147483 M and
  // then DCXLVII for 647. A negative number gives an empty numeral.
  EXPECT_EQ(numeral(40000), std::string(40, 'M'));
  EXPECT_EQ(numeral(1000999), std::string(1000, 'M') + "CMXCIX");
  EXPECT_EQ(lxv_roman(INT_MAX, nullptr, 0), 2147483u + std::strlen("DCXLVII"));
  EXPECT_EQ(numeral(INT_MIN), "");

  // A short buffer holds the beginning of the numeral and its NUL; the
  // result is the whole length.
  char out[8];
  // 4999 is MMMMCMXCIX, 10 characters. A size of 5 leaves room for four of them and the NUL, so
  // out[5] is the first byte that must keep its fill.
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(lxv_roman(4999, out, 5), 10u);
  EXPECT_STREQ(out, "MMMM");
  EXPECT_EQ(out[5], 'x');
  EXPECT_EQ(lxv_roman(1994, out, 3), 7u);
  EXPECT_STREQ(out, "MC");
  EXPECT_EQ(lxv_roman(1994, out, 1), 7u);
  EXPECT_STREQ(out, "");
  // With a null buffer the call only measures, even when the size given is not 0.
  EXPECT_EQ(lxv_roman(1994, nullptr, 100), 7u);
}

// ---- Amount in words ----------------------------------------------------------

// Each table through the export found by name, the lxv_ function and the C++
// interface.
void check_amounts(const AmountCase *begin, const AmountCase *end) {
  auto *get_word_number = LXV_EXPORT(GETWORDNUMBER);
  auto *amount_in_words = LXV_EXPORT(lxv_amount_in_words);
  for (const auto *c = begin; c != end; ++c) {
    // PrintToString quotes the text and escapes control characters, so tabs and the like can be
    // read in a failure message.
    SCOPED_TRACE(::testing::PrintToString(std::string(c->text)));
    char out[256];
    std::memset(out, 'x', sizeof out);
    get_word_number(c->text, out);
    EXPECT_STREQ(out, c->wording);
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(amount_in_words(c->text, std::strlen(c->text), out), std::strlen(c->wording));
    EXPECT_STREQ(out, c->wording);
    EXPECT_EQ(lexivor::amount_in_words(std::string_view(c->text)), c->wording);
  }
}

TEST(Amount, WorkedExamplesAndEdgeCases) {
  check_amounts(std::begin(lxv::cases::amount_cases), std::end(lxv::cases::amount_cases));
}

TEST(Amount, ReadingRules) {
  check_amounts(std::begin(lxv::cases::amount_reading_cases),
                std::end(lxv::cases::amount_reading_cases));
}

TEST(Amount, OutOfRangeCarriesAndPrecision) {
  check_amounts(std::begin(lxv::cases::amount_decision_cases),
                std::end(lxv::cases::amount_decision_cases));
}

TEST(Amount, LongTexts) {
  const auto cases = lxv::cases::long_amount_cases();
  std::vector<AmountCase> table;
  // The table holds pointers into the strings of cases, so the loop goes by reference and cases
  // must outlive the check. A copy made in the loop would leave the pointers dangling.
  for (const auto &c : cases)
    table.push_back({c.text.c_str(), c.wording});
  check_amounts(table.data(), table.data() + table.size());
}

TEST(Amount, ValuesAndLengths) {
  EXPECT_EQ(lexivor::amount_in_words(1234.56), "One Thousand Two Hundred Thirty-Four and 56/100");
  // The double nearest to 0.015 lies slightly below it, yet 02 is expected: the cents are rounded
  // as the decimal number reads. Negative zero counts as zero, whereas -0.01 is out of range, and
  // 5.999 rounds to 100 cents, which carry into the whole part.
  EXPECT_EQ(lexivor::amount_in_words(0.015), "Zero and 02/100");
  EXPECT_EQ(lexivor::amount_in_words(-0.0), "Zero and 00/100");
  EXPECT_EQ(lexivor::amount_in_words(5.999), "Six and 00/100");
  for (double v : {-0.01, 2e15, std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max()})
    EXPECT_EQ(lexivor::amount_in_words(v), "Amount Out Of Range") << v;
  // Doubles just below 2e15 are 0.25 apart, so the largest amount in range is 1999999999999999.75.
  EXPECT_EQ(lexivor::amount_in_words(std::nextafter(2e15, 0.0)),
            "Nineteen Hundred Ninety-Nine Trillion Nine Hundred Ninety-Nine Billion Nine Hundred "
            "Ninety-Nine Million Nine Hundred Ninety-Nine Thousand Nine Hundred Ninety-Nine and "
            "75/100");
  EXPECT_EQ(lexivor::amount_in_words(std::numeric_limits<double>::denorm_min()), "Zero and 00/100");

  // A null value or text counts as zero, whatever length comes with it. A null output buffer still
  // gets the length: "Forty-Two and 00/100" has 20 characters.
  char out[256];
  EXPECT_EQ(lxv_amount_in_words_value(nullptr, out), 15u);
  EXPECT_STREQ(out, "Zero and 00/100");
  EXPECT_EQ(lxv_amount_in_words(nullptr, 5, out), 15u);
  EXPECT_STREQ(out, "Zero and 00/100");
  EXPECT_EQ(lxv_amount_in_words("42", 2, nullptr), 20u);
  GETWORDNUMBER(nullptr, out);
  EXPECT_STREQ(out, "Zero and 00/100");

  // The length ends the text as a NUL does.
  EXPECT_EQ(lexivor::amount_in_words(std::string_view("12345", 2)), "Twelve and 00/100");
  // The literal is in two pieces because "\07" in one would be a single octal escape. The three
  // bytes are 5, NUL and 7, and reading ends at the NUL.
  EXPECT_EQ(lexivor::amount_in_words(std::string_view("5\0"
                                                      "7",
                                                      3)),
            "Five and 00/100");
  // Three characters leave "+IN", which is no number and reads as zero.
  EXPECT_EQ(lexivor::amount_in_words(std::string_view("+INF", 3)), "Zero and 00/100");
  EXPECT_EQ(lexivor::amount_in_words(std::string_view()), "Zero and 00/100");
}

// The longest wording: the longest group words in every group.
TEST(Amount, LongestWording) {
  // The top group may run to 1999, so 1777 trillion is worded as seventeen hundred and so on,
  // longer than a group of three digits can be.
  std::string longest = lexivor::amount_in_words("1777777777777777.75");
  EXPECT_EQ(longest, "Seventeen Hundred Seventy-Seven Trillion Seven Hundred Seventy-Seven Billion "
                     "Seven Hundred Seventy-Seven Million Seven Hundred Seventy-Seven Thousand "
                     "Seven Hundred Seventy-Seven and 75/100");
  EXPECT_LE(longest.size(), lxv::longest_wording);
}

// Whatever the text, the export writes at most 189 characters and the NUL
// into the caller's buffer, and the text is a wording or the message.
TEST(Amount, NoTextWritesPastTheLongestWording) {
  std::mt19937 rng(2024);
  const std::string alphabet = "0123456789.eE+-INFA \t9999";
  for (int round = 0; round < 20000; ++round) {
    std::string text(rng() % 300, '0');
    // One round in four uses bytes from 1 to 255, leaving out 0 because it would end the text
    // early. The others draw on characters found in numbers, with extra nines to provoke carries.
    bool any_bytes = round % 4 == 0;
    for (auto &ch : text)
      ch = any_bytes ? static_cast<char>(1 + rng() % 255) : alphabet[rng() % alphabet.size()];
    unsigned char out[512];
    std::memset(out, 0xA5, sizeof out);
    GETWORDNUMBER(text.c_str(), reinterpret_cast<char *>(out));
    std::size_t n = std::strlen(reinterpret_cast<char *>(out));
    ASSERT_LE(n, 189u) << text;
    // At most 189 characters put the NUL at index 189, so index 190 is the first byte that no
    // wording may touch.
    for (std::size_t i = 190; i < sizeof out; ++i)
      ASSERT_EQ(out[i], 0xA5) << text;
    std::string wording(reinterpret_cast<char *>(out), n);
    // The length is tested first because size() - 10 would wrap round on a shorter string. 14 is
    // the shortest wording, such as "One and 00/100"; its last ten characters are "and ", two
    // digits and "/100".
    ASSERT_TRUE(wording == "Amount Out Of Range" ||
                (wording.size() >= 14 && wording.compare(wording.size() - 10, 4, "and ") == 0 &&
                 wording.compare(wording.size() - 4, 4, "/100") == 0))
        << text << " -> " << wording;
  }
  // A very long run of digits, and of digits after the point.
  for (const std::string &text :
       {std::string(100000, '9'), "0." + std::string(100000, '0') + "1",
        "1e" + std::string(100000, '9'), "0." + std::string(100000, '9')}) {
    char out[512];
    GETWORDNUMBER(text.c_str(), out);
    EXPECT_LE(std::strlen(out), 189u);
  }
  // The nines round up to 100 cents, which become one whole.
  EXPECT_EQ(lexivor::amount_in_words("0." + std::string(100000, '9')), "One and 00/100");
}

// The reading against the C library's strtod in the "C" locale, over plain
// decimal texts of at most 18 significant digits (where strtod's exact
// rounding and the 18-digit rule agree).
TEST(Amount, ReadingMatchesStrtodOnPlainDecimals) {
  std::mt19937_64 rng(7);
  for (int round = 0; round < 50000; ++round) {
    std::string text;
    int digits = 1 + static_cast<int>(rng() % 18);
    // The point goes before digit number point, counted from 0. The values 0 and digits put in
    // none, so a text neither starts nor ends with a point.
    int point = static_cast<int>(rng() % (digits + 1));
    for (int i = 0; i < digits; ++i) {
      if (i == point && i != 0)
        text += '.';
      text += static_cast<char>('0' + rng() % 10);
    }
    // A third of the texts get an exponent from -20 to 19. The cast comes before the subtraction
    // because the random number is unsigned and could not go below zero.
    if (rng() % 3 == 0)
      text.append("e").append(std::to_string(static_cast<int>(rng() % 40) - 20));
    double expected = std::strtod(text.c_str(), nullptr);
    // The comparison is exact, with no tolerance, so a reading one step away from strtod's double
    // fails.
    ASSERT_EQ(lxv::read_amount(text.c_str(), text.size()), expected) << text;
  }
}

// ---- The wording against an independent composition --------------------------

// The wording of whole and cents composed from integers: the words of each
// group of three digits with its scale, joined by blanks.
std::string compose_wording(uint64_t whole, int cents) {
  static const char *const small[] = {"Zero",    "One",     "Two",       "Three",    "Four",
                                      "Five",    "Six",     "Seven",     "Eight",    "Nine",
                                      "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                      "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
  static const char *const decades[] = {"",      "",      "Twenty",  "Thirty", "Forty",
                                        "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
  // The order matches the divisor, which starts at 10^12 and falls by a factor of 1000 each turn.
  // The units have an empty scale word.
  static const char *const scale_words[] = {"Trillion", "Billion", "Million", "Thousand", ""};
  std::vector<std::string> words;
  uint64_t divisor = 1000000000000ULL;
  for (const char *scale : scale_words) {
    auto group = static_cast<int>(whole / divisor % 1000);
    // The trillions are not cut to three digits: 1777 of them give 17 hundreds, worded "Seventeen
    // Hundred". The table of small words ends at 19, so whole must stay below 2 * 10^15.
    if (divisor == 1000000000000ULL)
      group = static_cast<int>(whole / divisor);
    // Done before the empty group is skipped, or the next scale word would be paired with the
    // wrong digits.
    divisor /= 1000;
    if (group == 0)
      continue;
    if (group >= 100)
      words.insert(words.end(), {small[group / 100], "Hundred"});
    int rest = group % 100;
    if (rest >= 20)
      words.push_back(std::string(decades[rest / 10]) +
                      (rest % 10 != 0 ? std::string("-") + small[rest % 10] : ""));
    else if (rest != 0)
      words.push_back(small[rest]);
    if (*scale != '\0')
      words.push_back(scale);
  }
  // "Zero" stands only when every group is empty; 1000000 is "One Million" with nothing after it.
  if (words.empty())
    words.push_back("Zero");
  std::string out;
  for (const auto &w : words)
    out += w + " ";
  char tail[16];
  // Cents must lie from 0 to 99, and the two-digit format turns 7 into 07.
  std::snprintf(tail, sizeof tail, "and %02d/100", cents);
  return out + tail;
}

TEST(Amount, MatchesAnIndependentComposition) {
  std::mt19937_64 rng(99);
  for (int round = 0; round < 200000; ++round) {
    // Every magnitude below 10^13 equally often.
    int digits = 1 + static_cast<int>(rng() % 13);
    // The limit is 10 to the power of digits. With two decimals a text has at most 15 significant
    // digits, few enough for a double to keep the cents apart.
    uint64_t limit = 1;
    for (int i = 0; i < digits; ++i)
      limit *= 10;
    uint64_t whole = rng() % limit;
    int cents = static_cast<int>(rng() % 100);
    std::string text = std::to_string(whole);
    // Writes the amount without a point, with one decimal or with two. With one, 37 cents are cut
    // to 30 and written ".3", which must read as 30/100 and not 03/100. With two, 7 cents need the
    // added zero to become ".07".
    switch (rng() % 3) {
    case 0:
      cents = 0;
      break;
    case 1:
      cents = cents / 10 * 10;
      text.append(".").append(std::to_string(cents / 10));
      break;
    default:
      text += (cents < 10 ? ".0" : ".") + std::to_string(cents);
    }
    ASSERT_EQ(lexivor::amount_in_words(text), compose_wording(whole, cents)) << text;
  }
}

// Every group count in every place, through the three ways in: each
// wording is the composed one, and it and its NUL are all that is written;
// the bytes after the NUL are as they were. (The group words are copied in
// pieces of fixed sizes, which must never reach past them.)
TEST(Amount, WritesNothingPastItsNul) {
  constexpr uint64_t trillion = 1000000000000ULL;
  // The trillions run to 1999, as 2000 would be out of range, and the other places to 999. For
  // place 1000 and count 345 the amount is 345001.45.
  for (uint64_t place :
       {trillion, trillion / 1000, trillion / 1000000, uint64_t{1000}, uint64_t{1}})
    for (uint64_t count = 0; count < (place == trillion ? 2000 : 1000); ++count) {
      // A unit below some of the groups, and cents below 10^12, where the
      // text and its double give the same cents.
      const uint64_t whole = count * place + (place > 1 ? count % 2 : 0);
      const int cents = whole < trillion ? static_cast<int>(count % 100) : 0;
      char cents_text[8];
      std::snprintf(cents_text, sizeof cents_text, ".%02d", cents);
      const std::string text = std::to_string(whole) + cents_text;
      const std::string expected = compose_wording(whole, cents);

      // Taking the buffer as a reference to an array keeps sizeof at 512; a pointer would give its
      // own size. A failed ASSERT leaves only this lambda, and the loops go on.
      auto check = [&](const char *way, const unsigned char(&out)[512]) {
        ASSERT_EQ(std::string(reinterpret_cast<const char *>(out)), expected) << way << " " << text;
        for (std::size_t i = expected.size() + 1; i < sizeof out; ++i)
          ASSERT_EQ(out[i], 0xA5) << way << " " << text << " byte " << i;
      };
      unsigned char out[512];
      std::memset(out, 0xA5, sizeof out);
      GETWORDNUMBER(text.c_str(), reinterpret_cast<char *>(out));
      check("GETWORDNUMBER", out);
      std::memset(out, 0xA5, sizeof out);
      EXPECT_EQ(lxv_amount_in_words(text.data(), text.size(), reinterpret_cast<char *>(out)),
                expected.size());
      check("lxv_amount_in_words", out);
      // The double is tried only below 10^12, where adding the cents to the whole part still gives
      // the same two decimals as the text.
      if (whole < trillion) {
        const double value = static_cast<double>(whole) + cents / 100.0;
        std::memset(out, 0xA5, sizeof out);
        lxv_amount_in_words_value(&value, reinterpret_cast<char *>(out));
        check("lxv_amount_in_words_value", out);
      }
    }
}

// Each thread composes in its own buffer.
TEST(Amount, ThreadsDoNotDisturbEachOther) {
  const char *texts[] = {"1234.56", "999999999999999.9", "0.07", "1020000"};
  std::vector<std::string> expected;
  // The expected wordings are made before any thread starts, so they cannot be disturbed by what
  // is being tested.
  for (const char *t : texts)
    expected.push_back(lexivor::amount_in_words(t));
  std::vector<std::thread> threads;
  // Each thread adds only to its own element and the vector keeps its size, so no lock is needed.
  // The counts are read after the joins.
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      char out[256];
      for (int i = 0; i < 20000; ++i) {
        GETWORDNUMBER(texts[t], out);
        failures[static_cast<std::size_t>(t)] += expected[static_cast<std::size_t>(t)] != out;
      }
    });
  for (auto &th : threads)
    th.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace

// ---- The number arguments of the C++ interface ------------------------------

// Each number argument takes LXV_NUMBER_MIN..LXV_NUMBER_MAX, as every face
// does, and a number beyond either end is refused with std::out_of_range
// naming the function and the number.
TEST(NumberArguments, TheCppInterfaceTakesTheRangeEveryFaceTakes) {
  // The function name is also what the exception text must contain. The calls take a long, and the
  // numbers used here all fit an int, so the casts below do not change them.
  struct Case {
    const char *function;
    std::function<std::string(long)> call;
  };
  const Case cases[] = {
      {"roman", [](long n) { return lexivor::roman(static_cast<int>(n)); }},
      {"ordinal_suffix", [](long n) { return lexivor::ordinal_suffix(static_cast<int>(n)); }},
      {"token", [](long n) { return lexivor::token("a,b,c", ",", n); }},
      {"encrypt", [](long n) { return lexivor::encrypt("A", static_cast<int>(n)); }},
      {"decrypt", [](long n) { return lexivor::decrypt("A", static_cast<int>(n)); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.function);
    // Only the absence of an exception matters at the two ends; the results are not looked at.
    EXPECT_NO_THROW(c.call(LXV_NUMBER_MIN));
    EXPECT_NO_THROW(c.call(LXV_NUMBER_MAX));
    // Both neighbours of the range are tried, 32768 and -32769. 40000 is refused here although
    // lxv_roman takes it: the limit belongs to the C++ interface.
    for (long beyond : {40000L, 40001L, LXV_NUMBER_MAX + 1L, LXV_NUMBER_MIN - 1L}) {
      try {
        // The failure after the call is reached only when nothing was thrown. An exception of
        // another type is not caught here and fails the test through the framework.
        c.call(beyond);
        ADD_FAILURE() << beyond << " was taken";
      } catch (const std::out_of_range &e) {
        // For roman and 40000 the message must contain "lexivor::roman: 40000 is not a whole
        // number from -32768 to 32767"; other text around it is allowed.
        EXPECT_NE(std::string(e.what()).find(std::string("lexivor::") + c.function + ": " +
                                             std::to_string(beyond) +
                                             " is not a whole number from -32768 to 32767"),
                  std::string::npos)
            << e.what();
      }
    }
  }
}
