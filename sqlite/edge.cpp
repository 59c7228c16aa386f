// The SQLite extension's edge: values between SQLite and the library.
#include "edge.h"
// Carries arguments and results between SQLite's values and the library's code page 1252.
// take_text wraps windows_text and give_text goes the other way, both with the calling thread's
// codec from utf8(); take_number narrows what take_int64 reads. The take functions report a
// failure through fail() before returning false, so a caller has only to return. SQLite's
// functions are reached through the API pointer declared here, which the extension's entry point
// must set first.
SQLITE_EXTENSION_INIT3

#include <cmath>
#include <memory>

#include "encoding.h"
#include "lexivor/lexivor.h"
#include "numbers.h"

namespace lxv::sqlite {

namespace {

using lxv::encoding::Codec;
using lxv::encoding::Failure;

// One codec per thread: a codec is used by one thread at a time, and SQLite
// may run the connections of a process on several.
const Codec *utf8(std::string &why) {
  thread_local std::unique_ptr<Codec> codec;
  thread_local std::string open_failure;
  // A failed open is remembered, so the thread does not try again and later calls give the same
  // message.
  if (!codec && open_failure.empty()) {
    codec = Codec::open("UTF-8", open_failure);
    // An empty open_failure means not yet tried, so a failure without a message is given one.
    if (!codec && open_failure.empty())
      open_failure = "UTF-8 cannot be converted";
  }
  if (!codec)
    why = open_failure;
  return codec.get();
}

// The name is the user data set by register_functions; where the user data is anything else,
// fail() needs its name argument.
const char *name_of(sqlite3_context *ctx) {
  return static_cast<const char *>(sqlite3_user_data(ctx));
}

} // namespace

void fail(sqlite3_context *ctx, const std::string &message, const char *name) {
  std::string text = std::string(name ? name : name_of(ctx)) + ": " + message;
  sqlite3_result_error(ctx, text.c_str(), static_cast<int>(text.size()));
}

bool any_null(int argc, sqlite3_value **argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
      return true;
  return false;
}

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
  // Rule out NULL before calling: SQLite gives a null pointer for it too, and it would be reported
  // as out of memory.
  if (!text) {
    why = "out of memory";
    return false;
  }
  // The size is asked for after sqlite3_value_text, so it counts the bytes of the UTF-8 form, also
  // for a number turned into text.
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

bool take_text(sqlite3_context *ctx, sqlite3_value *value, std::string &out, bool *blob) {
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

void give_text(sqlite3_context *ctx, std::string_view text, bool blob, const char *name) {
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
  // SQLite makes its own copy, as out ends with this call.
  sqlite3_result_text64(ctx, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

bool take_int64(sqlite3_context *ctx, sqlite3_value *value, std::int64_t *n, int *beyond) {
  *beyond = 0;
  int type = sqlite3_value_numeric_type(value);
  if (type == SQLITE_INTEGER) {
    *n = sqlite3_value_int64(value);
    return true;
  }
  // The 0.5 is never used as a number: the type test below rejects a value that is not a REAL.
  double d = type == SQLITE_FLOAT ? sqlite3_value_double(value) : 0.5;
  if (type != SQLITE_FLOAT || !std::isfinite(d) || std::trunc(d) != d) {
    fail(ctx, "the number must be an integer");
    return false;
  }
  // 2^63 is the first double past the range; every double below it is an
  // integral value that int64 holds.
  constexpr double end = 9223372036854775808.0;
  // The ends differ because -2^63 fits and 2^63 does not: -9223372036854775808.0 is cast,
  // 9223372036854775808.0 sets *beyond to 1. Casting a double outside the range would be
  // undefined.
  if (d >= end || d < -end) {
    *beyond = d < 0 ? -1 : 1;
    *n = d < 0 ? INT64_MIN : INT64_MAX;
  } else {
    *n = static_cast<std::int64_t>(d);
  }
  return true;
}

bool take_number(sqlite3_context *ctx, sqlite3_value *value, std::int16_t *out) {
  std::int64_t n;
  int beyond;
  if (!take_int64(ctx, value, &n, &beyond))
    return false;
  // With beyond set, n is only the clamped end of the range, so the message takes SQLite's text
  // instead.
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

} // namespace lxv::sqlite
