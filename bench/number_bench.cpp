// Roman numerals and the amount in words against ICU's rule-based number
// format; the command line's batch mode against the in-process call.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include "bench_util.h"
#include "lexivor/lexivor.h"

namespace {

using namespace lxv::bench;

constexpr uint64_t amount_seed = 5;

void BM_GETWORDNUMBER(benchmark::State &state) {
  auto texts = amounts(4096, amount_seed);
  char out[256];
  std::size_t i = 0;
  for (auto _ : state) {
    GETWORDNUMBER(texts[i].c_str(), out);
    benchmark::DoNotOptimize(out);
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GETWORDNUMBER)->Name("GETWORDNUMBER");

// The cheque wording in dollars of the same amounts.
void BM_cheque_words_usd(benchmark::State &state) {
  auto texts = amounts(4096, amount_seed);
  char out[LXV_CHEQUE_SIZE];
  std::size_t i = 0, where = 0;
  for (auto _ : state) {
    const std::string &t = texts[i];
    benchmark::DoNotOptimize(
        lxv_cheque_words(t.data(), t.size(), "USD", 3, out, sizeof out, &where));
    benchmark::DoNotOptimize(out);
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_cheque_words_usd)->Name("lxv_cheque_words/USD");

// ICU spells out the whole part of the same amounts, as integers.
void BM_icu_spellout(benchmark::State &state) {
  UErrorCode status = U_ZERO_ERROR;
  icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale("en_US"), status);
  if (U_FAILURE(status)) {
    state.SkipWithError("ICU spellout rules are missing");
    return;
  }
  std::vector<int64_t> values;
  for (const auto &t : amounts(4096, amount_seed))
    values.push_back(std::stoll(t));
  icu::UnicodeString out;
  std::size_t i = 0;
  for (auto _ : state) {
    out.remove();
    format.format(values[i], out);
    benchmark::DoNotOptimize(out);
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_icu_spellout)->Name("anchor/icu-spellout");

void BM_GETROMANNUMBER(benchmark::State &state) {
  char out[64];
  int16_t value = 1;
  for (auto _ : state) {
    GETROMANNUMBER(value, out);
    benchmark::DoNotOptimize(out);
    value = value == 3999 ? int16_t{1} : static_cast<int16_t>(value + 1);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GETROMANNUMBER)->Name("GETROMANNUMBER/1..3999");

void BM_icu_roman(benchmark::State &state) {
  UErrorCode status = U_ZERO_ERROR;
  icu::RuleBasedNumberFormat format(icu::URBNF_NUMBERING_SYSTEM, icu::Locale("en_US"), status);
  if (U_SUCCESS(status))
    format.setDefaultRuleSet("%roman-upper", status);
  icu::UnicodeString check;
  format.format(int32_t{1994}, check);
  if (U_FAILURE(status) || check != icu::UnicodeString("MCMXCIV")) {
    state.SkipWithError("ICU %roman-upper rules are missing");
    return;
  }
  icu::UnicodeString out;
  int32_t value = 1;
  for (auto _ : state) {
    out.remove();
    format.format(value, out);
    benchmark::DoNotOptimize(out);
    value = value == 3999 ? 1 : value + 1;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_icu_roman)->Name("anchor/icu-roman-upper/1..3999");

// The in-process call over the million amounts of the batch benchmarks
// (the command line's and the Python module's): their anchor, with amounts
// that neither the caches nor the branch predictor hold.
void BM_GETWORDNUMBER_1M(benchmark::State &state) {
  auto texts = amounts(1000000, amount_seed + 1);
  char out[LXV_GETWORDNUMBER_SIZE];
  std::size_t i = 0;
  for (auto _ : state) {
    GETWORDNUMBER(texts[i].c_str(), out);
    benchmark::DoNotOptimize(out);
    i = i + 1 == texts.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GETWORDNUMBER_1M)->Name("GETWORDNUMBER/1M");

// lexivor amount - over a file of one million amounts, output discarded.
void BM_cli_amount_batch(benchmark::State &state) {
  constexpr std::size_t count = 1000000;
  std::string path = work_dir() + "/amounts-1M.txt";
  std::string text;
  for (const auto &a : amounts(count, amount_seed + 1))
    text += a + "\n";
  write_file(path, text.data(), text.size());
  for (auto _ : state)
    run_program({LXV_CLI_PATH, "amount", "-"}, path, true);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_cli_amount_batch)->Name("cli/amount-batch/1M")->UseRealTime()->Iterations(3);

} // namespace
