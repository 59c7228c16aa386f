// Every function of the library's own that takes a text with an explicit
// length, given short texts that end at the last readable byte of a page:
// nothing past the length (or past the first NUL) is read or written, and
// the answer is the one for the same text in an ordinary buffer.
#include "guarded.h"
#include "lexivor/lexivor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using lxv::guarded::Region;

// The bytes the texts are made of: blanks, signs, digits, points, exponent
// letters, other letters and delimiters.
constexpr std::string_view alphabet = " \t\r\n+-0123456789.eEaINFZq,;/\\:*?";

// Every text of up to two bytes of the alphabet, then random texts of every
// length up to 64, half of them amounts in shape (blanks, a sign, digits, a
// point, digits, an exponent).
std::vector<std::string> short_texts() {
  std::vector<std::string> texts = {""};
  for (char a : alphabet) {
    texts.emplace_back(1, a);
    for (char b : alphabet)
      texts.push_back(std::string{a, b});
  }
  std::mt19937 rng(64);
  auto pick = [&rng](std::string_view from) { return from[rng() % from.size()]; };
  for (std::size_t length = 3; length <= 64; ++length)
    for (int round = 0; round < 200; ++round) {
      std::string text;
      if (round % 2 == 0) {
        while (text.size() < length)
          text += pick(alphabet);
      } else {
        const std::string_view parts[] = {" \t",        "+-", "0123456789", ".",
                                          "0123456789", "eE", "+-",         "0123456789"};
        for (std::size_t part = 0; text.size() < length; part = (part + 1) % std::size(parts))
          for (auto n = rng() % 4; n > 0 && text.size() < length; --n)
            text += pick(parts[part]);
      }
      texts.push_back(text);
    }
  return texts;
}

// A function under test: its answer (and what it left in the text, for the
// ones that work in place) for the text at s of n bytes.
struct Subject {
  const char *name;
  std::function<std::string(char *s, std::size_t n)> answer;
};

std::string number(std::size_t n) { return std::to_string(n) + ":"; }

// The delimiters and the text that lxv_tokens is given beside the text
// under test, each flush against a guard page of its own.
Region &other_region() {
  static Region region(4096);
  return region;
}

std::string tokens_answer(const char *text, std::size_t n, const char *delimiters,
                          std::size_t delimiters_length) {
  lxv_token_span spans[LXV_MAX_TOKENS];
  std::size_t count = lxv_tokens(text, n, delimiters, delimiters_length, spans, LXV_MAX_TOKENS);
  std::string answer = number(count);
  for (std::size_t i = 0; i < count && i < LXV_MAX_TOKENS; ++i)
    answer += number(spans[i].offset) + number(spans[i].length);
  return answer;
}

std::vector<Subject> subjects() {
  auto in_place = [](std::size_t (*f)(char *, std::size_t)) {
    return [f](char *s, std::size_t n) {
      std::size_t result = f(s, n);
      return number(result).append(s, result);
    };
  };
  auto cipher = [](std::size_t (*f)(char *, std::size_t, int32_t)) {
    return [f](char *s, std::size_t n) {
      std::size_t result = f(s, n, 7);
      return number(result).append(s, result);
    };
  };
  return {
      {"lxv_count_words", [](char *s, std::size_t n) { return number(lxv_count_words(s, n)); }},
      {"lxv_count_breaks", [](char *s, std::size_t n) { return number(lxv_count_breaks(s, n)); }},
      {"lxv_split_path",
       [](char *s, std::size_t n) {
         lxv_path_parts parts;
         int16_t bits = lxv_split_path(s, n, &parts);
         return number(static_cast<std::size_t>(bits)) + parts.drive + "|" + parts.dir + "|" +
                parts.file + "|" + parts.ext;
       }},
      {"lxv_tokens (text)",
       [](char *s, std::size_t n) {
         const std::string_view delimiters = " ,;.";
         char *d = other_region().place(delimiters.size());
         std::memcpy(d, delimiters.data(), delimiters.size());
         return tokens_answer(s, n, d, delimiters.size());
       }},
      {"lxv_tokens (delimiters)",
       [](char *s, std::size_t n) {
         const std::string_view text = "12 a,b;c.d e+5 -7\tq:r/s\\t";
         char *t = other_region().place(text.size());
         std::memcpy(t, text.data(), text.size());
         return tokens_answer(t, text.size(), s, n);
       }},
      {"lxv_reverse", in_place(lxv_reverse)},
      {"lxv_to_name", in_place(lxv_to_name)},
      {"lxv_encrypt", cipher(lxv_encrypt)},
      {"lxv_decrypt", cipher(lxv_decrypt)},
      {"lxv_amount_in_words",
       [](char *s, std::size_t n) {
         char out[LXV_GETWORDNUMBER_SIZE];
         std::size_t length = lxv_amount_in_words(s, n, out);
         return number(length) + out;
       }},
  };
}

TEST(PageEnd, NoFunctionReadsPastItsText) {
  Region region(4096);
  const std::vector<std::string> texts = short_texts();
  for (const Subject &subject : subjects()) {
    SCOPED_TRACE(subject.name);
    for (const std::string &text : texts) {
      // The answer for the text in an ordinary buffer, with room after it.
      std::string copy = text;
      copy.append(64, '\0');
      const std::string expected = subject.answer(copy.data(), text.size());

      // Ended by its length alone: its last byte is the page's last.
      char *at = region.place(text.size());
      std::memcpy(at, text.data(), text.size());
      ASSERT_EQ(subject.answer(at, text.size()), expected) << '"' << text << '"';
      ASSERT_TRUE(region.front_intact()) << '"' << text << '"';

      // Ended by its NUL in the page's last byte, with no length to stop at.
      at = region.place_text(text);
      ASSERT_EQ(subject.answer(at, SIZE_MAX), expected) << '"' << text << '"';
      ASSERT_TRUE(region.front_intact()) << '"' << text << '"';
    }
  }
}

} // namespace
