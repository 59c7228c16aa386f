// The scalar SQL functions: each only moves values between SQLite and the
// C interface.
#include "edge.h"
SQLITE_EXTENSION_INIT3

#include <charconv>
#include <cstdint>
#include <string>

#include "lexivor/lexivor.h"

namespace lxv::sqlite {

namespace {

void amount_in_words(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  if (any_null(argc, argv))
    return;
  char words[LXV_GETWORDNUMBER_SIZE];
  std::size_t length;
  switch (sqlite3_value_type(argv[0])) {
  case SQLITE_FLOAT: {
    // Straight from the double: its value, with no trip through text.
    double amount = sqlite3_value_double(argv[0]);
    length = lxv_amount_in_words_value(&amount, words);
    break;
  }
  case SQLITE_INTEGER: {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(argv[0])).ptr;
    length = lxv_amount_in_words(digits, static_cast<std::size_t>(end - digits), words);
    break;
  }
  default: {
    // A BLOB's wording is a BLOB, as every text function answers one.
    std::string text;
    bool blob;
    if (!take_text(ctx, argv[0], text, &blob))
      return;
    length = lxv_amount_in_words(text.data(), text.size(), words);
    if (blob) {
      sqlite3_result_blob(ctx, words, static_cast<int>(length), SQLITE_TRANSIENT);
      return;
    }
  }
  }
  sqlite3_result_text(ctx, words, static_cast<int>(length), SQLITE_TRANSIENT);
}

// The cheque wording of an amount in a style (the second argument, or none):
// a TEXT or BLOB read exactly as one amount, an INTEGER by its digits, a
// REAL by the shortest decimal text that reads back as it. An amount that
// is not one, out of range, or an unknown style word is an error that says
// so (with the offset where reading stopped) and quotes the amount.
void cheque(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  if (any_null(argc, argv))
    return;
  std::string text;
  bool blob = false;
  switch (sqlite3_value_type(argv[0])) {
  case SQLITE_FLOAT: {
    // Room for any double written out in full.
    char digits[1100];
    auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_double(argv[0]),
                             std::chars_format::fixed)
                   .ptr;
    text.assign(digits, end);
    break;
  }
  case SQLITE_INTEGER: {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(argv[0])).ptr;
    text.assign(digits, end);
    break;
  }
  default:
    if (!take_text(ctx, argv[0], text, &blob))
      return;
  }
  std::string style;
  if (argc > 1 && !take_text(ctx, argv[1], style))
    return;
  char words[LXV_CHEQUE_SIZE];
  std::size_t where = 0;
  const int32_t status = lxv_cheque_words(text.data(), text.size(), style.data(), style.size(),
                                          words, sizeof words, &where);
  if (status == LXV_OK) {
    give_text(ctx, {words, where}, blob);
    return;
  }
  if (status == LXV_E_STYLE) {
    fail(ctx, std::string("style: ") + words);
    return;
  }
  // The amount as it was given, in UTF-8 (a BLOB's bytes as they are).
  const auto *given = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
  fail(ctx, std::string(words) + ": '" +
                (given != nullptr
                     ? std::string(given, static_cast<std::size_t>(sqlite3_value_bytes(argv[0])))
                     : text) +
                "'");
}

template <std::size_t (*count)(const char *, std::size_t)>
void count_of(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  std::string text;
  if (any_null(argc, argv) || !take_text(ctx, argv[0], text))
    return;
  sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(count(text.data(), text.size())));
}

// A path query of the five: the export with its NUL-terminated copy of the
// path and a buffer that holds the longest answer of any of them.
template <void(LXV_CALL *query)(const char *, char *)>
void path_query(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  std::string path;
  bool blob;
  if (any_null(argc, argv) || !take_text(ctx, argv[0], path, &blob))
    return;
  char answer[LXV_PATH_ANSWER_SIZE];
  query(path.c_str(), answer);
  give_text(ctx, answer, blob);
}

void ordinal(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  std::int16_t n;
  if (any_null(argc, argv) || !take_number(ctx, argv[0], &n))
    return;
  sqlite3_result_text(ctx, lxv_ordinal_suffix(n), -1, SQLITE_STATIC);
}

void roman(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  std::int16_t value;
  if (any_null(argc, argv) || !take_number(ctx, argv[0], &value))
    return;
  std::string numeral(lxv_roman(value, nullptr, 0) + 1, '\0');
  std::size_t length = lxv_roman(value, numeral.data(), numeral.size());
  sqlite3_result_text64(ctx, numeral.data(), length, SQLITE_TRANSIENT, SQLITE_UTF8);
}

