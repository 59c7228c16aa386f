// The SQLite extension's amount in words over a million REAL rows, against
// SQLite's own printf('%.2f', x) over the same rows: the same query, the
// same table, only the function differs.
#include <benchmark/benchmark.h>

#include <string>

#ifdef LXV_BENCH_SQLITE_EXTENSION
#include <sqlite3.h>
#endif

#include "bench_util.h"

namespace {

using namespace lxv::bench;

constexpr int sqlite_rows = 1000000;

#ifdef LXV_BENCH_SQLITE_EXTENSION
// One connection with the extension loaded and the table amounts(x REAL)
// of sqlite_rows amounts from 0.01 to 10^10, made once.
sqlite3 *amount_table() {
  static sqlite3 *db = [] {
    sqlite3 *d = nullptr;
    sqlite3_open(":memory:", &d);
    sqlite3_enable_load_extension(d, 1);
    sqlite3_load_extension(d, LXV_BENCH_SQLITE_EXTENSION, nullptr, nullptr);
    sqlite3_exec(d, "create table amounts(x real)", nullptr, nullptr, nullptr);
    sqlite3_exec(d, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(d, "insert into amounts values (?)", -1, &insert, nullptr);
    Rng rng(11);
    for (int i = 0; i < sqlite_rows; ++i) {
      sqlite3_bind_double(insert, 1, static_cast<double>(rng.in(1, 1000000000000)) / 100.0);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(d, "commit", nullptr, nullptr, nullptr);
    return d;
  }();
  return db;
}

void run_query(benchmark::State &state, const char *sql) {
  sqlite3 *db = amount_table();
  sqlite3_stmt *stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    return;
  }
  for (auto _ : state) {
    if (sqlite3_step(stmt) != SQLITE_ROW) {
      state.SkipWithError(sqlite3_errmsg(db));
      break;
    }
    benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * sqlite_rows);
}
#else
void run_query(benchmark::State &state, const char *) {
  state.SkipWithError("the SQLite extension is not built (no sqlite3ext.h)");
}
#endif

void BM_sqlite_amount_in_words(benchmark::State &state) {
  run_query(state, "select sum(length(lexivor_amount_in_words(x))) from amounts");
}
BENCHMARK(BM_sqlite_amount_in_words)
    ->Name("sqlite/amount_in_words/1M")
    ->Unit(benchmark::kMillisecond);

void BM_sqlite_printf(benchmark::State &state) {
  run_query(state, "select sum(length(printf('%.2f', x))) from amounts");
}
BENCHMARK(BM_sqlite_printf)->Name("anchor/sqlite-printf/1M")->Unit(benchmark::kMillisecond);

} // namespace
