// A money amount in words: reading the amount text and composing the wording.
#include "number/amount.h"

#include "frame/abi.h"
#include "lexivor/lexivor.h"
#include "platform/platform.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LXV_AMOUNT_BYTES_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define LXV_AMOUNT_BYTES_ONLY 1
#endif
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(LXV_AMOUNT_BYTES_ONLY)
#define LXV_AMOUNT_SSE2 1
#include <emmintrin.h>
#endif

namespace lxv {

namespace {

constexpr const char *units[20] = {"Zero",    "One",     "Two",       "Three",    "Four",
                                   "Five",    "Six",     "Seven",     "Eight",    "Nine",
                                   "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                   "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};

// Indexed by the tens digit minus 2.
constexpr const char *tens[8] = {"Twenty", "Thirty",  "Forty",  "Fifty",
                                 "Sixty",  "Seventy", "Eighty", "Ninety"};

struct Scale {
  double divisor;
  uint64_t whole; // the divisor as an integer
  std::string_view word;
};

constexpr Scale scales[4] = {{1e12, 1000000000000u, "Trillion"},
                             {1e9, 1000000000u, "Billion"},
                             {1e6, 1000000u, "Million"},
                             {1e3, 1000u, "Thousand"}};

// Amounts from this on are not worded.
constexpr double amount_limit = 2e15;

// ---- The words of a group ---------------------------------------------------
// The words of every count from 0 to 999, as a group writes them before its
// scale word, are composed once, when the library is built: "Twenty-One ",
// "One Hundred ", "Seven Hundred Seventy-Seven ". Each ends with a blank;
// the count 0 has no words.

constexpr std::size_t constexpr_length(const char *s) {
  std::size_t n = 0;
  while (s[n] != '\0')
    ++n;
  return n;
}

// Writes the words of count at out (when out is not null) and returns their
// length: the hundreds word and "Hundred ", then the tens word joined to the
// units word by a hyphen, or the units word alone below twenty.
constexpr std::size_t group_words(int count, char *out) {
  std::size_t n = 0;
  auto put = [&](const char *s) {
    for (std::size_t i = 0, len = constexpr_length(s); i < len; ++i, ++n)
      if (out != nullptr)
        out[n] = s[i];
  };
  if (count >= 100) {
    put(units[count / 100]);
    put(" Hundred ");
    count %= 100;
  }
  if (count >= 20) {
    put(tens[(count - 20) / 10]);
    count %= 10;
    if (count != 0) {
      put("-");
      put(units[count]);
    }
    put(" ");
  } else if (count != 0) {
    put(units[count]);
    put(" ");
  }
  return n;
}

constexpr std::size_t group_table_size = [] {
  std::size_t total = 0;
  for (int count = 0; count < 1000; ++count)
    total += group_words(count, nullptr);
  return total;
}();

// The text is followed by 32 bytes of padding, so that the words of any
// count can be copied as one piece of 32 bytes.
constexpr std::size_t group_copy_size = 32;

struct GroupTable {
  char text[group_table_size + group_copy_size];
  uint16_t start[1001]; // the words of count c are text[start[c]..start[c + 1])
};

constexpr GroupTable make_group_table() {
  GroupTable table{};
  std::size_t at = 0;
  for (int count = 0; count < 1000; ++count) {
    table.start[count] = static_cast<uint16_t>(at);
    at += group_words(count, table.text + at);
  }
  table.start[1000] = static_cast<uint16_t>(at);
  return table;
}

constexpr GroupTable group_table = make_group_table();
static_assert(group_table_size < 65536);

constexpr std::string_view words_of(int count) {
  return {group_table.text + group_table.start[count],
          static_cast<std::size_t>(group_table.start[count + 1] - group_table.start[count])};
}

// A bound on the wording's length: the longest words in each of the five
// groups (the trillions up to 1999 on their own), the scale words, the
// blanks between the groups and the cents, "and 00/100". (The cents never
// read "100/100", so the bound is one below the 189 callers provide for.)
constexpr std::size_t longest_composed = [] {
  std::size_t below_1000 = 0, below_100 = 0;
  for (int count = 0; count < 1000; ++count) {
    below_1000 = words_of(count).size() > below_1000 ? words_of(count).size() : below_1000;
    if (count < 100)
      below_100 = words_of(count).size() > below_100 ? words_of(count).size() : below_100;
  }
  std::size_t trillions = below_1000;
  for (int hundreds = 10; hundreds < 20; ++hundreds) {
    std::size_t n = constexpr_length(units[hundreds]) + constexpr_length(" Hundred ") + below_100;
    trillions = n > trillions ? n : trillions;
  }
  std::size_t n = trillions + 3 * (1 + below_1000) + (1 + below_1000);
  for (const auto &scale : scales)
    n += scale.word.size();
  return n + constexpr_length("and 00/100");
}();
static_assert(longest_composed <= longest_wording);

// ---- The composition buffer -----------------------------------------------
// Each thread composes in its own buffer, so calls from several threads give
// the single-caller answers without locks.

thread_local char buf[256];
thread_local char *bufptr;
static_assert(sizeof buf > longest_wording);

// Appends text at bufptr. The words are short, so they are copied as two
// overlapping pieces of a fixed size instead of through a call; the four
// scale words (7 and 8 letters) take the same way.
void put(std::string_view text) {
  const char *from = text.data();
  std::size_t n = text.size();
  if (n >= 4 && n <= 8) {
    std::memcpy(bufptr, from, 4);
    std::memcpy(bufptr + n - 4, from + n - 4, 4);
  } else if (n > 8 && n <= 16) {
    std::memcpy(bufptr, from, 8);
    std::memcpy(bufptr + n - 8, from + n - 8, 8);
  } else if (n > 16 && n <= 32) {
    std::memcpy(bufptr, from, 16);
    std::memcpy(bufptr + n - 16, from + n - 16, 16);
  } else if (n < 4) {
    for (std::size_t i = 0; i < n; ++i)
      bufptr[i] = from[i];
  } else {
    std::memcpy(bufptr, from, n);
  }
  bufptr += n;
}

// Appends the words of a count below 1000 as one piece of 32 bytes from the
// padded table; what lies past the words is overwritten by what follows
// or by the NUL.
void put_group_words(int count) {
  std::memcpy(bufptr, group_table.text + group_table.start[count], group_copy_size);
  bufptr += words_of(count).size();
}
// Nothing is written past the buffer: every piece starts before the
// wording's end.
static_assert(longest_wording + group_copy_size <= sizeof buf);

// Rounds x to an IEEE double. Passing the value through a volatile double
// keeps the compiler from holding it in a wider register (the x87 stack's
// 64-bit significand) or fusing it with the next operation (a fused
// multiply-add), either of which would change the cents of fractional parts
// that lie within a rounding error of half a cent ("0.015" would give 1
// cent instead of 2). Every build therefore gives the same cents. Where
// doubles are computed in SSE registers, which hold exactly a double, an
// empty instruction that takes and gives the value in such a register does
// the same without a trip through memory.
double to_double(double x) {
#if defined(__SSE2_MATH__) && defined(__GNUC__)
  asm("" : "+x"(x));
  return x;
#else
  volatile double v = x;
  return v;
#endif
}

static_assert(amount_limit < 9007199254740992.0); // 2^53

// The cents count of the fractional part: cents x 100 + 0.5, truncated,
// each step rounded to double. 0 to 100.
int16_t cents_count(double cents) {
  double hundredths = to_double(cents * 100.0);
  return static_cast<int16_t>(to_double(hundredths + 0.5));
}

const char *write_out_of_range(std::size_t *length) {
  bufptr = buf;
  put(amount_out_of_range);
  *bufptr = '\0';
  if (length != nullptr)
    *length = amount_out_of_range.size();
  return buf;
}

// ---- Reading the amount ---------------------------------------------------

constexpr int significant_digits = 18;
// Exponents beyond this bound over- or underflow whatever the digits are;
// clamping keeps the counts from wrapping on texts of any length.
constexpr int64_t exponent_bound = 100000;

// 10^0 to 10^22, each a double exactly.
constexpr double exact_powers_of_ten[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

#ifdef LXV_AMOUNT_SSE2

// The value of the first k (0 to 8) digits of the word x, each a byte
// from 0 to 9, the first in the lowest byte: the digits are moved to the
// top of the word, zeros before them, and combined in pairs, fours and
// eights by three multiplications.
[[gnu::always_inline]] inline uint64_t digits_value8(uint64_t x, unsigned k) {
  x = k == 0 ? 0 : x << (8 * (8 - k));
  x = x * 10 + (x >> 8);
  x = (((x & 0x000000FF000000FFu) * (100 + (uint64_t{1000000} << 32))) +
       (((x >> 16) & 0x000000FF000000FFu) * (1 + (uint64_t{10000} << 32)))) >>
      32;
  return static_cast<uint32_t>(x);
}

constexpr uint64_t powers_of_ten[16] = {1u,
                                        10u,
                                        100u,
                                        1000u,
                                        10000u,
                                        100000u,
                                        1000000u,
                                        10000000u,
                                        100000000u,
                                        1000000000u,
                                        10000000000u,
                                        100000000000u,
                                        1000000000000u,
                                        10000000000000u,
                                        100000000000000u,
                                        1000000000000000u};

// The value of the k (0 to 15) digits from byte at of the 16 bytes lo, hi.
__extension__ typedef unsigned __int128 uint128;

[[gnu::always_inline]] inline uint64_t digits_value(uint64_t lo, uint64_t hi, unsigned at,
                                                    unsigned k) {
  uint128 all = (static_cast<uint128>(hi) << 64 | lo) >> (8 * at);
  auto first = static_cast<uint64_t>(all), rest = static_cast<uint64_t>(all >> 64);
  unsigned high = k < 8 ? k : 8, low = k - high;
  return digits_value8(first, high) * powers_of_ten[low] + digits_value8(rest, low);
}

// The most common amounts, read 16 bytes at a time: digits, the first not
// a 0, and at most one point among them, 15 digits at most, ended by
// another byte within the 16 bytes at p (of which at most n belong to the
// text). Every digit is then kept, and the power of ten of the last one is
// minus the count of digits after the point. Sets value, kept and exponent
// as the digit loops would, and used to the bytes read, and answers true;
// false for any other text, which the digit loops read. The 16 bytes are
// read only when they lie in p's page; builds with a sanitizer, which would
// report the bytes past the text, read with the digit loops alone.
bool read_short_amount(const unsigned char *p, std::size_t n, uint64_t &value, int &kept,
                       int64_t &exponent, std::size_t &used) {
  if ((reinterpret_cast<uintptr_t>(p) & 4095) > 4096 - 16)
    return false;
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
  __m128i d = _mm_sub_epi8(v, _mm_set1_epi8('0'));
  auto digit_mask = static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d)));
  auto dot_mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('.'))));
  if (n < 16) {
    digit_mask &= (1u << n) - 1;
    dot_mask &= (1u << n) - 1;
  }
  auto whole = static_cast<unsigned>(__builtin_ctz(~digit_mask));
  if (whole == 0 || p[0] == '0')
    return false;
  unsigned fraction = 0, end = whole;
  if ((dot_mask >> whole) & 1) {
    fraction = static_cast<unsigned>(__builtin_ctz(~(digit_mask >> (whole + 1))));
    end = whole + 1 + fraction;
  }
  if (end >= 16 || whole + fraction > 15)
    return false;
  auto lo = static_cast<uint64_t>(_mm_cvtsi128_si64(d));
  auto hi = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(d, d)));
  value = digits_value(lo, hi, 0, whole) * powers_of_ten[fraction] +
          digits_value(lo, hi, whole + 1, fraction);
  kept = static_cast<int>(whole + fraction);
  exponent = -static_cast<int64_t>(fraction);
  used = end;
  return true;
}

