// Hostile input: every export, and the library's own functions, given what a
// careless or malicious caller passes: null pointers, texts of 1 MiB, every
// byte value in every position, out-of-range numbers. Texts lie in guarded
// buffers, so a read or write one byte past their end faults.
#include "cases/count_cases.h"
#include "cases/path_cases.h"
#include "file_limit.h"
#include "guarded.h"
#include "lexivor/lexivor.hpp"
#include "lexivor/surface.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using lxv::guarded::Region;

// Far beyond 32767, the largest int16_t, so a 16-bit count of something that fills such a text has
// to stop at its limit.
constexpr std::size_t kMiB = 1 << 20;

// Where a byte goes in a text: a position class.
enum class At { Start, Middle, End, Alone };
// Alone ignores the base text, so a row that runs several bases tests the single bytes again with
// each of them.
constexpr At kPositions[] = {At::Start, At::Middle, At::End, At::Alone};

// `base` with the byte b put at the position.
std::string with_byte(std::string_view base, unsigned char b, At where) {
  std::string s(base);
  char c = static_cast<char>(b);
  switch (where) {
  case At::Start:
    return c + s;
  case At::Middle:
    // An odd length rounds down: for "ab cd" the byte goes in at index 2, between the 'b' and the
    // blank.
    return s.insert(s.size() / 2, 1, c);
  case At::End:
    return s + c;
  case At::Alone:
    return std::string(1, c);
  }
  return s;
}

// Runs body for every byte 0x01 to 0xFF in every position class of base.
void every_byte(std::string_view base,
                const std::function<void(const std::string &, unsigned char)> &body) {
  // Zero is left out because place_text() needs a text without a NUL of its own. The counter is an
  // int, since an unsigned char would wrap from 255 to 0 and the loop would not end. One base
  // gives 255 times 4, or 1020, calls of body.
  for (int b = 1; b <= 0xFF; ++b)
    for (At where : kPositions)
      body(with_byte(base, static_cast<unsigned char>(b), where), static_cast<unsigned char>(b));
}

// The five path queries with the longest answer of each, in the order of
// their rules.
struct PathQueryFn {
  const char *name;
  void(LXV_CALL *query)(const char *, char *);
  // Characters without the closing NUL, as place_result() wants it; the table holds sizes that
  // count the NUL, hence the size - 1 in LXV_BIND.
  std::size_t longest;
};
// Takes the name and the size from an entry of the list and drops the rest. The name is used
// twice, as a string for messages and as the function to call.
#define LXV_BIND(name, cpp, size, bit, message, answer) {#name, name, size - 1},
constexpr PathQueryFn kPathQueries[] = {LXV_PATH_QUERIES(LXV_BIND)};
#undef LXV_BIND

// The answer of a path query for a path in a guarded buffer, written into a
// guarded buffer one byte past its longest answer; the path must be left as
// it was.
std::string path_answer(const PathQueryFn &q, Region &in, std::string_view path) {
  // One region serves all calls, and a new placement invalidates the answer before it. That is why
  // the function returns a copy and not the pointer. The path must lie in another region, or
  // placing the answer would destroy it.
  static Region out(4096);
  const char *p = in.place_text(path);
  char *answer = out.place_result(q.longest);
  q.query(p, answer);
  // Measured before the answer is read as a string: a missing NUL then ends the run with a message
  // that says so.
  std::size_t n = lxv::guarded::result_length(answer, q.longest);
  EXPECT_TRUE(out.front_intact()) << q.name;
  EXPECT_EQ(std::string_view(p), path) << q.name;
  return std::string(answer, n);
}

// ---- Drawing helpers ---------------------------------------------------------

// The settings a drawing call must give back, put into dc beforehand.
struct DcSettings {
  uint32_t color = 0x00123456;
  uint16_t align = LXV_TA_BASELINE | LXV_TA_RIGHT;
  int16_t mode = LXV_OPAQUE;
  uint32_t font = 0;
};

// Returns the record of what it has put in, for unchanged() to compare with later. The font
// belongs to the caller and has to live until that check is done.
DcSettings prepare(lxv_hdc dc, uint32_t font) {
  DcSettings s;
  s.font = font;
  lxv_dc_set_text_color(dc, s.color);
  lxv_dc_set_text_align(dc, s.align);
  lxv_dc_set_bk_mode(dc, s.mode);
  lxv_dc_select_font(dc, font);
  return s;
}

// Whether dc holds the settings still (reading them puts them back).
::testing::AssertionResult unchanged(lxv_hdc dc, const DcSettings &s) {
  // Colour has a getter and is read without a write. The other three are learnt from the old value
  // that their setters return, which is why the expected value is passed in.
  uint32_t color = lxv_dc_get_text_color(dc);
  uint16_t align = lxv_dc_set_text_align(dc, s.align);
  int16_t mode = lxv_dc_set_bk_mode(dc, s.mode);
  uint32_t font = lxv_dc_select_font(dc, s.font);
  if (color == s.color && align == s.align && mode == s.mode && font == s.font)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "colour " << color << " align " << align << " mode " << mode << " font " << font;
}

