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
  // The words of count c are the place[c] >> 16 bytes from text[place[c] & 0xFFFF].
  uint32_t place[1000];
};

constexpr GroupTable make_group_table() {
  GroupTable table{};
  std::size_t at = 0;
  for (int count = 0; count < 1000; ++count) {
    std::size_t n = group_words(count, table.text + at);
    table.place[count] = static_cast<uint32_t>(at | n << 16);
    at += n;
  }
  return table;
}

constexpr GroupTable group_table = make_group_table();
static_assert(group_table_size < 65536);

constexpr std::string_view words_of(int count) {
  return {group_table.text + (group_table.place[count] & 0xFFFF), group_table.place[count] >> 16};
}

// ---- The pieces of a wording ----------------------------------------------
// A wording is put together from pieces copied in fixed sizes (32 bytes for
// the words of a group, 16 for the rest) into a composition buffer with room
// past its end; each piece then moves the write position by its true
// length, so what a piece wrote past its text is overwritten by the next
// piece or lies after the NUL. Pieces of no length (a count of 0) are
// copied all the same and move nothing, so the groups take no branches.

// A piece of up to 15 characters, padded with NULs to 16 bytes.
struct Piece {
  char text[16];
  std::size_t size;
};

constexpr Piece make_piece(std::string_view s) {
  Piece piece{};
  for (std::size_t i = 0; i < s.size(); ++i)
    piece.text[i] = s[i];
  piece.size = s.size();
  return piece;
}

// The scale words with the blank that follows them: every group with a
// scale word is followed by at least the rest below a thousand, which is
// always written and starts with a blank when something precedes it.
constexpr Piece scale_pieces[4] = {make_piece("Trillion "), make_piece("Billion "),
                                   make_piece("Million "), make_piece("Thousand ")};
constexpr Piece zero_piece = make_piece("Zero ");

// "and %02d/100" and its NUL for every count of cents from 0 to 99.
struct CentsTable {
  char text[100][16];
};

constexpr CentsTable make_cents_table() {
  CentsTable table{};
  for (int cents = 0; cents < 100; ++cents) {
    const char pattern[] = "and 00/100";
    for (std::size_t i = 0; i < sizeof pattern; ++i)
      table.text[cents][i] = pattern[i];
    table.text[cents][4] = static_cast<char>('0' + cents / 10);
    table.text[cents][5] = static_cast<char>('0' + cents % 10);
  }
  return table;
}

constexpr CentsTable cents_table = make_cents_table();
constexpr std::size_t cents_size = constexpr_length("and 00/100");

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
  return n + cents_size;
}();
static_assert(longest_composed <= longest_wording);
// Every piece starts at or before the wording's end, and none is wider
// than the words of a group.
static_assert(longest_wording + group_copy_size <= composition_size);

// Copies the words of a count below 1000 as one piece of 32 bytes from the
// padded table and returns the position after the words.
[[gnu::always_inline]] inline char *put_group_words(char *bufptr, int count) {
  uint32_t place = group_table.place[count];
  std::memcpy(bufptr, group_table.text + (place & 0xFFFF), group_copy_size);
  return bufptr + (place >> 16);
}

[[gnu::always_inline]] inline void put_piece(char *bufptr, const char *piece) {
  std::memcpy(bufptr, piece, 16);
}

// Appends text exactly, for the rare pieces that have no fixed-size form.
char *put_exactly(char *bufptr, std::string_view text) {
  std::memcpy(bufptr, text.data(), text.size());
  return bufptr + text.size();
}

// The trillions of amounts from 10^15 on: "Ten Hundred" to "Nineteen
// Hundred", then the words below a hundred.
[[gnu::noinline]] char *put_long_group_words(char *bufptr, int count) {
  bufptr = put_exactly(bufptr, units[count / 100]);
  bufptr = put_exactly(bufptr, " Hundred ");
  return put_group_words(bufptr, count % 100);
}

// Appends one group of the whole part at bufptr: the words of the count amt
// (0 to 1999; 0 writes nothing; from 1000 on only when counts may reach it)
// and the scale word with its blank. Returns the position after what it
// wrote.
template <bool counts_may_reach_1000>
[[gnu::always_inline]] inline char *form_group(char *bufptr, int16_t amt, int scale) {
  int count = amt;
  if (counts_may_reach_1000 && count >= 1000) [[unlikely]]
    bufptr = put_long_group_words(bufptr, count);
  else
    bufptr = put_group_words(bufptr, count);
  put_piece(bufptr, scale_pieces[scale].text);
  return bufptr + (scale_pieces[scale].size & (0 - static_cast<std::size_t>(count != 0)));
}

