// Word and break counting against glibc's memchr over the same line and GNU
// wc -w over the same text in a file.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench_util.h"
#include "lexivor/lexivor.h"
#include "text/count.h"

namespace {

using namespace lxv::bench;

constexpr uint64_t text_seed = 1;
constexpr std::size_t big = std::size_t{256} << 20;

// The line lengths of the throughput curve: 16 bytes to 256 MiB, and 32 KiB,
// a line that the first-level cache holds.
void line_lengths(benchmark::internal::Benchmark *b) {
  for (std::size_t n = 16; n <= big; n *= 4) {
    b->Arg(static_cast<int64_t>(n));
    if (n == 16384)
      b->Arg(32768);
  }
}

// The vector extensions of the processor, and the counting walk that it
// takes, in the run's context: a figure is read for what the machine has.
std::string vector_extensions() {
  std::string list;
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  auto note = [&list](bool has, const char *name) {
    if (has)
      list += (list.empty() ? "" : " ") + std::string(name);
  };
  note(__builtin_cpu_supports("sse2"), "sse2");
  note(__builtin_cpu_supports("sse4.2"), "sse4.2");
  note(__builtin_cpu_supports("avx"), "avx");
  note(__builtin_cpu_supports("avx2"), "avx2");
  note(__builtin_cpu_supports("bmi2"), "bmi2");
  note(__builtin_cpu_supports("avx512f"), "avx512f");
  note(__builtin_cpu_supports("avx512bw"), "avx512bw");
  note(__builtin_cpu_supports("avx512vl"), "avx512vl");
  note(__builtin_cpu_supports("avx512vbmi"), "avx512vbmi");
#endif
  return list.empty() ? "none" : list;
}
const bool context_noted = [] {
  benchmark::AddCustomContext("vector_extensions", vector_extensions());
  benchmark::AddCustomContext("count_walk", lxv::count_path().name);
  return true;
}();

template <int16_t (*Count)(const char *)> void BM_count_line(benchmark::State &state) {
  auto n = static_cast<std::size_t>(state.range(0));
  const char *text = text_line(n, text_seed);
  for (auto _ : state)
    benchmark::DoNotOptimize(Count(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_count_line<COUNTWORDS>)->Name("COUNTWORDS")->Apply(line_lengths);
BENCHMARK(BM_count_line<COUNTBREAKS>)->Name("COUNTBREAKS")->Apply(line_lengths);

// The anchor: finding the NUL that ends the same line.
void BM_memchr(benchmark::State &state) {
  auto n = static_cast<std::size_t>(state.range(0));
  const char *text = text_line(n, text_seed);
  for (auto _ : state)
    benchmark::DoNotOptimize(std::memchr(text, 0, n + 1));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_memchr)->Name("anchor/memchr")->Apply(line_lengths);

// 80-byte lines, one call each, over a set of lines too large for the
// branch predictor to learn.
template <int16_t (*Count)(const char *)> void BM_count_80(benchmark::State &state) {
  TextLines lines(4096, 80, text_seed + 1);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Count(lines[i]));
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_count_80<COUNTWORDS>)->Name("COUNTWORDS/line80");
BENCHMARK(BM_count_80<COUNTBREAKS>)->Name("COUNTBREAKS/line80");

// The anchor: GNU wc -w on the same 256 MiB text written to a file; the
// text has no line feeds, so both count the same words.
void BM_wc_words(benchmark::State &state) {
  const char *text = text_line(big, text_seed);
  std::string path = work_dir() + "/text-256MiB.txt";
  write_file(path, text, big);
  std::size_t ours = lxv_count_words(text, big);
  for (auto _ : state) {
    std::string out = run_program({LXV_BENCH_WC, "-w", path});
    if (std::stoull(out) != ours) {
      state.SkipWithError("wc -w counts other words than COUNTWORDS");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(big));
}
BENCHMARK(BM_wc_words)->Name("anchor/wc-w/268435456")->UseRealTime()->Iterations(3);

} // namespace
