// The path splitter against Python's ntpath on the same paths.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_util.h"
#include "lexivor/lexivor.h"

namespace {

using namespace lxv::bench;

constexpr uint64_t path_seed = 6;

// The splitter with every output wanted.
void BM_split_path(benchmark::State &state) {
  auto paths = dos_paths(4096, path_seed);
  lxv_path_parts parts{};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lxv_split_path(paths[i].data(), paths[i].size(), &parts));
    benchmark::DoNotOptimize(parts);
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_split_path)->Name("fnsplit/all-outputs");

void BM_FULLFILENAMEFROMPATH(benchmark::State &state) {
  auto paths = dos_paths(4096, path_seed);
  char out[LXV_PATH_ANSWER_SIZE];
  std::size_t i = 0;
  for (auto _ : state) {
    FULLFILENAMEFROMPATH(paths[i].c_str(), out);
    benchmark::DoNotOptimize(out);
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FULLFILENAMEFROMPATH)->Name("FULLFILENAMEFROMPATH");

// Python's ntpath.splitdrive, split and splitext on each of the same paths;
// the script times its own loop, so the interpreter's start is not counted.
void BM_python_ntpath(benchmark::State &state) {
  auto paths = dos_paths(4096, path_seed);
  std::string file = work_dir() + "/paths.txt", text;
  for (const auto &p : paths)
    text += p + "\n";
  write_file(file, text.data(), text.size());
  constexpr int rounds = 50;
  for (auto _ : state) {
    std::string out =
        run_program({LXV_BENCH_PYTHON3, LXV_BENCH_NTPATH_SCRIPT, file, std::to_string(rounds)});
    state.SetIterationTime(std::stod(out));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * rounds * 4096);
}
BENCHMARK(BM_python_ntpath)->Name("anchor/python-ntpath")->UseManualTime()->Iterations(3);

} // namespace
