/*
 * Checks token splitting, reversal, name case and the shift cipher through the exports of the
 * shared library and through the lexivor:: functions, which must agree. Case tables supply
 * expected answers, and random texts from fixed seeds are held against rules written out in the
 * tests. Exports that change a text in place run on marked copies, so that a write past the text
 * shows. The last test works out its answers on one thread, then has eight threads ask for them at
 * once.
 */
#include "cases/text_cases.h"
#include "lexivor/lexivor.hpp"
#include "shared_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <latch>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using lxv::cases::LimitCase;

// The text of a limit case, built from its length and fill byte, so that the tables need not hold
// long literals.
std::string repeated(const LimitCase &c) {
  return std::string(static_cast<size_t>(c.length), c.fill);
}

// A copy of text in a buffer with room after its NUL, filled with a marker
// byte so that writes past the result show.
struct Buffer {
  // For "abc" the buffer has 3 + 1 + 16 = 20 bytes: the text and its NUL at 0 to 3, the marker
  // from 4 on. size keeps the original length, since the export may leave a shorter text.
  explicit Buffer(const std::string &text, size_t room = 16)
      : bytes(text.size() + 1 + room, '\x55') {
    std::memcpy(bytes.data(), text.c_str(), text.size() + 1);
    size = text.size();
  }
  char *data() { return bytes.data(); }
  // Ends at the first NUL, so a result that was cut short is read as a caller in C would read it.
  std::string text() const { return std::string(bytes.data()); }
  // The bytes after the original text's NUL are as they were.
  bool tail_untouched() const {
    // Counts from the original length and not from the result's: bytes between a shortened result
    // and the old NUL are not checked here.
    return std::all_of(bytes.begin() + static_cast<long>(size) + 1, bytes.end(),
                       [](char c) { return c == '\x55'; });
  }
  std::vector<char> bytes;
  size_t size;
};

// Runs an in-place export on a copy of text and answers the text it leaves.
template <typename F> std::string in_place(F f, const std::string &text) {
  // f gets a writable pointer to the copy, so text itself stays available to the caller for
  // comparison.
  Buffer b(text);
  f(b.data());
  EXPECT_TRUE(b.tail_untouched());
  return b.text();
}

std::string fetch_token(const std::string &text, const std::string &delimiters, int16_t n) {
  std::string s = text, d = delimiters;
  // The marker is not a NUL, so an answer that GETTOKEN never wrote cannot pass for the empty
  // token.
  std::vector<char> out(2048, '\x55');
  LXV_EXPORT(GETTOKEN)(s.c_str(), d.c_str(), n, out.data());
  // The caller's texts are never changed.
  EXPECT_EQ(s, text);
  EXPECT_EQ(d, delimiters);
  return std::string(out.data());
}

// The copies are compared after the call because a splitter that writes NULs into its text, as
// strtok does, would still count correctly.
int16_t count_tokens(const std::string &text, const std::string &delimiters) {
  std::string s = text, d = delimiters;
  int16_t n = LXV_EXPORT(GETTOKENCOUNT)(s.c_str(), d.c_str());
  EXPECT_EQ(s, text);
  EXPECT_EQ(d, delimiters);
  return n;
}

// ---- Tokens ----------------------------------------------------------------

TEST(Tokens, CountCaseTable) {
  for (const auto &c : lxv::cases::token_count_cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)) + " at " +
                 ::testing::PrintToString(std::string(c.delimiters)));
    // The count is asked for in three ways, the last being the number of tokens that tokens()
    // really returns.
    EXPECT_EQ(count_tokens(c.text, c.delimiters), c.count);
    EXPECT_EQ(lexivor::token_count(c.text, c.delimiters), static_cast<size_t>(c.count));
    EXPECT_EQ(lexivor::tokens(c.text, c.delimiters).size(), static_cast<size_t>(c.count));
  }
}

TEST(Tokens, TokenCaseTable) {
  for (const auto &c : lxv::cases::token_cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)) + " at " +
                 ::testing::PrintToString(std::string(c.delimiters)) + " number " +
                 std::to_string(c.number));
    EXPECT_EQ(fetch_token(c.text, c.delimiters, static_cast<int16_t>(c.number)), c.token);
    // The wrapper takes the number as the table has it, while the export needs it narrowed to 16
    // bits.
    EXPECT_EQ(lexivor::token(c.text, c.delimiters, c.number), c.token);
  }
}