#endif

int64_t clamp_exponent(int64_t e) {
  return e > exponent_bound ? exponent_bound : e < -exponent_bound ? -exponent_bound : e;
}

} // namespace

double read_amount(const char *s, std::size_t n) {
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  // The byte at i, or NUL at the end of the text; nothing past a NUL is read.
  auto at = [p, n](std::size_t i) -> unsigned char { return i < n ? p[i] : 0; };
  std::size_t i = 0;
  while (is_space(at(i)))
    ++i;
  bool negative = false;
  if (at(i) == '+' || at(i) == '-') {
    negative = at(i) == '-';
    ++i;
    if (at(i) == 'I' && at(i + 1) == 'N' && at(i + 2) == 'F')
      return negative ? -std::numeric_limits<double>::infinity()
                      : std::numeric_limits<double>::infinity();
    if (at(i) == 'N' && at(i + 1) == 'A' && at(i + 2) == 'N')
      return std::numeric_limits<double>::quiet_NaN();
  }

  // The significant digits and the power of ten of the last one kept; the
  // digits also as a number, for the amounts that need no long conversion.
  char digits[significant_digits + 1 + 8];
  uint64_t digit_value = 0;
  int kept = 0;
  int64_t exponent = 0;
  // The digits before the point, then, after one point, the digits after
  // it. A digit is kept while fewer than 18 are; leading zeros are not
  // kept. Each digit moves the power of ten of the last kept digit by one,
  // within the bound: up for a digit dropped before the point, down for a
  // zero or a kept digit after it.
  bool short_amount = false;
#ifdef LXV_AMOUNT_SSE2
  std::size_t used = 0;
  short_amount = read_short_amount(p + i, n - i, digit_value, kept, exponent, used);
  i += used;
#endif
  unsigned char c;
  while (!short_amount && is_digit(c = at(i))) {
    if (kept == 0 && c == '0') {
      // a leading zero
    } else if (kept < significant_digits) {
      digits[kept++] = static_cast<char>(c);
      digit_value = digit_value * 10 + (c - '0');
    } else if (exponent < exponent_bound) {
      ++exponent; // a dropped digit
    }
    ++i;
  }
  if (!short_amount && c == '.') {
    while (is_digit(c = at(++i))) {
      if (kept < significant_digits && (kept != 0 || c != '0')) {
        digits[kept++] = static_cast<char>(c);
        digit_value = digit_value * 10 + (c - '0');
        if (exponent > -exponent_bound)
          --exponent;
      } else if (kept == 0 && exponent > -exponent_bound) {
        --exponent; // a leading zero after the point
      }
    }
  }
  if (kept == 0)
    return 0.0;

  if (at(i) == 'e' || at(i) == 'E') {
    std::size_t j = i + 1;
    bool exponent_negative = false;
    if (at(j) == '+' || at(j) == '-')
      exponent_negative = at(j++) == '-';
    if (is_digit(at(j))) {
      int64_t written = 0;
      for (; is_digit(at(j)); ++j)
        written = clamp_exponent(written * 10 + (at(j) - '0'));
      exponent = clamp_exponent(exponent + (exponent_negative ? -written : written));
    }
  }

  // The decimal value digits x 10^exponent, rounded to the nearest double.
  // Up to 15 digits and a power of ten up to 22 away, both are doubles
  // exactly, so one division or multiplication rounds the value once, to
  // the nearest double, as the long conversion below would.
  if (kept <= 15 && exponent >= -22 && exponent <= 22) {
    double value = static_cast<double>(digit_value);
    value = exponent < 0 ? value / exact_powers_of_ten[-exponent]
                         : value * exact_powers_of_ten[exponent];
    return negative ? -value : value;
  }
  // The short path kept no digit text; its digits are those of the value.
  char *end =
      short_amount ? std::to_chars(digits, digits + sizeof digits, digit_value).ptr : digits + kept;
  *end++ = 'e';
  end = std::to_chars(end, digits + sizeof digits, exponent).ptr;
  double value = 0.0;
  auto [rest, error] = std::from_chars(digits, end, value);
  (void)rest;
  if (error == std::errc::result_out_of_range)
    value = exponent + kept > 0 ? std::numeric_limits<double>::max() : 0.0;
  return negative ? -value : value;
}

