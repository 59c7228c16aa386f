// Inputs made from fixed seeds, the programs run as anchors, and the heap
// allocation counter, shared by the benchmarks.
#ifndef LXV_BENCH_UTIL_H
#define LXV_BENCH_UTIL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "malloc_count.h"

namespace lxv::bench {

// A small, fast generator: the same seed gives the same inputs on every
// machine and every run.
class Rng {
public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15u + 1) {}
  uint64_t next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 0x2545F4914F6CDD1Du;
  }
  // A number in [lo, hi].
  uint64_t in(uint64_t lo, uint64_t hi) { return lo + next() % (hi - lo + 1); }

private:
  uint64_t s_;
};

// n bytes for a benchmark's data, 64-byte aligned, released with free. From
// 2 MiB on, the buffer is 2 MiB aligned and asked for transparent huge
// pages, as a program that streams through hundreds of megabytes would
// allocate it (set LXV_BENCH_NO_HUGEPAGES to keep small pages): with small
// pages the walks of the page tables, not the memory, hold a single core's
// reading rate down.
void *big_buffer(std::size_t n);

// A line of n bytes of words (1 to 12 letters) separated by runs of 1 to 3
// spaces and tabs, with a NUL after it: no line feed, carriage return or
// other byte that any word counter could read differently. The buffer is
// made by big_buffer once per size and seed.
const char *text_line(std::size_t n, uint64_t seed);

// A writable copy of text_line(n, seed), for the functions that work in place.
char *text_line_copy(std::size_t n, uint64_t seed);

// count lines of n bytes each, each followed by its NUL, laid one after the
// other in one buffer, so that they begin at every alignment in turn, as the
// lines of a text read into memory do (and not where the heap would put
// strings of their own, which changes from run to run).
class TextLines {
public:
  TextLines(std::size_t count, std::size_t n, uint64_t seed);
  char *operator[](std::size_t i) { return text_.data() + i * (n_ + 1); }
  std::size_t size() const { return count_; }

private:
  std::string text_;
  std::size_t count_, n_;
};

// count DOS-style paths: an optional drive, up to four directories, a file
// name of 1 to 8 characters and an optional extension of 1 to 3.
std::vector<std::string> dos_paths(std::size_t count, uint64_t seed);

// count amounts as text: 1 to 12 digits, a point and two digits of cents.
std::vector<std::string> amounts(std::size_t count, uint64_t seed);

// The work directory for the files the anchor programs read.
std::string work_dir();

// Writes text to path (unless a file of that size is there already).
void write_file(const std::string &path, const char *text, std::size_t n);

// Runs argv with standard input from stdin_path ("" for none) and returns
// what it writes on standard output (or discards it when discard is set).
// Throws std::runtime_error when it cannot run or does not exit 0.
std::string run_program(const std::vector<std::string> &argv, const std::string &stdin_path = "",
                        bool discard = false);

// Heap allocations made by this thread (tests/malloc_count.cpp).
using malloc_count::allocations;

} // namespace lxv::bench

#endif