TEST(Tokens, LengthLimit) {
  for (const auto &c : lxv::cases::token_limit_cases) {
    SCOPED_TRACE(c.length);
    std::string text = repeated(c);
    std::string expected = c.refused ? "" : text;
    EXPECT_EQ(count_tokens(text, ","), c.refused ? 0 : 1);
    // The text is one single token, so the numbers below and above the range, -1 and 2, must
    // answer the same text as 1. A refused text answers the empty string for all three.
    for (int16_t n : {-1, 1, 2})
      EXPECT_EQ(fetch_token(text, ",", n), expected);
    EXPECT_EQ(lexivor::token_count(text, ","), c.refused ? 0u : 1u);
    EXPECT_EQ(lexivor::token(text, ",", 1), expected);
  }
}

// The most tokens a text can have: 512 one-letter tokens in 1023 bytes.
TEST(Tokens, MostTokens) {
  std::string text;
  // One "a" and 511 times ",b" make 1 + 1022 = 1023 bytes. The last "b" then becomes "z", so that
  // the first, a middle and the last token can be told apart.
  for (int i = 0; i < 512; ++i)
    text += i == 0 ? "a" : ",b";
  text.pop_back();
  text += 'z';
  ASSERT_EQ(text.size(), 1023u);
  EXPECT_EQ(count_tokens(text, ","), 512);
  EXPECT_EQ(fetch_token(text, ",", 512), "z");
  EXPECT_EQ(fetch_token(text, ",", 300), "b");
  auto all = lexivor::tokens(text, ",");
  ASSERT_EQ(all.size(), 512u);
  EXPECT_EQ(all.front(), "a");
  EXPECT_EQ(all.back(), "z");
}

// tokens() is GETTOKEN 1..GETTOKENCOUNT, in one pass.
TEST(Tokens, AllTokensMatchTheExportsOnRandomText) {
  std::mt19937 rng(4242);
  // An array of characters and not a string literal, so sizeof counts the 11 bytes without a NUL.
  // Many of them are delimiters in some set, which gives texts with leading, trailing and repeated
  // delimiters; the bytes from 0x80 up are negative where char is signed.
  const char alphabet[] = {',', ';', ' ', '\t', '\r', '\n', 'a', 'B', '\x80', '\xFF', '\x01'};
  const std::string delimiter_sets[] = {",", ", ;", "\r\n", "\xFF", "a", ",\x80"};
  for (int round = 0; round < 500; ++round) {
    std::string text(rng() % 80, ' ');
    for (auto &ch : text)
      ch = alphabet[rng() % sizeof alphabet];
    const std::string &d = delimiter_sets[rng() % std::size(delimiter_sets)];
    auto all = lexivor::tokens(text, d);
    // The sizes must agree before the loop, which numbers the export's tokens from 1 while all
    // starts at 0.
    ASSERT_EQ(static_cast<size_t>(count_tokens(text, d)), all.size());
    for (size_t k = 0; k < all.size(); ++k) {
      ASSERT_EQ(fetch_token(text, d, static_cast<int16_t>(k + 1)), all[k]);
      // Neighbouring delimiters make no empty token between them, and no delimiter is left inside
      // a token.
      ASSERT_FALSE(all[k].empty());
      ASSERT_EQ(all[k].find_first_of(d), std::string::npos);
    }
  }
}

TEST(Tokens, ExplicitLengthsAndCapacity) {
  lxv_token_span spans[2] = {};
  const char text[] = "one two three";
  // Answers how many tokens there are, 3, although the array has room for 2; the first two are
  // filled in. A caller can tell from the larger answer that its array was too small.
  EXPECT_EQ(lxv_tokens(text, std::strlen(text), " ", 1, spans, 2), 3u);
  EXPECT_EQ(spans[0].offset, 0u);
  EXPECT_EQ(spans[0].length, 3u);
  EXPECT_EQ(spans[1].offset, 4u);
  EXPECT_EQ(spans[1].length, 3u);
  // The first 7 bytes are "one two". With no array and a capacity of 0 the call just counts.
  EXPECT_EQ(lxv_tokens(text, 7, " ", 1, nullptr, 0), 2u);
  // The delimiter text ends at its length; the text at a NUL within it.
  EXPECT_EQ(lxv_tokens(text, std::strlen(text), " t", 1, nullptr, 0), 3u);
  EXPECT_EQ(lexivor::tokens(std::string_view("a,b\0c,d", 7), ","),
            (std::vector<std::string>{"a", "b"}));
  // Only the text up to its NUL counts towards the limit.
  std::string long_tail = "a,b" + std::string(1, '\0') + std::string(2000, 'x');
  // The view holds 2004 bytes, but the text ends after "a,b", so it is split and not refused.
  EXPECT_EQ(lexivor::token_count(long_tail, ","), 2u);
}