// A tracing device context over a small picture, and a font of our own
// selected into it; both go with the object.
struct DrawTarget {
  // The order of the members matters: the trace is made from the image, so the image must come
  // first. Destruction runs backwards, so the trace goes before the picture it was made over. One
  // object accounts for three live handles, and a row that counts handles before making it expects
  // three more at its end.
  lexivor::Surface image = lexivor::Surface::image(64, 32);
  lexivor::Surface trace = lexivor::Surface::trace(image);
  lexivor::Font font{"Arial", -12};
};

// A temporary folder, removed with everything in it.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    // mkdtemp writes the chosen letters over the X's, so it needs a string of its own that it may
    // change.
    std::string t = (std::filesystem::temp_directory_path() / "lexivor-hostile-XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

struct Row {
  const char *name;
  // Receives the region made for this test. A row that needs no guarded text leaves the parameter
  // unnamed.
  std::function<void(Region &)> check;
};

const std::vector<Row> &rows() {
  // Built on the first call and kept until the program ends, so the reference that is returned
  // stays valid. The lambdas capture nothing from this function; buffers beyond the one they are
  // given are static regions of their own, shared by the loops inside a row.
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
         // The stated length must not be believed when the pointer is null, even at SIZE_MAX.
         EXPECT_EQ(lxv_count_words(nullptr, 100), 0u);
         EXPECT_EQ(lxv_count_breaks(nullptr, SIZE_MAX), 0u);
       }},
      {"COUNTWORDS and COUNTBREAKS of 1 MiB",
       [](Region &r) {
         std::string big;
         while (big.size() < kMiB)
           big += "ab \t";
         // Four bytes divide 1 MiB evenly, so this cuts nothing and the counts are exact: 262144
         // words and 524288 breaks, as blank and tab count one break each. The 16-bit exports stop
         // at 32767 for both, while the C++ functions give the full numbers.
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
           auto [words, breaks] = lxv::cases::counted_by_rule(s);
           const char *t = r.place_text(s);
           // ASSERT leaves this lambda only, not the row: every_byte() goes on with the next text.
           // One bad byte therefore shows up with its own number, and the others are still tried.
           ASSERT_EQ(COUNTWORDS(t), words) << "byte " << int(b);
           ASSERT_EQ(COUNTBREAKS(t), breaks) << "byte " << int(b);
           ASSERT_EQ(std::string_view(t), s);
         });
       }},

      // ---- Paths ------------------------------------------------------------
      {"path queries of a null path answer as for the empty path",
       [](Region &) {
         for (const auto &q : kPathQueries) {
           char a[LXV_PATH_ANSWER_SIZE], b[LXV_PATH_ANSWER_SIZE];
           q.query(nullptr, a);
           q.query("", b);
           EXPECT_STREQ(a, b) << q.name;
         }
         EXPECT_EQ(lxv_split_path(nullptr, 100, nullptr), 0);
       }},
      {"path queries with a null answer buffer write nothing",
       [](Region &) {
         for (const auto &q : kPathQueries) {
           // There is no result to compare; the calls pass by returning without a fault.
           q.query("C:\\DIR\\NAME.EXT", nullptr);
           q.query(nullptr, nullptr);
         }
         lxv_path_parts parts;
         // The returned value must not depend on whether the caller wants the parts as well.
         EXPECT_EQ(lxv_split_path("C:\\A.B", 6, nullptr), lxv_split_path("C:\\A.B", 6, &parts));
       }},
      {"path queries of 1 MiB",
       [](Region &r) {
         // Leading blanks must not use up the length that a query looks at: the eight characters
         // after 1 MiB of blanks have to give the same answer as they do alone.
         std::string spaced = std::string(kMiB, ' ') + "C:\\D\\F.E";
         std::string letters(kMiB, 'A');
         std::string dirs;
         while (dirs.size() < kMiB)
           dirs += "\\ab.c";
         for (const auto &q : kPathQueries) {
           EXPECT_EQ(path_answer(q, r, spaced), path_answer(q, r, "C:\\D\\F.E")) << q.name;
           // The first 80 characters decide the answer, so a text of 1 MiB and its first 80
           // letters must agree.
           EXPECT_EQ(path_answer(q, r, letters), path_answer(q, r, letters.substr(0, 80)))
               << q.name;
           // The repeated piece is five characters long, so 80 of them are 16 whole pieces and the
           // cut does not fall inside a name.
           EXPECT_EQ(path_answer(q, r, dirs), path_answer(q, r, dirs.substr(0, 80))) << q.name;
         }
         EXPECT_EQ(lexivor::dir_from_path(dirs), lexivor::dir_from_path(dirs.substr(0, 80)));
       }},
      {"path queries of every byte in every position",
       [](Region &r) {
         for (const char *base : {"C:\\DIR\\NAME.EXT", "C:", "a.b"})
           every_byte(base, [&](const std::string &s, unsigned char b) {
             // Split once per text, then compared with each query's answer. Rule and query are
             // paired by index alone, so kPathQueries and path_query_rules must keep the same
             // order.
             const lexivor::PathParts parts = lexivor::split_path(s);
             for (std::size_t i = 0; i < std::size(kPathQueries); ++i)
               ASSERT_EQ(
                   path_answer(kPathQueries[i], r, s),
                   lxv::cases::path_answer_for(lxv::cases::path_query_rules[i], parts, parts.flags))
                   << kPathQueries[i].name << " byte " << int(b);
           });
       }},

      // ---- Tokens -----------------------------------------------------------
      {"token functions with null texts and a null token buffer",
       [](Region &) {
         EXPECT_EQ(GETTOKENCOUNT(nullptr, ","), 0);
         EXPECT_EQ(GETTOKENCOUNT("a,b", nullptr), 0);
         // Filled beforehand so that the empty string proves a write; a function that merely
         // returned would leave "unset" there. It is filled again before the second call for the
         // same reason.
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
         // Without an array the call still answers how many tokens there are, so a caller can ask
         // for the count first and then provide the room.
         EXPECT_EQ(lxv_tokens("a,b", 3, ",", 1, nullptr, 0), 2u);
       }},
      {"token functions of 1 MiB texts and delimiters",
       [](Region &r) {
         static Region delims(kMiB + 4096), out(8192);
         std::string big(kMiB, 'x');
         const char *t = r.place_text(big);
         // A text that holds no delimiter counts as zero tokens, not as one token of the whole
         // text, and asking for token 1 gives the empty string.
         EXPECT_EQ(GETTOKENCOUNT(t, ","), 0);
         char *token = out.place_result(LXV_GETTOKEN_SIZE - 1);
         GETTOKEN(t, ",", 1, token);
         EXPECT_STREQ(token, "");
         EXPECT_EQ(std::string_view(t), big);
         EXPECT_EQ(lexivor::token_count(big, ","), 0u);
         std::string all_delims(kMiB, ';');
         // The comma comes last, behind 1 MiB of semicolons, so the three tokens of "a,b;c" are
         // found only if the whole delimiter set is searched. A set cut short would miss the comma
         // and give two.
         all_delims += ',';
         const char *d = delims.place_text(all_delims);
         // Placing the short text ends the life of the 1 MiB one in the same region, so t has to
         // be taken anew.
         t = r.place_text("a,b;c");
         EXPECT_EQ(GETTOKENCOUNT(t, d), 3);
         // No token can be longer than its five-character text, so this is the smallest buffer
         // that is sure to do. Index 32767 lies far beyond the count and gives the last token.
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
           // Runs from one below the first token to one above the last, so both ends of the
           // clamping are met. With three tokens k goes from 0 to 4: 0 and 1 both give the first,
           // 3 and 4 both give the third.
           for (int16_t k = 0; k <= static_cast<int16_t>(expected.size()) + 1; ++k) {
             char *token = out.place_result(s.size());
             GETTOKEN(t, d, k, token);
             // Token k of the one-pass form: below 1 the first, beyond the
             // count the last.
             const std::size_t n = k < 1 ? 1 : std::min<std::size_t>(k, expected.size());
             const std::string wanted = expected.empty() ? "" : expected[n - 1];
             ASSERT_EQ(std::string(token), wanted) << int(b) << " token " << k;
             ASSERT_EQ(lexivor::token(s, ",", k), wanted) << int(b) << " token " << k;
           }
           // The byte as the delimiter of a text that holds it.
           std::string delimiter(1, static_cast<char>(b));
           // The comma's buffer is gone after this. The byte is now text and delimiter at once,
           // and in the position Alone the text is nothing but its delimiter.
           d = delims.place_text(delimiter);
           ASSERT_EQ(GETTOKENCOUNT(t, d), static_cast<int16_t>(lexivor::token_count(s, delimiter)))
               << int(b);
           ASSERT_EQ(std::string_view(t), s);
         });
       }},

      // ---- Reversal, name case, cipher --------------------------------------
      {"in-place functions with a null text",
       [](Region &) {
         REVERSESTRING(nullptr);
         TONAME(nullptr);
         // Null must be noticed whatever the key is, so the call is made at both ends of the key's
         // range and at zero.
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
         // One letter that differs: a run of equal letters reads the same backwards, and a
         // reversal that did nothing would pass.
         big[0] = 'z';
         char *t = r.place_text(big);
         REVERSESTRING(t);
         EXPECT_EQ(std::string_view(t), std::string(big.rbegin(), big.rend()));
         using InPlace = void (*)(char *);
         // The cipher exports take a key as well, so small lambdas fix it and give them the
         // signature of TONAME. They capture nothing, which is what lets them convert to a plain
         // function pointer.
         for (InPlace f : {InPlace{TONAME}, InPlace{[](char *p) { ENCRYPT(p, 32767); }},
                           InPlace{[](char *p) { DECRYPT(p, -32768); }}}) {
           // Placed again for each function, since the one before has overwritten the text.
           // REVERSESTRING above handles the full length; these three put a fixed message in the
           // place of a text this long, which fits because the message is far shorter.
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
           // Each export works in place and so needs a new copy of s. The expected value comes
           // from the C++ function of the same name, so these lines check that the two forms
           // agree, not what the right answer is.
           char *t = r.place_text(s);
           REVERSESTRING(t);
           ASSERT_EQ(std::string(t), lexivor::reversed(s)) << int(b);
           t = r.place_text(s);
           TONAME(t);
           ASSERT_EQ(std::string(t), lexivor::to_name(s)) << int(b);
           for (int16_t key : {int16_t{-32768}, int16_t{1}, int16_t{64}, int16_t{32767}}) {
             t = r.place_text(s);
             ENCRYPT(t, key);
             // The result may be shorter as a C string, but it must not outgrow the text, as the
             // buffer ends right after the text's own NUL.
             ASSERT_LE(std::strlen(t), s.size());
             ASSERT_EQ(std::string(t), lexivor::encrypt(s, key)) << int(b) << " key " << key;
             t = r.place_text(s);
             // Starts from the plain text again, not from the encrypted one: DECRYPT is given
             // arbitrary bytes here, and no round trip is tested.
             DECRYPT(t, key);
             ASSERT_EQ(std::string(t), lexivor::decrypt(s, key)) << int(b) << " key " << key;
           }
           ASSERT_TRUE(r.front_intact());
         });
       }},

      // ---- Number wording ---------------------------------------------------
      {"number wording with null texts and null result buffers",
       [](Region &) {
         char wording[LXV_GETWORDNUMBER_SIZE];
         GETWORDNUMBER(nullptr, wording);
         EXPECT_STREQ(wording, "Zero and 00/100");
         GETWORDNUMBER("12", nullptr);
         GETROMANNUMBER(12, nullptr);
         GETORDINALEXT(12, nullptr);
         // 15 is the length of "Zero and 00/100" without its NUL, the wording of a null amount.
         EXPECT_EQ(lxv_amount_in_words(nullptr, 100, wording), 15u);
         EXPECT_EQ(lxv_amount_in_words_value(nullptr, wording), 15u);
         // 1994 is MCMXCIV, seven letters; the length is returned although there is no buffer to
         // write to.
         EXPECT_EQ(lxv_roman(1994, nullptr, 100), 7u);
       }},
      {"number wording at the ends of the 16-bit range",
       [](Region &) {
         static Region out(4096);
         for (int16_t v : {int16_t{-32768}, int16_t{-1}, int16_t{0}, int16_t{32767}}) {
           // The size constants count the NUL and place_result() adds one, hence the - 1. The
           // buffer is then exactly as large as the header tells callers to make it, and a wording
           // one character longer would hit the guard page.
           char *suffix = out.place_result(LXV_GETORDINALEXT_SIZE - 1);
           GETORDINALEXT(v, suffix);
           EXPECT_EQ(std::string(suffix), lexivor::ordinal_suffix(v));
           char *numeral = out.place_result(LXV_GETROMANNUMBER_SIZE - 1);
           GETROMANNUMBER(v, numeral);
           EXPECT_EQ(std::string(numeral), lexivor::roman(v));
           EXPECT_TRUE(out.front_intact());
         }
       }},
      {"amount in words of 1 MiB texts",
       [](Region &r) {
         static Region out(4096);
         std::string nines(kMiB, '9'), zeros(kMiB, '0'), spaced(kMiB, ' ');
         // Three kinds of long text: an amount of 1 MiB of digits, one whose value sits behind 1
         // MiB of zeros, and one behind 1 MiB of blanks. Whatever the length of the text, the
         // wording must fit the buffer of fixed size.
         zeros += "5";
         spaced += "12.5";
         for (const std::string *text : {&nines, &zeros, &spaced}) {
           const char *t = r.place_text(*text);
           char *wording = out.place_result(LXV_GETWORDNUMBER_SIZE - 1);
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
           char *wording = out.place_result(LXV_GETWORDNUMBER_SIZE - 1);
           GETWORDNUMBER(t, wording);
           ASSERT_EQ(std::string(wording), lexivor::amount_in_words(s)) << int(b);
           ASSERT_EQ(std::string_view(t), s);
         });
       }},

      // ---- Drawing ----------------------------------------------------------
      {"drawing with null texts leaves the device context as it was",
       [](Region &) {
         DrawTarget t;
         // Taken after the target is made, so its own three handles are in the count and a font
         // left behind by a drawing call would raise it.
         const std::size_t handles = lxv_surface_live_handles();
         for (lxv_hdc dc : {t.trace.hdc(), t.image.hdc()}) {
           for (int which = 0; which < 5; ++which) {
             const char *texts[5] = {"Hi", "Arial", "bold", "raised", "center"};
             // One text is null at a time, so each of the five is tested while the other four are
             // valid. The call after this loop passes null for all five.
             texts[which] = nullptr;
             DcSettings s = prepare(dc, t.font.handle());
             SUPERPRINT(dc, 5, 5, texts[0], texts[1], texts[2], texts[3], texts[4], 12, 0xFF,
                        0x404040, 0);
             EXPECT_TRUE(unchanged(dc, s)) << "null text " << which;
           }
           SUPERPRINT(dc, 5, 5, nullptr, nullptr, nullptr, nullptr, nullptr, 12, 0, 0, 0);
           DcSettings s = prepare(dc, t.font.handle());
           JUSTIFYLINE(dc, 0, 0, 50, nullptr);
           EXPECT_TRUE(unchanged(dc, s));
         }
         EXPECT_EQ(lxv_surface_live_handles(), handles);
       }},
      {"surface and font functions with null pointers",
       [](Region &) {
         // Taken before the target is made, so the count at the end is three higher.
         const std::size_t handles = lxv_surface_live_handles();
         DrawTarget t;
         for (lxv_hdc dc : {t.trace.hdc(), t.image.hdc(), lxv_hdc{0}}) {
           lxv_dc_text_out(dc, 0, 0, nullptr, 5);
           // The low 16 bits of the extent are the width, which must be zero for a null text even
           // though a length of 5 is stated.
           EXPECT_EQ(lxv_dc_text_extent(dc, nullptr, 5) & 0xFFFF, 0u) << dc;
           int32_t w = -1;
           lxv_surface_size(dc, nullptr, nullptr);
           lxv_surface_size(dc, &w, nullptr);
           lxv_surface_pixel(dc, 0, 0, nullptr);
           size_t length = 0;
           EXPECT_NE(lxv_surface_trace(dc, nullptr, 10, &length), LXV_OK);
           lxv_surface_trace(dc, nullptr, 0, nullptr);
         }
         // The row accepts a refusal as well as a font for a null typeface. If there is a font it
         // has to be deleted here, or the handle count at the end would be one too high.
         uint32_t font = lxv_font_create(-12, 0, 0, 400, 0, nullptr);
         if (font != 0) {
           EXPECT_EQ(lxv_font_delete(font), 1);
         }
         EXPECT_EQ(lxv_tokens("a,b", 3, ",", 1, nullptr, 5), 2u);
         EXPECT_EQ(lxv_surface_load_png("/nonexistent.png", 0, nullptr), LXV_E_ARG);
         EXPECT_EQ(lxv_surface_live_handles(), handles + 3);
       }},
      {"drawing texts and typeface and style words of 1 MiB",
       [](Region &r) {
         DrawTarget t;
         // A region holds one buffer at a time, and the text and the word are passed together in
         // one call, so the word needs a region of its own.
         static Region r2(kMiB + 4096);
         const std::size_t handles = lxv_surface_live_handles();
         std::string big(kMiB, 'W'), spaced;
         while (spaced.size() < kMiB)
           spaced += "ab ";
         const char *text = r.place_text(big);
         const char *word = r2.place_text(spaced);
         for (lxv_hdc dc : {t.trace.hdc(), t.image.hdc()}) {
           DcSettings s = prepare(dc, t.font.handle());
           SUPERPRINT(dc, 0, 0, text, word, word, word, word, 10, 0, 0, 0);
           EXPECT_TRUE(unchanged(dc, s));
           SUPERPRINT(dc, 0, 0, word, "Arial", "plain", "plain", "left", 10, 0, 0, 0);
           EXPECT_TRUE(unchanged(dc, s));
           JUSTIFYLINE(dc, 0, 10, 60, word);
           EXPECT_TRUE(unchanged(dc, s));
           // unchanged() does not look at the justification, so it is set to zero by hand, and
           // nothing of it can carry over into a later drawing on the same context.
           lxv_dc_set_text_justification(dc, 0, 0);
         }
         EXPECT_EQ(std::string_view(text), big);
         EXPECT_EQ(std::string_view(word), spaced);
         EXPECT_EQ(lxv_surface_live_handles(), handles);
       }},
      {"drawing every byte in every position of every text",
       [](Region &r) {
         DrawTarget t;
         lxv_hdc dc = t.trace.hdc();
         const std::size_t handles = lxv_surface_live_handles();
         const char *base[5] = {"Hi there", "Arial", "bold", "raised", "center"};
         for (int which = 0; which < 5; ++which)
           every_byte(base[which], [&](const std::string &s, unsigned char b) {
             // Starts from the five valid texts for each byte and swaps in the guarded one, so a
             // single argument is odd at a time.
             const char *texts[5] = {base[0], base[1], base[2], base[3], base[4]};
             texts[which] = r.place_text(s);
             DcSettings before = prepare(dc, t.font.handle());
             SUPERPRINT(dc, 1, 2, texts[0], texts[1], texts[2], texts[3], texts[4], 12, 0, 0, 45);
             ASSERT_TRUE(unchanged(dc, before)) << "text " << which << " byte " << int(b);
             ASSERT_EQ(std::string_view(texts[which]), s);
             // JUSTIFYLINE takes a text but no typeface or style words, so it has a part in the
             // first round alone.
             if (which == 0) {
               JUSTIFYLINE(dc, 0, 0, 100, texts[0]);
               ASSERT_TRUE(unchanged(dc, before)) << "byte " << int(b);
             }
             // The trace would otherwise gather the records of all 5 times 1020 texts.
             lxv_surface_clear_trace(dc);
           });
         EXPECT_EQ(lxv_surface_live_handles(), handles);
       }},
      {"drawing on unknown and stale device contexts and fonts",
       [](Region &) {
         const std::size_t handles = lxv_surface_live_handles();
         // Made and deleted at once, which leaves a number that was a valid handle a moment ago.
         // The font below is treated the same way. The target is made after the loop, so no
         // surface of this row is alive while the dead handles are tried.
         lxv_hdc stale = 0;
         ASSERT_EQ(lxv_surface_create_trace(0, &stale), LXV_OK);
         ASSERT_EQ(lxv_surface_delete(stale), LXV_OK);
         uint32_t stale_font = lxv_font_create(-12, 0, 0, 400, 0, "Arial");
         ASSERT_NE(stale_font, 0u);
         ASSERT_EQ(lxv_font_delete(stale_font), 1);
         for (lxv_hdc dc : {lxv_hdc{0}, stale, lxv_hdc{0xFFFF}, lxv_hdc{12345}}) {
           SUPERPRINT(dc, 0, 0, "Hi", "Arial", "bold", "raised", "center", 12, 0, 0, 0);
           JUSTIFYLINE(dc, 0, 0, 100, "a b c");
           EXPECT_EQ(lxv_surface_delete(dc), LXV_E_HANDLE) << dc;
           EXPECT_EQ(lxv_surface_save_png(dc, "/nonexistent-folder/x.png"), LXV_E_HANDLE);
           EXPECT_EQ(lxv_dc_select_font(dc, stale_font), 0u);
           EXPECT_EQ(lxv_dc_text_out(dc, 0, 0, "x", 1), 0);
         }
         EXPECT_EQ(lxv_font_delete(stale_font), 0);
         EXPECT_EQ(lxv_font_delete(0xFFFFFFFFu), 0);
         DrawTarget t;
         EXPECT_EQ(lxv_dc_select_font(t.trace.hdc(), stale_font), 0u);
         EXPECT_EQ(lxv_surface_live_handles(), handles + 3);
       }},
      {"drawing at the ends of PointSize, TheRotation and TheWidth",
       [](Region &) {
         DrawTarget t;
         const std::size_t handles = lxv_surface_live_handles();
         for (lxv_hdc dc : {t.trace.hdc(), t.image.hdc()})
           for (int16_t points : {int16_t{-32768}, int16_t{0}, int16_t{32767}})
             for (int16_t rotation : {int16_t{-32768}, int16_t{359}, int16_t{32767}}) {
               // Three sizes by three rotations on two contexts make 18 drawings. The position is
               // at the ends of its range too, and the colours have bits set above the 24 that
               // hold red, green and blue.
               DcSettings s = prepare(dc, t.font.handle());
               SUPERPRINT(dc, -32768, 32767, "Hello", "Arial", "bolditalic", "raised", "right",
                          points, 0xFFFFFFFFu, 0xFFFFFFFFu, rotation);
               EXPECT_TRUE(unchanged(dc, s)) << points << " " << rotation;
             }
         for (lxv_hdc dc : {t.trace.hdc(), t.image.hdc()})
           for (int16_t width : {int16_t{-32768}, int16_t{-1}, int16_t{0}, int16_t{32767}}) {
             DcSettings s = prepare(dc, t.font.handle());
             JUSTIFYLINE(dc, -32768, 32767, width, "a b\tc  d");
             EXPECT_TRUE(unchanged(dc, s)) << width;
             lxv_dc_set_text_justification(dc, 0, 0);
           }
         EXPECT_EQ(lxv_surface_live_handles(), handles);
       }},
      {"canvas sizes 0 and 100,000 are refused, nothing made",
       [](Region &) {
         const std::size_t handles = lxv_surface_live_handles();
         // The last pair is about area: its product is over a thousand million pixels. The others
         // have a side that is zero, negative or 100,000.
         const int32_t sizes[][2] = {{0, 10},      {10, 0},          {0, 0},   {100000, 10},
                                     {10, 100000}, {100000, 100000}, {-1, 10}, {32767, 32767}};
         for (const auto &sz : sizes) {
           // An arbitrary value that shows whether a refused call wrote to its output; it must
           // still be there afterwards.
           lxv_hdc dc = 4242;
           EXPECT_EQ(lxv_surface_create_image(sz[0], sz[1], 96, 0xFFFFFF, &dc), LXV_E_RANGE)
               << sz[0] << " x " << sz[1];
           EXPECT_EQ(dc, 4242) << "left as it was";
           EXPECT_THROW(lexivor::Surface::image(sz[0], sz[1]), lexivor::SurfaceError);
         }
         EXPECT_STRNE(lxv_surface_error_message(LXV_E_RANGE), "");
         // An unlisted code would get the general text, so this proves that the range error has a
         // message of its own.
         EXPECT_STRNE(lxv_surface_error_message(LXV_E_RANGE), "unknown error");
         lxv_hdc dc = 0;
         EXPECT_EQ(lxv_surface_create_image(10, 10, -1, 0, &dc), LXV_E_RANGE);
         EXPECT_EQ(lxv_surface_create_image(10, 10, 96, 0, nullptr), LXV_E_ARG);
         EXPECT_EQ(lxv_surface_create_trace(0, nullptr), LXV_E_ARG);
         EXPECT_EQ(lxv_surface_live_handles(), handles);
       }},
      {"a PNG in a missing folder is a clear error and leaves no file",
       [](Region &) {
         TempDir tmp;
         lexivor::Surface image = lexivor::Surface::image(20, 10);
         auto missing = tmp.path / "no-such-folder" / "picture.png";
         EXPECT_EQ(lxv_surface_save_png(image.hdc(), missing.c_str()), LXV_E_IO);
         // Read straight after the call, since the filesystem calls that follow may set errno
         // themselves.
         EXPECT_EQ(errno, ENOENT);
         EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
         EXPECT_STRNE(lxv_surface_error_message(LXV_E_IO), "unknown error");
         EXPECT_EQ(lxv_surface_save_png(image.hdc(), nullptr), LXV_E_ARG);
         EXPECT_EQ(lxv_surface_save_png(image.hdc(), ""), LXV_E_ARG);
         EXPECT_EQ(lxv_surface_save_png(image.hdc(), tmp.path.c_str()), LXV_E_IO) << "a folder";
         EXPECT_EQ(errno, EISDIR);
         EXPECT_TRUE(std::filesystem::is_directory(tmp.path));
         // Counts the entries of the folder: a temporary file left behind by one of the refused
         // saves would show here.
         EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path), {}), 0);
       }},
      {"a PNG write that fails keeps the file that was there and leaves no other",
       [](Region &) {
         TempDir tmp;
         auto path = tmp.path / "picture.png";
         lexivor::Surface small = lexivor::Surface::image(4, 4, 96, 0x0000FF);
         ASSERT_EQ(lxv_surface_save_png(small.hdc(), path.c_str()), LXV_OK);
         const auto good_size = std::filesystem::file_size(path);
         // A new file has the permissions any newly created file would have.
         mode_t mask = umask(022);
         // umask can be read only by setting it, so the old mask is put back at once. With a mask
         // of 022 the file must have 0666 & ~022, which is 0644.
         umask(mask);
         EXPECT_EQ(static_cast<mode_t>(std::filesystem::status(path).permissions()), 0666 & ~mask);
         // Writes beyond 4 KiB fail, as on a full disk.
         lexivor::Surface big = lexivor::Surface::image(512, 512);
         // Lines of text all over the canvas make the PNG large; a blank picture compresses so
         // well that it might stay below 4 KiB, and the write would then succeed.
         for (int y = 0; y < 512; y += 3)
           lexivor::superprint(big.hdc(), 0, y, "noise noise noise noise noise noise noise");
         // The limit holds for the save alone. Reading the good file back and making further files
         // must happen outside it.
         int32_t result = lxv::test::with_small_file_limit(
             [&] { return lxv_surface_save_png(big.hdc(), path.c_str()); });
         EXPECT_EQ(result, LXV_E_IO);
         EXPECT_EQ(errno, EFBIG);
         EXPECT_EQ(std::filesystem::file_size(path), good_size);
         // One entry, the old picture: whatever the failed save had begun to write is gone.
         // Loading the file and reading a pixel then shows that its content is still the small red
         // picture, since an equal size alone would not prove that.
         EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path), {}), 1);
         lxv_hdc back = 0;
         ASSERT_EQ(lxv_surface_load_png(path.c_str(), 0, &back), LXV_OK);
         uint32_t color = 0;
         EXPECT_EQ(lxv_surface_pixel(back, 1, 1, &color), LXV_OK);
         EXPECT_EQ(color, 0x0000FFu);
         lxv_surface_delete(back);
       }},
      {"PNG files that are missing, not PNG or cut short are refused",
       [](Region &) {
         TempDir tmp;
         const std::size_t handles = lxv_surface_live_handles();
         // Passed to every load in this row and compared once at the end, so none of the refusals
         // may have written a handle.
         lxv_hdc dc = 4242;
         // errno tells why: the system's error, or 0 for a file that is no
         // whole PNG.
         EXPECT_EQ(lxv_surface_load_png((tmp.path / "none.png").c_str(), 0, &dc), LXV_E_IO);
         EXPECT_EQ(errno, ENOENT);
         EXPECT_EQ(lxv_surface_load_png(nullptr, 0, &dc), LXV_E_ARG);
         auto text = tmp.path / "text.png";
         // The stream is a temporary, closed at the end of this statement, so the text is on disk
         // before the load reads it.
         std::ofstream(text) << "not a picture";
         EXPECT_EQ(lxv_surface_load_png(text.c_str(), 0, &dc), LXV_E_IO);
         EXPECT_EQ(errno, 0);
         lexivor::Surface image = lexivor::Surface::image(100, 50);
         lexivor::superprint(image.hdc(), 0, 0, "cut short");
         auto cut = tmp.path / "cut.png";
         image.save_png(cut.string());
         // Half of a real PNG still starts with a valid signature, so the loader gets past the
         // first check and has to notice the missing end.
         std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
         EXPECT_EQ(lxv_surface_load_png(cut.c_str(), 0, &dc), LXV_E_IO);
         EXPECT_EQ(errno, 0);
         EXPECT_EQ(lxv_surface_load_png(tmp.path.c_str(), 0, &dc), LXV_E_IO) << "a folder";
         EXPECT_EQ(errno, EISDIR);
         EXPECT_EQ(dc, 4242);
         // The one additional handle is the picture that was saved and cut; the refused loads must
         // add none.
         EXPECT_EQ(lxv_surface_live_handles(), handles + 1);
       }},

      // ---- Colours ----------------------------------------------------------
      {"WORDCOLOR of a null name is black", [](Region &) { EXPECT_EQ(WORDCOLOR(nullptr), 0); }},
      {"WORDCOLOR of 1 MiB",
       [](Region &r) {
         EXPECT_EQ(WORDCOLOR(r.place_text(std::string(kMiB, 'R'))), 0);
         // A colour name followed by blanks is not that colour: the blanks are not trimmed, and an
         // unknown name gives 0, which is black.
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
         // -1 and 21 lie just outside the valid indexes 0 to 20; the other two are the ends of the
         // 16-bit range.
         for (int16_t i : {int16_t{-32768}, int16_t{-1}, int16_t{21}, int16_t{32767}}) {
           EXPECT_EQ(lxv_get_sys_color(i), 0u) << i;
           EXPECT_EQ(lxv_set_sys_color(i, 0x123456), LXV_E_RANGE) << i;
         }
         // The low 16 bits of 1 << 20 are all zero, so an index cut to 16 bits before the range
         // check would become 0, a valid one. The negative index on the next line would do the
         // same.
         EXPECT_EQ(lexivor::sys_color(1 << 20), 0u);
         EXPECT_FALSE(lexivor::set_sys_color(-(1 << 20), 0));
       }},
      // ---- Keys -------------------------------------------------------------
      {"GETSTATEOFKEY of null, 1 MiB and every byte answers as ScrollLock",
       [](Region &r) {
         // The answer depends on the keyboard at the time of the run, so it is asked for first and
         // the others are compared with it rather than with a fixed number.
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

// A row's name as a test name: its words joined by underscores, other
// characters left out ("1 MiB" gives "1_MiB", "100,000" gives "100000").
std::string test_name(const char *name) {
  std::string out;
  bool gap = false;
  for (const char *p = name; *p != '\0'; ++p) {
    // isalnum is undefined for a negative char, hence the cast.
    auto c = static_cast<unsigned char>(*p);
    if (std::isalnum(c)) {
      // The underscore is written when the next letter or digit comes, not when the blank is met.
      // Several blanks thus give one underscore, and none stands at the start or the end: "null,
      // 1" becomes "null_1".
      if (gap && !out.empty())
        out += '_';
      out += static_cast<char>(c);
      gap = false;
    } else if (c == ' ' || c == '-') {
      gap = true;
    }
  }
  return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row.
// Without it a failing test would show the bytes of the struct instead of the row's name.
void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

// Every row is a test of its own, Hostile/Input.Row/<its name>, so that it
// runs alone (--gtest_filter='Hostile/Input.Row/WEP_at_the_ends_of_its_range')
// and fails alone. Each row gets a fresh guarded region for its texts.
class Input : public ::testing::TestWithParam<Row> {};

TEST_P(Input, Row) {
  // The 4096 bytes beyond 1 MiB leave room for the NUL and for the few characters that some rows
  // add to a text of that size.
  Region region(kMiB + 4096);
  GetParam().check(region);
}

INSTANTIATE_TEST_SUITE_P(Hostile, Input, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row> &info) {
                           // GoogleTest accepts letters, digits and underscores in these names and
                           // wants them unique within the suite, so two rows must not differ in
                           // punctuation alone.
                           return test_name(info.param.name);
                         });

} // namespace
