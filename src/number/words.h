// The words of the counts from 0 to 999, as the amount wordings write
// them, composed once when the library is built, and the copies that put
// them and other short pieces into a wording.
#ifndef LXV_NUMBER_WORDS_H
#define LXV_NUMBER_WORDS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lxv::number_words {

inline constexpr const char *units[20] = {
    "Zero",     "One",     "Two",     "Three",     "Four",     "Five",    "Six",
    "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",  "Thirteen",
    "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};

// Indexed by the tens digit minus 2.
inline constexpr const char *tens[8] = {"Twenty", "Thirty",  "Forty",  "Fifty",
                                        "Sixty",  "Seventy", "Eighty", "Ninety"};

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
  // The words, and after them longest_piece bytes of padding, so that a
  // copy of a fixed longest_piece bytes may start at any count's words.
  char text[group_table_size + 32];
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

inline constexpr GroupTable group_table = make_group_table();
static_assert(group_table_size < 65536);

constexpr std::string_view words_of(int count) {
  return {group_table.text + (group_table.place[count] & 0xFFFF), group_table.place[count] >> 16};
}

// The longest words of a count, "Seven Hundred Seventy-Seven ", and of a
// count below a hundred, "Seventy-Seven ".
inline constexpr std::size_t longest_group_words = 28;
inline constexpr std::size_t longest_below_hundred = 14;
static_assert([] {
  for (int count = 0; count < 1000; ++count)
    if (words_of(count).size() > (count < 100 ? longest_below_hundred : longest_group_words))
      return false;
  return true;
}());

// ---- Copying pieces ---------------------------------------------------------
// Every piece is copied with its exact length, so the wording and its NUL
// are all that is written.

[[gnu::always_inline]] inline char *put(char *at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// A piece of words of at most 32 bytes (the group words are) is copied as
// two copies of one fixed size, the first at its start and the second
// ending at its end: they overlap unless n is twice the size, and together
// write exactly its n bytes. Fixed-size copies are a few moves each, where a
// copy of a length known only when running is a call.
inline constexpr std::size_t longest_piece = 32;
static_assert(longest_group_words <= longest_piece);
static_assert(sizeof GroupTable::text >= group_table_size + longest_piece);

// Copies the N bytes at words.data() to at, which has room for them, and
// returns the end of words there: for a piece of at most N bytes whose
// source has N bytes (the group table has padding for it), with no branch
// on its length. The bytes past the piece are left for the next piece, or
// past the end of a text.
template <std::size_t N>
[[gnu::always_inline]] inline char *put_fixed(char *at, std::string_view words) {
  std::memcpy(at, words.data(), N);
  return at + words.size();
}

// Copies words (at most longest_piece bytes) to at; returns the end.
[[gnu::always_inline]] inline char *put_words(char *at, std::string_view words) {
  const char *text = words.data();
  const std::size_t n = words.size();
  if (n >= 16) {
    std::memcpy(at, text, 16);
    std::memcpy(at + n - 16, text + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(at, text, 8);
    std::memcpy(at + n - 8, text + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(at, text, 4);
    std::memcpy(at + n - 4, text + n - 4, 4);
  } else {
    for (std::size_t i = 0; i < n; ++i)
      at[i] = text[i];
  }
  return at + n;
}

} // namespace lxv::number_words

#endif
