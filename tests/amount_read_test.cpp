// The amount reader: the same wording wherever the text lies, also flush
// against a page that cannot be read, before or after it; the length ends
// the text as a NUL does.
#include "guarded.h"
#include "lexivor/lexivor.h"
#include "number/amount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

using lxv::guarded::Region;

// A short amount: digits with at most one point, sometimes an exponent.
std::string random_amount(std::mt19937 &rng) {
  const char shapes[] = "0123456789.";
  std::string text(1 + rng() % 20, '0');
  for (auto &ch : text)
    ch = shapes[rng() % (sizeof shapes - 1)];
  if (rng() % 4 == 0) {
    text += 'e';
    text += std::to_string(static_cast<int>(rng() % 7) - 3);
  }
  return text;
}

// The wording of the text as it lies in an ordinary string, past a blank
// that the reader skips.
std::string reference_wording(const std::string &text) {
  std::string padded(1, ' ');
  padded += text;
  char out[LXV_GETWORDNUMBER_SIZE];
  GETWORDNUMBER(padded.c_str(), out);
  return out;
}

TEST(AmountRead, SameWordingAtThePageEnd) {
  Region region(4096);
  std::mt19937 rng(8);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = random_amount(rng);
    const std::string expected = reference_wording(text);
    char out[LXV_GETWORDNUMBER_SIZE];
    // Ended by its NUL in the page's last byte.
    GETWORDNUMBER(region.place_text(text), out);
    ASSERT_EQ(expected, out) << text;
    // Ended by its length alone at the page's end.
    char *at = region.place(text.size());
    std::memcpy(at, text.data(), text.size());
    ASSERT_EQ(lxv_amount_in_words(at, text.size(), out), expected.size()) << text;
    ASSERT_EQ(expected, out) << text;
  }
}

// Right after a page that cannot be read: nothing before the text is read.
TEST(AmountRead, SameWordingAtThePageStart) {
  Region region(4096);
  std::mt19937 rng(9);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = random_amount(rng);
    const std::string expected = reference_wording(text);
    char *at = region.place_front(text.size() + 1);
    std::memcpy(at, text.c_str(), text.size() + 1);
    char out[LXV_GETWORDNUMBER_SIZE];
    GETWORDNUMBER(at, out);
    ASSERT_EQ(expected, out) << text;
    ASSERT_EQ(lxv_amount_in_words(at, text.size(), out), expected.size()) << text;
    ASSERT_EQ(expected, out) << text;
  }
}

// Bytes past the given length are never digits of the amount.
TEST(AmountRead, LengthEndsTheDigits) {
  EXPECT_DOUBLE_EQ(lxv::read_amount("123456.78", 4), 1234.0);
  EXPECT_DOUBLE_EQ(lxv::read_amount("123456.78", 7), 123456.0);
  EXPECT_DOUBLE_EQ(lxv::read_amount("123456.78", 8), 123456.7);
  EXPECT_DOUBLE_EQ(lxv::read_amount("12.5.7", SIZE_MAX), 12.5);
  EXPECT_DOUBLE_EQ(lxv::read_amount("1.5e3", 4), 1.5);
  EXPECT_DOUBLE_EQ(lxv::read_amount("1.5e3", 5), 1500.0);
}

} // namespace
