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
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "encoding.h"
#include "lexivor/lexivor.h"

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

void fail(sqlite3_context *ctx, const std::string &message) {
  std::string text = std::string(name_of(ctx)) + ": " + message;
  sqlite3_result_error(ctx, text.c_str(), static_cast<int>(text.size()));
}

bool any_null(int argc, sqlite3_value **argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
      return true;
  return false;
}

// The text of an argument in code page 1252, into out. blob tells whether
// it came as a BLOB. False, with the error set, when it cannot be converted.
bool take_text(sqlite3_context *ctx, sqlite3_value *value, std::string &out, bool *blob = nullptr) {
  out.clear();
  if (sqlite3_value_type(value) == SQLITE_BLOB) {
    const void *bytes = sqlite3_value_blob(value);
    out.assign(static_cast<const char *>(bytes),
               static_cast<std::size_t>(sqlite3_value_bytes(value)));
    if (blob)
      *blob = true;
    return true;
  }
  if (blob)
    *blob = false;
  const unsigned char *text = sqlite3_value_text(value);
  if (!text) {
    sqlite3_result_error_nomem(ctx);
    return false;
  }
  std::string_view utf8_text(reinterpret_cast<const char *>(text),
                             static_cast<std::size_t>(sqlite3_value_bytes(value)));
  std::string why;
  const Codec *codec = utf8(why);
  if (!codec) {
    fail(ctx, why);
    return false;
  }
  if (!codec->changes(utf8_text)) {
    out.assign(utf8_text);
    return true;
  }
  Failure failure;
  if (!codec->to_windows(utf8_text, out, failure)) {
    fail(ctx, failure.message);
    return false;
  }
  return true;
}

// Answers text (code page 1252) as TEXT in UTF-8, or as a BLOB as it is.
void give_text(sqlite3_context *ctx, std::string_view text, bool blob = false) {
  if (blob) {
    sqlite3_result_blob64(ctx, text.data(), text.size(), SQLITE_TRANSIENT);
    return;
  }
  std::string why;
  const Codec *codec = utf8(why);
  if (!codec) {
    fail(ctx, why);
    return;
  }
  if (!codec->changes(text)) {
    sqlite3_result_text64(ctx, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return;
  }
  std::string out;
  Failure failure;
  if (!codec->from_windows(text, out, failure)) {
    fail(ctx, failure.message + "; a BLOB argument gives the bytes as a BLOB");
    return;
  }
  sqlite3_result_text64(ctx, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// An INTEGER argument (or a text or REAL that is one), into *out clamped to
// [low, high]: the library clamps these numbers itself to a smaller range,
// so the answer is the same as for the number unclamped.
bool take_integer(sqlite3_context *ctx, sqlite3_value *value, std::int64_t low, std::int64_t high,
                  std::int64_t *out) {
  if (sqlite3_value_numeric_type(value) != SQLITE_INTEGER) {
    fail(ctx, "the number must be an integer");
    return false;
  }
  std::int64_t n = sqlite3_value_int64(value);
  *out = n < low ? low : n > high ? high : n;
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
    std::string text;
    if (!take_text(ctx, argv[0], text))
      return;
    length = lxv_amount_in_words(text.data(), text.size(), words);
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
  std::int64_t n;
  if (any_null(argc, argv) || !take_integer(ctx, argv[0], INT32_MIN, INT32_MAX, &n))
    return;
  // The suffix is that of the last two digits, so the clamp to 32 bits
  // must not be what decides it: beyond that range the number is refused.
  if (n != sqlite3_value_int64(argv[0])) {
    fail(ctx, "the number must lie between -2147483648 and 2147483647");
    return;
  }
  sqlite3_result_text(ctx, lxv_ordinal_suffix(static_cast<std::int32_t>(n)), -1, SQLITE_STATIC);
}

void roman(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  std::int64_t n;
  if (any_null(argc, argv) || !take_integer(ctx, argv[0], INT32_MIN, INT32_MAX, &n))
    return;
  if (n != sqlite3_value_int64(argv[0])) {
    fail(ctx, "the number must lie between -2147483648 and 2147483647");
    return;
  }
  auto value = static_cast<std::int32_t>(n);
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
  std::int64_t key;
  if (any_null(argc, argv) || !take_integer(ctx, argv[1], INT32_MIN, INT32_MAX, &key) ||
      !take_text(ctx, argv[0], text, &blob))
    return;
  std::size_t length = cipher(text.data(), text.size(), static_cast<std::int32_t>(key));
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
  std::int64_t number;
  if (any_null(argc, argv) || !take_integer(ctx, argv[2], INT16_MIN, INT16_MAX, &number) ||
      !take_text(ctx, argv[0], text, &blob) || !take_text(ctx, argv[1], delimiters))
    return;
  char answer[LXV_GETTOKEN_SIZE];
  GETTOKEN(text.c_str(), delimiters.c_str(), static_cast<std::int16_t>(number), answer);
  give_text(ctx, answer, blob);
}

struct Function {
  const char *name;
  int arguments;
  void (*call)(sqlite3_context *, int, sqlite3_value **);
};

// Every one of them is pure: the same arguments always give the same answer,
// so they may stand in indexes, generated columns, views and triggers.
constexpr Function functions[] = {
    {"lexivor_amount_in_words", 1, amount_in_words},
    {"lexivor_count_words", 1, count_of<lxv_count_words>},
    {"lexivor_count_breaks", 1, count_of<lxv_count_breaks>},
    {"lexivor_ext", 1, path_query<EXTFROMPATH>},
    {"lexivor_drive", 1, path_query<DRIVEFROMPATH>},
    {"lexivor_dir", 1, path_query<DIRFROMPATH>},
    {"lexivor_file", 1, path_query<FILENAMEONLYFROMPATH>},
    {"lexivor_fullname", 1, path_query<FULLFILENAMEFROMPATH>},
    {"lexivor_ordinal", 1, ordinal},
    {"lexivor_roman", 1, roman},
    {"lexivor_to_name", 1, rewrite_of<lxv_to_name>},
    {"lexivor_reverse", 1, rewrite_of<lxv_reverse>},
    {"lexivor_encrypt", 2, cipher_of<lxv_encrypt>},
    {"lexivor_decrypt", 2, cipher_of<lxv_decrypt>},
    {"lexivor_token_count", 2, token_count},
    {"lexivor_token", 3, token},
};

} // namespace

extern "C" __attribute__((visibility("default"))) int
sqlite3_lexivor_init(sqlite3 *db, char **error, const sqlite3_api_routines *api) {
  SQLITE_EXTENSION_INIT2(api);
  for (const Function &f : functions) {
    int rc = sqlite3_create_function_v2(
        db, f.name, f.arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
        const_cast<char *>(f.name), f.call, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      *error = sqlite3_mprintf("lexivor: %s could not be registered", f.name);
      return rc;
    }
  }
  return SQLITE_OK;
}