// Composes in buf the wording of the five group counts, from the trillions
// down to the rest below a thousand, and the cents (0 to 99); returns its
// length. buf holds composition_size bytes.
template <bool counts_may_reach_1000>
[[gnu::always_inline]] inline std::size_t write_wording(const int16_t (&groups)[5], int cents,
                                                        char *buf) {
  char *bufptr = buf;
  bufptr = form_group<counts_may_reach_1000>(bufptr, groups[0], 0);
  bufptr = form_group<counts_may_reach_1000>(bufptr, groups[1], 1);
  bufptr = form_group<counts_may_reach_1000>(bufptr, groups[2], 2);
  bufptr = form_group<counts_may_reach_1000>(bufptr, groups[3], 3);
  // The rest below a thousand: always written, with no scale word.
  if (counts_may_reach_1000 && groups[4] >= 1000) [[unlikely]]
    bufptr = put_long_group_words(bufptr, groups[4]);
  else
    bufptr = put_group_words(bufptr, groups[4]);
  put_piece(bufptr, zero_piece.text);
  bufptr += zero_piece.size & (0 - static_cast<std::size_t>(bufptr == buf));
  put_piece(bufptr, cents_table.text[cents]);
  return static_cast<std::size_t>(bufptr - buf) + cents_size;
}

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

std::size_t write_out_of_range(char *buf) {
  std::memcpy(buf, amount_out_of_range.data(), amount_out_of_range.size());
  buf[amount_out_of_range.size()] = '\0';
  return amount_out_of_range.size();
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

// The run of digits at the start of the 16 bytes at p (of which at most n
// belong to the text), and the run after a point that follows it.
struct DigitRun {
  __m128i bytes, digits; // the 16 bytes, and each less '0'
  unsigned whole, fraction, end; // digits before the point, after it, bytes of both
};

[[gnu::always_inline]] inline DigitRun digit_run(const unsigned char *p, std::size_t n) {
  DigitRun r;
  r.bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
  r.digits = _mm_sub_epi8(r.bytes, _mm_set1_epi8('0'));
  auto digit_mask = static_cast<unsigned>(_mm_movemask_epi8(
      _mm_cmpeq_epi8(_mm_min_epu8(r.digits, _mm_set1_epi8(9)), r.digits)));
  auto dot_mask =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(r.bytes, _mm_set1_epi8('.'))));
  if (n < 16) {
    digit_mask &= (1u << n) - 1;
    dot_mask &= (1u << n) - 1;
  }
  r.whole = static_cast<unsigned>(__builtin_ctz(~digit_mask));
  r.fraction = 0;
  r.end = r.whole;
  if ((dot_mask >> r.whole) & 1) {
    r.fraction = static_cast<unsigned>(__builtin_ctz(~(digit_mask >> (r.whole + 1))));
    r.end = r.whole + 1 + r.fraction;
  }
  return r;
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
  DigitRun r = digit_run(p, n);
  unsigned whole = r.whole, fraction = r.fraction, end = r.end;
  if (whole == 0 || p[0] == '0' || end >= 16 || whole + fraction > 15)
    return false;
  auto lo = static_cast<uint64_t>(_mm_cvtsi128_si64(r.digits));
  auto hi = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(r.digits, r.digits)));
  value = digits_value(lo, hi, 0, whole) * powers_of_ten[fraction] +
          digits_value(lo, hi, whole + 1, fraction);
  kept = static_cast<int>(whole + fraction);
  exponent = -static_cast<int64_t>(fraction);
  used = end;
  return true;
}

#endif

// ---- Amounts of whole units and cents ------------------------------------
// Most amounts are whole units and cents: at most 12 digits before the
// point, at most 2 after it, no exponent. Such an amount is worded from its
// digits alone, with no double, and the answer is the same: for W below
// 10^12 (so below 2^40) and c from 0 to 99, the double nearest to
// W + c / 100 lies within 2^-14 of it and below W + 1, so its whole part is
// W and its fractional part lies within 2^-14 of c / 100; that times 100
// and plus 0.5, each rounded to double, lies within 0.01 of c + 0.5, which
// truncates to c. The count of each scale is the integer quotient: the
// double quotient lies at least 0.0099 / divisor below the next integer,
// far more than its rounding error.

constexpr unsigned short_whole_digits = 12;
constexpr unsigned short_cent_digits = 2;