TEST(Tokens, NullTextsHaveNoTokens) {
  // Starts out filled, so that the empty answer to a null text must have been written.
  char out[4] = "zz";
  EXPECT_EQ(GETTOKENCOUNT(nullptr, ","), 0);
  EXPECT_EQ(GETTOKENCOUNT("a,b", nullptr), 0);
  GETTOKEN(nullptr, ",", 1, out);
  EXPECT_STREQ(out, "");
  GETTOKEN("a,b", ",", 1, nullptr); // nowhere to write: nothing happens
  EXPECT_EQ(lxv_tokens(nullptr, 5, ",", 1, nullptr, 0), 0u);
  // Default string views hold a null pointer and a length of 0.
  EXPECT_EQ(lexivor::token_count({}, {}), 0u);
}

// ---- Reversal ----------------------------------------------------------------

TEST(Reverse, CaseTable) {
  for (const auto &c : lxv::cases::reverse_cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(in_place(LXV_EXPORT(REVERSESTRING), c.text), c.result);
    // The wrapper returns a new string, where the export above reverses its buffer in place.
    EXPECT_EQ(lexivor::reversed(c.text), c.result);
  }
}

TEST(Reverse, AnyLength) {
  // Far longer than the texts that splitting, name case and the cipher accept: reversal has no
  // such limit. The length is odd, so one byte in the middle has no partner to change places with.
  std::string text;
  for (int i = 0; i < 100001; ++i)
    text += static_cast<char>('a' + i % 26);
  std::string expected(text.rbegin(), text.rend());
  EXPECT_EQ(in_place(LXV_EXPORT(REVERSESTRING), text), expected);
  EXPECT_EQ(lexivor::reversed(text), expected);
}

TEST(Reverse, ExplicitLength) {
  char text[] = "abcdef";
  // The length ends the text before its NUL: "abc" turns into "cba" and "def" stays.
  EXPECT_EQ(lxv_reverse(text, 3), 3u);
  EXPECT_STREQ(text, "cbadef");
  // A NUL inside the view ends the text as well, so the bytes after it are missing from the result
  // and not moved to its front.
  EXPECT_EQ(lexivor::reversed(std::string_view("ab\0cd", 5)), "ba");
  REVERSESTRING(nullptr);
  EXPECT_EQ(lxv_reverse(nullptr, 3), 0u);
}

// ---- Name case ---------------------------------------------------------------

TEST(Name, CaseTable) {
  for (const auto &c : lxv::cases::name_cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    // in_place also checks the bytes after the old NUL, so name case may not lengthen a text.
    EXPECT_EQ(in_place(LXV_EXPORT(TONAME), c.text), c.result);
    EXPECT_EQ(lexivor::to_name(c.text), c.result);
  }
}

TEST(Name, LengthLimit) {
  for (const auto &c : lxv::cases::in_place_limit_cases) {
    SCOPED_TRACE(c.length);
    // A refused text is replaced by the message itself, in the caller's buffer. An accepted one is
    // a single word of x, of which the first letter alone changes.
    std::string text = repeated(c), expected = "String Too Long";
    if (!c.refused)
      expected = std::string(1, 'X') + text.substr(1);
    EXPECT_EQ(in_place(LXV_EXPORT(TONAME), text), expected);
    EXPECT_EQ(lexivor::to_name(text), expected);
  }
}

// Only the bytes 0x61..0x7A ever change, and only at a word start.
TEST(Name, OnlyLowercaseLettersAtWordStartsChange) {
  for (int c = 1; c < 256; ++c) {
    // The byte stands once at the start of the text and once after a blank, the two places where a
    // word begins: "q q" becomes "Q Q", as 0x71 - 0x20 is 0x51.
    std::string text =
        std::string(1, static_cast<char>(c)) + " " + std::string(1, static_cast<char>(c));
    std::string result = in_place(LXV_EXPORT(TONAME), text);
    bool lower = c >= 0x61 && c <= 0x7A;
    char expected = static_cast<char>(lower ? c - 0x20 : c);
    EXPECT_EQ(result[0], expected) << c;
    if (c != '\r') {
      EXPECT_EQ(result[2], expected) << c;
    } else {
      EXPECT_EQ(result, text);
    }
  }
}

