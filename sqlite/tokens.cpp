// lexivor_tokens(text, delimiters): one row per token.
//
// A table-valued function, as json_each is: the columns number (from 1),
// offset (of the token's first character in the text, from 0, so that
// substr(text, offset + 1, length(token)) is the token) and token, and the
// two arguments as hidden columns. The tokens are those of lexivor_token.
#include "edge.h"
SQLITE_EXTENSION_INIT3

#include <new>
#include <string>

#include "lexivor/lexivor.h"

namespace lxv::sqlite {

namespace {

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

int register_tokens(sqlite3 *db) {
  static const sqlite3_module tokens = tokens_module();
  return sqlite3_create_module(db, "lexivor_tokens", &tokens, nullptr);
}

} // namespace lxv::sqlite