// The counts of the four scales below the trillions and of the rest below
// a thousand, of a whole part below 10^12.
struct ShortGroups {
  int16_t count[4]; // billions, millions, thousands, the rest
};

#ifdef LXV_AMOUNT_SSE2

// The three digits of each group, from 16 bytes of digits that end with the
// units digit (zeros before the digits of the whole part): bytes 4 to 6 are
// the billions, 7 to 9 the millions, 10 to 12 the thousands, 13 to 15 the
// rest. Each group is moved into a 32-bit lane of its own, behind one zero
// byte, and its digits combined, two bytes at a time, then two pairs.
[[gnu::always_inline]] inline ShortGroups group_counts(__m128i digits) {
  const __m128i in_lane[4] = {
      _mm_setr_epi8(0, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
      _mm_setr_epi8(0, 0, 0, 0, 0, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0),
      _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, 0, 0, 0, 0),
      _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1)};
  __m128i lanes = _mm_or_si128(
      _mm_or_si128(_mm_and_si128(_mm_srli_si128(digits, 3), in_lane[0]),
                   _mm_and_si128(_mm_srli_si128(digits, 2), in_lane[1])),
      _mm_or_si128(_mm_and_si128(_mm_srli_si128(digits, 1), in_lane[2]),
                   _mm_and_si128(digits, in_lane[3])));
  // Each 16-bit half: its first byte x 10 + its second; then the first
  // half x 100 + the second.
  __m128i pairs = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(lanes, _mm_set1_epi16(0xFF)),
                                                _mm_set1_epi16(10)),
                                _mm_srli_epi16(lanes, 8));
  __m128i counts = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
  __m128i packed = _mm_packs_epi32(counts, counts);
  auto all = static_cast<uint64_t>(_mm_cvtsi128_si64(packed));
  ShortGroups groups;
  std::memcpy(groups.count, &all, sizeof groups.count);
  return groups;
}

// The amount at p (of which at most n bytes belong to the text) when it is
// one of whole units and cents: sets groups and cents and answers true;
// false for any other text. Reads the 16 bytes at p when they lie in p's
// page, and the 16 bytes that end with the units digit when they do too
// (else a copy of the digits).
[[gnu::always_inline]] inline bool read_whole_and_cents(const unsigned char *p, std::size_t n,
                                                        ShortGroups &groups, int &cents) {
  auto offset = reinterpret_cast<uintptr_t>(p) & 4095;
  if (offset > 4096 - 16)
    return false;
  DigitRun r = digit_run(p, n);
  __m128i v = r.bytes;
  unsigned before = r.whole, after = r.fraction, end = r.end;
  if (before > short_whole_digits || after > short_cent_digits || before + after == 0)
    return false;
  // The amount ends within the 16 bytes, at the NUL at the latest; an
  // exponent would change it.
  if (end < n && (p[end] | 0x20) == 'e')
    return false;

  // The digits before the point, moved to the end of 16 bytes, the bytes
  // before them cleared.
  __m128i tail;
  if (offset + before >= 16) [[likely]] {
    tail = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + before - 16));
  } else {
    alignas(16) unsigned char moved[32] = {};
    _mm_store_si128(reinterpret_cast<__m128i *>(moved + 16), v);
    tail = _mm_loadu_si128(reinterpret_cast<const __m128i *>(moved + before));
  }
  __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  __m128i whole = _mm_and_si128(_mm_sub_epi8(tail, _mm_set1_epi8('0')),
                                _mm_cmpgt_epi8(index, _mm_set1_epi8(static_cast<char>(15 - before))));
  groups = group_counts(whole);

  cents = 0;
  if (after != 0) {
    cents = (p[before + 1] - '0') * 10;
    if (after == 2)
      cents += p[before + 2] - '0';
  }
  return true;
}

#else