template <std::size_t (*rewrite)(char *, std::size_t)>
void rewrite_of(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  std::string text;
  bool blob;
  if (any_null(argc, argv) || !take_text(ctx, argv[0], text, &blob))
    return;
  std::size_t length = rewrite(text.data(), text.size());
  give_text(ctx, std::string_view(text.data(), length), blob);
}

template <std::size_t (*cipher)(char *, std::size_t, std::int32_t)>
void cipher_of(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  std::string text;
  bool blob;
  std::int16_t key;
  if (any_null(argc, argv) || !take_number(ctx, argv[1], &key) ||
      !take_text(ctx, argv[0], text, &blob))
    return;
  std::size_t length = cipher(text.data(), text.size(), key);
  give_text(ctx, std::string_view(text.data(), length), blob);
}

void token_count(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  std::string text, delimiters;
  if (any_null(argc, argv) || !take_text(ctx, argv[0], text) ||
      !take_text(ctx, argv[1], delimiters))
    return;
  sqlite3_result_int64(ctx, GETTOKENCOUNT(text.c_str(), delimiters.c_str()));
}

void token(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  std::string text, delimiters;
  bool blob;
  std::int16_t number;
  if (any_null(argc, argv) || !take_number(ctx, argv[2], &number) ||
      !take_text(ctx, argv[0], text, &blob) || !take_text(ctx, argv[1], delimiters))
    return;
  char answer[LXV_GETTOKEN_SIZE];
  GETTOKEN(text.c_str(), delimiters.c_str(), number, answer);
  give_text(ctx, answer, blob);
}

// The colour of a colour name: not the same answer for ever, since the
// system colour names follow the process's system colours.
void word_color(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  std::string name;
  if (any_null(argc, argv) || !take_text(ctx, argv[0], name))
    return;
  sqlite3_result_int64(ctx, WORDCOLOR(name.c_str()));
}

// 1 when the named lock key is on or shift key is held, else 0; the
// keyboard is read at every call.
void key_state(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  std::string name;
  if (any_null(argc, argv) || !take_text(ctx, argv[0], name))
    return;
  sqlite3_result_int(ctx, GETSTATEOFKEY(name.c_str()) != 0 ? 1 : 0);
}

struct Function {
  const char *name;
  int arguments;
  void (*call)(sqlite3_context *, int, sqlite3_value **);
  int flags;
};

// The same arguments always give the same answer: the function may stand in
// indexes, generated columns, views and triggers.
constexpr int pure = SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;

constexpr Function functions[] = {
    {"lexivor_amount_in_words", 1, amount_in_words, pure},
    {"lexivor_cheque", 1, cheque, pure},
    {"lexivor_cheque", 2, cheque, pure},
    {"lexivor_count_words", 1, count_of<lxv_count_words>, pure},
    {"lexivor_count_breaks", 1, count_of<lxv_count_breaks>, pure},
    {"lexivor_ext", 1, path_query<EXTFROMPATH>, pure},
    {"lexivor_drive", 1, path_query<DRIVEFROMPATH>, pure},
    {"lexivor_dir", 1, path_query<DIRFROMPATH>, pure},
    {"lexivor_file", 1, path_query<FILENAMEONLYFROMPATH>, pure},
    {"lexivor_fullname", 1, path_query<FULLFILENAMEFROMPATH>, pure},
    {"lexivor_ordinal", 1, ordinal, pure},
    {"lexivor_roman", 1, roman, pure},
    {"lexivor_to_name", 1, rewrite_of<lxv_to_name>, pure},
    {"lexivor_reverse", 1, rewrite_of<lxv_reverse>, pure},
    {"lexivor_encrypt", 2, cipher_of<lxv_encrypt>, pure},
    {"lexivor_decrypt", 2, cipher_of<lxv_decrypt>, pure},
    {"lexivor_token_count", 2, token_count, pure},
    {"lexivor_token", 3, token, pure},
    // The colours of the system colour names may change while the database
    // is open.
    {"lexivor_word_color", 1, word_color, SQLITE_INNOCUOUS},
    // The keyboard of the machine the database is read on: only where a
    // query asks for it. SQLite refuses it in views, triggers, generated
    // columns and indexes; SQLite 3.40 lets a CHECK constraint call it, which
    // the README warns of, as no function can tell where it is called from.
    {"lexivor_key_state", 1, key_state, SQLITE_DIRECTONLY},
};

} // namespace

int register_functions(sqlite3 *db, char **error) {
  for (const Function &f : functions) {
    int rc =
        sqlite3_create_function_v2(db, f.name, f.arguments, SQLITE_UTF8 | f.flags,
                                   const_cast<char *>(f.name), f.call, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      *error = sqlite3_mprintf("lexivor: %s could not be registered", f.name);
      return rc;
    }
  }
  return SQLITE_OK;
}

} // namespace lxv::sqlite
