// A money amount in words: reading the amount text and composing the wording.
#include "number/amount.h"

#include "frame/abi.h"
#include "lexivor/lexivor.h"
#include "platform/platform.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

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
  std::string_view word;
};

constexpr Scale scales[4] = {
    {1e12, "Trillion"}, {1e9, "Billion"}, {1e6, "Million"}, {1e3, "Thousand"}};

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

struct GroupTable {
  char text[group_table_size];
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

void put(std::string_view text) {
  std::memcpy(bufptr, text.data(), text.size());
  bufptr += text.size();
}

// Rounds x to an IEEE double. Passing the value through a volatile double
// keeps the compiler from holding it in a wider register (the x87 stack's
// 64-bit significand) or fusing it with the next operation (a fused
// multiply-add), either of which would change the cents of fractional parts
// that lie within a rounding error of half a cent ("0.015" would give 1
// cent instead of 2). Every build therefore gives the same cents.
double to_double(double x) {
  volatile double v = x;
  return v;
}

// The cents count of the fractional part: cents x 100 + 0.5, truncated,
// each step rounded to double. 0 to 100.
int16_t cents_count(double cents) {
  double hundredths = to_double(cents * 100.0);
  return static_cast<int16_t>(to_double(hundredths + 0.5));
}

const char *write_out_of_range() {
  bufptr = buf;
  put(amount_out_of_range);
  *bufptr = '\0';
  return buf;
}

// ---- Reading the amount ---------------------------------------------------

constexpr int significant_digits = 18;
// Exponents beyond this bound over- or underflow whatever the digits are;
// clamping keeps the counts from wrapping on texts of any length.
constexpr int64_t exponent_bound = 100000;

bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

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

  // The significant digits and the power of ten of the last one kept.
  char digits[significant_digits + 1 + 8];
  int kept = 0;
  int64_t exponent = 0;
  bool point = false;
  for (;; ++i) {
    unsigned char c = at(i);
    if (c == '.' && !point) {
      point = true;
    } else if (is_digit(c)) {
      if (kept == 0 && c == '0') {
        exponent -= point; // a leading zero after the point
      } else if (kept < significant_digits) {
        digits[kept++] = static_cast<char>(c);
        exponent -= point;
      } else {
        exponent += !point; // a dropped digit before the point
      }
      exponent = clamp_exponent(exponent);
    } else {
      break;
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
  char *end = digits + kept;
  *end++ = 'e';
  end = std::to_chars(end, digits + sizeof digits, exponent).ptr;
  double value = 0.0;
  auto [rest, error] = std::from_chars(digits, end, value);
  (void)rest;
  if (error == std::errc::result_out_of_range)
    value = exponent + kept > 0 ? std::numeric_limits<double>::max() : 0.0;
  return negative ? -value : value;
}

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
  put(words_of(count));
  put(scale);
}

const char *fmt_money(double amt) {
  if (!(amt >= 0.0 && amt < amount_limit))
    return write_out_of_range();
  double whole;
  double cents = std::modf(amt, &whole);
  int16_t cent_count = cents_count(cents);
  if (cent_count == 100) {
    // A fractional part of 0.995 or more is a whole unit more.
    amt = whole + 1.0;
    cent_count = 0;
    if (amt >= amount_limit)
      return write_out_of_range();
  }

  bufptr = buf;
  for (const auto &scale : scales) {
    auto temp = static_cast<int16_t>(to_double(amt / scale.divisor));
    if (temp != 0) {
      form_group(temp, scale.word);
      amt = std::fmod(amt, scale.divisor);
    }
  }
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
  return buf;
}

} // namespace lxv

extern "C" {

LXV_API void LXV_CALL GETWORDNUMBER(const char *lpAmount, char *lpReturnString) {
  double amount = lxv::read_amount(lxv::text_or_empty(lpAmount), lxv::to_nul);
  lxv::platform::lstrcpy(lpReturnString, lxv::fmt_money(amount));
}

LXV_API size_t LXV_CALL lxv_amount_in_words(const char *text, size_t length, char *out) {
  double amount = text == nullptr ? 0.0 : lxv::read_amount(text, length);
  const char *wording = lxv::fmt_money(amount);
  std::size_t n = std::strlen(wording);
  if (out != nullptr)
    std::memcpy(out, wording, n + 1);
  return n;
}

LXV_API size_t LXV_CALL lxv_amount_in_words_value(const double *amount, char *out) {
  const char *wording = lxv::fmt_money(amount == nullptr ? 0.0 : *amount);
  std::size_t n = std::strlen(wording);
  if (out != nullptr)
    std::memcpy(out, wording, n + 1);
  return n;
}

} // extern "C"