TEST(Name, ExplicitLength) {
  char text[] = "ab cd";
  // The text is "ab" alone, so the "c" keeps its case although a word starts there.
  EXPECT_EQ(lxv_to_name(text, 2), 2u);
  EXPECT_STREQ(text, "Ab cd");
  std::string long_text(300, 'x');
  // 241 bytes are one too many: the answer is 15, the length of the message, and a NUL is written
  // after it, as the next line reads the buffer up to one.
  EXPECT_EQ(lxv_to_name(long_text.data(), 241), 15u);
  EXPECT_EQ(std::string(long_text.c_str()), "String Too Long");
  TONAME(nullptr);
}

// ---- Shift cipher --------------------------------------------------------------

std::string encrypt_export(const std::string &text, int16_t key) {
  // The export is looked up on the first call and kept, since the loops below call this many
  // thousand times. Being static, the pointer needs no capture in the lambda.
  static auto *encrypt = LXV_EXPORT(ENCRYPT);
  return in_place([key](char *s) { encrypt(s, key); }, text);
}

// Takes any text, not just one that encrypt_export made; the case table and the tests of single
// bytes decrypt plain texts.
std::string decrypt_export(const std::string &text, int16_t key) {
  static auto *decrypt = LXV_EXPORT(DECRYPT);
  return in_place([key](char *s) { decrypt(s, key); }, text);
}

TEST(Cipher, CaseTable) {
  for (const auto &c : lxv::cases::cipher_cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)) + " key " + std::to_string(c.key));
    auto key = static_cast<int16_t>(c.key);
    EXPECT_EQ(encrypt_export(c.text, key), c.encrypted);
    // c.decrypted is what DECRYPT makes of the original text, not of c.encrypted; the round trip
    // has tests of its own below.
    EXPECT_EQ(decrypt_export(c.text, key), c.decrypted);
    EXPECT_EQ(lexivor::encrypt(c.text, c.key), c.encrypted);
    EXPECT_EQ(lexivor::decrypt(c.text, c.key), c.decrypted);
  }
}

TEST(Cipher, LengthLimit) {
  for (const auto &c : lxv::cases::in_place_limit_cases) {
    SCOPED_TRACE(c.length);
    std::string text = repeated(c);
    // With key 1 a text of x turns into y going up and w going down. All its bytes are alike, so
    // the order of the result plays no part here.
    std::string up = c.refused ? "String Too Long" : std::string(text.size(), 'y');
    std::string down = c.refused ? "String Too Long" : std::string(text.size(), 'w');
    EXPECT_EQ(encrypt_export(text, 1), up);
    EXPECT_EQ(decrypt_export(text, 1), down);
    EXPECT_EQ(lexivor::encrypt(text, 1), up);
    EXPECT_EQ(lexivor::decrypt(text, 1), down);
  }
}

// Every byte alone, under every key: shifted ranges move by the key modulo
// 256, everything else stays.
TEST(Cipher, EveryByteUnderEveryKey) {
  for (int key = 1; key <= 64; ++key) {
    for (int c = 1; c < 256; ++c) {
      std::string text(1, static_cast<char>(c));
      // Bytes below 0x20 and those from 0x7A ("z") to 0x7F stay as they are under any key.
      bool shifted = (c >= 0x20 && c <= 0x79) || c >= 0x80;
      // The cast wraps the sum: 0xFF with key 1 gives 0x100, which is kept as 0. Going down, 0x20
      // with key 32 gives 0 too.
      auto up = static_cast<unsigned char>(shifted ? c + key : c);
      auto down = static_cast<unsigned char>(shifted ? c - key : c);
      std::string e = encrypt_export(text, static_cast<int16_t>(key));
      std::string d = decrypt_export(text, static_cast<int16_t>(key));
      // A byte shifted to 0 is the NUL that ends the text, so the result is empty.
      ASSERT_EQ(e, up == 0 ? std::string() : std::string(1, static_cast<char>(up)))
          << c << " " << key;
      ASSERT_EQ(d, down == 0 ? std::string() : std::string(1, static_cast<char>(down)))
          << c << " " << key;
    }
  }
}

