// The amount reader's 16-byte paths against its byte loops: the same value
// for every length and alignment of short amounts, wherever the text lies,
// also right before or right after a page that cannot be read.
#include "lexivor/lexivor.h"
#include "number/amount.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The wording of text read with its length and with its NUL, as it lies
// at where.
void expect_same_wording(const std::string &text, char *where, const std::string &expected) {
  std::memcpy(where, text.c_str(), text.size() + 1);
  char out[256];
  GETWORDNUMBER(where, out);
  ASSERT_EQ(expected, out) << text;
  lxv_amount_in_words(where, text.size(), out);
  ASSERT_EQ(expected, out) << text;
}

TEST(AmountShort, SameValueAtThePageEnd) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  void *map = ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(map, MAP_FAILED);
  char *base = static_cast<char *>(map);
  ASSERT_EQ(::mprotect(base + page, page, PROT_NONE), 0);
  std::mt19937 rng(8);
  const char shapes[] = "0123456789.";
  for (int round = 0; round < 3000; ++round) {
    std::string text(1 + rng() % 20, '0');
    for (auto &ch : text)
      ch = shapes[rng() % (sizeof shapes - 1)];
    if (rng() % 4 == 0)
      text += "e" + std::to_string(static_cast<int>(rng() % 7) - 3);
    // The reference: the text far from any page end, past a blank that
    // the reader skips.
    std::string padded = " " + text;
    char out[256];
    GETWORDNUMBER(padded.c_str(), out);
    std::string expected = out;
    for (std::size_t back = text.size() + 1; back <= text.size() + 17; ++back)
      expect_same_wording(text, base + page - back, expected);
  }
  ::munmap(map, 2 * page);
}

// Right after a page that cannot be read, where the digits cannot be read
// again from the bytes before them.
TEST(AmountShort, SameValueAtThePageStart) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  void *map = ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(map, MAP_FAILED);
  char *base = static_cast<char *>(map);
  ASSERT_EQ(::mprotect(base, page, PROT_NONE), 0);
  std::mt19937 rng(9);
  for (int round = 0; round < 3000; ++round) {
    std::string text(1 + rng() % 12, '0');
    for (auto &ch : text)
      ch = static_cast<char>('0' + rng() % 10);
    if (rng() % 2 == 0)
      text += "." + std::string(rng() % 3, static_cast<char>('0' + rng() % 10));
    // The reference: the amount read by the rule's steps and worded from
    // the double.
    double value = lxv::read_amount(text.c_str(), text.size());
    char out[256];
    lxv_amount_in_words_value(&value, out);
    std::string expected = out;
    for (std::size_t at = 0; at <= 16; ++at)
      expect_same_wording(text, base + page + at, expected);
  }
  ::munmap(map, 2 * page);
}

// Bytes past the given length are never digits of the amount.
TEST(AmountShort, LengthEndsTheDigits) {
  EXPECT_DOUBLE_EQ(lxv::read_amount("123456.78", 4), 1234.0);
  EXPECT_DOUBLE_EQ(lxv::read_amount("123456.78", 7), 123456.0);
  EXPECT_DOUBLE_EQ(lxv::read_amount("123456.78", 8), 123456.7);
  EXPECT_DOUBLE_EQ(lxv::read_amount("12.5.7", SIZE_MAX), 12.5);
}

} // namespace
