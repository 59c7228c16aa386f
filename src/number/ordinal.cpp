// Ordinal suffixes and Roman numerals.
#include "number/ordinal.h"

#include "lexivor/lexivor.h"
#include "platform/platform.h"

#include <cstring>

namespace lxv {

namespace {

// The suffixes, indexed by the last digit from 0 to 3.
constexpr const char *text[4] = {"th", "st", "nd", "rd"};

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
constexpr std::size_t longest_int16_numeral = 43;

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
    int32_t rest = value % 1000;
    for (const auto &piece : roman_pieces)
      for (; rest >= piece.value; rest -= piece.value)
        append(piece.text, piece.length);
  }
  if (size > 0)
    out[length < size ? length : size - 1] = '\0';
  return length;
}

} // namespace lxv

extern "C" {

LXV_API void LXV_CALL GETROMANNUMBER(int16_t value, char *lpReturnString) {
  char roman[80];
  static_assert(sizeof roman > lxv::longest_int16_numeral);
  lxv::roman_numeral(value, roman, sizeof roman);
  lxv::platform::lstrcpy(lpReturnString, roman);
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
