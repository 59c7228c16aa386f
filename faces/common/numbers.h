// The number arguments the faces of the library take: every one of them
// (a Roman numeral's value, an ordinal's number, a token's number, a cipher
// key) is a 16-bit whole number, the range the exports take, in every face.
// A face refuses a number outside it with its own kind of error, in the
// words of range_words.
#ifndef LXV_FACES_NUMBERS_H
#define LXV_FACES_NUMBERS_H

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace lxv::numbers {

inline constexpr long long lowest = std::numeric_limits<int16_t>::min();
inline constexpr long long highest = std::numeric_limits<int16_t>::max();

// How a message names the range: "a whole number from -32768 to 32767".
inline constexpr std::string_view range_words = "a whole number from -32768 to 32767";

inline constexpr bool in_range(long long n) { return n >= lowest && n <= highest; }

// The number a text spells in decimal (an optional "-" and digits, nothing
// else) when it is in range; nothing otherwise.
inline std::optional<int16_t> from_text(std::string_view text) {
  long value = 0;
  const char *end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || at != end || !in_range(value))
    return std::nullopt;
  return static_cast<int16_t>(value);
}

} // namespace lxv::numbers

#endif
