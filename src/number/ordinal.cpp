// Ordinal suffixes and Roman numerals.
#include "number/ordinal.h"

#include "lexivor/lexivor.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace lxv {

namespace {

// The suffixes, indexed by the last digit from 0 to 3.
constexpr const char *text[4] = {"th", "st", "nd", "rd"};

// Every suffix, and its NUL, fits the public size.
constexpr bool suffixes_fit() {
  for (const char *suffix : text)
    if (std::char_traits<char>::length(suffix) + 1 > LXV_GETORDINALEXT_SIZE)
      return false;
  return true;
}
static_assert(suffixes_fit());

struct RomanPiece {
  int32_t value;
  const char *text;
  std::size_t length;
};

// The whole numeral system, largest piece first.
constexpr RomanPiece roman_pieces[13] = {
    {1000, "M", 1}, {900, "CM", 2}, {500, "D", 1}, {400, "CD", 2}, {100, "C", 1},
    {90, "XC", 2},  {50, "L", 1},   {40, "XL", 2}, {10, "X", 1},   {9, "IX", 2},
    {5, "V", 1},    {4, "IV", 2},   {1, "I", 1}};

// The longest numeral of a 16-bit value: thirty-one "M" and "DCCCLXXXVIII"
// for 31888.
constexpr std::size_t longest_int16_numeral = LXV_GETROMANNUMBER_SIZE - 1;

// The numeral of every count below 1000, composed once from the pieces when
// the library is built: the pieces of each decimal place only ever take
// that place's digit, so a numeral is its hundreds', tens' and units'
// numerals one after the other, each at most 4 letters.
struct SmallNumeral {
  char text[12];
  uint8_t length;
};

constexpr SmallNumeral small_numeral(int32_t rest) {
  SmallNumeral n{};
  for (const auto &piece : roman_pieces)
    for (; rest >= piece.value; rest -= piece.value)
      for (std::size_t i = 0; i < piece.length; ++i)
        n.text[n.length++] = piece.text[i];
  return n;
}

struct SmallNumerals {
  SmallNumeral of[1000];
};

constexpr SmallNumerals make_small_numerals() {
  SmallNumerals table{};
  for (int32_t rest = 0; rest < 1000; ++rest)
    table.of[rest] = small_numeral(rest);
  return table;
}

constexpr SmallNumerals small_numerals = make_small_numerals();

// The longest numeral of all 16-bit values, measured when the library is
// built.
constexpr std::size_t measure_longest_int16_numeral() {
  std::size_t longest = 0;
  for (int32_t value = 1; value <= 32767; ++value)
    longest = std::max(longest, static_cast<std::size_t>(value / 1000) +
                                    small_numerals.of[value % 1000].length);
  return longest;
}
static_assert(measure_longest_int16_numeral() == longest_int16_numeral);

// Writes the numeral of a 16-bit value (nothing for 0 and below) and its
// NUL at roman, which has room for 80 bytes; the padding of the last piece
// may follow the NUL. Returns the numeral's length.
std::size_t small_value_numeral(int16_t value, char *roman) {
  std::size_t length = 0;
  if (value > 0) {
    auto thousands = static_cast<std::size_t>(value / 1000);
    std::memset(roman, 'M', thousands);
    const SmallNumeral &rest = small_numerals.of[value % 1000];
    std::memcpy(roman + thousands, rest.text, sizeof rest.text);
    length = thousands + rest.length;
  }
  roman[length] = '\0';
  return length;
}
// At most 32 "M" and the padded numeral of the rest fit the 80 bytes.
static_assert(longest_int16_numeral < 80 && 32 + sizeof(SmallNumeral::text) < 80);

// Copies the numeral of length characters and its NUL to out and nothing
// more, in two overlapping pieces where it is long enough.
void copy_numeral(char *out, const char *roman, std::size_t length) {
  std::size_t n = length + 1;
  if (n >= 16 && n <= 32) {
    std::memcpy(out, roman, 16);
    std::memcpy(out + n - 16, roman + n - 16, 16);
  } else if (n >= 8 && n < 16) {
    std::memcpy(out, roman, 8);
    std::memcpy(out + n - 8, roman + n - 8, 8);
  } else {
    std::memcpy(out, roman, n);
  }
}

} // namespace

const char *ordinal_suffix(int32_t number) {
  // The remainder keeps the sign of number; its magnitude is what counts.
  int32_t r = number % 100;
  if (r < 0)
    r = -r;
  if (r >= 10 && r <= 19)
    return text[0];
  int32_t d = r % 10;
  return d <= 3 ? text[d] : text[0];
}

std::size_t roman_numeral(int32_t value, char *out, std::size_t size) {
  std::size_t length = 0;
  auto append = [&](const char *piece, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i, ++length)
      if (length + 1 < size)
        out[length] = piece[i];
  };
  if (value > 0) {
    // The thousands: as many "M" as there are, written at once.
    auto thousands = static_cast<std::size_t>(value / 1000);
    if (length < size) {
      std::size_t fits = size - 1 - length;
      std::memset(out + length, 'M', thousands < fits ? thousands : fits);
    }
    length += thousands;
    const SmallNumeral &rest = small_numerals.of[value % 1000];
    append(rest.text, rest.length);
  }
  if (size > 0)
    out[length < size ? length : size - 1] = '\0';
  return length;
}

} // namespace lxv

extern "C" {

LXV_API void LXV_CALL GETROMANNUMBER(int16_t value, char *lpReturnString) {
  char roman[80];
  std::size_t length = lxv::small_value_numeral(value, roman);
  if (lpReturnString != nullptr) // as lstrcpy, which writes nothing to a null
    lxv::copy_numeral(lpReturnString, roman, length);
}

LXV_API void LXV_CALL GETORDINALEXT(int16_t number, char *lpReturnString) {
  lxv::platform::lstrcpy(lpReturnString, lxv::ordinal_suffix(number));
}

LXV_API const char *LXV_CALL lxv_ordinal_suffix(int32_t number) {
  return lxv::ordinal_suffix(number);
}

LXV_API size_t LXV_CALL lxv_roman(int32_t value, char *out, size_t size) {
  return lxv::roman_numeral(value, out, out == nullptr ? 0 : size);
}

} // extern "C"
