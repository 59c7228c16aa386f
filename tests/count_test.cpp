#include "cases/count_cases.h"
#include "lexivor/lexivor.hpp"
#include "shared_library.h"
#include "text/count.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(Count, CaseTableThroughTheExports) {
  auto *count_words = LXV_EXPORT(COUNTWORDS);
  auto *count_breaks = LXV_EXPORT(COUNTBREAKS);
  for (const auto &c : lxv::cases::count_cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(count_words(c.text), c.words);
    EXPECT_EQ(count_breaks(c.text), c.breaks);
    EXPECT_EQ(lexivor::count_words(c.text), static_cast<size_t>(c.words));
    EXPECT_EQ(lexivor::count_breaks(c.text), static_cast<size_t>(c.breaks));
  }
}

TEST(Count, NullTextCountsNothing) {
  EXPECT_EQ(COUNTWORDS(nullptr), 0);
  EXPECT_EQ(COUNTBREAKS(nullptr), 0);
  EXPECT_EQ(lxv_count_words(nullptr, 5), 0u);
}

TEST(Count, LengthEndsTheLineLikeANul) {
  std::string text = "one two three";
  EXPECT_EQ(lexivor::count_words(std::string_view(text).substr(0, 5)), 2u);
  EXPECT_EQ(lexivor::count_breaks(std::string_view(text).substr(0, 5)), 1u);
  EXPECT_EQ(lexivor::count_words(std::string_view("a\0b c", 5)), 1u);
}

// Counts of a long text do not fit 16 bits: the exports answer 32,767, the
// C++ interface the exact count.
TEST(Count, LargeCountsSaturate) {
  std::string text;
  for (int i = 0; i < 40000; ++i)
    text += "w ";
  EXPECT_EQ(COUNTWORDS(text.c_str()), 32767);
  EXPECT_EQ(COUNTBREAKS(text.c_str()), 32767);
  EXPECT_EQ(lexivor::count_words(text), 40000u);
  EXPECT_EQ(lexivor::count_breaks(text), 40000u);
}

// The counts against a direct reading of the rule, over random lines that
// mix blanks, terminators and bytes of every class.
TEST(Count, MatchesTheRuleOnRandomText) {
  std::mt19937 rng(12345);
  const char alphabet[] = {' ', '\t', '\r', '\n', 'a', 'Z', ',', '\x80', '\xFF', '\x01'};
  for (int round = 0; round < 2000; ++round) {
    std::string text(rng() % 64, ' ');
    for (auto &ch : text)
      ch = alphabet[rng() % sizeof alphabet];
    auto [words, breaks] = lxv::cases::counted_by_rule(text);
    ASSERT_EQ(lexivor::count_words(text), static_cast<size_t>(words)) << text;
    ASSERT_EQ(lexivor::count_breaks(text), static_cast<size_t>(breaks)) << text;
  }
}

} // namespace
