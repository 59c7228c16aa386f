// Reversal by pieces from both ends against a plain reversal, at every
// length and alignment around the piece sizes: the middle bytes, the NUL
// and the bytes after it stay where they belong.
#include "lexivor/lexivor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

namespace {

TEST(ReversePieces, EveryLengthAndAlignment) {
  std::mt19937 rng(31);
  alignas(64) char buffer[32 + 400 + 8];
  for (std::size_t align = 0; align < 32; ++align)
    for (std::size_t length = 0; length <= 400; ++length) {
      std::string text(length, ' ');
      for (auto &ch : text)
        ch = static_cast<char>(1 + rng() % 255); // any byte but the NUL
      std::memset(buffer, '#', sizeof buffer);
      std::memcpy(buffer + align, text.c_str(), length + 1);
      REVERSESTRING(buffer + align);
      std::string expected(text.rbegin(), text.rend());
      ASSERT_EQ(std::string(buffer + align), expected) << "length " << length << " at " << align;
      ASSERT_EQ(buffer[align + length + 1], '#');
      if (align > 0) {
        ASSERT_EQ(buffer[align - 1], '#');
      }
      // With a length that ends the text before its NUL.
      std::memcpy(buffer + align, text.c_str(), length + 1);
      std::size_t part = length / 2;
      ASSERT_EQ(lxv_reverse(buffer + align, part), part);
      std::string head(text, 0, part);
      std::reverse(head.begin(), head.end());
      ASSERT_EQ(std::string(buffer + align), head + text.substr(part));
    }
}

} // namespace
