// Heap allocations per call of every export, counted by the malloc hook of
// this binary. The exports are found by name in the shared library, so an
// export that is not built yet is reported as such instead of breaking the
// build. Every export but the two drawing calls is held to none; the
// drawing calls are measured only (the font they make and every glyph
// rendered asks for memory; tests/steady_memory.cpp checks that what they
// hold does not grow).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <dlfcn.h>

#include "bench_util.h"
#include "lexivor/lexivor.h"
#include "lexivor/surface.h"

namespace {

using namespace lxv::bench;

void *library() {
  static void *handle = dlopen(LXV_SHARED_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  return handle;
}

template <class F> F *find(const char *name) {
  return library() != nullptr ? reinterpret_cast<F *>(dlsym(library(), name)) : nullptr;
}

struct ExportCall {
  const char *name;
  // Calls the export once with typical arguments; false when the library
  // does not have it.
  std::function<bool()> call;
  // Whether the export is held to no allocation at all.
  bool held_to_none = true;
};

char text_buffer[1024], out_buffer[1024];

// An image device context of the library for the drawing calls, made once.
lxv_hdc drawing_dc() {
  static lxv_hdc dc = [] {
    lxv_hdc made{};
    auto *create = find<decltype(::lxv_surface_create_image)>("lxv_surface_create_image");
    if (create != nullptr)
      create(400, 100, 96, 0x00FFFFFFu, &made);
    return made;
  }();
  return dc;
}

// Fills the in-place buffer afresh for the functions that change it.
char *fresh(const char *text) {
  std::strcpy(text_buffer, text);
  return text_buffer;
}

#define LXV_CALL_OF(NAME, ...)                                                                     \
  ExportCall {                                                                                     \
#NAME, [] {                                                                                  \
      static auto *fn = find<decltype(::NAME)>(#NAME);                                           \
      if (fn == nullptr)                                                                         \
        return false;                                                                            \
      fn(__VA_ARGS__);                                                                           \
      return true;                                                                               \
    }     \
  }

// A drawing call: measured, not held to none.
ExportCall measured_only(ExportCall e) {
  e.held_to_none = false;
  return e;
}

// Every export of the table, in ordinal order, then the library's own.
const ExportCall export_calls[] = {
    LXV_CALL_OF(WEP, int16_t{0}),
    LXV_CALL_OF(GETWORDNUMBER, "1234567.89", out_buffer),
    LXV_CALL_OF(GETROMANNUMBER, int16_t{3888}, out_buffer),
    LXV_CALL_OF(GETORDINALEXT, int16_t{112}, out_buffer),
    LXV_CALL_OF(DECRYPT, fresh("Attack at dawn, bring the maps"), int16_t{7}),
    LXV_CALL_OF(ENCRYPT, fresh("Attack at dawn, bring the maps"), int16_t{7}),
    LXV_CALL_OF(GETTOKENCOUNT, "alpha,beta;gamma delta", ",; "),
    LXV_CALL_OF(GETTOKEN, "alpha,beta;gamma delta", ",; ", int16_t{3}, out_buffer),
    LXV_CALL_OF(WORDCOLOR, "LIGHTBLUE"),
    LXV_CALL_OF(TONAME, fresh("mary ann o'neil-smith")),
    // The drawing calls draw into an image device context; they are
    // counted after their first call has opened the font face.
    measured_only(LXV_CALL_OF(JUSTIFYLINE, drawing_dc(), int16_t{0}, int16_t{40}, int16_t{380},
                              "a line to spread over the width")),
    measured_only(LXV_CALL_OF(SUPERPRINT, drawing_dc(), int16_t{10}, int16_t{10}, "Styled text",
                              "Arial", "BOLD", "RAISED", "LEFT", int16_t{12}, 0x000000FFu,
                              0x00808080u, int16_t{0})),
    LXV_CALL_OF(COUNTBREAKS, "two words\tand a tab"),
    LXV_CALL_OF(COUNTWORDS, "two words\tand a tab"),
    LXV_CALL_OF(GETSTATEOFKEY, "CAPSLOCK"),
    LXV_CALL_OF(REVERSESTRING, fresh("a text to turn round")),
    LXV_CALL_OF(FULLFILENAMEFROMPATH, "C:\\DOS\\COMMAND.COM", out_buffer),
    LXV_CALL_OF(FILENAMEONLYFROMPATH, "C:\\DOS\\COMMAND.COM", out_buffer),
    LXV_CALL_OF(DIRFROMPATH, "C:\\DOS\\COMMAND.COM", out_buffer),
    LXV_CALL_OF(DRIVEFROMPATH, "C:\\DOS\\COMMAND.COM", out_buffer),
    LXV_CALL_OF(EXTFROMPATH, "C:\\DOS\\COMMAND.COM", out_buffer),
    LXV_CALL_OF(GETLEXIVORVERSION),
};

#undef LXV_CALL_OF

void BM_allocations(benchmark::State &state, const ExportCall &e) {
  if (!e.call()) { // the first call also opens whatever the export keeps open
    state.SkipWithError("not built");
    return;
  }
  uint64_t before = allocations();
  for (auto _ : state)
    e.call();
  uint64_t made = allocations() - before;
  state.counters["allocs_per_call"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["held_to_none"] = e.held_to_none ? 1 : 0;
}

// The hook itself: one malloc a call must count as one.
void BM_hook_check(benchmark::State &state) {
  uint64_t before = allocations();
  for (auto _ : state) {
    void *p = std::malloc(16);
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
  state.counters["allocs_per_call"] =
      static_cast<double>(allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_hook_check)->Name("allocations-hook-check")->Iterations(1000)->Repetitions(1);

// Named allocations/NN/NAME by ordinal, so that the report lists them in
// table order.
[[maybe_unused]] const bool registered = [] {
  int ordinal = 0;
  for (const auto &e : export_calls) {
    char name[64];
    std::snprintf(name, sizeof name, "allocations/%02d/%s", ++ordinal, e.name);
    benchmark::RegisterBenchmark(name, BM_allocations, e)->Iterations(1000)->Repetitions(1);
  }
  return true;
}();

} // namespace
