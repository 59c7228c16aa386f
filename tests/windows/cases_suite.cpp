// The case tables of tests/cases, shared with the Linux tests, run through
// the DLL's exports: the answers must be byte for byte those of Linux.
#include "harness.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "cases/cheque_cases.h"
#include "cases/color_key_cases.h"
#include "cases/count_cases.h"
#include "cases/number_cases.h"
#include "cases/path_cases.h"
#include "cases/text_cases.h"

namespace {

using lxv::wine::check;
using lxv::wine::quoted;

// A result buffer of the caller: larger than any answer, filled with a
// marker byte, so that a write past the answer's NUL shows.
struct ResultBuffer {
  // Also bounds what the helpers may copy in: in_place and in_place_key copy the text and its NUL
  // without a length check, so each case text must stay below 2048 bytes.
  static constexpr std::size_t size = 2048;
  char bytes[size];
  // The marker must not be zero: memchr in answer() would otherwise find a NUL that the function
  // under test never wrote.
  ResultBuffer() { std::memset(bytes, 0x55, size); }
  // The answer, checked to be NUL-terminated with nothing written after it
  // (nor, for a function working in place, after the caller's text, whose
  // first `given` bytes and NUL it may keep).
  std::string answer(const char *what, std::size_t given = 0) const {
    // The first NUL ends the answer. Without one there is no length to measure, so after the
    // failed check the result is an empty string and the scan is skipped.
    const void *nul = std::memchr(bytes, '\0', size);
    check(nul != nullptr, "%s wrote no NUL", what);
    if (nul == nullptr)
      return {};
    std::size_t n = static_cast<std::size_t>(static_cast<const char *>(nul) - bytes);
    bool untouched = true;
    // The scan starts one past the later of the two NULs. If a 300-byte text is replaced in place
    // by a 15-byte answer, n is 15 and given is 300, so bytes 16 to 300 may hold remains of the
    // text and checking begins at 301. With given 0, it begins right after the answer's NUL.
    for (std::size_t i = (given > n ? given : n) + 1; i < size; ++i)
      untouched = untouched && static_cast<unsigned char>(bytes[i]) == 0x55;
    check(untouched, "%s wrote past the NUL of its answer", what);
    return std::string(bytes, n);
  }
};

void expect_text(const std::string &got, const char *expected, const char *what,
                 const char *input) {
  check(got == expected, "%s(%s) is %s, not %s", what, quoted(input).c_str(), quoted(got).c_str(),
        quoted(expected).c_str());
}

// ---- Words and breaks ------------------------------------------------------

void run_count_cases() {
  // LXV_DLL counts a failed check for an export that is missing, so the early return below skips
  // the calls through a null pointer without hiding the failure.
  auto words = LXV_DLL(COUNTWORDS);
  auto breaks = LXV_DLL(COUNTBREAKS);
  auto words_n = LXV_DLL(lxv_count_words);
  auto breaks_n = LXV_DLL(lxv_count_breaks);
  if (!words || !breaks || !words_n || !breaks_n)
    return;
  for (const auto &c : lxv::cases::count_cases) {
    check(words(c.text) == c.words, "COUNTWORDS(%s) is %d, not %d", quoted(c.text).c_str(),
          words(c.text), c.words);
    check(breaks(c.text) == c.breaks, "COUNTBREAKS(%s) is %d, not %d", quoted(c.text).c_str(),
          breaks(c.text), c.breaks);
    // The lxv_ forms take a length, here the text without its NUL, and must agree with the same
    // table columns as the NUL-terminated forms.
    std::size_t n = std::strlen(c.text);
    check(words_n(c.text, n) == static_cast<std::size_t>(c.words), "lxv_count_words(%s)",
          quoted(c.text).c_str());
    check(breaks_n(c.text, n) == static_cast<std::size_t>(c.breaks), "lxv_count_breaks(%s)",
          quoted(c.text).c_str());
  }
}

// ---- Paths -------------------------------------------------------------------

using PathQuery = void LXV_CALL(const char *, char *);

// The buffer is new for each call and answer() gets no given length, so a path query may write its
// answer and one NUL, nothing more.
std::string ask(PathQuery *q, const char *name, const char *path) {
  ResultBuffer out;
  q(path, out.bytes);
  return out.answer(name);
}

void run_path_cases() {
  struct Query {
    const char *name;
    PathQuery *fn;
  };
// Turns each row of LXV_PATH_QUERIES into a name and its typed export; the other columns are
// dropped. The array therefore keeps the order of that list, which the indexes below depend on.
#define LXV_BIND(name, cpp, size, bit, message, answer) {#name, LXV_DLL(name)},
  const Query queries[] = {LXV_PATH_QUERIES(LXV_BIND)};
#undef LXV_BIND
  // A missing export has already been counted as a failure by LXV_DLL; one null pointer ends the
  // whole path run, since the loops below call every entry.
  for (const Query &q : queries)
    if (q.fn == nullptr)
      return;
  for (const auto &c : lxv::cases::query_cases)
    for (std::size_t i = 0; i < std::size(queries); ++i)
      expect_text(ask(queries[i].fn, queries[i].name, c.path),
                  c.*lxv::cases::path_query_rules[i].column, queries[i].name, c.path);
  // One call after another: nothing of the first is left in the second.
  for (auto [q, s] : {std::pair{queries[3], lxv::cases::filename_only_sequence},
                      std::pair{queries[0], lxv::cases::ext_sequence}}) {
    // Both calls of a pair use buffers of their own, so anything carried from the first answer to
    // the second can only come from state kept inside the DLL.
    expect_text(ask(q.fn, q.name, s.first), s.first_answer, q.name, s.first);
    expect_text(ask(q.fn, q.name, s.second), s.second_answer, q.name, s.second);
  }
}

// ---- Tokens, reversal, name case, cipher -----------------------------------

// The text of a limit case: `length` copies of `fill`.
std::string repeated(const lxv::cases::LimitCase &c) {
  return std::string(static_cast<std::size_t>(c.length), c.fill);
}

// An in-place function's answer for text, in a copy of it.
template <typename F> std::string in_place(F f, const std::string &text, const char *what) {
  // The copy includes the NUL, and the original length is handed to answer(), so that a shorter
  // result may leave the tail of the old text behind it.
  ResultBuffer out;
  std::memcpy(out.bytes, text.c_str(), text.size() + 1);
  f(out.bytes);
  return out.answer(what, text.size());
}

template <typename F>
std::string in_place_key(F f, const std::string &text, int key, const char *what) {
  ResultBuffer out;
  std::memcpy(out.bytes, text.c_str(), text.size() + 1);
  // The exports take a 16-bit key while the tables hold an int, so the key is narrowed here, in
  // one place for both directions.
  f(out.bytes, static_cast<int16_t>(key));
  return out.answer(what, text.size());
}

void run_text_cases() {
  auto count = LXV_DLL(GETTOKENCOUNT);
  auto token = LXV_DLL(GETTOKEN);
  auto reverse = LXV_DLL(REVERSESTRING);
  auto to_name = LXV_DLL(TONAME);
  auto encrypt = LXV_DLL(ENCRYPT);
  auto decrypt = LXV_DLL(DECRYPT);
  if (!count || !token || !reverse || !to_name || !encrypt || !decrypt)
    return;
  auto fetch = [&](const char *text, const char *delimiters, int number) {
    ResultBuffer out;
    token(text, delimiters, static_cast<int16_t>(number), out.bytes);
    return out.answer("GETTOKEN");
  };
  for (const auto &c : lxv::cases::token_count_cases)
    check(count(c.text, c.delimiters) == c.count, "GETTOKENCOUNT(%s, %s) is %d, not %d",
          quoted(c.text).c_str(), quoted(c.delimiters).c_str(), count(c.text, c.delimiters),
          c.count);
  // The message arguments are evaluated even when the check passes, so every case fetches its
  // token twice; the text shown on a failure is that of the second call.
  for (const auto &c : lxv::cases::token_cases)
    check(fetch(c.text, c.delimiters, c.number) == c.token, "GETTOKEN(%s, %s, %d) is %s, not %s",
          quoted(c.text).c_str(), quoted(c.delimiters).c_str(), c.number,
          quoted(fetch(c.text, c.delimiters, c.number)).c_str(), quoted(c.token).c_str());
  // The text is one repeated byte with no comma in it, hence a single token. When accepted, the
  // count is 1 and the numbers -1, 1 and 2 all give the whole text, even though 2 is beyond the
  // count; when refused, the count is 0 and each of them gives an empty string.
  for (const auto &c : lxv::cases::token_limit_cases) {
    std::string text = repeated(c);
    std::string expected = c.refused ? "" : text;
    check(count(text.c_str(), ",") == (c.refused ? 0 : 1), "GETTOKENCOUNT of %d bytes", c.length);
    for (int n : {-1, 1, 2})
      check(fetch(text.c_str(), ",", n) == expected, "GETTOKEN %d of %d bytes", n, c.length);
  }
  for (const auto &c : lxv::cases::reverse_cases)
    expect_text(in_place(reverse, c.text, "REVERSESTRING"), c.result, "REVERSESTRING", c.text);
  for (const auto &c : lxv::cases::name_cases)
    expect_text(in_place(to_name, c.text, "TONAME"), c.result, "TONAME", c.text);
  // Decryption starts from the table's own text, not from the output of ENCRYPT, so each direction
  // is checked separately and an error in one cannot be cancelled by the other.
  for (const auto &c : lxv::cases::cipher_cases) {
    std::string what = "ENCRYPT key " + std::to_string(c.key);
    expect_text(in_place_key(encrypt, c.text, c.key, "ENCRYPT"), c.encrypted, what.c_str(), c.text);
    what = "DECRYPT key " + std::to_string(c.key);
    expect_text(in_place_key(decrypt, c.text, c.key, "DECRYPT"), c.decrypted, what.c_str(), c.text);
  }
  for (const auto &c : lxv::cases::in_place_limit_cases) {
    std::string text = repeated(c);
    // The expected answers assume a fill of 'x': three bytes "xxx" become "Xxx" by TONAME, "yyy"
    // by ENCRYPT with key 1 and "www" by DECRYPT with key 1. append(text, 1) takes the text from
    // its second byte and throws on an empty one, so an accepted length must be at least 1. A
    // refused text is replaced by the message itself.
    std::string named = c.refused ? "String Too Long" : std::string(1, 'X').append(text, 1);
    std::string up = c.refused ? "String Too Long" : std::string(text.size(), 'y');
    std::string down = c.refused ? "String Too Long" : std::string(text.size(), 'w');
    check(in_place(to_name, text, "TONAME") == named, "TONAME of %d bytes", c.length);
    check(in_place_key(encrypt, text, 1, "ENCRYPT") == up, "ENCRYPT of %d bytes", c.length);
    check(in_place_key(decrypt, text, 1, "DECRYPT") == down, "DECRYPT of %d bytes", c.length);
  }
}

// ---- Number wording ----------------------------------------------------------

void run_number_cases() {
  auto ordinal = LXV_DLL(GETORDINALEXT);
  auto roman = LXV_DLL(GETROMANNUMBER);
  auto words = LXV_DLL(GETWORDNUMBER);
  if (!ordinal || !roman || !words)
    return;
  for (const auto &c : lxv::cases::ordinal_cases) {
    ResultBuffer out;
    ordinal(static_cast<int16_t>(c.number), out.bytes);
    std::string got = out.answer("GETORDINALEXT");
    check(got == c.suffix, "GETORDINALEXT(%d) is %s, not \"%s\"", c.number, quoted(got).c_str(),
          c.suffix);
  }
  for (const auto &c : lxv::cases::roman_cases) {
    ResultBuffer out;
    roman(static_cast<int16_t>(c.value), out.bytes);
    std::string got = out.answer("GETROMANNUMBER");
    check(got == c.numeral, "GETROMANNUMBER(%d) is %s, not \"%s\"", c.value, quoted(got).c_str(),
          c.numeral);
  }
  // The amounts, the reading rules and the cents of the working precision:
  // identical on the 32-bit build, whose doubles are SSE2 doubles.
  auto run_amounts = [&](const auto &cases) {
    for (const auto &c : cases) {
      ResultBuffer out;
      words(c.text, out.bytes);
      expect_text(out.answer("GETWORDNUMBER"), c.wording, "GETWORDNUMBER", c.text);
    }
  };
  run_amounts(lxv::cases::amount_cases);
  run_amounts(lxv::cases::amount_reading_cases);
  run_amounts(lxv::cases::amount_decision_cases);
  // These texts are std::string objects, which do not convert to the const char * that run_amounts
  // passes on, so they need a loop with c_str().
  for (const auto &c : lxv::cases::long_amount_cases()) {
    ResultBuffer out;
    words(c.text.c_str(), out.bytes);
    expect_text(out.answer("GETWORDNUMBER"), c.wording, "GETWORDNUMBER", c.text.c_str());
  }
}

// The cheque wording: the wordings, and the refusals with where reading
// stopped, as on Linux; a buffer too small is left empty.
void run_cheque_cases() {
  auto cheque = LXV_DLL(lxv_cheque_words);
  if (!cheque)
    return;
  for (const auto &c : lxv::cases::cheque_cases) {
    ResultBuffer out;
    // On success this receives the length of the wording without its NUL, which the check below
    // compares with the answer.
    std::size_t where = 0;
    int32_t status = cheque(c.amount, std::strlen(c.amount), c.style, std::strlen(c.style),
                            out.bytes, LXV_CHEQUE_SIZE, &where);
    // It may write anywhere in its room, never past it.
    std::string got = out.answer("lxv_cheque_words", LXV_CHEQUE_SIZE - 1);
    check(status == LXV_OK && where == got.size(), "lxv_cheque_words(%s, %s) answers %d",
          quoted(c.amount).c_str(), quoted(c.style).c_str(), static_cast<int>(status));
    expect_text(got, c.wording, "lxv_cheque_words", c.amount);
    // The room is exactly one byte short: a wording of 40 characters needs 41 with its NUL and
    // gets 40. The call must report LXV_E_ROOM, still give 40 as the length, and write nothing
    // after the NUL at the start.
    ResultBuffer small;
    status = cheque(c.amount, std::strlen(c.amount), c.style, std::strlen(c.style), small.bytes,
                    got.size(), &where);
    check(status == LXV_E_ROOM && where == got.size() && small.answer("lxv_cheque_words") == "",
          "lxv_cheque_words(%s) into %u bytes answers %d", quoted(c.amount).c_str(),
          static_cast<unsigned>(got.size()), static_cast<int>(status));
  }
  // As LexCheque of LexivorWrappers.bas calls it: both texts read to their
  // NUL, the lengths -1.
  {
    ResultBuffer out;
    std::size_t where = 0;
    int32_t status =
        cheque("1,234.56", SIZE_MAX, "USD only", SIZE_MAX, out.bytes, LXV_CHEQUE_SIZE, &where);
    expect_text(out.answer("lxv_cheque_words", LXV_CHEQUE_SIZE - 1),
                "One Thousand Two Hundred Thirty-Four Dollars and Fifty-Six Cents Only",
                "lxv_cheque_words", "1,234.56");
    check(status == LXV_OK, "lxv_cheque_words to the NUL answers %d", static_cast<int>(status));
  }
  for (const auto &c : lxv::cases::cheque_refusals) {
    ResultBuffer out;
    std::size_t where = 0;
    // A refusal is not left empty like a buffer that is too small: besides the status and the
    // position, some text must be in the buffer, though its wording is not compared.
    int32_t status = cheque(c.amount, std::strlen(c.amount), c.style, std::strlen(c.style),
                            out.bytes, LXV_CHEQUE_SIZE, &where);
    check(status == c.status && where == c.where &&
              !out.answer("lxv_cheque_words", LXV_CHEQUE_SIZE - 1).empty(),
          "lxv_cheque_words(%s, %s) answers %d at %u, not %d at %u", quoted(c.amount).c_str(),
          quoted(c.style).c_str(), static_cast<int>(status), static_cast<unsigned>(where), c.status,
          static_cast<unsigned>(c.where));
  }
}

// ---- Colour names ------------------------------------------------------------

// A system colour name answers Windows' own current colour of its element.
void run_color_cases() {
  auto word_color = LXV_DLL(WORDCOLOR);
  if (!word_color)
    return;
  for (const auto &c : lxv::cases::color_cases) {
    // A negative system_index marks a name with a fixed value in the table. For the others the
    // expected colour is read at run time, because it depends on the scheme of the session.
    uint32_t expected = c.system_index < 0 ? c.value : GetSysColor(c.system_index);
    auto got = static_cast<uint32_t>(word_color(c.name));
    check(got == expected, "WORDCOLOR(%s) is 0x%06X, not 0x%06X", quoted(c.name).c_str(),
          static_cast<unsigned>(got), static_cast<unsigned>(expected));
  }
}

// Each group looks up its own exports and returns by itself when one is missing, so the groups
// after it still run.
LXV_SUITE(cases) {
  run_count_cases();
  run_color_cases();
  run_path_cases();
  run_text_cases();
  run_number_cases();
  run_cheque_cases();
}

} // namespace
