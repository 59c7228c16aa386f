// The SQLite extension's edge: values moved between SQLite and the
// library, text converted between UTF-8 and code page 1252, numbers checked
// by the rules every face shares, and errors named for their function.
#ifndef LXV_SQLITE_EDGE_H
#define LXV_SQLITE_EDGE_H

#include <sqlite3ext.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace lxv::sqlite {

// The error of the function called (or of name), "name: message".
void fail(sqlite3_context *ctx, const std::string &message, const char *name = nullptr);

// Whether any of the arguments is NULL.
bool any_null(int argc, sqlite3_value **argv);

// The text of a value in code page 1252, into out; blob tells whether it
// came as a BLOB. False, with why set, when it cannot be converted.
bool windows_text(sqlite3_value *value, std::string &out, bool &blob, std::string &why);

// The text of an argument in code page 1252, into out. False, with the
// error set, when it cannot be converted.
bool take_text(sqlite3_context *ctx, sqlite3_value *value, std::string &out, bool *blob = nullptr);

// Answers text (code page 1252) as TEXT in UTF-8, or as a BLOB as it is.
void give_text(sqlite3_context *ctx, std::string_view text, bool blob = false,
               const char *name = nullptr);

// An integer argument: an INTEGER, a REAL of an integral value (12.0 is 12)
// or a text that is either, into *n; *beyond is -1 or 1 for a REAL past the
// 64-bit range (*n is then that end of it), else 0.
bool take_int64(sqlite3_context *ctx, sqlite3_value *value, std::int64_t *n, int *beyond);

// A number argument (a numeral's value, an ordinal's number, a token's
// number, a cipher key): an integer, as take_int64 reads one, in the range
// every face takes; anything else is an SQL error that says so.
bool take_number(sqlite3_context *ctx, sqlite3_value *value, std::int16_t *out);

// Registers the scalar functions, and the table-valued lexivor_tokens.
int register_functions(sqlite3 *db, char **error);
int register_tokens(sqlite3 *db);

} // namespace lxv::sqlite

#endif
