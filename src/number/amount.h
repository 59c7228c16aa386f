// A money amount in words, as written on a cheque.
#ifndef LXV_NUMBER_AMOUNT_H
#define LXV_NUMBER_AMOUNT_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lxv {

// Reads the decimal number at the start of the text s (its first n bytes, or
// up to its first NUL): leading tab, line feed, vertical tab, form feed,
// carriage return and blanks skipped; an optional sign; right after an
// explicit sign, "INF" (infinity) or "NAN" (not a number) in capitals; digits
// with at most one "."; an optional exponent ("e" or "E", optional sign,
// digits). Reading stops at the first byte that does not fit. Only the first
// 18 significant digits count (later digits before the point still count
// for the magnitude); the decimal value so formed is rounded to the nearest
// double. No digit reads as 0, a value too large for a double as the
// largest double, one too small as 0. No locale, no hexadecimal form.
double read_amount(const char *s, std::size_t n);

// The size of a composition buffer: the longest wording, and room after it
// for the pieces of fixed size that the wording is composed from.
inline constexpr std::size_t composition_size = 256;

// Composes the wording of amt in buf (composition_size bytes) and returns
// its length; a NUL follows it, and bytes after the NUL may have been
// written too: "One Thousand Two Hundred Thirty-Four and 56/100". Amounts
// from 0 up to 2 x 10^15 are worded; cents that round to 100 carry into the
// whole part ("5.999" is "Six and 00/100"); amounts below 0, of 2 x 10^15 or
// more, infinite or not a number give "Amount Out Of Range". At most 189
// characters. Allocates nothing.
std::size_t fmt_money(double amt, char *buf);

// The wording of the amount text s (its first n bytes, or up to its first
// NUL), as fmt_money(read_amount(s, n), buf) composes it.
std::size_t amount_in_words(const char *s, std::size_t n, char *buf);

// The answer for amounts that are not worded.
inline constexpr std::string_view amount_out_of_range = "Amount Out Of Range";

// The longest wording, without its NUL.
inline constexpr std::size_t longest_wording = 189;

} // namespace lxv

#endif
