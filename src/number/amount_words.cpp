// A money amount in words: composing the wording, from the digits read when
// they are whole units and cents, else from the amount's double; and the
// exports.
#include "number/amount.h"
#include "number/amount_reader.h"
#include "number/words.h"

#include "frame/abi.h"
#include "lexivor/lexivor.h"

#include <cstring>

namespace lxv {

namespace {

using namespace number_words;

struct Scale {
  double divisor;
  uint64_t whole; // the divisor as an integer
  // The scale word with the blank that follows it: every group with a
  // scale word is followed by at least the rest below a thousand, which is
  // always written and starts with a blank when something precedes it.
  std::string_view word;
};

constexpr Scale scales[4] = {{1e12, 1000000000000u, "Trillion "},
                             {1e9, 1000000000u, "Billion "},
                             {1e6, 1000000u, "Million "},
                             {1e3, 1000u, "Thousand "}};

// Amounts from this on are not worded.
constexpr double amount_limit = 2e15;

constexpr std::string_view cents_pattern = "and 00/100";

// The two digits of each count of cents, "00" to "99", copied into the
// pattern at once.
struct CentDigits {
  char digits[100][2];
};

constexpr CentDigits make_cent_digits() {
  CentDigits table{};
  for (int cents = 0; cents < 100; ++cents) {
    table.digits[cents][0] = static_cast<char>('0' + cents / 10);
    table.digits[cents][1] = static_cast<char>('0' + cents % 10);
  }
  return table;
}

constexpr CentDigits cent_digits = make_cent_digits();

// A bound on the wording's length: the longest words in each of the five
// groups with their blank (the trillions up to 1999 on their own), the
// scale words with theirs, and "and 00/100". (The cents never read
// "100/100", so the bound is one below the 189 callers provide for.)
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
  std::size_t n = trillions + 3 * below_1000 + below_1000;
  for (const auto &scale : scales)
    n += scale.word.size();
  return n + cents_pattern.size();
}();
static_assert(longest_composed <= longest_wording);

// ---- Composing the wording ------------------------------------------------
// Every piece is copied with its exact length, so the wording and its NUL
// are all that is written.

// The words of the trillions: from 1000 on (amounts from 10^15 on) "Ten
// Hundred" to "Nineteen Hundred", then the words below a hundred. (The
// words of 10 to 19 are their unit words and a blank.) Every other group
// is below a thousand.
char *put_trillions(char *at, int count) {
  if (count >= 1000) [[unlikely]] {
    at = put_words(at, words_of(count / 100));
    at = put(at, "Hundred ");
    count %= 100;
  }
  return put_words(at, words_of(count));
}

// The words of a group below a thousand and its scale word; nothing for 0.
[[gnu::always_inline]] inline char *put_group(char *at, int count, std::string_view scale_word) {
  if (count == 0)
    return at;
  return put(put_words(at, words_of(count)), scale_word);
}

// Composes in out (longest_wording + 1 bytes) the wording of the five group
// counts, the trillions (0 to 1999), then the billions, the millions, the
// thousands and the rest below a thousand (each 0 to 999), and the cents (0
// to 99), with its NUL and nothing after it; returns its length.
// A scale whose count is 0 writes nothing; the rest is always written, and
// "Zero " when nothing precedes it. Inline in both of its callers, the
// wording of a double and that of an amount's digits.
[[gnu::always_inline]] inline std::size_t write_wording(const int16_t (&groups)[5], int cents,
                                                        char *out) {
  char *at = out;
  if (groups[0] != 0) {
    at = put_trillions(at, groups[0]);
    at = put(at, scales[0].word);
  }
  at = put_group(at, groups[1], scales[1].word);
  at = put_group(at, groups[2], scales[2].word);
  at = put_group(at, groups[3], scales[3].word);
  at = put_words(at, words_of(groups[4]));
  if (at == out)
    at = put(at, "Zero ");
  at = put(at, cents_pattern);
  std::memcpy(at - 6, cent_digits.digits[cents], 2);
  *at = '\0';
  return static_cast<std::size_t>(at - out);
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

std::size_t write_out_of_range(char *out) {
  char *at = put(out, amount_out_of_range);
  *at = '\0';
  return amount_out_of_range.size();
}

} // namespace

std::size_t fmt_money(double amt, char *out) {
  if (!(amt >= 0.0 && amt < amount_limit))
    return write_out_of_range(out);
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
      return write_out_of_range(out);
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
  return write_wording(groups, cent_count, out);
}

namespace {

// ---- Amounts of whole units and cents ------------------------------------
// Most amounts are whole units and cents below 10^12. Such an amount is
// worded from its digits alone, with no double, and the answer is the
// same: for W below 10^12 (so below 2^40) and c from 0 to 99, the double
// nearest to W + c / 100 lies within 2^-14 of it and below W + 1, so its
// whole part is W and its fractional part lies within 2^-14 of c / 100;
// that times 100 and plus 0.5, each rounded to double, lies within 0.01 of
// c + 0.5, which truncates to c. The count of each scale is the integer
// quotient: the double quotient lies at least 0.0099 / divisor below the
// next integer, far more than its rounding error.

constexpr uint64_t short_limit = 100000000000000; // 10^12 in hundredths

// The amount in hundredths when the number read is one of whole units and
// cents below 10^12 (at most 14 digits, the last one a unit, a tenth or a
// hundredth): sets hundredths and answers true; false for any other
// number.
[[gnu::always_inline]] inline bool whole_and_cents(const AmountDigits &d, uint64_t &hundredths) {
  constexpr uint32_t hundredths_of[3] = {1, 10, 100}; // a digit at 10^-2, 10^-1, 10^0
  if (d.kind != AmountDigits::number || d.negative || d.kept > 14 ||
      static_cast<uint64_t>(d.exponent + 2) > 2)
    return false;
  hundredths = d.value * hundredths_of[d.exponent + 2];
  return hundredths < short_limit;
}

// The wording of the amount text s, up to its NUL (Bounded false) or of
// its first n bytes, as fmt_money(read_amount(s, n), out) composes it. The
// reader and the composer are inline in it, and it is inline in each export.
template <bool Bounded>
[[gnu::always_inline]] inline std::size_t words_of_text(const char *s, std::size_t n, char *out) {
  const AmountDigits d = amount_reader::read_digits_in<Bounded>(s, n);
  uint64_t hundredths = 0;
  if (!whole_and_cents(d, hundredths))
    return fmt_money(amount_value(d), out);
  // Below 10^12 units: the millions and above, and the rest below a
  // million, each split into its two groups with 32-bit arithmetic.
  const uint64_t whole = hundredths / 100;
  const auto high = static_cast<uint32_t>(whole / 1000000u);
  const auto low = static_cast<uint32_t>(whole % 1000000u);
  const int16_t groups[5] = {0, static_cast<int16_t>(high / 1000u),
                             static_cast<int16_t>(high % 1000u), static_cast<int16_t>(low / 1000u),
                             static_cast<int16_t>(low % 1000u)};
  return write_wording(groups, static_cast<int>(hundredths % 100), out);
}

} // namespace

} // namespace lxv

extern "C" {

// Each composes straight into the caller's buffer, or, to measure only, into
// a buffer of its own.

LXV_API void LXV_CALL GETWORDNUMBER(const char *lpAmount, char *lpReturnString) {
  char spare[lxv::longest_wording + 1];
  lxv::words_of_text<false>(lxv::text_or_empty(lpAmount), lxv::to_nul,
                            lpReturnString != nullptr ? lpReturnString : spare);
}

LXV_API size_t LXV_CALL lxv_amount_in_words(const char *text, size_t length, char *out) {
  char spare[lxv::longest_wording + 1];
  return lxv::words_of_text<true>(text == nullptr ? "" : text, text == nullptr ? 0 : length,
                                  out != nullptr ? out : spare);
}

LXV_API size_t LXV_CALL lxv_amount_in_words_value(const double *amount, char *out) {
  char spare[lxv::longest_wording + 1];
  return lxv::fmt_money(amount == nullptr ? 0.0 : *amount, out != nullptr ? out : spare);
}

} // extern "C"