// The amount at p (its first n bytes, or up to its first NUL) when it is
// one of whole units and cents: sets groups and cents and answers true;
// false for any other text.
bool read_whole_and_cents(const unsigned char *p, std::size_t n, ShortGroups &groups, int &cents) {
  auto at = [p, n](std::size_t i) -> unsigned char { return i < n ? p[i] : 0; };
  std::size_t i = 0;
  uint64_t value = 0;
  for (; is_digit(at(i)); ++i) {
    if (i == short_whole_digits)
      return false;
    value = value * 10 + (at(i) - '0');
  }
  std::size_t before = i, after = 0;
  int hundredths = 0;
  if (at(i) == '.') {
    for (++i; is_digit(at(i)); ++i, ++after) {
      if (after == short_cent_digits)
        return false;
      hundredths = hundredths * 10 + (at(i) - '0');
    }
  }
  if (before + after == 0 || (at(i) | 0x20) == 'e')
    return false;
  groups = {{static_cast<int16_t>(value / 1000000000u),
             static_cast<int16_t>(value / 1000000u % 1000u),
             static_cast<int16_t>(value / 1000u % 1000u), static_cast<int16_t>(value % 1000u)}};
  cents = after == 1 ? hundredths * 10 : hundredths;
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

// Copies the wording of n characters and its NUL from the composition buffer
// to out, in pieces of 32 bytes (8 or 16 for the shortest), the last one
// overlapping the one before;
// nothing after the NUL is written. Every wording has at least 14
// characters ("One and 00/100").
void copy_wording(char *out, const char *wording, std::size_t n) {
  std::size_t size = n + 1;
  if (size < 16) {
    std::memcpy(out, wording, 8);
    std::memcpy(out + size - 8, wording + size - 8, 8);
    return;
  }
  if (size <= 32) {
    std::memcpy(out, wording, 16);
    std::memcpy(out + size - 16, wording + size - 16, 16);
    return;
  }
  for (std::size_t at = 0; at + 32 < size; at += 32)
    std::memcpy(out + at, wording + at, 32);
  std::memcpy(out + size - 32, wording + size - 32, 32);
}

} // namespace

std::size_t fmt_money(double amt, char *buf) {
  if (!(amt >= 0.0 && amt < amount_limit))
    return write_out_of_range(buf);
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
      return write_out_of_range(buf);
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
  // A scale whose count is 0 is skipped and leaves amt as it was.
  int16_t groups[5];
  for (int i = 0; i < 4; ++i) {
    const Scale &scale = scales[i];
    uint64_t rest = whole % scale.whole;
    auto temp = static_cast<int16_t>(whole / scale.whole);
    if (rest == scale.whole - 1)
      temp = static_cast<int16_t>(to_double((static_cast<double>(whole) + cents) / scale.divisor));
    groups[i] = temp;
    if (temp != 0)
      whole = rest; // the remainder of amt is rest + cents
  }
  groups[4] = static_cast<int16_t>(static_cast<double>(whole) + cents); // the rest below a thousand
  return write_wording<true>(groups, cent_count, buf);
}

std::size_t amount_in_words(const char *s, std::size_t n, char *buf) {
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  std::size_t i = 0;
  while (i < n && is_space(p[i]))
    ++i;
  ShortGroups short_groups;
  int cents = 0;
  if (!read_whole_and_cents(p + i, n - i, short_groups, cents))
    return fmt_money(read_amount(s, n), buf);
  // Below 10^12: no trillions, and every other count below 1000.
  const int16_t groups[5] = {0, short_groups.count[0], short_groups.count[1],
                             short_groups.count[2], short_groups.count[3]};
  return write_wording<false>(groups, cents, buf);
}

} // namespace lxv

extern "C" {

LXV_API void LXV_CALL GETWORDNUMBER(const char *lpAmount, char *lpReturnString) {
  char buf[lxv::composition_size];
  std::size_t n = lxv::amount_in_words(lxv::text_or_empty(lpAmount), lxv::to_nul, buf);
  if (lpReturnString != nullptr) // as lstrcpy, which writes nothing to a null
    lxv::copy_wording(lpReturnString, buf, n);
}

LXV_API size_t LXV_CALL lxv_amount_in_words(const char *text, size_t length, char *out) {
  char buf[lxv::composition_size];
  std::size_t n = lxv::amount_in_words(text == nullptr ? "" : text, text == nullptr ? 0 : length, buf);
  if (out != nullptr)
    lxv::copy_wording(out, buf, n);
  return n;
}

static_assert(lxv::composition_size == LXV_AMOUNT_ROOM);

LXV_API size_t LXV_CALL lxv_amount_in_words_room(const char *text, size_t length, char *room) {
  if (room == nullptr)
    return lxv_amount_in_words(text, length, nullptr);
  return lxv::amount_in_words(text == nullptr ? "" : text, text == nullptr ? 0 : length, room);
}

LXV_API size_t LXV_CALL lxv_amount_in_words_value(const double *amount, char *out) {
  char buf[lxv::composition_size];
  std::size_t n = lxv::fmt_money(amount == nullptr ? 0.0 : *amount, buf);
  if (out != nullptr)
    lxv::copy_wording(out, buf, n);
  return n;
}

} // extern "C"
