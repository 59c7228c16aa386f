// The number arguments the faces of the library take: every one of them
// (a Roman numeral's value, an ordinal's number, a token's number, a cipher
// key) lies in LXV_NUMBER_MIN..LXV_NUMBER_MAX, in every face. A face
// refuses a number outside it with its own kind of error, in the words of
// range_words().
#ifndef LXV_FACES_NUMBERS_H
#define LXV_FACES_NUMBERS_H

#include "lexivor/lexivor.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lxv::numbers {

inline constexpr long long lowest = LXV_NUMBER_MIN;
inline constexpr long long highest = LXV_NUMBER_MAX;

inline constexpr bool in_range(long long n) { return n >= lowest && n <= highest; }

// How a message names the range: "a whole number from -32768 to 32767".
inline std::string range_words() {
  return "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
}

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
