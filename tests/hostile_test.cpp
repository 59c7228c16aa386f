// Hostile input: every export, and the library's own functions, given what a
// careless or malicious caller passes: null pointers, texts of 1 MiB, every
// byte value in every position, out-of-range numbers. Texts lie in guarded
// buffers, so a read or write one byte past their end faults.
#include "guarded.h"
#include "lexivor/lexivor.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using lxv::guarded::Region;

constexpr std::size_t kMiB = 1 << 20;

// Where a byte goes in a text: a position class.
enum class At { Start, Middle, End, Alone };
constexpr At kPositions[] = {At::Start, At::Middle, At::End, At::Alone};

// `base` with the byte b put at the position.
std::string with_byte(std::string_view base, unsigned char b, At where) {
  std::string s(base);
  char c = static_cast<char>(b);
  switch (where) {
  case At::Start: return c + s;
  case At::Middle: return s.insert(s.size() / 2, 1, c);
  case At::End: return s + c;
  case At::Alone: return std::string(1, c);
  }
  return s;
}

// Runs body for every byte 0x01 to 0xFF in every position class of base.
void every_byte(std::string_view base,
                const std::function<void(const std::string &, unsigned char)> &body) {
  for (int b = 1; b <= 0xFF; ++b)
    for (At where : kPositions)
      body(with_byte(base, static_cast<unsigned char>(b), where), static_cast<unsigned char>(b));
}

// Words and breaks as the counting rule reads them.
std::pair<int, int> counted(std::string_view s) {
  int words = 0, breaks = 0;
  bool in_word = false;
  for (char ch : s) {
    if (ch == '\r')
      break;
    bool blank = ch == ' ' || ch == '\t';
    breaks += blank;
    words += !blank && !in_word;
    in_word = !blank;
  }
  return {words, breaks};
}

// The five path queries with the longest answer of each.
struct PathQueryFn {
  const char *name;
  void(LXV_CALL *query)(const char *, char *);
  std::size_t longest;
};
constexpr PathQueryFn kPathQueries[] = {
    {"EXTFROMPATH", EXTFROMPATH, 17},
    {"DRIVEFROMPATH", DRIVEFROMPATH, 13},
    {"DIRFROMPATH", DIRFROMPATH, 65},
    {"FILENAMEONLYFROMPATH", FILENAMEONLYFROMPATH, 16},
    {"FULLFILENAMEFROMPATH", FULLFILENAMEFROMPATH, 16},
};

// The answer of a path query for a path in a guarded buffer, written into a
// guarded buffer one byte past its longest answer; the path must be left as
// it was.
std::string path_answer(const PathQueryFn &q, Region &in, std::string_view path) {
  static Region out(4096);
  const char *p = in.place_text(path);
  char *answer = out.place_result(q.longest);
  q.query(p, answer);
  std::size_t n = lxv::guarded::result_length(answer, q.longest);
  EXPECT_TRUE(out.front_intact()) << q.name;
  EXPECT_EQ(std::string_view(p), path) << q.name;
  return std::string(answer, n);
}

struct Row {
  const char *name;
  std::function<void(Region &)> check;
};