TEST(Cipher, ExplicitLength) {
  // The literal is in two parts because a hex escape takes in all hex digits that follow, and "c"
  // and "d" are such digits.
  char text[] = "ab\xFF"
                "cdXYZ";
  // Only the first five bytes are the text; the result is cut at the NUL
  // the shift makes, and what lies past the length stays.
  EXPECT_EQ(lxv_encrypt(text, 5, 1), 2u);
  // Key 1 turns a, b, 0xFF, c, d into b, c, 0, d, e, and the result is in reverse order: "ed",
  // then the NUL. Nothing is written after that NUL, so the fourth and fifth byte are still the
  // original "cd".
  EXPECT_EQ(std::string(text, 8), std::string("ed\0cdXYZ", 8));
  char same[] = "abc!";
  EXPECT_EQ(lxv_decrypt(same, 3, 1), 3u);
  // The first three bytes go down by one to "`ab" and are reversed; the "!" past the length is
  // untouched.
  EXPECT_STREQ(same, "ba`!");
  ENCRYPT(nullptr, 1);
  DECRYPT(nullptr, 1);
  EXPECT_EQ(lxv_encrypt(nullptr, 4, 1), 0u);
}

// ---- The round trip ----------------------------------------------------------

bool is_shifted(unsigned char c) { return (c >= 0x20 && c <= 0x79) || c >= 0x80; }
// Set (a): bytes that ENCRYPT raises into 0x7A to 0x7F, where DECRYPT does not shift, so they stay
// raised. With key 3 these are 0x77 to 0x79, "w" to "y", which become "z" to "|".
bool in_set_a(unsigned char c, int k) {
  return c >= std::max(0x20, 0x7A - k) && c <= std::min(0x79, 0x7F - k);
}
// Set (b): bytes whose sum wraps to 0x00 to 0x1F, which DECRYPT does not lower either. Key 1 has
// just 0xFF, which becomes the NUL; key 64 has 0xC0 to 0xDF, while 0xE0 wraps to 0x20 and comes
// back.
bool in_set_b(unsigned char c, int k) { return c >= 0x100 - k && c <= std::min(0xFF, 0x11F - k); }

// What DECRYPT gives back after ENCRYPT, worked out byte by byte in the
// text's own order: ENCRYPT raises the shifted bytes after the last carriage
// return and keeps only what follows the last byte it turns into a NUL;
// DECRYPT lowers the shifted bytes of that, in the text's order, before the
// first carriage return it meets (made ones included), and ends where it
// makes a NUL.
std::string round_trip_model(const std::string &t, int k) {
  std::vector<unsigned char> c(t.begin(), t.end());
  // The cipher text is in reverse order, so what ENCRYPT reaches before it meets a carriage return
  // is the end of the original text.
  size_t last_cr = t.rfind('\r');
  size_t walk_from = last_cr == std::string::npos ? 0 : last_cr + 1;
  size_t keep_from = 0;
  for (size_t i = walk_from; i < c.size(); ++i) {
    if (is_shifted(c[i]))
      c[i] = static_cast<unsigned char>(c[i] + k);
    // A NUL ends the reversed text, which loses what stood before that byte in the original: "ab",
    // 0xFF, "cd" with key 1 keeps "cd" alone. The last NUL made decides, so later ones overwrite
    // keep_from.
    if (c[i] == 0)
      keep_from = i + 1;
  }
  std::string out;
  bool walking = true;
  for (size_t i = keep_from; i < c.size(); ++i) {
    unsigned char b = c[i];
    // The carriage return stops the lowering but not the copying. It can be a made one: 0xCD with
    // key 64 wraps to 0x0D.
    if (b == 0x0D)
      walking = false;
    if (walking && is_shifted(b))
      b = static_cast<unsigned char>(b - k);
    // Happens where ENCRYPT left a byte unraised: in a blank followed by a carriage return, with
    // key 32, the blank is lowered from 0x20 to 0 and nothing comes back.
    if (b == 0)
      break;
    out += static_cast<char>(b);
  }
  return out;
}