namespace {

// Copies the wording of n characters and its NUL to out, in pieces of 16
// bytes, the last one overlapping the one before; nothing after the NUL is
// written.
void copy_wording(char *out, const char *wording, std::size_t n) {
  std::size_t size = n + 1;
  if (size < 16) {
    std::memcpy(out, wording, size);
    return;
  }
  for (std::size_t at = 0; at + 16 < size; at += 16)
    std::memcpy(out + at, wording + at, 16);
  std::memcpy(out + size - 16, wording + size - 16, 16);
}

} // namespace

void form_group(int16_t amt, std::string_view scale) {
  if (bufptr != buf)
    *bufptr++ = ' ';
  int count = amt;
  if (count >= 1000) {
    // Only the trillions of amounts from 10^15 on: "Ten Hundred" to
    // "Nineteen Hundred".
    put(units[count / 100]);
    put(" Hundred ");
    count %= 100;
  }
  put_group_words(count);
  put(scale);
}

const char *fmt_money(double amt, std::size_t *length) {
  if (!(amt >= 0.0 && amt < amount_limit))
    return write_out_of_range(length);
  // The whole and fractional parts, as modf gives them: below 2^53 both
  // are exact.
  auto whole = static_cast<uint64_t>(amt);
  double cents = amt - static_cast<double>(whole);
  int16_t cent_count = cents_count(cents);
  if (cent_count == 100) {
    // A fractional part of 0.995 or more is a whole unit more.
    amt = static_cast<double>(whole) + 1.0;
    cent_count = 0;
    if (amt >= amount_limit)
      return write_out_of_range(length);
    whole = static_cast<uint64_t>(amt);
    cents = 0.0;
  }

  // amt is whole + cents exactly at every step, so each group and each
  // remainder is found with integers. The count of a scale is the double
  // quotient amt / divisor, truncated; it is the integer quotient unless
  // whole lies one below a multiple of the divisor, where the rounding of
  // the quotient may reach the next integer (a quotient is never nearer
  // than 1 / divisor to the next integer otherwise, and its rounding
  // error is smaller than that below 2 x 10^15); there the division is done.
  bufptr = buf;
  for (const auto &scale : scales) {
    uint64_t rest = whole % scale.whole;
    auto temp = static_cast<int16_t>(whole / scale.whole);
    if (rest == scale.whole - 1)
      temp = static_cast<int16_t>(to_double((static_cast<double>(whole) + cents) / scale.divisor));
    if (temp != 0) {
      form_group(temp, scale.word);
      whole = rest; // the remainder of amt is rest + cents
    }
  }
  amt = static_cast<double>(whole) + cents;
  form_group(static_cast<int16_t>(amt), ""); // the rest below a thousand
  if (bufptr == buf) {
    put(units[0]);
    put(" ");
  }

  // "and %02d/100"; bufptr stays before it.
  char *cents_text = bufptr;
  std::memcpy(cents_text, "and 00/100", sizeof "and 00/100");
  cents_text[4] = static_cast<char>('0' + cent_count / 10);
  cents_text[5] = static_cast<char>('0' + cent_count % 10);
  if (length != nullptr)
    *length = static_cast<std::size_t>(cents_text - buf) + (sizeof "and 00/100" - 1);
  return buf;
}

} // namespace lxv

extern "C" {

LXV_API void LXV_CALL GETWORDNUMBER(const char *lpAmount, char *lpReturnString) {
  double amount = lxv::read_amount(lxv::text_or_empty(lpAmount), lxv::to_nul);
  std::size_t n = 0;
  const char *wording = lxv::fmt_money(amount, &n);
  if (lpReturnString != nullptr) // as lstrcpy, which writes nothing to a null
    lxv::copy_wording(lpReturnString, wording, n);
}

LXV_API size_t LXV_CALL lxv_amount_in_words(const char *text, size_t length, char *out) {
  double amount = text == nullptr ? 0.0 : lxv::read_amount(text, length);
  std::size_t n = 0;
  const char *wording = lxv::fmt_money(amount, &n);
  if (out != nullptr)
    lxv::copy_wording(out, wording, n);
  return n;
}

LXV_API size_t LXV_CALL lxv_amount_in_words_value(const double *amount, char *out) {
  std::size_t n = 0;
  const char *wording = lxv::fmt_money(amount == nullptr ? 0.0 : *amount, &n);
  if (out != nullptr)
    lxv::copy_wording(out, wording, n);
  return n;
}

} // extern "C"
