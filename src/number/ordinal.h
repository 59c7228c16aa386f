// Ordinal suffixes and Roman numerals of whole numbers.
#ifndef LXV_NUMBER_ORDINAL_H
#define LXV_NUMBER_ORDINAL_H

#include <cstddef>
#include <cstdint>

namespace lxv {

// The English suffix that follows number: "th" when its last two digits are
// 10 to 19, else "st", "nd" or "rd" for a last digit of 1, 2 or 3, and "th"
// for every other digit. A negative number takes the suffix of its absolute
// value (-1 "st", -11 "th", -22 "nd"). The text is constant and never freed.
const char *ordinal_suffix(int32_t number);

// Writes value in capital Roman numerals into out, which holds size bytes:
// at most size - 1 characters and a NUL (nothing when size is 0, so out may
// then be null). The thousands are repeated "M" without bound (4000 is
// "MMMM"); 0 and every negative value give the empty text. Returns the
// length of the whole numeral, also when it did not fit.
std::size_t roman_numeral(int32_t value, char *out, std::size_t size);

} // namespace lxv

#endif