TEST(Cipher, RoundTripOverGeneratedTexts) {
  std::mt19937 rng(20240501);
  long exact = 0, raised_a = 0, other = 0;
  for (int key = 1; key <= 64; ++key) {
    // Sorts the bytes 1 to 255 for this key into three groups and leaves out the carriage return.
    // Both sets have members from key 1 on (0x79 and 0xFF), so the remainders taken below never
    // divide by zero.
    std::vector<unsigned char> clean, set_a, set_b;
    for (int c = 1; c < 256; ++c) {
      auto b = static_cast<unsigned char>(c);
      if (in_set_a(b, key))
        set_a.push_back(b);
      else if (in_set_b(b, key))
        set_b.push_back(b);
      else if (b != 0x0D)
        clean.push_back(b);
    }
    for (int round = 0; round < 1600; ++round) {
      // Texts of clean bytes, sprinkled (by kind of text) with bytes of set
      // (a), set (b), carriage returns, or anything at all.
      int kind = round % 5;
      // 0 to 240 bytes, as longer texts would be replaced by the message.
      std::string t(rng() % 241, ' ');
      for (auto &ch : t) {
        // In kinds 1 to 3 about 3 bytes in 100 are special; kind 0 stays clean and kind 4 takes
        // any byte but the NUL.
        unsigned r = rng() % 100;
        unsigned char b = clean[rng() % clean.size()];
        if (kind == 1 && r < 3)
          b = set_a[rng() % set_a.size()];
        else if (kind == 2 && r < 3)
          b = set_b[rng() % set_b.size()];
        else if (kind == 3 && r < 3)
          b = 0x0D;
        else if (kind == 4)
          b = static_cast<unsigned char>(1 + rng() % 255);
        ch = static_cast<char>(b);
      }
      auto k16 = static_cast<int16_t>(key);
      std::string cipher = encrypt_export(t, k16);
      ASSERT_LE(cipher.size(), t.size());
      std::string back = decrypt_export(cipher, k16);
      // The wrappers must make the same round trip, whether or not it gives the text back.
      ASSERT_EQ(lexivor::decrypt(lexivor::encrypt(t, key), key), back);

      // The text itself is looked at, not its kind: a short text of kind 1 to 3 may have received
      // no special byte, and one of kind 4 may hold several sorts.
      bool has_cr = t.find('\r') != std::string::npos;
      bool has_a = std::any_of(t.begin(), t.end(), [&](char ch) {
        return in_set_a(static_cast<unsigned char>(ch), key);
      });
      bool has_b = std::any_of(t.begin(), t.end(), [&](char ch) {
        return in_set_b(static_cast<unsigned char>(ch), key);
      });
      auto which = [&] { return ::testing::PrintToString(t) + " key " + std::to_string(key); };
      // Clean bytes alone survive unharmed: they are either never shifted or land where DECRYPT
      // shifts them back.
      if (!has_cr && !has_a && !has_b) {
        ASSERT_EQ(back, t) << which();
        ++exact;
      } else if (!has_cr && !has_b) {
        // Every byte of set (a) comes back raised by the key.
        std::string raised = t;
        for (auto &ch : raised)
          if (in_set_a(static_cast<unsigned char>(ch), key))
            ch = static_cast<char>(ch + key);
        ASSERT_EQ(back, raised) << which();
        ASSERT_NE(back, t) << which();
        ++raised_a;
      } else {
        // Here the text has a carriage return or a byte of set (b), which can cut it or end the
        // lowering early, so the whole model is needed.
        ASSERT_EQ(back, round_trip_model(t, key)) << which();
        if (!has_cr) {
          // Without a carriage return there is a byte of set (b), which comes back as a control
          // byte or cuts the text. With one, the text may return unchanged, as "\rz" does below.
          ASSERT_NE(back, t) << which();
        }
        ++other;
      }
    }
  }
  // 64 keys with 1600 texts each make 102400.
  EXPECT_GE(exact + raised_a + other, 100000);
  // The generator reaches every kind of text.
  EXPECT_GT(exact, 10000);
  EXPECT_GT(raised_a, 10000);
  EXPECT_GT(other, 10000);
}

// A text with carriage returns: the part before the first is lowered, the
// part after the last stays raised, and the middle comes back unchanged.
TEST(Cipher, RoundTripWithCarriageReturns) {
  // With key 3 "abc" goes from 0x61 to 0x63 down to 0x5E to 0x60, and "xy" goes up to "{|". The
  // "z" lies outside the shifted ranges and stays.
  EXPECT_EQ(decrypt_export(encrypt_export("abc\rmid\rxyz", 3), 3), "^_`\rmid\r{|z");
  EXPECT_EQ(decrypt_export(encrypt_export("\rz", 5), 5), "\rz");
}

