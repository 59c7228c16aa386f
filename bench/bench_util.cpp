// Inputs, files and programs of the benchmarks.
#include "bench_util.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; run_program passes it on so that a child gets the
// same environment.
extern char **environ;

namespace lxv::bench {

namespace {

struct FreeDeleter {
  void operator()(char *p) const { std::free(p); }
};
using Buffer = std::unique_ptr<char, FreeDeleter>;

// Writes n bytes and then a NUL, so out needs room for n + 1. Both inner loops also stop at n,
// which may cut the last word or run of blanks short.
void fill_text(char *out, std::size_t n, uint64_t seed) {
  Rng rng(seed);
  std::size_t i = 0;
  while (i < n) {
    // One draw serves a word and the blanks after it. Each letter reads the low 7 bits of r and
    // shifts 5 away; its two parts add up to at most 15 + 7 = 22, so letters stay within a to w.
    uint64_t r = rng.next();
    std::size_t word = 1 + r % 12;
    for (std::size_t k = 0; k < word && i < n; ++k, r >>= 5)
      out[i++] = static_cast<char>('a' + (r & 15) + ((r >> 4) & 7));
    std::size_t blanks = 1 + (r >> 8) % 3;
    for (std::size_t k = 0; k < blanks && i < n; ++k)
      out[i++] = ((r >> (12 + k)) & 3) == 0 ? '\t' : ' ';
  }
  out[n] = '\0';
}

Buffer aligned_text(std::size_t n, uint64_t seed) {
  Buffer b(static_cast<char *>(big_buffer(n + 64)));
  fill_text(b.get(), n, seed);
  return b;
}

} // namespace

void *big_buffer(std::size_t n) {
  constexpr std::size_t huge = std::size_t{2} << 20;
  bool large = n >= huge && std::getenv("LXV_BENCH_NO_HUGEPAGES") == nullptr;
  std::size_t align = large ? huge : 64;
  // aligned_alloc is given a multiple of the alignment: 80 bytes become 128 at 64, and 256 MiB +
  // 64 bytes become 258 MiB at 2 MiB.
  std::size_t size = (n + align - 1) / align * align;
  void *p = std::aligned_alloc(align, size);
  if (p == nullptr)
    throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  if (large)
    madvise(p, size, MADV_HUGEPAGE); // a hint: without it the pages are small
#endif
  return p;
}

const char *text_line(std::size_t n, uint64_t seed) {
  // Buffers stay here until the program exits, so returned pointers remain valid. A new key starts
  // with a null Buffer, which is what triggers the fill.
  static std::map<std::pair<std::size_t, uint64_t>, Buffer> made;
  auto &b = made[{n, seed}];
  if (!b)
    b = aligned_text(n, seed);
  return b.get();
}

char *text_line_copy(std::size_t n, uint64_t seed) {
  // A map apart from text_line's, so that changes made in place never reach its text. Nothing is
  // refilled: a repeated call returns the buffer as its last user left it.
  static std::map<std::pair<std::size_t, uint64_t>, Buffer> made;
  auto &b = made[{n, seed}];
  if (!b)
    b = aligned_text(n, seed);
  return b.get();
}

TextLines::TextLines(std::size_t count, std::size_t n, uint64_t seed)
    : text_(count * (n + 1), '\0'), count_(count), n_(n) {
  // Each line gets its own seed, 2000006 and 2000007 for the first two lines of seed 2. fill_text
  // puts the NUL in the last byte of each slot of n + 1.
  for (std::size_t i = 0; i < count; ++i)
    fill_text((*this)[i], n, seed * 1000003u + i);
}

std::vector<std::string> dos_paths(std::size_t count, uint64_t seed) {
  Rng rng(seed);
  // The table holds 63 characters, so an index from 0 to 62 never picks the literal's own NUL.
  auto name = [&](std::size_t lo, std::size_t hi) {
    std::string s;
    for (std::size_t k = rng.in(lo, hi); k > 0; --k)
      s += static_cast<char>(
          "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_abcdefghijklmnopqrstuvwxyz"[rng.in(0, 62)]);
    return s;
  };
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < count; ++i) {
    std::string p;
    // Drive and leading backslash are drawn separately, each present three times in four, so forms
    // such as C:NAME occur too.
    if (rng.in(0, 3) != 0)
      p += static_cast<char>('A' + rng.in(0, 25)), p += ':';
    if (rng.in(0, 3) != 0)
      p += '\\';
    for (std::size_t d = rng.in(0, 4); d > 0; --d)
      p += name(1, 8) + (rng.in(0, 5) == 0 ? "/" : "\\");
    p += name(1, 8);
    if (rng.in(0, 4) != 0) {
      p += '.';
      p += name(1, 3);
    }
    paths.push_back(p);
  }
  return paths;
}

std::vector<std::string> amounts(std::size_t count, uint64_t seed) {
  Rng rng(seed);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < count; ++i) {
    // The first digit is 1 to 9, so no amount has a leading zero; the range is 1.00 to
    // 999999999999.99.
    std::string s(1, static_cast<char>('1' + rng.in(0, 8)));
    for (std::size_t d = rng.in(0, 11); d > 0; --d)
      s += static_cast<char>('0' + rng.in(0, 9));
    s += '.';
    s += static_cast<char>('0' + rng.in(0, 9));
    s += static_cast<char>('0' + rng.in(0, 9));
    out.push_back(s);
  }
  return out;
}

// The result of mkdir is ignored because the directory usually exists already; if it could not be
// made, write_file throws on opening its file.
std::string work_dir() {
  std::string dir = LXV_BENCH_WORK_DIR;
  ::mkdir(dir.c_str(), 0755);
  return dir;
}

void write_file(const std::string &path, const char *text, std::size_t n) {
  struct stat st {};
  // Only the size is compared, so different texts that may have equal lengths need different
  // paths.
  if (::stat(path.c_str(), &st) == 0 && static_cast<std::size_t>(st.st_size) == n)
    return;
  std::FILE *f = std::fopen(path.c_str(), "wb");
  // fclose is checked as well, since buffered bytes may fail to reach the file only then.
  if (f == nullptr || std::fwrite(text, 1, n, f) != n || std::fclose(f) != 0)
    throw std::runtime_error("cannot write " + path);
}

std::string run_program(const std::vector<std::string> &argv, const std::string &stdin_path,
                        bool discard) {
  int out[2];
  if (::pipe(out) != 0)
    throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!stdin_path.empty())
    posix_spawn_file_actions_addopen(&actions, 0, stdin_path.c_str(), O_RDONLY, 0);
  // With discard nothing is written to the pipe, so the returned text is empty and waitpid does
  // the waiting.
  if (discard)
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  else
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // Actions run in the order added: descriptor 1 is set up before the child closes the pipe's own
  // ends.
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<char *> args;
  for (const auto &a : argv)
    args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // No PATH search is made, so argv[0] must be a path to the program. Errors come back as the
  // return value.
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  // The parent's write end is closed before reading, or read would never see the end of the
  // output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc != 0) {
    ::close(out[0]);
    throw std::runtime_error("cannot run " + argv[0]);
  }
  std::string text;
  char chunk[4096];
  ssize_t got;
  // The pipe is drained before waitpid: a child blocked on a full pipe would never exit.
  while ((got = ::read(out[0], chunk, sizeof chunk)) > 0)
    text.append(chunk, static_cast<std::size_t>(got));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(argv[0] + " failed");
  return text;
}

} // namespace lxv::bench
