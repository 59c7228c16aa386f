// Reversal against glibc's memcpy; tokens in one pass against token by token.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_util.h"
#include "lexivor/lexivor.h"
#include "lexivor/lexivor.hpp"

namespace {

using namespace lxv::bench;

constexpr std::size_t big = std::size_t{256} << 20;

void BM_REVERSESTRING(benchmark::State &state) {
  char *text = text_line_copy(big, 2);
  for (auto _ : state) {
    REVERSESTRING(text);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(big));
}
BENCHMARK(BM_REVERSESTRING)->Name("REVERSESTRING/268435456");

void BM_memcpy(benchmark::State &state) {
  const char *text = text_line(big, 2);
  static char *copy = static_cast<char *>(std::memset(big_buffer(big), 0, big));
  for (auto _ : state) {
    std::memcpy(copy, text, big);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(big));
}
BENCHMARK(BM_memcpy)->Name("anchor/memcpy/268435456");

// Finding the end of the same text: an in-place reversal must read the whole
// text for it before its first write, and read it again to move it, so no
// reversal takes less than twice this time.
void BM_strlen(benchmark::State &state) {
  const char *text = text_line(big, 2);
  for (auto _ : state)
    benchmark::DoNotOptimize(std::strlen(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(big));
}
BENCHMARK(BM_strlen)->Name("anchor/strlen/268435456");

// A record of 1023 characters holding 100 tokens between commas.
std::string token_record() {
  Rng rng(3);
  std::vector<std::size_t> sizes(100, 9);
  for (std::size_t extra = 1023 - 99 - 900; extra > 0; --extra)
    ++sizes[rng.in(0, 99)];
  std::string record;
  for (std::size_t i = 0; i < 100; ++i) {
    if (i != 0)
      record += ',';
    for (std::size_t k = 0; k < sizes[i]; ++k)
      record += static_cast<char>('a' + rng.in(0, 25));
  }
  return record;
}

void BM_tokens(benchmark::State &state) {
  std::string record = token_record();
  for (auto _ : state)
    benchmark::DoNotOptimize(lexivor::tokens(record, ","));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_tokens)->Name("lexivor::tokens/record1023");

void BM_GETTOKEN_each(benchmark::State &state) {
  std::string record = token_record();
  char token[LXV_GETTOKEN_SIZE];
  for (auto _ : state)
    for (int16_t k = 1; k <= 100; ++k) {
      GETTOKEN(record.c_str(), ",", k, token);
      benchmark::DoNotOptimize(token);
    }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GETTOKEN_each)->Name("anchor/GETTOKEN-1..100/record1023");

// 73-character lines of words between blanks and commas.
void BM_GETTOKENCOUNT(benchmark::State &state) {
  TextLines lines(4096, 73, 4);
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t k = 7 + i % 5; k < 73; k += 13)
      lines[i][k] = ',';
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GETTOKENCOUNT(lines[i], " ,"));
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GETTOKENCOUNT)->Name("GETTOKENCOUNT/line73");

} // namespace
