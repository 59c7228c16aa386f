// The style words of a cheque wording: a currency, custom names, the form
// of the cents, "Only", the case, the British "and" and the grouping.
#include "number/cheque.h"

#include <cstring>

namespace lxv {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The bytes of text from begin to end (both within it). Not substr, which
// may throw and so would bring the C++ runtime's exceptions into the core.
std::string_view piece(std::string_view text, std::size_t begin, std::size_t end) {
  return {text.data() + begin, end - begin};
}

// Whether word is the lower-case word w in any case: a byte and its letter
// agree with the bit of case set exactly for that letter's two cases.
bool same_word(std::string_view word, std::string_view w) {
  if (word.size() != w.size())
    return false;
  for (std::size_t i = 0; i < w.size(); ++i)
    if ((word[i] | 0x20) != w[i])
      return false;
  return true;
}

enum class Word : uint8_t {
  unknown,
  usd,
  eur,
  gbp,
  inr,
  fraction,
  only,
  upper,
  lower,
  british_and,
  indian,
  western
};

struct KnownWord {
  std::string_view word; // in lower case
  Word what;
};

constexpr KnownWord known_words[] = {
    {"usd", Word::usd},         {"eur", Word::eur},           {"gbp", Word::gbp},
    {"inr", Word::inr},         {"and", Word::british_and},   {"only", Word::only},
    {"upper", Word::upper},     {"lower", Word::lower},       {"indian", Word::indian},
    {"western", Word::western}, {"fraction", Word::fraction},
};

struct FoldedWords {
  uint64_t folded[sizeof known_words / sizeof *known_words];
};

constexpr FoldedWords folded_words = [] {
  FoldedWords f{};
  for (std::size_t k = 0; k < sizeof known_words / sizeof *known_words; ++k)
    f.folded[k] = folded_word(known_words[k].word);
  return f;
}();

Word word_of(std::string_view word) {
  if (word.size() < 3 || word.size() > 8)
    return Word::unknown;
  const uint64_t f = folded_word(word);
  for (std::size_t k = 0; k < sizeof known_words / sizeof *known_words; ++k)
    if (folded_words.folded[k] == f)
      return known_words[k].what;
  return Word::unknown;
}

// A custom name's value, "Singular/Plural" or "Name" (the same for both),
// optionally in double quotes so that it may hold blanks. A name is 1 to
// cheque_name_max bytes, none of them a control character, "/" or '"'.
bool valid_name(std::string_view name) {
  if (name.empty() || name.size() > cheque_name_max)
    return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '"' || c == 0x7F)
      return false;
  return true;
}

bool split_names(std::string_view value, std::string_view &one, std::string_view &many) {
  const std::size_t slash = value.find('/');
  one = piece(value, 0, slash == std::string_view::npos ? value.size() : slash);
  many = slash == std::string_view::npos ? one : piece(value, slash + 1, value.size());
  return valid_name(one) && valid_name(many);
}

} // namespace

ChequeRead read_style_words(const char *s, std::size_t n, ChequeStyle &style) {
  ChequeRead result;
  // Style texts are a few bytes: found here without a call.
  std::size_t length = 0;
  while (length < n && s[length] != '\0')
    ++length;
  const std::string_view text(s, length);
  const Currency *currency = nullptr;
  std::string_view major_one, major_many, minor_one, minor_many;
  bool british_and = false, grouping_named = false, indian = false;
  std::size_t minor_at = 0, minor_length = 0;

  std::size_t i = 0;
  while (true) {
    while (i < text.size() && is_blank(text[i]))
      ++i;
    if (i == text.size())
      break;
    const std::size_t start = i;
    // A word runs to the next blank, except inside double quotes.
    bool quoted = false;
    while (i < text.size() && (quoted || !is_blank(text[i]))) {
      quoted = text[i] == '"' ? !quoted : quoted;
      ++i;
    }
    const std::string_view word = piece(text, start, i);
    auto refuse = [&](ChequeRead::Why why) {
      result.status = LXV_E_STYLE;
      result.where = start;
      result.length = word.size();
      result.why = why;
      return result;
    };

    const Word what = word_of(word);
    switch (what) {
    case Word::usd:
      currency = &currencies::dollars;
      break;
    case Word::eur:
      currency = &currencies::euros;
      break;
    case Word::gbp:
      currency = &currencies::pounds;
      break;
    case Word::inr:
      currency = &currencies::rupees;
      break;
    case Word::fraction:
      style.fraction = true;
      break;
    case Word::only:
      style.only = true;
      break;
    case Word::upper:
      style.letter_case = ChequeStyle::upper;
      break;
    case Word::lower:
      style.letter_case = ChequeStyle::lower;
      break;
    case Word::british_and:
      british_and = true;
      break;
    case Word::indian:
    case Word::western:
      grouping_named = true;
      indian = what == Word::indian;
      break;
    case Word::unknown:
      break;
    }
    if (what == Word::unknown) {
      const std::size_t equals = word.find('=');
      if (equals == std::string_view::npos)
        return refuse(ChequeRead::unknown_word);
      const std::string_view key = piece(word, 0, equals);
      std::string_view value = piece(word, equals + 1, word.size());
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = piece(value, 1, value.size() - 1);
      if (same_word(key, "major")) {
        if (!split_names(value, major_one, major_many))
          return refuse(ChequeRead::bad_name);
      } else if (same_word(key, "minor")) {
        if (!split_names(value, minor_one, minor_many))
          return refuse(ChequeRead::bad_name);
        minor_at = start;
        minor_length = word.size();
      } else {
        return refuse(ChequeRead::unknown_word);
      }
    }
  }

  if (currency != nullptr) {
    set_currency(style, *currency);
    british_and = british_and || currency->british_and;
    if (!grouping_named)
      indian = currency->indian;
  }
  if (!major_one.empty()) {
    style.major_one = major_one;
    style.major_many = major_many;
    style.padded_names = false;
  }
  if (!minor_one.empty()) {
    // Names for the cents need a name for the units.
    if (style.major_one.empty()) {
      result.status = LXV_E_STYLE;
      result.where = minor_at;
      result.length = minor_length;
      result.why = ChequeRead::minor_alone;
      return result;
    }
    style.minor_one = minor_one;
    style.minor_many = minor_many;
    style.padded_names = false;
  }
  style.british_and = british_and;
  style.indian = indian;
  return result;
}

ChequeRead read_cheque_style(const char *s, std::size_t n, ChequeStyle &style) {
  if (read_currency_code(s, n, style))
    return {};
  return read_style_words(s, n, style);
}

} // namespace lxv
