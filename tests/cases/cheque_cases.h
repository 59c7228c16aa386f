// Cheque wordings in styles, and the amounts and styles that are refused.
// Plain data, shared by every test program that runs them (the library, the
// tool, the Python module, the SQLite extension, the Windows DLL).
#ifndef LXV_TESTS_CASES_CHEQUE_CASES_H
#define LXV_TESTS_CASES_CHEQUE_CASES_H

#include <cstddef>

#include "lexivor/lexivor.h"

namespace lxv::cases {

// Pairs an amount text and a style text with what the cheque wording must give back: either the
// exact characters, or a status and a position. Amounts stay text because the expected cents
// follow the written digits, which a double can lose: 1.005 is stored slightly below its value,
// yet its row expects 01. A row with two faults also fixes the order of the checks: the style
// first, then the amount's syntax, then its range. Neither array has an end marker, so a loop must
// take its bound from the array itself.
struct ChequeCase {
  const char *amount;
  const char *style;
  const char *wording;
};

// The text is tried with the point as the decimal mark first, so "1,500" is 1500, while "1,5"
// fails as a grouping and is read again as 1.50. Indian grouping names the count of crores by the
// same scheme: 123456789012345 is 12345678 crore and 9012345, and 12345678 becomes One Crore
// Twenty-Three Lakh and so on. A major name without a minor one puts the cents as a fraction, but
// after USD the Cents remain. Byte escapes stand in a literal of their own because a following "5"
// would be taken as another hex digit.
inline constexpr ChequeCase cheque_cases[] = {
    // No style: the wording of GETWORDNUMBER.
    {"1234.56", "", "One Thousand Two Hundred Thirty-Four and 56/100"},
    {"0", "", "Zero and 00/100"},
    {"1000005", "", "One Million Five and 00/100"},
    {"0.5", "", "Zero and 50/100"},
    // Exact cents, half up from the digits written.
    {"1.005", "", "One and 01/100"},
    {"0.145", "", "Zero and 15/100"},
    {"0.125", "", "Zero and 13/100"},
    {"0.1249999999999", "", "Zero and 12/100"},
    {"5.995", "", "Six and 00/100"},
    {"70368744177664.07", "",
     "Seventy Trillion Three Hundred Sixty-Eight Billion Seven Hundred Forty-Four Million One "
     "Hundred Seventy-Seven Thousand Six Hundred Sixty-Four and 07/100"},
    {"1000000000000000", "", "One Quadrillion and 00/100"},
    {"999,999,999,999,999,999.99", "",
     "Nine Hundred Ninety-Nine Quadrillion Nine Hundred Ninety-Nine Trillion Nine Hundred "
     "Ninety-Nine Billion Nine Hundred Ninety-Nine Million Nine Hundred Ninety-Nine Thousand Nine "
     "Hundred Ninety-Nine and 99/100"},
    {"999999999999999999.994", "",
     "Nine Hundred Ninety-Nine Quadrillion Nine Hundred Ninety-Nine Trillion Nine Hundred "
     "Ninety-Nine Billion Nine Hundred Ninety-Nine Million Nine Hundred Ninety-Nine Thousand Nine "
     "Hundred Ninety-Nine and 99/100"},
    {"-0.00", "", "Zero and 00/100"},
    // Currencies.
    {"1234.56", "USD", "One Thousand Two Hundred Thirty-Four Dollars and Fifty-Six Cents"},
    {"1.01", "USD", "One Dollar and One Cent"},
    {"0.56", "USD", "Zero Dollars and Fifty-Six Cents"},
    {"5", "USD", "Five Dollars"},
    {"0", "USD", "Zero Dollars"},
    {"1", "usd", "One Dollar"},
    {"1234.56", "USD fraction", "One Thousand Two Hundred Thirty-Four and 56/100 Dollars"},
    {"1", "USD fraction", "One and 00/100 Dollars"},
    {"5", "USD only upper", "FIVE DOLLARS ONLY"},
    {"21.21", "USD lower", "twenty-one dollars and twenty-one cents"},
    {"1234.56", "EUR", "One Thousand Two Hundred Thirty-Four Euros and Fifty-Six Cents"},
    {"1.234,56", "EUR", "One Thousand Two Hundred Thirty-Four Euros and Fifty-Six Cents"},
    {"1", "EUR", "One Euro"},
    {"1234.56", "GBP", "One Thousand Two Hundred and Thirty-Four Pounds and Fifty-Six Pence"},
    {"1.01", "GBP", "One Pound and One Penny"},
    {"0.02", "GBP", "Zero Pounds and Two Pence"},
    {"1005", "GBP", "One Thousand and Five Pounds"},
    {"1000005", "GBP", "One Million and Five Pounds"},
    {"1100", "GBP", "One Thousand One Hundred Pounds"},
    {"105000", "GBP", "One Hundred and Five Thousand Pounds"},
    {"1000105", "GBP", "One Million One Hundred and Five Pounds"},
    {"5", "GBP", "Five Pounds"},
    {"1234.56", "GBP fraction", "One Thousand Two Hundred and Thirty-Four and 56/100 Pounds"},
    {"12345678.90", "INR only",
     "One Crore Twenty-Three Lakh Forty-Five Thousand Six Hundred Seventy-Eight Rupees and Ninety "
     "Paise Only"},
    {"123456789012345", "INR",
     "One Crore Twenty-Three Lakh Forty-Five Thousand Six Hundred Seventy-Eight Crore Ninety Lakh "
     "Twelve Thousand Three Hundred Forty-Five Rupees"},
    {"1.01", "INR", "One Rupee and One Paisa"},
    {"12,34,567", "INR", "Twelve Lakh Thirty-Four Thousand Five Hundred Sixty-Seven Rupees"},
    {"10000000", "INR", "One Crore Rupees"},
    {"100000000000000", "INR", "One Crore Crore Rupees"},
    {"12345678", "INR western",
     "Twelve Million Three Hundred Forty-Five Thousand Six Hundred Seventy-Eight Rupees"},
    {"12345678", "indian",
     "One Crore Twenty-Three Lakh Forty-Five Thousand Six Hundred Seventy-Eight and 00/100"},
    {"12345678", "USD indian",
     "One Crore Twenty-Three Lakh Forty-Five Thousand Six Hundred Seventy-Eight Dollars"},
    {"100005", "INR and", "One Lakh and Five Rupees"},
    // The British "and" without a currency; a later word wins.
    {"1005", "and", "One Thousand and Five and 00/100"},
    {"5", "USD upper lower", "five dollars"},
    {"5", "GBP USD", "Five Dollars"},
    // Custom names.
    {"2.50", "major=Rand minor=Cent/Cents", "Two Rand and Fifty Cents"},
    {"1.01", "major=Rand minor=Cent/Cents", "One Rand and One Cent"},
    {"2.50", "major=Rand", "Two and 50/100 Rand"},
    {"1.01", "major=\"Hong Kong Dollar/Hong Kong Dollars\" minor=Cent/Cents",
     "One Hong Kong Dollar and One Cent"},
    {"3", "USD major=Buck/Bucks only upper", "THREE BUCKS ONLY"},
    {"3.03", "USD major=Buck/Bucks", "Three Bucks and Three Cents"},
    // The forms the reader takes.
    {" $ 1,234.56 ", "", "One Thousand Two Hundred Thirty-Four and 56/100"},
    {"\t1234.56\t", "", "One Thousand Two Hundred Thirty-Four and 56/100"},
    {"\xA3"
     "5",
     "GBP", "Five Pounds"},
    {"\x80"
     "5",
     "EUR", "Five Euros"},
    {"\xC2\xA3"
     "5",
     "GBP", "Five Pounds"},
    {"\xE2\x82\xAC"
     "5",
     "EUR", "Five Euros"},
    {"1,5", "", "One and 50/100"},
    {"1,500", "", "One Thousand Five Hundred and 00/100"},
    {"1.500", "", "One and 50/100"},
    {"1.234.567", "",
     "One Million Two Hundred Thirty-Four Thousand Five Hundred Sixty-Seven and "
     "00/100"},
    {"1,23,45,678", "",
     "Twelve Million Three Hundred Forty-Five Thousand Six Hundred Seventy-Eight "
     "and 00/100"},
    {"0001", "", "One and 00/100"},
    // A text that does not read with the point as the mark reads with the
    // comma as the mark.
    {"1234,567", "", "One Thousand Two Hundred Thirty-Four and 57/100"},
    {"1,2345", "", "One and 23/100"},
};

// The meaning of the position depends on the status. For LXV_E_SYNTAX it is a byte offset into the
// amount, and it equals the text's length when the text ends too early, as with "5." and 2. For
// LXV_E_STYLE it is the offset in the style where the refused word starts, so "USD  onely" gives
// 5, past both blanks. For LXV_E_RANGE it is 0 in these rows, even where a sign stands further on,
// as in "$-0.01".
struct ChequeRefusal {
  const char *amount;
  const char *style;
  int status;
  std::size_t where;
};

// The upper limit applies after rounding to cents: 999999999999999999.995 carries to 10^18 and is
// refused, while the same number ending in .994 is worded. The sign is judged before rounding, so
// "-0.001" is out of range although its cents would be zero, and only a negative zero such as
// "-0.00" is accepted. In "1 234" the blank itself passes as a trailing one, so the position is
// that of the digit after it. An unclosed quote is reported at the start of its word, not at the
// end of the style.
inline constexpr ChequeRefusal cheque_refusals[] = {
    {"1,234.56x", "", LXV_E_SYNTAX, 8},
    {"1,23,4.56", "", LXV_E_SYNTAX, 6},
    {"12abc", "", LXV_E_SYNTAX, 2},
    {"", "", LXV_E_SYNTAX, 0},
    {"   ", "", LXV_E_SYNTAX, 3},
    {"$", "", LXV_E_SYNTAX, 1},
    {"abc", "", LXV_E_SYNTAX, 0},
    {"1,234,56", "", LXV_E_SYNTAX, 8},
    {",123", "", LXV_E_SYNTAX, 0},
    {"1,,234", "", LXV_E_SYNTAX, 2},
    {"1,234.5.6", "", LXV_E_SYNTAX, 7},
    {"5.", "", LXV_E_SYNTAX, 2},
    {".5", "", LXV_E_SYNTAX, 0},
    {"1 234", "", LXV_E_SYNTAX, 2},
    {"+5", "", LXV_E_SYNTAX, 0},
    {"1e3", "", LXV_E_SYNTAX, 1},
    {"0x10", "", LXV_E_SYNTAX, 1},
    {"5$", "", LXV_E_SYNTAX, 1},
    {"--5", "", LXV_E_SYNTAX, 1},
    {"-5", "", LXV_E_RANGE, 0},
    {"$-0.01", "", LXV_E_RANGE, 0},
    {"-0.001", "", LXV_E_RANGE, 0},
    {"1000000000000000000", "", LXV_E_RANGE, 0},
    {"999999999999999999.995", "", LXV_E_RANGE, 0},
    // A syntax error is found before the range.
    {"-5x", "", LXV_E_SYNTAX, 2},
    {"5", "XYZ", LXV_E_STYLE, 0},
    {"5", "USD  onely", LXV_E_STYLE, 5},
    {"5", "USD major=", LXV_E_STYLE, 4},
    {"5", "minor=Cent/Cents", LXV_E_STYLE, 0},
    {"5", "major=a/b/c", LXV_E_STYLE, 0},
    {"5", "major=\"Hong Kong Dollar", LXV_E_STYLE, 0},
    {"5", "major=ThisNameIsFarTooLongToBeACurrencyName", LXV_E_STYLE, 0},
    {"5", "colour=red", LXV_E_STYLE, 0},
    // The style is read before the amount.
    {"12abc", "XYZ", LXV_E_STYLE, 0},
};

} // namespace lxv::cases

#endif
