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
//
// The pieces: edge.cpp (values, text and numbers at the edge),
// functions.cpp (the scalar functions), tokens.cpp (lexivor_tokens).
#include "edge.h"
SQLITE_EXTENSION_INIT1

extern "C" __attribute__((visibility("default"))) int
sqlite3_lexivor_init(sqlite3 *db, char **error, const sqlite3_api_routines *api) {
  SQLITE_EXTENSION_INIT2(api);
  int rc = lxv::sqlite::register_functions(db, error);
  return rc != SQLITE_OK ? rc : lxv::sqlite::register_tokens(db);
}
