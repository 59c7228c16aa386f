// The SQLite face of the library: a loadable extension that registers the
// library's functions as SQL functions (".load lexivor" in the sqlite3
// shell, load_extension from any client). Each function only moves values
// between SQLite and the C interface; the rules are the library's own.
//
// SQLite holds TEXT as UTF-8 and the library works in code page 1252, so
// text is converted at this edge, both ways; a character that the other
// side cannot hold is an SQL error naming it. A BLOB is taken as code page
// 1252 bytes as they are, and the answer to one is a BLOB, unconverted:
// that is the way to cipher any byte. NULL in any argument gives NULL.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "encoding.h"
#include "lexivor/lexivor.h"
#include "numbers.h"

namespace {

using lxv::encoding::Codec;
using lxv::encoding::Failure;

// One codec per thread: a codec is used by one thread at a time, and SQLite
// may run the connections of a process on several.
const Codec *utf8(std::string &why) {
  thread_local std::unique_ptr<Codec> codec;
  thread_local std::string open_failure;
  if (!codec && open_failure.empty()) {
    codec = Codec::open("UTF-8", open_failure);
    if (!codec && open_failure.empty())
      open_failure = "UTF-8 cannot be converted";
  }
  if (!codec)
    why = open_failure;
  return codec.get();
}

const char *name_of(sqlite3_context *ctx) {
  return static_cast<const char *>(sqlite3_user_data(ctx));
}

void fail(sqlite3_context *ctx, const std::string &message, const char *name = nullptr) {
  std::string text = std::string(name ? name : name_of(ctx)) + ": " + message;
  sqlite3_result_error(ctx, text.c_str(), static_cast<int>(text.size()));
}

bool any_null(int argc, sqlite3_value **argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
      return true;
  return false;
}

// The text of a value in code page 1252, into out; blob tells whether it
// came as a BLOB. False, with why set, when it cannot be converted.
bool windows_text(sqlite3_value *value, std::string &out, bool &blob, std::string &why) {
  out.clear();
  blob = sqlite3_value_type(value) == SQLITE_BLOB;
  if (blob) {
    const void *bytes = sqlite3_value_blob(value);
    out.assign(static_cast<const char *>(bytes),
               static_cast<std::size_t>(sqlite3_value_bytes(value)));
    return true;
  }
  const unsigned char *text = sqlite3_value_text(value);
  if (!text) {
    why = "out of memory";
    return false;
  }
  std::string_view utf8_text(reinterpret_cast<const char *>(text),
                             static_cast<std::size_t>(sqlite3_value_bytes(value)));
  const Codec *codec = utf8(why);
  if (!codec)
    return false;
  if (!codec->changes(utf8_text)) {
    out.assign(utf8_text);
    return true;
  }
  Failure failure;
  if (!codec->to_windows(utf8_text, out, failure)) {
    why = failure.message;
    return false;
  }
  return true;
}

// The text of an argument in code page 1252, into out. False, with the
// error set, when it cannot be converted.
bool take_text(sqlite3_context *ctx, sqlite3_value *value, std::string &out, bool *blob = nullptr) {
  bool is_blob;
  std::string why;
  if (!windows_text(value, out, is_blob, why)) {
    fail(ctx, why);
    return false;
  }
  if (blob)
    *blob = is_blob;
  return true;
}

// Answers text (code page 1252) as TEXT in UTF-8, or as a BLOB as it is.
void give_text(sqlite3_context *ctx, std::string_view text, bool blob = false,
               const char *name = nullptr) {
  if (blob) {
    sqlite3_result_blob64(ctx, text.data(), text.size(), SQLITE_TRANSIENT);
    return;
  }
  std::string why;
  const Codec *codec = utf8(why);
  if (!codec) {
    fail(ctx, why, name);
    return;
  }
  if (!codec->changes(text)) {
    sqlite3_result_text64(ctx, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return;
  }
  std::string out;
  Failure failure;
  if (!codec->from_windows(text, out, failure)) {
    fail(ctx, failure.message + "; a BLOB argument gives the bytes as a BLOB", name);
    return;
  }
  sqlite3_result_text64(ctx, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// An integer argument: an INTEGER, a REAL of an integral value (12.0 is 12)
// or a text that is either, into *n; *beyond is -1 or 1 for a REAL past the
// 64-bit range (*n is then that end of it), else 0.
bool take_int64(sqlite3_context *ctx, sqlite3_value *value, std::int64_t *n, int *beyond) {
  *beyond = 0;
  int type = sqlite3_value_numeric_type(value);
  if (type == SQLITE_INTEGER) {
    *n = sqlite3_value_int64(value);
    return true;
  }
  double d = type == SQLITE_FLOAT ? sqlite3_value_double(value) : 0.5;
  if (type != SQLITE_FLOAT || !std::isfinite(d) || std::trunc(d) != d) {
    fail(ctx, "the number must be an integer");
    return false;
  }
  // 2^63 is the first double past the range; every double below it is an
  // integral value that int64 holds.
  constexpr double end = 9223372036854775808.0;
  if (d >= end || d < -end) {
    *beyond = d < 0 ? -1 : 1;
    *n = d < 0 ? INT64_MIN : INT64_MAX;
  } else {
    *n = static_cast<std::int64_t>(d);
  }
  return true;
}

// A number argument (a numeral's value, an ordinal's number, a token's
// number, a cipher key): an integer, as take_int64 reads one, in the range
// every face takes; anything else is an SQL error that says so.
bool take_number(sqlite3_context *ctx, sqlite3_value *value, std::int16_t *out) {
  std::int64_t n;
  int beyond;
  if (!take_int64(ctx, value, &n, &beyond))
    return false;
  if (beyond != 0 || !lxv::numbers::in_range(n)) {
    // A REAL beyond 64 bits is named as SQLite writes it ("1.0e+300").
    std::string number =
        beyond == 0 ? std::to_string(n)
                    : std::string(reinterpret_cast<const char *>(sqlite3_value_text(value)));
    fail(ctx, number + " is not " + lxv::numbers::range_words());
    return false;
  }
  *out = static_cast<std::int16_t>(n);
  return true;
}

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

// ---- lexivor_tokens(text, delimiters): one row per token -------------------
//
// A table-valued function, as json_each is: the columns number (from 1),
// offset (of the token's first character in the text, from 0, so that
// substr(text, offset + 1, length(token)) is the token) and token, and the
// two arguments as hidden columns. The tokens are those of lexivor_token.

enum TokenColumn { column_number, column_offset, column_token, column_text, column_delimiters };

struct TokenCursor {
  sqlite3_vtab_cursor base;                         // first, as SQLite expects
  sqlite3_value *arguments[2] = {nullptr, nullptr}; // the hidden columns' values
  std::string text;
  bool blob = false;
  lxv_token_span spans[LXV_MAX_TOKENS];
  std::size_t count = 0, row = 0;
};

int tokens_connect(sqlite3 *db, void *, int, const char *const *, sqlite3_vtab **table, char **) {
  int rc = sqlite3_declare_vtab(
      db, "create table x(number integer, offset integer, token text, text hidden,"
          " delimiters hidden)");
  if (rc != SQLITE_OK)
    return rc;
  *table = static_cast<sqlite3_vtab *>(sqlite3_malloc(sizeof(sqlite3_vtab)));
  if (!*table)
    return SQLITE_NOMEM;
  **table = sqlite3_vtab{};
  sqlite3_vtab_config(db, SQLITE_VTAB_INNOCUOUS);
  return SQLITE_OK;
}

int tokens_disconnect(sqlite3_vtab *table) {
  sqlite3_free(table);
  return SQLITE_OK;
}

// The arguments are the hidden columns, each equal to a value. A plan
// without both is the dearest, so that SQLite takes it only when the query
// lacks one, and the scan then says what is missing (idxNum holds a bit for
// each argument given).
int tokens_best_index(sqlite3_vtab *, sqlite3_index_info *info) {
  int given[2] = {-1, -1};
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto &c = info->aConstraint[i];
    if (c.iColumn < column_text || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
      continue;
    if (!c.usable)
      return SQLITE_CONSTRAINT;
    given[c.iColumn - column_text] = i;
  }
  int argument = 0;
  info->idxNum = 0;
  for (int k = 0; k < 2; ++k) {
    if (given[k] < 0)
      continue;
    info->aConstraintUsage[given[k]].argvIndex = ++argument;
    info->aConstraintUsage[given[k]].omit = 1;
    info->idxNum |= 1 << k;
  }
  info->estimatedCost = info->idxNum == 3 ? 10 : 1e300;
  info->estimatedRows = 10;
  return SQLITE_OK;
}

int tokens_open(sqlite3_vtab *, sqlite3_vtab_cursor **cursor) {
  auto *c = new (std::nothrow) TokenCursor;
  if (!c)
    return SQLITE_NOMEM;
  c->base = sqlite3_vtab_cursor{};
  *cursor = &c->base;
  return SQLITE_OK;
}

void forget_arguments(TokenCursor *c) {
  for (auto *&argument : c->arguments) {
    sqlite3_value_free(argument);
    argument = nullptr;
  }
}

int tokens_close(sqlite3_vtab_cursor *cursor) {
  auto *c = reinterpret_cast<TokenCursor *>(cursor);
  forget_arguments(c);
  delete c;
  return SQLITE_OK;
}

int tokens_filter(sqlite3_vtab_cursor *cursor, int given, const char *, int argc,
                  sqlite3_value **argv) {
  auto *c = reinterpret_cast<TokenCursor *>(cursor);
  c->count = c->row = 0;
  forget_arguments(c);
  if (given != 3 || argc != 2) {
    sqlite3_free(cursor->pVtab->zErrMsg);
    cursor->pVtab->zErrMsg =
        sqlite3_mprintf("lexivor_tokens takes two arguments, a text and its delimiters");
    return SQLITE_ERROR;
  }
  // The hidden columns read as the arguments, as json_each's do.
  for (int k = 0; k < 2; ++k)
    if (!(c->arguments[k] = sqlite3_value_dup(argv[k])))
      return SQLITE_NOMEM;
  if (any_null(argc, argv))
    return SQLITE_OK;
  std::string delimiters, why;
  bool delimiters_blob;
  if (!windows_text(argv[0], c->text, c->blob, why) ||
      !windows_text(argv[1], delimiters, delimiters_blob, why)) {
    sqlite3_free(cursor->pVtab->zErrMsg);
    cursor->pVtab->zErrMsg = sqlite3_mprintf("lexivor_tokens: %s", why.c_str());
    return SQLITE_ERROR;
  }
  c->count = lxv_tokens(c->text.data(), c->text.size(), delimiters.data(), delimiters.size(),
                        c->spans, LXV_MAX_TOKENS);
  return SQLITE_OK;
}

int tokens_next(sqlite3_vtab_cursor *cursor) {
  ++reinterpret_cast<TokenCursor *>(cursor)->row;
  return SQLITE_OK;
}

int tokens_eof(sqlite3_vtab_cursor *cursor) {
  auto *c = reinterpret_cast<TokenCursor *>(cursor);
  return c->row >= c->count;
}

int tokens_column(sqlite3_vtab_cursor *cursor, sqlite3_context *ctx, int column) {
  auto *c = reinterpret_cast<TokenCursor *>(cursor);
  const lxv_token_span &span = c->spans[c->row];
  switch (column) {
  case column_number:
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(c->row + 1));
    break;
  case column_offset:
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(span.offset));
    break;
  case column_token:
    give_text(ctx, std::string_view(c->text).substr(span.offset, span.length), c->blob,
              "lexivor_tokens");
    break;
  case column_text:
  case column_delimiters:
    sqlite3_result_value(ctx, c->arguments[column - column_text]);
    break;
  default:
    break;
  }
  return SQLITE_OK;
}

int tokens_rowid(sqlite3_vtab_cursor *cursor, sqlite3_int64 *rowid) {
  *rowid = static_cast<sqlite3_int64>(reinterpret_cast<TokenCursor *>(cursor)->row + 1);
  return SQLITE_OK;
}

sqlite3_module tokens_module() {
  sqlite3_module m{};
  m.xConnect = tokens_connect; // eponymous only: no xCreate
  m.xBestIndex = tokens_best_index;
  m.xDisconnect = tokens_disconnect;
  m.xOpen = tokens_open;
  m.xClose = tokens_close;
  m.xFilter = tokens_filter;
  m.xNext = tokens_next;
  m.xEof = tokens_eof;
  m.xColumn = tokens_column;
  m.xRowid = tokens_rowid;
  return m;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
sqlite3_lexivor_init(sqlite3 *db, char **error, const sqlite3_api_routines *api) {
  SQLITE_EXTENSION_INIT2(api);
  for (const Function &f : functions) {
    int rc =
        sqlite3_create_function_v2(db, f.name, f.arguments, SQLITE_UTF8 | f.flags,
                                   const_cast<char *>(f.name), f.call, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      *error = sqlite3_mprintf("lexivor: %s could not be registered", f.name);
      return rc;
    }
  }
  static const sqlite3_module tokens = tokens_module();
  return sqlite3_create_module(db, "lexivor_tokens", &tokens, nullptr);
}
