// A cheque amount in words: composing the wording in a style, the messages
// of what went wrong, and the export.
#include "number/amount.h"
#include "number/cheque.h"
#include "number/words.h"

#include "lexivor/lexivor.h"

#include <charconv>
#include <cstring>

namespace lxv {

namespace {

using namespace number_words;

// ---- The words of the whole part ------------------------------------------
// Every piece ends with one blank. With the British "and", "and" stands
// between the hundreds and the rest of a group, and before the last tens
// and units of the whole number when anything precedes them. The words of
// the table are copied in pieces of a fixed size, which may write past
// their end (the next piece, or the NUL and what follows it, lies there).

[[gnu::always_inline]] inline char *put_group(char *at, int count, bool british_and,
                                              bool preceded) {
  if (!british_and)
    return put_fixed<longest_piece>(at, words_of(count));
  const int hundreds = count / 100 * 100, rest = count % 100;
  at = put_fixed<longest_piece>(at, words_of(hundreds));
  if (rest != 0 && (hundreds != 0 || preceded))
    at = put(at, "and ");
  return put_fixed<longest_piece>(at, words_of(rest));
}

// A scale word and its blank, in 16 bytes of its own for a fixed copy.
constexpr std::size_t scale_room = 16;
struct Scale {
  char word[scale_room];
  std::size_t size;
  std::string_view view() const { return {word, size}; }
};

constexpr Scale western_scales[5] = {
    {"Quadrillion ", 12}, {"Trillion ", 9}, {"Billion ", 8}, {"Million ", 8}, {"Thousand ", 9}};

[[gnu::always_inline]] inline char *put_western(char *at, uint64_t n, bool british_and) {
  char *start = at;
  if (n < 1000000000000u) {
    // Below 10^12, the usual: the millions and above and the rest below a
    // million, each split into its two groups with 32-bit arithmetic.
    const auto high = static_cast<uint32_t>(n / 1000000u);
    const auto low = static_cast<uint32_t>(n % 1000000u);
    auto put_scaled = [&at, british_and](uint32_t count, const Scale &scale) {
      if (count != 0)
        at = put_fixed<scale_room>(put_group(at, static_cast<int>(count), british_and, false),
                                   scale.view());
    };
    put_scaled(high / 1000u, western_scales[2]);
    put_scaled(high % 1000u, western_scales[3]);
    put_scaled(low / 1000u, western_scales[4]);
    return put_group(at, static_cast<int>(low % 1000u), british_and, at != start);
  }
  int groups[6];
  int top = 0;
  for (; n >= 1000; ++top) {
    groups[top] = static_cast<int>(n % 1000);
    n /= 1000;
  }
  groups[top] = static_cast<int>(n);
  for (int i = top; i >= 1; --i)
    if (groups[i] != 0)
      at = put_fixed<scale_room>(put_group(at, groups[i], british_and, false),
                                 western_scales[5 - i].view());
  return put_group(at, groups[0], british_and, at != start);
}

// Lakh (10^5) and Crore (10^7); the number of crores is itself worded in
// this grouping, so past a crore of crores "Crore" comes twice.
char *put_indian(char *at, uint64_t n, bool british_and, bool last, const char *start) {
  if (const uint64_t crores = n / 10000000u; crores != 0)
    at = put(put_indian(at, crores, british_and, false, start), "Crore ");
  const auto rest = static_cast<int>(n % 10000000u);
  if (const int lakhs = rest / 100000; lakhs != 0)
    at = put(put_fixed<longest_piece>(at, words_of(lakhs)), "Lakh ");
  if (const int thousands = rest / 1000 % 100; thousands != 0)
    at = put(put_fixed<longest_piece>(at, words_of(thousands)), "Thousand ");
  return put_group(at, rest % 1000, british_and, last && at != start);
}

// A bound on the length of the words of a whole part below 10^18: six
// western groups, each with "and " and its scale word; or, in the Indian
// grouping, three groups below a thousand and five counts below a hundred
// (the lakhs and thousands twice and the thousands of the crores of
// crores) with their words.
constexpr std::size_t longest_whole = [] {
  std::size_t western = 6 * (longest_group_words + 4);
  for (const Scale &scale : western_scales)
    western += scale.size;
  const std::size_t indian = 3 * (longest_group_words + 4) + 5 * longest_below_hundred +
                             3 * (sizeof "Thousand " - 1) + 2 * (sizeof "Lakh " - 1) +
                             2 * (sizeof "Crore " - 1);
  return western > indian ? western : indian;
}();

// The rest of a wording after the whole part: the cents in words between
// two names, "and", the blanks, and "Only"; or the fraction, a name and
// "Only", which is shorter.
constexpr std::size_t longest_tail =
    cheque_name_max + 5 + longest_below_hundred + cheque_name_max + 5;
static_assert(longest_whole + longest_tail <= cheque_longest);
// A fixed copy writes at most longest_piece bytes from where the wording is.
static_assert(longest_whole + longest_tail + longest_piece <= LXV_CHEQUE_SIZE);
static_assert(cheque_name_max <= longest_piece && cheque_name_room <= longest_piece);

// A currency name: the library's own in a copy of a fixed size, a custom
// one exactly (its bytes are the caller's).
[[gnu::always_inline]] inline char *put_name(char *at, std::string_view name, bool padded) {
  return padded ? put_fixed<cheque_name_room>(at, name) : put_words(at, name);
}

char *put_fraction(char *at, int cents) {
  at = put(at, "and 00/100");
  at[-6] = static_cast<char>('0' + cents / 10);
  at[-5] = static_cast<char>('0' + cents % 10);
  return at;
}

void set_case(char *text, std::size_t n, ChequeStyle::Case letter_case) {
  if (letter_case == ChequeStyle::upper) {
    for (std::size_t i = 0; i < n; ++i)
      if (text[i] >= 'a' && text[i] <= 'z')
        text[i] = static_cast<char>(text[i] - ('a' - 'A'));
  } else if (letter_case == ChequeStyle::lower) {
    for (std::size_t i = 0; i < n; ++i)
      if (text[i] >= 'A' && text[i] <= 'Z')
        text[i] = static_cast<char>(text[i] + ('a' - 'A'));
  }
}

} // namespace

namespace {

// The composition of write_cheque, inline in the export's usual path. With
// Usual, the style is known to be the code alone of a currency of western
// groups without the British "and" (USD, EUR), and its switches are not
// looked at.
template <bool Usual>
[[gnu::always_inline]] inline std::size_t compose(const ChequeAmount &amount,
                                                  const ChequeStyle &style, char *out) {
  const bool british_and = !Usual && style.british_and;
  const bool padded = Usual || style.padded_names;
  char *at = !Usual && style.indian ? put_indian(out, amount.whole, british_and, true, out)
                                    : put_western(out, amount.whole, british_and);
  if (at == out)
    at = put(at, "Zero ");
  const bool named = Usual || !style.major_one.empty();
  if (!Usual && (!named || style.fraction || style.minor_one.empty())) {
    at = put_fraction(at, amount.cents);
    if (named)
      at = put_name(put(at, " "), style.major_many, padded);
  } else {
    at = put_name(at, amount.whole == 1 ? style.major_one : style.major_many, padded);
    if (amount.cents != 0) {
      at = put_fixed<longest_piece>(put(at, " and "), words_of(amount.cents));
      at = put_name(at, amount.cents == 1 ? style.minor_one : style.minor_many, padded);
    }
  }
  if (!Usual && style.only)
    at = put(at, " Only");
  *at = '\0';
  const auto n = static_cast<std::size_t>(at - out);
  if (!Usual)
    set_case(out, n, style.letter_case);
  return n;
}

} // namespace

std::size_t write_cheque(const ChequeAmount &amount, const ChequeStyle &style, char *out) {
  return compose<false>(amount, style, out);
}

namespace {

// The messages of the failures, each shorter than a wording.
constexpr std::size_t quoted_max = 40;

std::size_t write_message(const ChequeRead &r, const char *style, char *out) {
  char *at = out;
  switch (r.status) {
  case LXV_E_SYNTAX:
    at = put(at, "Unreadable Amount At Offset ");
    at = std::to_chars(at, at + 20, r.where).ptr;
    break;
  case LXV_E_RANGE:
    at = put(at, amount_out_of_range);
    break;
  default: {
    at = put(at, r.why == ChequeRead::unknown_word ? "Unknown Style Word \""
                 : r.why == ChequeRead::bad_name   ? "Bad Currency Name \""
                                                   : "Minor Name Without Major Name \"");
    at = put(at, std::string_view(style + r.where, r.length < quoted_max ? r.length : quoted_max));
    at = put(at, "\"");
    break;
  }
  }
  *at = '\0';
  return static_cast<std::size_t>(at - out);
}
static_assert(sizeof "Minor Name Without Major Name \"" + quoted_max + 1 <= LXV_CHEQUE_SIZE);

} // namespace

} // namespace lxv

