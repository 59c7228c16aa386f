// Ordinal suffixes, Roman numerals and amounts in words. Plain data, shared
// by every test program that runs them (through the static library, the
// shared library or the Windows DLL) and by the fuzzers' seed corpus.
#ifndef LXV_TESTS_CASES_NUMBER_CASES_H
#define LXV_TESTS_CASES_NUMBER_CASES_H

#include <string>
#include <vector>

namespace lxv::cases {

struct OrdinalCase {
  int number;
  const char *suffix;
};

inline constexpr OrdinalCase ordinal_cases[] = {
    {0, "th"},
    {1, "st"},
    {2, "nd"},
    {3, "rd"},
    {4, "th"},
    {5, "th"},
    {9, "th"},
    {10, "th"},
    {11, "th"},
    {12, "th"},
    {13, "th"},
    {14, "th"},
    {15, "th"},
    {16, "th"},
    {17, "th"},
    {18, "th"},
    {19, "th"},
    {20, "th"},
    {21, "st"},
    {22, "nd"},
    {23, "rd"},
    {24, "th"},
    {100, "th"},
    {101, "st"},
    {102, "nd"},
    {103, "rd"},
    {111, "th"},
    {112, "th"},
    {113, "th"},
    {121, "st"},
    {211, "th"},
    {1011, "th"},
    {1021, "st"},
    {32767, "th"},
    {-10, "th"},
    {-100, "th"},
    {-110, "th"},
    // A negative number takes the suffix of its absolute value.
    {-1, "st"},
    {-2, "nd"},
    {-3, "rd"},
    {-4, "th"},
    {-11, "th"},
    {-12, "th"},
    {-13, "th"},
    {-21, "st"},
    {-32, "nd"},
    {-103, "rd"},
    {-32767, "th"},
    {-32768, "th"},
};

struct RomanCase {
  int value;
  const char *numeral;
};

inline constexpr RomanCase roman_cases[] = {
    {0, ""},
    {-1, ""},
    {-5, ""},
    {-32768, ""},
    {1, "I"},
    {2, "II"},
    {3, "III"},
    {4, "IV"},
    {5, "V"},
    {9, "IX"},
    {14, "XIV"},
    {19, "XIX"},
    {40, "XL"},
    {44, "XLIV"},
    {49, "XLIX"},
    {90, "XC"},
    {99, "XCIX"},
    {400, "CD"},
    {444, "CDXLIV"},
    {900, "CM"},
    {1994, "MCMXCIV"},
    {3999, "MMMCMXCIX"},
    {4000, "MMMM"},
    {4999, "MMMMCMXCIX"},
    // Thirty-one "M", the longest numeral (43 characters).
    {31888, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMDCCCLXXXVIII"},
    // Thirty-two "M" (40 characters).
    {32767, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMDCCLXVII"},
};

struct AmountCase {
  const char *text;
  const char *wording;
};

#define LXV_NINES_BELOW_A_TRILLION                                                                 \
  "Nine Hundred Ninety-Nine Billion Nine Hundred Ninety-Nine Million Nine Hundred Ninety-Nine "    \
  "Thousand Nine Hundred Ninety-Nine"

// The worked examples and the edge cases of the wording.
inline constexpr AmountCase amount_cases[] = {
    {"0", "Zero and 00/100"},
    {"0.07", "Zero and 07/100"},
    {"0.5", "Zero and 50/100"},
    {"5", "Five and 00/100"},
    {"15", "Fifteen and 00/100"},
    {"20", "Twenty and 00/100"},
    {"21", "Twenty-One and 00/100"},
    {"100", "One Hundred and 00/100"},
    {"101", "One Hundred One and 00/100"},
    {"120", "One Hundred Twenty and 00/100"},
    {"1000", "One Thousand and 00/100"},
    {"1001", "One Thousand One and 00/100"},
    {"1234.56", "One Thousand Two Hundred Thirty-Four and 56/100"},
    {"20000", "Twenty Thousand and 00/100"},
    {"1000000", "One Million and 00/100"},
    {"1020000", "One Million Twenty Thousand and 00/100"},
    {"1234567890.12", "One Billion Two Hundred Thirty-Four Million Five Hundred Sixty-Seven "
                      "Thousand Eight Hundred Ninety and 12/100"},
    {"2000000000000.5", "Two Trillion and 50/100"},
    {"999999999999999",
     "Nine Hundred Ninety-Nine Trillion " LXV_NINES_BELOW_A_TRILLION " and 00/100"},
    {"", "Zero and 00/100"},
    {"abc", "Zero and 00/100"},
    {"$5", "Zero and 00/100"},
    {"   42abc", "Forty-Two and 00/100"},
    {"1,234.56", "One and 00/100"},
    {"0x10", "Zero and 00/100"},
    {"1.5e3", "One Thousand Five Hundred and 00/100"},
    {"INF", "Zero and 00/100"},
    {"-0", "Zero and 00/100"},
    {"1000005", "One Million Five and 00/100"},
    {"0.125", "Zero and 13/100"},
    {"1e15", "Ten Hundred Trillion and 00/100"},
    {"1999999999999999",
     "Nineteen Hundred Ninety-Nine Trillion " LXV_NINES_BELOW_A_TRILLION " and 00/100"},
    {"999999999999999.9",
     "Nine Hundred Ninety-Nine Trillion " LXV_NINES_BELOW_A_TRILLION " and 88/100"},
    // More shapes of groups.
    {"110", "One Hundred Ten and 00/100"},
    {"119", "One Hundred Nineteen and 00/100"},
    {"990", "Nine Hundred Ninety and 00/100"},
    {"100100", "One Hundred Thousand One Hundred and 00/100"},
    {"21000021", "Twenty-One Million Twenty-One and 00/100"},
    {"3000000001", "Three Billion One and 00/100"},
    {"40000000000000", "Forty Trillion and 00/100"},
    {"1001001001001.01", "One Trillion One Billion One Million One Thousand One and 01/100"},
    {"0.99", "Zero and 99/100"},
};

// The reading rules of the amount text.
inline constexpr AmountCase amount_reading_cases[] = {
    {"\t\n\v\f\r 7", "Seven and 00/100"},
    {"\xA0"
     "7",
     "Zero and 00/100"},
    {"+7", "Seven and 00/100"},
    {"+-7", "Zero and 00/100"},
    {"- 7", "Zero and 00/100"},
    {"-0.00", "Zero and 00/100"},
    {"+INF", "Amount Out Of Range"},
    {"-INF", "Amount Out Of Range"},
    {"+NAN", "Amount Out Of Range"},
    {"-NAN", "Amount Out Of Range"},
    {"+INFINITY", "Amount Out Of Range"},
    {"+NAN(1)", "Amount Out Of Range"},
    {"NAN", "Zero and 00/100"},
    {"+inf", "Zero and 00/100"},
    {"-nan", "Zero and 00/100"},
    {"+Inf", "Zero and 00/100"},
    {"+IN", "Zero and 00/100"},
    {" +INF", "Amount Out Of Range"},
    {"+ INF", "Zero and 00/100"},
    {".5", "Zero and 50/100"},
    {"5.", "Five and 00/100"},
    {".", "Zero and 00/100"},
    {"1.2.3", "One and 20/100"},
    {"007.10", "Seven and 10/100"},
    {"1.5E3", "One Thousand Five Hundred and 00/100"},
    {"15e-1", "One and 50/100"},
    {"2e+2", "Two Hundred and 00/100"},
    {"1e", "One and 00/100"},
    {"1e+", "One and 00/100"},
    {"5e 2", "Five and 00/100"},
    {"e5", "Zero and 00/100"},
    {".e5", "Zero and 00/100"},
    {"1e-400", "Zero and 00/100"},
    {"-1e-400", "Zero and 00/100"},
    {"1e400", "Amount Out Of Range"},
    {"-1e400", "Amount Out Of Range"},
    {"1e99999999999999999999999", "Amount Out Of Range"},
    {"1e-99999999999999999999999", "Zero and 00/100"},
    {"1234567890123456789012345", "Amount Out Of Range"},
    {"0.1234567890123456789012345", "Zero and 12/100"},
    {"0000000000000000000000042", "Forty-Two and 00/100"},
    {"0.000000000000000000000009", "Zero and 00/100"},
    {"0.00000000000000000000000000000000000000000001e46", "One Hundred and 00/100"},
    {"000000000000000000000000001000", "One Thousand and 00/100"},
    // Digits after the first 18 significant ones do not count: the value
    // read is 999999999999999.937, nearer 999999999999999.875 than 10^15.
    {"999999999999999.9375000001",
     "Nine Hundred Ninety-Nine Trillion " LXV_NINES_BELOW_A_TRILLION " and 88/100"},
    // ... but before the point they count for the magnitude.
    {"1000000000000000000000e-8", "Ten Trillion and 00/100"},
    {"12\r34", "Twelve and 00/100"},
    {"3.14 and more", "Three and 14/100"},
};

// Amounts out of range, cents that carry, and the working precision.
inline constexpr AmountCase amount_decision_cases[] = {
    {"-1", "Amount Out Of Range"},
    {"-0.01", "Amount Out Of Range"},
    {"2000000000000000", "Amount Out Of Range"},
    {"2e15", "Amount Out Of Range"},
    {"1999999999999999.99", "Amount Out Of Range"},
    {"1999999999999999.75",
     "Nineteen Hundred Ninety-Nine Trillion " LXV_NINES_BELOW_A_TRILLION " and 75/100"},
    {"5.999", "Six and 00/100"},
    {"0.995", "One and 00/100"},
    {"999.996", "One Thousand and 00/100"},
    {"999999.999", "One Million and 00/100"},
    {"19.9951", "Twenty and 00/100"},
    {"0.015", "Zero and 02/100"},
    {"0.994", "Zero and 99/100"},
};

#undef LXV_NINES_BELOW_A_TRILLION

struct LongAmountCase {
  std::string text;
  const char *wording;
};

// Texts of 100,000 digits and more, made when the tests run: the leading
// zeros, the dropped digits and the exponent are counted exactly, however
// many there are, so that they cancel.
inline std::vector<LongAmountCase> long_amount_cases() {
  // before, then n zeros, then after (appended, as GCC 12 warns falsely of
  // overlapping copies when a text is put before a string).
  auto zeros = [](const char *before, std::size_t n, const char *after) {
    return std::string(before).append(n, '0').append(after);
  };
  return {
      {zeros("0.", 100001, "1e100001"), "Zero and 10/100"},
      {zeros("0.", 150000, "5e150000"), "Zero and 50/100"},
      {zeros("1", 200000, "e-200000"), "One and 00/100"},
      {zeros("0.", 100001, "1e100004"), "One Hundred and 00/100"},
      {zeros("4", 150000, "e-149998"), "Four Hundred and 00/100"},
      {zeros("12", 100000, ".").append(100000, '0').append("e-100000"), "Twelve and 00/100"},
      {zeros("0.", 200000, "1"), "Zero and 00/100"},
  };
}

} // namespace lxv::cases

#endif