// ---- Threads -------------------------------------------------------------------

// Eight threads call every function at once on texts of their own; each
// answer is the one a single caller gets.
TEST(TextThreads, ConcurrentCallersDoNotDisturbEachOther) {
  // Expected answers are worked out before any thread starts; after that the threads share the
  // inputs for reading and write to buffers of their own.
  constexpr int threads = 8, rounds = 1000;
  auto *get_token_count = LXV_EXPORT(GETTOKENCOUNT);
  auto *get_token = LXV_EXPORT(GETTOKEN);
  auto *reverse_string = LXV_EXPORT(REVERSESTRING);
  auto *to_name = LXV_EXPORT(TONAME);
  auto *encrypt = LXV_EXPORT(ENCRYPT);
  auto *decrypt = LXV_EXPORT(DECRYPT);

  struct Inputs {
    std::string tokens, name, cipher;
    int16_t key, number;
    int16_t count;
    std::string token, reversed, named, encrypted, decrypted;
  };
  std::vector<Inputs> in(threads);
  for (int t = 0; t < threads; ++t) {
    auto &x = in[static_cast<size_t>(t)];
    // Letter, lengths, key and token number differ from thread to thread, so an answer that leaked
    // from another caller would not match.
    char letter = static_cast<char>('a' + t);
    // Pieces of 1 to 7 letters, with a doubled delimiter after every third, so that empty places
    // between delimiters occur. Thread 0 has 100 pieces, 529 bytes in all.
    for (int i = 0; i < 100 + 40 * t; ++i)
      x.tokens += std::string(static_cast<size_t>(1 + (i + t) % 7), letter) + (i % 3 ? "," : ";;");
    x.name = std::string(static_cast<size_t>(200 + 5 * t), ' ');
    // Thread 0 fills the name with letters, while thread 7 sets one letter in every 8 places. The
    // names are 200 to 235 bytes long, within the limit of 240.
    for (size_t i = 0; i < x.name.size(); i += 1 + static_cast<size_t>(t))
      x.name[i] = letter;
    x.cipher = x.name.substr(0, static_cast<size_t>(230 + t));
    x.key = static_cast<int16_t>(3 + 7 * t);
    x.number = static_cast<int16_t>(10 + t);
    x.count = GETTOKENCOUNT(x.tokens.c_str(), ",;");
    x.token = lexivor::token(x.tokens, ",;", x.number);
    x.reversed = lexivor::reversed(x.tokens);
    x.named = lexivor::to_name(x.name);
    x.encrypted = lexivor::encrypt(x.cipher, x.key);
    x.decrypted = lexivor::decrypt(x.cipher, x.key);
  }

  std::atomic<int> wrong{0};
  // Holds the threads back until all eight have arrived. Without it the first could be done before
  // the last is created, and the calls would hardly overlap.
  std::latch start(threads);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      const auto &x = in[static_cast<size_t>(t)];
      std::vector<char> out(1100);
      start.arrive_and_wait();
      for (int r = 0; r < rounds; ++r) {
        // Wrong answers are counted in a local first and added to the shared atomic once a round,
        // so the threads rarely wait for each other between calls.
        int bad = 0;
        bad += get_token_count(x.tokens.c_str(), ",;") != x.count;
        get_token(x.tokens.c_str(), ",;", x.number, out.data());
        bad += x.token != out.data();
        std::string s = x.tokens;
        reverse_string(s.data());
        bad += s != x.reversed;
        s = x.name;
        to_name(s.data());
        bad += s != x.named;
        s = x.cipher;
        encrypt(s.data(), x.key);
        // Read up to the NUL, as the cipher may leave a shorter text while s keeps its old size.
        // Reversal and name case keep the length, so there s is compared whole.
        bad += std::string(s.c_str()) != x.encrypted;
        s = x.cipher;
        decrypt(s.data(), x.key);
        bad += std::string(s.c_str()) != x.decrypted;
        bad += lexivor::tokens(x.tokens, ",;").size() != static_cast<size_t>(x.count);
        wrong += bad;
      }
    });
  }
  // Joining comes before wrong is read and before the inputs, which the threads hold by reference,
  // are destroyed.
  for (auto &th : pool)
    th.join();
  EXPECT_EQ(wrong.load(), 0);
}

} // namespace