namespace lxv {

namespace {

// The answer when the wording does not go straight into a buffer that
// holds any wording: a message, a measure only, or a buffer that may be too
// small, composed in a buffer of its own and copied when it fits; a buffer
// too small is left empty, never holding part of a wording.
[[gnu::noinline]] int32_t answer_aside(const ChequeRead &r, const ChequeAmount &amount,
                                       const ChequeStyle &how, const char *style, char *out,
                                       std::size_t room, std::size_t *where) {
  char own[LXV_CHEQUE_SIZE];
  std::size_t n = 0;
  if (r.status == LXV_OK) {
    n = write_cheque(amount, how, own);
    if (where != nullptr)
      *where = n;
  } else {
    n = write_message(r, style, own);
    if (where != nullptr)
      *where = r.where;
  }
  if (out == nullptr)
    return r.status;
  if (n >= room) {
    if (room != 0)
      out[0] = '\0';
    return r.status != LXV_OK ? r.status : LXV_E_ROOM;
  }
  std::memcpy(out, own, n + 1);
  return r.status;
}

// Every answer but the usual one, read again in full: a style of words, a
// currency of Indian groups or the British "and", an amount in another
// form, a failure, or a buffer that may be too small.
[[gnu::noinline]] int32_t answer_in_full(const char *text, std::size_t length, const char *style,
                                         std::size_t style_length, char *out, std::size_t room,
                                         std::size_t *where) {
  ChequeStyle how;
  ChequeAmount amount;
  if (const ChequeRead r = read_cheque_style(style, style_length, how); r.status != LXV_OK)
    return answer_aside(r, amount, how, style, out, room, where);
  if (const ChequeRead r = read_cheque_amount(text, length, amount); r.status != LXV_OK)
    return answer_aside(r, amount, how, style, out, room, where);
  if (out == nullptr || room < LXV_CHEQUE_SIZE)
    return answer_aside({}, amount, how, style, out, room, where);
  const std::size_t n = write_cheque(amount, how, out);
  if (where != nullptr)
    *where = n;
  return LXV_OK;
}

} // namespace

} // namespace lxv

extern "C" {

// The usual call, a currency code of western groups without the British
// "and", an amount of the usual form and a buffer that holds any wording,
// is read and composed in line, straight into the caller's buffer; any
// other is answered in full.
LXV_API int32_t LXV_CALL lxv_cheque_words(const char *text, size_t length, const char *style,
                                          size_t style_length, char *out, size_t room,
                                          size_t *where) {
  if (text == nullptr)
    text = "", length = 0;
  if (style == nullptr)
    style = "", style_length = 0;
  const lxv::Currency *currency = lxv::currency_of_code(style, style_length);
  lxv::ChequeAmount amount;
  if (out != nullptr && room >= LXV_CHEQUE_SIZE && currency != nullptr && !currency->british_and &&
      !currency->indian &&
      lxv::read_plain(reinterpret_cast<const unsigned char *>(text), length, amount)) {
    lxv::ChequeStyle how;
    lxv::set_currency(how, *currency);
    const std::size_t n = lxv::compose<true>(amount, how, out);
    if (where != nullptr)
      *where = n;
    return LXV_OK;
  }
  return lxv::answer_in_full(text, length, style, style_length, out, room, where);
}

} // extern "C"