const std::vector<Row> &rows() {
  static const std::vector<Row> table = {
      // ---- Frame ------------------------------------------------------------
      {"WEP at the ends of its range",
       [](Region &) {
         EXPECT_EQ(WEP(-32768), 1);
         EXPECT_EQ(WEP(32767), 1);
       }},

      // ---- Counting ---------------------------------------------------------
      {"COUNTWORDS and COUNTBREAKS of a null text",
       [](Region &) {
         EXPECT_EQ(COUNTWORDS(nullptr), 0);
         EXPECT_EQ(COUNTBREAKS(nullptr), 0);
         EXPECT_EQ(lxv_count_words(nullptr, 100), 0u);
         EXPECT_EQ(lxv_count_breaks(nullptr, SIZE_MAX), 0u);
       }},
      {"COUNTWORDS and COUNTBREAKS of 1 MiB",
       [](Region &r) {
         std::string big;
         while (big.size() < kMiB)
           big += "ab \t";
         big.resize(kMiB);
         const char *t = r.place_text(big);
         EXPECT_EQ(COUNTWORDS(t), 32767);
         EXPECT_EQ(COUNTBREAKS(t), 32767);
         EXPECT_EQ(lexivor::count_words(big), kMiB / 4);
         EXPECT_EQ(lexivor::count_breaks(big), kMiB / 2);
         EXPECT_EQ(COUNTWORDS(r.place_text(std::string(kMiB, 'x'))), 1);
         EXPECT_EQ(COUNTBREAKS(r.place_text(std::string(kMiB, ' '))), 32767);
         EXPECT_TRUE(r.front_intact());
       }},
      {"COUNTWORDS and COUNTBREAKS of every byte in every position",
       [](Region &r) {
         every_byte("ab cd", [&](const std::string &s, unsigned char b) {
           auto [words, breaks] = counted(s);
           const char *t = r.place_text(s);
           ASSERT_EQ(COUNTWORDS(t), words) << "byte " << int(b);
           ASSERT_EQ(COUNTBREAKS(t), breaks) << "byte " << int(b);
           ASSERT_EQ(std::string_view(t), s);
         });
       }},

      // ---- Paths ------------------------------------------------------------
      {"path queries of a null path answer as for the empty path",
       [](Region &) {
         for (const auto &q : kPathQueries) {
           char a[80], b[80];
           q.query(nullptr, a);
           q.query("", b);
           EXPECT_STREQ(a, b) << q.name;
         }
         EXPECT_EQ(lxv_split_path(nullptr, 100, nullptr), 0);
       }},
      {"path queries with a null answer buffer write nothing",
       [](Region &) {
         for (const auto &q : kPathQueries) {
           q.query("C:\\DIR\\NAME.EXT", nullptr);
           q.query(nullptr, nullptr);
         }
         lxv_path_parts parts;
         EXPECT_EQ(lxv_split_path("C:\\A.B", 6, nullptr), lxv_split_path("C:\\A.B", 6, &parts));
       }},
      {"path queries of 1 MiB",
       [](Region &r) {
         std::string spaced = std::string(kMiB, ' ') + "C:\\D\\F.E";
         std::string letters(kMiB, 'A');
         std::string dirs;
         while (dirs.size() < kMiB)
           dirs += "\\ab.c";
         for (const auto &q : kPathQueries) {
           EXPECT_EQ(path_answer(q, r, spaced), path_answer(q, r, "C:\\D\\F.E")) << q.name;
           EXPECT_EQ(path_answer(q, r, letters), path_answer(q, r, letters.substr(0, 80)))
               << q.name;
           EXPECT_EQ(path_answer(q, r, dirs), path_answer(q, r, dirs.substr(0, 80))) << q.name;
         }
         EXPECT_EQ(lexivor::dir_from_path(dirs), lexivor::dir_from_path(dirs.substr(0, 80)));
       }},
      {"path queries of every byte in every position",
       [](Region &r) {
         for (const char *base : {"C:\\DIR\\NAME.EXT", "C:", "a.b"})
           every_byte(base, [&](const std::string &s, unsigned char b) {
             const lexivor::PathParts parts = lexivor::split_path(s);
             const std::string expected[] = {
                 parts.has(LXV_PATH_HAS_EXTENSION) ? parts.ext : "Missing Extension",
                 parts.has(LXV_PATH_HAS_DRIVE) ? parts.drive : "Missing Drive",
                 parts.has(LXV_PATH_HAS_DIRECTORY) ? parts.dir : "Missing Directory",
                 parts.has(LXV_PATH_HAS_FILENAME) ? parts.file : "Missing FileName",
                 parts.has(LXV_PATH_HAS_FILENAME) ? parts.file + parts.ext : "Missing FileName"};
             for (std::size_t i = 0; i < std::size(kPathQueries); ++i)
               ASSERT_EQ(path_answer(kPathQueries[i], r, s), expected[i])
                   << kPathQueries[i].name << " byte " << int(b);
           });
       }},

      // ---- Tokens -----------------------------------------------------------
      {"token functions with null texts and a null token buffer",
       [](Region &) {
         EXPECT_EQ(GETTOKENCOUNT(nullptr, ","), 0);
         EXPECT_EQ(GETTOKENCOUNT("a,b", nullptr), 0);
         char token[8] = "unset";
         GETTOKEN(nullptr, ",", 1, token);
         EXPECT_STREQ(token, "");
         std::strcpy(token, "unset");
         GETTOKEN("a,b", nullptr, 1, token);
         EXPECT_STREQ(token, "");
         GETTOKEN("a,b", ",", 1, nullptr);
         GETTOKEN(nullptr, nullptr, -32768, nullptr);
         EXPECT_EQ(lxv_tokens(nullptr, 5, ",", 1, nullptr, 0), 0u);
         EXPECT_EQ(lxv_tokens("a,b", 3, nullptr, 1, nullptr, 0), 0u);
         EXPECT_EQ(lxv_tokens("a,b", 3, ",", 1, nullptr, 0), 2u);
       }},
      {"token functions of 1 MiB texts and delimiters",
       [](Region &r) {
         static Region delims(kMiB + 4096), out(8192);
         std::string big(kMiB, 'x');
         const char *t = r.place_text(big);
         EXPECT_EQ(GETTOKENCOUNT(t, ","), 0);
         char *token = out.place_result(1023);
         GETTOKEN(t, ",", 1, token);
         EXPECT_STREQ(token, "");
         EXPECT_EQ(std::string_view(t), big);
         EXPECT_EQ(lexivor::token_count(big, ","), 0u);
         std::string all_delims(kMiB, ';');
         all_delims += ',';
         const char *d = delims.place_text(all_delims);
         t = r.place_text("a,b;c");
         EXPECT_EQ(GETTOKENCOUNT(t, d), 3);
         token = out.place_result(5);
         GETTOKEN(t, d, 32767, token);
         EXPECT_STREQ(token, "c");
         EXPECT_TRUE(out.front_intact());
       }},
      {"token functions of every byte in every position",
       [](Region &r) {
         static Region delims(4096), out(4096);
         every_byte("ab,cd", [&](const std::string &s, unsigned char b) {
           const char *t = r.place_text(s);
           const char *d = delims.place_text(",");
           std::vector<std::string> expected = lexivor::tokens(s, ",");
           ASSERT_EQ(GETTOKENCOUNT(t, d), static_cast<int16_t>(expected.size())) << int(b);
           for (int16_t k = 0; k <= static_cast<int16_t>(expected.size()) + 1; ++k) {
             char *token = out.place_result(s.size());
             GETTOKEN(t, d, k, token);
             ASSERT_EQ(std::string(token), lexivor::token(s, ",", k)) << int(b);
           }
           // The byte as the delimiter of a text that holds it.
           std::string delimiter(1, static_cast<char>(b));
           d = delims.place_text(delimiter);
           ASSERT_EQ(GETTOKENCOUNT(t, d),
                     static_cast<int16_t>(lexivor::token_count(s, delimiter)))
               << int(b);
           ASSERT_EQ(std::string_view(t), s);
         });
       }},

      // ---- Reversal, name case, cipher --------------------------------------
      {"in-place functions with a null text",
       [](Region &) {
         REVERSESTRING(nullptr);
         TONAME(nullptr);
         for (int16_t key : {int16_t{-32768}, int16_t{0}, int16_t{32767}}) {
           ENCRYPT(nullptr, key);
           DECRYPT(nullptr, key);
         }
         EXPECT_EQ(lxv_reverse(nullptr, 10), 0u);
         EXPECT_EQ(lxv_to_name(nullptr, 10), 0u);
         EXPECT_EQ(lxv_encrypt(nullptr, 10, 1), 0u);
         EXPECT_EQ(lxv_decrypt(nullptr, 10, 1), 0u);
       }},
      {"in-place functions of 1 MiB",
       [](Region &r) {
         std::string big(kMiB, 'a');
         big[0] = 'z';
         char *t = r.place_text(big);
         REVERSESTRING(t);
         EXPECT_EQ(std::string_view(t), std::string(big.rbegin(), big.rend()));
         using InPlace = void (*)(char *);
         for (InPlace f : {InPlace{TONAME}, InPlace{[](char *p) { ENCRYPT(p, 32767); }},
                           InPlace{[](char *p) { DECRYPT(p, -32768); }}}) {
           t = r.place_text(big);
           f(t);
           EXPECT_STREQ(t, "String Too Long");
           EXPECT_TRUE(r.front_intact());
         }
         EXPECT_EQ(lexivor::encrypt(big, 5), "String Too Long");
       }},
      {"in-place functions of every byte in every position, at every key limit",
       [](Region &r) {
         every_byte("ab cd", [&](const std::string &s, unsigned char b) {
           char *t = r.place_text(s);
           REVERSESTRING(t);
           ASSERT_EQ(std::string(t), lexivor::reversed(s)) << int(b);
           t = r.place_text(s);
           TONAME(t);
           ASSERT_EQ(std::string(t), lexivor::to_name(s)) << int(b);
           for (int16_t key : {int16_t{-32768}, int16_t{1}, int16_t{64}, int16_t{32767}}) {
             t = r.place_text(s);
             ENCRYPT(t, key);
             ASSERT_LE(std::strlen(t), s.size());
             ASSERT_EQ(std::string(t), lexivor::encrypt(s, key)) << int(b) << " key " << key;
             t = r.place_text(s);
             DECRYPT(t, key);
             ASSERT_EQ(std::string(t), lexivor::decrypt(s, key)) << int(b) << " key " << key;
           }
           ASSERT_TRUE(r.front_intact());
         });
       }},

      // ---- Number wording ---------------------------------------------------
      {"number wording with null texts and null result buffers",
       [](Region &) {
         char wording[190];
         GETWORDNUMBER(nullptr, wording);
         EXPECT_STREQ(wording, "Zero and 00/100");
         GETWORDNUMBER("12", nullptr);
         GETROMANNUMBER(12, nullptr);
         GETORDINALEXT(12, nullptr);
         EXPECT_EQ(lxv_amount_in_words(nullptr, 100, wording), 15u);
         EXPECT_EQ(lxv_amount_in_words_value(nullptr, wording), 15u);
         EXPECT_EQ(lxv_roman(1994, nullptr, 100), 7u);
       }},
      {"number wording at the ends of the 16-bit range",
       [](Region &) {
         static Region out(4096);
         for (int16_t v : {int16_t{-32768}, int16_t{-1}, int16_t{0}, int16_t{32767}}) {
           char *suffix = out.place_result(2);
           GETORDINALEXT(v, suffix);
           EXPECT_EQ(std::string(suffix), lexivor::ordinal_suffix(v));
           char *numeral = out.place_result(43);
           GETROMANNUMBER(v, numeral);
           EXPECT_EQ(std::string(numeral), lexivor::roman(v));
           EXPECT_TRUE(out.front_intact());
         }
       }},
      {"amount in words of 1 MiB texts",
       [](Region &r) {
         static Region out(4096);
         std::string nines(kMiB, '9'), zeros(kMiB, '0'), spaced(kMiB, ' ');
         zeros += "5";
         spaced += "12.5";
         for (const std::string *text : {&nines, &zeros, &spaced}) {
           const char *t = r.place_text(*text);
           char *wording = out.place_result(189);
           GETWORDNUMBER(t, wording);
           EXPECT_EQ(std::string(wording), lexivor::amount_in_words(*text));
           EXPECT_EQ(std::string_view(t), *text);
           EXPECT_TRUE(out.front_intact());
         }
       }},
      {"amount in words of every byte in every position",
       [](Region &r) {
         static Region out(4096);
         every_byte("12.34", [&](const std::string &s, unsigned char b) {
           const char *t = r.place_text(s);
           char *wording = out.place_result(189);
           GETWORDNUMBER(t, wording);
           ASSERT_EQ(std::string(wording), lexivor::amount_in_words(s)) << int(b);
           ASSERT_EQ(std::string_view(t), s);
         });
       }},

      // ---- Colours ----------------------------------------------------------
      {"WORDCOLOR of a null name is black",
       [](Region &) { EXPECT_EQ(WORDCOLOR(nullptr), 0); }},
      {"WORDCOLOR of 1 MiB",
       [](Region &r) {
         EXPECT_EQ(WORDCOLOR(r.place_text(std::string(kMiB, 'R'))), 0);
         std::string red_padded = "Red" + std::string(kMiB - 3, ' ');
         EXPECT_EQ(WORDCOLOR(r.place_text(red_padded)), 0);
         EXPECT_EQ(lexivor::word_color(red_padded), 0u);
       }},
      {"WORDCOLOR of every byte in every position matches nothing",
       [](Region &r) {
         every_byte("Red", [&](const std::string &s, unsigned char b) {
           ASSERT_EQ(WORDCOLOR(r.place_text(s)), 0) << "byte " << int(b);
         });
       }},
      {"colour table and display colours at every index",
       [](Region &) {
         EXPECT_EQ(lxv_color_name(lxv_color_name_count()), nullptr);
         EXPECT_EQ(lxv_color_name(SIZE_MAX), nullptr);
         for (int16_t i : {int16_t{-32768}, int16_t{-1}, int16_t{21}, int16_t{32767}}) {
           EXPECT_EQ(lxv_get_sys_color(i), 0u) << i;
           EXPECT_EQ(lxv_set_sys_color(i, 0x123456), LXV_E_RANGE) << i;
         }
         EXPECT_EQ(lexivor::sys_color(1 << 20), 0u);
         EXPECT_FALSE(lexivor::set_sys_color(-(1 << 20), 0));
       }},
      // ---- Keys -------------------------------------------------------------
      {"GETSTATEOFKEY of null, 1 MiB and every byte answers as ScrollLock",
       [](Region &r) {
         const int16_t scroll = GETSTATEOFKEY("ScrollLock");
         EXPECT_EQ(GETSTATEOFKEY(nullptr), scroll);
         EXPECT_EQ(GETSTATEOFKEY(r.place_text(std::string(kMiB, 'A'))), scroll);
         EXPECT_EQ(GETSTATEOFKEY(r.place_text("Alt" + std::string(kMiB, ' '))), scroll);
         every_byte("Alt", [&](const std::string &s, unsigned char b) {
           int16_t state = GETSTATEOFKEY(r.place_text(s));
           ASSERT_TRUE(state == scroll || s == "alt" || s == "ALT") << int(b);
         });
         EXPECT_EQ(lxv_key_name(lxv_key_name_count()), nullptr);
         EXPECT_EQ(lxv_key_name(SIZE_MAX), nullptr);
       }},
  };
  return table;
}

// One test runs the whole table; a failure names its row.
TEST(Hostile, EveryRowOfTheTable) {
  Region region(kMiB + 4096);
  for (const Row &row : rows()) {
    SCOPED_TRACE(row.name);
    row.check(region);
  }
}

} // namespace
