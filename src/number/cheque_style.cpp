// The style words of a cheque wording: a currency, custom names, the form
// of the cents, "Only", the case, the British "and" and the grouping.
#include "number/cheque.h"

#include <cstring>

namespace lxv {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool same_word(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower_ascii(a[i]) != lower_ascii(b[i]))
      return false;
  return true;
}

struct Currency {
  std::string_view code, major_one, major_many, minor_one, minor_many;
  bool british_and, indian;
};

constexpr Currency currencies[] = {
    {"USD", "Dollar", "Dollars", "Cent", "Cents", false, false},
    {"EUR", "Euro", "Euros", "Cent", "Cents", false, false},
    {"GBP", "Pound", "Pounds", "Penny", "Pence", true, false},
    {"INR", "Rupee", "Rupees", "Paisa", "Paise", false, true},
};

enum class Switch : uint8_t { fraction, only, upper, lower, british_and, indian, western };

struct SwitchWord {
  std::string_view word;
  Switch what;
};

constexpr SwitchWord switch_words[] = {
    {"fraction", Switch::fraction}, {"only", Switch::only},       {"upper", Switch::upper},
    {"lower", Switch::lower},       {"and", Switch::british_and}, {"indian", Switch::indian},
    {"western", Switch::western},
};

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
  one = value.substr(0, slash);
  many = slash == std::string_view::npos ? one : value.substr(slash + 1);
  return valid_name(one) && valid_name(many);
}

} // namespace

ChequeRead read_cheque_style(const char *s, std::size_t n, ChequeStyle &style) {
  const std::string_view text(s, strnlen(s, n));
  ChequeRead result;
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
    const std::string_view word = text.substr(start, i - start);
    auto refuse = [&](ChequeRead::Why why) {
      result.status = LXV_E_STYLE;
      result.where = start;
      result.length = word.size();
      result.why = why;
      return result;
    };

    bool known = false;
    for (const Currency &c : currencies)
      if (same_word(word, c.code)) {
        currency = &c;
        known = true;
      }
    for (const SwitchWord &w : switch_words)
      if (same_word(word, w.word)) {
        known = true;
        switch (w.what) {
        case Switch::fraction:
          style.fraction = true;
          break;
        case Switch::only:
          style.only = true;
          break;
        case Switch::upper:
          style.letter_case = ChequeStyle::upper;
          break;
        case Switch::lower:
          style.letter_case = ChequeStyle::lower;
          break;
        case Switch::british_and:
          british_and = true;
          break;
        case Switch::indian:
        case Switch::western:
          grouping_named = true;
          indian = w.what == Switch::indian;
          break;
        }
      }
    if (!known) {
      const std::size_t equals = word.find('=');
      if (equals == std::string_view::npos)
        return refuse(ChequeRead::unknown_word);
      const std::string_view key = word.substr(0, equals);
      std::string_view value = word.substr(equals + 1);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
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
    style.major_one = currency->major_one;
    style.major_many = currency->major_many;
    style.minor_one = currency->minor_one;
    style.minor_many = currency->minor_many;
    british_and = british_and || currency->british_and;
    if (!grouping_named)
      indian = currency->indian;
  }
  if (!major_one.empty()) {
    style.major_one = major_one;
    style.major_many = major_many;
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
  }
  style.british_and = british_and;
  style.indian = indian;
  return result;
}

} // namespace lxv
