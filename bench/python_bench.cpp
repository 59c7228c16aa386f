// The Python module's amount in words and cheque wording against num2words
// on the same amounts, and its batch form over a million amounts against the in-process call
// (GETWORDNUMBER in number_bench.cpp). Each script times its own loop.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_util.h"
#include "lexivor/lexivor.h"

namespace {

using namespace lxv::bench;

constexpr uint64_t amount_seed = 5; // GETWORDNUMBER's amounts

// One amount per line. Count and seed are both in the name, as in amounts-4096-5.txt, because
// write_file keeps an existing file of equal size without comparing its contents.
std::string amount_file(std::size_t count, uint64_t seed) {
  std::string file =
      work_dir() + "/amounts-" + std::to_string(count) + "-" + std::to_string(seed) + ".txt";
  std::string text;
  for (const auto &a : amounts(count, seed))
    text += a + "\n";
  write_file(file, text.data(), text.size());
  return file;
}

// The script's output must begin with its measured seconds, which std::stod reads. They count as
// the iteration's time only because each benchmark below is registered with UseManualTime.
void run_script(benchmark::State &state, const char *mode, std::size_t count, uint64_t seed,
                int rounds) {
#ifdef LXV_BENCH_PYTHON_MODULE_DIR
  std::string file = amount_file(count, seed);
  for (auto _ : state) {
    std::string out = run_program({LXV_BENCH_PYTHON3, LXV_BENCH_PYTHON_SCRIPT, mode, file,
                                   std::to_string(rounds), LXV_BENCH_PYTHON_MODULE_DIR});
    state.SetIterationTime(std::stod(out));
  }
  // An item is one amount converted once: 3 iterations of 200 rounds over 4096 amounts make
  // 2457600 items. Rates thus stay comparable between benchmarks with different rounds.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rounds) *
                          static_cast<int64_t>(count));
#else
  (void)mode, (void)count, (void)seed, (void)rounds;
  state.SkipWithError("the Python module is not built (LEXIVOR_BUILD_PYTHON=OFF)");
#endif
}

void BM_python_amount_in_words(benchmark::State &state) {
  run_script(state, "one", 4096, amount_seed, 200);
}
BENCHMARK(BM_python_amount_in_words)
    ->Name("python/amount_in_words")
    ->UseManualTime()
    ->Iterations(3);

// The cheque wording in dollars of the same amounts, against the same
// anchor.
void BM_python_cheque(benchmark::State &state) {
  run_script(state, "cheque", 4096, amount_seed, 200);
}
BENCHMARK(BM_python_cheque)->Name("python/cheque/USD")->UseManualTime()->Iterations(3);

// Reads the same file as BM_python_amount_in_words, since count and seed agree, but goes over it
// once instead of 200 times.
void BM_python_num2words(benchmark::State &state) {
  run_script(state, "num2words", 4096, amount_seed, 1);
}
BENCHMARK(BM_python_num2words)
    ->Name("anchor/python-num2words-currency")
    ->UseManualTime()
    ->Iterations(3);

// Seed 6 and a million amounts give the same inputs as BM_GETWORDNUMBER_1M, so change both
// together.
void BM_python_amount_in_words_many(benchmark::State &state) {
  run_script(state, "many", 1000000, amount_seed + 1, 1);
}
BENCHMARK(BM_python_amount_in_words_many)
    ->Name("python/amount_in_words_many/1M")
    ->UseManualTime()
    ->Iterations(3);

} // namespace
